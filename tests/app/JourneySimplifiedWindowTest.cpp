// The simplified main window and the main menu's panel links as a user
// meets them: the window the test scanner's start opens, its task buttons,
// its place kept across a restart; links moved by dragging on the link
// page and kept.
#include "JourneySupport.h"

#include "app/AppDelegate.h"
#include "app/MFPSimplifiedMainWindow.h"
#include "app/SimplifiedWindowLayout.h"
#include "oneclick/MFPSFSLinkButton.h"
#include "oneclick/settings/TaskSettingsWindow.h"
#include "uikit/AnimButton.h"
#include "uikit/ImageCustomButton.h"
#include "uikit/MMButton.h"
#include "uikit/OneClickWindow.h"

#include <QPushButton>
#include <QTest>

namespace journey {
namespace {

using oneclick::settings::TaskSettingsWindow;

// Null stands for both cases, no such window and one that stays hidden for 5 seconds, so callers
// need a single check.
core::MFPSimplifiedMainWindow* shownSimplifiedWindow()
{
    core::MFPSimplifiedMainWindow* window = core::MFPSimplifiedMainWindow::sharedSimplifiedWindow();
    return window && waitUntil([window] { return window->isVisible(); }, 5000) ? window : nullptr;
}

// Finds the button by its tag, the same one userOpenMainMenu looks for, and gives null if no
// button carries it.
uikit::ImageCustomButton* modeButton(core::MFPSimplifiedMainWindow* window)
{
    for (auto* button : window->findChildren<uikit::ImageCustomButton*>()) {
        if (button->tag() == core::kSimplifiedMode)
            return button;
    }
    return nullptr;
}

// The current window is asked for once and only its becoming visible is waited for, so the click
// that opens it must already have taken effect; a current window of another type gives null.
TaskSettingsWindow* shownTaskSettings()
{
    auto* window = qobject_cast<TaskSettingsWindow*>(uikit::OneClickWindow::currentWindow());
    return window && waitUntil([window] { return window->isVisible(); }, 5000) ? window : nullptr;
}

// A drag of `source`'s picture onto `target`. The offscreen platform
// carries no drags (a drag ends at once, dropped nowhere): the drop that
// the drag ends in is handed to the target as its drop event does.
void userDrag(oneclick::MFPSFSLinkButton* source, oneclick::MFPSFSLinkButton* target)
{
    // A failure here leaves userDrag alone; the caller goes on to its own checks of both buttons.
    ASSERT_TRUE(source->hasLinkImage());
    QTest::mousePress(source, Qt::LeftButton, {}, source->rect().center());
    EXPECT_TRUE(target->acceptsDragFrom(source));
    EXPECT_TRUE(target->performDrop(source));
    deliverPendingEvents();
}

// The links are reached by hovering over the third mode button, so both runs must come through
// here before they touch oLinkButtons.
core::MainMenuWindow* linkPage()
{
    core::MainMenuWindow* menu = core::AppDelegate::sharedAppDelegate()->window();
    if (!menu || !menu->isVisible())
        return nullptr;
    userHover(menu->oModeButtons[2]);
    return menu;
}

} // namespace

TEST_F(Journey, TheSimplifiedWindowOpensATaskAndComesBackWhereItWas)
{
    // Set before run, which otherwise clicks through to the main menu before the journey begins.
    m_keepSimplifiedWindow = true;
    // Declared outside both runs, to carry the position from the first to the second.
    QPoint placed;
    run([&] {
        core::MFPSimplifiedMainWindow* window = shownSimplifiedWindow();
        ASSERT_NE(window, nullptr) << "the test scanner's panel buttons link to tasks";
        EXPECT_FALSE(core::AppDelegate::sharedAppDelegate()->window()->isVisible());
        uikit::MMButton* save = window->eightSlots()[0];
        EXPECT_EQ(save->tag(), 31);
        EXPECT_TRUE(waitUntil([save] { return save->isEnabled(); }, 30000)) << "the task waits for the scanner found";
        EXPECT_TRUE(save->toolTip().contains(QStringLiteral("IMG"))) << "the Save task's settings as its tool tip";
        userClick(save);
        TaskSettingsWindow* settings = shownTaskSettings();
        ASSERT_NE(settings, nullptr);
        userClick(settings->cancelButton());
        EXPECT_TRUE(waitUntil([settings] { return !settings->isVisible(); }, 2000));
        window->move(window->pos() + QPoint(40, 30));
        // Read back after the move instead of being computed, so the comparison after the restart
        // is with where the window really came to stand.
        placed = window->geometry().topLeft();
    });
    // A second start in the same home folder: the window is made to show again, and its place can
    // match only if the program kept it.
    run([&] {
        core::MFPSimplifiedMainWindow* window = shownSimplifiedWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->geometry().topLeft(), placed);
        // The mode button swaps the windows: the main menu comes up and this one goes.
        userClick(modeButton(window));
        core::MainMenuWindow* menu = core::AppDelegate::sharedAppDelegate()->window();
        EXPECT_TRUE(waitUntil([menu] { return menu->isVisible(); }, 5000));
        EXPECT_FALSE(window->isVisible());
    });
}

TEST_F(Journey, ALinkDraggedOnTheLinkPageIsKeptAcrossARestart)
{
    run([&] {
        core::MainMenuWindow* menu = linkPage();
        ASSERT_NE(menu, nullptr);
        // The link moves from place 1 to the bare place 0. A move and not a copy is expected, so
        // both ends are checked, here and again after the restart.
        oneclick::MFPSFSLinkButton* copy = menu->oLinkButtons[1];
        oneclick::MFPSFSLinkButton* empty = menu->oLinkButtons[0];
        ASSERT_EQ(copy->linkType(), 1) << "Copy sits under the second task";
        ASSERT_FALSE(empty->hasLinkImage());
        userDrag(copy, empty);
        EXPECT_EQ(empty->linkType(), 1);
        EXPECT_FALSE(copy->hasLinkImage()) << "the source is bare";
    });
    // Nothing is dragged in this run; what it sees at places 0 and 1 comes from what the first run
    // left behind.
    run([&] {
        core::MainMenuWindow* menu = linkPage();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->oLinkButtons[0]->linkType(), 1) << "seen after the restart";
        EXPECT_FALSE(menu->oLinkButtons[1]->hasLinkImage());
    });
}

} // namespace journey
