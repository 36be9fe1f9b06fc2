/*
 * Drives the file-saving pane of the task settings: which file kinds are offered, which one is
 * selected, and what choosing one changes. The task itself lives in the controller; this class
 * reads it through current() and writes it mostly through the controller's setters, keeping only
 * the item list, the selected row and the state for appending to a PDF. rebuild() derives list and
 * selection from the task, so it has to follow a change of kind. initDialog must run once the
 * controller has its current task.
 */
#include "oneclick/settings/SaveSettingViewMgr.h"

#include "core/alerts/Alerts.h"
#include "dialogs/mfpJPEGSettingDlogDelegate.h"
#include "dialogs/mfpPDFSettingDlogDelegate.h"
#include "oneclick/TaskRecords.h"
#include "oneclick/settings/OneclickSettingController.h"
#include "platform/fundora/Region.h"
#include "platform/ingesta/pdf/CPDFImport.h"
#include "platform/setora/ModelDescription.h"

#include <QFileInfo>
#include <array>

namespace oneclick::settings {

SaveSettingViewMgr::SaveSettingViewMgr(OneclickSettingController& dialog)
    : m_dialog(dialog)
{
}

void SaveSettingViewMgr::initDialog()
{
    // A name remembered during an earlier opening must not be restored into this task.
    m_nameBeforeAppend.clear();
    const core::ScanActionInfo& task = m_dialog.current();
    m_addFile = task.addSrcFileSpec.isNone() ? QString() : task.addSrcFileSpec.qpath();
    rebuild();
}

void SaveSettingViewMgr::rebuild()
{
    m_items = FileKindItems(m_dialog.current(), m_dialog.currentType().color);
    // If the task's kind is not on offer, the first row is selected, and -1 stands for an empty
    // list. Only the selection changes here; the task keeps its kind until a slot is stored.
    m_selected = CurrentFileKindItem(m_items, m_dialog.current()).value_or(m_items.empty() ? -1 : 0);
}

void SaveSettingViewMgr::changeColor()
{
    // The list depends on the colour mode, so the stored kind may have dropped out of it. Storing
    // the slot of the row rebuild() selected brings the task back in line with the pane.
    rebuild();
    if (m_selected >= 0)
        m_dialog.setSaveKind(m_items[std::size_t(m_selected)].slot);
}

int SaveSettingViewMgr::selectedKind() const
{
    return m_selected >= 0 ? m_items[std::size_t(m_selected)].kind : -1;
}

bool SaveSettingViewMgr::pictChosen() const
{
    return selectedKind() == kFilePICT && m_dialog.current().autoSave;
}

// `item` is a row of m_items; the row's kind decides what is allowed, and its slot is what the
// task stores. The three numbers are not interchangeable. Refused and NeedsPdf leave the task
// untouched.
SaveSettingViewMgr::KindChoice SaveSettingViewMgr::chooseKind(int item, QWidget* alertWindow)
{
    if (item < 0 || item >= int(m_items.size()))
        return KindChoice::Refused;
    const int kind = m_items[std::size_t(item)].kind;
    if (kind == kFilePICT && m_limitPict) {
        core::mfp_Alert_StdOkAlert_ResStr(1, QStringLiteral("IDS_ERROR13_MSG_2"), {}, alertWindow);
        return KindChoice::Refused;
    }
    // Appending needs a file first, so nothing is stored yet; appendTo completes the choice once a
    // PDF has been picked.
    if (kind == kFileAppendPDF)
        return KindChoice::NeedsPdf;
    // Leaving the append kind brings back the name that appendTo replaced. This must come before
    // rebuild(), after which selectedKind() reports the new kind.
    if (selectedKind() == kFileAppendPDF && !m_nameBeforeAppend.isEmpty())
        m_dialog.setTypedFileName(m_nameBeforeAppend);
    m_dialog.setSaveKind(m_items[std::size_t(item)].slot);
    rebuild();
    return KindChoice::Chosen;
}

bool SaveSettingViewMgr::appendTo(const QString& pdf, int item, QWidget* alertWindow)
{
    if (pdf.isEmpty() || item < 0 || item >= int(m_items.size()))
        return false;
    // Checked before anything is changed, so a refused PDF leaves kind, name and source file as
    // they were.
    if (!platform::CPDFImport::PDFQueryOriginal(platform::FSSpec::fromPath(pdf))) {
        core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_SAVEPDF_MSG_26"), {}, alertWindow);
        return false;
    }
    m_addFile = pdf;
    m_nameBeforeAppend = m_dialog.typedFileName();
    // Only the last suffix is dropped: "report.v2.pdf" gives "report.v2_NEW". The typed name had
    // to be saved on the line before, as it is overwritten here.
    m_dialog.setTypedFileName(QFileInfo(pdf).completeBaseName() + QStringLiteral("_NEW"));
    m_dialog.current().addSrcFileSpec = platform::FSSpec::fromPath(pdf);
    m_dialog.setSaveKind(m_items[std::size_t(item)].slot);
    rebuild();
    return true;
}

bool SaveSettingViewMgr::setAutoSave(bool on, QWidget* alertWindow)
{
    // The other half of the PICT limit: chooseKind refuses the kind itself, and this refuses
    // automatic saving while PICT is already selected. On false the task keeps its old setting.
    if (on && selectedKind() == kFilePICT && m_limitPict) {
        core::mfp_Alert_StdOkAlert_ResStr(1, QStringLiteral("IDS_ERROR13_MSG_2"), {}, alertWindow);
        return false;
    }
    m_dialog.setAutoSave(on);
    return true;
}

int SaveSettingViewMgr::mailSizeItem() const
{
    return MailSizeItem(m_dialog.current());
}

void SaveSettingViewMgr::chooseMailSize(int item)
{
    m_dialog.setMailLimit(item);
}

bool SaveSettingViewMgr::settingsEnabled() const
{
    const int kind = selectedKind();
    // TIFF and PICT have no options dialog, and a kind of -1 means that no row is selected.
    return m_dialog.current().autoSave != 0 && kind >= 0 && kind != kFileTIFF && kind != kFilePICT;
}

void SaveSettingViewMgr::settingButton(QWidget* parent)
{
    const int kind = selectedKind();
    const core::ScanActionInfo& task = m_dialog.current();
    if (kind == kFileJPEG) {
        dialogs::mfpJPEGSettingDlogDelegate* quality = dialogs::mfpJPEGSettingDlogDelegate::shared();
        // Any result other than 1 leaves the stored quality alone.
        if (quality && quality->mStartDlog(parent, task.jpegQuality) == 1)
            m_dialog.setJpegDetails(quality->mGetQuality());
        return;
    }
    if (kind != kFilePDF && kind != kFileMultiPDF && kind != kFileAppendPDF)
        return;
    dialogs::mfpPDFSettingDlogDelegate* options = dialogs::mfpPDFSettingDlogDelegate::shared();
    if (!options)
        return;
    // The two-level colour mode leaves no compression to choose.
    options->mSetNewOption(task.pdfQuality, task.pdfCorrection, m_dialog.currentType().color != 2 ? 1 : 0);
    if (options->mStartDlog(parent, char(task.pdfSearchable ? 1 : 0), task.pdfRegCode) != 1)
        return;
    // The two corrections are independent flags joined into one value; with both off it is 0.
    const int correction = (options->mGetTiltCorrect() ? dialogs::kCorrectTilt : 0) |
        (options->mGetRotate() ? dialogs::kCorrectRotate : 0);
    m_dialog.setPdfDetails(
        options->mGetPDFRegCode(), options->mGetCompressType(), options->mGetSearchable() != 0, correction);
}

void SaveSettingViewMgr::setDefaults(const platform::ModelDescription* database)
{
    const int kind = m_dialog.getKindID();
    // Copy and Print skip the defaults for folder, mail size and name, but still take those for
    // the file kind and its details below.
    if (kind != kKindCopy && kind != kKindPrint) {
        m_dialog.setAutoSave(true);
        m_dialog.setMakeTodaydir(true);
        m_dialog.setSaveDir(m_dialog.autoSaveFolder());
        m_dialog.setMailLimit(1);
        m_dialog.setTypedFileName(QStringLiteral("IMG"));
        // Otherwise leaving the append kind later would put an older name over "IMG".
        m_nameBeforeAppend.clear();
    }
    // setDefaultFileKind searches m_items, so the list has to match the task first. It writes only
    // to the task, which is why a second rebuild at the end has to update the selection.
    rebuild();
    setDefaultFileKind(database);
    m_dialog.setJpegDetails(1);
    m_dialog.setPdfDetails(platform::SystemRegionCode(), 0, platform::isSupportRegion(), 0);
    rebuild();
}

// Without a database, or when the model's default file type matches none of the offered kinds, the
// task keeps the kind it has.
void SaveSettingViewMgr::setDefaultFileKind(const platform::ModelDescription* database)
{
    if (!database)
        return;
    std::array<platform::OSType, core::kNumSupportFiles> files {};
    platform::OSType defaultFile = 0;
    database->getOneClickSupportedFiles(files, defaultFile, m_dialog.getKindID());
    const std::optional<int> wanted = SaveKindForFileType(defaultFile);
    for (const FileKindItem& item : m_items) {
        // `wanted` is empty when the file type has no matching kind; testing it first keeps the
        // dereference valid.
        if (wanted && item.kind == *wanted) {
            m_dialog.setSaveKind(item.slot);
            return;
        }
    }
}

} // namespace oneclick::settings
