/*
 * Checks how records become rows: grouping with separator rows, content height, sorting, and the
 * history categories that feed the grouping. Tests write dates, categories or paths into the
 * records, then build the table with mMakeViewKeepHEntry, or through mSort, which orders the
 * records and lays them out too. Labels and the separate mode are set before the build, because
 * they decide where separators go. The last test holds the grid's own sort against the free
 * comparators.
 */
#include "GridFixture.h"

#include <random>

using namespace pictureview;
using orvello::test::GridFixture;
using orvello::test::secondsOf;
using platform::PicData;

namespace {

// Each row as the test reads it: "-" a separator, else its used cells.
std::vector<std::vector<int>> layout(const PicGridModel& grid)
{
    std::vector<std::vector<int>> rows;
    for (const ViewKeepEntry& row : grid.rows()) {
        // A separator reads as an empty list. Only the first numOfListHori() cells belong to the
        // row; an unused one among them reads as -1.
        if (row.separator)
            rows.push_back({});
        else
            rows.emplace_back(row.items.begin(), row.items.begin() + grid.numOfListHori());
    }
    return rows;
}

} // namespace

TEST_F(GridFixture, MonthGroupsGetSeparatorRows)
{
    makeGrid(3, 4 * 96 + 10); // 4 columns
    record(0).dateSecs = secondsOf(2005, 3, 1);
    record(1).dateSecs = secondsOf(2005, 3, 1);
    record(2).dateSecs = secondsOf(2005, 4, 2);
    grid->mSetEnabledLabel(true);
    grid->mChangeSeparateMode(2);
    const double height = grid->mMakeViewKeepHEntry(list->getPicDataH(), nullptr);
    const std::vector<std::vector<int>> expected {{}, {0, 1, -1, -1}, {}, {2, -1, -1, -1}};
    EXPECT_EQ(layout(*grid), expected);
    EXPECT_EQ(height, 22 + cellHeight() + 22 + cellHeight());
    // The group carries the date of its first record, 2 April, not the first of the month.
    EXPECT_EQ(grid->rows()[2].groupDate, platform::DateTimeRecFromQDate(QDate(2005, 4, 2)));
    EXPECT_EQ(grid->mGetDateList().size(), 2u);
}

TEST_F(GridFixture, TreeTextsCompareWithTheGroupStart)
{
    makeGrid(3);
    record(0).dateSecs = secondsOf(2005, 1, 1);
    record(1).dateSecs = secondsOf(2005, 2, 3);
    record(2).dateSecs = secondsOf(2005, 2, 3);
    grid->mSetEnabledLabel(true);
    grid->mChangeSeparateMode(1);
    grid->mMakeViewKeepHEntry(list->getPicDataH(), nullptr);
    EXPECT_EQ(grid->rows().size(), 2u); // one group
    // The third text repeats the second: each date is compared with the group's start, 2005/01/01,
    // not with the record before.
    EXPECT_EQ(grid->mGetDateArrayForTreeView(), QStringList({"2005/01/01", "2005/02/03", "2005/02/03"}));
}

TEST_F(GridFixture, MemoryCardPicturesJoinTheGroupTheyMeet)
{
    makeGrid(3);
    // Category 2 does not open a group of its own: record 1 stays in the group that category 3
    // opened, and that group keeps kind 3.
    const int categories[] = {3, 2, 1};
    for (int i = 0; i < 3; ++i) {
        record(i).historyCategory = categories[i];
        // Equal dates, so only the categories can split the records.
        record(i).dateSecs = secondsOf(2006, 5, 5);
    }
    grid->mSetEnabledLabel(true);
    grid->mChangeSeparateMode(4);
    grid->mMakeViewKeepHEntry(list->getPicDataH(), nullptr);
    const std::vector<std::vector<int>> expected {{}, {0, 1, -1, -1, -1}, {}, {2, -1, -1, -1, -1}};
    EXPECT_EQ(layout(*grid), expected);
    EXPECT_EQ(grid->rows()[0].separatorKind, 3);
    EXPECT_EQ(grid->rows()[2].separatorKind, 1);

    std::int32_t separators = 0;
    const QVariantList groups = grid->mGetHistoryList(&separators);
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(separators, 2);
    EXPECT_EQ(groups[0].toMap().value("historyDataSourceTypeKey").toString(), "mailHistory");
    EXPECT_EQ(groups[1].toMap().value("historyDataSourceSourceKey").toString(), "scanHistory");
    EXPECT_EQ(groups[1].toMap().value("separateNum").toInt(), 1);
}

TEST_F(GridFixture, SearchLabelOpensPlainRows)
{
    makeGrid(6, 4 * 96 + 10);
    grid->setSearchResultLabel(true);
    const double height = grid->mMakeViewKeepHEntry(list->getPicDataH(), nullptr);
    // Six records in four columns make two rows, and no group splits them.
    const std::vector<std::vector<int>> expected {{}, {0, 1, 2, 3}, {4, 5, -1, -1}};
    EXPECT_EQ(layout(*grid), expected);
    EXPECT_EQ(grid->rows()[0].separatorKind, ViewKeepEntry::kSearchResultLabel);
    EXPECT_EQ(height, 22 + 2 * cellHeight());
    EXPECT_EQ(grid->mCalcContentHeight(), 2 * cellHeight()); // without the label row
}

