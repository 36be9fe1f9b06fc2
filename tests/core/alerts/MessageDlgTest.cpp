/*
 * Checks a modal message panel: where its two buttons go, which number mStart answers, and how a
 * veto callback keeps the panel open. mStart blocks until the panel ends, so start() first queues
 * the test's action on a zero timer. The action then runs inside the panel's event loop and
 * presses a button or key, after which mStart returns 1 for OK and 0 for Cancel or Escape.
 */
#include "core/alerts/MessageDlg.h"

#include "AlertFixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace core;

namespace {

TEST(MessageDlgLayout, RightButtonEndsAt452AndTheLeftOneMeetsIt)
{
    struct Case {
        std::optional<int> ok;
        std::optional<int> cancel;
        QRect okFrame;
        QRect cancelFrame;
    };
    const QRect okStart(372, 84, 80, 30);
    const QRect cancelStart(292, 84, 80, 30);
    // Widths under 80 are raised to 80, and the buttons are placed leftwards from 452. For 120 and
    // 50, OK starts at 452 - 120 = 332, and Cancel, raised to 80, at 332 - 80 = 252. A button
    // without a width keeps its starting frame and takes no room from the other, so Cancel alone
    // with 90 starts at 452 - 90 = 362.
    const Case cases[] = {
        {60, 100, {372, 84, 80, 30}, {272, 84, 100, 30}},
        {120, 50, {332, 84, 120, 30}, {252, 84, 80, 30}},
        {80, 80, {372, 84, 80, 30}, {292, 84, 80, 30}},
        {std::nullopt, 90, okStart, {362, 84, 90, 30}},
        {130, std::nullopt, {322, 84, 130, 30}, cancelStart},
        {std::nullopt, std::nullopt, okStart, cancelStart},
    };
    for (const Case& c : cases) {
        const MessageDlgButtons placed = LayoutMessageDlgButtons({okStart, cancelStart}, c.ok, c.cancel);
        EXPECT_EQ(placed.ok, c.okFrame) << c.ok.value_or(-1) << " " << c.cancel.value_or(-1);
        EXPECT_EQ(placed.cancel, c.cancelFrame) << c.ok.value_or(-1) << " " << c.cancel.value_or(-1);
    }
}

class MessageDlgTest : public orvello::test::AlertFixture {
protected:
    QPushButton* button(const char* name) { return m_dlg.mDialog()->findChild<QPushButton*>(name); }

    // Runs the panel and acts on it once it shows.
    int start(std::function<void()> act, const QString& ok = {}, const QString& cancel = {},
        mfpMessageDlgDelegate::VetoFunc okFunc = {}, mfpMessageDlgDelegate::VetoFunc cancelFunc = {})
    {
        QTimer::singleShot(0, [this, act = std::move(act)] {
            EXPECT_EQ(QApplication::activeModalWidget(), m_dlg.mDialog());
            act();
        });
        return m_dlg.mStart(nullptr, "Replace the file?", ok, cancel, std::move(okFunc), std::move(cancelFunc));
    }

    mfpMessageDlgDelegate m_dlg;
};

TEST_F(MessageDlgTest, AnswersByTheButtonThatEndedThePanel)
{
    EXPECT_EQ(mfpMessageDlgDelegate::sharedMessageDlg(), &m_dlg);
    EXPECT_EQ(start([&] { button("mOK")->click(); }, "Replace", "Keep"), 1);
    EXPECT_EQ(start([&] { button("mCancel")->click(); }), 0);
    EXPECT_EQ(start([&] { QTest::keyClick(m_dlg.mDialog(), Qt::Key_Escape); }), 0);
    EXPECT_FALSE(m_dlg.mDialog()->isVisible());
    EXPECT_EQ(m_dlg.mDialog()->findChild<QLabel*>("mMessage")->text(), "Replace the file?");
}

TEST_F(MessageDlgTest, CallerTitlesAreLaidOutFromTheRightEdge)
{
    start([&] { button("mOK")->click(); }, "Replace everything", "Keep both files");
    const QRect ok = button("mOK")->geometry();
    const QRect cancel = button("mCancel")->geometry();
    EXPECT_EQ(button("mOK")->text(), "Replace everything");
    // The edge is computed as left plus width because QRect::right() returns one less and would
    // give 451.
    EXPECT_EQ(ok.left() + ok.width(), 452);
    EXPECT_GE(ok.width(), 80);
    EXPECT_EQ(cancel.left() + cancel.width(), ok.left());
    EXPECT_GE(cancel.width(), 80);
}

TEST_F(MessageDlgTest, VetoKeepsThePanelOpen)
{
    int asked = 0;
    const int answer = start(
        [&] {
            button("mOK")->click();
            EXPECT_TRUE(m_dlg.mDialog()->isVisible());
            // The refused OK leaves mStart blocked, so the same action has to end the panel by
            // Cancel. The count of one shows that Cancel does not ask the OK veto.
            button("mCancel")->click();
        },
        {}, {},
        [&] {
            ++asked;
            return false;
        });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(answer, 0);
}

TEST_F(MessageDlgTest, EscapeAsksTheLeftHandVeto)
{
    bool allow = false;
    const int answer = start(
        [&] {
            // allow is still false, so Escape is refused just as a press on Cancel would be. The
            // veto reads the variable by reference, and setting it to true lets the following
            // Cancel through.
            QTest::keyClick(m_dlg.mDialog(), Qt::Key_Escape);
            EXPECT_TRUE(m_dlg.mDialog()->isVisible());
            allow = true;
            button("mCancel")->click();
        },
        {}, {}, {}, [&] { return allow; });
    EXPECT_EQ(answer, 0);
}

TEST_F(MessageDlgTest, SheetPanelKeepsItsTextWhenGivenNone)
{
    QDialog* panel = m_dlg.sheetPanel("Preparing the mail...");
    // Called without a text, sheetPanel returns the same dialog and leaves its label alone; called
    // with one, it replaces the label.
    EXPECT_EQ(m_dlg.sheetPanel(), panel);
    EXPECT_EQ(panel->findChild<QLabel*>("mSheetText")->text(), "Preparing the mail...");
    m_dlg.sheetPanel("Done");
    EXPECT_EQ(panel->findChild<QLabel*>("mSheetText")->text(), "Done");
}

} // namespace
