/*
 * Drives a scan action from opening the scanner to saving, mailing, opening, printing or copying
 * the pages. Each pass opens the scanner, sends the settings and starts the scan; scanner events
 * then come in through a static callback, go through m_run for correction and ordering, and return
 * as page and pass-end signals. The end of a pass decides between another pass, the back sides of
 * a duplex pair, a question to the user and the final action. Stitch runs branch off to the merge
 * window, with the global scanBusy flag routing their pages. Runs finish in mSetEnableTerm, which
 * gives the windows back.
 */
#include "scanning/action/mfpScanActionController.h"

#include "core/alerts/Alerts.h"
#include "core/settings/MFPGlobal.h"
#include "pictureview/save/SaveEngine.h"
#include "platform/acquira/ScanEvents.h"
#include "platform/emitra/Emitra.h"
#include "platform/foundation/StringTable.h"
#include "scanning/ADFDirectionDlog.h"
#include "scanning/action/ScanActionHost.h"
#include "scanning/action/ScanActionKinds.h"
#include "scanning/action/ScanActionScanner.h"
#include "scanning/action/ScanActionSettings.h"
#include "scanning/action/SharedPageExifList.h"
#include "scanning/merge/mfpMergeWindowController.h"

#include <QCoreApplication>
#include <QPointer>
#include <exception>
#include <filesystem>
#include <system_error>

