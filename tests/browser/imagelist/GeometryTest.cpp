/*
 * Pins down the layout arithmetic of the image strip with worked numbers: cell positions, strip
 * width, drop targets, picture scaling and page badges. The functions are pure, so each test
 * passes values in and compares the result, mostly for a strip 100 high. Vertical positions grow
 * upwards here, unlike in Qt widgets.
 */
#include "browser/imagelist/ImageListGeometry.h"

#include <gtest/gtest.h>

namespace {

using namespace browser;

constexpr double kHeight = 100;

TEST(ImageListGeometry, CellsSitTwoPointsBelowTheTopWithTwoPointGaps)
{
    struct Case {
        int index;
        QRectF cell;
    };
    // A cell's x is 7 + 96 * index, the 96 being a side of 94 plus a gap of 2; index 3 gives 295.
    // Cells run from y 4 to 98, two below the top.
    for (const Case& c : {Case {0, {7, 4, 94, 94}}, Case {1, {103, 4, 94, 94}}, Case {3, {295, 4, 94, 94}}}) {
        EXPECT_EQ(ImageListCellFrame(c.index, kHeight), c.cell) << c.index;
    }
    EXPECT_EQ(ImageListPictureArea(ImageListCellFrame(0, kHeight)), QRectF(11, 8, 86, 86));
}

TEST(ImageListGeometry, TheStripIsAsWideAsItsViewOrItsCells)
{
    struct Case {
        double superWidth;
        int count;
        double width;
    };
    // The cells need 14 + 96 * count, so three need 302 and beat a view of 100, while two need 206
    // and the view's 500 wins.
    for (const Case& c : {Case {500, 0, 500}, Case {500, 2, 500}, Case {100, 3, 302}, Case {0, 0, 14}}) {
        EXPECT_EQ(ImageListViewWidth(c.superWidth, c.count), c.width) << c.superWidth << " " << c.count;
    }
}

TEST(ImageListGeometry, DroppedPicturesLandBeforeTheCellUnderThePointerElseAtTheEnd)
{
    struct Case {
        const char* where;
        int count;
        QPointF point;
        int index;
    };
    // Cell 0 covers x 7 to 101 and cell 1 starts at 103, so 102 falls in the gap and means the
    // end, here 4. Being left of the first cell counts as hitting it, and an empty strip gives -1.
    const Case cases[] = {
        {"empty strip", 0, {50, 50}, -1},
        {"on the first cell", 4, {50, 50}, 0},
        {"left of the first cell", 4, {3, 50}, 0},
        {"on the third cell", 4, {250, 50}, 2},
        {"in the gap after the first cell", 4, {102, 50}, 4},
        {"above the cells", 4, {50, 99}, 4},
        {"below the cells", 4, {50, 2}, 4},
        {"right of the last cell", 4, {600, 50}, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageListInsertionIndex(c.point, c.count, kHeight), c.index) << c.where;
}

TEST(ImageListGeometry, ACallerSetInsertionIndexStaysInsideTheList)
{
    struct Case {
        int index, count, stored;
    };
    // The allowed range is -1 up to the count itself, since an index equal to the count means
    // after the last cell.
    for (const Case& c : {Case {10, 4, 4}, Case {4, 4, 4}, Case {2, 4, 2}, Case {-1, 4, -1}, Case {-7, 4, -1}}) {
        EXPECT_EQ(ImageListClampDropDest(c.index, c.count), c.stored) << c.index;
    }
}

TEST(ImageListGeometry, TheInsertionMarkStandsBeforeItsCellOrAfterTheLast)
{
    EXPECT_EQ(ImageListDropDestRect(1, 3, kHeight), ImageListCellFrame(1, kHeight));
    // Past the end, the rectangle starts at the right edge of the last cell, x 293, without the
    // usual gap.
    EXPECT_EQ(ImageListDropDestRect(3, 3, kHeight), ImageListCellFrame(2, kHeight).translated(94, 0));
    const QLineF mark = ImageListInsertionLine(ImageListCellFrame(0, kHeight));
    // The line stands one point left of the cell and stops seven short of its top and bottom.
    EXPECT_EQ(mark, QLineF(6, 11, 6, 91));
}

TEST(ImageListGeometry, ThumbnailsShrinkToFit128AndNeverVanish)
{
    struct Case {
        QSizeF in, out;
    };
    // The longer side is limited to 128 and small pictures keep their size. For 1000 by 2 the
    // height would come to 0.256, so it is raised to 1.
    for (const Case& c : {Case {{256, 64}, {128, 32}}, Case {{100, 80}, {100, 80}}, Case {{64, 256}, {32, 128}},
             Case {{0, 0}, {1, 1}}, Case {{1000, 2}, {128, 1}}}) {
        EXPECT_EQ(ImageFileThumbSize(c.in), c.out) << c.in.width() << "x" << c.in.height();
    }
}

TEST(ImageListGeometry, PicturesAreFittedIntoTheirAreaCentred)
{
    const QRectF area(11, 8, 86, 86);
    EXPECT_EQ(ImageListFitPicture({128, 32}, area), QRectF(11, 8 + 32.25, 86, 21.5));
    // Unlike the thumbnails, a small picture is enlarged here: 40 by 80 grows to 43 by 86, leaving
    // 21.5 free on either side.
    EXPECT_EQ(ImageListFitPicture({40, 80}, area), QRectF(11 + 21.5, 8, 43, 86));
}

TEST(ImageListGeometry, APdfOfSeveralPagesShowsTwoStackedBadges)
{
    const QRectF area(11, 8, 86, 86);
    const QSizeF badge(24, 14);
    EXPECT_TRUE(ImageListPdfBadges(area, badge, 0).empty());
    const std::vector<QRectF> one = ImageListPdfBadges(area, badge, 1);
    ASSERT_EQ(one.size(), 1u);
    // The badge ends at x 99, two points beyond the area's right edge at 97.
    EXPECT_EQ(one[0], QRectF(75, 8, 24, 14));
    const std::vector<QRectF> two = ImageListPdfBadges(area, badge, 2);
    ASSERT_EQ(two.size(), 2u);
    // The second badge is shifted three points left and three up from the position of a single
    // one.
    EXPECT_EQ(two[1], QRectF(72, 11, 24, 14));
}

} // namespace
