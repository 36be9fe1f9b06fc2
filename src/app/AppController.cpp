/*
 * Runs the application from launch to quit: it makes the work folders, checks the environment,
 * reads the preferences and builds the model database, scanner, importers and launcher, which live
 * in gMFPGlobal until the mApplEnd methods delete them. A copy with a window starts on the printer
 * last used, if a record of it exists, and looks for scanners once its first frame is up;
 * mDevicesAnswered then makes the real choice. The push-scan copy needs its device at once and
 * skips that delay. At quit the state is stored before the objects go, and the destructor clears
 * up after a launch that stopped half-way.
 */
#include "app/AppController.h"

#include "app/AppDelegate.h"
#include "app/AppDelegateBridge.h"
#include "app/DeviceProbe.h"
#include "app/FirstFrame.h"
#include "app/MFPSimplifiedMainWindow.h"
#include "app/PictureViewHookup.h"
#include "app/ProgramLaunchLink.h"
#include "app/ProgramPreferencesWindow.h"
#include "app/StartupLogging.h"
#include "browser/BrowserBars.h"
#include "browser/BrowserController.h"
#include "browser/BrowserWindow.h"
#include "core/alerts/Alerts.h"
#include "core/alerts/MainWindow.h"
#include "core/launch/ProcessInfo.h"
#include "core/launch/ProcessRoles.h"
#include "core/settings/PathChecks.h"
#include "core/settings/SaveFolders.h"
#include "core/settings/StateStore.h"
#include "dialogs/SizeCheckServices.h"
#include "pictureview/handoff/mfpLaunchAPPController.h"
#include "pictureview/mfpPicViewManage.h"
#include "platform/acquira/CAcquira.h"
#include "platform/acquira/SaneLibrary.h"
#include "platform/acquira/ScannerCapabilities.h"
#include "platform/foundation/MoveAside.h"
#include "platform/foundation/PrivateFolder.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/FileUtil.h"
#include "platform/ingesta/CIngesta.h"
#include "platform/ingesta/NSImageImporter.h"
#include "platform/kickora/Kickora.h"
#include "platform/setora/HistoryManager.h"
#include "platform/setora/ModelDescription.h"
#include "platform/setora/PreferenceManager.h"
#include "preferences/ApplPrefDialog.h"
#include "preferences/mfpApplPrefDelegate.h"
#include "scanning/modes/mfpPicViewControlScan.h"
#include "scanning/pushscan/mfpPushScanController.h"
#include "uikit/ImageCustomButton.h"
#include "uikit/OneClickWindow.h"
#include "uikit/WindowPlacement.h"

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QtGlobal>
#include <algorithm>
#include <optional>
#include <unistd.h>
#include <utility>

