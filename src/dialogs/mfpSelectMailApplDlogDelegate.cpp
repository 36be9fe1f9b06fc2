/*
 * Keeps an editable list of mail applications for a dialog, and separately runs a file chooser
 * that stores one picked path. mInitDialog copies the caller's list through the launcher, and
 * adding and removing then change only that copy until mGetApplH hands it back. The entries, their
 * count and the display names are parallel, so a row number indexes both entries and names, and
 * each edit must update all three before refresh.
 */
#include "dialogs/mfpSelectMailApplDlogDelegate.h"

#include "core/settings/FileNaming.h"
#include "core/settings/MFPGlobal.h"
#include "dialogs/Panels.h"
#include "platform/fundora/FileUtil.h"

#include <QApplication>
#include <QFileDialog>

namespace dialogs {
namespace {

QString DisplayName(const platform::FSSpec& file)
{
    platform::Str255 name;
    core::mfp_Util_GetDisplatNameFromFS(file, name);
    return name.toQString();
}

} // namespace

mfpSelectMailApplDlogDelegate::mfpSelectMailApplDlogDelegate(QObject* parent)
    : DialogBase(&core::MFPGlobal::sharedSelectMailApplDlog, parent)
    , beep([] { QApplication::beep(); })
{
}

mfpSelectMailApplDlogDelegate* mfpSelectMailApplDlogDelegate::shared()
{
    return sharedIn<mfpSelectMailApplDlogDelegate>(&core::MFPGlobal::sharedSelectMailApplDlog);
}

std::unique_ptr<DialogHost> mfpSelectMailApplDlogDelegate::makePanel()
{
    return MakeSelectMailApplPanel(*this);
}

void mfpSelectMailApplDlogDelegate::mInitDialog(const platform::MailApplList* applH, int applEntry)
{
    mApplH.reset();
    mApplEntry = 0;
    mAppls.clear();
    selectedRow = -1;
    if (applH && core::gMFPGlobal.launcher) {
        mApplH = core::gMFPGlobal.launcher->copyMailApplInfo(applH);
        if (mApplH) {
            // The count never reaches past the entries the list holds.
            mApplEntry = std::clamp(applEntry, 0, int(mApplH->size()));
            // Cuts the copy to the clamped count so entries and names line up: with five entries,
            // an applEntry of 2 keeps two and -1 keeps none.
            mApplH->resize(std::size_t(mApplEntry));
            for (const platform::MailApplEntry& entry : *mApplH)
                mAppls << DisplayName(entry.file);
        }
    }
    refresh();
}

// The pointer refers to the dialog's own list, so it must not outlive the dialog or the next
// mInitDialog; it is null when no list was copied.
const platform::MailApplList* mfpSelectMailApplDlogDelegate::mGetApplH(int* count) const
{
    if (count)
        *count = mApplEntry;
    return mApplH ? &*mApplH : nullptr;
}

QString mfpSelectMailApplDlogDelegate::objectValueForRow(int row) const
{
    return row >= 0 && row < mAppls.size() ? mAppls[row] : QString();
}

void mfpSelectMailApplDlogDelegate::mAct_AddAppl()
{
    platform::Kickora* launcher = core::gMFPGlobal.launcher;
    const QString chosen = host().chooseFile(QString());
    if (chosen.isEmpty() || !launcher)
        return;
    platform::FSSpec file;
    if (platform::mfp_File_MakeFSSpecFromPathNSStr(chosen, file) != platform::noErr)
        return;
    // Works on a copy, so a failed add leaves the held list, count and names as they were.
    platform::MailApplList edited = mApplH ? *mApplH : platform::MailApplList {};
    if (launcher->addMailApplInfoByFS(&edited, file) != platform::noErr)
        return;
    mApplH = std::move(edited);
    ++mApplEntry;
    mAppls << DisplayName(file);
    refresh();
}

void mfpSelectMailApplDlogDelegate::mAct_RemoveAppl()
{
    platform::Kickora* launcher = core::gMFPGlobal.launcher;
    const int row = selectedRow;
    // Row 0 can't be removed, and -1 means no selection; with three names only rows 1 and 2 pass.
    if (row <= 0 || row >= mAppls.size()) {
        beep();
        return;
    }
    if (!launcher || !mApplH || launcher->removeMailApplInfoByFS(&*mApplH, row, true) != platform::noErr)
        return;
    mAppls.removeAt(row);
    --mApplEntry;
    selectedRow = -1;
    refresh();
}

void mfpSelectMailAppPanelDelegate::mSelectAppl(
    QWidget* window, std::function<void()> started, std::function<void()> ended)
{
    if (started)
        started();
    auto* sheet = new QFileDialog(window, QString(), QStringLiteral("/usr/share/applications"));
    sheet->setFileMode(QFileDialog::ExistingFile);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    // finished is emitted on accept and on cancel alike, so ended follows either way, after
    // m_filePath is set.
    QObject::connect(sheet, &QDialog::finished, this, [this, sheet, ended](int) {
        const QStringList files = sheet->selectedFiles();
        m_filePath = files.isEmpty() ? QString() : files.first();
        if (ended)
            ended();
    });
    sheet->open();
}

} // namespace dialogs
