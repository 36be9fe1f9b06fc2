/*
 * Checks how an alert request becomes a modal window and how the button pressed there becomes the
 * answer. present() blocks while the window is up, so a test first queues a callback with
 * whenShown and then calls present(). The callback runs inside the modal loop, inspects the window
 * and has to press a button, because that is what lets present() return.
 */
#include "core/alerts/ProgramAlertPresenter.h"

#include "core/alerts/WarningWindow.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace core;
using platform::AlertButtons;
using platform::AlertRequest;
using platform::AlertWindow;

namespace {

// Runs `answer` on the modal window once the presenter shows it.
void whenShown(std::function<void(QWidget*)> answer)
{
    // The callback is moved into the timer because whenShown returns before it runs. The test
    // locals it captures by reference stay alive, since the test is waiting in present() at that
    // time.
    QTimer::singleShot(0, [answer = std::move(answer)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        answer(modal);
    });
}

// Buttons are found by their visible text, so a title that was not applied shows up as a missing
// button.
void clickButton(QWidget* window, const QString& text)
{
    for (auto* button : window->findChildren<QPushButton*>()) {
        if (button->text() == text) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString();
}

TEST(ProgramAlertPresenter, WarningWindowShowsTheMessageUntilOk)
{
    for (const bool longMessage : {false, true}) {
        AlertRequest request;
        request.level = 0;
        request.window = AlertWindow::Warning;
        request.longMessage = longMessage;
        // The tags are there to show that the label does not interpret them: it must hold the same
        // string, in plain text format.
        request.message = "The file could not be found. <b>x</b>";
        QString name;
        QString shownText;
        whenShown([&](QWidget* modal) {
            name = modal->objectName();
            // Both warning windows use the same object names for their label and button, so one
            // callback serves both, and only the window's own name tells the long form from the
            // short one.
            auto* text = modal->findChild<QLabel*>("mfpA/0");
            ASSERT_NE(text, nullptr);
            shownText = text->text();
            EXPECT_EQ(text->textFormat(), Qt::PlainText);
            auto* ok = modal->findChild<QPushButton*>("mfpA/3");
            ASSERT_NE(ok, nullptr);
            ok->click();
        });
        EXPECT_EQ(ProgramAlertPresenter().present(request), 1);
        EXPECT_EQ(name, longMessage ? "LongMesWarnDialog" : "warnDialog");
        EXPECT_EQ(shownText, request.message);
    }
}

TEST(ProgramAlertPresenter, StandardAlertsAndSheetsTakeTheIconOfTheirLevelAndNoneIsLeftWithout)
{
    struct Case {
        int level;
        bool sheet;
        QMessageBox::Icon icon;
    };
    // Level 2 is the one that depends on the form: Warning as a standard alert, Information as a
    // sheet. Level 0 is Critical in both forms, and levels 1 and 3 are Information in both.
    const Case cases[] = {
        {0, false, QMessageBox::Critical},
        {1, false, QMessageBox::Information},
        {2, false, QMessageBox::Warning},
        {3, false, QMessageBox::Information},
        {0, true, QMessageBox::Critical},
        {1, true, QMessageBox::Information},
        {2, true, QMessageBox::Information},
        {3, true, QMessageBox::Information},
    };
    QWidget parent;
    parent.show();
    for (const Case& c : cases) {
        AlertRequest request;
        request.level = c.level;
        request.message = "Message";
        // A parent makes the request a sheet, which blocks that window alone; without one the
        // alert blocks the whole application.
        request.sheetParent = c.sheet ? &parent : nullptr;
        whenShown([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->icon(), c.icon) << c.level << c.sheet;
            EXPECT_EQ(box->windowModality(), c.sheet ? Qt::WindowModal : Qt::ApplicationModal);
            box->defaultButton()->click();
        });
        EXPECT_EQ(ProgramAlertPresenter().present(request), 1);
    }
}

TEST(ProgramAlertPresenter, MessagesAreShownAsPlainText)
{
    AlertRequest request;
    request.level = 1;
    // The text holds markup and printf-style characters, and both must reach the box unchanged.
    request.message = "<b>100%</b> %s";
    whenShown([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->text(), request.message);
        box->defaultButton()->click();
    });
    ProgramAlertPresenter().present(request);
}

TEST(ProgramAlertPresenter, ButtonsCarryTheGivenTitlesAndAnswerByTheOnePressed)
{
    struct Case {
        AlertButtons buttons;
        QStringList titles;
        QString press;
        int expected;
    };
    // The answer follows the position of the title and not its wording: the first title gives 1
    // and the second 0. "Stop" is second and gives 0, while "Replace" is first and gives 1.
    const Case cases[] = {
        {AlertButtons::OkCancel, {"Fine", "Stop"}, "Stop", 0},
        {AlertButtons::OkCancel, {"Fine", "Stop"}, "Fine", 1},
        {AlertButtons::YesNo, {"Yes please", "No thanks"}, "No thanks", 0},
        {AlertButtons::Custom, {"Replace", "Keep"}, "Replace", 1},
    };
    for (const Case& c : cases) {
        AlertRequest request;
        request.buttons = c.buttons;
        request.customButtons = c.titles;
        request.message = "Question";
        whenShown([&](QWidget* modal) { clickButton(modal, c.press); });
        EXPECT_EQ(ProgramAlertPresenter().present(request), c.expected) << c.press.toStdString();
    }
}

TEST(ProgramAlertPresenter, TheStockQtPresenterGivesWayToTheProgramsWindows)
{
    // With no presenter set, AlertPresenterInUse hands out the program's own one. A presenter that
    // was set explicitly comes back as the same object.
    platform::SetAlertPresenter(nullptr);
    EXPECT_NE(dynamic_cast<ProgramAlertPresenter*>(AlertPresenterInUse().get()), nullptr);
    auto scripted = std::make_shared<platform::ScriptedAlertPresenter>();
    platform::SetAlertPresenter(scripted);
    EXPECT_EQ(AlertPresenterInUse().get(), scripted.get());
    // The presenter is a process-wide setting, so it is cleared again to keep the scripted one out
    // of later tests.
    platform::SetAlertPresenter(nullptr);
}

} // namespace
