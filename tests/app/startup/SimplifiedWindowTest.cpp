// The simplified main window in the started program: the window each start
// on a printer with linkable panel buttons opens, its rows, its switch to
// the main-menu window, where it comes back, and its task buttons.
#include "app/AppController.h"
#include "app/AppDelegate.h"
#include "app/AppDelegateBridge.h"
#include "app/MFPSimplifiedMainWindow.h"
#include "app/ProgramBrowser.h"
#include "app/ProgramMainWindowNeighbours.h"
#include "app/ScanActionConnections.h"
#include "app/SimplifiedWindowLayout.h"
#include "core/alerts/MainWindow.h"
#include "core/settings/MFPGlobal.h"
#include "oneclick/OneClick.h"
#include "platform/foundation/AlertPresenter.h"
#include "platform/setora/HistoryManager.h"
#include "platform/setora/PreferenceManager.h"
#include "scanning/ADFDirectionDlog.h"
#include "support/TempDir.h"
#include "uikit/ImageCustomButton.h"
#include "uikit/MMButton.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QScreen>
#include <gtest/gtest.h>

using namespace core;

namespace {

// The task settings dialog as far as the simplified window drives it.
class RecordedTaskSettings final : public oneclick::TaskSettingsLink {
public:
    // Stands in for preparing the dialog: it notes the code and answers with whatever the test has
    // put in `opens`.
    bool initDialog(int code) override
    {
        // Noted before the answer is given, so a refused opening is still seen by the test.
        opened.push_back(code);
        return opens;
    }
    void scanButton() override { ++scans; }
    bool isKXButton() const override { return false; }
    bool isPDF() const override { return false; }
    bool isVisible() const override { return false; }
    void setImmediateScanChk(bool) override { }
    void setPDFTabSelection(int) override { }

    // Set to false to play a dialog that cannot be prepared.
    bool opens = true;
    std::vector<int> opened;
    int scans = 0;
};

// Runs the program's start and quit inside the test process, several times in one test where
// needed. What one start hands to the next lies in the temporary home, because quit() clears the
// shared objects and globals.
class SimplifiedWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folders are redirected before anything is started, so settings and cache land in the
        // temporary home and not in the user's own.
        setenv("HOME", m_home.path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_home / ".config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (m_home / ".cache").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (m_home / "run").c_str(), 1);
        setenv("SANE_CONFIG_DIR", (std::filesystem::path(ORVELLO_RESOURCE_DIR) / "sane").c_str(), 1);
        std::filesystem::create_directories(m_home / "run");
        platform::SetAlertPresenter(m_alerts);
        // The default scanner, whose panel buttons can be linked. A test that needs another one
        // calls useDevice() again before start().
        useDevice({"test:0", "Noname", "frontend-tester", false});
        resetProcessState();
    }

    void TearDown() override
    {
        // The delegate goes first because it was built on links that belong to m_taskSettings; the
        // installed browser pointer is taken back before its target is destroyed.
        m_delegate.reset();
        InstallProgramBrowser(nullptr);
        m_taskSettings.reset();
        AppDelegateBridge::destroySharedAppDelegateBridge();
        resetProcessState();
        mfpAppDelegate::setDefaults({});
        platform::SetAlertPresenter(nullptr);
    }

    static void useDevice(const platform::AvailableDevice& device)
    {
        // Stores functions, not results: the machine checks and the device list are asked for when
        // the program starts. The device is captured by value because the caller's object is a
        // temporary.
        mfpAppDelegate::setDefaults(
            [] {
                // A machine that passes the start checks: 24-bit screen, enough free space, no
                // other copy running.
                return mfpAppDelegate::Environment {
                    [] { return 24; }, [] { return true; }, [](const std::vector<pid_t>&) { return false; }};
            },
            [device] { return std::vector<platform::AvailableDevice> {device}; });
    }

    static void resetProcessState()
    {
        // Overwrites the globals and drops the two shared managers, so a following start cannot
        // find values left in memory by the one before.
        gMFPGlobal = MFPGlobal {};
        SeedStartValues(gMFPGlobal);
        platform::PreferenceManager::resetSharedManager();
        platform::HistoryManager::resetHistoryManager();
    }

