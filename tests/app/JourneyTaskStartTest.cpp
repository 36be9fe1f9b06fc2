// A one-click task started without the user pressing its Scan button: by a
// panel button of the device, which opens the task linked to it and asks for
// its scan, and by the main menu's "scan at once" option, which asks for the
// scan as the task's window opens.
#include "JourneySupport.h"

#include "app/AppDelegate.h"
#include "core/alerts/MainWindow.h"
#include "core/settings/MFPGlobal.h"
#include "oneclick/TaskRecords.h"
#include "oneclick/settings/ApplicationDropField.h"
#include "oneclick/settings/TaskSettingsWindow.h"
#include "platform/foundation/StringTable.h"
#include "platform/setora/PreferenceManager.h"
#include "uikit/AnimButton.h"
#include "uikit/MMButton.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

namespace journey {
namespace {

using oneclick::settings::TaskSettingsWindow;

// The task settings window once it is on screen; null (and a failure) when it does not come.
TaskSettingsWindow* shownTaskWindow()
{
    TaskSettingsWindow* window = nullptr;
    const bool shown = waitUntil(
        [&window] {
            window = qobject_cast<TaskSettingsWindow*>(uikit::OneClickWindow::currentWindow());
            return window && window->isVisible();
        },
        5000);
    if (!shown) {
        ADD_FAILURE() << "the task settings window did not open";
        return nullptr;
    }
    return window;
}

// The main menu's one-click side, then its task button `index` (5 Photo 1 on the test scanner).
TaskSettingsWindow* clickTask(int index)
{
    core::MainMenuWindow* menu = core::AppDelegate::sharedAppDelegate()->window();
    userHover(menu->oModeButtons[2]);
    settle(300);
    userClick(menu->oLinkPageButtons[std::size_t(index)]);
    return shownTaskWindow();
}

void closeTaskWindow(TaskSettingsWindow* window)
{
    userClick(window->cancelButton());
    EXPECT_TRUE(waitUntil([window] { return !window->isVisible(); }, 2000));
}

bool hasLabel(QWidget* window, const QString& text)
{
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->text() == text)
            return true;
    }
    return false;
}

// A press of the device's PDF panel button (event 3) as the push-scan tool
// starts the program with it. On the test scanner, whose panel links were
// never changed, that button is linked to the Save task.
TEST_F(Journey, APanelButtonOpensItsLinkedTaskAndAsksForItsScan)
{
    const std::vector<std::string> panelPress = {
        "orvello", "driver:Noname frontend-tester", "scantype:0", "eventtype:3", "documenttype:1"};
    run(
        [&] {
            TaskSettingsWindow* window = shownTaskWindow();
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->windowTitle(), platform::LocalizedString("IDS_ONECLICK_MSG_52"));
            EXPECT_EQ(window->height(), 688);
            EXPECT_TRUE(platform::PreferenceManager::sharedManager()
                            ->prefObjectForKey(oneclick::TaskFileNames::key())
                            .isValid())
                << "the scan was asked for: the task's settings are stored first";
            core::MFPMainWindow* mainMenu = core::MFPMainWindow::currentMainWindow();
            ASSERT_NE(mainMenu, nullptr);
            if (window->isVisible()) {
                EXPECT_EQ(core::gMFPGlobal.deviceButtonTaskEvent, 3) << "the press waits while its task is open";
                EXPECT_FALSE(mainMenu->isAcceptsLeftMouseEvent());
                closeTaskWindow(window);
            }
            EXPECT_EQ(core::gMFPGlobal.deviceButtonTaskEvent, 0) << "the press is over once its task closed";
            EXPECT_TRUE(mainMenu->isAcceptsLeftMouseEvent());
        },
        panelPress);
}

// The task window's "scan at once" box, applied, ticks the main menu's; a
// task then asks for its scan as it opens. Photo 1 has no application on
// the test's computer: the scan asks for one first, and keeps the one chosen.
TEST_F(Journey, ScanAtOnceAsksATaskWithoutApplicationForOneAndKeepsIt)
{
    const QString entry = QString::fromStdString((home() / "standin-viewer.desktop").string());
    {
        QFile file(entry);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nName=Stand-in Viewer\nExec=true %F\n");
    }
    const auto alertsShown = showAlertsAsWindows();
    bool askedForApplication = false;
    answerModals([&](QWidget* window) {
        if (hasLabel(window, platform::LocalizedString("IDS_ORVEX_MSG_8"))) {
            askedForApplication = true;
            return pressDefaultButton(window);
        }
        return userChooseInFileDialog(window, entry);
    });
    run([&] {
        core::MainMenuWindow* menu = core::AppDelegate::sharedAppDelegate()->window();
        QCheckBox* atOnce = menu->oImmidiateScan_SFS;
        ASSERT_FALSE(atOnce->isChecked());

        TaskSettingsWindow* window = clickTask(5);
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(askedForApplication) << "without the option the task only opens";
        EXPECT_EQ(window->applicationField()->text(), platform::LocalizedString("IDS_ONECLICK_MSG_9"));
        userClick(window->immediateScanBox());
        userClick(window->applyButton());
        closeTaskWindow(window);
        EXPECT_TRUE(atOnce->isChecked()) << "applied, the option is the main menu's";

        window = clickTask(5);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(waitUntil([&] { return askedForApplication; }, 5000)) << "Scan asks for the application";
        EXPECT_TRUE(waitUntil([window] { return window->applicationField()->text() == "Stand-in Viewer"; }, 5000));
        if (window->isVisible())
            closeTaskWindow(window);

        userClick(atOnce);
        ASSERT_FALSE(atOnce->isChecked());
        askedForApplication = false;
        window = clickTask(5);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->applicationField()->text(), QStringLiteral("Stand-in Viewer"))
            << "the scan stored the application chosen for it";
        EXPECT_FALSE(askedForApplication);
        closeTaskWindow(window);
    });
}

} // namespace
} // namespace journey
