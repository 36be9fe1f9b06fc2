/*
 * Checks the history tree in two stages. SortedHistoryNodes turns a nested container of type,
 * source, date and files into an ordered list of nodes without empty branches, and HistoryViewMgr
 * shows such a list as rows, down to the dates. Picks are then followed to the host and grid
 * requests to the selected row, with delayed calls held as for the date trees. The history is kept
 * in a file in a temporary folder, so nothing is left from one test to the next.
 */
#include "SidePaneFixture.h"
#include "support/TempDir.h"

#include "browser/sidepane/HistoryNodes.h"
#include "browser/sidepane/HistoryViewMgr.h"
#include "browser/sidepane/SidePaneNames.h"
#include "pictureview/HistoryKeys.h"
#include "platform/foundation/StringTable.h"
#include "platform/setora/HistoryManager.h"

#include <gtest/gtest.h>

namespace {

using namespace browser::sidepane;
using orvello::test::labelsUnder;
using orvello::test::pick;
using orvello::test::selectedRow;
using platform::HistoryManager;
namespace keys = pictureview::history;

QStringList Types()
{
    return {HistoryManager::readHistoryKey, HistoryManager::mailHistoryKey, HistoryManager::sendAppHistoryKey};
}

// In the test container the read type has this level between itself and its dates; the mail type
// has its dates directly below it.
QStringList Sources()
{
    return {HistoryManager::scanHistoryKey, HistoryManager::memcardHistoryKey};
}

QString Text(const char* key)
{
    return platform::LocalizedString(QLatin1String(key));
}

// Scans on two dates, an empty memory-card source, a mail type whose only
// date has no files, and a send type that is no dictionary.
QVariantMap Container()
{
    // The numbers beside the files are what they are sorted by. They do not follow the names: 10,
    // 30 and 20 put b first, then c, then a when the newest leads. The date 2005/07/02 has no
    // files and must vanish.
    const QVariantMap scans {{"2005/07/01", QVariantMap {{"/p/a.jpg", 10}, {"/p/b.jpg", 30}, {"/p/c.jpg", 20}}},
        {"2005/07/03", QVariantMap {{"/p/d.jpg", 40}}}, {"2005/07/02", QVariantMap {}}};
    return {
        {HistoryManager::readHistoryKey,
            QVariantMap {{HistoryManager::scanHistoryKey, scans}, {HistoryManager::memcardHistoryKey, QVariantMap {}}}},
        {HistoryManager::mailHistoryKey, QVariantMap {{"2004/01/01", QVariantMap {}}}},
        {HistoryManager::sendAppHistoryKey, QStringLiteral("not a level")}};
}

QVariantMap Node(const QVariant& node)
{
    return node.toMap();
}

TEST(HistoryNodes, OrderOnePutsNewestDatesAndFilesFirst)
{
    // Order 0 is expected to sort like -1, with the oldest first; 1 turns both the dates and the
    // files in them around.
    const struct {
        int order;
        QStringList dates;
        QVariantList files;
    } cases[] = {
        {1, {"2005/07/03", "2005/07/01"}, {"/p/b.jpg", "/p/c.jpg", "/p/a.jpg"}},
        {-1, {"2005/07/01", "2005/07/03"}, {"/p/a.jpg", "/p/c.jpg", "/p/b.jpg"}},
        {0, {"2005/07/01", "2005/07/03"}, {"/p/a.jpg", "/p/c.jpg", "/p/b.jpg"}},
    };
    for (const auto& item : cases) {
        const std::optional<QVariantList> nodes = SortedHistoryNodes(Container(), item.order, Types(), Sources());
        // The nodes are read right below, so a missing result has to end the test here.
        ASSERT_TRUE(nodes);
        // Only the read type is left, with only its scan source.
        ASSERT_EQ(nodes->size(), 1) << item.order;
        // The result is walked as plain maps: each type and source node keeps the level below it
        // under the children key.
        const QVariantList sources = Node(nodes->at(0)).value(keys::kChildrenKey).toList();
        ASSERT_EQ(sources.size(), 1);
        EXPECT_EQ(Node(sources[0]).value(keys::kSourceKey), HistoryManager::scanHistoryKey);
        QStringList dates;
        QVariantList firstFiles;
        for (const QVariant& date : Node(sources[0]).value(keys::kChildrenKey).toList()) {
            dates << Node(date).value(keys::kDateKey).toString();
            // A date node repeats its type and source, so it can be understood without looking up
            // its parents.
            EXPECT_EQ(Node(date).value(keys::kTypeKey), HistoryManager::readHistoryKey);
            EXPECT_EQ(Node(date).value(keys::kSourceKey), HistoryManager::scanHistoryKey);
            // The files are taken from 2005/07/01 wherever it stands in the order, as it is the
            // one date with several files.
            if (firstFiles.isEmpty() && dates.last() == "2005/07/01")
                firstFiles = Node(date).value(keys::kChildrenKey).toList();
        }
        EXPECT_EQ(dates, item.dates) << item.order;
        EXPECT_EQ(firstFiles, item.files) << item.order;
    }
    // An empty container with no types gives no list at all, which is different from an empty
    // list.
    EXPECT_FALSE(SortedHistoryNodes({}, 1, {}, Sources()));
}

class HistoryTree : public ::testing::Test {
protected:
    HistoryTree() { manager.setDelayedCall(held.hook()); }