namespace scanning::action {

mfpScanActionController* gMFPScanAction = nullptr;

namespace {

// One minute by default, shared by all controllers; a new value applies from the next time the
// timer is started.
int gHeldPassLimit = 60 * 1000;

QString L(const char* key)
{
    return platform::LocalizedString(QString::fromLatin1(key));
}

// Fills a gap only: a neighbour handed in by the caller is kept, and the program's own may still
// be null afterwards.
template <typename T> void Fill(T*& member, T* program)
{
    if (!member)
        member = program;
}

constexpr std::int32_t kDetailPaperJam = 7;
constexpr std::int32_t kDetailDoubleFeed = 8;
constexpr std::int32_t kDetailCoverOpen = 16;
constexpr std::int32_t kDetailHeld = 17;

} // namespace

void mfpScanActionController::setHeldPassLimit(int milliseconds)
{
    gHeldPassLimit = milliseconds;
}

// Each neighbour comes from the caller first and from the program second. The save engine, scanner
// and EXIF list then have a fallback of their own, while a missing launch controller, settings
// window or host stops the program.
mfpScanActionController::mfpScanActionController(ScanActionNeighbours neighbours, QObject* parent)
    : QObject(parent)
    , mN(neighbours)
{
    const ScanActionNeighbours program = ProgramNeighbours();
    Fill(mN.duplexGuide, program.duplexGuide);
    Fill(mN.saveDialog, program.saveDialog);
    Fill(mN.mailDialog, program.mailDialog);
    Fill(mN.saveEngine, program.saveEngine);
    Fill(mN.printManager, program.printManager);
    Fill(mN.oneClickSettings, program.oneClickSettings);
    Fill(mN.launchController, program.launchController);
    if (!mN.launchController)
        qFatal("the scan action's launch controller is not connected");
    if (!mN.oneClickSettings)
        qFatal("the scan action's task settings window is not connected");
    if (!mN.saveEngine) {
        m_ownSaveEngine = std::make_unique<pictureview::save::SaveEngine>();
        mN.saveEngine = m_ownSaveEngine.get();
    }
    if (!mN.scanner) {
        // The program's scanner object at each call; without one the scanner does not open.
        m_ownScanner = std::make_unique<scanning::AcquiraScanner>();
        mN.scanner = m_ownScanner.get();
    }
    Fill(mN.host, program.host);
    if (!mN.host)
        qFatal("the scan action's host is not connected");
    if (!mN.launcher)
        mN.launcher = core::gMFPGlobal.launcher;
    if (!mN.modelDesc)
        mN.modelDesc = core::gMFPGlobal.modelDesc;
    Fill(mN.exifList, program.exifList);
    if (!mN.exifList) {
        // There is one EXIF list in the program.
        static SharedPageExifList sharedList;
        mN.exifList = &sharedList;
    }
    // Runs without the program (its tests) show no scan-information panel.
    Fill(mN.scanInfoPanel, program.scanInfoPanel);
    Fill(mN.continueSheet, program.continueSheet);
    Fill(mN.mergeWindow, program.mergeWindow);

    // These connections carry the run: pages reach the list through registerPage, and passEnded
    // moves on to the next step once m_run has delivered the pages before it.
    connect(&m_run, &ScanRun::pageReady, this, &mfpScanActionController::registerPage);
    connect(&m_run, &ScanRun::passEnded, this, &mfpScanActionController::passEnded);
    connect(&m_run, &ScanRun::limitReached, this, &mfpScanActionController::pageLimitReached);
    // In high-speed crop the progress sheet is up; otherwise each page's
    // correction shows the correction sheet.
    connect(&m_run, &ScanRun::correctionStarted, this, [this] {
        if (!mHighSpeedCrop) {
            host().correctSheetBegin(L("IDS_ERROR14_MSG_2"),
                mN.oneClickSettings->isVisible() ? mN.oneClickSettings->window() : host().activeWindow());
        }
    });
    connect(&m_run, &ScanRun::correctionFinished, this, [this] {
        if (!mHighSpeedCrop)
            host().correctSheetEnd();
    });

    m_heldPass.setSingleShot(true);
    connect(&m_heldPass, &QTimer::timeout, this, [this] {
        // The scanner never followed up its report: give the pass up as an error.
        mAfterLaunchingRaxel(kPassError, nullptr);
    });
}

// A newer controller may have taken the global over, so it is cleared only if it still points
// here. Once it is null, ScanCallback drops late events.
mfpScanActionController::~mfpScanActionController()
{
    if (gMFPScanAction == this)
        gMFPScanAction = nullptr;
}

scanning::ScanRunScanner& mfpScanActionController::scanner()
{
    return *mN.scanner;
}

ScanActionHost& mfpScanActionController::host()
{
    return *mN.host;
}

const core::ScanTypeInfo& mfpScanActionController::currentType() const
{
    return CurrentTypeInfo(mScanActionInfo);
}

// The page list does not check its index, so the range is checked here and an empty spec answers
// for a bad one.
platform::FSSpec mfpScanActionController::getImageSpec(int index) const
{
    if (index < 0 || index >= mPages.count())
        return {};
    return mPages.at(index);
}

merge::mfpMergeWindowController& mfpScanActionController::mergeWindow()
{
    // The program's one stitch window, which the assembly hands to every run.
    if (!mN.mergeWindow)
        qFatal("a stitch run was started without the program's stitch window");
    return *mN.mergeWindow;
}

merge::MergeOpener mfpScanActionController::mergeOpener()
{
    // The window outlives the run: what it calls of the run checks that it is still there.
    QPointer<mfpScanActionController> run(this);
    merge::MergeOpener opener;
    opener.scanCallback = &ScanCallback;
    // With the run gone, 2 is answered, a nonzero result that mLaunchRaxelReal also treats as a
    // failed opening.
    opener.openScanner = [run](int highSpeedCrop) { return run ? run->scanner().OpenScanner(highSpeedCrop) : 2; };
    opener.scan = [run](platform::ScanCallbackProc callback, void* context) {
        return run ? run->scanner().Scan(callback, context) : platform::OSErr(2);
    };
    opener.closeScanner = [run] {
        if (run)
            run->scanner().CloseScanner();
    };
    opener.setScannedImage = [run](const QImage* image, int imageID, const platform::FSSpec& spec) {
        if (run)
            run->mSetScannedImage(image, imageID, spec);
    };
    opener.afterLaunchingRaxel = [run](int code) {
        if (run)
            run->mAfterLaunchingRaxel(code, nullptr);
    };
    return opener;
}

// The mask 0xC02 has bits 1, 10 and 11 set, so those operation IDs count as PDF tasks when called
// by one click. The range test comes first because shifting by a negative or too large amount is
// undefined.
bool mfpScanActionController::mIsCalledOneclickPDF() const
{
    return mCalledOneClick && mOperationID >= 0 && mOperationID < 12 && ((0xC02 >> mOperationID) & 1);
}

// Resets what an earlier run left behind, then starts the first pass. True means the run is under
// way and its outcome follows through events; false means it has already ended.
bool mfpScanActionController::mLaunchRaxel(const core::ScanPref* scanPref, const platform::Str255& driverName,
    const platform::FSSpec& scanFSSpec, int feederType, int actionType, const core::ScanActionInfo& scanActionInfo)
{
    mScanInfo = scanPref;
    mScanActionInfo = scanActionInfo;
    mActionType = actionType;
    mFeederType = feederType;
    // The scanner's callback gets no context pointer and finds the run through this global, so it
    // has to be set before a scan starts.
    gMFPScanAction = this;

    _scanningType = -1;
    mLRX_SaveTarget = mLRX_SaveSuccessed = mLRX_SaveRemain = 0;
    mLRX_Status = -128;
    mScanADFContinue = kDuplexNone;
    mPages = ScanPageList {};
    mFsHandle.clear();
    m_run.start();
    mEnableTerm = false;

    // A folder that already exists is no error, and a real failure is not reported here.
    std::error_code ignored;
    std::filesystem::create_directories(scanFSSpec.path(), ignored);
    scanner().SetDriverName(driverName);
    scanner().SetSavedFileInfo(platform::Str255("IMG"), &scanFSSpec);

    // By default the settings window closes with the run; paths that leave it up for another try
    // set this to false before calling mSetEnableTerm.
    mCloseOneClick = true;
    if (mCalledOneClick) {
        // Sheet type 7 without the scanner's own interface is scanned in two passes, fronts first.
        // In a run not started by one click the sheet type is replaced by the push-scan document
        // type.
        if (mScanActionInfo.scanInfo.sheetType == 7 && !currentType().uiscan)
            mScanADFContinue = kADFPassFront;
    } else {
        mScanActionInfo.scanInfo.sheetType = core::gMFPGlobal.pushScanDocType;
    }
    return mLaunchRaxelReal();
}

// Ends the run without carrying out its action. The settings window may have been made transparent
// for the panel, so its opacity is restored even when the window stays open.
void mfpScanActionController::endRunEarly()
{
    if (mScanInfoPanelOpen) {
        mN.scanInfoPanel->close();
        mScanInfoPanelOpen = false;
    }
    mN.oneClickSettings->setWindowAlpha(1.0);
    mSetEnableTerm();
}

// Runs once for each pass, including back sides and further batches, and opens the scanner anew
// because mAfterLaunchingRaxel closes it after the previous pass. Whatever fails before the scan
// starts must end the run here, as no event will arrive to do it.
bool mfpScanActionController::mLaunchRaxelReal()
{
    const core::ScanTypeInfo& type = currentType();
    int opened = 0;
    try {
        opened = scanner().OpenScanner(mHighSpeedCrop ? 1 : 0);
    } catch (const std::exception&) {
        core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR12_MSG_2"));
        endRunEarly();
        return false;
    }
    if (opened != 0) {
        switch (opened) {
        case 1: core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR12_MSG_3")); break;
        case 2: core::mfp_Alert_StdOkAlert_ResStr(0, QStringLiteral("IDS_ERROR12_MSG_2")); break;
        case 3: core::mfp_Alert_StdOkAlert_ResStr(0, QStringLiteral("IDS_ERROR2_MSG_1")); break;
        case kDetailPaperJam: core::mfp_Alert_StdOkAlert_ResStr(0, QStringLiteral("IDS_ERROR12_MSG_4")); break;
        case kDetailCoverOpen: core::mfp_Alert_StdOkAlert_ResStr(0, QStringLiteral("IDS_ERROR12_MSG_5")); break;
        default: break;
        }
        // Result 1 is the one failure after which the scanner is not closed here.
        if (opened != 1)
            scanner().CloseScanner();
        mCloseOneClick = false;
        mSetEnableTerm();
        return false;
    }
    // Copying needs a printer, so the run stops before any page is scanned; the scanner is already
    // open by now and has to be closed.
    if (mOperationID == kOperationCopy && !host().hasDefaultPrinter()) {
        core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR6_MSG_1"));
        mCloseOneClick = false;
        scanner().CloseScanner();
        mSetEnableTerm();
        return false;
    }

    // Must come before the settings are gathered: it can change mFeederType, which is copied into
    // them just below.
    mSetScanType();
    PassSettings pass;
    pass.feederType = mFeederType;
    pass.operationID = mOperationID;
    pass.highSpeedCrop = mHighSpeedCrop;
    pass.calledOneClick = mCalledOneClick;
    pass.pushScanColorMode = core::gMFPGlobal.pushScanColorMode;
    // The save kind is looked up for high-speed crop alone; otherwise it stays at -1, unknown.
    if (mHighSpeedCrop) {
        std::vector<int> kinds;
        int current = -1;
        mGetSupportFiles(kinds, current, 0);
        pass.currentSaveKind = current;
    }
    SendPassSettings(scanner(), mScanActionInfo, pass);

    mNowScanning = true;
    m_run.startPass();
    host().setMainWindowAcceptsLeftMouse(false);
    host().setPanelsAcceptLeftMouse(false);
    // While this is set, registerPage and passEnded send pages and a normal end of pass to the
    // merge window instead of this run's list.
    core::gMFPGlobal.scanBusy = type.nowMerge;

    if (type.nowMerge) {
        // The merge window opens and scans through the functions of mergeOpener, so the scanner
        // opened above is released first. The run stays alive while that window works, hence true.
        scanner().CloseScanner();
        m_mergeShown = true;
        mergeWindow().showWindow(this);
        merge::mfpMergeAcquira& acquira = mergeWindow().mergeAcquira();
        acquira.setCalledOneclick(true);
        acquira.setPicViewBookController(mergeOpener());
        acquira.setAppMainWindow(mN.oneClickSettings->window());
        return true;
    }

    // A PDF task shows what it scans on the panel instead of its settings dialog.
    if (mN.oneClickSettings->isPDF() && mN.scanInfoPanel) {
        mN.oneClickSettings->setWindowAlpha(0.0);
        if (type.sheetSize == core::kLastSheetSize)
            mN.scanInfoPanel->setCustomRect(type.sheetSizeCustom, type.customScanSize_filler);
        if (mScanActionInfo.autoSave) {
            mN.scanInfoPanel->setInfo(mScanActionInfo.scanInfo.sheetType, type.resolution, type.sheetSize,
                mScanActionInfo.curSpportFileID, mScanActionInfo.fileName.toQString(),
                mScanActionInfo.folderSpec.qpath());
        } else {
            mN.scanInfoPanel->setInfo(
                mScanActionInfo.scanInfo.sheetType, type.resolution, type.sheetSize, -1, QString(), QString());
        }
        mN.scanInfoPanel->open();
        mScanInfoPanelOpen = true;
    } else if (mN.oneClickSettings->isPDF()) {
        mN.oneClickSettings->setWindowAlpha(0.0);
    }

    if (mHighSpeedCrop)
        host().openProgressSheet(L("IDS_ERROR2_MSG_2"));

    // One-click PDF tasks scan without the scanner's interface even if the type asks for it;
    // handleEvent uses the same condition to decide on correction.
    const bool withUI = type.uiscan && !mIsCalledOneclickPDF();
    const platform::OSErr result =
        withUI ? scanner().ScanWithUI(&ScanCallback, nullptr) : scanner().Scan(&ScanCallback, nullptr);
    if (result == 0)
        return true;

    // The pass did not start, so no event will follow.
    if (mHighSpeedCrop)
        host().closeProgressSheet();
    // In a duplex pair, or on an error with pages already held, the failed start is handled like
    // the end of a pass, so earlier pages can still be used. That call may end the run, which
    // mEnableTerm then shows.
    if (mScanADFContinue != kDuplexNone || (result == kPassError && mPages.count() > 0)) {
        mAfterLaunchingRaxel(result, nullptr);
        return !mEnableTerm;
    }
    mNowScanning = false;
    scanner().CloseScanner();
    endRunEarly();
    return false;
}

void mfpScanActionController::mLaunchRaxelRealFormAfterLaunchingRaxel()
{
    mLaunchRaxelReal();
}

void mfpScanActionController::mSetScanType()
{
    mFeederType = SendScanTypeOfSheet(scanner(), mScanActionInfo.scanInfo.sheetType, mOperationID, mFeederType);
}

int mfpScanActionController::ScanCallback(int imageID, int event, void* data, void*)
{
    if (gMFPScanAction)
        gMFPScanAction->handleEvent(imageID, event, data);
    return 0;
}

// What data points to depends on the event: the page's file spec for a saved page, a 32-bit detail
// code for an error. A saved page without a spec is ignored, as are events outside the range from
// Done to NoPaper.
void mfpScanActionController::handleEvent(int imageID, int event, void* data)
{
    const core::ScanTypeInfo& type = currentType();
    if (event == platform::ScanEventPageSaved) {
        if (!data)
            return;
        const platform::FSSpec page = *static_cast<const platform::FSSpec*>(data);
        scanner().AddRXSTemporaryFileAtFSSpec(&page);
        // The result is written back to the same file before the page goes to m_run, so correction
        // and everything later work on the changed image.
        if (mHighSpeedCrop && mGetFeederType() == kFeederADF && type.feederDirection != 0) {
            platform::Emitra::exportRetouchedFileFromFSSpec(
                page, platform::TrimRatio {0, 0, 1, 1}, false, 3, false, false, page);
        }
        // Pages scanned through the scanner's own interface keep zero bits and are not corrected;
        // one-click PDF tasks bypass that interface and so do get corrected.
        ScanRun::Correction correction;
        if (!type.uiscan || mIsCalledOneclickPDF())
            correction = ScanRun::CorrectionFor(type, host().systemRegionCode());
        m_run.pageSaved(page, imageID, correction);
        return;
    }
    if (event < platform::ScanEventDone || event > platform::ScanEventNoPaper)
        return;
    if (mHighSpeedCrop)
        host().closeProgressSheet();
    const bool withDetail = event == platform::ScanEventError && data;
    // m_run copies the detail value, because the end may be delivered later, when pages still
    // being corrected are done.
    m_run.scannerEnded(event, withDetail ? static_cast<const std::int32_t*>(data) : nullptr);
}

// Only a normal end goes to the merge window during a stitch; cancel, error and no paper pass
// through mAfterLaunchingRaxel, which tells that window itself where needed.
void mfpScanActionController::passEnded(int event, bool hasDetail, std::int32_t detail)
{
    switch (event) {
    case platform::ScanEventDone:
        if (core::gMFPGlobal.scanBusy)
            mergeWindow().mergeAcquira().postScanCompleteNotification();
        else
            mAfterLaunchingRaxel(kPassDone, nullptr);
        break;
    case platform::ScanEventCancelled: mAfterLaunchingRaxel(kPassCancelled, nullptr); break;
    case platform::ScanEventError: mAfterLaunchingRaxel(kPassError, hasDetail ? &detail : nullptr); break;
    case platform::ScanEventNoPaper:
        core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR2_MSG_4"));
        mAfterLaunchingRaxel(kPassNoPaper, nullptr);
        break;
    default: break;
    }
}

void mfpScanActionController::registerPage(const platform::FSSpec& page, int imageID)
{
    if (core::gMFPGlobal.scanBusy)
        mergeWindow().mergeAcquira().setFileSpec(page, imageID);
    else
        mSetScannedImage(page, imageID);
}

// A page beyond the limit is left out of the list. The duplex state decides whether it is appended
// or slotted in behind its front.
void mfpScanActionController::mSetScannedImage(const platform::FSSpec& page, int)
{
    if (m_run.roomFor(mPages.count()))
        mPages.add(page, mScanADFContinue);
}

void mfpScanActionController::mSetScannedImage(const QImage*, int, const platform::FSSpec& spec)
{
    if (m_run.roomFor(mPages.count()))
        mPages.append(spec);
}

// Reported for the first refusal only, so further pages of the pass raise no second alert. The
// cancelled pass still ends in mAfterLaunchingRaxel, which goes on with the pages held.
void mfpScanActionController::pageLimitReached()
{
    // The run holds its page limit: the pass stops and the action works on them.
    scanner().Cancel();
    core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR9_MSG_11"));
}

// Decides what follows a pass. The value in code is what the scanner reported and treated is how
// the run takes it: a failure with pages in hand can count as done. In order, it reports problems,
// ends a run without pages, closes the scanner, handles the duplex pair, asks for more pages and
// finally carries out the action.
void mfpScanActionController::mAfterLaunchingRaxel(int code, const std::int32_t* detail)
{
    mNowScanning = false;
    // Stops the waiting timer first, so that a follow-up from the scanner and the timeout do not
    // both end the pass.
    m_heldPass.stop();
    int treated = code;
    switch (code) {
    case kPassDone: break;
    case kPassNoPaper:
        // An empty feeder on the back pass is not final: going back to the front state makes the
        // duplex guide below appear again, so the user can reload the sheets.
        if (mScanADFContinue == kADFPassBack) {
            mScanADFContinue = kADFPassFront;
            treated = kPassDone;
        }
        break;
    case 2: core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR12_MSG_2")); break;
    case 3: core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR2_MSG_1")); break;
    case kPassError:
        if (!detail)
            break;
        if (const platform::OSErr written = platform::ScanWriteError(platform::ScanEventError, detail);
            written != platform::noErr) {
            // A page could not be written: the user is told why it is missing.
            core::mfp_Alert_ForWriteFile(written);
        } else if (*detail == kDetailPaperJam) {
            core::mfp_Alert_StdOkAlert_ResStr(0, QStringLiteral("IDS_ERROR12_MSG_4"));
        } else if (*detail == kDetailDoubleFeed) {
            if (mHighSpeedCrop)
                core::mfp_Alert_StdOkAlert_ResStr(0, QStringLiteral("IDS_ERROR2_MSG_3"));
        } else if (*detail == kDetailCoverOpen) {
            core::mfp_Alert_StdOkAlert_ResStr(0, QStringLiteral("IDS_ERROR12_MSG_5"));
        } else if (*detail == kDetailHeld) {
            // The scanner may still go on; if it says nothing more, the pass
            // ends as an error after a while.
            core::mfp_Alert_StdOkAlert_ResStr(0, QStringLiteral("IDS_ERROR12_MSG_7"));
            // The pass counts as still running and nothing is closed; the next event or the
            // timeout calls this method again.
            mNowScanning = true;
            m_heldPass.start(gHeldPassLimit);
            return;
        }
        break;
    default: break;
    }

    const bool scanBusy = core::gMFPGlobal.scanBusy != 0;
    if (!(treated == kPassDone && mPages.count() > 0)) {
        // With nothing scanned there is no action to carry out. The settings window stays up
        // unless a button task is pending.
        if (mPages.count() <= 0 && !scanBusy) {
            mCloseOneClick = false;
            scanner().CloseScanner();
            endRunEarly();
            return;
        }
        // Pages already held are worth keeping: after three pages and an error, the action runs
        // with those three. Both continue states are cleared so that no further pass is offered.
        if (treated == kPassNoPaper || treated == kPassError) {
            mScanContinue = 0;
            mScanADFContinue = kDuplexNone;
            treated = kPassDone;
        }
        if (scanBusy) {
            mergeWindow().mergeAcquira().postScannerCloseNotification();
            scanner().CloseScanner();
            return;
        }
    }

    // Read while the scanner is still open, as it is closed on the next line.
    if (mActionType == kActionPrint || mActionType == kActionCopy)
        scanner().GetLightPath(&_scanningType);
    scanner().CloseScanner();

    // No paper can get here in the front state only from the back pass, whose state was reset
    // above; on a front pass the block before has already cleared the state.
    if (mScanADFContinue == kADFPassFront && (code == kPassDone || code == kPassNoPaper)) {
        const core::ScanTypeInfo& type = currentType();
        if (mN.duplexGuide && mN.duplexGuide->mStartDlogR(type.feederDirection, type.bindDirection) == 1) {
            mScanADFContinue = kADFPassBack;
            // The relaunch comes from the event loop half a second later, after the current call
            // has returned, and is dropped if this controller is destroyed meanwhile.
            QTimer::singleShot(500, this, [this] { mLaunchRaxelRealFormAfterLaunchingRaxel(); });
            return;
        }
        // Declining the back sides also drops the question about more pages; the action runs with
        // the fronts alone.
        mScanContinue = 0;
    } else if (mScanADFContinue == kADFPassBack) {
        // Three fronts and two backs, for example, leave a sheet without its back, so the user
        // must agree before the pages are used. Refusing ends the run without its action. A
        // cancelled pass skips the question.
        if (treated != kPassCancelled && mPages.frontCount() != mPages.backCount()) {
            const bool accepted =
                host().messageDialog(L("IDS_ERROR17_MSG_1"), L("IDS_ERROR17_MSG_2"), L("IDS_ERROR17_MSG_3")) == 1;
            if (!accepted) {
                mCloseOneClick = false;
                endRunEarly();
                return;
            }
        }
        if (mScanContinue) {
            mScanADFContinue = kADFPassFront;
            // Without this the insertion point would carry over: after a full pair of three sheets
            // it stands at 1, and the next back side would land at index 0, ahead of the first
            // page.
            mPages.startPair();
        } else {
            mScanADFContinue = kDuplexNone;
        }
    }

    if (mCalledOneClick && mScanContinue) {
        // The continue sheet answers later through SFSContinueDialogEnd, so the method returns
        // with the run still open; the message dialog below gives its answer directly.
        if (mIsCalledOneclickPDF() && host().printerButtonNum() == 7) {
            if (!mN.continueSheet)
                qFatal("the continue sheet is not connected");
            mN.continueSheet->setButtonImage(mOperationID);
            mN.continueSheet->startDialog(mPages.count(), [this](int returnCode) { SFSContinueDialogEnd(returnCode); });
            return;
        }
        if (mScanInfoPanelOpen)
            mN.scanInfoPanel->orderOut();
        if (host().messageDialog(L("IDS_SERIES1_MSG_2"), L("IDS_SERIES1_MSG_3"), L("IDS_SERIES1_MSG_4")) == 1) {
            if (mOperationID == 1 && mScanInfoPanelOpen)
                mN.scanInfoPanel->orderFront();
            QTimer::singleShot(500, this, [this] { mLaunchRaxelRealFormAfterLaunchingRaxel(); });
            return;
        }
    }
    carryOutAction();
}

// A nonzero code means another pass, whose pages are added to those held; zero moves on to the
// action.
void mfpScanActionController::SFSContinueDialogEnd(int returnCode)
{
    if (mN.continueSheet)
        mN.continueSheet->orderOut();
    if (returnCode != 0) {
        if (mOperationID == 1 && mScanInfoPanelOpen)
            mN.scanInfoPanel->orderFront();
        mLaunchRaxelReal();
        return;
    }
    carryOutAction();
}

// Reached once no further pass is wanted. The panel closes first, since the action may bring up
// windows of its own, and a run without pages ends here.
void mfpScanActionController::carryOutAction()
{
    if (mScanInfoPanelOpen) {
        mN.scanInfoPanel->close();
        mScanInfoPanelOpen = false;
    }
    if (mPages.count() <= 0) {
        mSetEnableTerm();
        return;
    }
    switch (mActionType) {
    case kActionSave: mAct_SaveFiles(); break;
    case kActionMail: mAct_Mail(); break;
    case kActionOpenApp: mAct_LaunchApp(); break;
    case kActionPrint:
        // Changes the run's own copy of the record; the caller's is untouched.
        mScanActionInfo.autoSave = 0;
        mAct_PrintOut();
        break;
    case kActionCopy: mAct_CopyText(); break;
    default:
        // Nothing to carry out: the run must still end.
        mSetEnableTerm();
        break;
    }
}

// Common end of a run, with or without pages: it stops the timer, closes the settings window if
// wanted, lets the windows take clicks again and reports the end. A pending button task closes the
// settings window even when mCloseOneClick is false, and its event is reset after use.
void mfpScanActionController::mSetEnableTerm()
{
    m_heldPass.stop();
    const int pendingEvent = host().pendingButtonTaskEvent();
    if (mCloseOneClick || pendingEvent != 0) {
        mN.oneClickSettings->setWindowAlpha(1.0);
        mN.oneClickSettings->cancel();
        if (pendingEvent != 0) {
            if (host().closeMainWithButton())
                host().closeMainWindow();
            host().resetButtonTaskEvent();
        }
    }
    // If the settings window is still showing, the main window goes on refusing clicks.
    if (!mN.oneClickSettings->isVisible())
        host().setMainWindowAcceptsLeftMouse(true);
    host().setPanelsAcceptLeftMouse(true);
    if (m_mergeShown)
        mergeWindow().mergeAcquira().postScannerCloseNotification();
    // Set before the signal, so that slots of runEnded already see the run as finished. The reason
    // depends on the pages alone: a cancelled run that holds pages reports Done.
    mEnableTerm = true;
    m_run.end(mPages.count() > 0 ? ScanRun::End::Done : ScanRun::End::NoPages);
}

} // namespace scanning::action
