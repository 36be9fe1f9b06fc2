/*
 * Launches the program inside the test process, on a temporary home folder with scripted alerts
 * and a given list of scanners, and checks what start, work and quit leave behind. Most tests go
 * through start(), which builds the program's parts, launches them and runs events until the
 * search for scanners is over, and then quit(), which stores and takes everything down so that a
 * second start sees just the files. Starts that must be refused go through mfpMain instead. The
 * globals, shared managers and environment variables are common to all tests, so they are set
 * before a start and reset afterwards.
 */
#include "app/AppController.h"
#include "app/AppDelegate.h"
#include "app/AppDelegateBridge.h"
#include "app/MFPSimplifiedMainWindow.h"
#include "app/PictureViewConnections.h"
#include "app/ProgramBrowser.h"
#include "app/ProgramLaunchLink.h"
#include "app/ProgramMainWindowNeighbours.h"
#include "app/ScanActionConnections.h"
#include "app/mfpMain.h"
#include "browser/BrowserController.h"
#include "browser/BrowserWindow.h"
#include "browser/PicViewLink.h"
#include "browser/ScanViewMgr.h"
#include "browser/imagelist/ImageListView.h"
#include "core/alerts/MainWindow.h"
#include "core/alerts/ProgramAlertPresenter.h"
#include "core/launch/ProcessInfo.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/SaveFolders.h"
#include "dialogs/PictureViewDialogs.h"
#include "dialogs/SharedDialogs.h"
#include "dialogs/SizeCheckServices.h"
#include "dialogs/mfpMailSendDlogDelegate.h"
#include "dialogs/mfpSavePCDlog.h"
#include "oneclick/OneClick.h"
#include "oneclick/settings/TaskSettingsDialog.h"
#include "oneclick/settings/TaskSettingsWindow.h"
#include "pictureview/mfpPicViewManage.h"
#include "platform/acquira/SaneOptionsDialog.h"
#include "platform/acquira/ScanEvents.h"
#include "platform/classic/FourCharCode.h"
#include "platform/foundation/AlertPresenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/StringTable.h"
#include "platform/inspekta/mfpInspektaDelegate.h"
#include "platform/setora/HistoryManager.h"
#include "platform/setora/PreferenceManager.h"
#include "preferences/mfpApplPrefDelegate.h"
#include "scanning/ADFDirectionDlog.h"
#include "scanning/LoadScanDialogs.h"
#include "scanning/action/mfpScanActionController.h"
#include "scanning/modes/mfpPicViewControl_BOOK.h"
#include "support/SaneTestBackend.h"
#include "support/TempDir.h"
#include "uikit/BGView.h"
#include "uikit/ImageCustomButton.h"
#include "uikit/MMButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using namespace core;

namespace {

// Calls `answer` with the modal dialog once one is up. A dialog may come late: the program lets a
// press that acts on the device wait for the scanner probe first, running events meanwhile.
void whenADialogIsUp(std::function<void(QDialog*)> answer)
{
    // On the heap because this function returns long before a dialog appears; the timer deletes
    // itself once it has done its work.
    auto* poll = new QTimer;
    // Shared with the slot, which goes on reading it after this function has returned.
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    QObject::connect(poll, &QTimer::timeout, [poll, waited, answer = std::move(answer)] {
        // Anything modal that is not a QDialog counts as no dialog yet, and the polling goes on.
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog && waited->elapsed() < 30000)
            return;
        // Stopped before the answer is given, so that events run by the answer cannot bring a
        // second call.
        poll->stop();
        poll->deleteLater();
        if (dialog)
            answer(dialog);
        else
            ADD_FAILURE() << "no dialog came up within 30 s";
    });
    // Polls every 10 ms. The caller arms this first and then makes the call that opens the dialog,
    // since that call does not return until the dialog is closed.
    poll->start(10);
}

// The values that pass the start checks: a 24-bit screen, enough free space and no other running
// copy.
mfpAppDelegate::Environment healthyMachine()
{
    return {[] { return 24; }, [] { return true; }, [](const std::vector<pid_t>&) { return false; }};
}

// A user's machine in a temporary folder: home, settings, cache and runtime
// folders, SANE's test scanner, and alerts answered without a display.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the first start, so that the program's files are looked for and made under
        // the temporary home.
        setenv("HOME", m_home.path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_home / ".config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (m_home / ".cache").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (m_home / "run").c_str(), 1);
        setenv("SANE_CONFIG_DIR", (std::filesystem::path(ORVELLO_RESOURCE_DIR) / "sane").c_str(), 1);
        orvello::test::KeepSaneTestBackendLoaded();
        // Just the runtime folder is made here. The settings and cache folders are left to the
        // program, since the first-start test checks that it makes them.
        std::filesystem::create_directories(m_home / "run");
        // In place before any start, so an alert is recorded and answered and does not hold up the
        // test with a window.
        SetAlertPresenter(m_alerts);
        // A test that changes m_devices afterwards has to call setDefaults again for the new list
        // to count.
        mfpAppDelegate::setDefaults(healthyMachine, m_devices);
        resetProcessState();
    }

    void TearDown() override
    {
        // The delegate was built with links from the task settings and goes before them. The
        // browser's pointer to the settings is withdrawn in between, so it does not outlive them.
        m_delegate.reset();
        InstallProgramBrowser(nullptr);
        m_taskSettings.reset();
        AppDelegateBridge::destroySharedAppDelegateBridge();
        resetProcessState();
        mfpAppDelegate::setDefaults({});
        platform::SetAlertPresenter(nullptr);
    }

    static void SetAlertPresenter(const std::shared_ptr<platform::ScriptedAlertPresenter>& presenter)
    {
        platform::SetAlertPresenter(presenter);
    }

    static void resetProcessState()
    {
        // Plain values first, then the start values a process begins with. Nothing here touches
        // the files, so what is stored survives for the next start.
        gMFPGlobal = MFPGlobal {};
        SeedStartValues(gMFPGlobal);
        // The shared managers are dropped too, or values they hold in memory could pass for stored
        // ones in the next start.
        platform::PreferenceManager::resetSharedManager();
        platform::HistoryManager::resetHistoryManager();
    }

    // The launch, and the look for scanners that runs on after it.
    bool start()
    {
        // A refused launch is handed on without waiting for scanners.
        if (!startWithoutWaiting())
            return false;
        waitForDevices();
        return true;
    }

    // Returns as soon as the launch is done, while the look for scanners may still be running.
    // Tests use it directly when they check the time in between.
    bool startWithoutWaiting()
    {
        // The order matters: the browser, the neighbours and the delegate are each given something
        // of the task settings, so those are made first.
        m_taskSettings =
            std::make_unique<ProgramTaskSettings>(AppDelegateBridge::sharedAppDelegateBridge(), m_feederDirection);
        InstallProgramBrowser(m_taskSettings.get());
        m_windowNeighbours = std::make_unique<ProgramMainWindowNeighbours>(
            AppDelegateBridge::sharedAppDelegateBridge(), *m_taskSettings);
        m_delegate =
            std::make_unique<AppDelegate>(m_taskSettings->link(), m_taskSettings->legacyLink(), *m_windowNeighbours);
        return m_delegate->awakeFromNib();
    }

    static bool waitForDevices()
    {
        QDeadlineTimer deadline(30000);
        // The search ends for the program when its result is handled on this thread, so sleeping
        // would not do: events must be processed meanwhile.
        while (AppDelegateBridge::sharedAppDelegateBridge().isAwaitingDevices() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Tells an answer from the deadline running out, for the tests that have to know.
        return !AppDelegateBridge::sharedAppDelegateBridge().isAwaitingDevices();
    }

    // The quit sequence, then everything the process would lose.
    void quit()
    {
        // Comes before anything is destroyed, since it is here that the program writes what it
        // wants to keep and clears its work folder.
        m_delegate->applicationWillTerminate();
        m_delegate.reset();
        // Withdrawn while its target still exists; the next line destroys the settings it points
        // to.
        InstallProgramBrowser(nullptr);
        m_taskSettings.reset();
        AppDelegateBridge::destroySharedAppDelegateBridge();
        resetProcessState();
    }

    // Reads the file anew at each call, so it shows what is on disk and not what the program holds
    // in memory.
    QVariantMap storedPreferences() const
    {
        return platform::plist::readFile(m_home / ".config/orvello/Preferences.plist").value.toMap();
    }

    orvello::test::TempDir m_home;
    std::shared_ptr<platform::ScriptedAlertPresenter> m_alerts = std::make_shared<platform::ScriptedAlertPresenter>();
    // The SANE test device. Tests replace this function to have other scanners connected.
    platform::AvailableDeviceProvider m_devices = [] {
        return std::vector<platform::AvailableDevice> {{"test:0", "Noname", "frontend-tester", false}};
    };
    scanning::mfpScanADFDirectionDlogDelegate m_feederDirection;
    // This and the two members below are declared in the order they are built, so destruction runs
    // from the delegate back to the settings.
    std::unique_ptr<ProgramTaskSettings> m_taskSettings;
    std::unique_ptr<ProgramMainWindowNeighbours> m_windowNeighbours;
    std::unique_ptr<AppDelegate> m_delegate;
};

