#include "app/mfpMain.h"

#include "app/AppController.h"
#include "app/AppDelegate.h"
#include "app/AppDelegateBridge.h"
#include "app/FirstFrame.h"
#include "app/PdfEditorConnections.h"
#include "app/PictureViewConnections.h"
#include "app/ProgramBrowser.h"
#include "app/ProgramMainWindowNeighbours.h"
#include "app/ScanActionConnections.h"
#include "app/SessionEnd.h"
#include "app/StartupLogging.h"
#include "browser/BrowserController.h"
#include "browser/BrowserWindow.h"
#include "core/alerts/MainWindow.h"
#include "core/alerts/ProgramAlertPresenter.h"
#include "core/alerts/UnattendedAlertPresenter.h"
#include "core/card/MemCardVolume.h"
#include "core/launch/LaunchArguments.h"
#include "core/launch/ProcessInfo.h"
#include "core/launch/ProcessRoles.h"
#include "core/launch/PushScanQueue.h"
#include "core/settings/MFPGlobal.h"
#include "dialogs/PictureViewDialogs.h"
#include "dialogs/SharedDialogs.h"
#include "oneclick/settings/TaskSettingsDialog.h"
#include "pdfedit/PdfEditServices.h"
#include "platform/foundation/TerminationSignals.h"
#include "preferences/mfpApplPrefDelegate.h"
#include "scanning/ADFDirectionDlog.h"
#include "scanning/LoadScanDialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QSocketNotifier>
#include <QTimer>
#include <chrono>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

namespace core {
namespace {

int gSignalPipe[2] = {-1, -1};
// Whether the application's own loop runs; before it does, QCoreApplication::quit does nothing.
bool gApplicationRunning = false;
// A request to end came while the launch still ran (from inside an alert's loop).
bool gEndBeforeRun = false;

void onTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(gSignalPipe[1], &byte, 1);
}

// A session that ends sends SIGTERM (a closed terminal SIGHUP): nobody is
// left to answer a question, so the program ends as the quit question's OK
// ends it: this run's unsaved scans and page files are given up, the open
// alerts dismissed, and the quit sequence keeps the preferences and window
// positions and cleans the sockets and the process slot.
// During the launch the signal is seen only when an alert runs its loop: the
// alerts are dismissed, and the program ends once the launch returns.
void quitOnTerminationSignal()
{
    if (gSignalPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(gSignalPipe[0], &byte, 1);
        if (gApplicationRunning) {
            AppDelegateBridge::sharedAppDelegateBridge().controller().mQuitDiscardingScans();
            DismissAlerts();
            // Unlike quit(), exit() asks no window whether it may close.
            QCoreApplication::exit(0);
            return;
        }
        gEndBeforeRun = true;
        DismissAlerts();
    });
    platform::InstallTerminationHandler(onTerminationSignal);
}

void applyLaunchFields(const LaunchFields& fields, MFPGlobal& global)
{
    global.launchMode = fields.launchMode;
    global.driverName = platform::Str255(fields.driverName);
    global.deviceButtonTaskEvent = fields.deviceButtonTaskEvent;
    global.pushScanRequestSpec = fields.pushScanRequestSpec;
    global.pushScanColorMode = fields.pushScanColorMode;
    global.pushScanDocType = fields.pushScanDocType;
    global.pushScanOperationID = fields.pushScanOperationID;
    global.folderArgPath = fields.folderArgPath;
}

// A copy nobody can answer never waits on an alert: one a push scan started,
// or one without a display. A presenter installed by the caller stays.
class UnattendedAlertsIfNeeded {
public:
    explicit UnattendedAlertsIfNeeded(int launchMode)
    {
        const bool stock = dynamic_cast<platform::QtAlertPresenter*>(platform::CurrentAlertPresenter().get());
        if (stock && (launchMode == kLaunchPushScan || !HasDisplayForAlerts())) {
            platform::SetAlertPresenter(std::make_shared<UnattendedAlertPresenter>());
            m_installed = true;
        }
    }
    ~UnattendedAlertsIfNeeded()
    {
        if (m_installed)
            platform::SetAlertPresenter(nullptr);
    }
    UnattendedAlertsIfNeeded(const UnattendedAlertsIfNeeded&) = delete;
    UnattendedAlertsIfNeeded& operator=(const UnattendedAlertsIfNeeded&) = delete;

private:
    bool m_installed = false;
};

} // namespace

