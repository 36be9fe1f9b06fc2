/*
 * Drives the date trees of the side pane through a QTreeView and compares the rows shown, the
 * selected row and the lines a recording host receives. Dates go in as strings through setContent,
 * and control then comes from two sides. A pick stands for the user and has to reach the host,
 * while selectItemAtDate and selectThumbnailItem stand for the grid and have to move the selection
 * to a date without telling the host. Delayed calls are held by the fixture, so a test decides
 * when the wait after a pick is over.
 */
#include "SidePaneFixture.h"

#include "browser/sidepane/DateTreeViewMgr.h"
#include "browser/sidepane/RetrievingView.h"
#include "browser/sidepane/SidePaneNames.h"
#include "core/settings/Titles.h"
#include "platform/foundation/StringTable.h"

#include <gtest/gtest.h>

namespace {

using namespace browser::sidepane;
using orvello::test::labelsUnder;
using orvello::test::pick;
using orvello::test::selectedRow;

// Parts left out stay null, so Label("2005", "7") asks for a month's label and Label("2005") for a
// year's.
QString Label(const QString& year, const QString& month = {}, const QString& day = {})
{
    return core::mfp_Util_MakeDateString(year, month, day);
}

class DateTree : public ::testing::Test {
protected:
    DateTree()
    {
        // The hook goes in before any content or pick, so that the calls the manager delays land
        // in `held` and run when a test says so.
        manager.setDelayedCall(held.hook());
        // The repeated 2005/07/03 and the unreadable "junk" must add no rows. What remains is 2005
        // with month 7 and days 3 and 1, and 2004 with one day.
        manager.setContent(QStringList {"2005/07/03", "2005/07/01", "2004/12/31", "2005/07/03", "junk"});
    }

    QAbstractItemModel& model() { return *view.model(); }
    // Indexes are looked up afresh at each call, because a QModelIndex must not be kept while the
    // model changes. year(0) is 2005 and year(1) is 2004.
    QModelIndex root() { return model().index(0, 0); }
    QModelIndex year(int row) { return model().index(row, 0, root()); }
    QModelIndex month2005() { return model().index(0, 0, year(0)); }
    QModelIndex day(int row) { return model().index(row, 0, month2005()); }

