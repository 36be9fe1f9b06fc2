/*
 * Checks the geometry behind the drawing code with fixed numbers: rectangle helpers, image fitting
 * and tiling, outline paths, tab bar layout and a background built from three pieces. The
 * functions take plain values and return rectangles, points or paths, so no widget or painter is
 * involved and a failure points straight at the arithmetic. Many cases sit on a boundary, such as
 * an exact fit, a zero size or a row number out of range. The path cases first flatten the path
 * with elements() so that single points can be compared.
 */
#include "uikit/Geometry.h"
#include "uikit/BGView.h"
#include "uikit/Paths.h"
#include "uikit/TabButton.h"

#include <gtest/gtest.h>

using namespace uikit;

TEST(RectangleHelpers, MoveEdges)
{
    const QRectF r(10, 20, 100, 50);
    // The second argument is a distance, not a position: 25 takes the left edge from 10 to 35 and
    // the width from 100 to 75, so the right edge stays at 110.
    EXPECT_EQ(moveRectLeft(r, 25), QRectF(35, 20, 75, 50));
    EXPECT_EQ(moveRectLeft(r, -10), QRectF(0, 20, 110, 50));
    EXPECT_EQ(moveRectTop(r, 5), QRectF(10, 25, 100, 45));
    EXPECT_EQ(moveRectBottom(r, 5), QRectF(10, 20, 100, 55));
    // The bottom edge at 20 + 50 = 70 stays and the top goes to 70 - 20 = 50.
    EXPECT_EQ(moveRectTopToHeight(r, 20), QRectF(10, 50, 100, 20));
    EXPECT_EQ(leftBottomOfRect(r), QPointF(10, 70));
    // The inset comes off both sides, so the size shrinks by twice the value: 100 - 2 * 5 = 90 and
    // 50 - 2 * 2 = 46.
    EXPECT_EQ(insetRect(r, 5, 2), QRectF(15, 22, 90, 46));
}