// Scanners the test hands to the look for scanners when it chooses: the look
// runs on a thread of its own and waits for them.
class HeldDevices {
public:
    // The returned function refers to this object, which therefore has to be declared before the
    // start that uses it and live beyond its quit.
    platform::AvailableDeviceProvider provider()
    {
        return [this] {
            std::unique_lock lock(m_mutex);
            ++m_asked;
            m_changed.notify_all();
            // The condition is checked before sleeping, so a look that begins after the answer was
            // given returns at once, and later looks get the same list.
            m_changed.wait(lock, [this] { return m_answer.has_value(); });
            // Copied while the lock is held; the stored answer stays for further looks.
            return *m_answer;
        };
    }
    void answer(std::vector<platform::AvailableDevice> devices)
    {
        // The lock covers both the change and the wake-up, so a look cannot check the condition
        // and fall asleep between the two.
        const std::lock_guard lock(m_mutex);
        m_answer = std::move(devices);
        m_changed.notify_all();
    }
    // Answers nothing, so that no look waits on after the test.
    ~HeldDevices() { answer({}); }

private:
    // Guards the members below, which the test's thread and the searching thread both use.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_asked = 0;
    // Optional because an empty list is a real answer, no scanner found, and must differ from no
    // answer yet.
    std::optional<std::vector<platform::AvailableDevice>> m_answer;
};

// Keeps the program running for the whole time, so timers and queued calls get their turn, which a
// sleep would hold back.
void settle(int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Collects the main menu's buttons that need a scanner, from the scan, link and one-click pages
// plus the custom button. The browse buttons are left out on purpose: they work without a device.
std::vector<uikit::MMButton*> deviceButtons(const MainMenuWindow& window)
{
    std::vector<uikit::MMButton*> buttons(window.oScanButtons.begin(), window.oScanButtons.end());
    buttons.insert(buttons.end(), window.oLinkPageButtons.begin(), window.oLinkPageButtons.end());
    buttons.insert(buttons.end(), window.oOneClickButtons.begin(), window.oOneClickButtons.end());
    buttons.push_back(window.oCustomButton);
    return buttons;
}

} // namespace

TEST_F(StartupTest, FirstStartMakesFoldersAndPreferencesAndShowsTheModelsButtons)
{
    ASSERT_TRUE(start());
    EXPECT_TRUE(m_alerts->shown().empty());
    // Looked up while the program still runs: the preferences are written by the start, not just
    // by the quit.
    EXPECT_TRUE(std::filesystem::is_regular_file(m_home / ".config/orvello/Preferences.plist"));
    EXPECT_TRUE(std::filesystem::is_directory(m_home / ".cache/orvello/work/LINECACHE"));
    EXPECT_TRUE(std::filesystem::is_directory(m_home / ".cache/orvello/work/QPX"));
    EXPECT_TRUE(std::filesystem::is_directory(m_home / ".cache/orvello/work/SCN_MFP"));
    // The device is listed as Noname frontend-tester; the name seen here is the one the printer
    // database gives it.
    EXPECT_EQ(gMFPGlobal.currentModelName.utf8(), "Tamix Test Scanner");
    EXPECT_EQ(gMFPGlobal.printerPrefs.size(), 1u) << "one settings record for the one scanner";

    // The test scanner's panel buttons can be linked: once it is found, the simplified window is the one shown.
    ASSERT_NE(MFPSimplifiedMainWindow::sharedSimplifiedWindow(), nullptr);
    EXPECT_TRUE(MFPSimplifiedMainWindow::sharedSimplifiedWindow()->isVisible());
    const MainMenuWindow* window = m_delegate->window();
    // Read from the main-menu window although the simplified one is showing: its buttons are set
    // up for the model all the same.
    EXPECT_EQ(window->oScanButtons[0]->tag(), kButtonFlatbed);
    EXPECT_EQ(window->oScanButtons[1]->tag(), kButtonFeeder);
    EXPECT_FALSE(window->oScanButtons[2]->isVisibleInPlace()) << "the test scanner has no third source";
    EXPECT_EQ(window->oScanButtons[0]->text(), "Flatbed");
    EXPECT_EQ(window->oBrowseButtons[0]->tag(), kButtonMyBox);
    // Seven panel buttons: the link page with its one-click buttons, no eighth link button.
    EXPECT_EQ(window->oLinkPageButtons[0]->tag(), kOneClickSave);
    // The page with eight task buttons and the row of link buttons are separate lists: the eighth
    // task is present while the eighth link button is hidden.
    EXPECT_EQ(window->oLinkPageButtons[7]->tag(), kOneClickPDF);
    EXPECT_TRUE(window->oLinkButtons[7]->isHidden());
    EXPECT_EQ(m_delegate->currentTabNo(), 0);

    quit();
    EXPECT_TRUE(std::filesystem::exists(m_home / ".config/orvello/Preferences.plist"));
    EXPECT_FALSE(std::filesystem::exists(m_home / ".cache/orvello/work")) << "the last copy removes the work folder";
    // Both begin at -1, so the 0 expected below shows that the call has written a value.
    std::int32_t userInterface = -1, pushScan = -1;
    mfp_Util_ReadPID_INFO(&userInterface, &pushScan);
    EXPECT_EQ(userInterface, 0);
}

TEST_F(StartupTest, SecondStartAddsNoRecordAndTheWindowComesBackWhereItWas)
{
    ASSERT_TRUE(start());
    // A place that differs from where a first start puts the window, so that finding it again is
    // no accident.
    m_delegate->window()->move(100, 30);
    quit();

    ASSERT_TRUE(start());
    // The scanner was recorded by the first start; the second has to find that record and not add
    // another for the same device.
    EXPECT_EQ(gMFPGlobal.printerPrefs.size(), 1u);
    EXPECT_EQ(m_delegate->window()->pos(), QPoint(100, 30));
    quit();
}

TEST_F(StartupTest, AStoredPositionOffTheScreenIsPulledBackOntoIt)
{
    ASSERT_TRUE(start());
    m_delegate->window()->move(5000, 4000);
    quit();

    ASSERT_TRUE(start());
    // Asked of the screen the window is on now, with panels and docks already taken off.
    const QRect available = m_delegate->window()->screen()->availableGeometry();
    // The frame is tested, not just the contents, so the title bar has to be on the screen too.
    EXPECT_TRUE(available.contains(m_delegate->window()->frameGeometry())) << "on screen again";
    quit();
}

TEST_F(StartupTest, QuitIsRefusedWhileWorkRuns)
{
    ASSERT_TRUE(start());
    mfpAppDelegate& controller = AppDelegateBridge::sharedAppDelegateBridge().controller();
    // The starting point: with nothing running the answer is yes, so each refusal below comes from
    // the one condition set before it.
    EXPECT_TRUE(controller.applicationShouldTerminate());
    gMFPGlobal.scanBusy = 1;
    EXPECT_FALSE(controller.applicationShouldTerminate());
    gMFPGlobal.scanBusy = 0;
    // Each blocker is lifted again before the next is tried; left in place, it would hide whether
    // the next one works.
    if (MFPMainWindow* current = MFPMainWindow::currentMainWindow()) {
        current->setAcceptsLeftMouseEvent(false);
        EXPECT_FALSE(controller.applicationShouldTerminate()) << "a busy main window";
        current->setAcceptsLeftMouseEvent(true);
    }
    // The detail window exists from the start but is hidden. Being shown is what blocks the quit,
    // as the check before and after show().
    platform::mfpInspektaDelegate* detail = pictureview::mfpPicViewManage::shared().inspektaDelegate();
    ASSERT_NE(detail, nullptr) << "the picture-view manager makes the detail window's delegate at start";
    ASSERT_NE(detail->window(), nullptr);
    EXPECT_FALSE(detail->window()->isVisible());
    detail->window()->show();
    EXPECT_FALSE(controller.applicationShouldTerminate()) << "the detail window is shown";
    detail->window()->hide();
    // With the last blocker gone the quit is allowed again, so none of the steps above has left
    // something behind.
    EXPECT_TRUE(controller.applicationShouldTerminate());
    quit();
}

