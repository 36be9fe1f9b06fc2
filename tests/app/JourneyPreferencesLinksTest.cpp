// The preferences' link page: the task a link type sits under, chosen there,
// moves the link on the main menu's link page once the user presses OK.
#include "JourneySupport.h"

#include "app/AppDelegate.h"
#include "oneclick/MFPSFSLinkButton.h"
#include "platform/foundation/StringTable.h"
#include "preferences/ApplPrefDialog.h"
#include "uikit/ImageCustomButton.h"

#include <QApplication>
#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace journey {
namespace {

// The pop-up of the Copy link on the preferences' link page.
QComboBox* copyLinkPopup(QWidget* window)
{
    // The pop-ups are told apart by their tool tips; nullptr means that the window has none for
    // the Copy link.
    for (QComboBox* popUp : window->findChildren<QComboBox*>())
        if (popUp->toolTip() == platform::LocalizedString("IDS_ORVEX_MSG_57"))
            return popUp;
    return nullptr;
}

TEST_F(Journey, ALinkMovedInThePreferencesMovesOnTheMainMenu)
{
    bool moved = false;
    // Runs when the preferences come up as a modal window, while the click on the setup button in
    // run() below is being handled. Other windows are declined.
    answerModals([&](QWidget* window) {
        auto* preferences = qobject_cast<preferences::ApplPrefDialog*>(window);
        if (!preferences)
            return false;
        QComboBox* copy = copyLinkPopup(window);
        if (!copy) {
            ADD_FAILURE() << "the test scanner's preferences have a link page";
            return false;
        }
        QTabBar* tabs = preferences->tabView()->tabBar();
        // Finds the tab whose page contains the pop-up and clicks it, so the pop-up is on show
        // before it is used, wherever its page stands.
        for (int i = 0; i < tabs->count(); ++i)
            if (preferences->tabView()->widget(i)->isAncestorOf(copy))
                userClick(tabs, tabs->tabRect(i).center());
        EXPECT_EQ(copy->currentIndex(), 1) << "Copy sits under the second task";
        userChoose(copy, 0);
        // Read before OK is pressed, while the dialog is still up.
        moved = copy->currentIndex() == 0;
        return pressDefaultButton(window);
    });
    run([&] {
        core::MainMenuWindow* menu = core::AppDelegate::sharedAppDelegate()->window();
        ASSERT_TRUE(menu && menu->isVisible());
        ASSERT_EQ(menu->oLinkButtons[1]->linkType(), 1);
        userClick(menu->oMainSetupBtn);
        // The flag alone is not enough, as it is set before OK is pressed; the dialog must also
        // have gone before the main menu's links are compared.
        ASSERT_TRUE(waitUntil([&] { return moved && !QApplication::activeModalWidget(); }, 30000));
        // Link type 1 has gone from button 1 to button 0.
        EXPECT_EQ(menu->oLinkButtons[0]->linkType(), 1) << "Copy under the first task";
        EXPECT_EQ(menu->oLinkButtons[1]->linkType(), 0) << "and no longer under the second";
        EXPECT_EQ(menu->oLinkButtons[3]->linkType(), 2) << "the other links stay";
    });
}

} // namespace
} // namespace journey
