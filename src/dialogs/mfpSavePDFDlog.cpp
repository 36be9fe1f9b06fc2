/*
 * Keeps the PDF save form and its page strip in step and decides when OK may end the run. A kind
 * change goes through mAct_ChangeFileKindPop to the strip's changeMode, which may answer by
 * calling the same handler again with the earlier item. mHasDialog separates preparation from the
 * run: while it is false a kind change rebuilds the strip, and while it is true the pages and
 * their order stay. The names and the folder feed the strip's labels, and the strip's source PDF
 * feeds the checks in ok().
 */
#include "dialogs/mfpSavePDFDlog.h"

#include "core/alerts/Alerts.h"
#include "core/settings/MFPGlobal.h"
#include "dialogs/SavePDFPanel.h"
#include "dialogs/SaveRules.h"
#include "dialogs/mfpSavePDFPreviewController.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/Region.h"

#include <QFileInfo>

namespace dialogs {
namespace {

std::unique_ptr<mfpSavePDFPreviewController> MakeSavePDFStrip(mfpSavePDFDlog& dialog)
{
    return std::make_unique<mfpSavePDFPreviewController>(dialog);
}

} // namespace

mfpSavePDFDlog::mfpSavePDFDlog(QObject* parent)
    : DialogBase(parent)
    , mPDFRegCode(platform::SystemRegionCode())
{
    mPreviewController = MakeSavePDFStrip(*this);
}

mfpSavePDFDlog::mfpSavePDFDlog(const StripFactory& makeStrip, QObject* parent)
    : DialogBase(parent)
    , mPDFRegCode(platform::SystemRegionCode())
{
    // Runs before a derived class is constructed, so makeStrip may keep the reference, but virtual
    // calls on it would still reach this class's versions.
    mPreviewController = makeStrip(*this);
}

// DialogBase is destroyed after the members of this class, so a host left to it would still be
// there when mPreviewController is gone.
mfpSavePDFDlog::~mfpSavePDFDlog()
{
    // The panel shows the strip: it goes first.
    setHost(nullptr);
}

std::unique_ptr<DialogHost> mfpSavePDFDlog::makePanel()
{
    return MakeSavePDFPanel(*this);
}

void mfpSavePDFDlog::mSetDetailSettingParam(int pdfQuality, int pdfCorrection, bool pdfQualityAvailable)
{
    // The detail call takes the JPEG quality too, so its present value is handed back unchanged.
    m_detail.mSetDetailSettingParam(m_detail.mGetJPEGQuality(), pdfQuality, pdfCorrection, pdfQualityAvailable ? 1 : 0);
}

void mfpSavePDFDlog::mInitDlog(const QString& name, const QString& destDir, bool noMultiPDF, int /*fileKind*/,
    bool saveTo, bool launchDoc, bool searchablePDF, int pdfRegCode)
{
    presetAnswers(name, saveTo, launchDoc, searchablePDF, pdfRegCode);
    mNoMultiPDF = noMultiPDF;

    // The kind passed in gives way to the preselection: one PDF per picture
    // for a single picture, one multi-page PDF for several.
    mPopToKindTable =
        noMultiPDF ? std::vector<int> {kKindPDF, kKindAddPDF} : std::vector<int> {kKindPDF, kKindMultiPDF, kKindAddPDF};
    controls.kindPop = uikit::PopupState {};
    for (const int kind : mPopToKindTable)
        controls.kindPop.add(platform::LocalizedString(SaveFileKindItemKey(kind)));
    // These indices rely on the order of the table above: 0 is kKindPDF and 1 is kKindMultiPDF,
    // which is offered only when noMultiPDF is false.
    controls.kindPop.selected = noMultiPDF ? 0 : 1;
    mFileKind = mCurrentFilePopKindIdx2FileKind();
    mPrevFileKind = mFileKind;
    showNameField(mFileKind != kKindPDF);

    mDestDir = ResolvedFolder(destDir);
    mSetDestPathText(DestinationText(mDestDir, saveTo, kTodaySave));
    controls.todayBox.on = saveTo;
    refresh();
}

void mfpSavePDFDlog::presetAnswers(const QString& name, bool saveTo, bool launchDoc, bool searchablePDF, int pdfRegCode)
{
    mCreateTodayDir = saveTo;
    mLaunchAppl = launchDoc;
    mSearchablePDF = searchablePDF ? 1 : 0;
    mPDFRegCode = pdfRegCode;
    controls.sigName = NameStem(name);
    controls.fileName = platform::LocalizedString("IMG");
}

int mfpSavePDFDlog::mStartDialog()
{
    // The strip is rebuilt for the kind shown.
    mAct_ChangeFileKindPop();
    // Set only after the rebuild above, because changeMode reloads the strip while this is false.
    // From here on focus() reaches the panel too.
    mHasDialog = true;
    // Starts the thumbnails now; a further call from the panel does nothing while the clock is
    // running.
    windowDidBecomeKey();
    const int code = host().runModal(nullptr);
    mHasDialog = false;
    mPreviewController->stopTimer();
    return code;
}

void mfpSavePDFDlog::windowDidBecomeKey()
{
    if (mHasDialog)
        mPreviewController->startTimer();
}

QString mfpSavePDFDlog::mGetDestPath() const
{
    return ResolvedFolder(mDestDir);
}

int mfpSavePDFDlog::mCurrentFilePopKindIdx2FileKind() const
{
    return KindOfSelectedItem(controls.kindPop.selected, mPopToKindTable, mFileKind);
}

void mfpSavePDFDlog::showNameField(bool fileName)
{
    controls.fileNameShown = fileName;
    controls.sigNameShown = !fileName;
}

void mfpSavePDFDlog::focus(FocusField field)
{
    controls.focusOnFileName = field == FocusField::FileName;
    if (mHasDialog)
        host().focusNameField();
}

void mfpSavePDFDlog::mAct_ChangeFileKindPop()
{
    mFileKind = mCurrentFilePopKindIdx2FileKind();
    if (mFileKind == kKindMultiPDF)
        showNameField(true);
    else if (mFileKind == kKindPDF)
        showNameField(false);
    refresh();
    // Kind 5 leaves the fields and the previous kind to the strip, which
    // switches them once a PDF is chosen.
    mPreviewController->changeMode(mFileKind, !mHasDialog);
    // Read again after changeMode, which can have gone back to the earlier kind through a nested
    // call. The previous kind may change only now, since changeMode uses it to decide whether to
    // keep the file name.
    if (mFileKind != kKindAddPDF)
        mPrevFileKind = mFileKind;
    refresh();
}

void mfpSavePDFDlog::mSetDestPathText(const QString& path)
{
    controls.destPath = path;
    refresh();
}

void mfpSavePDFDlog::mAct_SelectDestDir()
{
    if (!chooseFolder(mDestDir))
        return;
    mSetDestPathText(DestinationText(mDestDir, mCreateTodayDir, kTodaySave));
    // The file names of one PDF per picture depend on the folder.
    mPreviewController->setPreviewMatrixText(mFileKind);
}

void mfpSavePDFDlog::mAct_TodayDirCB()
{
    mCreateTodayDir = controls.todayBox.on;
    mSetDestPathText(DestinationText(mDestDir, mCreateTodayDir, kTodaySave));
    // With the subfolder on or off, a different folder decides which file names are taken, so the
    // labels are made again.
    mPreviewController->checkSubDir();
}

void mfpSavePDFDlog::mAct_SettingPDF()
{
    m_detail.runPDFOptions(panel(), mSearchablePDF, mPDFRegCode);
}

void mfpSavePDFDlog::ok()
{
    QWidget* window = panel();
    // Appending needs a file name and a source PDF that still exists. For a missing one invalidPDF
    // marks the pages and asks for another file, and the user has to press OK again.
    if (mFileKind == kKindAddPDF) {
        if (controls.fileName.isEmpty()) {
            core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR9_MSG_9"), {}, window);
            return;
        }
        if (mPreviewController->sourcePDFPath().isNull()) {
            mPreviewController->invalidPDF();
            return;
        }
    }
    if (!CheckDestinationFolder(mDestDir, controls.todayBox.on, kTodaySave, window))
        return;
    mFileKind = mCurrentFilePopKindIdx2FileKind();
    if (mFileKind != kKindPDF && mFileKind != kKindMultiPDF && mFileKind != kKindAddPDF)
        return;
    if (!acceptNames(mFileKind == kKindPDF, mPreviewController->sourcePDFPath(), window))
        return;
    mPreviewController->stopTimer();
    // The strip is emptied while the panel still exists; the page order survives for the caller.
    mPreviewController->ending();
    host().stopModal(1);
}

bool mfpSavePDFDlog::acceptNames(bool stem, const QString& appendedPDF, QWidget* window)
{
    const QString name = stem ? controls.sigName : controls.fileName;
    const NameRule rule = CheckNameRules(name, mDestDir, window);
    if (rule != NameRule::Passed) {
        // A stem takes the focus only when the rule concerns the name, a file name after each
        // refusal.
        if (RuleConcernsName(rule) || !stem)
            stem ? focusSigName() : focusFileName();
        return false;
    }
    (stem ? mNameSig : mNameFile) = name;
    if (!CheckDestinationText(controls.destPath, window))
        return false;
    mCreateTodayDir = controls.todayBox.on;
    mLaunchAppl = false;
    // Only appending asks for consent; an answer other than 1 refuses OK, although the name is
    // already kept by then.
    if (mFileKind != kKindAddPDF)
        return true;
    const QString pdfName = QFileInfo(appendedPDF).fileName();
    return core::mfp_Alert_StdOkCancelAlert_NSStr(
               2, platform::LocalizedString("IDS_SAVEPDF_MSG_28").arg(pdfName), {}, window) == 1;
}

void mfpSavePDFDlog::cancel()
{
    mPreviewController->stopTimer();
    mPreviewController->ending();
    host().stopModal(0);
}

} // namespace dialogs