TEST_F(StartupTest, FailingEnvironmentChecksAlertAndEndTheStart)
{
    // The status is 1 for a machine that fails a check and 0 for a second copy, which is no error.
    struct Case {
        const char* name;
        mfpAppDelegate::Environment environment;
        int exitStatus;
    };
    const Case cases[] = {
        {"no free space", {[] { return 24; }, [] { return false; }, [](const std::vector<pid_t>&) { return false; }},
            1},
        {"8-bit screen", {[] { return 8; }, [] { return true; }, [](const std::vector<pid_t>&) { return false; }}, 1},
        // Another copy: the alert, then a quiet end.
        {"another copy", {[] { return 24; }, [] { return true; }, [](const std::vector<pid_t>&) { return true; }}, 0},
    };
    for (const Case& c : cases) {
        // A new presenter for each case, so the count of one alert below belongs to this case
        // alone.
        m_alerts = std::make_shared<platform::ScriptedAlertPresenter>();
        SetAlertPresenter(m_alerts);
        // Copied into the lambda, which answers with this case's machine when mfpMain asks for it.
        const auto environment = c.environment;
        mfpAppDelegate::setDefaults([environment] { return environment; }, m_devices);
        // The program's real entry point is used, because the exit status is part of what is
        // checked.
        EXPECT_EQ(mfpMain({"orvello"}), c.exitStatus) << c.name;
        ASSERT_EQ(m_alerts->shown().size(), 1u) << c.name;
        EXPECT_EQ(m_alerts->shown()[0].level, 0) << c.name;
        EXPECT_FALSE(m_alerts->shown()[0].message.isEmpty()) << c.name;
        // A refused start must end before any settings are written.
        EXPECT_FALSE(std::filesystem::exists(m_home / ".config/orvello/Preferences.plist")) << c.name;
        resetProcessState();
    }
}

// A copy that must not run and shows why on a display ends when the session
// asks it to, though nobody answers the alert.
TEST_F(StartupTest, ASigtermEndsACopyThatWaitsOnItsRefusal)
{
    // The scripted presenter would answer at once. This one puts up a real modal window and waits,
    // which is the situation to be tested.
    platform::SetAlertPresenter(std::make_shared<ProgramAlertPresenter>());
    mfpAppDelegate::setDefaults(
        [] {
            return mfpAppDelegate::Environment {
                [] { return 24; }, [] { return true; }, [](const std::vector<pid_t>&) { return true; }};
        },
        m_devices);
    bool signalled = false;
    QTimer signalOnceShown;
    QObject::connect(&signalOnceShown, &QTimer::timeout, [&] {
        // Sent once and not before the alert is up, so that the signal meets the program while it
        // waits in the alert.
        if (QApplication::activeModalWidget() && !signalled) {
            signalled = true;
            ::kill(::getpid(), SIGTERM);
        }
    });
    signalOnceShown.start(50);
    // The way out if the signal has no effect: after 20 seconds the alert is closed from here and
    // the test fails, where it would otherwise hang.
    bool gaveUp = false;
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [&] {
        gaveUp = true;
        if (QWidget* alert = QApplication::activeModalWidget())
            alert->close();
    });
    giveUp.start(20000);

    // Both timers are running by now, as this call does not return until the refusal has been
    // dealt with.
    EXPECT_EQ(mfpMain({"orvello"}), 0);
    EXPECT_TRUE(signalled) << "the refusal was shown";
    EXPECT_FALSE(gaveUp) << "the alert outlived the signal";
    // The signalled copy wrote nothing either: it belongs to the refused starts.
    EXPECT_FALSE(std::filesystem::exists(m_home / ".config/orvello/Preferences.plist"));
    ResumeAlerts();
}

// The cache folder moved away under a stored scan folder: this once ended
// every start with status 1 and no word.
TEST_F(StartupTest, AStoredScanFolderThatIsGoneFallsBackToTheDefaultWithOneAlert)
{
    // A complete run first, so that there is a real preferences file to alter.
    ASSERT_TRUE(start());
    quit();
    const auto prefsFile = m_home / ".config/orvello/Preferences.plist";
    QVariantMap stored = storedPreferences();
    QVariantMap state = stored.value("State").toMap();
    // Neither this folder nor its parent is ever made, so the stored path leads nowhere.
    const QString gone = QString::fromStdString((m_home / "moved-away/scans").string());
    state.insert("scanTempDir", gone);
    // toMap() gives a copy, so the changed inner map has to be put back into the outer one before
    // writing.
    stored.insert("State", state);
    ASSERT_EQ(platform::plist::writeFile(prefsFile, stored), platform::noErr);

    ASSERT_TRUE(start());
    // The one alert names the lost folder, and the start goes on with the work folder in its
    // place.
    ASSERT_EQ(m_alerts->shown().size(), 1u);
    EXPECT_TRUE(m_alerts->shown()[0].message.contains(gone));
    EXPECT_EQ(gMFPGlobal.scanTempDir, gMFPGlobal.workDir);
    EXPECT_TRUE(std::filesystem::is_directory(m_home / ".cache/orvello/work/SCN_MFP"));
    quit();
    // The quit has stored something other than the lost path, which is why the next start has
    // nothing to report.
    EXPECT_NE(storedPreferences().value("State").toMap().value("scanTempDir").toString(), gone);

    ASSERT_TRUE(start());
    // The presenter is the same as before, so the count still holds the alert of the second start
    // and must not have grown.
    EXPECT_EQ(m_alerts->shown().size(), 1u) << "told once, not at every start";
    quit();
}

TEST_F(StartupTest, AMissingPrinterDatabaseAlertsAndEndsWithoutWritingPreferences)
{
    // An existing but empty folder: the resources are found, the printer database in them is not.
    orvello::test::TempDir emptyResources;
    setenv("ORVELLO_RESOURCE_DIR", emptyResources.path().c_str(), 1);
    EXPECT_EQ(mfpMain({"orvello"}), 1);
    // Taken back before the first ASSERT, which would leave the function and pass the setting on
    // to later tests.
    unsetenv("ORVELLO_RESOURCE_DIR");
    ASSERT_FALSE(m_alerts->shown().empty());
    EXPECT_EQ(m_alerts->shown().back().level, 0);
    const QVariantMap stored = storedPreferences();
    // True whether no file was written or one without a printer in it; what matters is that no
    // chosen printer was stored.
    EXPECT_FALSE(stored.contains("currentPrinterName"));
}

TEST_F(StartupTest, ThePrinterIsTheDriversThenTheLastOneThenTheTopPriorityOne)
{
    m_devices = [] {
        return std::vector<platform::AvailableDevice> {
            {"tamix:fs110", "Tamix", "FS-110", false}, {"tamix:mx720", "Tamix", "MX-720", false}};
    };
    // Needed after the change above: SetUp has already handed over the earlier function.
    mfpAppDelegate::setDefaults(healthyMachine, m_devices);

    ASSERT_TRUE(start());
    EXPECT_EQ(gMFPGlobal.currentModelName.utf8(), "Tamix MX-720") << "nothing chosen yet: the top priority";
    quit();

    // Set between quit() and start(): the quit has just reset the globals and the start does not,
    // so the name is still there when the printer is chosen.
    gMFPGlobal.driverName = platform::Str255("tamix:fs110");
    ASSERT_TRUE(start());
    EXPECT_EQ(gMFPGlobal.currentModelName.utf8(), "Tamix FS-110") << "the scanner driver names it";
    quit();

    // The driver name was cleared by the quit, so the choice can come from the stored preferences
    // alone. Without them MX-720 would win, as in the first start.
    ASSERT_TRUE(start());
    EXPECT_EQ(gMFPGlobal.currentModelName.utf8(), "Tamix FS-110") << "the one selected last time";
    quit();

    // The stored printer is no longer connected, so the choice has to fall back to one that is.
    m_devices = [] { return std::vector<platform::AvailableDevice> {{"tamix:mx720", "Tamix", "MX-720", false}}; };
    mfpAppDelegate::setDefaults(healthyMachine, m_devices);
    ASSERT_TRUE(start());
    EXPECT_EQ(gMFPGlobal.currentModelName.utf8(), "Tamix MX-720") << "the last one is gone";
    quit();
}

TEST_F(StartupTest, AFolderStartShowsTheFoldersMode)
{
    std::filesystem::create_directories(m_home / "Scans");
    // Stands for what the command line would have set; it has to be there before the start, which
    // reads it.
    gMFPGlobal.launchMode = kLaunchWithFolder;
    gMFPGlobal.folderArgPath = QString::fromStdString((m_home / "Scans").string());
    ASSERT_TRUE(start());
    EXPECT_EQ(gMFPGlobal.MediaMode, kMediaDisk);
    EXPECT_EQ(gMFPGlobal.adfMode, 0);
    quit();
}

