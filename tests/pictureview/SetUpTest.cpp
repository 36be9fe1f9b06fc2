#include "FolderGridFixture.h"

namespace orvello::test {
namespace {

TEST_F(FolderGridFixture, ACardWithoutPicturesHasNoRowsAndTheVisibleHeight)
{
    makeFolderGrid(0, 500, 224, core::kMediaMemoryCard);
    EXPECT_EQ(grid->mode(), core::kMediaMemoryCard);
    ASSERT_NE(grid->mGetListora(), nullptr);
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(grid->rows().empty());
    EXPECT_EQ(grid->frame(), QRectF(0, 0, 500, 224));
    grid->mIdle();
    EXPECT_TRUE(grid->loadQueue().empty());
    draw();
}

TEST_F(FolderGridFixture, AFolderGridStartsAtItsTopWithPlainRows)
{
    makeFolderGrid(7, 300, 150);
    EXPECT_EQ(grid->numOfListHori(), 3);
    ASSERT_EQ(grid->rows().size(), 3u);
    EXPECT_EQ(grid->rows()[2].items[0], 6);
    EXPECT_EQ(grid->rows()[2].items[1], -1);
    EXPECT_EQ(grid->frame().height(), 3 * 112);
    EXPECT_EQ(grid->visibleRect().top() + grid->visibleRect().height(), grid->frame().height()) << "the top shows";
    EXPECT_EQ(grid->mGetStorageCache(), cache.get());
}

TEST_F(FolderGridFixture, TheGridsOwnListNamesTheGridAsItsParent)
{
    makeFolderGrid(2);
    const void* parent = grid->mGetListora()->parentView();
    EXPECT_EQ(pictureview::PicGridModel::gridOfListParent(parent), grid.get());
    grid->reLoadListora();
    EXPECT_EQ(platform::Listora::currentListora(), grid->mGetListora());
    platform::Listora::setCurrentListora(nullptr);
    grid.reset();
    EXPECT_EQ(pictureview::PicGridModel::gridOfListParent(parent), nullptr) << "a grid that is gone";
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

TEST(GridSetUpTest, ModeOneTakesTheVisibleArea)
{
    core::gMFPGlobal.thumbnailSizeLevel = 1;
    pictureview::PicGridModel grid;
    grid.initWithFrame(QRectF(0, 0, 300, 200));
    grid.mInitPicData(core::kMediaDocument, nullptr, 0);
    EXPECT_EQ(grid.mode(), core::kMediaDocument);
    EXPECT_EQ(grid.frame(), QRectF(0, 0, 300, 200));
    EXPECT_EQ(grid.cellSize(), QSizeF(96, 112));
    grid.mInitPicData(core::kMediaDisk, nullptr, 5);
    EXPECT_EQ(grid.mGetListora(), nullptr) << "no import object, nothing more";
    core::gMFPGlobal.thumbnailSizeLevel = 0;
}

} // namespace
} // namespace orvello::test
