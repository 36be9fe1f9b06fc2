// A folder of many pictures: the thumbnails the grid's records hold stay
// within their budget, those far from the screen going first, and come back
// when they are scrolled into view again.
#include "FolderGridFixture.h"

#include <set>

namespace orvello::test {
namespace {

// 150 pictures in 5 columns: 30 rows, of which the 224-point view shows 2.
class ThumbnailBudgetTest : public FolderGridFixture {
protected:
    void SetUp() override
    {
        FolderGridFixture::SetUp();
        makeFolderGrid(150, 500, 224);
        ASSERT_EQ(grid->numOfListHori(), 5);
    }

    // The bytes of the distinct thumbnails the records hold.
    qsizetype heldByRecords()
    {
        std::set<qint64> seen;
        qsizetype bytes = 0;
        for (int i = 0; i < count(); ++i) {
            const QImage& image = record(i).thumbImage;
            if (!image.isNull() && seen.insert(image.cacheKey()).second)
                bytes += image.sizeInBytes();
        }
        return bytes;
    }
    // Idle steps and ticks until the loader has nothing left to do.
    void loadAll()
    {
        for (int step = 0; step < 2 * count(); ++step) {
            grid->mIdle();
            if (grid->loadQueue().empty())
                return;
            tick();
        }
        ADD_FAILURE() << "the loader never finished";
    }
};

TEST_F(ThumbnailBudgetTest, ThumbnailsHeldStayWithinTheBudgetAndComeBackWhenScrolledBack)
{
    draw();
    idleAndTick();
    ASSERT_FALSE(record(0).thumbImage.isNull());
    const qsizetype one = record(0).thumbImage.sizeInBytes();
    const qsizetype budget = 40 * one;
    grid->thumbnailMemory().setBudget(budget);

    loadAll();
    for (int i = 0; i < count(); ++i)
        ASSERT_EQ(record(i).thumbState, 3) << i << ": every picture was loaded once";
    EXPECT_LE(heldByRecords(), budget);
    EXPECT_EQ(grid->thumbnailMemory().heldBytes(), heldByRecords());
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(record(i).thumbImage.isNull()) << i << ": on screen or a screen away";
    EXPECT_TRUE(record(149).thumbImage.isNull()) << "the farthest went";

    // The last two rows come into view: their pictures are loaded again.
    grid->scrollPoint(QPointF(0, 0));
    grid->setVisibleBoundsFromScrollView();
    draw();
    loadAll();
    for (int i = 140; i < 150; ++i)
        EXPECT_FALSE(record(i).thumbImage.isNull()) << i << ": back on screen";
    EXPECT_LE(heldByRecords(), budget);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(record(i).thumbImage.isNull()) << i << ": now the farthest";

    // And back to the top.
    grid->scrollPoint(QPointF(0, grid->frame().height()));
    grid->setVisibleBoundsFromScrollView();
    draw();
    loadAll();
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(record(i).thumbImage.isNull()) << i;
    EXPECT_LE(heldByRecords(), budget);
}

// The budget itself: the farthest go first, what is near stays.
TEST(ThumbnailBudget, DropsTheFarthestFirstAndNeverWhatIsNear)
{
    std::vector<QImage> images;
    for (int i = 0; i < 5; ++i) {
        images.emplace_back(16, 16, QImage::Format_RGB32);
        images.back().fill(QColor::fromHsv(i * 60, 200, 200));
    }
    const qsizetype one = images[0].sizeInBytes();
    pictureview::PicGridThumbnails held(3 * one);
    for (int i = 0; i < 5; ++i)
        held.held(i, images[std::size_t(i)]);
    EXPECT_EQ(held.heldBytes(), 5 * one);
    const std::vector<double> away {0, 0, 5, 30, 10};
    const auto distance = [&](std::int32_t i) { return away[std::size_t(i)]; };
    const auto key = [&](std::int32_t i) {
        const QImage& image = images[std::size_t(i)];
        return image.isNull() ? qint64(0) : image.cacheKey();
    };
    EXPECT_EQ(held.overBudget(distance, key), (std::vector<std::int32_t> {3, 4}));
    EXPECT_EQ(held.heldBytes(), 3 * one);
    EXPECT_TRUE(held.wasDropped(3));
    EXPECT_TRUE(held.takeDropped(3));
    EXPECT_FALSE(held.wasDropped(3));

    // What is near stays even over the budget; a record given another image is counted no more.
    held.setBudget(one);
    images[2] = QImage();
    EXPECT_TRUE(held.overBudget(distance, key).empty());
    EXPECT_EQ(held.heldBytes(), 2 * one);
    EXPECT_EQ(pictureview::PicGridThumbnails().budget(), qsizetype(256) << 20);
}

} // namespace
} // namespace orvello::test