// The program's resources with the test scanner's model taken out of the
// printer database: SANE's test device is then a scanner the database does not know.
class UnknownScannerTest : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        const std::filesystem::path resources(ORVELLO_RESOURCE_DIR);
        // Builds a copy of the resource folder out of links. The models folder is skipped because
        // it has to be a real folder from which one file can be missing.
        for (const auto& entry : std::filesystem::directory_iterator(resources)) {
            if (entry.path().filename() != "models")
                std::filesystem::create_directory_symlink(entry.path(), m_resources / entry.path().filename());
        }
        std::filesystem::create_directories(m_resources / "models");
        for (const auto& entry : std::filesystem::directory_iterator(resources / "models")) {
            // The one model file left out is what makes the test device unknown; the other models
            // are still recognised.
            if (entry.path().filename() != "TamixTestScanner.plist")
                std::filesystem::create_symlink(entry.path(), m_resources / "models" / entry.path().filename());
        }
        // Set after the base SetUp and before any start, so the program finds the altered
        // resources when it looks for the database.
        setenv("ORVELLO_RESOURCE_DIR", m_resources.path().c_str(), 1);
    }

    void TearDown() override
    {
        // The program is taken down while its resource folder is still the one it was started
        // with; the variable goes afterwards.
        StartupTest::TearDown();
        unsetenv("ORVELLO_RESOURCE_DIR");
    }

    orvello::test::TempDir m_resources;
};

TEST_F(UnknownScannerTest, AScannerTheDatabaseDoesNotKnowIsAPrinterWithItsOwnRecord)
{
    // A known model beside it stays the default; the scanner's driver picks the unknown one.
    m_devices = [] {
        return std::vector<platform::AvailableDevice> {
            {"tamix:fs110", "Tamix", "FS-110", false}, {"test:0", "Noname", "frontend-tester", false}};
    };
    mfpAppDelegate::setDefaults(healthyMachine, m_devices);
    // Without this the known model would be chosen, and the unknown one would go untested.
    gMFPGlobal.driverName = platform::Str255("test:0");
    ASSERT_TRUE(start());
    // With no database entry the name is put together from the maker and the model the device
    // reports.
    EXPECT_EQ(gMFPGlobal.currentModelName.utf8(), "Noname frontend-tester");
    // Kept by value to compare after the second start, since the quit resets the globals.
    const platform::Str255 dbFileName = gMFPGlobal.currentDBFileName;
    EXPECT_EQ(gMFPGlobal.printerPrefs.size(), 2u) << "a settings record for each scanner";
    const MainMenuWindow* window = m_delegate->window();
    EXPECT_TRUE(window->windowTitle().contains("Noname frontend-tester"));
    EXPECT_EQ(window->oScanButtons[0]->tag(), kButtonFlatbed);
    EXPECT_EQ(window->oScanButtons[1]->tag(), kButtonFeeder) << "the test device has a feeder";
    EXPECT_EQ(window->oOneClickButtons[0]->tag(), kOneClickSave) << "no panel buttons: the plain one-click page";

    // Its settings come from what the device offers.
    ScanPref flatbed;
    ASSERT_TRUE(
        AppDelegateBridge::sharedAppDelegateBridge().controller().printerSettings().mGetCurrentScanPref(0, flatbed));
    EXPECT_EQ(flatbed.numTypes, 4);
    // sheetType is the index of the selected entry, so the values below belong to the type in use.
    const ScanTypeInfo& colour = flatbed.typeInfo[static_cast<std::size_t>(flatbed.sheetType)];
    EXPECT_EQ(colour.resolution, 300);
    EXPECT_LT(colour.numMoires, 0) << "a correction only known devices make";
    platform::Str255 dsName;
    ASSERT_EQ(gMFPGlobal.modelDesc->getTwainDSName(1, dsName), platform::noErr);
    // The data source name of an unknown scanner is its SANE device name, the same string that
    // chose it above.
    EXPECT_EQ(dsName.utf8(), "test:0");
    quit();

    ASSERT_TRUE(start());
    EXPECT_EQ(gMFPGlobal.currentDBFileName, dbFileName) << "the one selected last time";
    // Still two: the unknown scanner must be recognised as the same one, or every start would add
    // another record.
    EXPECT_EQ(gMFPGlobal.printerPrefs.size(), 2u) << "its own record is found again";
    quit();
}

TEST_F(StartupTest, AnUntickedShowAtStartBoxStaysUntickedAtTheNextStart)
{
    ASSERT_TRUE(start());
    // The box is ticked at first, so the click below unticks it.
    ASSERT_TRUE(m_delegate->window()->oStartUpOpenCB->isChecked());
    m_delegate->window()->oStartUpOpenCB->click();
    quit();
    // Read from the file after the quit, so it is the stored value that is checked.
    EXPECT_EQ(storedPreferences().value("openMainWindowAtStart").toInt(), 0);

    ASSERT_TRUE(start());
    EXPECT_FALSE(m_delegate->window()->oStartUpOpenCB->isChecked()) << "the box shows what is stored";
    // The stored choice has two effects, and both are needed: hiding the main menu alone would
    // leave no window at all.
    EXPECT_FALSE(m_delegate->window()->isVisible()) << "the browser opens instead of the main-menu window";
    EXPECT_TRUE(browser::BrowserController::sharedBrowserController().isVisible());
    quit();
    // Checked once more, since the second run writes the preferences again and must not turn the
    // box back on.
    EXPECT_EQ(storedPreferences().value("openMainWindowAtStart").toInt(), 0);
}

TEST_F(StartupTest, NoButtonLeavesTheProgramWithoutAVisibleWindow)
{
    ASSERT_TRUE(start());
    MainMenuWindow* window = m_delegate->window();
    // Buttons that open a modal window (the preferences) get it closed again.
    QTimer closer;
    // A click that opens a modal dialog does not return until the dialog is gone, so it has to be
    // closed from a timer that fires inside the dialog's own event loop.
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    closer.start(10);
    // The list is taken once, before the first click, so buttons that appear later are not
    // visited.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // Asks whether the button would show if the window did. The window itself may be hidden,
        // as a click can bring up the simplified window or the browser.
        if (!button->isVisibleTo(window) || !button->isEnabled())
            continue;
        button->click();
        QApplication::processEvents();
        // A second click puts a box or toggle back, so the next button is tried in the state the
        // window had before.
        if (button->isCheckable())
            button->click();
        // Whichever window is current after the click, there must be one and it must be on screen.
        const MFPMainWindow* current = MFPMainWindow::currentMainWindow();
        ASSERT_TRUE(current && current->isVisible())
            << button->text().toStdString() << " tag " << button->objectName().toStdString();
    }
    quit();
}

TEST_F(StartupTest, TheScanAtOnceBoxStaysClearOfTheTaskButtons)
{
    struct Case {
        const char* name;
        platform::AvailableDevice device;
    };
    const Case cases[] = {
        {"link page", {"test:0", "Noname", "frontend-tester", false}},
        {"plain page", {"tamix:fs110", "Tamix", "FS-110", false}},
    };
    for (const Case& c : cases) {
        // A local copy for the lambda, which hands out this case's device when the start asks.
        const platform::AvailableDevice device = c.device;
        mfpAppDelegate::setDefaults(
            healthyMachine, [device] { return std::vector<platform::AvailableDevice> {device}; });
        ASSERT_TRUE(start()) << c.name;
        MainMenuWindow* window = m_delegate->window();
        const bool linkPage = AppDelegateBridge::sharedAppDelegateBridge().isSFSPrinter();
        // Printers with linkable panel buttons use page 3 and its own box, the others page 2; the
        // box and the buttons must come from the same page.
        QWidget* page = window->oViews[linkPage ? 3 : 2];
        const QCheckBox* box = linkPage ? window->oImmidiateScan_SFS : window->oImmidiateScan;
        EXPECT_TRUE(page->rect().contains(box->geometry())) << c.name;
        EXPECT_GE(box->width(), box->sizeHint().width()) << c.name << ": the text fits";
        for (const uikit::MMButton* button : page->findChildren<uikit::MMButton*>()) {
            if (button->isVisibleInPlace()) {
                // Each button is grown by 3 pixels on every side first, so a box that merely
                // touches a button fails too.
                EXPECT_FALSE(button->geometry().adjusted(-3, -3, 3, 3).intersects(box->geometry()))
                    << c.name << ": button " << button->tag();
            }
        }
        quit();
    }
}