namespace core {
namespace {

// The oldest Qt the program was built and tested with.
constexpr int kMinimumQtMajor = 6;
constexpr int kMinimumQtMinor = 4;
// How long a copy that holds this copy's role at start-up may take to let go of it.
constexpr int kPassingCopyPatienceMs = 2000;

// Replaces both markers by plain text replacement: QString::arg would complain about a missing
// marker where a message names the program just once.
QString titled(const QString& key)
{
    // The messages name the program once or twice.
    const QString title = platform::LocalizedString("IDS_TITLE_MSG");
    return platform::LocalizedString(key).replace(QLatin1String("%1"), title).replace(QLatin1String("%2"), title);
}

// The file's resolution in dots per inch; false when it gives none.
bool readResolution(const platform::FSSpec& file, double& x, double& y)
{
    platform::NSImage::pixelSize(file.path(), x, y);
    return x > 0 && y > 0;
}

// Tests the Qt loaded at run time, which can differ from the one compiled against. The parts are
// compared as numbers, so with 6.4 as the minimum 6.3 fails, 6.10 passes although it sorts before
// 6.4 as text, and 7.0 passes on its major number alone. An absent part counts as 0.
bool runtimeQtIsRecentEnough()
{
    const QStringList parts = QString::fromLatin1(qVersion()).split('.');
    const int major = parts.value(0).toInt();
    const int minor = parts.value(1).toInt();
    return major > kMinimumQtMajor || (major == kMinimumQtMajor && minor >= kMinimumQtMinor);
}

platform::OSErr makeDirInfo(const platform::FSSpec& folder, platform::DirInfo& info)
{
    return platform::mfp_File_MakeDirInfo(folder, true, info);
}

} // namespace

// Serves as the device provider when setDefaults gave none. The list is empty both when SANE is
// not ready and when no scanner is found, so a caller cannot tell the two apart.
std::vector<platform::AvailableDevice> mfpAppDelegate::connectedScanners()
{
    const platform::acquira::SaneLibrary sane;
    std::vector<platform::AvailableDevice> devices;
    if (!sane.isReady())
        return devices;
    for (const auto& scanner : platform::acquira::ListScanners()) {
        devices.push_back(
            {scanner.name, scanner.vendor, scanner.model, platform::acquira::IsNetworkDeviceName(scanner.name)});
    }
    return devices;
}

namespace {

std::function<mfpAppDelegate::Environment()>& environmentDefault()
{
    static std::function<mfpAppDelegate::Environment()> provider;
    return provider;
}

platform::AvailableDeviceProvider& devicesDefault()
{
    static platform::AvailableDeviceProvider provider;
    return provider;
}

} // namespace

// Affects delegates constructed afterwards: the constructor takes its environment and provider
// from here once and keeps them in members. Passing an empty function brings back the system
// environment or the real scanner list.
void mfpAppDelegate::setDefaults(
    std::function<Environment()> environment, platform::AvailableDeviceProvider deviceProvider)
{
    environmentDefault() = std::move(environment);
    devicesDefault() = std::move(deviceProvider);
}

mfpAppDelegate::Environment mfpAppDelegate::systemEnvironment()
{
    return {
        [] {
            const QScreen* screen = QGuiApplication::primaryScreen();
            return screen ? screen->depth() : 0;
        },
        [] { return mfp_Util_validateFreeBytesForMFP(); },
        [](const std::vector<pid_t>& known) {
            // Only a copy that holds this copy's role is a second copy. Any
            // other copy is on its way to a role (which it then finds taken)
            // or to hand its start over, or on its way out, however slowly it
            // goes. A copy that holds the role may be ending: once it lets go
            // of the role within moments, this copy takes it. Without the
            // record any other copy counts.
            QElapsedTimer waited;
            waited.start();
            // Each pass tries the claim again. With no holder, this process as holder or a holder
            // listed in known, the wait ends at once. Another holder is looked at again after 50
            // ms, until it lets go or more than 2000 ms have passed. The sleep blocks the calling
            // thread, so a start can stand still for about two seconds before the alert.
            while (true) {
                const std::optional<std::int32_t> holder = ClaimRoleSlot(gMFPGlobal.launchMode);
                const bool otherCopy = holder ? *holder != 0 && *holder != ::getpid() &&
                        std::find(known.begin(), known.end(), *holder) == known.end()
                                              : platform::CIngesta::FindSameProcessFromOutOfPSNListInAllDomains(known);
                if (!otherCopy)
                    return false;
                if (waited.elapsed() > kPassingCopyPatienceMs)
                    return true;
                QThread::msleep(50);
            }
        },
    };
}

mfpAppDelegate::mfpAppDelegate(QObject* parent)
    : QObject(parent)
    , m_environment(environmentDefault() ? environmentDefault()() : systemEnvironment())
    , m_deviceProvider(devicesDefault() ? devicesDefault() : &mfpAppDelegate::connectedScanners)
{
    gMFPGlobal.sharedAppDelegate = this;
    connect(&m_timer, &QTimer::timeout, this, &mfpAppDelegate::mApplTimerIdle);
    // The handlers set from here on are shared by the whole program, and the image check further
    // down captures this, so the destructor has to take them back.
    SaveFolders::SetWriteFileAlert([](platform::OSErr code) { mfp_Alert_ForWriteFile(code); });
    platform::PreferenceManager::setSaveFailureHandler([](platform::OSErr code) { mfp_Alert_ForWriteFile(code); });
    // The save dialogs check the files scanned through the driver's dialog.
    dialogs::SetLaunchRaxelCheckImageService(
        [this](int fileKind, QWidget* dialog) { return mLaunchRaxelCheckImage(fileKind, dialog); });
    m_printerSettings.setCustomLimits(
        [](int scanType, float& minWidth, float& minHeight, float& maxWidth, float& maxHeight) {
            // There is no scanner object before mApplInit_ScanObj or after mApplEnd_ScanObj; the
            // four limits then stay as the caller passed them.
            if (gMFPGlobal.scanner)
                gMFPGlobal.scanner->GetCustomMaxMinimum(scanType, &minWidth, &minHeight, &maxWidth, &maxHeight);
        });
}

// Ends the same objects as applicationWillTerminate, but stores no preferences and deletes no work
// files. After a normal quit the owners are already empty and the mApplEnd methods find null
// pointers, so running them a second time changes nothing.
mfpAppDelegate::~mfpAppDelegate()
{
    // A launch that stopped half-way leaves objects the quit sequence never ended.
    m_reopen.reset();
    m_pushScan.reset();
    if (m_launchController)
        pictureview::LaunchAPPController::install(nullptr);
    // The link was built on a reference to the controller, so it has to go first.
    m_launchLink.reset();
    m_launchController.reset();
    dialogs::SetLaunchRaxelCheckImageService(nullptr);
    mApplEnd_CCacheDatabase();
    mApplEnd_ScanObj();
    mApplEnd_ModelDesc();
    mApplEnd_CoApplicationSearch();
    // A newer delegate may have put itself here meanwhile; its pointer must stay.
    if (gMFPGlobal.sharedAppDelegate == this)
        gMFPGlobal.sharedAppDelegate = nullptr;
    SaveFolders::SetWriteFileAlert({});
    platform::PreferenceManager::setSaveFailureHandler({});
}

// Fills workDir, lineCacheDir and qpxDir in gMFPGlobal. Once the work folder stands, the result
// speaks for the QPX folder alone, and a failure with LINECACHE goes unreported. The caller
// therefore tests workDir.ok for the fatal case and uses the result just to decide whether old
// work files can be deleted.
bool mfpAppDelegate::makeWorkFolders()
{
    platform::FSSpec work;
    if (platform::CIngesta::GetTempFolderFSSpec(work, true) != platform::noErr) {
        // Something that is no folder where ours belong (a file, a link) is
        // kept aside, as a damaged settings file is, and the folders are made.
        const auto folder = platform::WorkFolder();
        if (!platform::MoveAsideWhatIsNoFolder(folder, folder.parent_path().parent_path()) ||
            platform::CIngesta::GetTempFolderFSSpec(work, true) != platform::noErr)
            return false;
    }
    if (makeDirInfo(platform::FileRef::fromPath(work.path()), gMFPGlobal.workDir) != platform::noErr)
        return false;
    // Taken before anything is put into the folder: a copy that quits asks its own lease whether
    // it is the last one before it removes the whole tree.
    m_workLease = std::make_unique<WorkFolderLease>(work.path());
    for (const char* name : {"LINECACHE", "QPX", "SCN_MFP"})
        platform::MoveAsideWhatIsNoFolder(work.path() / name, work.path());
    makeDirInfo({work.path(), "LINECACHE"}, gMFPGlobal.lineCacheDir);
    return makeDirInfo({work.path(), "QPX"}, gMFPGlobal.qpxDir) == platform::noErr;
}

// The steps depend on each other. The work folder must exist before mUseDefaultScanFolderWhenUnset
// falls back to it, the preferences must be read before mApplInit_ModelDesc looks for the last
// printer, the scan folder must be settled before mApplInit_ScanObj uses it, and the launcher is
// initialised from the model database. A false result leaves what was made so far to the
// destructor.
bool mfpAppDelegate::applicationDidFinishLaunching()
{
    gMFPGlobal.sharedAppDelegate = this;
    const bool qpxMade = makeWorkFolders();
    if (!mValidateEnvironment())
        return false;
    if (!gMFPGlobal.workDir.ok) {
        const QString folder = QString::fromStdString(platform::WorkFolder().string());
        qCWarning(lcStartup).noquote() << "the work folder" << folder << "cannot be made";
        mfp_Alert_StdOkAlert_NSStr(0, platform::LocalizedString("IDS_WORK_FOLDER_FAILED").arg(folder));
        return false;
    }
    // The push-scan copy leaves these folders alone, because a copy with a window may be running
    // beside it with files in them. The false keeps the folders themselves.
    if (qpxMade && gMFPGlobal.launchMode != kLaunchPushScan)
        mDeleteAllWkFiles(false);

    m_prefManager = platform::PreferenceManager::sharedManager();
    if (!m_prefManager)
        return false;
    m_prefManager->createNewPrefFile();
    readPref(*m_prefManager, gMFPGlobal);
    m_printerSettings.setPreferenceManager(m_prefManager);
    // The preferences window's controller also keeps links made on the main-menu window from now on.
    preferencesWindow();
    mUseDefaultScanFolderWhenUnset();
    // The save folder belongs to the user, not to a scanner: a first start
    // makes it before the look for scanners has answered (or finds none), so
    // that a folder start can show pictures at once.
    SaveFolders(gMFPGlobal).mCheckAutoSaveDir(false);

    platform::HistoryManager::historyManager()->loadHistory();

    if (!mApplInit_ModelDesc())
        return false;
    if (!mApplInit_ScanObj() || !mApplInit_CCacheDatabase() || !mApplInit_CoApplicationSearch())
        return false;

    auto& pictures = pictureview::mfpPicViewManage::shared();
    ConnectPictureViewToBrowser();
    mInitLaunchAPPController();
    if (gMFPGlobal.launchMode == kLaunchPushScan) {
        // The push-scan copy runs without a visible window; it scans a second
        // after the launch and ends when its run allows it.
        if (m_mainWindow)
            m_mainWindow->setWindowOpacity(0);
        PushScanPref pushScanPref;
        // The driver names a data source; the stored records name the device
        // found for it, so the current printer (chosen for that driver) answers
        // when no record carries the name itself.
        if (!m_printerSettings.mGetPushScanPrefByDSName(pushScanPref, gMFPGlobal.driverName) &&
            !m_printerSettings.mGetCurrentPushScanPref(pushScanPref, gMFPGlobal.currentPrinterName))
            qCWarning(lcStartup).noquote()
                << "no device-button settings are stored for" << gMFPGlobal.driverName.toQString();
        m_pushScan = std::make_unique<scanning::pushscan::mfpPushScanController>(pushScanPref);
        // Clicks are accepted again first, because applicationShouldTerminate refuses while the
        // main window has them off. The quit itself waits for the event loop, so that the
        // controller has returned from emitting its signal before the teardown deletes it.
        connect(m_pushScan.get(), &scanning::pushscan::mfpPushScanController::runFinished, this, [] {
            if (MFPMainWindow* window = MFPMainWindow::currentMainWindow())
                window->setAcceptsLeftMouseEvent(true);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        });
        m_timer.start(500);
        // When no scan could be launched and none is running, no scan will bring the run to its
        // end, so ending is allowed here. The test of m_pushScan covers a quit within that second.
        QTimer::singleShot(1000, this, [this] {
            if (m_pushScan && !m_pushScan->mLanchRaxel() && !m_pushScan->mGetNowScanning())
                m_pushScan->mSetEnableTerm();
        });
    } else if (m_mainWindow) {
        pictures.mInitialySetUp();
        pictures.mChangeCurrentMode();
        placeMainWindow();
        if (MFPSimplifiedMainWindow* simplified = MFPSimplifiedMainWindow::sharedSimplifiedWindow())
            simplified->loadWindowPosition();
        if (gMFPGlobal.launchMode == kLaunchWithFolder)
            mChangeMediaMode(kMediaDisk, 0);
        if (!m_mainWindow->isVisible())
            platform::mfp_File_DeleteDir(gMFPGlobal.qpxDir.fs, false);
        m_mainWindow->setWindowOpacity(1);
        m_timer.start(100);
    }
    // m_launched lets mDevicesAnswered act on an answer and lets applicationWillTerminate store
    // the state. m_launchToFinish leaves the browser and the first write of the preferences to
    // finishLaunch.
    m_launched = true;
    m_launchToFinish = true;
    return true;
}

// Runs once, for whichever comes first: the first frame, through mWindowsAreUp, or a quit before
// it, through applicationWillTerminate. The flag is cleared before the work starts, so the later
// caller returns at once.
void mfpAppDelegate::finishLaunch()
{
    if (!std::exchange(m_launchToFinish, false))
        return;
    // The browser is made here, not for the first window, unless that window is the browser.
    if (gMFPGlobal.launchMode != kLaunchPushScan && m_mainWindow)
        browser::BrowserController::sharedBrowserController().setSubWinSize(m_prefManager->subWinSize());
    writePreferences();
}

void mfpAppDelegate::mUseDefaultScanFolderWhenUnset()
{
    platform::DirInfo& folder = gMFPGlobal.scanTempDir;
    if (folder.fs.name.empty()) {
        folder = gMFPGlobal.workDir;
        return;
    }
    if (folder.ok)
        return;
    // The stored folder is gone (moved or deleted): back to the default as
    // at a first start. The default is stored at the end of the launch, so
    // the user hears of it once.
    const QString gone = folder.fs.qpath();
    qCWarning(lcStartup).noquote() << "the scan folder" << gone << "no longer exists; using the default folder";
    folder = gMFPGlobal.workDir;
    mfp_Alert_StdOkAlert_NSStr(1, platform::LocalizedString("IDS_SCAN_FOLDER_GONE").arg(gone));
}

// Stops at the first check that fails, after showing its alert: Qt version, second copy, screen
// depth, free space. An absent depth or space function counts as a failure, while an absent
// otherCopyRunning skips that check. m_otherCopy is set for a second copy alone, which tells this
// refusal from the others.
bool mfpAppDelegate::mValidateEnvironment()
{
    if (!runtimeQtIsRecentEnough()) {
        mfp_Alert_StdOkAlert_ResStr(0, "IDS_ERROR9_MSG_7");
        return false;
    }

    // Process IDs that do not count as a second copy. For example, window copy 500, started by 480
    // while push-scan copy 510 runs, passes {500, 510, 480}. A recorded ID whose process is gone
    // is left out by IsRunningCopy.
    std::vector<pid_t> known {::getpid()};
    std::int32_t userInterface = 0;
    std::int32_t pushScan = 0;
    if (mfp_Util_ReadPID_INFO(&userInterface, &pushScan) == platform::noErr) {
        // Only the copy of the other role may run beside this one. The slot of
        // this copy's own role names this copy, or a copy that was there first.
        const std::int32_t otherRole = gMFPGlobal.launchMode == kLaunchPushScan ? userInterface : pushScan;
        if (otherRole != 0 && otherRole != ::getpid() && IsRunningCopy(otherRole))
            known.push_back(otherRole);
    }
    // The copy that started this one may still be on its way out.
    if (const pid_t starter = StarterCopy(); starter != 0)
        known.push_back(starter);
    if (m_environment.otherCopyRunning && m_environment.otherCopyRunning(known)) {
        mfp_Alert_StdOkAlert_NSStr(0, titled("IDS_ERROR1_MSG_7"));
        m_otherCopy = true;
        return false;
    }
    // A depth of 8 is refused and 16 or 24 passes; the 0 that systemEnvironment gives without a
    // screen is refused too.
    if (!m_environment.screenDepth || m_environment.screenDepth() <= 11) {
        mfp_Alert_StdOkAlert_NSStr(0, titled("IDS_ERROR1_MSG_9"));
        return false;
    }
    if (!m_environment.enoughFreeSpace || !m_environment.enoughFreeSpace()) {
        mfp_Alert_StdOkAlert_NSStr(0, titled("IDS_ERROR1_MSG_1"));
        return false;
    }
    return true;
}

bool mfpAppDelegate::mApplInit_ModelDesc()
{
    auto* database = new platform::ModelDescription();
    gMFPGlobal.modelDesc = database;
    if (m_deviceProvider)
        database->setAvailableDeviceProvider(m_deviceProvider);

    bool opened = false;
    const platform::OSErr folderResult = database->setDatabaseFolder();
    if (folderResult == platform::dbNotFoundErr)
        mfp_Alert_StdOkAlert_ResStr(0, "IDS_ERROR6_MSG_1");
    else if (folderResult == platform::dbUnreadableErr)
        mfp_Alert_StdOkAlert_ResStr(0, "IDS_ERROR2_MSG_1");
    else if (folderResult != platform::noErr)
        mfp_Alert_StdOkAlert_NSStr(0, titled("IDS_ERROR1_MSG_3"));
    else {
        gMFPGlobal.currentDBFileName.clear();
        opened = database->setDatabase(gMFPGlobal.currentDBFileName) == platform::noErr;
    }
    // A copy with a window asks for scanners off the GUI thread; the push-scan copy needs the device first.
    if (opened && gMFPGlobal.launchMode != kLaunchPushScan && m_mainWindow) {
        m_lastSelectedPrinter = m_prefManager->lastSelectedPrinter();
        m_lastSelectedDatabase = m_prefManager->lastSelectedDatabase();
        database->assumePrinters(lastUsedPrinters());
        // Once the windows are up (or when a device is wanted before): the
        // look loads the scanner libraries, work the first window need not share.
        m_probeToStart = true;
    }

    if (opened) {
        platform::Str255 ignored;
        database->getModelName(ignored);
        database->getCurrentPrinterName(ignored);
        m_printerSettings.mInitializePreferences();
        // The choice comes first, then the database is switched to the chosen printer. The model
        // name and card IDs have to be asked for after that switch, or they would belong to the
        // database opened before. mDevicesAnswered repeats this sequence.
        chooseCurrentPrinter(*database);
        database->setDatabaseByPrinterName(gMFPGlobal.currentPrinterName, gMFPGlobal.currentDBFileName);
        database->getModelName(gMFPGlobal.currentModelName);
        gMFPGlobal.numMemCardProductIDs = database->getMemCardProductIDList(gMFPGlobal.memCardProductIDs);
    }
    mSetWindowTitle();
    mCheckScanGuidance();
    return opened;
}

// Tries three sources in order: the first valid record whose dsName is the driver's name, then the
// printer last selected if mUsePrefPrinterName agrees, then the database's own top priority. It
// sets just the printer and database file names in gMFPGlobal, so the caller still has to switch
// the database with setDatabaseByPrinterName.
void mfpAppDelegate::chooseCurrentPrinter(platform::ModelDescription& database)
{
    if (!gMFPGlobal.driverName.empty()) {
        for (const PrinterPrefRecord& record : gMFPGlobal.printerPrefs) {
            if (record.valid && record.dsName == gMFPGlobal.driverName) {
                gMFPGlobal.currentPrinterName = record.printerName;
                gMFPGlobal.currentDBFileName = record.dbFileName;
                return;
            }
        }
    }
    if (m_printerSettings.mUsePrefPrinterName()) {
        gMFPGlobal.currentPrinterName = m_prefManager->lastSelectedPrinter();
        gMFPGlobal.currentDBFileName = m_prefManager->lastSelectedDatabase();
        return;
    }
    database.getTopPriorityPrinterName(gMFPGlobal.currentPrinterName, nullptr, gMFPGlobal.currentDBFileName);
}

// Gives at most one printer, to stand in until the scanners have answered. A record that matches
// the driver's name wins; failing that, the first record whose printer and database are both the
// last selected ones. Invalid records and those without a dsName are passed over, since the dsName
// becomes the SANE device name. The result is empty when nothing matches.
std::vector<platform::AssumedPrinter> mfpAppDelegate::lastUsedPrinters() const
{
    const PrinterPrefRecord* chosen = nullptr;
    const platform::Str255 lastPrinter = m_prefManager ? m_prefManager->lastSelectedPrinter() : platform::Str255();
    const platform::Str255 lastDatabase = m_prefManager ? m_prefManager->lastSelectedDatabase() : platform::Str255();
    for (const PrinterPrefRecord& record : gMFPGlobal.usedPrinterPrefs()) {
        if (!record.valid || record.dsName.empty())
            continue;
        if (!gMFPGlobal.driverName.empty() && record.dsName == gMFPGlobal.driverName) {
            chosen = &record;
            break;
        }
        // The search goes on after this match, because a later record may still carry the driver's
        // name and take precedence.
        if (!chosen && !lastPrinter.empty() && record.printerName == lastPrinter && record.dbFileName == lastDatabase)
            chosen = &record;
    }
    if (!chosen)
        return {};
    const std::string saneName = chosen->dsName.utf8();
    return {{chosen->printerName.utf8(), chosen->dbFileName.utf8(),
        {saneName, {}, {}, platform::acquira::IsNetworkDeviceName(saneName)}, chosen->macAddress.utf8()}};
}

void mfpAppDelegate::writePreferences()
{
    if (!isAwaitingDevices()) {
        writePref(*m_prefManager, gMFPGlobal);
        return;
    }
    // The printer standing in until the scanners are known is not a choice of the user's.
    MFPGlobal stored = gMFPGlobal;
    stored.currentPrinterName = m_lastSelectedPrinter;
    stored.currentDBFileName = m_lastSelectedDatabase;
    writePref(*m_prefManager, stored);
}

// Needs gMFPGlobal.modelDesc, which supplies the job. Both callers clear m_probeToStart as they
// test it, so the first look is started once; its answer arrives in mDevicesAnswered.
void mfpAppDelegate::startDeviceProbe()
{
    m_deviceProbe = std::make_unique<DeviceProbe>();
    connect(m_deviceProbe.get(), &DeviceProbe::answered, this, &mfpAppDelegate::mDevicesAnswered);
    m_deviceProbe->start(gMFPGlobal.modelDesc->deviceProbeJob());
}

bool mfpAppDelegate::isAwaitingDevices() const
{
    return gMFPGlobal.modelDesc && gMFPGlobal.modelDesc->isAwaitingProbe();
}

// Brings the scanner list up to date before a device is used. A first look not yet started is
// started now, a list older than kDeviceListFreshMs is looked up again, and a pending look is
// waited for. Until mWindowsAreUp has set m_waitsForDevices nothing is waited for, so a scanning
// mode opened during the launch does not hold up the windows; mDevicesAnswered checks its device
// later.
void mfpAppDelegate::mWaitForDevices()
{
    if (std::exchange(m_probeToStart, false))
        startDeviceProbe();
    // A list older than a moment is looked at again, off the GUI thread: a
    // scanner plugged in or gone since is seen when a device is to be used.
    if (m_waitsForDevices && m_deviceProbe && !m_deviceProbe->isPending() && !isAwaitingDevices() &&
        m_devicesListed.isValid() && m_devicesListed.hasExpired(kDeviceListFreshMs))
        m_deviceProbe->start(gMFPGlobal.modelDesc->deviceProbeJob());
    if (m_waitsForDevices && m_deviceProbe && m_deviceProbe->isPending())
        m_deviceProbe->waitForAnswer();
    takeEarlyAnswer();
}

// The flag is set at once, not after the first frame, so that a scanning mode entered in between
// already waits for its device. The look itself, the rest of the launch and an answer held back
// until now follow the frame.
void mfpAppDelegate::mWindowsAreUp()
{
    m_waitsForDevices = true;
    // Once the windows have shown their first frame.
    AfterFirstFrame(this, [this] {
        if (std::exchange(m_probeToStart, false))
            startDeviceProbe();
        finishLaunch();
        takeEarlyAnswer();
    });
}

void mfpAppDelegate::takeEarlyAnswer()
{
    if (!m_earlyAnswer || !m_waitsForDevices)
        return;
    // Moved out and cleared before the call, because mDevicesAnswered stores the answer in
    // m_earlyAnswer again if the launch has not finished; a reset afterwards would lose it.
    const platform::DeviceProbeAnswer answer = std::move(*m_earlyAnswer);
    m_earlyAnswer.reset();
    mDevicesAnswered(answer);
}

void mfpAppDelegate::mDevicesAnswered(const platform::DeviceProbeAnswer& answer)
{
    platform::ModelDescription* database = gMFPGlobal.modelDesc;
    if (!database)
        return;
    if (!database->isAwaitingProbe()) {
        // A later look: the list follows it; the device check that asked for it takes it from there.
        database->takeProbeAnswer(answer);
        m_devicesListed.start();
        return;
    }
    if (!m_launched || !m_waitsForDevices) {
        m_earlyAnswer = answer;
        return;
    }
    database->takeProbeAnswer(answer);
    m_devicesListed.start();
    m_printerSettings.mInitializePreferences();
    chooseCurrentPrinter(*database);
    database->setDatabaseByPrinterName(gMFPGlobal.currentPrinterName, gMFPGlobal.currentDBFileName);
    database->getModelName(gMFPGlobal.currentModelName);
    gMFPGlobal.numMemCardProductIDs = database->getMemCardProductIDList(gMFPGlobal.memCardProductIDs);
    qCInfo(lcStartup).noquote() << "scanners found:" << answer.devices.size() << "; the current printer is"
                                << gMFPGlobal.currentPrinterName.toQString();
    mApplEnd_CoApplicationSearch();
    mApplInit_CoApplicationSearch();
    mSetWindowTitle();
    mCheckScanGuidance();
    AppDelegateBridge::sharedAppDelegateBridge().updateMainWindowTabView();
    // A scanning mode opened at start checks its device now, as entering it does.
    if ((gMFPGlobal.MediaMode == kMediaDocument || gMFPGlobal.MediaMode == kMediaFilm) &&
        !m_printerSettings.mCheckMACAddress()) {
        // The user's answer is not used here, unlike in mChangeMediaMode: the mode was opened
        // before the devices were known and is left either way.
        mfp_Alert_CustomOkCabcelAlert_NSStr(1, platform::LocalizedString("IDS_ERROR22_MSG_1"), {},
            platform::LocalizedString("IDS_ERROR22_MSG_2"), platform::LocalizedString("IDS_ERROR22_MSG_3"));
        mReturnMain();
    }
}

void mfpAppDelegate::mApplEnd_ModelDesc()
{
    delete gMFPGlobal.modelDesc;
    gMFPGlobal.modelDesc = nullptr;
}

bool mfpAppDelegate::mApplInit_ScanObj()
{
    auto* scanner = new platform::CAcquira();
    gMFPGlobal.scanner = scanner;
    platform::FSSpec folder;
    // Stays null when the scan folder is not usable, and SetSavedFileInfo is then called without a
    // folder.
    const platform::FSSpec* folderArgument = nullptr;
    if (gMFPGlobal.scanTempDir.ok) {
        folder = platform::FileRef::fromPath(std::filesystem::path(gMFPGlobal.scanTempDir.pathNSStr.toStdString()));
        platform::UFolder::OpenFolder(folder, true);
        folder.name = "SCN_MFP";
        platform::UFolder::OpenFolder(folder, true);
        folderArgument = &folder;
    }
    return scanner->SetSavedFileInfo(platform::Str255("IMG"), folderArgument) == platform::noErr;
}

void mfpAppDelegate::mApplEnd_ScanObj()
{
    delete gMFPGlobal.scanner;
    gMFPGlobal.scanner = nullptr;
}

bool mfpAppDelegate::mApplInit_CCacheDatabase()
{
    for (MemCardSlot& slot : gMFPGlobal.memCardSlot) {
        slot.slotIndex = -1;
        slot.volume = {};
        slot.importer = new platform::CIngesta();
    }
    return true;
}

void mfpAppDelegate::mApplEnd_CCacheDatabase()
{
    for (DiskViewSlot* slot : {&gMFPGlobal.diskViewSlot1, &gMFPGlobal.diskViewSlot2}) {
        delete slot->cache;
        slot->cache = nullptr;
        slot->index = -1;
    }
    for (MemCardSlot& slot : gMFPGlobal.memCardSlot) {
        delete slot.importer;
        slot.importer = nullptr;
        slot.slotIndex = -1;
    }
}

bool mfpAppDelegate::mApplInit_CoApplicationSearch()
{
    gMFPGlobal.launcher = new platform::Kickora();
    // The task file kinds follow what the task's application opens.
    SetApplInfoLookup([](platform::OSType creator, ApplFileTypes& info) {
        platform::ApplInfo application;
        // The launcher is read from gMFPGlobal at each call because mDevicesAnswered replaces it.
        // Without a launcher, or when it has no answer for the creator, the result is false and
        // info stays untouched.
        if (!gMFPGlobal.launcher || !gMFPGlobal.launcher->getApplInfoByCreator(creator, &application))
            return false;
        info.valid = application.enable != 0;
        info.fileTypes = application.supportedFileTypes;
        return true;
    });
    return gMFPGlobal.launcher->initializeAppInfo(gMFPGlobal.modelDesc);
}

void mfpAppDelegate::mApplEnd_CoApplicationSearch()
{
    SetApplInfoLookup(nullptr);
    delete gMFPGlobal.launcher;
    gMFPGlobal.launcher = nullptr;
}

void mfpAppDelegate::mDeleteAllWkFiles(bool removeFolders)
{
    // SCN_MFP is not in this list, so scans kept there survive the clean-up at the next start.
    for (const platform::DirInfo* folder : {&gMFPGlobal.qpxDir, &gMFPGlobal.lineCacheDir}) {
        if (folder->ok)
            platform::mfp_File_DeleteDir(folder->fs, removeFolders);
    }
}

void mfpAppDelegate::mApplTimerIdle()
{
    pictureview::mfpPicViewManage::shared().mIdle();
    IdleDetailWindow();
    if (m_pushScan)
        m_pushScan->mIdle();
}

void mfpAppDelegate::mInitLaunchAPPController()
{
    m_launchController = std::make_unique<mfpLaunchAPPController>();
    m_launchLink = std::make_unique<ProgramLaunchLink>(*m_launchController);
    // install gets a bare pointer while m_launchController keeps the ownership, so null has to be
    // installed before the controller is destroyed.
    pictureview::LaunchAPPController::install(m_launchController.get());
    // A later start of the program reaches this copy through its role's socket.
    m_reopen = std::make_unique<ReopenService>(gMFPGlobal.launchMode != kLaunchPushScan);
}

// The new mode has to agree before the old one is touched: if the device check or mModeStart
// refuses, the result is false and the current mode stays as it is. Asking for the mode already
// current still goes through both checks, then returns true without hiding or showing anything.
// Otherwise the old mode is hidden while gMFPGlobal still names it, and the new one is shown after
// the switch.
bool mfpAppDelegate::mChangeMediaMode(int mediaMode, int adfMode)
{
    if (mediaMode == kMediaDocument || mediaMode == kMediaFilm)
        mWaitForDevices();
    if ((mediaMode == kMediaDocument || mediaMode == kMediaFilm) && !m_printerSettings.mCheckMACAddress()) {
        // The mode is refused whatever the user answers; after choosing a scanner in the selector
        // they have to enter it again.
        if (mfp_Alert_CustomOkCabcelAlert_NSStr(1, platform::LocalizedString("IDS_ERROR22_MSG_1"), {},
                platform::LocalizedString("IDS_ERROR22_MSG_2"), platform::LocalizedString("IDS_ERROR22_MSG_3")))
            preferencesWindow().mAct_LaunchScannerSelector();
        return false;
    }
    auto& pictures = pictureview::mfpPicViewManage::shared();
    if (mediaMode != kMediaNone && !pictures.mModeStart(mediaMode, adfMode))
        return false;
    if (mediaMode == gMFPGlobal.MediaMode)
        return true;
    if (gMFPGlobal.MediaMode >= kMediaDocument && gMFPGlobal.MediaMode <= kMediaDisk)
        pictures.mHideEnd();
    gMFPGlobal.MediaMode = mediaMode;
    gMFPGlobal.adfMode = adfMode;
    pictures.mChangeCurrentMode();
    if (mediaMode >= kMediaDocument && mediaMode <= kMediaDisk)
        pictures.mShowInit(adfMode);
    return true;
}

bool mfpAppDelegate::mReturnMain()
{
    if (!pictureview::mfpPicViewManage::shared().mModeEnd(gMFPGlobal.adfMode))
        return false;
    // For kMediaNone neither the device check nor mModeStart applies, so this change cannot be
    // refused and its result is not needed. The refusal, if there is one, comes from mModeEnd
    // above.
    mChangeMediaMode(kMediaNone, gMFPGlobal.adfMode);
    return true;
}

bool mfpAppDelegate::mApplCanQuit()
{
    // Once the scans are given up, mQuitEnd is not asked again.
    return m_scansGivenUp || pictureview::mfpPicViewManage::shared().mQuitEnd();
}

void mfpAppDelegate::mQuitDiscardingScans()
{
    pictureview::mfpPicViewManage::shared().mQuitDiscardingScans();
    m_scansGivenUp = true;
}

bool mfpAppDelegate::applicationShouldTerminate()
{
    if (const MFPMainWindow* window = MFPMainWindow::currentMainWindow(); window && !window->isAcceptsLeftMouseEvent())
        return false;
    // mApplCanQuit stands last, so the picture view is asked about ending only when nothing else
    // holds the quit back.
    if (m_nowScanning || DetailWindowVisible() || gMFPGlobal.scanBusy || !mApplCanQuit())
        return false;
    // The browser is not closed yet: applicationWillTerminate does that and takes its size for the
    // preferences.
    browser::BrowserController::sharedBrowserController().setAlphaValue(0);
    return true;
}

void mfpAppDelegate::applicationWillTerminate()
{
    if (!m_launched)
        return;
    finishLaunch();
    m_launched = false;
    {
        // The places and the state reach the file in one write.
        const platform::PreferenceManager::ChangeBatch batch(m_prefManager);
        if (gMFPGlobal.launchMode != kLaunchPushScan) {
            auto& browser = browser::BrowserController::sharedBrowserController();
            if (browser.isVisible())
                browser.close();
            m_prefManager->setSubWinSize(browser.subWinSize());
            storeMainWindowPosition();
            if (MFPSimplifiedMainWindow* simplified = MFPSimplifiedMainWindow::sharedSimplifiedWindow())
                simplified->saveWindowPosition();
            AppDelegateBridge::sharedAppDelegateBridge().setMainMenuNoToPref();
        }
        m_timer.stop();
        writePreferences();
    }

    // Goes first, so that a later start no longer reaches a copy that is shutting down.
    m_reopen.reset();
    m_pushScan.reset();
    pictureview::LaunchAPPController::install(nullptr);
    m_launchLink.reset();
    m_launchController.reset();

    mApplEnd_CCacheDatabase();
    mApplEnd_ScanObj();
    mApplEnd_ModelDesc();
    mApplEnd_CoApplicationSearch();

    // Clears the slot of this copy's role and learns how many copies remain recorded. If the
    // window copy quits while the push-scan copy is recorded, the count is not 0, the lease is not
    // even asked, and the work folder stays.
    const int copiesLeft = mfp_Util_OverwritePID_INFO(0, gMFPGlobal.launchMode);
    // Another copy may be starting up without a recorded slot yet: the lease tells.
    if (gMFPGlobal.workDir.ok && copiesLeft == 0 && m_workLease && m_workLease->tryBecomeLast()) {
        mDeleteAllWkFiles(true);
        const auto work = std::filesystem::path(gMFPGlobal.workDir.pathNSStr.toStdString());
        platform::RemoveTree(work, work.parent_path());
    }
    // Given up after the removal, so that this copy still holds the lease while the tree is being
    // deleted.
    m_workLease.reset();
}

// Made on the first call and kept. The host carries pointers to m_printerSettings and
// m_saveFolders, so the controller must not outlive this delegate.
preferences::mfpApplPrefDelegate& mfpAppDelegate::preferencesWindow()
{
    if (!m_preferencesWindow) {
        preferences::PrefHost host;
        host.global = &gMFPGlobal;
        host.printerSettings = &m_printerSettings;
        host.saveFolders = &m_saveFolders;
        host.prefs = m_prefManager ? m_prefManager : platform::PreferenceManager::sharedManager();
        m_preferencesWindow = MakePreferencesWindow(std::move(host), *this);
    }
    return *m_preferencesWindow;
}

void mfpAppDelegate::mApplPrefDlog()
{
    // New printers get their records before the window lists them.
    mWaitForDevices();
    m_printerSettings.mCheckMACAddress();
    preferences::mfpApplPrefDelegate& controller = preferencesWindow();
    if (!controller.mInitDialog())
        return;
    preferences::ApplPrefDialog panel(controller, m_mainWindow);
    panel.setWindowModality(Qt::ApplicationModal);
    panel.refresh();
    const int answer = panel.exec();
    panel.hide();
    if (answer != 1)
        return;
    if (preferences::changePrinter == 1)
        AppDelegateBridge::sharedAppDelegateBridge().updateMainWindowTabView();
    const QString chosen = controller.mGetSelectedDir();
    if (chosen.compare(gMFPGlobal.autoSaveDir.pathNSStr, Qt::CaseInsensitive) == 0)
        return;
    // Read into a local first, so that a path that cannot be resolved leaves the present save
    // folder as it is.
    platform::DirInfo folder;
    if (platform::mfp_File_GetDirInfoFromNSStrPath(chosen, folder) != platform::noErr)
        return;
    gMFPGlobal.autoSaveDir = folder;
    gMFPGlobal.todayDir.ok = false;
}

void mfpAppDelegate::mOpenGuidance()
{
    QString path;
    QString book;
    if (!gMFPGlobal.modelDesc || !gMFPGlobal.modelDesc->getHelpFilePath(path, book)) {
        mfp_Alert_StdOkAlert_ResStr(0, "IDS_ERROR10_MSG_1");
        mSetHelpStuffEnabled(false);
        return;
    }
    auto& browser = browser::BrowserController::sharedBrowserController();
    const bool browserIsKey = browser.window() && browser.window()->isActiveWindow();
    const QString anchor = HelpAnchor(browserIsKey, browser.viewMode(),
        MFPSimplifiedMainWindow::sharedSimplifiedWindow() &&
            MFPSimplifiedMainWindow::sharedSimplifiedWindow()->isVisible(),
        AppDelegateBridge::sharedAppDelegateBridge().currentMainMenuNo());
    QUrl url = QUrl::fromLocalFile(path);
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    QDesktopServices::openUrl(url);
}

// Reaches the entries directly inside each top-level menu; a submenu is switched through its own
// entry, and the top-level titles stay as they are.
void mfpAppDelegate::mSetMainMenuEnable(bool enable)
{
    if (!m_mainMenu)
        return;
    for (QAction* menuAction : m_mainMenu->actions()) {
        if (QMenu* menu = menuAction->menu()) {
            for (QAction* item : menu->actions())
                item->setEnabled(enable);
        }
    }
}

void mfpAppDelegate::mSetWindowTitle()
{
    if (!gMFPGlobal.modelDesc)
        return;
    const QString device = gMFPGlobal.modelDesc->getDeviceName();
    if (device.isEmpty())
        return;
    const QString title = QStringLiteral("%1   - %2 -").arg(platform::LocalizedString("IDS_TITLE_MSG"), device);
    if (m_mainWindow)
        m_mainWindow->setWindowTitle(title);
    m_windowTitle = title;
}

void mfpAppDelegate::mSetHelpStuffEnabled(bool enabled)
{
    m_helpEnabled = enabled;
    AppDelegateBridge::sharedAppDelegateBridge().setHelpEnabled(enabled);
    if (browser::TitleArea* title = browser::TitleArea::sharedTitleArea())
        title->helpButton()->setEnabled(enabled);
}

void mfpAppDelegate::mCheckScanGuidance()
{
    QString path;
    QString book;
    mSetHelpStuffEnabled(gMFPGlobal.modelDesc && gMFPGlobal.modelDesc->getHelpFilePath(path, book));
}

// A file that gives no resolution on one or both axes passes. Otherwise the larger value must be
// at least 75 and the smaller at most 600: 72 x 72 fails, 72 x 150 passes because of the 150, 600
// x 1200 passes because of the 600, and 1200 x 1200 fails.
bool mfpAppDelegate::mCheckResolutionAvailable(const platform::FSSpec& file) const
{
    double xResolution = 0;
    double yResolution = 0;
    if (!readResolution(file, xResolution, yResolution))
        return true;
    return std::max(xResolution, yResolution) >= 75 && std::min(xResolution, yResolution) <= 600;
}

// Refuses 1-bit pictures, resolutions outside the limits above and pictures over 10500 pixels on a
// side: 10500 x 8000 passes, 10501 x 8000 does not. A depth or size that cannot be read does not
// count against the file. The right and bottom edges serve as width and height.
bool mfpAppDelegate::mPDFHighCompressionAvailable(const platform::FSSpec& file) const
{
    std::int16_t depth = 0;
    if (platform::CIngesta::GetImageDepth(file, depth) == platform::noErr && depth == 1)
        return false;
    if (!mCheckResolutionAvailable(file))
        return false;
    platform::PixelRect rect;
    if (platform::CIngesta::GetFileInfoFromFSSpec(file, &rect, nullptr, nullptr) != platform::noErr)
        return true;
    return rect.right <= 10500 && rect.bottom <= 10500;
}

// Without a stored position the window is centred in the available area. Otherwise the stored
// frame and the available area are compared in the same flipped coordinates, the frame is adjusted
// to the area, and the result is flipped back for Qt. Just its top left corner is used, so the
// window keeps its present size.
void mfpAppDelegate::placeMainWindow()
{
    if (!m_mainWindow || !m_prefManager)
        return;
    const QScreen* screen = m_mainWindow->screen() ? m_mainWindow->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const double height = screen->geometry().height();
    const platform::Rect stored = m_prefManager->winPos();
    QRect frame = m_mainWindow->frameGeometry();
    if (stored.isEmpty()) {
        frame.moveCenter(available.center());
    } else {
        // The stored frame keeps its own size: the window's frame is not known before it is shown.
        QRectF placed = uikit::mConvertWinPosRect2AsScreenRelativeNSRect(stored, height);
        uikit::mAdjustMainWinFrameInScreen(placed, uikit::FlipFrame(available, height));
        frame.moveTopLeft(uikit::FlipFrame(placed, height).topLeft().toPoint());
    }
    m_mainWindow->move(frame.topLeft());
}

// Counterpart of placeMainWindow. Both flip with the height of the full screen, not of the
// available area; if one of them used another height, the window would come back shifted by the
// difference.
void mfpAppDelegate::storeMainWindowPosition()
{
    if (!m_mainWindow || !m_prefManager)
        return;
    const QScreen* screen = m_mainWindow->screen() ? m_mainWindow->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const double height = screen->geometry().height();
    m_prefManager->setWinPos(
        uikit::mGetWinPosAsScreenRelativeRect(uikit::FlipFrame(m_mainWindow->frameGeometry(), height), height));
}

} // namespace core
