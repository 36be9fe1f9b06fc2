/*
 * Runs one one-click task from reading its record to opening or mailing the result. oneClickAction
 * creates and registers the run, whose constructor starts a poll timer and then the scan. Each
 * tick calls idleWhileScanning, which advances the saving by a step and, once the run is marked as
 * ended, stops the timer and schedules the run's destruction. The save and mail actions check page
 * limits first, then hand over to the base class or to the save dialog. Ending therefore means
 * setting the end mark with mSetEnableTerm, not deleting the object.
 */
#include "oneclick/run/OneClickActionController.h"

#include "core/alerts/Alerts.h"
#include "core/alerts/Sheet.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/PathChecks.h"
#include "dialogs/MFPSaveFilesDlog.h"
#include "oneclick/OneClickCodes.h"
#include "oneclick/TaskRecords.h"
#include "oneclick/run/OneClickRuns.h"
#include "pictureview/save/SaveEngine.h"
#include "platform/classic/FourCharCode.h"
#include "platform/foundation/StringTable.h"
#include "platform/ingesta/CIngesta.h"
#include "platform/kickora/Kickora.h"
#include "platform/setora/ModelDescription.h"
#include "platform/setora/PreferenceManager.h"
#include "scanning/action/SaveDialogAnswers.h"
#include "scanning/action/ScanActionHost.h"
#include "scanning/action/ScanActionKinds.h"

#include <QApplication>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <system_error>

