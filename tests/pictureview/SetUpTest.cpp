/*
 * Sets up grids over empty, small and growing sets of pictures and checks the state that follows:
 * mode, list, rows, frame and the import object behind the records. Most cases let makeFolderGrid
 * of the fixture do the set-up; two build the grid by hand, in the order constructor,
 * initWithFrame, mInitPicData. The media mode and the thumbnail size level sit in
 * core::gMFPGlobal, which outlives a test, so they are set before the grid reads them.
 */
#include "FolderGridFixture.h"
#include "pictureview/PicGridWithoutWindow.h"

namespace orvello::test {
namespace {

TEST_F(FolderGridFixture, ACardWithoutPicturesHasNoRowsAndTheVisibleHeight)
{
    makeFolderGrid(0, 500, 224, core::kMediaMemoryCard);
    EXPECT_EQ(grid->mode(), core::kMediaMemoryCard);
    ASSERT_NE(grid->mGetListora(), nullptr);
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(grid->rows().empty());
    // No rows would give a height of 0, so the frame takes the 224 of the visible area instead.
    EXPECT_EQ(grid->frame(), QRectF(0, 0, 500, 224));
    grid->mIdle();
    EXPECT_TRUE(grid->loadQueue().empty());
    draw();
}

TEST_F(FolderGridFixture, AFolderGridStartsAtItsTopWithPlainRows)
{
    // Seven pictures in 3 columns fill rows of 3, 3 and 1. The last row therefore holds item 6 and
    // then -1 for an unused place, and three rows of 112 make a frame 336 high.
    makeFolderGrid(7, 300, 150);
    EXPECT_EQ(grid->numOfListHori(), 3);
    ASSERT_EQ(grid->rows().size(), 3u);
    EXPECT_EQ(grid->rows()[2].items[0], 6);
    EXPECT_EQ(grid->rows()[2].items[1], -1);
    EXPECT_EQ(grid->frame().height(), 3 * 112);
    // The top of the grid lies at the largest y, so the upper edge of the visible part has to meet
    // the frame height.
    EXPECT_EQ(grid->visibleRect().top() + grid->visibleRect().height(), grid->frame().height()) << "the top shows";
    EXPECT_EQ(grid->mGetStorageCache(), cache.get());
}

TEST_F(FolderGridFixture, TheGridsOwnListNamesTheGridAsItsParent)
{
    makeFolderGrid(2);
    // Kept as a bare address because it is looked up again after the grid is destroyed, when it
    // may only be compared.
    const void* parent = grid->mGetListora()->parentView();
    EXPECT_EQ(pictureview::PicGridModel::gridOfListParent(parent), grid.get());
    grid->reLoadListora();
    EXPECT_EQ(platform::Listora::currentListora(), grid->mGetListora());
    // The current list is global state that names this grid's list, so it is cleared before the
    // grid goes.
    platform::Listora::setCurrentListora(nullptr);
    grid.reset();
    EXPECT_EQ(pictureview::PicGridModel::gridOfListParent(parent), nullptr) << "a grid that is gone";
    // An address that never was a grid has to give null as well, so the lookup cannot just cast
    // what it gets.
    int notAGrid = 0;
    EXPECT_EQ(pictureview::PicGridModel::gridOfListParent(&notAGrid), nullptr);
}

TEST_F(FolderGridFixture, ARejectedSearchResultAnswersNo)
{
    makeFolderGrid(2);
    const std::int32_t before = count();
    TempDir elsewhere;
    const auto text = elsewhere.write("notes.txt", "not a picture");
    EXPECT_FALSE(grid->mAddFiles({QString::fromStdString(text.string())}, pictureview::kSortNameAscending));
    EXPECT_EQ(count(), before);
    EXPECT_TRUE(grid->lastSearchedFiles().isEmpty());
    EXPECT_FALSE(grid->mAddFiles({}, pictureview::kSortNameAscending));
}

// The search results' grid: an import object that starts empty and takes
// each result as it comes; every record must show its own picture.
TEST_F(FolderGridFixture, EachSearchResultAddressesItsOwnPicture)
{
    TempDir found;
    std::vector<QString> paths;
    for (int i = 0; i < 3; ++i) {
        const auto path = found.path() / QString::asprintf("Found_%d.jpg", i).toStdString();
        writePicture(path, QColor::fromHsv(i * 100, 200, 200));
        paths.push_back(QString::fromStdString(path.string()));
    }
    core::gMFPGlobal.MediaMode = core::kMediaDisk;
    cache = std::make_unique<platform::CIngesta>();
    grid = std::make_unique<pictureview::PicGridModel>(window);
    grid->setNeighbours(&neighbours);
    grid->initWithFrame(QRectF(0, 0, 500, 224));
    grid->mInitPicData(core::kMediaDisk, cache.get(), 0);
    ASSERT_TRUE(grid->mAddFiles({paths[0], paths[1]}, pictureview::kSortNameAscending));
    // A later burst, repeating a result the import object holds already.
    ASSERT_TRUE(grid->mAddFiles({paths[2], paths[0]}, pictureview::kSortNameAscending));
    // At least 3, since the repeated paths[0] may or may not get a record of its own.
    ASSERT_GE(count(), 3);
    for (int i = 0; i < count(); ++i) {
        platform::FSSpec file;
        // cacheIndex ties a record to its entry in the import object. Were the second burst
        // numbered from 0 again, its records would lead to the files of the first.
        ASSERT_EQ(cache->GetFSSpecAt(record(i).cacheIndex, 0, 0, file), platform::noErr);
        EXPECT_EQ(file.qpath(), record(i).pathNSStr) << "record " << i;
    }
}

TEST(GridSetUpTest, ModeOneTakesTheVisibleArea)
{
    core::gMFPGlobal.thumbnailSizeLevel = 1;
    pictureview::PicGridWithoutWindow window;
    pictureview::PicGridModel grid(window);
    grid.initWithFrame(QRectF(0, 0, 300, 200));
    grid.mInitPicData(core::kMediaDocument, nullptr, 0);
    EXPECT_EQ(grid.mode(), core::kMediaDocument);
    EXPECT_EQ(grid.frame(), QRectF(0, 0, 300, 200));
    EXPECT_EQ(grid.cellSize(), QSizeF(96, 112));
    grid.mInitPicData(core::kMediaDisk, nullptr, 5);
    EXPECT_EQ(grid.mGetListora(), nullptr) << "no import object, nothing more";
    // The level is global, so it goes back to 0 for the tests that follow.
    core::gMFPGlobal.thumbnailSizeLevel = 0;
}

} // namespace
} // namespace orvello::test
