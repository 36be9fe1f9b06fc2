/*
 * Checks a progress panel over the life of a run: mInit sets the range and start value, mProgress
 * and mSetValue move the bar, and mAct_End stops the update timer and hides the panel. The moving
 * calls and mIdle also tell the caller whether to go on: after a break they return false until the
 * next mInit. The run() helper joins these calls with BeginSheet and EndSheet in a live event
 * loop.
 */
#include "core/alerts/ProgressSheet.h"

#include "AlertFixture.h"
#include "core/alerts/MainWindow.h"
#include "core/alerts/Sheet.h"
#include "support/FixedMainWindowNeighbours.h"

#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace core;

namespace {

class ProgressSheetTest : public orvello::test::AlertFixture {
protected:
    QProgressBar* bar() { return m_sheet.mGetDialog()->findChild<QProgressBar*>("mProgressBar"); }
    QPushButton* breakButton() { return m_sheet.mGetDialog()->findChild<QPushButton*>("mBreakButton"); }
    QLabel* line(const char* name) { return m_sheet.mGetDialog()->findChild<QLabel*>(name); }
    // The position is taken as a share of the bar's range, so the tests do not depend on the units
    // the bar counts in. The range must not be empty, as its length is the divisor.
    double shownFraction() { return double(bar()->value() - bar()->minimum()) / (bar()->maximum() - bar()->minimum()); }

    int activeTimers()
    {
        // Timers released with deleteLater remain children until their deferred deletion is
        // handled, so that is flushed before counting.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int active = 0;
        for (const QTimer* timer : m_sheet.findChildren<QTimer*>())
            active += timer->isActive() ? 1 : 0;
        return active;
    }

    // Works through `items` items one per turn of the event loop, as the
    // program's runs do, calling `during` inside the given item.
    int run(QWidget* window, int items, int breakInItem, const std::function<void()>& pressBreak)
    {
        // The range ends at items - 1, so ten items run from 0 to 9 and a single item gives the
        // range 0 to 0.
        m_sheet.mInit("Saving", 0, items - 1, 0);
        BeginSheet(m_sheet.mGetDialog(), window, [this] { m_sheet.mAct_End(); });
        int done = 0;
        QEventLoop loop;
        std::function<void()> step = [&] {
            ++done;
            // The break comes before this item's mProgress, which therefore already answers false:
            // a break in item 3 ends the run with done at 3. Passing 0 means no break, since done
            // is at least 1 here.
            if (done == breakInItem)
                pressBreak();
            if (!m_sheet.mProgress(1) || done == items) {
                EndSheet(m_sheet.mGetDialog());
                loop.quit();
                return;
            }
            // The timer's copy of step still refers to this function's locals. They stay alive
            // because run() waits in loop.exec() until the last step quits it.
            QTimer::singleShot(0, step);
        };
        QTimer::singleShot(0, step);
        loop.exec();
        return done;
    }