namespace oneclick::run {

using scanning::action::kKindAppendPDF;
using scanning::action::kKindMultiPDF;
using scanning::action::kKindPICT;

namespace {

// The registered run; owned here, read and written on the GUI thread only.
std::unique_ptr<OneClickActionController> sSharedObject;
// Read once, when a run is constructed; a later change affects only runs created after it.
int gTickInterval = 500;

constexpr int kPictMaxWidth = 4095;
constexpr int kPDFMaxSide = 10500;
constexpr int kFeederFilm = 2;

bool IsPDFFileKind(int kind)
{
    return kind == scanning::action::kKindPDF || kind == kKindMultiPDF || kind == kKindAppendPDF;
}

// An application-modal dialog is running: its loop would run our timer too.
// Sheets (the progress sheet among them) do not hold the poll.
bool ApplicationModalRuns()
{
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->windowModality() == Qt::ApplicationModal && !core::IsOpenSheet(modal);
}

} // namespace

void OneClickActionController::setTickInterval(int milliseconds)
{
    gTickInterval = milliseconds;
}

bool OneClickActionController::oneClickAction(int oneClickKind)
{
    if (sSharedObject)
        return false;
    OneClickRuns* runs = OneClickRuns::installed();
    if (!runs)
        qFatal("a one-click run started before the program installed its links");
    bool result = false;
    // The pointer is set only after the constructor returns, so while start() executes the run can
    // be reached through OneClickRunPages but not through sharedOneClickActionController(). A run
    // whose start failed is registered too, and stays so until the poll removes it.
    sSharedObject = std::make_unique<OneClickActionController>(oneClickKind, &result, *runs);
    return result;
}

OneClickActionController* OneClickActionController::sharedOneClickActionController()
{
    return sSharedObject.get();
}

void OneClickActionController::deallocObject()
{
    // Moved out first: the run's destructor must see no registered run.
    std::unique_ptr<OneClickActionController> run = std::move(sSharedObject);
}

OneClickActionController::OneClickActionController(int oneClickKind, bool* result, OneClickRuns& runs)
    : mfpScanActionController(runs.links().neighbours)
    , m_runs(runs)
{
    // Installed before start(), so that the pages are already reachable while the scan is being
    // launched.
    OneClickRunPages::install(this);
    _timer.setInterval(gTickInterval);
    connect(&_timer, &QTimer::timeout, this, [this] { idleWhileScanning(); });
    // The timer must run before start() is called: a failed start only sets the end mark, and it
    // is the poll that acts on it and removes the run.
    _timer.start();
    const bool started = start(oneClickKind);
    if (result)
        *result = started;
}

OneClickActionController::~OneClickActionController()
{
    _timer.stop();
    // Cleared only while this run is still the installed one, so that another object's
    // registration is left alone.
    if (OneClickRunPages::sharedOneClickActionController() == this)
        OneClickRunPages::install(nullptr);
}

bool OneClickActionController::start(int kind)
{
    mOperationID = kind;
    TaskTable tasks;
    platform::FSSpec launchAppSpec;
    // The range test comes first, since kind later indexes the task table.
    if (kind < 0 || kind >= kNumKinds || !m_runs.links().tasks->fetch(tasks, launchAppSpec)) {
        // Without the printer's task table there is nothing to run.
        core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR1_MSG_4"));
        mSetEnableTerm();
        return false;
    }
    // A copy is corrected and used for this run; nothing here writes the corrections back to the
    // stored table. The number of mailers is needed as the upper limit of the Mail task's
    // application index.
    core::ScanActionInfo task = tasks[std::size_t(kind)];
    const MailerList mailers = MailerListFromStored(
        m_runs.links().prefs ? m_runs.links().prefs->prefObjectForKey(MailerListKey()) : QVariant());
    // Stored indexes and names are brought into their tables before use.
    SanitizeTaskRecord(task, kind, int(mailers.size()));

    const int feederType = kind == kKindFilm ? kFeederFilm : 0;
    // Kinds other than Mail, Copy and Print, such as Film and OCR, run as a save.
    const int actionType = kind == kKindMail ? scanning::action::kActionMail
        : kind == kKindCopy                  ? scanning::action::kActionCopy
        : kind == kKindPrint                 ? scanning::action::kActionPrint
                                             : scanning::action::kActionSave;

    std::filesystem::path scanTemp = core::gMFPGlobal.scanTempDir.pathNSStr.toStdString();
    if (scanTemp.empty())
        scanTemp = core::gMFPGlobal.workDir.pathNSStr.toStdString();
    // With an error code the call reports a failure instead of throwing. Its return value is of no
    // use as a test, because it is also false when the folder already exists.
    std::error_code failed;
    std::filesystem::create_directories(scanTemp, failed);
    const platform::FSSpec folder {scanTemp, "OSCN_MFP"};

    platform::Str255 dsName;
    const platform::ModelDescription* model = mN.modelDesc;
    // A folder that cannot be made, a missing model and a missing data source name all end in the
    // same alert. The order matters: model is tested before it is used.
    if (failed || !model || model->getTwainDSName(feederType, dsName) != platform::noErr || dsName.empty()) {
        core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR12_MSG_2"));
        mSetEnableTerm();
        return false;
    }

    // Set only for kinds that hand their files to an application, and only when one is stored;
    // idleWhileScanning resets it when the run ends.
    if (KindInMask(kind, kKindsHandingApplication) && !launchAppSpec.isNone())
        mOCLaunchAppSpec = launchAppSpec;
    mHighSpeedCrop = false;
    mCalledOneClick = true;

    const int current = task.curSpportFileID;
    const platform::OSType currentType = current >= 0 && current < core::kNumSupportFiles
        ? task.supportFileTypes[std::size_t(current)]
        : platform::OSType(0);
    const bool offersMore =
        currentType == platform::FourCharCode("PDFM") || currentType == platform::FourCharCode("PDFA");
    // Zero only for a task that saves automatically to a kind other than 'PDFM' and 'PDFA'. An
    // automatic 'JPEG' task gives 0; an automatic 'PDFM' task, or one that asks where to save,
    // gives 1.
    mScanContinue = task.autoSave && !offersMore ? 0 : 1;

    return mLaunchRaxel(&task.scanInfo, dsName, folder, feederType, actionType, task);
}

void OneClickActionController::idleWhileScanning()
{
    // Qt runs timers inside modal loops; the poll waits until the dialog is closed.
    if (ApplicationModalRuns())
        return;
    mMonitorDuringSaving();
    // The timer test lets the ending below happen only once: after it has been stopped, another
    // pass through here returns.
    if (!mGetEnableTerm() || !_timer.isActive())
        return;
    mOCLaunchAppSpec = {};
    mCalledOneClick = false;
    _timer.stop();
    // Destruction waits for a later turn of the event loop, because this object's own method is
    // still executing. The context object is m_runs, not this run, so it must outlive the run for
    // the call to arrive.
    QTimer::singleShot(100, &m_runs, [] { deallocObject(); });
}

void OneClickActionController::setFileList(const std::vector<int>& fileList)
{
    // Cleared before the check, so a rejected list leaves no order and the pages are saved as
    // scanned. For three pages {2,0,1} is accepted, while {0,1} and {0,0,2} are not.
    _fileList.clear();
    // Only a full permutation of the pages is an order.
    std::vector<bool> seen(std::size_t(std::max(getNumScanedFiles(), 0)), false);
    for (int page : fileList) {
        if (page < 0 || page >= int(seen.size()) || seen[std::size_t(page)])
            return;
        seen[std::size_t(page)] = true;
    }
    // Duplicates and foreign indexes have already been refused, so equal sizes mean that every
    // page occurs exactly once.
    if (fileList.size() == seen.size())
        _fileList = fileList;
}

bool OneClickActionController::usesFileList() const
{
    // A task that saves automatically ignores an arranged order, even if one was set.
    return !mScanActionInfo.autoSave && !_fileList.empty();
}

int OneClickActionController::pageOfStep(int step) const
{
    // With the order {2,0,1}, step 0 writes page 2. The index is not checked, so step must lie
    // below the number of pages in the list.
    return usesFileList() ? _fileList[std::size_t(step)] : step;
}

// Stops at the first page that is too large; kinds other than PICT and the PDF kinds have no limit
// here. The limits themselves still fit: a PICT page 4095 wide passes, one of 4096 does not, and
// its height is not tested. The compression flag can already be cleared when the result is false.
bool OneClickActionController::getLimitSize(int saveFileKind, bool* pdfHighCompression) const
{
    for (const platform::FSSpec& page : pageList().pages()) {
        platform::PixelRect size;
        // A page whose information cannot be read is skipped and does not fail the check.
        if (platform::CIngesta::GetFileInfoFromFSSpec(page, &size, nullptr, nullptr) != platform::noErr)
            continue;
        if (saveFileKind == kKindPICT) {
            if (size.width() > kPictMaxWidth)
                return false;
        } else if (IsPDFFileKind(saveFileKind)) {
            if (size.width() > kPDFMaxSide || size.height() > kPDFMaxSide)
                return false;
            // The host is asked only while the flag is still set, so one page that refuses high
            // compression decides for the whole file.
            if (pdfHighCompression && *pdfHighCompression && !mN.host->pdfHighCompressionAvailable(page))
                *pdfHighCompression = false;
        }
    }
    return true;
}

OneClickActionController::RunKinds OneClickActionController::saveKinds()
{
    RunKinds run;
    mGetSupportFiles(run.kinds, run.current, getNumScanedFiles());
    // The task's own list, up to ten kinds: the settings' three-kind filter would drop the rest.
    core::CheckSupportFileList(mScanActionInfo, mOperationID, run.kinds, run.current, run.noJpeg);
    return run;
}

bool OneClickActionController::autoSaveLimitsPass(int kind, bool pictKeyForPict)
{
    bool highCompression = mScanActionInfo.pdfQuality != 0;
    if (getLimitSize(kind, &highCompression)) {
        // The quality is only ever lowered here: a pdfQuality of 2 becomes 0 when some page
        // refuses high compression and otherwise stays 2.
        if (!highCompression)
            mScanActionInfo.pdfQuality = 0;
        return true;
    }
    // The flag chooses only the alert's text. mAct_Mail passes false, so a PICT page that is too
    // wide gets the general message there.
    const bool pict = pictKeyForPict && kind == kKindPICT;
    QWidget* window = mN.oneClickSettings->isVisible() ? mN.oneClickSettings->window() : nullptr;
    core::mfp_Alert_StdOkAlert_ResStr(
        2, pict ? QStringLiteral("IDS_ERROR13_MSG_2") : QStringLiteral("IDS_ERROR4_MSG_4"), {}, window);
    return false;
}

void OneClickActionController::mAct_SaveFiles()
{
    if (!mScanActionInfo.autoSave) {
        askAndSave();
        return;
    }
    if (!autoSaveLimitsPass(saveKinds().current, true)) {
        // The settings dialog stays open so that the task can be corrected.
        mCloseOneClick = false;
        giveUpSaving();
        return;
    }
    mfpScanActionController::mAct_SaveFiles();
}

void OneClickActionController::giveUpSaving()
{
    // The Print task returns before its status or end mark is touched, so the poll keeps going and
    // the run lives on with its print dialog.
    if (mOperationID == kKindPrint)
        return;
    mN.oneClickSettings->setWindowAlpha(1.0);
    // The same status that endOfSaving treats as a cancelled run.
    mLRX_Status = -128;
    mSetEnableTerm();
}

// Asks for name, folder and kind, then starts the saving; the files themselves are written later,
// step by step, from the poll. Each way out that does not save records the compression and goes
// through giveUpSaving.
void OneClickActionController::askAndSave()
{
    const RunKinds run = saveKinds();
    const PageChecks checked = checkPages();
    bool highCompression = checked.highCompression;
    const bool detail = checked.detail;
    int kind = run.current;
    core::ScanActionInfo& record = mScanActionInfo;
    const std::optional<QString> autoDir = mN.host->resolveAutoSaveDir();
    if (!autoDir) {
        setCompression(kind, highCompression, detail);
        giveUpSaving();
        return;
    }

    dialogs::MFPSaveFilesDlog& dialog = *m_runs.links().saveFilesDialog;
    const bool pictFits = getLimitSize(kKindPICT, nullptr);
    // Must come before PresetDetail, because this check may clear highCompression and the dialog
    // is preset with the result. The PICT check passes no flag, since only the PDF kinds change
    // it.
    const bool pdfFits = getLimitSize(scanning::action::kKindPDF, &highCompression);
    dialog.mSetLimitSize(pictFits, pdfFits);
    scanning::action::PresetDetail(dialog, record, highCompression, detail);
    dialog.mInitDlog(platform::LocalizedString("IMG"), *autoDir, int(run.kinds.size()), run.kinds, kind, true, false,
        record.pdfSearchable != 0, record.pdfRegCode);
    if (mOperationID == kKindPrint)
        dialog.setShowNoSaveAlert(false);
    // The host holds the pages only while the dialog is open; they are cleared straight after it,
    // whatever the answer was.
    mN.host->setScanedFilesBuffer(pageList().pages());
    const int answer = dialog.mStartDialog();
    mN.host->clearScanedFilesBuffer();

    if (answer != 1) {
        mCloseOneClick = false;
        setCompression(kind, highCompression, detail);
        giveUpSaving();
        return;
    }
    // From here on the user's kind replaces the task's own, so the name, the compression and the
    // saving below all follow the dialog's choice.
    kind = dialog.mGetKind();
    const bool oneFile = kind == kKindMultiPDF || kind == kKindAppendPDF;
    const QString name = oneFile ? dialog.mGetFileName() : dialog.mGetSigName();
    if (kind == kKindAppendPDF)
        record.addSrcFileSpec = platform::FSSpec::fromPath(dialog.mGetSourcePDFPath());
    const QString folder = scanning::action::TakeSaveAnswers(dialog, name, record);
    setCompression(kind, highCompression, detail);
    if (!beginSaving(name, folder, kind))
        giveUpSaving();
}

void OneClickActionController::mAct_Mail()
{
    // Only a Mail task that saves automatically is checked here; any other goes straight to the
    // base class. On failure the run ends directly, without giveUpSaving, so mCloseOneClick and
    // the settings window's alpha are left unchanged.
    if (mScanActionInfo.autoSave && !autoSaveLimitsPass(runKinds().current, false)) {
        mLRX_Status = -128;
        mSetEnableTerm();
        return;
    }
    mfpScanActionController::mAct_Mail();
}

void OneClickActionController::mMonitorDuringSaving()
{
    // endOfSaving runs only on a tick in which saveOneStep returns true; on the others the poll
    // simply goes on.
    if (saveOneStep())
        endOfSaving();
}

void OneClickActionController::endOfSaving()
{
    // Tested before the Print case, so a cancelled Print run is ended here and does not wait for
    // its dialog.
    if (mLRX_Status == -128) {
        // Cancelled on the progress sheet: nothing is opened and the task stays open.
        saveEngine().mSavingProgressSheet_End();
        mCloseOneClick = false;
        mSetEnableTerm();
        return;
    }
    if (mOperationID == kKindPrint) {
        // The print dialog stays; it ends the run when it closes.
        saveEngine().mSavingProgressSheet_End();
        // Reported only when the status is clean and at least one file was saved. The end mark is
        // not set on this path.
        if (mLRX_Status == 0 && mLRX_SaveSuccessed > 0)
            m_runs.reportPrintPicturesSaved();
        return;
    }
    finishSaving();
}

void OneClickActionController::mLaunchRaxelSaveMultiPDFWithFileList(const std::vector<platform::FSSpec>& fileList)
{
    writeMultiPDF(fileList);
}

void OneClickActionController::mLaunchMailSoft()
{
    if (mFsHandle.empty())
        return;
    const MailerList mailers = MailerListFromStored(
        m_runs.links().prefs ? m_runs.links().prefs->prefObjectForKey(MailerListKey()) : QVariant());
    // The list has been read afresh since start() checked the index, so it may be shorter now and
    // the range is tested again. An index of -1, no application chosen, fails the test and leads
    // to the folder.
    const int index = mScanActionInfo.curApplicationID;
    bool sent = false;
    if (index >= 0 && index < int(mailers.size()) && mN.launcher) {
        platform::ApplInfo info;
        info.enable = 1;
        info.spec = platform::FSSpec::fromPath(mailers[std::size_t(index)].path);
        info.type = platform::FourCharCode("APPL");
        info.creator = platform::FourCharCode("????");
        sent = mN.launcher->sendOpenDocumentToSig_ApplInfo(info, mFsHandle, std::int32_t(mFsHandle.size())) ==
            platform::noErr;
    }
    // No mail program, or it would not start: the files are shown in their folder.
    if (!sent)
        saveEngine().openFinder();
    // Emptied whether or not the mail program took the files, so a second call returns at the top
    // until new files are collected.
    mFsHandle.clear();
}

} // namespace oneclick::run
