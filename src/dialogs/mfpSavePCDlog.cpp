/*
 * Runs the save panel and turns its controls into answers that the caller reads back through
 * getters. mInitDlog has to fill the controls before mStartDialog, and ok() stores the name and
 * the launch choice only when its checks have passed. The pop-up shows texts while the code works
 * with kinds, so mPopToKindTable translates between them by position. Kind, folder and today's
 * subfolder are written to the members as the user changes them, so after a cancelled run their
 * getters can differ from what mInitDlog was given.
 */
#include "dialogs/mfpSavePCDlog.h"

#include "core/alerts/Alerts.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/PathChecks.h"
#include "dialogs/Panels.h"
#include "dialogs/SaveRules.h"
#include "dialogs/SizeCheckServices.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/Region.h"

namespace dialogs {
namespace {

} // namespace

mfpSavePCDlog::mfpSavePCDlog(QObject* parent)
    : DialogBase(&core::MFPGlobal::sharedSavePCDlog, parent)
    , mPDFRegCode(platform::SystemRegionCode())
{
    controls.title = platform::LocalizedString("IDS_SUB_MSG_4");
    controls.okTitle = platform::LocalizedString("IDS_SAVEPDF_MSG_21");
    controls.headInfo = platform::LocalizedString("IDS_KEEP1_MSG_4");
    controls.pdfButton.toolTip = platform::LocalizedString("IDS_KEEP2_MSG_6");
    controls.jpegButton.toolTip = platform::LocalizedString("IDS_KEEP2_MSG_7");
}

mfpSavePCDlog* mfpSavePCDlog::shared()
{
    return sharedIn<mfpSavePCDlog>(&core::MFPGlobal::sharedSavePCDlog);
}

std::unique_ptr<DialogHost> mfpSavePCDlog::makePanel()
{
    return MakeSavePCPanel(*this);
}

void mfpSavePCDlog::mInitDlog(const QString& name, const QString& destDir, int numFileKinds,
    std::span<const int> fileKindList, int fileKind, bool saveTo, bool launchDoc, char searchablePDF, int pdfRegCode,
    pictureview::PicGridModel* view, const QString& titleName)
{
    // The question in cancel() is switched off at each initialisation, so setShowNoSaveAlert has
    // an effect only when called after mInitDlog.
    _isShowNoSaveAlert = 0;
    controls.title = titleName;
    controls.headInfo = platform::LocalizedString(IsPdfKind(fileKind) ? "IDS_KEEP1_MSG_5" : "IDS_KEEP1_MSG_4");
    mContentView = view;
    mCreateTodayDir = saveTo;
    mLaunchAppl = launchDoc;
    mSearchablePDF = searchablePDF;
    mPDFRegCode = pdfRegCode;
    mFileKind = fileKind;

    // Numbers that are no kind get no item; the items after them keep their own kinds.
    controls.kindPop = uikit::PopupState {};
    mPopToKindTable.clear();
    bool offersPdf = false;
    // The smallest of the three bounds wins, so first(count) cannot reach past the span: a list of
    // 4 with numFileKinds 2 yields at most 2 entries, and a negative numFileKinds yields none.
    const std::size_t count = std::min<std::size_t>(
        {fileKindList.size(), std::size_t(std::max(numFileKinds, 0)), std::size_t(kMaxFileKinds)});
    for (const int kind : fileKindList.first(count)) {
        if (kind < kKindJPEG || kind > kKindMultiPDF)
            continue;
        // The table's size before push_back is the index the item is about to get: for JPEG, PDF
        // with fileKind PDF it is 1 when PDF is reached. When a kind is listed twice, the later
        // item is selected.
        if (kind == fileKind)
            controls.kindPop.selected = int(mPopToKindTable.size());
        controls.kindPop.add(platform::LocalizedString(SaveFileKindItemKey(kind)));
        mPopToKindTable.push_back(kind);
        offersPdf = offersPdf || IsPdfKind(kind);
    }
    if (controls.kindPop.selected < 0 && !mPopToKindTable.empty())
        controls.kindPop.selected = 0;
    mCurrentFileKindPopIndex = std::max(controls.kindPop.selected, 0);
    if (offersPdf)
        controls.pdfButton.show();
    else
        controls.pdfButton.hide();

    // Called for the option buttons, the tool tips and the accepted index, but it also sets
    // mFileKind to the selected item's kind.
    mAct_ChangeFileKindPop();
    // A kind the list does not offer stays the answer until OK.
    mFileKind = fileKind;

    controls.name = PStrRoundTrip(name);
    mDestDir = ResolvedFolder(destDir);
    mSetDestPathText(DestinationText(mDestDir, saveTo, kTodaySave));
    controls.pdfButton.enabled = IsPdfKind(mFileKind);
    controls.todayBox.on = saveTo;
    controls.launchBox.on = launchDoc;
    refresh();
}

void mfpSavePCDlog::mChangeSaveButtonString(bool save)
{
    controls.okTitle = platform::LocalizedString(save ? "IDS_SAVEPDF_MSG_21" : "IDS_KEEP1_MSG_19");
    refresh();
}

int mfpSavePCDlog::mStartDialog()
{
    const int code = host().runModal(nullptr);
    mPictLimit = 0;
    return code;
}

QString mfpSavePCDlog::mGetDestPath() const
{
    // The folder without today's subfolder; mGetCreateTodayDirFlag tells the caller whether one
    // was asked for.
    return ResolvedFolder(mDestDir);
}

int mfpSavePCDlog::mCurrentFilePopKindIdx2FileKind() const
{
    return KindOfSelectedItem(controls.kindPop.selected, mPopToKindTable, mFileKind);
}

void mfpSavePCDlog::mAct_ChangeFileKindPop()
{
    const int kind = mCurrentFilePopKindIdx2FileKind();
    // While the limit is set, choosing PICT puts the pop-up back to the last accepted item. The
    // buttons have not been touched yet, so they need no repair.
    if (mPictLimit && kind == kKindPICT) {
        core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR13_MSG_2"), {}, panel());
        controls.kindPop.selected = mCurrentFileKindPopIndex;
        refresh();
        return;
    }
    mFileKind = kind;
    if (kind == kKindJPEG) {
        controls.jpegButton.show();
        controls.jpegButton.enabled = true;
        controls.pdfButton.hide();
        controls.pdfButton.enabled = false;
    } else if (IsPdfKind(kind)) {
        controls.jpegButton.hide();
        controls.jpegButton.enabled = false;
        controls.pdfButton.show();
        controls.pdfButton.enabled = true;
    } else {
        // Kinds without options keep the JPEG button visible but disabled, so each branch shows
        // exactly one of the two buttons.
        controls.jpegButton.show();
        controls.jpegButton.enabled = false;
        controls.pdfButton.hide();
        controls.pdfButton.enabled = false;
    }
    controls.pdfButton.toolTip = platform::LocalizedString("IDS_KEEP2_MSG_6");
    controls.jpegButton.toolTip = platform::LocalizedString("IDS_KEEP2_MSG_7");
    mCurrentFileKindPopIndex = std::max(controls.kindPop.selected, 0);
    refresh();
}

void mfpSavePCDlog::mSetDestPathText(const QString& path)
{
    controls.destPath = path;
    refresh();
}

void mfpSavePCDlog::mAct_SelectDestDir()
{
    if (chooseFolder(mDestDir))
        mSetDestPathText(DestinationText(mDestDir, mCreateTodayDir, kTodaySave));
}

void mfpSavePCDlog::mAct_TodayDirCB()
{
    mCreateTodayDir = controls.todayBox.on;
    mSetDestPathText(DestinationText(mDestDir, mCreateTodayDir, kTodaySave));
}

void mfpSavePCDlog::mAct_SettingPDF()
{
    runPDFOptions(panel(), mSearchablePDF, mPDFRegCode);
}

void mfpSavePCDlog::mAct_SettingJPEG()
{
    runJPEGQuality(panel());
}

// Each failed check returns without stopModal, which leaves the panel running for a correction.
// The name is taken over only at the end, so mName still holds the last accepted one after a
// refusal.
void mfpSavePCDlog::ok()
{
    QWidget* window = panel();
    if (!CheckDestinationFolder(mDestDir, controls.todayBox.on, kTodaySave, window))
        return;
    const int kind = mCurrentFilePopKindIdx2FileKind();
    if (kind == kKindPICT || IsPdfKind(kind)) {
        // With a grid the check is given that grid; without one it goes by the kind alone.
        const bool fits = mContentView ? mValidateImageSize(mContentView, kind, window, nullptr, nullptr)
                                       : mLaunchRaxelCheckImage(kind, window);
        if (!fits)
            return;
    }
    const NameRule rule = CheckNameRules(controls.name, mDestDir, window);
    if (rule != NameRule::Passed) {
        if (RuleConcernsName(rule))
            host().focusNameField();
        return;
    }
    if (!CheckDestinationText(controls.destPath, window))
        return;
    if (mIsShowExifAlert &&
        core::mfp_Alert_StdOkCancelAlert_ResStr(2, QStringLiteral("IDS_CORRECT_MSG_12"), {}, window) != 1)
        return;
    mName = controls.name;
    mFileKind = kind;
    mCreateTodayDir = controls.todayBox.on;
    mLaunchAppl = controls.launchBox.on;
    host().stopModal(1);
}

void mfpSavePCDlog::cancel()
{
    // The question comes first when it is switched on; an answer other than 1 keeps the dialog
    // open.
    if (_isShowNoSaveAlert && core::mfp_Alert_StdOkCancelAlert_ResStr(1, QStringLiteral("IDS_ERROR2_MSG_5")) != 1)
        return;
    host().stopModal(0);
}

} // namespace dialogs
