/*
 * Drives the grid's thumbnail loading by hand against real picture files. The idle step puts one
 * request in the load queue and a tick serves it, so alternating the two makes loading advance one
 * picture at a time. A record's thumbState follows this path: 0 while nothing is asked for, 2
 * while its request waits and 3 once it is settled, whether with a thumbnail or as unreadable. The
 * later tests look at what surrounds that path: row images kept as files and in memory, and
 * decodes started ahead of the request.
 */
#include "FolderGridFixture.h"

#include <QColor>
#include <algorithm>
#include <chrono>
#include <vector>

namespace orvello::test {
namespace {

using platform::PicData;

// 12 pictures, 5 columns of 96 x 112: rows 0 and 1 (records 0-9) are
// visible in the 224-point view, row 2 (records 10, 11) is not.
class LoaderTest : public FolderGridFixture {
protected:
    void SetUp() override
    {
        FolderGridFixture::SetUp();
        // Five columns of 96 take 480 of the 500 points, and 224 is exactly two rows of 112, so
        // the third row starts just outside the view.
        makeFolderGrid(12, 500, 224, core::kMediaMemoryCard);
        ASSERT_EQ(grid->numOfListHori(), 5);
    }
};

TEST_F(LoaderTest, AFirstDrawingShowsPlaceholdersAndLeavesThemToTheLoader)
{
    draw();
    for (int i = 0; i < count(); ++i) {
        EXPECT_EQ(record(i).thumbState, 0) << i;
        EXPECT_TRUE(record(i).thumbImage.isNull()) << i;
    }
    EXPECT_TRUE(grid->loadQueue().empty()) << "drawing queues nothing itself";
    EXPECT_EQ(rowImageFiles(), 2) << "the visible rows keep their placeholders as row images";
}

TEST_F(LoaderTest, VisiblePicturesLoadFirstThenTheRestInListOrder)
{
    draw();
    grid->mIdle();
    ASSERT_EQ(grid->loadQueue().size(), 1u);
    EXPECT_EQ(grid->loadQueue().front().first, 0);
    EXPECT_EQ(record(0).thumbState, 2);
    EXPECT_EQ(record(0).visibleTask, 1);
    grid->mIdle();
    EXPECT_EQ(grid->loadQueue().size(), 1u) << "one request at a time";

    std::vector<int> order;
    for (int step = 0; step < count(); ++step) {
        // At step 0 the queue still holds the request for record 0 from above and this call adds
        // nothing; later calls can queue the next picture because the tick before them emptied the
        // queue.
        grid->mIdle();
        ASSERT_FALSE(grid->loadQueue().empty()) << step;
        order.push_back(grid->loadQueue().front().first);
        tick();
    }
    EXPECT_EQ(order, (std::vector<int> {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    for (int i = 0; i < count(); ++i) {
        EXPECT_EQ(record(i).thumbState, 3) << i;
        EXPECT_EQ(record(i).status, PicData::kValid) << i;
        EXPECT_FALSE(record(i).thumbImage.isNull()) << i << ": kept for drags and the next drawing";
        EXPECT_EQ(record(i).loadTaskID, 0u) << i;
    }
    EXPECT_EQ(record(10).visibleTask, 0) << "loaded while off screen";
    grid->mIdle();
    EXPECT_TRUE(grid->loadQueue().empty()) << "nothing left to load";
    EXPECT_TRUE(grid->mThreadReadingCompleted());
    for (const pictureview::ViewKeepEntry& row : grid->rows()) {
        EXPECT_TRUE(row.imageComplete);
        EXPECT_FALSE(row.imagePath.isNull());
    }
    EXPECT_EQ(rowImageFiles(), 3) << "one file per row, older versions removed";
}

TEST_F(LoaderTest, APictureScrolledOutBeforeItsTickIsWithdrawn)
{
    draw();
    grid->mIdle();
    ASSERT_EQ(grid->loadQueue().front().first, 0);
    // Heights are counted from the bottom, so the origin is the end of the list: of the 336 points
    // of rows the lowest 224 show, and row 0 is out of view.
    grid->scrollPoint(QPointF(0, 0)); // rows 1 and 2 now
    tick();
    EXPECT_EQ(record(0).thumbState, 0);
    EXPECT_EQ(record(0).visibleTask, 0);
    EXPECT_TRUE(record(0).thumbImage.isNull()) << "not loaded";
    // The two counters add up to zero, so a withdrawn request leaves nothing counted as running.
    EXPECT_EQ(grid->threadVisible() + grid->threadInvisible(), 0);
    grid->mIdle();
    ASSERT_EQ(grid->loadQueue().size(), 1u);
    EXPECT_EQ(grid->loadQueue().front().first, 5) << "the first picture now in view";
}

TEST_F(LoaderTest, ALevelChangeWithdrawsTheOldAgeAndQueuesAgain)
{
    draw();
    grid->mIdle();
    // A request carries the list age it was made under, as the second half of its pair. The
    // relayout changes the age, so the request queued above no longer matches the grid.
    const std::uint32_t age = grid->mGetListAge();
    grid->mSizeSliderAct(2, false);
    ASSERT_NE(grid->mGetListAge(), age);
    EXPECT_EQ(record(0).thumbState, 0) << "the relayout turns the request back";
    tick();
    EXPECT_TRUE(record(0).thumbImage.isNull()) << "the stale request loads nothing";
    // The stale request is dropped, not put back as on a busy tick; left in the queue it would
    // keep the next idle step from queueing record 0 anew.
    EXPECT_TRUE(grid->loadQueue().empty());
    grid->mIdle();
    ASSERT_EQ(grid->loadQueue().size(), 1u);
    EXPECT_EQ(grid->loadQueue().front(), std::make_pair(0, grid->mGetListAge()));
    tick();
    EXPECT_EQ(record(0).thumbState, 3);
}

TEST_F(LoaderTest, ABusyTickRetriesAtTheNextTick)
{
    grid->mIdle();
    grid->setThreadCallBackBusy(true); // a drawing pass holds the grid
    tick();
    EXPECT_EQ(record(0).thumbState, 2) << "still waiting";
    ASSERT_EQ(grid->loadQueue().size(), 1u);
    // A non-zero loadTaskID marks a load that is still outstanding; it is 0 again once the picture
    // is loaded.
    EXPECT_NE(record(0).loadTaskID, 0u);
    grid->setThreadCallBackBusy(false);
    tick();
    EXPECT_EQ(record(0).thumbState, 3);
    EXPECT_TRUE(grid->loadQueue().empty());
}

TEST_F(LoaderTest, TheScanningModesQueueNothing)
{
    for (const int mode : {core::kMediaDocument, core::kMediaFilm}) {
        // The idle step goes by the global mode, so setting it is enough; the grid stays the one
        // made for the memory card.
        core::gMFPGlobal.MediaMode = mode;
        grid->mIdle();
        EXPECT_TRUE(grid->loadQueue().empty()) << mode;
    }
}

// Pictures that cannot be read show the invalid icon and are never queued again.
struct BadPicture {
    const char* name;
    // Ruins the file at the given path after the grid is made but before the first idle step, so
    // the failure shows up only on loading.
    std::function<void(const std::filesystem::path&)> spoil;
};

class UnreadablePictureTest : public FolderGridFixture, public ::testing::WithParamInterface<BadPicture> { };

TEST_P(UnreadablePictureTest, ShowsTheInvalidIconAndIsNeverQueuedAgain)
{
    makeFolderGrid(3);
    const std::filesystem::path victim = pictures / "IMG_001.jpg";
    GetParam().spoil(victim);
    // The record starts out checked and its path lies in the tray, so the expectations below can
    // tell that a failed load undoes both.
    record(1).checked = 1;
    neighbours.trayPaths = {QString::fromStdString(victim.string())};
    record(1).pathNSStr = QString::fromStdString(victim.string());

    // One round for each picture: a round serves a single request, and the unreadable picture uses
    // up its turn like the others.
    for (int i = 0; i < 3; ++i)
        idleAndTick();
    EXPECT_EQ(record(1).status, PicData::kThumbnailUnreadable);
    // State 3 together with a null image marks a load that ended without a picture; the idle step
    // further down then passes the record by.
    EXPECT_EQ(record(1).thumbState, 3);
    EXPECT_EQ(record(1).checked, 0);
    EXPECT_TRUE(record(1).thumbImage.isNull());
    EXPECT_TRUE(neighbours.removedFromTray.contains(QString::fromStdString(victim.string())));
    ASSERT_FALSE(neighbours.entryNums.empty()) << "the manager hears the new counts";
    EXPECT_EQ(record(2).thumbState, 3) << "the others still load";

    grid->mIdle();
    EXPECT_TRUE(grid->loadQueue().empty());
    const QImage drawn = draw();
    EXPECT_EQ(record(1).status, PicData::kThumbnailUnreadable) << "drawing leaves it invalid";
}

// Three ways for a read to fail: content that is no picture, a file cut down to 40 bytes, and a
// path with no file behind it. The name becomes part of the test's name, so it has to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Pictures, UnreadablePictureTest,
    ::testing::Values(
        BadPicture {"Garbage",
            [](const std::filesystem::path& p) { std::ofstream(p, std::ios::trunc) << "this is no picture"; }},
        BadPicture {"Truncated", [](const std::filesystem::path& p) { std::filesystem::resize_file(p, 40); }},
        BadPicture {"Vanished", [](const std::filesystem::path& p) { std::filesystem::remove(p); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a usable "LINECACHE" the thumbnails still appear; no row image is kept.
class MissingLineCacheTest : public FolderGridFixture, public ::testing::WithParamInterface<int> { };

TEST_P(MissingLineCacheTest, ThumbnailsStillLoad)
{
    makeFolderGrid(2);
    // Held by reference, so that clearing ok changes the global itself and not a copy.
    platform::DirInfo& folder = core::gMFPGlobal.lineCacheDir;
    switch (GetParam()) {
    case 0: folder.ok = false; break; // never made
    case 1: std::filesystem::remove_all(lineCache / "LINECACHE"); break; // removed under the program
    case 2: // a file where the folder should be
        // The folder has to go first, since a file cannot take its name while it exists.
        std::filesystem::remove_all(lineCache / "LINECACHE");
        lineCache.write("LINECACHE", "x");
        break;
    }
    idleAndTick();
    idleAndTick();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(record(i).thumbState, 3);
        EXPECT_FALSE(record(i).thumbImage.isNull());
    }
    EXPECT_TRUE(grid->rows()[0].imagePath.isNull());
    const QImage drawn = draw();
    // With cells of 96 by 112, the pixel (48, 60) lies close to the middle of the first one, where
    // the thumbnail is expected.
    EXPECT_NE(drawn.pixelColor(48, 60), QColor(Qt::white)) << "the picture is drawn without its row image";
    // One entry is left when the folder is marked unusable or replaced by a file, and none when it
    // was removed, so loading and drawing do not make the folder again.
    EXPECT_EQ(filesIn(lineCache.path()), GetParam() == 2 ? 1 : (GetParam() == 1 ? 0 : 1));
}

INSTANTIATE_TEST_SUITE_P(Folders, MissingLineCacheTest, ::testing::Values(0, 1, 2));

TEST_F(FolderGridFixture, ARowImageIsAsWideAsTheGridAndOneCellHigh)
{
    makeFolderGrid(2, 500.7, 224);
    const QRectF rowRect = grid->mGet1LineSrcRect();
    // The width 500.7 gives 501 and the cell height 112 gives 113, so both sides are whole numbers
    // above the real size and no edge is cut off.
    EXPECT_EQ(rowRect, QRectF(0, 0, 501, 113));
    // Two rounds load both pictures, after which the row they share is complete.
    idleAndTick();
    idleAndTick();
    const pictureview::ViewKeepEntry& row = grid->rows()[0];
    ASSERT_TRUE(row.imageComplete);
    ASSERT_FALSE(row.imagePath.isNull());
    EXPECT_EQ(QImage(row.imagePath).size(), QSize(501, 113));
    // The folder is made canonical before the comparison, because a temporary directory may itself
    // be reached through a symbolic link.
    EXPECT_TRUE(
        row.imagePath.startsWith(QString::fromStdString(std::filesystem::canonical(lineCache / "LINECACHE").string())));
    EXPECT_TRUE(QFileInfo(row.imagePath).fileName().startsWith("LI"));
    EXPECT_TRUE(row.imagePath.endsWith(".tiff"));
}

TEST_F(FolderGridFixture, ACompleteRowIsDrawnFromItsOneFile)
{
    makeFolderGrid(2);
    idleAndTick();
    idleAndTick();
    const pictureview::ViewKeepEntry& row = grid->rows()[0];
    ASSERT_TRUE(row.imageComplete);
    // Whatever the file holds is what the row shows, once it is read again.
    QImage red(QImage(row.imagePath).size(), QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(row.imagePath, "TIFF"));
    // With the copy in memory dropped, the drawing has to go back to the file, which now holds
    // plain red.
    grid->rowImageMemory().clear();
    const QImage drawn = draw();
    const QRectF cell = record(0).itemRect;
    // Cell heights count up from the bottom and image rows down from the top, so y is turned
    // round: in a frame 224 high, a centre at 168 would be pixel row 56.
    const QPoint centre(int(cell.center().x()), int(grid->frame().height() - cell.center().y()));
    EXPECT_EQ(drawn.pixelColor(centre), QColor(Qt::red));
    EXPECT_EQ(row.rowRect, QRectF(0, cell.y(), 501, 113));
}

} // namespace
} // namespace orvello::test

namespace orvello::test {
namespace {

TEST_F(FolderGridFixture, RepaintsOfACompleteRowUseItsImageInMemory)
{
    makeFolderGrid(2);
    idleAndTick();
    idleAndTick();
    const pictureview::ViewKeepEntry& row = grid->rows()[0];
    ASSERT_TRUE(row.imageComplete);
    const QRectF cell = record(1).itemRect;
    const QPoint centre(int(cell.center().x()), int(grid->frame().height() - cell.center().y()));
    const QColor shown = draw().pixelColor(centre);
    ASSERT_NE(shown, QColor(Qt::white));

    // With the file gone, an unchanged colour in the next drawing can come only from the copy in
    // memory.
    ASSERT_TRUE(std::filesystem::remove(row.imagePath.toStdString()));
    EXPECT_EQ(draw().pixelColor(centre), shown) << "no file read for a repaint";
    EXPECT_EQ(grid->rowImageMemory().size(), 1u);
    grid->mFlushLineImage();
    EXPECT_EQ(grid->rowImageMemory().size(), 0u) << "a removed row image is forgotten";
}

TEST_F(FolderGridFixture, EachPictureIsDecodingBeforeTheIdleStepQueuesIt)
{
    makeFolderGrid(7);
    using Decodes = pictureview::PicGridDecodes;
    auto decodeOf = [&](std::int32_t index) {
        // A decode is looked up by the picture's cache index, not by its place in the list.
        return grid->decodesAhead().find(*cache, {record(index).cacheIndex, false});
    };
    std::vector<std::int32_t> shown;
    for (int step = 0; step < count(); ++step) {
        SCOPED_TRACE(step);
        // What the loader shows next is being decoded before it is queued...
        const std::vector<std::int32_t> next = grid->nextToLoad(Decodes::kDepth);
        ASSERT_FALSE(next.empty());
        // Step 0 is left out because no idle step has run yet to start decodes ahead.
        if (step > 0) {
            for (const std::int32_t index : next)
                EXPECT_TRUE(decodeOf(index)) << "picture " << index;
        }
        // ... and it is what the idle step queues.
        grid->mIdle();
        ASSERT_EQ(grid->loadQueue().size(), 1u);
        EXPECT_EQ(grid->loadQueue().front().first, next.front());
        EXPECT_TRUE(decodeOf(next.front()));
        EXPECT_LE(grid->decodesAhead().size(), Decodes::kDepth);
        tick();
        EXPECT_EQ(record(next.front()).thumbState, 3);
        shown.push_back(next.front());
    }
    // std::unique finds only neighbouring repeats, hence the sort first; getting end() back means
    // that no picture was loaded twice.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(std::unique(shown.begin(), shown.end()), shown.end()) << "each picture once";
    EXPECT_TRUE(grid->nextToLoad(Decodes::kDepth).empty());
    EXPECT_EQ(grid->decodesAhead().size(), 0u) << "nothing kept once all are shown";
}

TEST_F(FolderGridFixture, APictureChangedAfterItsDecodeIsDecodedAgain)
{
    makeFolderGrid(1);
    grid->mIdle();
    // Waiting here makes sure the decode of the old content is finished, so the tick meets an
    // outdated result and not one still being made.
    grid->waitForThumbnailDecode();
    const std::filesystem::path picture = pictures / "IMG_000.jpg";
    writePicture(picture, Qt::blue, QSize(32, 64));
    // On a coarse file clock the rewritten picture could carry the same time as the first one;
    // five seconds more make the change visible.
    std::filesystem::last_write_time(picture, std::filesystem::last_write_time(picture) + std::chrono::seconds(5));
    tick();
    ASSERT_EQ(record(0).thumbState, 3);
    const QImage& thumbnail = record(0).thumbImage;
    ASSERT_FALSE(thumbnail.isNull());
    EXPECT_LT(thumbnail.width(), thumbnail.height()) << "the new picture's shape";
    // The colour is tested against limits, because JPEG coding and scaling can shift the exact
    // values.
    const QColor centre = thumbnail.pixelColor(thumbnail.width() / 2, thumbnail.height() / 2);
    EXPECT_GT(centre.blue(), 200);
    EXPECT_LT(centre.red(), 60);
}

} // namespace
} // namespace orvello::test
