#pragma once

#include "core/settings/PrinterSettings.h"
#include "core/settings/SaveFolders.h"
#include "platform/setora/ModelDescription.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class QMenuBar;
class QWidget;

namespace preferences {
class mfpApplPrefDelegate;
}

namespace scanning::pushscan {
class mfpPushScanController;
}

namespace core {

// How long a device list found by looking for scanners is used without looking again.
inline constexpr int kDeviceListFreshMs = 2000;

class DeviceProbe;
class WorkFolderLease;
class ReopenService;
class mfpLaunchAPPController;
class ProgramLaunchLink;

// The application controller: the launch sequence (work folders, environment
// check, preferences, printer database, the long-lived objects, the idle
// timer), the media-mode switch, the idle tick, the quit rules and the quit
// sequence, and the services other parts reach through the state record.
class mfpAppDelegate : public QObject {
    Q_OBJECT
public:
    // What the environment check asks of the system. Tests answer for it.
    struct Environment {
        std::function<int()> screenDepth;
        std::function<bool()> enoughFreeSpace;
        // Whether a copy of this program runs that is not one of the recorded ones.
        std::function<bool(const std::vector<pid_t>& known)> otherCopyRunning;
    };
    static Environment systemEnvironment();
    // Where new controllers take their environment and scanner list from
    // (null restores the system's); tests answer for the machine this way.
    static void setDefaults(
        std::function<Environment()> environment, platform::AvailableDeviceProvider deviceProvider = {});
    // The scanners SANE reports now.
    static std::vector<platform::AvailableDevice> connectedScanners();

    explicit mfpAppDelegate(QObject* parent = nullptr);
    ~mfpAppDelegate() override;

    void setEnvironment(Environment environment) { m_environment = std::move(environment); }
    // Where the printer database learns which scanners are connected.
    void setDeviceProvider(platform::AvailableDeviceProvider provider) { m_deviceProvider = std::move(provider); }
    // The main-menu window the bridge hands over (null in a copy without one).
    void setMainWindow(QWidget* window) { m_mainWindow = window; }

    // The launch sequence; false when the program has to end.
    bool applicationDidFinishLaunching();
    // Whether the program may quit now.
    bool applicationShouldTerminate();
    void applicationWillTerminate();

    // A copy with a window shows it before asking the system for scanners:
    // until the answer the printer used last stands in, and whatever acts on
    // a device waits for the answer (with a busy cursor).
    bool isAwaitingDevices() const;
    // Waits for the answer; a device list older than kDeviceListFreshMs is looked at again first.
    void mWaitForDevices();
    // The launch has shown its windows: from now on device actions wait for the answer.
    void mWindowsAreUp();
    // The look for scanners answered: the current printer, the title, the
    // lists and the buttons follow what it found.
    void mDevicesAnswered(const platform::DeviceProbeAnswer& answer);

    bool mChangeMediaMode(int mediaMode, int adfMode);
    bool mReturnMain();
    bool mApplCanQuit();
    // The session ends: the unsaved scans and this run's page files are given
    // up as the quit question's OK gives them up, and no later quit asks.
    void mQuitDiscardingScans();
    void mApplTimerIdle();
    // The scanning modes report a run starting (true) and ending (false); the
    // main window has no footer buttons to follow it, so nothing changes.
    void mFooterButtonBusy(bool busy) { Q_UNUSED(busy); }

    platform::PreferenceManager* mGetPrefManager() const { return m_prefManager; }
    PrinterSettings& printerSettings() { return m_printerSettings; }
    SaveFolders& saveFolders() { return m_saveFolders; }

    bool mValidateEnvironment();
    // The work folder when no scan folder is stored or the stored one is gone
    // (with an alert then).
    void mUseDefaultScanFolderWhenUnset();
    bool mApplInit_ModelDesc();
    void mApplEnd_ModelDesc();
    bool mApplInit_ScanObj();
    void mApplEnd_ScanObj();
    bool mApplInit_CCacheDatabase();
    void mApplEnd_CCacheDatabase();
    bool mApplInit_CoApplicationSearch();
    void mApplEnd_CoApplicationSearch();
    void mDeleteAllWkFiles(bool removeFolders);

    // Runs the preferences window.
    void mApplPrefDlog();
    // The preferences window's controller, made on first use.
    preferences::mfpApplPrefDelegate& preferencesWindow();
    // Opens the help at the place that fits what is on screen.
    void mOpenGuidance();
    // Enables or disables every item of the main menu while modal work runs.
    void setMainMenu(QMenuBar* menu) { m_mainMenu = menu; }
    void mSetMainMenuEnable(bool enable);

