// What a scan action does with its result: hand it to the mail application,
// the task's application or the user-interface copy, reveal the folder,
// print or copy.
#include "scanning/action/mfpScanActionController.h"

#include "core/alerts/Alerts.h"
#include "pictureview/save/SaveEngine.h"
#include "platform/classic/FourCharCode.h"
#include "platform/foundation/StringTable.h"
#include "platform/kickora/Kickora.h"
#include "scanning/action/ScanActionKinds.h"

#include <QStringList>

namespace scanning::action {

using platform::FourCharCode;

namespace {

// Hand-off kinds of the launch controller by launch purpose 1 to 4.
constexpr int kHandOffKindOfPurpose[] = {-1, 4, 3, 0, 1};
constexpr int kHandOffShowSaved = 6;
constexpr int kHandOffSaveThenShow = 5;

constexpr platform::OSType kCreatorSelf = FourCharCode("mfpA");
constexpr platform::OSType kCreatorDiscLabel = FourCharCode("TUVA");
constexpr platform::OSType kCreatorEditor = FourCharCode("EDJO");
constexpr platform::OSType kCreatorOCR1 = FourCharCode("OXBE");
constexpr platform::OSType kCreatorOCR2 = FourCharCode("nQrT");

// Creators with a built-in purpose are settled here without the launcher; 0 tells
// mLaunchApplication to ask the launcher. The editor's creator, for example, gives purpose 3,
// which kHandOffKindOfPurpose turns into hand-off kind 0.
int FixedPurpose(platform::OSType creator)
{
    if (creator == kCreatorDiscLabel)
        return 2;
    if (creator == kCreatorEditor)
        return 3;
    if (creator == kCreatorOCR1 || creator == kCreatorOCR2)
        return 4;
    return 0;
}

QStringList PathsOf(const std::vector<platform::FSSpec>& files)
{
    QStringList paths;
    for (const auto& file : files)
        paths << file.qpath();
    return paths;
}

// Set twice when the localized text has two places for the name; both are then filled in one call.
void AlertWithInstallName(const char* key, const QString& installName, bool twice)
{
    const QString format = platform::LocalizedString(QString::fromLatin1(key));
    const QString text = twice ? format.arg(installName, installName) : format.arg(installName);
    core::mfp_Alert_StdOkAlert_NSStr(2, text);
}

} // namespace

// Sends the kept files to the mailer chosen in the record. With no launcher, an application ID of
// -1, an unresolved mailer or a failed send, the folder is opened instead, so the user still
// reaches the files. With nothing kept it does nothing.
void mfpScanActionController::mLaunchMailSoft()
{
    if (mFsHandle.empty())
        return;
    bool sent = false;
    if (mN.launcher) {
        mN.launcher->updateMailApplInfo(mN.modelDesc);
        platform::ApplInfo info;
        sent = mScanActionInfo.curApplicationID != -1 &&
            mN.launcher->getMailerApplSpec(&info, mScanActionInfo.curApplicationID) &&
            mN.launcher->sendOpenDocumentToSig_ApplInfo(info, mFsHandle, mLRX_SaveSuccessed) == platform::noErr;
    }
    if (!sent)
        saveEngine().openFinder();
    // Emptied on both outcomes, so a second call returns at once instead of sending the same files
    // again.
    mFsHandle.clear();
}

void mfpScanActionController::mOCLaunchAppli()
{
    // Returns silently without ending the run; finishSaving does that after the opener comes back.
    if (mOCLaunchAppSpec.isNone() || mFsHandle.empty() || !mN.launcher)
        return;
    if (!mFsHandle.front().exists())
        return;
    // This kind of application is started with plain paths through its own launch call; others get
    // an open-document request.
    if (mN.launcher->isQPXExAtPath(mOCLaunchAppSpec.qpath())) {
        mN.launcher->launchQPXEx(4, PathsOf(mFsHandle));
        return;
    }
    platform::ApplInfo info;
    info.spec = mOCLaunchAppSpec;
    mN.launcher->sendOpenDocumentToSig_ApplInfo(info, mFsHandle, mLRX_SaveSuccessed);
}

void mfpScanActionController::mLaunchApplication()
{
    const platform::OSType creator = CurrentCreator(mScanActionInfo);
    if (creator == 0 && mCalledOneClick) {
        // No application chosen: show the folder instead.
        saveEngine().openFinder();
        return;
    }
    // The fixed purposes win over the launcher's answer. An answer outside 1 to 4 is dropped,
    // because purpose later indexes the five-entry hand-off table, whose entry 0 is only a filler.
    int purpose = FixedPurpose(creator);
    if (purpose == 0 && mN.launcher) {
        const int answer = mN.launcher->getPurposeIDFromCreator(creator);
        if (answer >= 1 && answer <= 4)
            purpose = answer;
    }
    if (purpose == 0 || !mN.launcher) {
        core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR7_MSG_1"));
        mSetEnableTerm();
        return;
    }
    platform::ApplInfo info;
    const QString installName = mN.launcher->getLaunchAppl_Code2InstallName(purpose);
    // An entry without an alias handle or whose file is gone counts as not installed.
    if (!mN.launcher->getLaunchApplInfo(purpose, &info) || info.alisH == 0 || !info.spec.exists()) {
        AlertWithInstallName("IDS_ERROR7_MSG_30", installName, false);
        mSetEnableTerm();
        return;
    }
    if (info.bVersionInvalid == 1) {
        AlertWithInstallName("IDS_ERROR9_MSG_12", installName, true);
        mSetEnableTerm();
        return;
    }
    // A push-scan run hands over its page files and stays open; the launch controller gets the
    // callback that ends it.
    if (!mCalledOneClick) {
        mN.launchController->mStartFromPushScan(
            [this] { mSetEnableTerm(); }, mPages.pages(), mPages.count(), info, kHandOffKindOfPurpose[purpose]);
        return;
    }
    // In a one-click run the OCR creators are sent the saved files from here, and the
    // save-complete dialog stands in when the send fails.
    if ((creator == kCreatorOCR1 || creator == kCreatorOCR2) && !mFsHandle.empty() && mFsHandle.front().exists()) {
        if (mN.launcher->sendOpenDocumentToSig_ApplInfo(info, mFsHandle, mLRX_SaveSuccessed) != platform::noErr)
            saveEngine().mOpenSaveCompleteDialog(true);
    }
}

void mfpScanActionController::mLaunchFinder()
{
    if (mScanActionInfo.curApplicationID > 0) {
        mCloseOneClick = false;
        saveEngine().openFinder();
    } else {
        saveEngine().mOpenSaveCompleteDialog(false);
    }
}

void mfpScanActionController::mLaunchOrvelloAfterSave()
{
    // A completion selector set by the push-scan run takes precedence; otherwise the hand-off ends
    // the run directly.
    auto done = mSetEnableTermForORV ? mSetEnableTermForORV : std::function<void()>([this] { mSetEnableTerm(); });
    mN.launchController->mStartFromPushScan(done, mPages.pages(), mPages.count(), {}, kHandOffShowSaved);
}

void mfpScanActionController::mLaunchOrvello()
{
    auto done = mSetEnableTermForORV ? mSetEnableTermForORV : std::function<void()>([this] { mSetEnableTerm(); });
    mN.launchController->mStartFromPushScan(done, mPages.pages(), mPages.count(), {}, kHandOffSaveThenShow);
}

// True means applInfomation describes an installed application of a usable version. On false the
// user has already been alerted, so callers need no message of their own.
bool mfpScanActionController::mGetApplicationByCreator(
    platform::OSType creator, platform::ApplInfo* applInfomation, int purposeID)
{
    if (mN.launcher && applInfomation && mN.launcher->getApplInfoByCreator(creator, applInfomation) &&
        applInfomation->alisH != 0 && applInfomation->spec.exists()) {
        if (applInfomation->bVersionInvalid != 1)
            return true;
        AlertWithInstallName("IDS_ERROR9_MSG_12", mN.launcher->getLaunchAppl_Code2InstallName(purposeID), true);
        return false;
    }
    AlertWithInstallName(
        "IDS_ERROR7_MSG_30", mN.launcher ? mN.launcher->getLaunchAppl_Code2InstallName(purposeID) : QString(), false);
    return false;
}

void mfpScanActionController::mAct_LaunchApp()
{
    // The list is rebuilt in page order, so that an item's position matches its page index.
    mN.exifList->removeAllData();
    for (int page = 0; page < mPages.count(); ++page)
        setStandardExifInfo(page);
    if (CurrentCreator(mScanActionInfo) == kCreatorSelf)
        mLaunchOrvello();
    else
        mLaunchApplication();
}

void mfpScanActionController::mAct_PrintOut()
{
    mCloseOneClick = false;
    if (!mN.printManager) {
        mSetEnableTerm();
        return;
    }
    mN.printManager->setLightPath(currentType().uiscan ? 0 : _scanningType);
    // The run passes itself as the PrintedRun, so the panel can save or end it through saveRun and
    // endRun. That is why the run is not ended here, unlike in the branch without a print manager.
    mN.printManager->openPanelWithFiles(PathsOf(mPages.pages()), false, mN.oneClickSettings->window(), *this);
}

void mfpScanActionController::mAct_CopyText()
{
    if (mN.printManager) {
        mN.printManager->setLightPath(currentType().uiscan ? 0 : _scanningType);
        // Copying needs no panel: the pages are printed at the scale derived from the record, and
        // the run ends right after.
        mN.printManager->printFiles(PathsOf(mPages.pages()), false, CopyScale(mScanActionInfo, _scanningType));
    }
    mCloseOneClick = false;
    mSetEnableTerm();
}

} // namespace scanning::action