int mfpMain(const std::vector<std::string>& arguments)
{
    // Installed before this copy is recorded or launched: a request to end
    // during the launch is carried out once the program runs.
    quitOnTerminationSignal();
    gEndBeforeRun = false;
    ResumeAlerts();
    // The seeds clear the driver name and the pending device-button event:
    // the arguments fill them afterwards.
    SeedStartValues(gMFPGlobal);
    applyLaunchFields(EvaluateLaunchArguments(arguments), gMFPGlobal);
    gMFPGlobal.ownProcess = ::getpid();
    gMFPGlobal.processName = platform::Str255("Orvello");
    mfp_Util_OverwritePID_INFO(static_cast<std::int32_t>(::getpid()), gMFPGlobal.launchMode);
    const UnattendedAlertsIfNeeded unattended(gMFPGlobal.launchMode);

    int status = 0;
    {
        AppDelegateBridge& bridge = AppDelegateBridge::sharedAppDelegateBridge();
        // The feeder-direction dialog, opened from the feeder scan dialog and
        // the task settings' feeder details; its panel comes with the scan dialogs.
        scanning::mfpScanADFDirectionDlogDelegate feederDirection;
        ProgramTaskSettings taskSettings(bridge, feederDirection);
        ProgramMainWindowNeighbours windowNeighbours(bridge, taskSettings);
        AppDelegate delegate(taskSettings.link(), taskSettings.legacyLink(), windowNeighbours);
        // The scan-settings dialogs, registered in the state record for the
        // scan modes and settings windows; made once the first window is up.
        QObject scanDialogs;
        QObject saveDialogs;
        dialogs::CreateSharedDialogs(&saveDialogs);
        dialogs::PictureViewDialogs pictureViewDialogs;
        ConnectPictureView(bridge, pictureViewDialogs);
        InstallProgramBrowser(&taskSettings);
        ReopenActions reopen;
        reopen.raiseSelf = [&bridge] {
            QWidget* window = MFPMainWindow::currentActiveWindow();
            if (!window)
                window = bridge.mainWindow();
            if (window && gMFPGlobal.launchMode != kLaunchPushScan) {
                window->show();
                window->raise();
                window->activateWindow();
            }
        };
        reopen.deviceButtonTask = [](int event) {
            if (AppDelegate* mainMenu = AppDelegate::sharedAppDelegate())
                mainMenu->oneClickActionFromSFSButton(event);
        };
        SetReopenActions(std::move(reopen));

        if (!delegate.awakeFromNib()) {
            const bool otherCopy = bridge.controller().foundOtherCopy();
            // Clears only this copy's own record: the slot of a running copy is never touched.
            mfp_Util_OverwritePID_INFO(0, gMFPGlobal.launchMode);
            status = otherCopy || gEndBeforeRun ? 0 : 1;
        } else if (gEndBeforeRun) {
            delegate.applicationWillTerminate();
        } else {
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, &delegate, &AppDelegate::applicationWillTerminate);
            if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
                TakePartInSessionEnd(*gui, bridge.controller());
            AfterFirstFrame(&scanDialogs,
                [&scanDialogs, &feederDirection] { scanning::LoadScanDialogs(&scanDialogs, feederDirection); });
            gApplicationRunning = true;
            status = QApplication::exec();
            gApplicationRunning = false;
        }
        SetReopenActions({});
        DisconnectPictureView();
        InstallProgramBrowser(nullptr);
    }
    AppDelegateBridge::destroySharedAppDelegateBridge();
    return status;
}

int RunOrvello(const std::vector<std::string>& processArguments)
{
    // A start by the user (not by another copy, without arguments) goes to a
    // running copy when there is one, before this copy records itself.
    const bool spawned = !qEnvironmentVariableIsEmpty(kSpawnedVariable);
    qunsetenv(kSpawnedVariable);
    if (!spawned && processArguments.size() <= 1 && OfferReopen(OwnExecutable()))
        return 0;
    // A folder start leaves a pending request to the push-scan copy that is to take it.
    // The request of this start was written in the seconds before it began,
    // however long the start took to get here.
    std::optional<PushScanRequest> request;
    if (!HasFolderArgument(processArguments)) {
        const auto started = QDateTime::fromMSecsSinceEpoch(
            std::chrono::duration_cast<std::chrono::milliseconds>(OwnStartTime().time_since_epoch()).count());
        for (const QDateTime& when : {started, QDateTime::currentDateTime()})
            if (!request)
                request = TakePushScanFile(DefaultRequestFolder(), DefaultDeviceDatabaseFolder(), when);
    }
    // The panel's presses are carried out one at a time, in the order they came.
    const bool pushScan = (request && request->scanType != 0) || StartedOnWaitingPresses(processArguments);
    if (pushScan) {
        request = TakePushScanTurn(request, DefaultRequestFolder(), DefaultDeviceDatabaseFolder());
        if (!request)
            return 0;
    }
    const int status = mfpMain(ArgumentsForLaunch(processArguments, request));
    if (request)
        DiscardTakenPushScanFile(request->path, DefaultRequestFolder());
    if (pushScan)
        PassPushScanTurnOn(DefaultRequestFolder());
    return status;
}

} // namespace core
