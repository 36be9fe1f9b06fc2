/*
 * Checks the two ways an alert gets its answer: from a queue prepared by a test, or from a real Qt
 * message box. The current presenter is shared by the whole process, so a test that installs one
 * has to take it out again. In both, 1 is the affirmative answer and 0 the other.
 */
#include "platform/foundation/AlertPresenter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform;

TEST(AlertPresenter, ScriptedAnswersInOrderThenTheDefault)
{
    // 0 is the answer given once the queue is empty, so one queued 1 yields 1 and then 0.
    auto scripted = std::make_shared<ScriptedAlertPresenter>(0);
    scripted->queueAnswer(1);
    SetAlertPresenter(scripted);
    AlertRequest request;
    request.level = 0;
    request.message = "Not enough free space.";
    EXPECT_EQ(CurrentAlertPresenter()->present(request), 1);
    EXPECT_EQ(CurrentAlertPresenter()->present(request), 0);
    ASSERT_EQ(scripted->shown().size(), 2u);
    EXPECT_EQ(scripted->shown()[0].message, "Not enough free space.");
    // Null takes the scripted presenter out; otherwise later alerts in this process would still be
    // answered by it.
    SetAlertPresenter(nullptr);
    EXPECT_NE(CurrentAlertPresenter().get(), scripted.get());
}

TEST(AlertPresenter, QtPresenterAnswersByTheButtonPressed)
{
    struct Case {
        AlertButtons buttons;
        QStringList custom;
        QString pressed; // button text to click; empty = the affirmative button
        int expected;
    };
    // With custom buttons the first one answers 1 and the second 0. Button texts are compared with
    // their mnemonic mark, hence "&No".
    const Case cases[] = {
        {AlertButtons::Ok, {}, {}, 1},
        {AlertButtons::OkCancel, {}, "Cancel", 0},
        {AlertButtons::YesNo, {}, {}, 1},
        {AlertButtons::YesNo, {}, "&No", 0},
        {AlertButtons::Custom, {"Replace", "Keep Both"}, "Keep Both", 0},
        {AlertButtons::Custom, {"Replace", "Keep Both"}, "Replace", 1},
    };
    QtAlertPresenter presenter;
    for (const Case& c : cases) {
        // present() blocks in the box's own event loop, so the click has to be scheduled
        // beforehand; the zero timer fires once that loop is running.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* button : box->buttons()) {
                if (c.pressed.isEmpty() ? button == box->defaultButton() : button->text() == c.pressed) {
                    button->click();
                    return;
                }
            }
            // If no button matched, the box would stay open and the test would hang; rejecting it
            // lets present() return.
            box->reject();
        });
        AlertRequest request;
        request.buttons = c.buttons;
        request.customButtons = c.custom;
        request.message = "Question";
        EXPECT_EQ(presenter.present(request), c.expected) << c.pressed.toStdString();
    }
}