TEST_F(StartupTest, ThePreferencesRunTakesTheChosenSaveFolder)
{
    ASSERT_TRUE(start());
    const QString before = gMFPGlobal.autoSaveDir.pathNSStr;
    const std::filesystem::path chosen = m_home / "Chosen";
    std::filesystem::create_directories(chosen);
    // Set by hand so that the check after accepting can tell that choosing a new folder has
    // cleared it.
    gMFPGlobal.todayDir.ok = true;

    // Cancel changes nothing.
    whenADialogIsUp([](QDialog* dialog) { dialog->reject(); });
    // Returns when the dialog has been closed, so the values can be compared directly afterwards.
    AppDelegateBridge::sharedAppDelegateBridge().preferenceAction();
    EXPECT_EQ(gMFPGlobal.autoSaveDir.pathNSStr, before);

    // Capturing by reference works because the answer runs inside the preferenceAction() call
    // below, while the locals still exist.
    whenADialogIsUp([&](QDialog* dialog) {
        preferences::mfpApplPrefDelegate& controller =
            AppDelegateBridge::sharedAppDelegateBridge().controller().preferencesWindow();
        // Chooses the folder through the basic tab itself, past the system's folder dialog;
        // accept() then takes it over as the OK button would.
        EXPECT_TRUE(controller.basicTab().mAct_SelectFolder(QString::fromStdString(chosen.string())));
        dialog->accept();
    });
    AppDelegateBridge::sharedAppDelegateBridge().preferenceAction();
    EXPECT_EQ(gMFPGlobal.autoSaveDir.pathNSStr, QString::fromStdString(chosen.string()));
    EXPECT_FALSE(gMFPGlobal.todayDir.ok);
    EXPECT_EQ(preferences::changePrinter, 0);
    EXPECT_TRUE(m_alerts->shown().empty());
    quit();
}

namespace {

// The browser's folder view shows the pictures of the chosen folder through
// the disk mode controller made at start.
TEST_F(StartupTest, TheFolderViewShowsThePicturesOfTheChosenFolder)
{
    ASSERT_TRUE(start());
    const std::filesystem::path folder = m_home / "Pictures" / "Trip";
    std::filesystem::create_directories(folder);
    for (int i = 0; i < 3; ++i) {
        QImage picture(40, 30, QImage::Format_RGB32);
        // The hue steps by 90 degrees, giving three different pictures.
        picture.fill(QColor::fromHsv(i * 90, 200, 200));
        ASSERT_TRUE(
            picture.save(QString::fromStdString((folder / ("P" + std::to_string(i) + ".jpg")).string()), "JPEG"));
    }
    // Set before the view mode is changed, so the disk controller finds the folder when it runs.
    SaveFolders().mSetPicFolder(QString::fromStdString(folder.string()));
    // As the program's start connects them.
    AppDelegateBridge& bridge = AppDelegateBridge::sharedAppDelegateBridge();
    dialogs::PictureViewDialogs pictureViewDialogs;
    ConnectPictureView(bridge, pictureViewDialogs);

    auto& browser = browser::BrowserController::sharedBrowserController();
    // View mode 5 is the one that is served by the disk controller, as the kind checked below
    // shows.
    ASSERT_TRUE(browser.setViewMode(5, true));
    browser::MediaViewController* controller = browser.picView().mGetCurrentViewController();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->kind(), browser::MediaViewController::Kind::Disk);
    // Loads the folder; the pictures are looked for after this call.
    controller->mExecute();
    EXPECT_TRUE(controller->mGetHasImage());
    EXPECT_EQ(pictureview::mfpPicViewManage::shared().currentViewFiles().size(), 3);
    // Leaves the folder view before the picture view is disconnected.
    browser.setViewMode(0, true);
    DisconnectPictureView();
    quit();
}

} // namespace