    // The program's start; with `taskSettings` the task buttons reach it instead of the program's dialog.
    MFPSimplifiedMainWindow* start(oneclick::TaskSettingsLink* taskSettings = nullptr)
    {
        // Built from the bottom up: the window neighbours and the delegate both take references
        // into the task settings, which therefore have to exist first.
        m_taskSettings =
            std::make_unique<ProgramTaskSettings>(AppDelegateBridge::sharedAppDelegateBridge(), m_feederDirection);
        InstallProgramBrowser(m_taskSettings.get());
        m_windowNeighbours = std::make_unique<ProgramMainWindowNeighbours>(
            AppDelegateBridge::sharedAppDelegateBridge(), *m_taskSettings);
        // Just the first link is exchanged for the test's own; the legacy link stays the
        // program's.
        m_delegate = std::make_unique<AppDelegate>(
            taskSettings ? *taskSettings : m_taskSettings->link(), m_taskSettings->legacyLink(), *m_windowNeighbours);
        if (!m_delegate->awakeFromNib())
            return nullptr;
        // The window is chosen again once the scanners have been looked for.
        QDeadlineTimer deadline(30000);
        // Events have to run here, or the outcome of the search would not reach the program. The
        // 30 seconds are a bound against a hang.
        while (AppDelegateBridge::sharedAppDelegateBridge().isAwaitingDevices() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_FALSE(AppDelegateBridge::sharedAppDelegateBridge().isAwaitingDevices());
        return MFPSimplifiedMainWindow::sharedSimplifiedWindow();
    }

    void quit()
    {
        // The program gets its chance to store its state before the objects are taken down.
        m_delegate->applicationWillTerminate();
        m_delegate.reset();
        m_taskSettings.reset();
        AppDelegateBridge::destroySharedAppDelegateBridge();
        resetProcessState();
    }

    orvello::test::TempDir m_home;
    std::shared_ptr<platform::ScriptedAlertPresenter> m_alerts = std::make_shared<platform::ScriptedAlertPresenter>();
    scanning::mfpScanADFDirectionDlogDelegate m_feederDirection;
    // Members are destroyed in reverse order, so the delegate goes before the neighbours, and
    // these before the settings they refer to.
    std::unique_ptr<ProgramTaskSettings> m_taskSettings;
    std::unique_ptr<ProgramMainWindowNeighbours> m_windowNeighbours;
    std::unique_ptr<AppDelegate> m_delegate;
};

// Takes any range of button pointers, so it serves the six-slot and the eight-slot row. Hidden
// slots are left out without a gap, which lets the result be compared directly with a list of
// codes.
std::vector<int> tagsOf(const auto& slots)
{
    std::vector<int> tags;
    for (const uikit::MMButton* slot : slots) {
        if (slot->isVisibleInPlace())
            tags.push_back(slot->tag());
    }
    return tags;
}

TEST_F(SimplifiedWindowTest, EveryStartOnALinkablePanelPrinterOpensItAndItsModeButtonSwitches)
{
    // The second round begins with the first one having ended on the main-menu window, and must
    // open the simplified window all the same.
    for (int run = 0; run < 2; ++run) {
        MFPSimplifiedMainWindow* window = start();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible()) << "start " << run;
        EXPECT_FALSE(m_delegate->window()->isVisible()) << "start " << run;
        EXPECT_EQ(MFPMainWindow::currentMainWindow(), window);
        ASSERT_TRUE(window->showsEightSlotRow());
        EXPECT_EQ(tagsOf(window->eightSlots()), (std::vector<int> {31, 41, 44, 33, 35, 42, 43, 32}));
        // The slots are 70 apart from 18 on, so the eighth one starts at 18 + 70 * 7 = 508.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(window->eightSlots()[std::size_t(i)]->x(), 18 + 70 * i) << i;
        EXPECT_TRUE(window->pdfLinkButton()->isHidden()) << "the test scanner has seven panel buttons";
        EXPECT_EQ(window->width(), window->maxFrameSize().width());
        EXPECT_FALSE(window->eightSlots()[0]->toolTip().isEmpty()) << "the task's settings as its tool tip";

        // The mode button: the main menu, and back with the main menu's "Simple Window".
        uikit::ImageCustomButton* mode = nullptr;
        // The mode button is looked up by its tag among the window's children.
        for (auto* button : window->findChildren<uikit::ImageCustomButton*>()) {
            if (button->tag() == kSimplifiedMode)
                mode = button;
        }
        ASSERT_NE(mode, nullptr);
        mode->click();
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(m_delegate->window()->isVisible());
        // Visibility and the current main window have to change together: other parts ask
        // currentMainWindow() for the window to use.
        EXPECT_EQ(MFPMainWindow::currentMainWindow(), m_delegate->window());
        m_delegate->window()->oChangeModeBtn->click();
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(m_delegate->window()->isVisible());
        // The main menu chosen last: the next start still opens the simplified window.
        mode->click();
        quit();
    }
}

