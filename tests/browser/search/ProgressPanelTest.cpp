/*
 * Checks the shared progress panel: whether it shows Cancel, whom a cancel reaches, and whether it
 * appears as a sheet on the main window or floats alone. All tests use the same panel object, so
 * each has to leave it closed for the next.
 */
#include "browser/search/MFPProgressPanel.h"
#include "core/alerts/MainWindow.h"
#include "support/FixedMainWindowNeighbours.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace browser {
namespace {

class ProgressPanelTest : public ::testing::Test {
protected:
    // Runs also after a failed assertion, so an open panel is not carried into the next test.
    ~ProgressPanelTest() override { panel.closeProgressSheet(); }

    MFPProgressPanel& panel = MFPProgressPanel::sharedProgressPanel();
};

TEST_F(ProgressPanelTest, NoTargetHidesCancelAndTheNextOpenWithOneShowsIt)
{
    panel.openProgressSheet("Scanning", nullptr);
    EXPECT_FALSE(panel.showsCancelButton());
    panel.closeProgressSheet();

    int cancels = 0;
    panel.openProgressSheet("Searching", [&] { ++cancels; });
    EXPECT_TRUE(panel.showsCancelButton());
    panel.buttonAction();
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(panel.isProgressSheetOpen());
    // The cancelled state can still be read after the sheet has closed.
    EXPECT_TRUE(panel.isCanceled());
}

TEST_F(ProgressPanelTest, WithTheBrowserHiddenAndTheMainWindowTransparentThePanelFloatsCentredOnTop)
{
    QWidget browser;
    orvello::test::FixedMainWindowNeighbours neighbours;
    // This browser widget is never shown, which leaves the main window as the one possible parent.
    neighbours.browser = &browser;
    core::MFPMainWindow main(core::MFPMainWindow::Kind::Full, neighbours);
    main.show();
    // The window still counts as shown to Qt; its zero opacity is what makes the panel float.
    main.setWindowOpacity(0.0);

    panel.openProgressSheet("Searching", [] {});
    EXPECT_FALSE(panel.isSheetMode());
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(panel.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(panel.parentWidget(), nullptr);
    EXPECT_EQ(panel.frameGeometry().center(), QGuiApplication::primaryScreen()->availableGeometry().center());
    panel.closeProgressSheet();
    EXPECT_FALSE(panel.windowFlags() & Qt::WindowStaysOnTopHint);

    main.setWindowOpacity(1.0);
    panel.openProgressSheet("Searching", [] {});
    EXPECT_TRUE(panel.isSheetMode());
    EXPECT_EQ(panel.parentWidget(), &main);
    // Must come before main goes out of scope: a QWidget deletes its children, and the shared
    // panel is a child of main while it is a sheet. The fixture's destructor would be too late, as
    // it runs after the locals of the test are gone.
    panel.closeProgressSheet();
    EXPECT_EQ(panel.parentWidget(), nullptr);
}

TEST_F(ProgressPanelTest, ASecondOpenKeepsTheFirstMessageAndTarget)
{
    int searchCancels = 0;
    int scanCancels = 0;
    panel.openProgressSheet("Searching", [&] { ++searchCancels; });
    // The panel is open already, so this call changes neither message nor target.
    panel.openProgressSheet("Scanning", [&] { ++scanCancels; });
    EXPECT_EQ(panel.message(), "Searching");
    panel.buttonAction();
    EXPECT_EQ(searchCancels, 1);
    EXPECT_EQ(scanCancels, 0);
}

TEST_F(ProgressPanelTest, ClosingWithoutACancelTellsNobody)
{
    int cancels = 0;
    panel.closeProgressSheet(); // closed already: nothing
    panel.openProgressSheet("Searching", [&] { ++cancels; });
    panel.closeProgressSheet();
    panel.closeProgressSheet();
    EXPECT_EQ(cancels, 0);
    EXPECT_FALSE(panel.isCanceled());
}

} // namespace
} // namespace browser
