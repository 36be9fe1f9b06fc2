// The saving progress sheet and the after-save dialog.

#include "core/alerts/MainWindow.h"
#include "core/alerts/MessageDlg.h"
#include "core/alerts/ProgressSheet.h"
#include "core/alerts/Sheet.h"
#include "core/settings/MFPGlobal.h"
#include "pictureview/save/SaveEngine.h"
#include "pictureview/save/SaveFiles.h"
#include "platform/foundation/StringTable.h"
#include "platform/kickora/DesktopEntry.h"
#include "platform/kickora/Kickora.h"
#include "platform/setora/ModelDescription.h"
#include "uikit/TitleBarButtons.h"

#include <QDialog>
#include <QFileInfo>
#include <QWidget>

namespace pictureview::save {
namespace {

// Uses the delegate that is current, else one made on first need and kept until the program ends,
// so repeated calls without a current delegate reach the same object.
core::mfpProgressSheetDelegate& progressSheet()
{
    if (core::mfpProgressSheetDelegate* sheet = core::mfpProgressSheetDelegate::currentSheetDelegate())
        return *sheet;
    static core::mfpProgressSheetDelegate* own = new core::mfpProgressSheetDelegate();
    return *own;
}

constexpr Qt::WindowFlags kTitleButtons =
    Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;

void setTitleButtons(QWidget* window, bool enabled)
{
    uikit::SetTitleBarButtons(window, kTitleButtons, enabled);
}

} // namespace

// The desktop file of the page-layout application the printer database names, if any.
std::optional<QString> PrinterPageLayoutApplication()
{
    // Each missing link in the chain (no model description, no application id, no desktop entry
    // for that id) gives an empty result, which keeps the page-layout button out of the after-save
    // dialog.
    if (!core::gMFPGlobal.modelDesc)
        return std::nullopt;
    QString desktopId;
    if (core::gMFPGlobal.modelDesc->getPDFPMApplicationInfo(desktopId) != platform::noErr || desktopId.isEmpty())
        return std::nullopt;
    const std::optional<platform::DesktopEntry> entry = platform::FindDesktopEntry(desktopId);
    if (!entry)
        return std::nullopt;
    return entry->file;
}

void SaveEngine::mSavingProgressSheet_Start(std::int32_t steps)
{
    core::mfpProgressSheetDelegate& sheet = progressSheet();
    // The range starts at 0, so the maximum is one less than the steps: 5 steps give 0 to 4, and
    // the progress record is reset to the same maximum.
    sheet.mInit(QStringLiteral(" "), 0, steps - 1, 0);
    sheet.mSetSubPrompt1(QStringLiteral(" "));
    sheet.mSetSubPrompt2(QStringLiteral(" "));
    m_progress = {steps - 1, 0, {}};
    m_sheetWindow = m_services.sheetWindow ? m_services.sheetWindow() : nullptr;
    // The callback refers to the delegate itself, not to a local of this function, so it stays
    // valid after the return as long as the delegate lives.
    core::BeginSheet(sheet.mGetDialog(), m_sheetWindow, [&sheet] { sheet.mAct_End(); });
    // The window may not be closed while the sheet hangs on it.
    setTitleButtons(m_sheetWindow, false);
    // This flag gates the other three progress methods: until it is set, and again after the sheet
    // has ended, they do nothing to the sheet.
    m_displayedProgress = true;
}

void SaveEngine::mSavingProgressSheet_FileStart(const QString& fileName, const QString& destDir)
{
    if (!m_displayedProgress)
        return;
    core::mfpProgressSheetDelegate& sheet = progressSheet();
    sheet.mSetSubPrompt1(destDir);
    sheet.mSetSubPrompt2(fileName);
    m_progress.files.push_back(fileName);
}

bool SaveEngine::mSavingProgressSheet_FileEnd()
{
    // Without a sheet nobody can cancel, so the run is told to go on.
    if (!m_displayedProgress)
        return true;
    // Counted before the sheet answers, so the step at which the user cancels is included.
    ++m_progress.advances;
    const bool goOn = progressSheet().mProgress(1);
    // The flag is only ever set here, never cleared, so a later step cannot undo a cancel.
    if (!goOn)
        m_saveActionIsUserCanceled = true;
    return goOn;
}

void SaveEngine::mSavingProgressSheet_End()
{
    if (!m_displayedProgress)
        return;
    core::EndSheet(progressSheet().mGetDialog());
    // The window gets its buttons back whatever the system.
    setTitleButtons(m_sheetWindow, true);
    // m_progress is left alone, so the record of the run can still be read after the sheet is
    // gone.
    m_sheetWindow = nullptr;
    m_displayedProgress = false;
}

void SaveEngine::mOpenSaveCompleteDialog(bool showDialog, bool openSubView)
{
    // The kind is tested first, so the application lookup runs only for the three PDF kinds.
    const bool pageLayoutOffer =
        (m_saveFileKind == kKindPDF || m_saveFileKind == kKindMultiPDF || m_saveFileKind == kKindAddPDF) &&
        m_services.pageLayoutApplication && m_services.pageLayoutApplication().has_value();
    // With no dialog to ask through, the folder is shown at once.
    if (!showDialog) {
        if (openSubView)
            MoveToFolderViewMode();
        else
            OpenFolderFunction();
        return;
    }
    QString okTitle;
    std::function<bool()> okFunc;
    // The page-layout offer takes precedence over the folder choices: a kKindPDF run with an
    // application found gets that button even when openSubView is true.
    if (pageLayoutOffer) {
        okTitle = TextOf(QStringLiteral("IDS_KEEP3_MSG_4"));
        okFunc = [this] { return OpenPageMakerFunction(); };
    } else if (openSubView) {
        okTitle = TextOf(QStringLiteral("IDS_KEEP3_MSG_3"));
        okFunc = [this] { return MoveToFolderViewMode(); };
    } else {
        okTitle = TextOf(QStringLiteral("IDS_KEEP3_MSG_3"));
        okFunc = [this] { return OpenFolderFunction(); };
    }
    // The answer is not needed, because the work of the OK button happens inside okFunc. Both
    // folder functions return true in every case and so let the panel close; OpenPageMakerFunction
    // can return false, which keeps it open.
    if (m_services.runMessageDialog)
        m_services.runMessageDialog(
            TextOf(QStringLiteral("IDS_KEEP3_MSG_2")), okTitle, TextOf(QStringLiteral("IDS_KEEP3_MSG_5")), okFunc);
}

void SaveEngine::openFinder()
{
    OpenFolderFunction();
}

bool SaveEngine::OpenFolderFunction()
{
    if (m_services.revealFolder)
        m_services.revealFolder(m_openDirAfterSaveAction.qpath());
    return true;
}

bool SaveEngine::MoveToFolderViewMode()
{
    const QString folder = mGetOpenDirAfterSaveAction().qpath();
    // An unset or vanished folder still answers true, so the panel closes without showing
    // anything.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return true;
    if (m_services.showInFolderView)
        m_services.showInFolderView(folder);
    return true;
}

bool SaveEngine::OpenPageMakerFunction()
{
    // The application is looked up again rather than carried over from the dialog, so one that can
    // no longer be found by the time OK is pressed ends in false.
    const std::optional<QString> application =
        m_services.pageLayoutApplication ? m_services.pageLayoutApplication() : std::nullopt;
    const QString folder = m_openDirAfterSaveAction.qpath();
    if (!application || !core::gMFPGlobal.launcher || folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    platform::ApplInfo info;
    info.spec = platform::FSSpec::fromPath(*application);
    // The save folder itself is handed over as the single document, not the files written into it.
    const platform::FSSpec documents[] = {m_openDirAfterSaveAction};
    core::gMFPGlobal.launcher->sendOpenDocumentToSig_ApplInfo(info, documents, 1);
    // True means the request was passed to the launcher; its outcome is not examined.
    return true;
}

} // namespace pictureview::save