    // Window titles and help follow the current printer.
    void mSetWindowTitle();
    void mSetHelpStuffEnabled(bool enabled);
    void mCheckScanGuidance();
    bool isHelpEnabled() const { return m_helpEnabled; }

    // Image checks before high-compression PDFs and OCR.
    bool mCheckResolutionAvailable(const platform::FSSpec& file) const;
    bool mPDFHighCompressionAvailable(const platform::FSSpec& file) const;

    // The launch controller (hand-offs to applications) and, in the push-scan
    // copy, its run.
    void mInitLaunchAPPController();
    scanning::pushscan::mfpPushScanController* pushScanController() const { return m_pushScan.get(); }
    // The launch controller as the scan actions reach it; null outside the launch and quit.
    ProgramLaunchLink* launchLink() const { return m_launchLink.get(); }

    // Scanning through the scanner driver's own dialog.
    void mLanchRaxel();
    static int ScanCallback(int imageID, int event, void* data, void* context);
    void mAfterLaunchingRaxel(int code, const std::int32_t* detail);
    // The scanned files the save dialogs check (at most kMaxScanedFiles).
    void mSetScanedFilesBuffer(const std::vector<platform::FSSpec>& files, int numFiles);
    void mClearScanedFilesBuffer() { mLRX_ScanedFilesBuffer.clear(); }
    int mLRX_NumScanedFiles() const { return int(mLRX_ScanedFilesBuffer.size()); }
    bool mLaunchRaxelCheckImage(int fileKind, QWidget* dialog);
    static constexpr int kMaxScanedFiles = 1000;

    bool isNowScanning() const { return m_nowScanning; }
    // The environment check found another copy running: the program ends at once, quietly.
    bool foundOtherCopy() const { return m_otherCopy; }
    QString windowTitle() const { return m_windowTitle; }
    QTimer& idleTimer() { return m_timer; }

    // Places the main-menu window at its stored position (centred when none),
    // kept on the screen.
    void placeMainWindow();
    void storeMainWindowPosition();

Q_SIGNALS:
    // A scan through the driver's dialog starts: the scanning modes' earlier files are dropped.
    void driverScanOpened();
    // The driver's dialog runs (true) or has ended (false): the other windows take no clicks meanwhile.
    void driverScanRunning(bool running);
    // The first page of a driver-dialog scan reached the scanning mode: its window comes forward.
    void driverScanFirstPageSaved();

private:
    bool makeWorkFolders();
    void chooseCurrentPrinter(platform::ModelDescription& database);
    // The printer the scanner driver names, else the one selected last, as its settings record describes it.
    std::vector<platform::AssumedPrinter> lastUsedPrinters() const;
    void startDeviceProbe();
    void writePreferences();
    // The part of the launch the first window does not wait for: the
    // browser's stored size and the first write of the preferences.
    void finishLaunch();
    // An answer that came while the launch still ran is taken once the windows are up.
    void takeEarlyAnswer();

    Environment m_environment;
    platform::AvailableDeviceProvider m_deviceProvider;
    QString m_windowTitle;
    bool m_otherCopy = false;
    QWidget* m_mainWindow = nullptr;
    QMenuBar* m_mainMenu = nullptr;
    platform::PreferenceManager* m_prefManager = nullptr;
    PrinterSettings m_printerSettings;
    SaveFolders m_saveFolders;
    QTimer m_timer;
    std::unique_ptr<WorkFolderLease> m_workLease;
    std::unique_ptr<preferences::mfpApplPrefDelegate> m_preferencesWindow;
    std::unique_ptr<mfpLaunchAPPController> m_launchController;
    std::unique_ptr<ProgramLaunchLink> m_launchLink;
    std::unique_ptr<scanning::pushscan::mfpPushScanController> m_pushScan;
    std::unique_ptr<ReopenService> m_reopen;
    std::unique_ptr<DeviceProbe> m_deviceProbe;
    std::optional<platform::DeviceProbeAnswer> m_earlyAnswer; // came before the launch ended
    platform::Str255 m_lastSelectedPrinter; // as stored when the launch began
    platform::Str255 m_lastSelectedDatabase;
    bool m_scansGivenUp = false;
    bool m_waitsForDevices = false; // once the windows are up, device actions wait for the answer
    QElapsedTimer m_devicesListed; // since the last answer was taken
    std::vector<platform::FSSpec> mLRX_ScanedFilesBuffer;
    bool mNowBusy = false;
    bool m_nowScanning = false;
    // Pages of the current driver-dialog scan that a scanning mode took.
    int m_driverScanPagesShown = 0;
    bool m_helpEnabled = true;
    bool m_launched = false;
    bool m_launchToFinish = false;
    bool m_probeToStart = false; // the look for scanners waits for the windows
};

} // namespace core
