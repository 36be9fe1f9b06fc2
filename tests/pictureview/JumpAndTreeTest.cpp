/*
 * Tests the model without a widget: jumping to dates and selected items, what it tells the folder
 * tree, which record it selects first, and how scanned pages enter and leave the list. Records are
 * edited in place through the list, and a layout built afterwards arranges them into rows and
 * separators. The visible rectangle is measured up from the bottom of the grid, so y 0 means that
 * its end is showing.
 */
#include "GridFixture.h"

using namespace pictureview;
using orvello::test::GridFixture;
using orvello::test::secondsOf;

namespace {

// The dates go in before the separate mode and the layout, as the grouping is derived from them.
// There must not be more dates than the list has records.
void groupByMonth(PicGridModel& grid, platform::Listora& list, const std::vector<QDate>& dates)
{
    for (std::size_t i = 0; i < dates.size(); ++i)
        list.getPicDataH()[i].dateSecs = secondsOf(dates[i].year(), dates[i].month(), dates[i].day());
    grid.mSetEnabledLabel(true);
    grid.mChangeSeparateMode(2);
    grid.mSetPicViewFrame(grid.mMakeViewKeepHEntry(list.getPicDataH(), nullptr), true);
}

} // namespace

TEST_F(GridFixture, DateJumpSelectsTheGroupsFirstPicture)
{
    makeGrid(22, 500, 200);
    std::vector<QDate> dates(22, QDate(2005, 6, 1));
    dates[0] = dates[1] = QDate(2005, 1, 1);
    groupByMonth(*grid, *list, dates); // separator, [0, 1], separator, four rows
    record(3).selected = 1;

    // Separators are numbered from 0, so 1 is the June one, and the first picture after it is
    // record 2.
    grid->mDateJump(1);
    EXPECT_EQ(record(3).selected, 0);
    EXPECT_EQ(record(2).selected, 1);
    EXPECT_EQ(neighbours.hilited, -1);
    // The separator's top is the top of the visible area: 22 + one row of 112 above it.
    const double height = grid->contentViewSize().height();
    EXPECT_EQ(height, 22 + 112 + 22 + 4 * 112);
    // The grid is 604 high. The second separator begins 134 below its top, at y 470, so a view 200
    // high that ends there starts at y 270.
    EXPECT_DOUBLE_EQ(grid->visibleRect().y(), height - 200 - (22 + 112));

    const QRectF before = grid->visibleRect();
    grid->mDateJump(2); // past the last separator: nothing
    EXPECT_EQ(grid->visibleRect(), before);
    EXPECT_EQ(record(2).selected, 1);
}

TEST_F(GridFixture, JumpToItemTellsTheTree)
{
    makeGrid(12, 500, 200);
    groupByMonth(*grid, *list, std::vector<QDate>(12, QDate(2009, 11, 30)));
    // Without a disk or memory card controller there is no item information to pass to the tree.
    neighbours.controller.kind = CurrentControllerKind::Disk;
    record(11).selected = 1;
    grid->mJumpToSelectedItem();
    ASSERT_EQ(neighbours.folderPicks.size(), 1u);
    EXPECT_EQ(neighbours.folderPicks[0].value("year").toString(), "2009");
    EXPECT_EQ(neighbours.folderPicks[0].value("month").toString(), "11");
    EXPECT_FALSE(neighbours.folderPicks[0].contains("day"));
    EXPECT_EQ(grid->visibleRect().y(), 0); // the last row is at the bottom of the grid
}

TEST_F(GridFixture, TreeInformationByModeAndCategory)
{
    makeGrid(1);
    record(0).dateSecs = secondsOf(2010, 2, 14);
    record(0).historyCategory = 2;
    record(0).selected = 1;

    EXPECT_FALSE(grid->mGetSelectedItemInfo(0)); // no memory-card or disk controller
    neighbours.controller.kind = CurrentControllerKind::MemoryCard;
    EXPECT_FALSE(grid->mGetSelectedItemInfo(-1));
    EXPECT_FALSE(grid->mGetSelectedItemInfo(1));

    grid->mChangeSeparateMode(5);
    QVariantMap info = *grid->mGetSelectedItemInfo(0);
    EXPECT_EQ(info.value("historyDataSourceTypeKey").toString(), "readHistory");
    EXPECT_EQ(info.value("historyDataSourceSourceKey").toString(), "memcardHistory");
    EXPECT_FALSE(info.contains("year"));

    grid->mChangeSeparateMode(6);
    info = *grid->mGetSelectedItemInfo(0);
    EXPECT_EQ(info.value("date").toDate(), QDate(2010, 2, 14));

    // In search results the view mode decides: 6 yields the search path entry and 5 yields
    // nothing, though the record is still selected.
    neighbours.controller.isSearchResultViewController = true;
    neighbours.viewMode = 6;
    EXPECT_EQ(grid->mGetSelectedItemInfo(0)->value("historyDataSourceTypeKey").toString(), "MFPsearchResultPath");
    neighbours.viewMode = 5;
    EXPECT_FALSE(grid->mGetSelectedItemInfo(0));

    // A valid index is not enough: the record must be selected too.
    record(0).selected = 0;
    neighbours.controller.isSearchResultViewController = false;
    EXPECT_FALSE(grid->mGetSelectedItemInfo(0));
}

TEST_F(GridFixture, FirstValidItemIsSelected)
{
    makeGrid(3);
    record(0).status = platform::PicData::kFileGone;
    std::int32_t index = 0;
    EXPECT_TRUE(grid->mSelectFirstItem(&index));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(record(1).selected, 1);

    for (int i = 0; i < 3; ++i)
        record(i).status = platform::PicData::kThumbnailUnreadable;
    EXPECT_FALSE(grid->mSelectFirstItem(&index));
    // With no usable record the index becomes -1, replacing the 1 found before.
    EXPECT_EQ(index, -1);
}

TEST_F(GridFixture, ScannedPagesTakeFreeCellsAndBindToTheirFiles)
{
    makeGrid(0);
    for (int id = 0; id < 3; ++id)
        grid->mAddScanningImage(QImage(), id);
    ASSERT_EQ(list->numOfItems(), 3);
    EXPECT_EQ(grid->rows().size(), 1u);
    EXPECT_EQ(grid->rows()[0].items[2], 2);
    EXPECT_EQ(neighbours.entryNums.back(), std::make_pair(3, 0));

    // Two-pass duplex: the back of page 1 goes after its front.
    grid->mSortScanningImage(QImage(), 7, 1);
    EXPECT_EQ(list->getPicDataH()[1].scanImageID, 7);
    // By scan ID the list is now 0, 7, 1, 2, so position 4 is just past its end.
    grid->mSortScanningImage(QImage(), 8, 4); // at the end: appended
    EXPECT_EQ(list->getPicDataH()[4].scanImageID, 8);

    grid->mResolveScanningImage(platform::FSSpec::fromPath(std::string("/scans/IMG_0002.jpg")), 7);
    EXPECT_EQ(record(1).pathNSStr, "/scans/IMG_0002.jpg");
    EXPECT_EQ(record(1).displayName, "IMG_0002.jpg");
    EXPECT_EQ(record(1).scanImageID, -1);

    // The argument is how many records stay, not how many go: five become two, and the freed cells
    // return to -1.
    grid->mDeleteScanningImages(2);
    EXPECT_EQ(list->numOfItems(), 2);
    EXPECT_EQ(grid->rows()[0].items[2], -1);
}
