/*
 * Checks when a relayout is quick and when it is full, and where the view ends up afterwards.
 * mSizeSliderAct takes a size level, or none when only the frame may have changed; listAge and
 * thumbState show the path taken, since the full one raises the age and clears thumbState. Grid y
 * runs upwards, so y = 0 is the bottom.
 */
#include "GridFixture.h"

using namespace pictureview;
using orvello::test::GridFixture;

class Relayout : public GridFixture {
protected:
    // A plain grid of `count` records, laid out once.
    void layOut(int count, int level = 1)
    {
        // At the default level 1, 500 points hold five cells of 96.
        makeGrid(count, 500, 300, level);
        grid->mSort(kSortNameAscending, false);
    }
    double visibleTop() const { return grid->visibleRect().y() + grid->visibleRect().height(); }
};

TEST_F(Relayout, SameLevelAndColumnsTakeTheQuickPath)
{
    layOut(30);
    const auto age = grid->listAge();
    record(4).thumbState = 2;
    grid->mSizeSliderAct(1, false);
    EXPECT_EQ(grid->listAge(), age);
    EXPECT_EQ(record(4).thumbState, 2); // queued loads stay
    EXPECT_EQ(grid->frame().height(), 6 * 112);

    grid->mSizeSliderAct(0, false); // a new level: the full path
    EXPECT_EQ(grid->listAge(), age + 1);
    EXPECT_EQ(record(4).thumbState, 0);
    EXPECT_EQ(grid->numOfListHori(), 8);
    EXPECT_EQ(grid->cellSize(), QSizeF(60, 76));
    // With eight columns record 9 is in row 1, column 1: one cell from the left, its lower edge
    // two cells below the top.
    EXPECT_EQ(record(9).itemRect, QRectF(60, grid->frame().height() - 2 * 76, 60, 76));
}

TEST_F(Relayout, ALevelWithTheSameColumnsStillResizesTheCells)
{
    makeGrid(4, 300, 300, 3); // 300 / 160 and 300 / 240: one column at both levels
    grid->mSort(kSortNameAscending, false);
    grid->mSizeSliderAct(4, false);
    EXPECT_EQ(grid->cellSize(), QSizeF(240, 252));
    EXPECT_EQ(record(1).itemRect.height(), 252);
}

TEST_F(Relayout, SelectedPictureEndsAtTheTop)
{
    layOut(120); // 24 rows of 112
    record(70).selected = 1;
    grid->mSizeSliderAct(0, false); // 15 rows of 76; record 70 in row 8
    // Eight rows of 76 lie above the selected record, so the view's top stands 608 below the
    // grid's top.
    EXPECT_DOUBLE_EQ(visibleTop(), grid->frame().height() - 8 * 76);
}

TEST_F(Relayout, WithoutSelectionTheRelativePositionIsKept)
{
    layOut(120);
    grid->scrollPoint(QPointF(0, 0)); // the bottom
    grid->mSizeSliderAct(0, false);
    EXPECT_EQ(grid->visibleRect().y(), 0);

    grid->scrollPoint(QPointF(0, grid->frame().height())); // the top
    grid->mSizeSliderAct(2, false);
    EXPECT_DOUBLE_EQ(visibleTop(), grid->frame().height());
}

TEST_F(Relayout, FrameChangesRelayOnlyWhenTheSizeChanged)
{
    layOut(30);
    const auto age = grid->listAge();
    grid->mSizeSliderAct(std::nullopt, false);
    grid->mSizeSliderAct(std::nullopt, false); // nothing changed
    grid->resizeViewport(QSizeF(1000, 300));
    grid->mSizeSliderAct(std::nullopt, false);
    // 1000 / 96 gives 10 columns.
    EXPECT_EQ(grid->numOfListHori(), 10);
    EXPECT_GT(grid->listAge(), age);
    EXPECT_EQ(grid->frame().width(), 1000);
}

TEST_F(Relayout, ShortGridsFillTheVisibleHeight)
{
    layOut(2);
    // One row of 112 is lower than the 300 visible, so the frame takes the visible height.
    EXPECT_EQ(grid->frame(), QRectF(0, 0, 500, 300));
    grid->setInScrollView(false);
    EXPECT_EQ(grid->mSetPicViewFrame(10, true).height(), 300); // at least the last content size
}

TEST_F(Relayout, ClearingLeavesAnEmptyGridFramedToTheVisibleArea)
{
    layOut(0);
    grid->resizeViewport(QSizeF(400, 250));
    // Set to a value other than 0 so that the reset shows.
    grid->setLastSelectedDataIndex(3);
    grid->mClearContent();
    EXPECT_EQ(grid->mGetListora(), nullptr);
    EXPECT_FALSE(grid->hasRowTable());
    EXPECT_EQ(grid->frame(), QRectF(0, 0, 400, 250));
    EXPECT_EQ(grid->lastSelectedDataIndex(), 0);
    EXPECT_EQ(grid->visibleRect().topLeft(), QPointF(0, 0));
}
