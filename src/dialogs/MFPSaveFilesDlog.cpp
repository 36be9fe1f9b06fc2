/*
 * Drives the save dialog of a one-click scan: it offers the file kinds, adapts name field,
 * settings button and EXIF access to the chosen kind, and checks the answers on OK. mInitDlog
 * fills the control states before the panel runs; the user's actions then change those states, and
 * refreshPanel shows them. mPopToKindTable turns a pop-up index into a file kind and must match
 * the pop-up item by item. The preview strip supplies the page order, which goes to the EXIF
 * dialog and, on OK, to the run.
 */
#include "dialogs/MFPSaveFilesDlog.h"

#include "core/alerts/Alerts.h"
#include "dialogs/ExifSettingDlogController.h"
#include "dialogs/MFPSavePreviewController.h"
#include "dialogs/SavePDFPanel.h"
#include "dialogs/SaveRules.h"
#include "oneclick/OneClickRunPages.h"
#include "platform/foundation/StringTable.h"

#include <QFileInfo>

namespace dialogs {

namespace {

mfpSavePDFDlog::StripFactory StripOver(const ScannedPages& pages)
{
    // The pages are captured by value, so the factory does not depend on the caller's object when
    // it is run later.
    return [pages](mfpSavePDFDlog& dialog) { return std::make_unique<MFPSavePreviewController>(dialog, pages); };
}

bool IsPdfFamily(int kind)
{
    return kind == kKindPDF || kind == kKindMultiPDF || kind == kKindAddPDF;
}

} // namespace

// Takes its pages from the one-click run; the other constructor accepts any pages.
MFPSaveFilesDlog::MFPSaveFilesDlog(ExifSettingDlogController& exifSettings, QObject* parent)
    : MFPSaveFilesDlog(exifSettings, ScannedPages::ofOneClickRun(), parent)
{
}

MFPSaveFilesDlog::MFPSaveFilesDlog(ExifSettingDlogController& exifSettings, const ScannedPages& pages, QObject* parent)
    : mfpSavePDFDlog(StripOver(pages), parent)
    , m_exifSettings(exifSettings)
{
    controls.title = platform::LocalizedString("IDS_SUB_MSG_4");
    controls.headInfo = platform::LocalizedString("IDS_KEEP1_MSG_4");
    controls.pdfButton.toolTip = platform::LocalizedString("IDS_KEEP2_MSG_7");
}

MFPSavePreviewController& MFPSaveFilesDlog::strip()
{
    // The cast holds because StripOver, the factory given to the base class, makes this very type.
    // Another factory would break it.
    return static_cast<MFPSavePreviewController&>(previewController());
}

// The lambdas hold this, so the panel must not call them after the dialog is gone. exifEnabled is
// a function so that the panel reads the current state, which changes with the file kind.
std::unique_ptr<DialogHost> MFPSaveFilesDlog::makePanel()
{
    PageTools tools;
    tools.rotateLeft = [this] { mAct_RotateLeft(); };
    tools.rotateRight = [this] { mAct_RotateRight(); };
    tools.openExif = [this] { mAct_OpenExifSetting(); };
    tools.exifEnabled = [this] { return m_exifEnabled; };
    return MakeSavePDFPanel(*this, tools);
}

void MFPSaveFilesDlog::mInitDlog(const QString& name, const QString& destDir, int numFileKinds,
    std::span<const int> fileKindList, int fileKind, bool saveTo, bool launchDoc, bool searchablePDF, int pdfRegCode)
{
    _isShowNoSaveAlert = true;
    presetAnswers(name, saveTo, launchDoc, searchablePDF, pdfRegCode);
    mFileKind = fileKind;

    mPopToKindTable.clear();
    controls.kindPop = uikit::PopupState {};
    mCurrentFileKindPopIndex = 0;
    bool singleFileKindBefore = false;
    bool pictureKinds = false;
    // The smaller of the stated count and the real length, with a negative count taken as 0, so
    // the loop stays inside the span.
    const std::size_t count = std::min<std::size_t>(std::size_t(std::max(numFileKinds, 0)), fileKindList.size());
    for (std::size_t i = 0; i < std::min<std::size_t>(count, kMaxFileKinds); ++i) {
        const int kind = fileKindList[i];
        // Unknown kinds get no item, which is why item counts the accepted kinds and not i: with a
        // bad second entry, the third gets item 1.
        if (kind < kKindJPEG || kind > kKindAddPDF)
            continue;
        const int item = int(mPopToKindTable.size());
        controls.kindPop.add(platform::LocalizedString(SaveFileKindItemKey(kind)));
        mPopToKindTable.push_back(kind);
        // One PDF for all pages is preselected only if no picture kind came earlier: PDF, multi
        // PDF selects item 1, whereas after JPEG it is not preselected here.
        if (kind == kKindMultiPDF && !singleFileKindBefore)
            controls.kindPop.selected = item;
        if (kind <= kKindPICT) {
            singleFileKindBefore = true;
            pictureKinds = true;
        }
        if (kind == fileKind)
            mCurrentFileKindPopIndex = item;
    }
    // A pop-up still without a selection takes its first item; an empty one stays without.
    if (controls.kindPop.selected < 0 && !mPopToKindTable.empty())
        controls.kindPop.selected = 0;
    showNameField(KindOfSelectedItem(controls.kindPop.selected, mPopToKindTable, -1) == kKindMultiPDF);
    // A list of PDF kinds only is a PDF save.
    controls.title = platform::LocalizedString(pictureKinds ? "IDS_SUB_MSG_4" : "IDS_SUB_MSG_5");
    controls.headInfo = platform::LocalizedString(pictureKinds ? "IDS_KEEP1_MSG_4" : "IDS_KEEP1_MSG_5");
    m_exifEnabled = pictureKinds;
    controls.pdfButton.toolTip = platform::LocalizedString(pictureKinds ? "IDS_KEEP2_MSG_7" : "IDS_KEEP2_MSG_6");
    mPrevFileKind = mFileKind;

    mDestDir = ResolvedFolder(destDir);
    mSetDestPathText(DestinationText(mDestDir, saveTo, kTodaySave));
    controls.todayBox.on = saveTo;
    refreshPanel();
}

// The two flags are read when the user picks a kind; JPEG and TIFF depend on neither.
void MFPSaveFilesDlog::mSetLimitSize(bool pictAllowed, bool pdfAllowed)
{
    mValidPict = pictAllowed;
    mValidPDF = pdfAllowed;
}

void MFPSaveFilesDlog::mSetDetailSettingParam(
    int jpegQuality, int pdfQuality, int pdfCorrection, bool pdfQualityAvailable)
{
    m_detail.mSetDetailSettingParam(jpegQuality, pdfQuality, pdfCorrection, pdfQualityAvailable ? 1 : 0);
}

QString MFPSaveFilesDlog::mGetSourcePDFPath() const
{
    // previewController() is called on a non-const object, hence the cast; only the path is read.
    return const_cast<MFPSaveFilesDlog*>(this)->previewController().sourcePDFPath();
}

void MFPSaveFilesDlog::mAct_ChangeFileKindPop()
{
    const int kind = KindOfSelectedItem(controls.kindPop.selected, mPopToKindTable, -1);
    // The refusal is settled before the kind or other controls change, so setting the pop-up back
    // is all there is to undo.
    const char* refusal = nullptr;
    if (kind == kKindPICT && !mValidPict)
        refusal = "IDS_ERROR13_MSG_2";
    else if (IsPdfFamily(kind) && !mValidPDF)
        refusal = "IDS_ERROR4_MSG_4";
    if (refusal) {
        core::mfp_Alert_StdOkAlert_ResStr(2, QString::fromLatin1(refusal), {}, panel());
        controls.kindPop.selected = mCurrentFileKindPopIndex;
        refreshPanel();
        return;
    }
    // From here on this is the item a later refusal returns to.
    mCurrentFileKindPopIndex = controls.kindPop.selected;
    // Without a selection the kind is -1 and ends here.
    if (kind < kKindJPEG || kind > kKindAddPDF)
        return;
    mFileKind = kind;
    uikit::OptionButtonState& settings = controls.pdfButton;
    switch (kind) {
    case kKindJPEG:
        // Back from a one-file kind, the typed file name becomes the prefix.
        if (controls.fileNameShown)
            controls.sigName = controls.fileName;
        showNameField(false);
        settings.toolTip = platform::LocalizedString("IDS_KEEP2_MSG_7");
        settings.enabled = true;
        m_exifEnabled = true;
        break;
    case kKindTIFF:
    case kKindPICT:
        showNameField(false);
        settings.toolTip = QString();
        settings.enabled = false;
        m_exifEnabled = false;
        break;
    case kKindPDF:
        showNameField(false);
        settings.toolTip = platform::LocalizedString("IDS_KEEP2_MSG_6");
        settings.enabled = true;
        m_exifEnabled = false;
        break;
    case kKindMultiPDF:
        showNameField(true);
        settings.toolTip = platform::LocalizedString("IDS_KEEP2_MSG_6");
        settings.enabled = true;
        m_exifEnabled = false;
        break;
    // Adding to a PDF leaves the name field as the previous kind had it.
    default:
        settings.toolTip = platform::LocalizedString("IDS_KEEP2_MSG_6");
        settings.enabled = true;
        m_exifEnabled = false;
        break;
    }
    refreshPanel();
    // Runs after mFileKind is set, as the strip gets the new kind; the second refresh then shows
    // the control states as they stand after the mode change.
    previewController().changeMode(mFileKind, !hasDialog());
    // Adding to a PDF is not remembered as the previous kind: after JPEG and then this kind,
    // mPrevFileKind is still JPEG.
    if (mFileKind != kKindAddPDF)
        mPrevFileKind = mFileKind;
    refreshPanel();
}

// TIFF and PICT have no settings and open nothing; their button is disabled as well.
void MFPSaveFilesDlog::mAct_SettingPDF()
{
    if (mFileKind == kKindJPEG)
        m_detail.runJPEGQuality(panel());
    else if (IsPdfFamily(mFileKind))
        m_detail.runPDFOptions(panel(), mSearchablePDF, mPDFRegCode);
}

void MFPSaveFilesDlog::mAct_RotateLeft()
{
    strip().setRotate(3);
}

void MFPSaveFilesDlog::mAct_RotateRight()
{
    strip().setRotate(1);
}

// Gives the item IDs by position in the strip, so the result follows the order the strip has at
// the time of the call.
std::vector<int> MFPSaveFilesDlog::stripOrder()
{
    std::vector<int> order;
    const int count = int(previewController().dataArray().size());
    for (int position = 0; position < count; ++position)
        order.push_back(previewController().itemIDFromInfoArray(position));
    return order;
}

void MFPSaveFilesDlog::mAct_OpenExifSetting()
{
    // With several pages selected the last one is opened, with none the first.
    int selected = 0;
    const int count = int(previewController().dataArray().size());
    for (int position = 0; position < count; ++position) {
        if (previewController().selectedValueFromInfoArray(position))
            selected = position;
    }
    // Must come before open, which uses the list up. IDs and file names are matched by position,
    // so both have to come from the same strip order.
    m_exifSettings.setFileList(stripOrder());
    m_exifSettings.open(strip().getFileNames(), selected);
}

void MFPSaveFilesDlog::ok()
{
    // The order goes to the run whatever follows; a later OK replaces it.
    if (oneclick::OneClickRunPages* run = oneclick::OneClickRunPages::sharedOneClickActionController())
        run->setFileList(stripOrder());
    QWidget* window = panel();
    if (mFileKind == kKindAddPDF) {
        if (controls.fileName.isEmpty()) {
            core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR9_MSG_9"), {}, window);
            return;
        }
        // Adding needs an existing PDF; a null path means none is set, and the dialog stays open.
        if (previewController().sourcePDFPath().isNull()) {
            previewController().invalidPDF();
            return;
        }
    }
    if (!CheckDestinationFolder(mDestDir, controls.todayBox.on, kTodaySave, window))
        return;
    // The pop-up decides the kind; the current kind stands only if nothing is selected.
    mFileKind = KindOfSelectedItem(controls.kindPop.selected, mPopToKindTable, mFileKind);
    if (mFileKind < kKindJPEG || mFileKind > kKindAddPDF)
        return;
    // The first argument is true for the kinds from JPEG to PDF, which use the prefix, and false
    // for multi PDF and adding to a PDF.
    if (!acceptNames(mFileKind <= kKindPDF, previewController().sourcePDFPath(), window))
        return;
    // Only an accepted OK turns the page files.
    strip().rotateImage();
    // The strip is stopped and ended before the modal run, so it is finished when runModal returns
    // with 1.
    previewController().stopTimer();
    previewController().ending();
    host().stopModal(1);
}

void MFPSaveFilesDlog::cancel()
{
    // An answer other than 1 keeps the dialog open with the strip still running. Without
    // _isShowNoSaveAlert, which mInitDlog sets, it closes without asking.
    if (_isShowNoSaveAlert && core::mfp_Alert_StdOkCancelAlert_ResStr(1, QStringLiteral("IDS_ERROR2_MSG_5")) != 1)
        return;
    previewController().stopTimer();
    previewController().ending();
    host().stopModal(0);
}

} // namespace dialogs
