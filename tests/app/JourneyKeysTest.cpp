// The menu's keys as a user types them: the desktop's keys are shown in the
// menu and work in the browser as in the main-menu window; Ctrl+Q asks the
// quit question about unsaved scans, whichever of them it is typed in.
#include "JourneySupport.h"

#include "app/AppDelegate.h"
#include "platform/foundation/StringTable.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace journey {
namespace {

QAction* menuItem(const char* key)
{
    const QString title = platform::LocalizedString(QString::fromLatin1(key));
    for (QAction* menu : core::AppDelegate::sharedAppDelegate()->window()->oMainMenu->actions())
        for (QAction* item : menu->menu() ? menu->menu()->actions() : QList<QAction*> {})
            if (item->text() == title)
                return item;
    return nullptr;
}

bool isQuitQuestion(QWidget* window)
{
    const QString question = platform::LocalizedString(QStringLiteral("IDS_ERROR2_MSG_5"));
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (label->text().contains(question))
            return true;
    return false;
}

// The keys typed into `window` made active, as a user's typing reaches the
// control that has the focus there.
void typeInto(QWidget* window, const QKeySequence& keys)
{
    window->raise();
    window->activateWindow();
    ASSERT_TRUE(waitUntil([window] { return window->isActiveWindow(); }, 5000)) << "the window becomes active";
    QWidget* focus = QApplication::focusWidget();
    QTest::keySequence(focus && focus->window() == window ? focus : window, keys);
}

TEST_F(Journey, ControlQAsksTheQuitQuestionInTheBrowserAndInTheMainMenu)
{
    int asked = 0;
    bool cancel = true;
    answerModals([&](QWidget* window) {
        if (!isQuitQuestion(window))
            return false;
        ++asked;
        if (!cancel)
            return pressDefaultButton(window);
        qobject_cast<QMessageBox*>(window)->button(QMessageBox::Cancel)->click();
        return true;
    });
    run([&] {
        const auto alerts = showAlertsAsWindows();
        // What the menu shows beside its items.
        for (const auto& [item, key] : {std::pair {"IDS_MENU_QUIT", QKeySequence(Qt::CTRL | Qt::Key_Q)},
                 std::pair {"IDS_MENU_CLOSE", QKeySequence(Qt::CTRL | Qt::Key_W)},
                 std::pair {"IDS_START7_MSG_7", QKeySequence(Qt::Key_F1)}}) {
            QAction* action = menuItem(item);
            ASSERT_NE(action, nullptr) << item;
            EXPECT_TRUE(action->shortcuts().contains(key))
                << item << " shows " << action->shortcut().toString().toStdString();
        }

        ASSERT_NE(scanOneCheckedFlatbedPage(), nullptr);
        typeInto(browserWindow(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        ASSERT_TRUE(waitUntil([&] { return asked == 1; }, 5000)) << "Ctrl+Q in the browser asks";
        settle(500);
        QWidget* menu = core::AppDelegate::sharedAppDelegate()->window();
        EXPECT_TRUE(menu->isVisible() || browserWindow()->isVisible()) << "Cancel keeps the program";

        cancel = false;
        menu->show();
        typeInto(menu, QKeySequence(Qt::CTRL | Qt::Key_Q));
        EXPECT_TRUE(waitUntil([&] { return asked == 2; }, 5000)) << "Ctrl+Q in the main-menu window asks";
        EXPECT_TRUE(waitUntil([&] { return !menu->isVisible() && !browserWindow()->isVisible(); }, 10000))
            << "OK ends the program";
    });
    EXPECT_EQ(asked, 2);
}

} // namespace
} // namespace journey