    QAbstractItemModel& model() { return *view.model(); }
    QModelIndex array() { return model().index(0, 0); }
    // Walks down from the top row, one row number for each level: at({0, 0, 1}) is the first type,
    // its first source and that source's second date.
    QModelIndex at(std::initializer_list<int> rows)
    {
        QModelIndex index = array();
        for (int row : rows)
            index = model().index(row, 0, index);
        return index;
    }

    // The folder comes before the history that has its file there, and the history and view before
    // the manager that points to them, so each outlives what uses it.
    orvello::test::TempDir dir;
    HistoryManager history {dir / "History.plist"};
    orvello::test::RecordingHost host;
    orvello::test::HeldCalls held;
    QTreeView view;
    HistoryViewMgr manager {&view, &history};
};

TEST_F(HistoryTree, AnEmptyHistoryShowsEachTypeAndReadSourceWithNothingToPick)
{
    // Nothing has been recorded, yet the three types and the two read sources must get their rows.
    manager.setContent(manager.sortedHistoryContainer(1, false));
    EXPECT_EQ(labelsUnder(model()), QStringList {Text("IDS_SUBVIEW_MSG_4")});
    EXPECT_EQ(labelsUnder(model(), array()),
        (QStringList {Text("IDS_SUBRECENT_MSG_1"), Text("IDS_SUBRECENT_MSG_2"), Text("IDS_SUBRECENT_MSG_3")}));
    EXPECT_EQ(labelsUnder(model(), at({0})), (QStringList {Text("IDS_SUBRECENT_MSG_4"), Text("IDS_SUBRECENT_MSG_5")}));
    // These four rows have no dates below them, so picking them must not reach the host, and
    // neither must the top row after them.
    for (const QModelIndex& leaf : {at({0, 0}), at({0, 1}), at({1}), at({2})}) {
        EXPECT_FALSE(model().hasChildren(leaf)) << leaf.data().toString().toStdString();
        pick(view, leaf);
    }
    pick(view, array());
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(HistoryTree, PicksForwardTheirTypeSourceAndStoredDateKey)
{
    manager.setContent(SortedHistoryNodes(Container(), 1, Types(), Sources()));
    pick(view, at({0, 0}));
    // With the newest first, row 1 is the older date, 2005/07/01.
    pick(view, at({0, 0, 1}));
    pick(view, at({0}));
    // The date is passed on as the stored key with its zeros, so its own slashes stand among the
    // separators of the line.
    EXPECT_EQ(host.calls,
        (QStringList {"history readHistory/scanHistory/nil", "history readHistory/scanHistory/2005/07/01",
            "history readHistory/nil/nil"}));
    EXPECT_FALSE(model().hasChildren(at({0, 0, 1}))) << "a date's files are not shown";
}

TEST_F(HistoryTree, TheGridSelectsTypeSourceAndDateRows)
{
    manager.setContent(SortedHistoryNodes(Container(), 1, Types(), Sources()));
    // The grid gives a QDate, which has to be matched with the stored key "2005/07/01";
    // selectedItemInfo turns the key back into a QDate.
    manager.selectItemAtType(HistoryManager::readHistoryKey, HistoryManager::scanHistoryKey, QDate(2005, 7, 1));
    EXPECT_EQ(selectedRow(view), at({0, 0, 1}));
    EXPECT_TRUE(view.isExpanded(at({0})));
    EXPECT_TRUE(view.isExpanded(at({0, 0})));
    EXPECT_EQ(manager.selectedItemInfo(),
        (QVariantMap {{keys::kTypeKey, HistoryManager::readHistoryKey},
            {keys::kSourceKey, HistoryManager::scanHistoryKey}, {"date", QDate(2005, 7, 1)}}));

    // Rows the tree does not hold select nothing and leave the next pick forwarded.
    manager.selectItemAtType(HistoryManager::readHistoryKey, HistoryManager::scanHistoryKey, QDate(2001, 1, 1));
    // The mail type has no row: its single date had no files, so sorting dropped the type with it.
    manager.selectItemAtType(HistoryManager::mailHistoryKey, {}, {});
    EXPECT_EQ(selectedRow(view), at({0, 0, 1}));
    EXPECT_TRUE(host.calls.isEmpty());
    // The two failed requests must not leave the manager waiting for a change that never came, or
    // this pick would be lost.
    pick(view, at({0, 0}));
    EXPECT_EQ(host.calls, QStringList {"history readHistory/scanHistory/nil"});
}

TEST_F(HistoryTree, TheGridCannotMoveAPickForATenthOfASecond)
{
    manager.setContent(SortedHistoryNodes(Container(), 1, Types(), Sources()));
    view.show();
    view.expandAll();
    pick(view, at({0, 0, 0}));
    // The held call has not run yet, so this request is ignored; the same request after runAll
    // moves the selection.
    manager.selectItemAtType(HistoryManager::readHistoryKey, {}, {});
    EXPECT_EQ(selectedRow(view), at({0, 0, 0}));
    held.runAll();
    manager.selectItemAtType(HistoryManager::readHistoryKey, {}, {});
    EXPECT_EQ(selectedRow(view), at({0}));
}

TEST_F(HistoryTree, TheSearchRowStaysOnceAddedAndShowsTheResults)
{
    manager.addSearchResultRow();
    const QStringList top {Text("IDS_SUBVIEW_MSG_4"), Text("IDS_SUB_MSG_30")};
    EXPECT_EQ(labelsUnder(model()), top);
    manager.initContent();
    // Neither building the rows again nor setting new content may remove the search row or add a
    // second one.
    manager.setContent(manager.sortedHistoryContainer(-1, true));
    EXPECT_EQ(labelsUnder(model()), top);
    // The search path is given in place of a type. The host is told to change the tab although the
    // request comes from the grid.
    manager.selectItemAtType(kSearchResultPath, {}, {});
    EXPECT_EQ(selectedRow(view), model().index(1, 0));
    EXPECT_EQ(host.calls, QStringList {"changeBrowserTab 3"});
    // The search row has no type, source or date to name.
    EXPECT_FALSE(manager.selectedItemInfo());
}

TEST_F(HistoryTree, RecordedItemsAppearAfterAReload)
{
    manager.addItem("/pictures/scan.jpg", HistoryManager::readHistoryKey, HistoryManager::scanHistoryKey);
    const std::optional<QVariantList> nodes = manager.sortedHistoryContainer(1, true);
    ASSERT_TRUE(nodes);
    // The first type node is the read type and its first child the scan source, whose first child
    // is the date of the new item.
    const QVariantMap scan = Node(Node(nodes->at(0)).value(keys::kChildrenKey).toList().at(0));
    const QVariantMap today = Node(scan.value(keys::kChildrenKey).toList().at(0));
    EXPECT_EQ(today.value(keys::kChildrenKey).toList(), QVariantList {"/pictures/scan.jpg"});
    // addItem takes no date, so the item must be filed under the current day, in the form dateKey
    // gives.
    EXPECT_EQ(today.value(keys::kDateKey), HistoryManager::dateKey(QDate::currentDate()));
}

} // namespace
