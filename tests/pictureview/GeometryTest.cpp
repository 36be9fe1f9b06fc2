/*
 * Checks how the picture grid divides its frame into cells, where a record's cell lies and which
 * records ask for better thumbnails. The frame width and the global size level give the number of
 * columns, and the rebuilt view then gives a record its rectangle. The level is shared state that
 * the grid reads, so it has to be set before the grid gets its frame.
 */
#include "GridFixture.h"
#include "pictureview/PicGridWithoutWindow.h"

using namespace pictureview;
using orvello::test::GridFixture;

TEST(GridGeometry, ColumnsFollowTheCellWidthUpToFifty)
{
    struct Case {
        int level;
        double width;
        int columns;
    };
    const Case cases[] = {
        {1, 500, 5}, // 500 / 96
        {0, 500, 8}, // 500 / 60
        {0, 60 * 60, 50}, // room for 60 cells
        {4, 100, 1}, // narrower than one cell
        {7, 480, 2}, // unknown levels are level 4
    };
    for (const Case& c : cases) {
        core::gMFPGlobal.thumbnailSizeLevel = c.level;
        pictureview::PicGridWithoutWindow window;
        PicGridModel grid(window);
        grid.initWithFrame(QRectF(0, 0, c.width, 300));
        EXPECT_EQ(grid.numOfListHori(), c.columns) << "level " << c.level << ", width " << c.width;
    }
    // This test runs without GridFixture, so nothing else puts the shared level back for later
    // tests.
    core::gMFPGlobal.thumbnailSizeLevel = 0;
}

TEST_F(GridFixture, CellsAreFoundFromTheTopRowDown)
{
    makeGrid(7, 500, 400, 1); // 5 columns of 96 x 112
    grid->mMakeViewKeepHEntry(list->getPicDataH(), nullptr);
    QRectF cell, picture, checkBox;
    grid->mGetItemRectInfo(6, nullptr, false, cell, picture, checkBox);
    // With five columns, index 6 is row 1, column 1, so x is 96. The y axis runs upwards, so the
    // second row's lower edge is 400 - 224 = 176.
    EXPECT_EQ(cell, QRectF(96, 400 - 2 * 112, 96, 112));

    // A record in no row leaves the passed-in cell as it was.
    const QRectF untouched(1, 2, 3, 4);
    cell = untouched;
    grid->mGetItemRectInfo(99, nullptr, false, cell, picture, checkBox);
    EXPECT_EQ(cell, untouched);
}

TEST_F(GridFixture, BetterThumbnailsAreWantedOnlyInFileGrids)
{
    makeGrid(2);
    record(1).qualityFlags = platform::PicData::kQualityLoaded;
    grid->mRequireMoreQuality();
    EXPECT_EQ(record(0).qualityFlags, 0); // a scan grid
    grid->setMode(core::kMediaDisk);
    grid->mRequireMoreQuality();
    EXPECT_EQ(record(0).qualityFlags, platform::PicData::kQualityWanted);
    EXPECT_EQ(record(1).qualityFlags, platform::PicData::kQualityLoaded);
}