TEST_F(GridFixture, SortingByDateReordersRecordsAndRows)
{
    makeGrid(3);
    record(0).dateSecs = secondsOf(2007, 1, 1);
    record(1).dateSecs = secondsOf(2005, 1, 1);
    record(2).dateSecs = secondsOf(2006, 1, 1);
    for (int i = 0; i < 3; ++i)
        record(i).pathNSStr = QString("/pics/p%1.jpg").arg(i);
    grid->mSort(kSortDateAscending, false);
    EXPECT_EQ(list->path(0), "/pics/p1.jpg");
    EXPECT_EQ(list->path(2), "/pics/p0.jpg");
    EXPECT_EQ(record(0).displayName, "p1.jpg"); // names filled for the tie-break
    // One row is lower than the 400-point view, so the first cell hangs from the top at y = 400 -
    // 112 = 288.
    EXPECT_EQ(record(0).itemRect, QRectF(0, 400 - 112, 96, 112));
    EXPECT_EQ(grid->rows().size(), 1u);

    grid->mSort(kSortNameDescending + 5, false); // any higher kind: name descending
    EXPECT_EQ(list->path(0), "/pics/p2.jpg");
}

TEST_F(GridFixture, HistoryGroupsReverseOncePerSortKind)
{
    makeGrid(4);
    const int categories[] = {1, 1, 3, 3};
    for (int i = 0; i < 4; ++i) {
        record(i).historyCategory = categories[i];
        record(i).pathNSStr = QString("/h/%1.jpg").arg(i);
    }
    std::vector<PicData*> order;
    for (int i = 0; i < 4; ++i)
        order.push_back(&record(i));
    grid->mSortHistoryContainer(order, 1);
    // Each category is reversed within itself and the categories keep their places. A second
    // reversal would bring back the starting order, which the repeated call must not do.
    EXPECT_EQ(order, (std::vector<PicData*> {&record(1), &record(0), &record(3), &record(2)}));
    grid->mSortHistoryContainer(order, 1); // the same kind again: unchanged
    EXPECT_EQ(order, (std::vector<PicData*> {&record(1), &record(0), &record(3), &record(2)}));
}

TEST_F(GridFixture, HistoryContainerGivesCategoriesAndDates)
{
    makeGrid(4);
    auto dateGroup = [](const QString& date, const QStringList& paths) {
        return QVariantMap {{"historyDataSourceDateKey", date}, {"historyDataSourceChildrenKey", paths}};
    };
    // Levels go type, source, date, paths; the last entry has no source level. Entries of an
    // unknown type or of the wrong kind are passed over without using up a record.
    const QVariantList container {
        QVariantMap {{"historyDataSourceTypeKey", "readHistory"},
            {"historyDataSourceChildrenKey",
                QVariantList {QVariantMap {{"historyDataSourceSourceKey", "memcardHistory"},
                    {"historyDataSourceChildrenKey", QVariantList {dateGroup("2008/07/09", {"/a", "/b"})}}}}}},
        QVariantMap {{"historyDataSourceTypeKey", "unknownHistory"}},
        QVariant(42), // not a dictionary
        QVariantMap {{"historyDataSourceTypeKey", "sendAppHistory"},
            {"historyDataSourceChildrenKey", QVariantList {dateGroup("not a date", {"/c"}), QVariant("junk")}}},
    };
    // Paths are handed out in order: /a and /b to records 0 and 1, /c to record 2, and nothing is
    // left for record 3.
    grid->mSetHistoryContainer(&container, 0);
    EXPECT_EQ(record(0).historyCategory, 2);
    EXPECT_EQ(record(1).dateSecs, secondsOf(2008, 7, 9));
    EXPECT_EQ(record(2).historyCategory, 4);
    EXPECT_EQ(record(2).dateSecs, 0u); // unreadable date
    EXPECT_EQ(record(3).historyCategory, 0); // more records than files
    EXPECT_EQ(grid->currentHistorySortKind(), 0);
}

TEST_F(GridFixture, GridSortsAsItsComparatorsDo)
{
    // A fixed seed, so a failure repeats with the same data.
    std::mt19937 random(11);
    const std::pair<std::int32_t, PicDataCompare> kinds[] = {{kSortDateAscending, mExe_QSort_CompareDateAscending},
        {kSortDateDescending, mExe_QSort_CompareDateDescending}, {kSortNameAscending, mExe_QSort_CompareNameAscending},
        {9, mExe_QSort_CompareNameDescending}};
    for (const auto& [kind, compare] : kinds) {
        makeGrid(300);
        std::vector<PicData> copies;
        for (int i = 0; i < 300; ++i) {
            // Five dates and seven names for 300 records make many ties, so the order of equal
            // records is compared as well.
            record(i).dateSecs = 50 + random() % 5;
            record(i).displayName = QString("n%1").arg(random() % 7);
            record(i).pathNSStr = QString("/p/%1").arg(i);
            // Copied before the grid sorts, because mSort reorders the records themselves.
            copies.push_back(record(i));
        }
        std::vector<PicData*> expected;
        // Pointers are taken only once copies is complete, since a growing vector may move its
        // elements.
        for (PicData& copy : copies)
            expected.push_back(&copy);
        mExe_QSort(expected, 300, compare);
        grid->mSort(kind, false);
        for (int i = 0; i < 300; ++i)
            ASSERT_EQ(list->path(i), expected[std::size_t(i)]->pathNSStr) << "kind " << kind << ", place " << i;
    }
}