    // Members are destroyed in reverse order, so the manager goes first, while the view it points
    // to, the held calls and the host still exist.
    orvello::test::RecordingHost host;
    orvello::test::HeldCalls held;
    QTreeView view;
    MyBoxViewMgr manager {&view};
};

TEST(DateKeys, OnlyWholeValidDatesParse)
{
    // A refused text must give a default QDate, which is invalid and equal to any other default
    // one. A month without its leading zero is accepted, but 2005/02/30 is refused although its
    // shape is right.
    const struct {
        const char* text;
        QDate date;
    } cases[] = {
        {"2005/07/03", QDate(2005, 7, 3)},
        {"2005/7/3", QDate(2005, 7, 3)},
        {"junk", {}},
        {"", {}},
        {"2005/13/01", {}},
        {"2005/02/30", {}},
        {"2005-07-03", {}},
        {" 2005/07/03", {}},
        {"2005/07/03x", {}},
    };
    for (const auto& item : cases)
        EXPECT_EQ(ParseDateKey(QString::fromUtf8(item.text)), item.date) << item.text;
}

TEST_F(DateTree, DatesGroupInFirstAppearanceOrderEachOnce)
{
    EXPECT_EQ(labelsUnder(model()), QStringList {platform::LocalizedString("IDS_SUBVIEW_MSG_2")});
    EXPECT_EQ(labelsUnder(model(), root()), (QStringList {Label("2005"), Label("2004")}));
    EXPECT_EQ(labelsUnder(model(), year(0)), QStringList {Label("2005", "7")});
    // Day 3 comes before day 1 because the input had it first; sorting the days would fail here.
    EXPECT_EQ(labelsUnder(model(), month2005()), (QStringList {Label("2005", "7", "3"), Label("2005", "7", "1")}));
    EXPECT_FALSE(model().hasChildren(day(0)));
}

TEST_F(DateTree, AYearAloneIsSelectedWithOnlyTheRootOpen)
{
    // The null month and day end the search at the year row, which is selected but left closed.
    manager.selectItemAtDate("2005", {}, {});
    EXPECT_EQ(selectedRow(view), year(0));
    EXPECT_TRUE(view.isExpanded(root()));
    EXPECT_FALSE(view.isExpanded(year(0)));
    EXPECT_TRUE(host.calls.isEmpty()) << "a selection for the grid is not handed back to it";
}

TEST_F(DateTree, ADayOpensItsYearAndMonth)
{
    manager.selectItemAtDate("2005", "7", "3");
    EXPECT_EQ(selectedRow(view), day(0));
    EXPECT_TRUE(view.isExpanded(root()));
    EXPECT_TRUE(view.isExpanded(year(0)));
    EXPECT_TRUE(view.isExpanded(month2005()));
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(DateTree, GridRequestsThatChangeNothingLeaveTheNextPickForwarded)
{
    // None of these requests ends in a new selection that the manager has to keep from the host.
    // If it went on waiting for one, it would swallow the user's next pick and `calls` would stay
    // empty.
    const struct {
        const char* name;
        std::function<void(MyBoxViewMgr&)> request;
    } cases[] = {
        {"absent date", [](MyBoxViewMgr& m) { m.selectItemAtDate("2003", {}, {}); }},
        {"absent month", [](MyBoxViewMgr& m) { m.selectItemAtDate("2005", "8", {}); }},
        {"search row not shown", [](MyBoxViewMgr& m) { m.selectItemAtDate(kSearchResultPath, {}, {}); }},
        {"row already selected",
            [](MyBoxViewMgr& m) {
                // The first call moves the selection and the second finds the row already
                // selected; the second is the one under test.
                m.selectItemAtDate("2004", {}, {});
                m.selectItemAtDate("2004", {}, {});
            }},
    };
    for (const auto& item : cases) {
        // With nothing selected, the later pick of 2005 is a real change in each case. The calls
        // are cleared after the selection, so anything reported by that clearing is dropped too.
        view.selectionModel()->clear();
        host.calls.clear();
        item.request(manager);
        pick(view, year(0));
        EXPECT_EQ(host.calls, QStringList {"myBox 2005/nil/nil"}) << item.name;
    }
}

TEST_F(DateTree, APickIsForwardedByItsLevel)
{
    pick(view, year(1));
    pick(view, month2005());
    pick(view, day(1));
    pick(view, root());
    // Four picks give three lines, since the root stands for no date. Levels below the picked one
    // arrive as null and show as "nil".
    EXPECT_EQ(host.calls, (QStringList {"myBox 2004/nil/nil", "myBox 2005/7/nil", "myBox 2005/7/1"}));
}

TEST_F(DateTree, TheGridCannotMoveAPickForATenthOfASecond)
{
    view.show();
    pick(view, day(1));
    // One pick asks for one delayed call of 100 ms; until it runs, the request for 2004 below must
    // be ignored.
    ASSERT_EQ(held.delays, std::vector<int> {100});
    manager.selectItemAtDate("2004", {}, {});
    EXPECT_EQ(selectedRow(view), day(1));

    // Running the held call ends the wait. The ignored request is not made up for afterwards, so
    // the day stays selected until the grid asks again.
    held.runAll();
    EXPECT_EQ(selectedRow(view), day(1));
    manager.selectItemAtDate("2004", {}, {});
    EXPECT_EQ(selectedRow(view), year(1));
    EXPECT_EQ(host.calls, QStringList {"myBox 2005/7/1"});
}

TEST_F(DateTree, SelectedItemInfoNamesTheRowsLevels)
{
    EXPECT_FALSE(manager.selectedItemInfo());
    pick(view, root());
    EXPECT_FALSE(manager.selectedItemInfo());
    pick(view, month2005());
    // Values are the unpadded "7" and "3", although the content was given as "07" and "03", and
    // levels below the row are left out of the map.
    EXPECT_EQ(manager.selectedItemInfo(), (QVariantMap {{"year", "2005"}, {"month", "7"}}));
    pick(view, day(0));
    EXPECT_EQ(manager.selectedItemInfo(), (QVariantMap {{"year", "2005"}, {"month", "7"}, {"day", "3"}}));
}

TEST_F(DateTree, TheSearchRowStaysOnceAddedAndShowsTheResults)
{
    manager.addSearchResultRow();
    const QStringList top {platform::LocalizedString("IDS_SUBVIEW_MSG_2"), platform::LocalizedString("IDS_SUB_MSG_30")};
    EXPECT_EQ(labelsUnder(model()), top);
    manager.initContent();
    EXPECT_EQ(labelsUnder(model()), top);
    manager.setContent(QStringList {"2001/01/01"});
    EXPECT_EQ(labelsUnder(model()), top);
    // Passing no content keeps the rows that are there, so 2001 from the call before is still
    // listed.
    manager.setContent(std::nullopt);
    EXPECT_EQ(labelsUnder(model(), root()), QStringList {Label("2001")});

    pick(view, model().index(1, 0));
    manager.selectItemAtDate(kSearchResultPath, {}, {});
    // The pick gave this one line; the grid's request for the row already selected added none.
    EXPECT_EQ(host.calls, QStringList {"changeBrowserTab 3"});
    view.selectionModel()->clear();
    manager.selectItemAtDate(kSearchResultPath, {}, {});
    // Unlike a date row, the search row tells the host even when the grid selects it, once that is
    // a real change.
    EXPECT_EQ(host.calls, (QStringList {"changeBrowserTab 3", "changeBrowserTab 3"}));
}

TEST(MemCardTree, ForwardsPicksToTheCardViewAndSelectsForTheGrid)
{
    orvello::test::RecordingHost host;
    QWidget pane;
    // The pane is the view's parent and deletes it. The manager is declared last, so it is gone
    // before both.
    auto* view = new QTreeView(&pane);
    MemCardViewMgr manager(&pane, view);
    EXPECT_EQ(MemCardViewMgr::sharedMemCardViewMgr(), &manager);
    manager.setContent(QStringList {"2006/02/10"});
    EXPECT_EQ(labelsUnder(*view->model()), QStringList {platform::LocalizedString("IDS_SUBDC_MSG_1")});

    manager.selectThumbnailItem({{"year", "2006"}, {"month", "2"}, {"day", "10"}});
    const QAbstractItemModel& model = *view->model();
    // Read from the inside out, this is the root, then 2006, then month 2. The day selected for
    // the grid is the first row below it.
    const QModelIndex month = model.index(0, 0, model.index(0, 0, model.index(0, 0)));
    EXPECT_EQ(selectedRow(*view), model.index(0, 0, month));
    EXPECT_TRUE(host.calls.isEmpty());
    pick(*view, month);
    EXPECT_EQ(host.calls, QStringList {"memCard 2006/2/nil"});
}

TEST(MemCardTree, TheNoticeSitsThreePointsInsideThePane)
{
    QWidget pane;
    pane.resize(180, 300);
    auto* view = new QTreeView(&pane);
    MemCardViewMgr manager(&pane, view);
    pane.show();
    manager.showRetrievingView();
    // Showing the notice twice must leave it in place, and the single hide at the end must be
    // enough to remove it.
    manager.showRetrievingView();
    EXPECT_TRUE(manager.retrievingView()->isVisible());
    // Three points on each side take six off both lengths: 180 x 300 gives 174 x 294, and 200 x
    // 320 gives 194 x 314 below.
    EXPECT_EQ(manager.retrievingView()->geometry(), QRect(3, 3, 174, 294));
    pane.resize(200, 320);
    // The pane has no layout here, so the view does not follow it and is resized by hand.
    view->resize(200, 320);
    EXPECT_EQ(manager.retrievingView()->geometry(), QRect(3, 3, 194, 314));
    manager.hideRetrievingView();
    EXPECT_FALSE(manager.retrievingView()->isVisible());
}

} // namespace
