/*
 * Drives a whole FBTabViewController against a recording host and checks what it asks of that host
 * and how its three trees react. The fixture gives the date, file and history trees small fixed
 * contents. Tests act on the pane or its tab view, then read host.calls, which lists the requests
 * in the order they came. Host fields such as windowVisible and easySearch set the conditions for
 * the pane, so a test sets them before the action it checks.
 */
#include "SidePaneFixture.h"

#include "browser/sidepane/DateTreeViewMgr.h"
#include "browser/sidepane/FBTabViewController.h"
#include "browser/sidepane/FileListViewMgr.h"
#include "browser/sidepane/HistoryNodes.h"
#include "browser/sidepane/HistoryViewMgr.h"
#include "browser/sidepane/MFPTreeView.h"
#include "browser/sidepane/RetrievingView.h"
#include "browser/sidepane/SidePaneNames.h"
#include "pictureview/HistoryKeys.h"
#include "platform/foundation/StringTable.h"
#include "platform/setora/HistoryManager.h"
#include "uikit/FramedTabView.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

using namespace browser::sidepane;
using orvello::test::selectedRow;
using platform::HistoryManager;
namespace keys = pictureview::history;

TEST(SidePaneTabs, EachTabHasItsBrowserTabAndViewMode)
{
    // Tabs 0 to 3 have view mode tab + 4, so tab 2 gives 6. Tab 3 has a view mode but no browser
    // tab, and 4 and -1, outside that range, give neither.
    const struct {
        int tab;
        std::optional<int> browserTab;
        std::optional<int> viewMode;
    } cases[] = {{0, 0, 4}, {1, 1, 5}, {2, 2, 6}, {3, std::nullopt, 7}, {4, std::nullopt, std::nullopt},
        {-1, std::nullopt, std::nullopt}};
    for (const auto& item : cases) {
        EXPECT_EQ(SidePaneTabAt(item.tab).browserTab, item.browserTab) << item.tab;
        EXPECT_EQ(SidePaneTabAt(item.tab).viewMode, item.viewMode) << item.tab;
    }
}

class SidePane : public ::testing::Test {
protected:
    SidePane()
    {
        pane.fileListViewMgr().setVolumePaths([] { return QStringList {"/"}; });
        pane.myBoxViewMgr().setContent(QStringList {"2005/07/03"});
        // The mail history holds one picture on the same day as the date tree's only entry, so a
        // selection that lands in the wrong tree shows up in the tests.
        pane.historyViewMgr().setContent(SortedHistoryNodes(
            {{HistoryManager::mailHistoryKey, QVariantMap {{"2005/07/03", QVariantMap {{"/m.jpg", 1}}}}}}, 1,
            {HistoryManager::readHistoryKey, HistoryManager::mailHistoryKey}, {HistoryManager::scanHistoryKey}));
    }

    uikit::FramedTabView& tabs() { return *pane.browserTabView(); }
    // How many trees end in the search-result row.
    int searchRows()
    {
        int count = 0;
        // The casts give the braced list a single element type, without which the loop could not
        // deduce it.
        for (QTreeView* view : {pane.myBoxOutlineView(), static_cast<QTreeView*>(pane.fileLlistOutlineView()),
                 static_cast<QTreeView*>(pane.historyOutlineView())}) {
            const QAbstractItemModel& model = *view->model();
            count += model.index(model.rowCount() - 1, 0).data() == platform::LocalizedString("IDS_SUB_MSG_30");
        }
        return count;
    }

    // Declared before pane so that the host is constructed first and destroyed last.
    orvello::test::RecordingHost host;
    FBTabViewController pane;
};

TEST_F(SidePane, TheTreesAreReachedThroughThePane)
{
    EXPECT_EQ(FBTabViewController::sharedFBTabViewController(), &pane);
    EXPECT_EQ(MyBoxViewMgr::sharedViewMgr()->outline(), pane.myBoxOutlineView());
    EXPECT_EQ(FileListViewMgr::sharedViewMgr()->outline(), pane.fileLlistOutlineView());
    EXPECT_EQ(HistoryViewMgr::sharedViewMgr()->outline(), pane.historyOutlineView());
    auto* search = new QWidget;
    pane.setSearchView(search);
    EXPECT_EQ(tabs().widget(3), search);
}

TEST_F(SidePane, ATabChangeSwitchesTheBrowserTabAndStoresTheViewMode)
{
    tabs().selectTabViewItemAtIndex(2);
    tabs().selectTabViewItemAtIndex(3);
    EXPECT_EQ(host.calls, (QStringList {"changeBrowserTab 2", "saveViewMode 6", "saveViewMode 7"}))
        << "the search tab leaves the browser tab as it is";
}