namespace {

// A scan action started in the running program scans with the program's
// scanner and reaches the program's turn-over guide, save and mail dialogs,
// launch controller, task settings window and the picture view's save
// engine, which writes its pages.
TEST_F(StartupTest, AScanActionInTheRunningProgramSavesThroughTheProgramsOwnParts)
{
    // As the program's start makes and connects them.
    QObject scanDialogs;
    // The dialogs are made before the start, in the order the program itself follows, so the
    // started program finds them.
    scanning::LoadScanDialogs(&scanDialogs, m_feederDirection);
    QObject saveDialogs;
    dialogs::CreateSharedDialogs(&saveDialogs);
    ASSERT_TRUE(start());
    dialogs::PictureViewDialogs pictureViewDialogs;
    ConnectPictureView(AppDelegateBridge::sharedAppDelegateBridge(), pictureViewDialogs);
    const scanning::action::ScanActionNeighbours program = scanning::action::ProgramNeighbours();
    EXPECT_EQ(static_cast<QObject*>(program.duplexGuide), gMFPGlobal.sharedScanADFDuplexDlog);
    // Without this the comparison above would also pass with both pointers null. The save dialog
    // is checked twice for the same reason.
    EXPECT_NE(program.duplexGuide, nullptr);
    EXPECT_EQ(program.saveDialog, dialogs::mfpSavePCDlog::shared());
    EXPECT_EQ(program.mailDialog, dialogs::mfpMailSendDlogDelegate::shared());
    EXPECT_NE(program.saveDialog, nullptr);
    EXPECT_EQ(program.saveEngine, &pictureview::mfpPicViewManage::shared().saveEngine());
    // The program's launch controller (its hand-offs) and task settings window.
    EXPECT_NE(program.launchController, nullptr);
    EXPECT_EQ(program.launchController, AppDelegateBridge::sharedAppDelegateBridge().controller().launchLink());
    EXPECT_NE(program.oneClickSettings, nullptr);

    const std::filesystem::path out = m_home / "Scans";
    std::filesystem::create_directories(out);
    // A minimal action: save as JPEG under the name IMG into the given folder, with a single scan
    // type enabled.
    ScanActionInfo info;
    info.enable = 1;
    info.autoSave = 1;
    info.folderSpec = platform::FSSpec::fromPath(out);
    info.fileName = platform::Str255("IMG");
    info.supportFileTypes = {platform::FourCharCode("JPEG")};
    info.curApplicationID = -1;
    info.scanInfo.sheetType = 0;
    info.scanInfo.typeInfo[0].enable = 1;
    // A low resolution keeps the scan small; the picture's contents do not matter here.
    info.scanInfo.typeInfo[0].resolution = 75;
    info.scanInfo.typeInfo[0].sheetSize = 12;
    {
        // In a block of its own, so the controller is gone before the picture view it saves
        // through is disconnected.
        scanning::action::mfpScanActionController run;
        run.mCalledOneClick = true;
        // Starts the run; scanning and saving go on while the loop below processes events.
        ASSERT_TRUE(run.mLaunchRaxel(&info.scanInfo, platform::Str255("test"),
            platform::FSSpec::fromPath(m_home / "OSCN_MFP"), 0, scanning::action::kActionSave, info));
        // A safety net against a hang, not a measurement.
        QDeadlineTimer limit(60000);
        // Ends when the run may be closed, when the save status reaches 0 or after 60 seconds. The
        // assertion that follows tells success from the other ways out.
        while (!run.mGetEnableTerm() && run.saveStatus() != 0 && !limit.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_EQ(run.saveStatus(), 0);
        // Called by hand once the save is over; after this step the run has to report that it may
        // be closed.
        run.mMonitorDuringSaving();
        EXPECT_TRUE(run.mGetEnableTerm());
    }
    // Loading the file proves more than its existence: the page was written completely enough to
    // be read as a picture.
    EXPECT_FALSE(QImage(QString::fromStdString((out / "IMG.jpg").string())).isNull());
    EXPECT_EQ(pictureview::mfpPicViewManage::shared().saveEngine().mGetOpenDirAfterSaveAction().path(), out);
    EXPECT_TRUE(m_alerts->shown().empty());
    DisconnectPictureView();
    // After the disconnect the neighbours no longer hand out the save engine.
    EXPECT_EQ(scanning::action::ProgramNeighbours().saveEngine, nullptr);
    quit();
}

} // namespace

// The end of a scan through the driver's own dialog: its message, and the
// windows and the menu free again whatever happened.
TEST_F(StartupTest, ADriverDialogScanEndsWithItsMessageAndFreesTheWindows)
{
    ASSERT_TRUE(start());
    mfpAppDelegate& controller = AppDelegateBridge::sharedAppDelegateBridge().controller();
    std::vector<bool> windows; // whether the other windows take clicks, at each report
    // The signal says whether a scan runs, so it is turned round here: true in the list means the
    // other windows take clicks.
    QObject::connect(
        &controller, &mfpAppDelegate::driverScanRunning, [&](bool running) { windows.push_back(!running); });

    // An empty message means that no alert may appear. The detail is optional because some events
    // come without one.
    struct Case {
        const char* what;
        int event;
        std::optional<std::int32_t> detail;
        QString message;
        int level = 0;
    };
    const Case cases[] = {
        {"cancelled", platform::ScanEventCancelled, {}, {}},
        {"done", platform::ScanEventDone, {}, {}},
        {"paper jam", platform::ScanEventError, 7, platform::LocalizedString("IDS_ERROR12_MSG_4")},
        {"cover open", platform::ScanEventError, 16, platform::LocalizedString("IDS_ERROR12_MSG_5")},
        {"held", platform::ScanEventError, 17, platform::LocalizedString("IDS_ERROR12_MSG_7")},
        {"other error", platform::ScanEventError, 99, {}},
        // A page that could not be written: the file-system message of its code.
        {"disk full", platform::ScanEventError, platform::dskFulErr, platform::LocalizedString("IDS_ERROR4_MSG_7"), 2},
        {"write failed", platform::ScanEventError, platform::ioErr, platform::LocalizedString("IDS_ERROR1_MSG_4")},
        {"no paper", platform::ScanEventNoPaper, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = m_alerts->shown().size();
        // Emptied for each case, so the list compared at the end holds this event's reports alone.
        windows.clear();
        std::int32_t detail = c.detail.value_or(0);
        // The callback is a static function and finds the controller through its last argument. An
        // event without a detail gets a null pointer, not a pointer to 0.
        mfpAppDelegate::ScanCallback(0, c.event, c.detail ? &detail : nullptr, &controller);
        const auto shown = m_alerts->shown();
        if (c.message.isEmpty()) {
            EXPECT_EQ(shown.size(), before);
        } else {
            ASSERT_EQ(shown.size(), before + 1);
            EXPECT_EQ(shown.back().message, c.message);
            EXPECT_EQ(shown.back().level, c.level);
        }
        // Holds for every event in the table: an error or a cancel must not leave the program
        // believing that it still scans.
        EXPECT_FALSE(controller.isNowScanning());
        // Exactly one entry: the end is reported a single time, and it frees the windows.
        EXPECT_EQ(windows, std::vector<bool> {true});
    }
    // The scanner could not be opened (3): no scanner.
    const std::size_t before = m_alerts->shown().size();
    // This failure is passed straight to the controller, as there was no scan that could send an
    // event.
    controller.mAfterLaunchingRaxel(3, nullptr);
    ASSERT_EQ(m_alerts->shown().size(), before + 1);
    EXPECT_EQ(m_alerts->shown().back().message, platform::LocalizedString("IDS_ERROR2_MSG_1"));
    quit();
}

TEST_F(StartupTest, FilesScannedThroughTheDriverAreCheckedForTheSaveKindsLimits)
{
    ASSERT_TRUE(start());
    mfpAppDelegate& controller = AppDelegateBridge::sharedAppDelegateBridge().controller();
    // One pixel high and grey: the limits under test are about width, so the files stay tiny even
    // at 10501 pixels.
    const auto picture = [&](const std::string& name, int width) {
        const auto path = m_home / name;
        QImage(width, 1, QImage::Format_Grayscale8).save(QString::fromStdString(path.string()));
        return platform::FSSpec::fromPath(path);
    };
    struct Case {
        const char* what;
        int width;
        int kind;
        bool passes;
        const char* message;
    };
    // Each limit is tested on both sides: kind 2 passes at 4095 and fails at 4096, kinds 3 and 4
    // fail from 10501 on, and kind 0 takes that width.
    const Case cases[] = {
        {"PICT 4095 wide", 4095, 2, true, nullptr},
        {"PICT 4096 wide", 4096, 2, false, "IDS_ERROR13_MSG_2"},
        {"PDF 10500 wide", 10500, 3, true, nullptr},
        {"PDF 10501 wide", 10501, 3, false, "IDS_ERROR4_MSG_4"},
        {"multi-page PDF 10501 wide", 10501, 4, false, "IDS_ERROR4_MSG_4"},
        {"JPEG 10501 wide", 10501, 0, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The harmless picture comes first, so a check that looked at the first file alone would
        // miss the wide one.
        controller.mSetScanedFilesBuffer({picture("small.tif", 10), picture("page.tif", c.width)}, 2);
        const std::size_t before = m_alerts->shown().size();
        EXPECT_EQ(controller.mLaunchRaxelCheckImage(c.kind, nullptr), c.passes);
        // Asks again through the save dialogs' function, which may bring a second alert. The alert
        // is therefore counted with "at least" and read at the index of the first new one.
        EXPECT_EQ(dialogs::mLaunchRaxelCheckImage(c.kind, nullptr), c.passes) << "the save dialogs ask the same";
        if (c.message) {
            ASSERT_GE(m_alerts->shown().size(), before + 1);
            EXPECT_EQ(m_alerts->shown()[before].message, platform::LocalizedString(c.message));
        }
    }
    // At most 1000 files are kept.
    controller.mSetScanedFilesBuffer(std::vector<platform::FSSpec>(1200, picture("small.tif", 10)), 1200);
    EXPECT_EQ(controller.mLRX_NumScanedFiles(), mfpAppDelegate::kMaxScanedFiles);
    controller.mClearScanedFilesBuffer();
    EXPECT_EQ(controller.mLRX_NumScanedFiles(), 0);
    quit();
}

namespace {

// Answers the scanner's own options dialog (the driver's dialog) once it is up.
void answerDriverDialog(bool accept)
{
    // Arms the answer and returns at once; it has to be called before the press that opens the
    // dialog.
    whenADialogIsUp([accept](QDialog* dialog) {
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
}

// Scans through the scanner driver's own dialog as a user does, from the
// main menu's driver button or from the browser's scan panel with its driver
// box ticked: the pages join the current document mode's grid and strip, the
// mode asks nothing of its own, the windows are free again at the end; with
// no mode current nothing takes the pages, and a cancel shows no message.
TEST_F(StartupTest, ADriverDialogScanBringsItsPagesIntoTheCurrentDocumentMode)
{
    // As the program's start makes and connects them.
    QObject scanDialogs;
    scanning::LoadScanDialogs(&scanDialogs, m_feederDirection);
    ASSERT_TRUE(start());
    AppDelegateBridge& bridge = AppDelegateBridge::sharedAppDelegateBridge();
    dialogs::PictureViewDialogs pictureViewDialogs;
    ConnectPictureView(bridge, pictureViewDialogs);
    // The mode's own questions are modal panels: any of them is a fault here,
    // noted and dismissed; the driver's dialog is answered by the test.
    QStringList questions;
    // A second watcher beside the one that answers the driver's dialog; the two look for different
    // windows and do not get in each other's way.
    QTimer questionWatch;
    QObject::connect(&questionWatch, &QTimer::timeout, [&questions] {
        QWidget* modal = QApplication::activeModalWidget();
        // The driver's own dialog is passed over, or this timer would reject the scan that the
        // test wants to accept.
        if (!modal || qobject_cast<platform::acquira::SaneOptionsDialog*>(modal))
            return;
        questions << QString::fromLatin1(modal->metaObject()->className());
        // Dismissed after being noted, so an unexpected question makes the test fail and not hang.
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    });
    questionWatch.start(20);

    mfpAppDelegate& controller = bridge.controller();
    auto& browser = browser::BrowserController::sharedBrowserController();
    MainMenuWindow* mainMenu = m_delegate->window();
    ASSERT_EQ(mainMenu->oScanButtons[3]->tag(), kButtonDriverDialog);
    // The strip may not exist before the browser has shown a document mode, which counts as no
    // pages.
    const auto stripCount = [] {
        const browser::ImageListView* strip = browser::ImageListView::sharedImageListView();
        return strip ? strip->imageCount() : 0;
    };
    // Both windows have to take clicks; one of them still blocked counts as not free.
    const auto windowsFree = [&] {
        return browser.window()->acceptsLeftMouseEvent() && mainMenu->isAcceptsLeftMouseEvent();
    };
    // One scan from `press`, the driver's dialog answered; waits for its end.
    const auto driverScan = [&](const std::function<void()>& press, bool accept) {
        // Armed before the press, because the dialog is opened from within it.
        answerDriverDialog(accept);
        press();
        // A short scan can be over by the time the press returns, so the blocked windows are
        // checked just while it still runs.
        if (controller.isNowScanning()) {
            EXPECT_FALSE(windowsFree()) << "the windows wait while the pages come";
        }
        // A safety net against a hang, not a measurement.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !controller.isNowScanning(); }, 60000));
        // Longer than the 20 ms of the question watcher, so a question that comes right at the end
        // of the scan is still noticed.
        QTest::qWait(50);
        EXPECT_TRUE(windowsFree());
        // The text after the check is built when it fails and not otherwise, so back() is not
        // called on an empty list.
        EXPECT_TRUE(m_alerts->shown().empty()) << m_alerts->shown().back().message.toStdString();
        EXPECT_TRUE(questions.isEmpty()) << questions.join(',').toStdString();
    };
    const auto pressMainMenuButton = [&] { QTest::mouseClick(mainMenu->oScanButtons[3], Qt::LeftButton); };

    {
        SCOPED_TRACE("no mode current");
        // Confirms the starting point: this part is about pages that no mode is there to take.
        ASSERT_EQ(pictureview::mfpPicViewManage::shared().mGetCurrentViewController(), nullptr);
        driverScan(pressMainMenuButton, true);
        EXPECT_EQ(scanning::modes::mfpPicViewControlScan::sharedListora(), nullptr);
        EXPECT_EQ(stripCount(), 0);
    }

    ASSERT_TRUE(browser.setViewMode(0, true));
    // The cast confirms the kind of controller that view mode 0 makes current, and gives access to
    // its grid.
    auto* book = dynamic_cast<scanning::modes::mfpPicViewControl_BOOK*>(
        pictureview::mfpPicViewManage::shared().mGetCurrentViewController());
    ASSERT_NE(book, nullptr);
    // Asks the controller at each call, so the number is the present one.
    const auto gridCount = [book] { return book->gridItemCount(); };
    {
        SCOPED_TRACE("main menu's driver button");
        // The user is on the main menu: the browser that takes the pages is not shown.
        browser.window()->hide();
        driverScan(pressMainMenuButton, true);
        EXPECT_TRUE(browser.window()->isVisible()) << "the first page brings the browser forward";
        EXPECT_EQ(gridCount(), 1);
        // The strip takes the page with its thumbnail, read on the run's worker.
        EXPECT_TRUE(QTest::qWaitFor([&] { return stripCount() == 1; }, 5000)) << stripCount();
        EXPECT_TRUE(book->mGetHasImage());
        EXPECT_TRUE(book->showsResults());
    }
    {
        SCOPED_TRACE("scan panel with the driver box");
        browser::ScanViewMgr* panel = browser::ScanViewMgr::sharedManager();
        ASSERT_NE(panel, nullptr);
        // The box makes the browser's ordinary Scan button go through the driver's dialog, which
        // is why the same helper can answer it.
        panel->openDriverCB()->click();
        ASSERT_TRUE(browser::ScanViewMgr::isOpenDriver());
        driverScan([panel] { panel->scanButton()->click(); }, true);
        // The second page is added to the first: a scan from the panel joins the same document and
        // does not begin a new one.
        EXPECT_EQ(gridCount(), 2);
        EXPECT_TRUE(QTest::qWaitFor([&] { return stripCount() == 2; }, 5000)) << stripCount();
    }
    {
        SCOPED_TRACE("cancel");
        driverScan(pressMainMenuButton, false);
        // The two pages from before stay and none is added; the helper has already checked that no
        // message came.
        EXPECT_EQ(gridCount(), 2);
        EXPECT_TRUE(book->showsResults());
    }
    // Moves away from the document mode before its connections to the picture view are taken down.
    browser.setViewMode(4, true);
    DisconnectPictureView();
    quit();
}

// Something that is no folder where the cache folders belong once ended every
// start with a wrong alert about the scan folder: it is kept aside, as a
// damaged settings file is, and the folders are made.
TEST_F(StartupTest, AFileWhereTheCacheFoldersBelongIsMovedAside)
{
    // Puts the obstacle at each of the three levels in turn, because each folder on the path has
    // to be made by the program.
    for (const char* obstacle : {".cache/orvello", ".cache/orvello/work", ".cache/orvello/work/SCN_MFP"}) {
        // A normal run leaves stored settings behind, so the start under test is one of a program
        // already in use.
        ASSERT_TRUE(start()) << obstacle;
        quit();
        std::filesystem::remove_all(m_home / ".cache/orvello");
        const auto path = m_home / obstacle;
        // Makes what lies above the obstacle and not the place itself, which the file is about to
        // take.
        std::filesystem::create_directories(path.parent_path());
        {
            // The stream is a temporary in its own block, so the text is written and the file
            // closed before the program starts.
            std::ofstream(path) << "not a folder";
        }
        m_alerts = std::make_shared<platform::ScriptedAlertPresenter>();
        SetAlertPresenter(m_alerts);

        ASSERT_TRUE(start()) << obstacle;
        // Reported one by one, so a failure shows the text of the alert and not just a count.
        for (const platform::AlertRequest& alert : m_alerts->shown())
            ADD_FAILURE() << obstacle << ": " << alert.message.toStdString();
        EXPECT_TRUE(std::filesystem::is_directory(m_home / ".cache/orvello/work/SCN_MFP")) << obstacle;
        EXPECT_TRUE(gMFPGlobal.workDir.ok) << obstacle;
        bool kept = false;
        // The new name has an ending that is not known beforehand, so the folder is searched for
        // the beginning of the name. The contents must match too, which shows that the file was
        // moved and not replaced.
        for (const std::string& name : orvello::test::namesIn(path.parent_path()))
            kept = kept ||
                (name.starts_with(path.filename().string() + ".not-a-folder-") &&
                    orvello::test::readFile(path.parent_path() / name) == "not a folder");
        EXPECT_TRUE(kept) << obstacle << ": what was there is kept beside it";
        quit();
    }
}

// A cache folder that cannot be made (the cache home itself is no folder):
// the start ends with an alert that names the work folder, not the scan folder.
TEST_F(StartupTest, AWorkFolderThatCannotBeMadeIsNamedInTheAlert)
{
    // A plain file where the cache home should be: no folder can be made beneath it.
    const auto cacheHome = m_home / "cache-home";
    {
        std::ofstream(cacheHome) << "not a folder";
    }
    setenv("XDG_CACHE_HOME", cacheHome.c_str(), 1);
    EXPECT_EQ(mfpMain({"orvello"}), 1);
    // Set back before the first ASSERT can leave the test, so the variable does not keep pointing
    // at the file.
    setenv("XDG_CACHE_HOME", (m_home / ".cache").c_str(), 1);
    ASSERT_EQ(m_alerts->shown().size(), 1u);
    // The full path is looked for, so an alert that names another folder does not pass.
    EXPECT_TRUE(m_alerts->shown()[0].message.contains(QString::fromStdString((cacheHome / "orvello/work").string())))
        << m_alerts->shown()[0].message.toStdString();
    // This file lies outside the program's own folders, so it is neither moved aside nor changed,
    // unlike the obstacles in the test above.
    EXPECT_EQ(orvello::test::readFile(cacheHome), "not a folder") << "what is not ours is left alone";
}

// Looking for scanners can take seconds: the window comes first, served by
// the printer used last; the buttons that act on a device wait for the
// answer, and then the title, lists and buttons follow the device found.
TEST_F(StartupTest, TheWindowComesBeforeTheScannersAreFoundAndFollowsTheOneFound)
{
    m_devices = [] {
        return std::vector<platform::AvailableDevice> {
            {"tamix:fs110", "Tamix", "FS-110", false}, {"tamix:mx720", "Tamix", "MX-720", false}};
    };
    mfpAppDelegate::setDefaults(healthyMachine, m_devices);
    gMFPGlobal.driverName = platform::Str255("tamix:fs110");
    // This run makes FS-110 the printer used last, which both cases below expect to find at their
    // start.
    ASSERT_TRUE(start());
    ASSERT_EQ(gMFPGlobal.currentModelName.utf8(), "Tamix FS-110");
    const QString usedTitle = m_delegate->window()->windowTitle();
    quit();

    struct Case {
        const char* name;
        std::vector<platform::AvailableDevice> found;
        const char* modelAfter;
    };
    // The order counts: the first case ends with FS-110 still in use, as the second one needs.
    // Turned round, MX-720 would be the last one used when the other case begins.
    const Case cases[] = {
        {"the last one is there", {{"tamix:fs110", "Tamix", "FS-110", false}}, "Tamix FS-110"},
        {"the last one is gone", {{"tamix:mx720", "Tamix", "MX-720", false}}, "Tamix MX-720"},
    };
    for (const Case& c : cases) {
        // One for each case, made before the start, so that the search has nothing to return until
        // the test decides.
        HeldDevices held;
        mfpAppDelegate::setDefaults(healthyMachine, held.provider());
        ASSERT_TRUE(startWithoutWaiting()) << c.name;
        const MainMenuWindow* window = m_delegate->window();
        EXPECT_TRUE(window->isVisible()) << c.name << ": the window is up before the answer";
        EXPECT_TRUE(AppDelegateBridge::sharedAppDelegateBridge().isAwaitingDevices()) << c.name;
        EXPECT_EQ(gMFPGlobal.currentModelName.utf8(), "Tamix FS-110") << c.name << ": the last used serves meanwhile";
        EXPECT_EQ(window->windowTitle(), usedTitle) << c.name;
        // All the device buttons wait, including those on pages that are not in front.
        for (const uikit::MMButton* button : deviceButtons(*window))
            EXPECT_FALSE(button->isEnabled()) << c.name << ": button " << button->tag() << " waits for the answer";
        EXPECT_TRUE(window->oBrowseButtons[0]->isEnabled()) << c.name << ": browsing needs no scanner";
        const MFPSimplifiedMainWindow* simplified = MFPSimplifiedMainWindow::sharedSimplifiedWindow();
        ASSERT_NE(simplified, nullptr);
        // The two rows are copied into one vector type so that a single loop can check whichever
        // row is in use.
        const std::vector<uikit::MMButton*> tasks = simplified->showsEightSlotRow()
            ? std::vector<uikit::MMButton*>(simplified->eightSlots().begin(), simplified->eightSlots().end())
            : std::vector<uikit::MMButton*>(simplified->sixSlots().begin(), simplified->sixSlots().end());
        // Without this the loop below could skip every slot and pass without having checked
        // anything.
        ASSERT_NE(tasks[0]->tag(), 0) << c.name << ": the simplified window shows the tasks";
        for (const uikit::MMButton* task : tasks) {
            if (task->tag() != 0) {
                EXPECT_FALSE(task->isEnabled()) << c.name << ": the simplified window's task " << task->tag();
            }
        }
        // Some time with events running, to show that nothing but the answer ends the waiting.
        settle(300);
        EXPECT_TRUE(AppDelegateBridge::sharedAppDelegateBridge().isAwaitingDevices()) << c.name;
        EXPECT_FALSE(window->oScanButtons[0]->isEnabled()) << c.name;

        held.answer(c.found);
        // Waits for the answer to be handled, not just given: the search hands it over from its
        // own thread.
        ASSERT_TRUE(waitForDevices()) << c.name;
        // In the second case the model changes while the windows are already open, so title and
        // buttons have to be brought up to date in place.
        EXPECT_EQ(gMFPGlobal.currentModelName.utf8(), c.modelAfter) << c.name;
        EXPECT_TRUE(window->windowTitle().contains(gMFPGlobal.modelDesc->getDeviceName())) << c.name;
        EXPECT_TRUE(window->oScanButtons[0]->isEnabled()) << c.name << ": the flatbed follows the device found";
        EXPECT_EQ(window->oScanButtons[0]->tag(), kButtonFlatbed) << c.name;
        uikit::MMButton* firstTask =
            simplified->showsEightSlotRow() ? simplified->eightSlots()[0] : simplified->sixSlots()[0];
        EXPECT_TRUE(firstTask->isEnabled())
            << c.name << ": the simplified window's first task follows the device found";
        quit();
    }
}

// A device action pressed before the answer waits for it and then acts on the device found.
TEST_F(StartupTest, AScanModeChosenBeforeTheAnswerWaitsForIt)
{
    // Leaves a stored printer behind, so the next start has one to serve it while the answer is
    // pending.
    ASSERT_TRUE(start());
    quit();
    HeldDevices held;
    mfpAppDelegate::setDefaults(healthyMachine, held.provider());
    ASSERT_TRUE(startWithoutWaiting());
    mfpAppDelegate& controller = AppDelegateBridge::sharedAppDelegateBridge().controller();
    settle(100);
    // The answer comes from a timer on this same thread. It can fire only if mChangeMediaMode runs
    // events while it waits; if it simply blocked, the test would hang.
    QTimer::singleShot(500, [&held] { held.answer({{"test:0", "Noname", "frontend-tester", false}}); });
    QElapsedTimer waited;
    waited.start();
    const bool entered = controller.mChangeMediaMode(kMediaDocument, 0);
    // A little under the 500 ms of the timer, since the clock was started after the timer and
    // timers are not exact.
    EXPECT_GE(waited.elapsed(), 400) << "the scan mode waited for the answer";
    EXPECT_FALSE(controller.isAwaitingDevices());
    EXPECT_TRUE(entered);
    EXPECT_EQ(gMFPGlobal.currentModelName.utf8(), "Tamix Test Scanner");
    quit();
}

// Entering a scan mode (the main menu's and the browser's checks of the
// device) never has the GUI thread wait in the system's look for scanners:
// the device list is looked at again off it, and a scanner that came after
// the start is found there.
TEST_F(StartupTest, EnteringAScanModeLooksForScannersOffTheGuiThread)
{
    // Guards the counters and the device list, as the provider is called from other threads.
    std::mutex mutex;
    int onGuiThread = 0;
    int offGuiThread = 0;
    std::vector<platform::AvailableDevice> connected {{"test:0", "Noname", "frontend-tester", false}};
    const std::thread::id gui = std::this_thread::get_id();
    mfpAppDelegate::setDefaults(healthyMachine, [&] {
        const std::lock_guard lock(mutex);
        // Counts the call by the thread it comes from, which is the point of the test.
        ++(std::this_thread::get_id() == gui ? onGuiThread : offGuiThread);
        return connected;
    });
    ASSERT_TRUE(start());
    mfpAppDelegate& controller = AppDelegateBridge::sharedAppDelegateBridge().controller();
    ASSERT_EQ(gMFPGlobal.modelDesc->getNumberOfAvailablePrinters(), 1);
    // Waits until the device list is no longer fresh, so that entering a mode has a reason to look
    // again.
    settle(kDeviceListFreshMs + 100);
    {
        // The second scanner is connected now, well after the start has made its list.
        const std::lock_guard lock(mutex);
        connected.push_back({"tamix:fs110", "Tamix", "FS-110", false});
    }
    // Entered twice: the GUI thread must stay out of the search the second time as well.
    for (int entry = 0; entry < 2; ++entry) {
        EXPECT_TRUE(controller.mChangeMediaMode(kMediaDocument, 0)) << entry;
        // The browser's own check of the device on entering a scan mode.
        controller.mWaitForDevices();
        EXPECT_TRUE(controller.printerSettings().mCheckMACAddress()) << entry;
    }
    // The number rises from 1 to 2 without a restart.
    EXPECT_EQ(gMFPGlobal.modelDesc->getNumberOfAvailablePrinters(), 2) << "the scanner that came is found";
    const std::lock_guard lock(mutex);
    EXPECT_EQ(onGuiThread, 0);
    // At least one look for the start and one for the scanner that came later.
    EXPECT_GE(offGuiThread, 2);
    quit();
}

} // namespace

namespace {

// Default on the seven-button device's PDF task, then Apply: both PDF tips
// panels show again. (The window hides Default on that task; the dialog's
// own button is pressed.)
TEST_F(StartupTest, DefaultThenApplyOnTheSevenButtonPdfTaskShowsThePdfTipsAgain)
{
    ASSERT_TRUE(start());
    platform::PreferenceManager* prefs = platform::PreferenceManager::sharedManager();
    oneclick::settings::TaskSettingsDialog& dialog = m_taskSettings->dialog();
    struct Case {
        const char* name;
        int code;
        bool pressDefault;
        int stored;
    };
    // The tips come back only if all three come together: the PDF task, Default and Apply. The
    // second case leaves out Default, and the third uses another task.
    const Case cases[] = {
        {"PDF, Default, Apply", 32, true, 0},
        {"PDF, Apply only", 32, false, 1},
        {"Save, Default, Apply", 31, true, 1},
    };
    for (const Case& c : cases) {
        // Both values start at 1 in each case, so that a 0 afterwards can come from this case's
        // presses alone.
        prefs->setPrefObject(1, QStringLiteral("ShowTipsDialog"));
        prefs->setPrefObject(1, QStringLiteral("ShowFavoriteTipsDialog"));
        ASSERT_TRUE(dialog.initDialog(c.code)) << c.name;
        if (c.pressDefault)
            dialog.panel().defaultButton()->click();
        // Default by itself must not store anything, so that the user can still cancel.
        EXPECT_EQ(prefs->prefObjectForKey(QStringLiteral("ShowTipsDialog")).toInt(), 1)
            << c.name << ": not before Apply";
        dialog.panel().applyButton()->click();
        EXPECT_EQ(prefs->prefObjectForKey(QStringLiteral("ShowTipsDialog")).toInt(), c.stored) << c.name;
        EXPECT_EQ(prefs->prefObjectForKey(QStringLiteral("ShowFavoriteTipsDialog")).toInt(), c.stored) << c.name;
        // Closes the task again, so the next case can open the dialog afresh.
        dialog.panel().cancelButton()->click();
    }
    quit();
}

} // namespace

namespace {

// Closing the task settings window is its Cancel, and the window closes: the
// program's quit, which closes every window first, is not turned back by an
// open task.
TEST_F(StartupTest, ClosingTheTaskSettingsWindowCancelsTheTaskAndLetsTheWindowGo)
{
    ASSERT_TRUE(start());
    oneclick::settings::TaskSettingsDialog& dialog = m_taskSettings->dialog();
    ASSERT_TRUE(dialog.initDialog(31));
    ASSERT_TRUE(dialog.panel().isVisible());
    // close() returns true when the window accepts being closed. A refusal here is what would hold
    // up the quit.
    EXPECT_TRUE(dialog.panel().close());
    EXPECT_FALSE(dialog.panel().isVisible());
    // The dialog object has to agree that the task is over, besides its panel being hidden.
    EXPECT_FALSE(dialog.isVisible());
    quit();
}

} // namespace