TEST_F(SimplifiedWindowTest, APrinterWithoutLinkablePanelButtonsGetsTheSixSlotRowSizedToItsTasks)
{
    // Replaces the scanner set in SetUp; it takes effect because the list is not read until
    // start().
    useDevice({"tamix:fs110", "Tamix", "FS-110", false});
    MFPSimplifiedMainWindow* window = start();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible()) << "the main-menu window opens";
    EXPECT_FALSE(window->showsEightSlotRow());
    // The expected tasks are read from the running program, so the test holds for four, five or
    // six of them.
    const std::vector<int> offered =
        AppDelegateBridge::sharedAppDelegateBridge().availableMainWindowButtons().oneClickTabButtons;
    const int count = int(offered.size());
    ASSERT_GE(count, 4);
    ASSERT_LE(count, 6);
    EXPECT_EQ(tagsOf(window->sixSlots()), offered);
    // Slots past the last task sit on the last task's place. With five tasks slots 4 and 5 are
    // both at 18 + 85 * 4 = 358.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(window->sixSlots()[std::size_t(i)]->x(), 18 + 85 * std::min(i, count - 1)) << i;
    // Six tasks leave the window 50 narrower than its full width, and a missing task takes off
    // another 85: five tasks make it 135.
    EXPECT_EQ(window->width(), window->maxFrameSize().width() - 50 - 85 * (6 - count));
    quit();
}

TEST_F(SimplifiedWindowTest, ItComesBackWhereItWasOnScreenOrCentred)
{
    MFPSimplifiedMainWindow* window = start();
    ASSERT_NE(window, nullptr);
    const QRect available = window->screen()->availableGeometry();
    // Halving odd widths and heights rounds, so the two centres may differ by a pixel in each
    // direction.
    EXPECT_LE((window->geometry().center() - available.center()).manhattanLength(), 2) << "nothing stored: centred";
    window->move(120, 60);
    // Read back after the move, so the test compares with the place the window really got.
    const QPoint placed = window->geometry().topLeft();
    quit();

    // The pointer is fetched anew after each start, because it belongs to the run that made the
    // window.
    window = start();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->geometry().topLeft(), placed);
    // Far outside the screen, so the stored place is one the next start cannot use as it is.
    window->move(5000, 4000);
    quit();

    window = start();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->screen()->availableGeometry().contains(window->geometry())) << "pulled onto the screen";
    quit();
}

TEST_F(SimplifiedWindowTest, ATaskButtonOpensItsSettingsAndScansAtOnceOnlyWhenAsked)
{
    struct Case {
        const char* name;
        bool opens;
        bool immediate;
        int scans;
    };
    const Case cases[] = {
        {"settings only", true, false, 0},
        {"scan at once", true, true, 1},
        {"the dialog cannot be prepared", false, true, 0},
    };
    for (const Case& c : cases) {
        // Must live until quit() at the end of the round, as the delegate keeps using it as its
        // link.
        RecordedTaskSettings settings;
        settings.opens = c.opens;
        MFPSimplifiedMainWindow* window = start(&settings);
        ASSERT_NE(window, nullptr) << c.name;
        // Set after the start, on the bridge of this run: quit() destroys the bridge, so the flag
        // has to be set again for each case.
        AppDelegateBridge::sharedAppDelegateBridge().setImmidiateScan(c.immediate);
        // The fourth slot of the eight-slot row carries code 33, the one expected below.
        window->eightSlots()[3]->click();
        EXPECT_EQ(settings.opened, std::vector<int> {33}) << c.name;
        // In the third case scanning at once is asked for but the dialog was refused, so the count
        // has to stay 0.
        EXPECT_EQ(settings.scans, c.scans) << c.name;
        quit();
    }
}

} // namespace
