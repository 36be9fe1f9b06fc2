#include "pictureview/PicGridCellLayout.h"

#include <gtest/gtest.h>

using namespace pictureview;

TEST(GridGeometry, PicturesFitTheirBoxKeepingProportions)
{
    struct Case {
        int level;
        QSizeF picture;
        bool ownSize;
        QRectF expected; // relative to a cell at (100, 200)
    };
    // The picture box starts at (5, 21) in the cell and is 110 × 108 at level 2. 1000 × 500
    // becomes 110 × 55, which leaves 53 in height, so y is 21 + 26 = 47.
    const Case cases[] = {
        {2, {1000, 500}, false, {5, 47, 110, 55}}, // half of 53 is 26
        {2, {1000, 990}, false, {5, 21, 1000.0 / 990 * 108, 108}}, // 0.99 x 110 is not below 108
        {1, {600, 800}, false, {15, 21, 64.5, 86}}, // 21.5 truncated to 21, halved to 10
        {1, {86, 86}, false, {5, 21, 86, 86}}, {1, {40, 20}, true, {5 + 23, 21 + 33, 40, 20}}, // own size, centred
        {1, {0, 0}, false, {5, 21, 86, 86}}, // nothing to keep: the box
    };
    for (const Case& c : cases) {
        PicGridCellLayout layout;
        layout.setLevel(c.level);
        QRectF picture, checkBox;
        // The same cell rectangle serves every level, though level 1 cells are smaller: its origin
        // places the result, while the box size comes from the level.
        layout.pictureRect(&c.picture, c.ownSize, QRectF(100, 200, 120, 134), picture, checkBox);
        EXPECT_EQ(picture, c.expected.translated(100, 200)) << c.picture.width() << "x" << c.picture.height();
        // The check box sits at (5, 4) in the cell, whatever the picture's size.
        EXPECT_EQ(checkBox.topLeft(), QPointF(105, 204));
    }
}

TEST(GridGeometry, CellsAndColumnsFollowTheLevel)
{
    struct Case {
        int level;
        QSizeF cell, box;
        double width;
        int columns;
    };
    // The box is the cell less 10 in width and 26 in height. Columns are the whole cells that fit,
    // held between 1 and 50: 500 / 60 gives 8, 159 / 160 is raised to 1.
    const Case cases[] = {
        {0, {60, 76}, {50, 50}, 500, 8}, {1, {96, 112}, {86, 86}, 500, 5},
        {3, {160, 172}, {150, 146}, 159, 1}, // narrower than one cell
        {4, {240, 252}, {230, 226}, 240 * 60, 50}, // room for 60 cells
        {-1, {240, 252}, {230, 226}, 480, 2}, // unknown levels are level 4
    };
    for (const Case& c : cases) {
        PicGridCellLayout layout;
        layout.setLevel(c.level);
        EXPECT_EQ(layout.cellSize(), c.cell) << "level " << c.level;
        EXPECT_EQ(layout.pictureBoxSize(), c.box) << "level " << c.level;
        EXPECT_EQ(layout.columnsForWidth(c.width), c.columns) << "level " << c.level;
    }
}