TEST(RectangleHelpers, FitRect)
{
    struct Case {
        QSizeF container, content;
        QRectF expected;
    };
    // The smaller of the two side ratios sets the scale, and the free space is split evenly. For
    // 200 x 200 in 100 x 50 that is min(0.5, 0.25) = 0.25, a picture of 50 x 50 with (100 - 50) /
    // 2 = 25 on its left. The origin may be a fraction, as 37.5 shows.
    const Case cases[] = {
        {{100, 50}, {200, 200}, {25, 0, 50, 50}}, // reduced
        {{100, 50}, {10, 10}, {25, 0, 50, 50}}, // enlarged too
        {{100, 100}, {200, 50}, {0, 37.5, 100, 25}},
        {{100, 100}, {100, 100}, {0, 0, 100, 100}},
        // No size on either side: nothing to draw rather than a division by zero.
        {{0, 50}, {10, 10}, {}},
        {{100, 50}, {0, 10}, {}},
        {{100, 50}, {10, 0}, {}},
        {{-5, 50}, {10, 10}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitRect(c.container, c.content), c.expected) << c.container.width() << "x" << c.container.height();
}

TEST(RectangleHelpers, CentredImageOriginIsTruncated)
{
    // Half the free space is (15 - 10) / 2 = 2.5, cut to 2. In a flipped view the origin is the
    // image's lower edge, one image height further down, which gives 12.
    EXPECT_EQ(centeredImageOrigin({0, 0, 15, 15}, {10, 10}, /*flipped=*/true), QPointF(2, 12));
    EXPECT_EQ(centeredImageOrigin({0, 0, 15, 15}, {10, 10}, /*flipped=*/false), QPointF(2, 2));
    EXPECT_EQ(centeredImageOrigin({-3, 0, 2, 2}, {10, 10}, false), QPointF(-7, -4)); // toward zero
}

TEST(RectangleHelpers, VerticalTiling)
{
    using Points = std::vector<QPointF>;
    // A tile is laid as long as its origin lies inside the rectangle, so the third one starts at
    // 20 and runs past the edge at 25. With a height of 30, a tile at 30 would start on the edge
    // and is left out.
    EXPECT_EQ(verticalTileOrigins({0, 0, 30, 25}, 10), (Points {{0, 0}, {0, 10}, {0, 20}}));
    EXPECT_EQ(verticalTileOrigins({0, 0, 30, 30}, 10), (Points {{0, 0}, {0, 10}, {0, 20}}));
    EXPECT_EQ(verticalTileOrigins({0, 0, 30, 5}, 10), (Points {{0, 0}})) << "lower than the image: one tile";
    EXPECT_EQ(verticalTileOrigins({0, 0, 30, 50}, 0), (Points {{0, 0}})) << "no height: one tile, no endless loop";
}

TEST(RectangleHelpers, ThreePartStretch)
{
    // The ends keep their width of 10 in source and target, and the middle takes the rest: 30 - 20
    // = 10 of the image stretched to 100 - 20 = 80. The targets must touch without a gap: 5 + 10 =
    // 15 and 15 + 80 = 95.
    const auto pieces = tripartition({5, 2, 100, 30}, {30, 24}, 10);
    EXPECT_EQ(pieces[0], (ImagePiece {{0, 0, 10, 24}, {5, 2, 10, 30}}));
    EXPECT_EQ(pieces[1], (ImagePiece {{10, 0, 10, 24}, {15, 2, 80, 30}}));
    EXPECT_EQ(pieces[2], (ImagePiece {{20, 0, 10, 24}, {95, 2, 10, 30}}));

    // Here 15 - 2 * 10 is negative, and the width has to stop at 0.
    const auto narrow = tripartition({0, 0, 41, 20}, {15, 20}, 10);
    EXPECT_EQ(narrow[1].source.width(), 0) << "an image narrower than both ends has no middle";
}

TEST(RectangleHelpers, PackedRows)
{
    // Rows count from 1 and are 80 / 4 = 20 high. With y up, row 1 at the top of the picture
    // starts at 80 - 20 = 60; the top-down variant puts the same row at 0.
    EXPECT_EQ(packedRowSource({40, 80}, 4, 1), QRectF(0, 60, 40, 20));
    EXPECT_EQ(packedRowSource({40, 80}, 4, 4), QRectF(0, 0, 40, 20));
    EXPECT_EQ(packedRowSourceTopDown({40, 80}, 4, 1), QRectF(0, 0, 40, 20));
    EXPECT_EQ(packedRowSourceTopDown({40, 80}, 8, 8), QRectF(0, 70, 40, 10));
    EXPECT_TRUE(packedRowSource({40, 80}, 0, 1).isEmpty()) << "no rows";
    EXPECT_TRUE(packedRowSource({40, 80}, 4, 0).isEmpty());
    EXPECT_TRUE(packedRowSource({40, 80}, 4, 5).isEmpty());
}

TEST(RectangleHelpers, FlipIsItsOwnInverse)
{
    const QRectF r(3, 10, 20, 5);
    // The new y is 100 - (10 + 5) = 85. The height has to be part of the sum, or a second flip
    // would not lead back to 10.
    EXPECT_EQ(flipRect(r, 100), QRectF(3, 85, 20, 5));
    EXPECT_EQ(flipRect(flipRect(r, 100), 100), r);
}

namespace {

// Copies the elements into a vector so that a test can check their count and index from either
// end. A cubic curve takes three elements: two control points and its end point.
std::vector<QPainterPath::Element> elements(const QPainterPath& path)
{
    std::vector<QPainterPath::Element> list;
    for (int i = 0; i < path.elementCount(); ++i)
        list.push_back(path.elementAt(i));
    return list;
}

} // namespace

TEST(Paths, RoundRectCornersStartTwiceTheCornerValueIn)
{
    const auto e = elements(roundRect({0, 0, 100, 40}, 3));
    ASSERT_EQ(e.size(), 17u); // move, 4 lines, 4 curves of 3 elements
    // With a corner value of 3 the straight left side runs from 2 * 3 = 6 to 40 - 6 = 34, and the
    // curve after it ends at x 6 on the lower side.
    EXPECT_EQ(QPointF(e[0]), QPointF(0, 6));
    EXPECT_EQ(QPointF(e[1]), QPointF(0, 34));
    EXPECT_EQ(QPointF(e[2]), QPointF(0, 37)); // control points c from the corner
    EXPECT_EQ(QPointF(e[3]), QPointF(3, 40));
    EXPECT_EQ(QPointF(e[4]), QPointF(6, 40));
    EXPECT_EQ(QPointF(e[16]), QPointF(0, 6)) << "ends where it started";
}

TEST(Paths, TabOutlineIsOpenAtY)
{
    const auto e = elements(topTabFramePath({10, 0, 50, 20}, 3));
    // The first and last points lie on y 0 at x 10 and 10 + 50 = 60, with no line joining them.
    // The first side stops 2 * 3 = 6 before the corner, at 20 - 6 = 14.
    EXPECT_EQ(QPointF(e.front()), QPointF(10, 0));
    EXPECT_EQ(QPointF(e.back()), QPointF(60, 0));
    EXPECT_EQ(QPointF(e[1]), QPointF(10, 14));
}

TEST(TabBarLayout, OpenTabTakesTheRoomLeft)
{
    struct Case {
        qreal width;
        int count, open;
        qreal openWidth;
    };
    // Closed tabs are 20 wide with gaps of 8, so two of them take 2 * 28 = 56. The bar itself
    // gives up 2 points, and the open tab gets what is left, up to 160. A single tab has no
    // neighbours to subtract: 100 - 2 = 98.
    const Case cases[] = {
        {400, 3, 0, 160}, // min(160, 398 - 56)
        {200, 3, 1, 142}, // 198 - 56
        {100, 1, 0, 98},
    };
    for (const Case& c : cases) {
        const TabBarLayout layout = layoutTabBar({0, 0, c.width, 20}, 20, 8, c.count, c.open, c.width);
        // Stops the test on a wrong count, since the next line indexes frames with c.open.
        ASSERT_EQ(int(layout.frames.size()), c.count);
        EXPECT_EQ(layout.frames[c.open].width(), c.openWidth) << c.width;
    }
    const TabBarLayout layout = layoutTabBar({0, 0, 400, 20}, 20, 8, 3, 1, 390);
    // Each frame starts one width and one gap after the last: 1 + 20 + 8 = 29, then 29 + 160 + 8 =
    // 197.
    EXPECT_EQ(layout.frames[0], QRectF(1, 1, 20, 18));
    EXPECT_EQ(layout.frames[1], QRectF(29, 1, 160, 18));
    EXPECT_EQ(layout.frames[2], QRectF(197, 1, 20, 18));
    // The line across a gap reaches one point into both neighbours: from 1 + 20 - 1 = 20 to 29 + 1
    // = 30.
    EXPECT_EQ(layout.baseLines[0], QLineF(20, 1, 30, 1));
    EXPECT_EQ(layout.baseLines[2], QLineF(216, 1, 390, 1)) << "the last line runs to the dirty edge";
}

TEST(ThreePartBackground, CentrePiecesRepeatUntilTheRightPiece)
{
    // Centre pieces start at 10, 17 and so on up to 87, the last start before the right piece at
    // 90. That is twelve, and the two ends make 14.
    const auto pieces = threePartBackground(100, 30, 10, 7, 10);
    ASSERT_EQ(pieces.size(), 14u);
    EXPECT_EQ(pieces.front(), QRectF(0, 0, 10, 30));
    for (size_t i = 1; i + 1 < pieces.size(); ++i)
        EXPECT_EQ(pieces[i].x(), 10 + 7 * qreal(i - 1));
    EXPECT_EQ(pieces[pieces.size() - 2].x(), 87);
    EXPECT_EQ(pieces.back(), QRectF(90, 0, 10, 30));

    EXPECT_EQ(threePartBackground(100, 30, 10, 0, 10).size(), 2u) << "a centre without width is not repeated";
}