TEST_F(SidePane, AHiddenBrowserIgnoresTabChangesExceptForAPushScan)
{
    host.windowVisible = false;
    tabs().selectTabViewItemAtIndex(1);
    EXPECT_TRUE(host.calls.isEmpty());
    // The launch flag alone lifts the block: the window is still hidden here, yet both calls
    // arrive.
    pane.setIsLaunchedByPushScanModule(true);
    tabs().selectTabViewItemAtIndex(0);
    EXPECT_EQ(host.calls, (QStringList {"changeBrowserTab 0", "saveViewMode 4"}));
}

TEST_F(SidePane, AnEasySearchShowsTheResultsRowsAtOnce)
{
    tabs().selectTabViewItemAtIndex(1);
    host.calls.clear();
    host.easySearch = true;
    pane.setNeedsDisplaySearchResult();
    EXPECT_EQ(searchRows(), 3);
    EXPECT_EQ(pane.fileListViewMgr().selectedPath(), kSearchResultPath);
    EXPECT_EQ(host.calls, QStringList {"changeBrowserTab 3"}) << "no view mode stored";

    // The flag is spent: the next tab change is an ordinary one.
    tabs().selectTabViewItemAtIndex(0);
    EXPECT_EQ(host.calls, (QStringList {"changeBrowserTab 3", "changeBrowserTab 0", "saveViewMode 4"}));
}

TEST_F(SidePane, ADetailedSearchShowsTheRowsAtTheNextTabChange)
{
    // Without easySearch the request is only remembered. The next tab change adds the row to the
    // three trees and, unlike the easy search, still stores the view mode.
    pane.setNeedsDisplaySearchResult();
    EXPECT_EQ(searchRows(), 0);
    tabs().selectTabViewItemAtIndex(2);
    EXPECT_EQ(searchRows(), 3);
    EXPECT_FALSE(selectedRow(*pane.historyOutlineView()).isValid());
    EXPECT_EQ(host.calls, (QStringList {"changeBrowserTab 2", "saveViewMode 6"}));
}

TEST_F(SidePane, TheGridsSelectionGoesToTheTreeItNames)
{
    // A type key sends the selection to the history tree. The year is missing from the info read
    // back, as the date already carries it.
    pane.selectThumbnailItem(
        {{keys::kTypeKey, HistoryManager::mailHistoryKey}, {"year", "2005"}, {"date", QDate(2005, 7, 3)}});
    EXPECT_EQ(pane.historyViewMgr().selectedItemInfo(),
        (QVariantMap {{keys::kTypeKey, HistoryManager::mailHistoryKey}, {"date", QDate(2005, 7, 3)}}));
    EXPECT_FALSE(pane.myBoxViewMgr().selectedItemInfo());

    // Without a type key, a year and month go to the date tree. Month "7" matches the entry
    // 2005/07/03, so the leading zero does not matter.
    pane.selectThumbnailItem({{"year", "2005"}, {"month", "7"}});
    EXPECT_EQ(pane.myBoxViewMgr().selectedItemInfo(), (QVariantMap {{"year", "2005"}, {"month", "7"}}));

    // Both selections are cleared first, so that a leftover cannot pass for a new one. A month and
    // day with neither type nor year then select nothing.
    pane.historyOutlineView()->selectionModel()->clear();
    pane.myBoxOutlineView()->selectionModel()->clear();
    pane.selectThumbnailItem({{"month", "7"}, {"day", "3"}});
    EXPECT_FALSE(pane.historyViewMgr().selectedItemInfo());
    EXPECT_FALSE(pane.myBoxViewMgr().selectedItemInfo());
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(SidePane, TheRetrievingNoticeCoversTheDateTreeOnlyInItsTab)
{
    tabs().resize(200, 400);
    // isVisible() is true only when the parents are shown too, and the geometry checks need a view
    // of known size.
    tabs().show();
    pane.showRetrievingView();
    // The second call must change nothing, and the same goes for the repeated hide at the end.
    pane.showRetrievingView();
    EXPECT_TRUE(pane.retrievingView()->isShown());
    EXPECT_TRUE(pane.retrievingView()->isVisible());
    EXPECT_EQ(pane.retrievingView()->geometry(), pane.myBoxOutlineView()->geometry());
    EXPECT_EQ(pane.retrievingView()->textField()->y(), pane.retrievingView()->height() / 2);

    host.browserSubType = 1;
    pane.hideRetrievingView();
    EXPECT_TRUE(pane.retrievingView()->isShown()) << "other browser tabs leave the notice alone";
    host.browserSubType = 0;
    pane.hideRetrievingView();
    pane.hideRetrievingView();
    EXPECT_FALSE(pane.retrievingView()->isVisible());
}

} // namespace