    mfpProgressSheetDelegate m_sheet;
};

TEST_F(ProgressSheetTest, StartsEmptyWithTheBreakButtonTitled)
{
    mfpProgressSheetDelegate sheet; // made after the fixture chose the string tables
    // m_sheet already exists, so this also shows that the delegate built last becomes the current
    // one.
    EXPECT_EQ(mfpProgressSheetDelegate::currentSheetDelegate(), &sheet);
    QDialog* panel = sheet.mGetDialog();
    EXPECT_EQ(panel->findChild<QPushButton*>("mBreakButton")->text(), "IDS_READ1_MSG_42");
    for (const char* name : {"mProgress_MSG", "mProgress_SUBMSG1", "mProgress_SUBMSG2"})
        EXPECT_TRUE(panel->findChild<QLabel*>(name)->text().isEmpty()) << name;
}

TEST_F(ProgressSheetTest, BarNeverMovesBackAndStopsAtTheMaximum)
{
    struct Step {
        int value;
        double fraction; // of the way from minimum to maximum
    };
    // Traced on the range 0 to 10: 4 gives 0.4, 2 is lower and changes nothing, 7 gives 0.7, -3 is
    // passed over, 15 is held at the maximum, and 9 can no longer pull the bar back.
    const Step steps[] = {{4, 0.4}, {2, 0.4}, {4, 0.4}, {7, 0.7}, {-3, 0.7}, {15, 1.0}, {9, 1.0}};
    m_sheet.mInit("Saving", 0, 10, 0);
    EXPECT_EQ(shownFraction(), 0.0);
    for (const Step& step : steps) {
        EXPECT_TRUE(m_sheet.mSetValue(step.value));
        EXPECT_DOUBLE_EQ(shownFraction(), step.fraction) << step.value;
    }
    // The timer's re-application of the current value keeps the bar where it is.
    m_sheet.mUpdateProgress();
    EXPECT_DOUBLE_EQ(shownFraction(), 1.0);
}

TEST_F(ProgressSheetTest, ProgressStepsFromTheCurrentValue)
{
    // Starting at 1 in a range of 0 to 4 shows 0.25. Two steps of one reach 3, which is 0.75, and
    // a step of zero leaves it there.
    m_sheet.mInit("Saving", 0, 4, 1);
    EXPECT_DOUBLE_EQ(shownFraction(), 0.25);
    m_sheet.mProgress(1);
    m_sheet.mProgress(1);
    EXPECT_DOUBLE_EQ(shownFraction(), 0.75);
    m_sheet.mProgress(0);
    EXPECT_DOUBLE_EQ(shownFraction(), 0.75);
}

TEST_F(ProgressSheetTest, BreakTurnsTheAnswersToStopUntilTheNextRun)
{
    m_sheet.mInit("Saving", 0, 10, 0);
    m_sheet.mAct_Break();
    EXPECT_FALSE(m_sheet.mProgress(1));
    EXPECT_FALSE(m_sheet.mSetValue(0)); // below the current value: bar stays, answer still given
    EXPECT_FALSE(m_sheet.mIdle());
    m_sheet.mInit("Copying", 0, 10, 0);
    EXPECT_TRUE(m_sheet.mProgress(1));
    EXPECT_TRUE(m_sheet.mIdle());
}

TEST_F(ProgressSheetTest, OneItemRunShowsADeterminateBar)
{
    m_sheet.mInit("Saving", 0, 0, 0);
    EXPECT_LT(bar()->minimum(), bar()->maximum()) << "an equal range shows a busy indicator";
}

TEST_F(ProgressSheetTest, EachRunKeepsOneUpdateTimerAndTheEndStopsIt)
{
    m_sheet.mInit("Saving", 0, 10, 0);
    // This run starts without an mAct_End for the one before, so mInit itself has to make sure
    // that the earlier timer does not keep running beside the new one.
    m_sheet.mInit("Saving again", 0, 10, 0);
    EXPECT_EQ(activeTimers(), 1);
    m_sheet.mAct_End();
    EXPECT_EQ(activeTimers(), 0);
    EXPECT_FALSE(m_sheet.mGetDialog()->isVisible());
}

TEST_F(ProgressSheetTest, SubPromptsAreCutToTheirLineInTheMiddle)
{
    const QString path = "/home/user/Pictures/Orvello/" + QString(200, 'x') + "/IMG_0001.jpg";
    m_sheet.mInit("Saving", 0, 1, 0);
    m_sheet.mSetSubPrompt1(path);
    m_sheet.mSetSubPrompt2("short.jpg");
    QLabel* first = line("mProgress_SUBMSG1");
    EXPECT_TRUE(first->text().startsWith("/home"));
    EXPECT_TRUE(first->text().endsWith("IMG_0001.jpg"));
    // 0x2026 is the ellipsis character. With it in the middle, both the start of the path and the
    // file name stay readable.
    EXPECT_TRUE(first->text().contains(QChar(0x2026)));
    EXPECT_LE(first->fontMetrics().horizontalAdvance(first->text()), first->width());
    EXPECT_EQ(line("mProgress_SUBMSG2")->text(), "short.jpg");
}

TEST_F(ProgressSheetTest, BreakButtonStopsTheRunAfterTheItemUnderWay)
{
    orvello::test::FixedMainWindowNeighbours neighbours;
    MFPMainWindow window(MFPMainWindow::Kind::Full, neighbours);
    window.show();
    window.setAcceptsLeftMouseEvent(false); // busy while the run works
    const int done = run(&window, 10, 3, [&] {
        EXPECT_TRUE(m_sheet.mGetDialog()->isVisible());
        EXPECT_EQ(m_sheet.mGetDialog()->parentWidget(), &window);
        // The window is busy and drops clicks meant for its own views, but the panel hung on it
        // must still take this one, or a run could not be stopped.
        QTest::mouseClick(breakButton(), Qt::LeftButton);
    });
    EXPECT_EQ(done, 3);
    EXPECT_FALSE(m_sheet.mGetDialog()->isVisible());
    EXPECT_EQ(m_sheet.mGetDialog()->parentWidget(), nullptr) << "the panel is the sheet's own again";

    // The next run is not stopped by the earlier break.
    EXPECT_EQ(run(&window, 5, 0, [] {}), 5);
}

TEST_F(ProgressSheetTest, PanelOutlivesAWindowThatGoesWhileItIsHungThere)
{
    auto window = std::make_unique<QWidget>();
    window->show();
    m_sheet.mInit("Saving", 0, 10, 0);
    BeginSheet(m_sheet.mGetDialog(), window.get());
    // Qt deletes children together with their parent, and the panel is hung on this window. It has
    // to be released in time, or the calls below would work on a deleted dialog.
    window.reset();
    EXPECT_TRUE(m_sheet.mSetValue(5));
    ASSERT_NE(m_sheet.mGetDialog(), nullptr);
    EXPECT_NE(breakButton(), nullptr);
}

} // namespace
