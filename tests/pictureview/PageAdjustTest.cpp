/*
 * Checks how a scan grid takes pages in and adjusts them: listing, late thumbnails, turning,
 * mirroring and trimming. The fixture begins with an empty record list and addPage appends, so in
 * these tests page ID n is record n - 1. Tests set the selected flag straight in the records, call
 * the grid, then read back records, rows and the recorded detail requests. Tests that expect a row
 * image to be discarded draw first, so that there is one to lose.
 */
#include "FolderGridFixture.h"
#include "pictureview/PicGridWithoutWindow.h"

namespace orvello::test {
namespace {

using platform::PicData;

// A scan grid of 4 columns receiving pages one by one.
class PageAdjustTest : public FolderGridFixture {
protected:
    void SetUp() override
    {
        FolderGridFixture::SetUp();
        core::gMFPGlobal.MediaMode = core::kMediaDocument;
        platform::OSErr error = 0;
        list = std::make_unique<platform::Listora>(0, &error, nullptr);
        grid = std::make_unique<pictureview::PicGridModel>(window);
        grid->setNeighbours(&neighbours);
        grid->initWithFrame(QRectF(0, 0, 400, 300));
        grid->mSetListora(list.get());
        grid->mInitPicData(core::kMediaDocument, nullptr, 0);
        // 400 points hold four cells of 96, and the tests below count on it: pages 1 to 4 fill the
        // first row and page 5 opens the second.
        ASSERT_EQ(grid->numOfListHori(), 4);
    }
    // A page whose file is a 60 x 40 picture.
    void addPage(int id)
    {
        const auto path = pictures / QString::asprintf("IMG_%03d.jpg", id).toStdString();
        // The file has to exist, since adjustments skip a picture whose file is gone. Unequal
        // sides let a test see a quarter turn swap them.
        writePicture(path, Qt::darkGreen, QSize(60, 40));
        QImage page(60, 40, QImage::Format_RGB32);
        page.fill(Qt::darkGreen);
        // The page enters the grid under its scan ID first; resolving then ties that ID to the
        // file.
        grid->mAddScanningImage(page, id);
        grid->mResolveScanningImage(platform::FSSpec::fromPath(path), id);
    }
    std::unique_ptr<platform::Listora> list;
};

TEST_F(PageAdjustTest, TheFirstPageFillsTheVisibleArea)
{
    addPage(1);
    EXPECT_EQ(grid->frame(), QRectF(0, 0, 400, 300));
    ASSERT_EQ(grid->rows().size(), 1u);
}

TEST_F(PageAdjustTest, APageListedWithoutItsThumbnailShowsItWhenItComes)
{
    // Records 0 to 3 fill the first row, record 4 starts the second, and pages 6 and 7 join it as
    // records 5 and 6.
    for (int id = 1; id <= 5; ++id)
        addPage(id);
    grid->mAddScanningImage(QImage(), 6); // listed at once, its thumbnail read elsewhere
    grid->mAddScanningImage(QImage(), 7);
    draw(grid->bounds());
    ASSERT_EQ(grid->rows().size(), 2u);
    ASSERT_FALSE(grid->rows()[1].imagePath.isNull());
    ASSERT_FALSE(grid->rows()[0].imagePath.isNull());

    QImage thumbnail(60, 40, QImage::Format_RGB32);
    thumbnail.fill(Qt::darkRed);
    const platform::FSSpec page7 = platform::FSSpec::fromPath(pictures / "IMG_007.jpg");
    // Page 7 has not been resolved to a file, so only its scan ID can match it.
    EXPECT_TRUE(grid->mSetScanningThumbnail(page7, 7, thumbnail));
    EXPECT_EQ(record(6).itemImage, thumbnail);
    EXPECT_TRUE(record(5).itemImage.isNull()) << "only the page with that scan ID";
    EXPECT_TRUE(grid->rows()[1].imagePath.isNull()) << "its row is drawn again";
    EXPECT_FALSE(grid->rows()[0].imagePath.isNull()) << "the other rows keep their images";

    // Bound to its file before its thumbnail came: found by its file.
    const platform::FSSpec page6 = platform::FSSpec::fromPath(pictures / "IMG_006.jpg");
    grid->mResolveScanningImage(page6, 6);
    EXPECT_TRUE(grid->mSetScanningThumbnail(page6, 6, thumbnail));
    EXPECT_EQ(record(5).itemImage, thumbnail);

    // A page the grid no longer holds.
    grid->mDeleteScanningImages(5);
    // Page 6 was record 5 and is gone; page 8 was never listed. Both calls must answer false.
    EXPECT_FALSE(grid->mSetScanningThumbnail(page6, 6, thumbnail));
    EXPECT_FALSE(grid->mSetScanningThumbnail(platform::FSSpec::fromPath(pictures / "IMG_008.jpg"), 8, thumbnail));
}

TEST_F(PageAdjustTest, ASixthPageTakesTheFirstFreeCellOfTheSecondRow)
{
    for (int id = 1; id <= 5; ++id)
        addPage(id);
    draw(grid->bounds());
    ASSERT_EQ(grid->rows().size(), 2u);
    ASSERT_FALSE(grid->rows()[1].imagePath.isNull());
    // Copied now, because adding the page clears the row's path and the old file could not be
    // looked up afterwards.
    const QString oldRowImage = grid->rows()[1].imagePath;
    addPage(6);
    ASSERT_EQ(grid->rows().size(), 2u);
    // Cells hold record indexes, so page 6 shows as 5.
    EXPECT_EQ(grid->rows()[1].items[1], 5) << "second row, next to the fifth page";
    EXPECT_TRUE(grid->rows()[1].imagePath.isNull()) << "its row image is discarded";
    EXPECT_FALSE(QFileInfo::exists(oldRowImage));
    EXPECT_FALSE(grid->rows()[0].imagePath.isNull()) << "the first row keeps its image";
}

TEST_F(PageAdjustTest, TurnsAddUpModuloFour)
{
    addPage(1);
    record(0).selected = 1;
    struct Case {
        std::vector<int> turns; // +1 clockwise, -1 counter-clockwise
        int expected;
    };
    // Turns wrap within 0 to 3: four clockwise turns come back to 0, and one counter-clockwise
    // turn from 0 gives 3, not -1.
    const Case cases[] = {{{1, 1, 1, 1}, 0}, {{1, -1}, 0}, {{-1}, 3}, {{1, 1}, 2}};
    for (const Case& c : cases) {
        record(0).quarterTurns = 0;
        for (const int turn : c.turns)
            turn > 0 ? grid->mImageRotate_90Plus() : grid->mImageRotate_90Minus();
        EXPECT_EQ(record(0).quarterTurns, c.expected);
    }
}

TEST_F(PageAdjustTest, MirroringInvertsTheFlagOfThePicturesHorizontal)
{
    addPage(1);
    record(0).selected = 1;
    grid->mImageHoriInvert();
    EXPECT_EQ(record(0).mirrorH, 1);
    EXPECT_EQ(record(0).mirrorV, 0);
    // Cleared by hand so that the second half starts with both flags at 0. After a quarter turn
    // the screen's horizontal runs along the picture's vertical, so the same call must set
    // mirrorV.
    record(0).mirrorH = 0;
    grid->mImageRotate_90Plus();
    grid->mImageHoriInvert();
    EXPECT_EQ(record(0).mirrorH, 0);
    EXPECT_EQ(record(0).mirrorV, 1);
}

TEST_F(PageAdjustTest, TurningSwapsTheToolTipsSizeMirroringKeepsIt)
{
    addPage(1);
    record(0).selected = 1;
    grid->mSetToolTipToData(list->getPicDataH(), 0);
    const QString upright = record(0).toolTipText;
    ASSERT_TRUE(upright.contains("60") && upright.indexOf("60") < upright.indexOf("40")) << upright.toStdString();

    grid->mImageHoriInvert();
    EXPECT_EQ(record(0).toolTipText, upright) << "mirroring keeps the tool tip";

    grid->mImageRotate_90Plus();
    EXPECT_TRUE(record(0).toolTipText.isNull()) << "the drawing makes it again";
    EXPECT_EQ(record(0).sizeKnown, 0);
    EXPECT_TRUE(record(0).itemImage.isNull());
    // Nothing is drawn in this test, so the text is made again by hand.
    grid->mSetToolTipToData(list->getPicDataH(), 0);
    EXPECT_LT(record(0).toolTipText.indexOf("40"), record(0).toolTipText.indexOf("60"));
}

TEST_F(PageAdjustTest, AdjustmentsSkipPicturesWhoseFilesAreGone)
{
    addPage(1);
    addPage(2);
    record(0).selected = 1;
    record(1).selected = 1;
    // The page stays selected and its record is left alone; only the file disappears.
    std::filesystem::remove(record(1).pathNSStr.toStdString());
    grid->mImageRotate_90Plus();
    grid->mImageHoriInvert();
    EXPECT_EQ(record(0).quarterTurns, 1);
    EXPECT_EQ(record(1).quarterTurns, 0);
    EXPECT_EQ(record(1).mirrorH + record(1).mirrorV, 0);
}

TEST_F(PageAdjustTest, UntrimmingKeepsThePreviousTrim)
{
    addPage(1);
    addPage(2);
    record(1).selected = 1;
    record(1).trimRect = {0.1f, 0.2f, 0.5f, 0.6f};
    draw(grid->bounds());
    EXPECT_TRUE(grid->mImageTrimming(false));
    EXPECT_TRUE(record(1).trimRect.isFull());
    EXPECT_EQ(record(1).prevTrimRect.x, 0.1f);
    EXPECT_EQ(record(1).prevTrimRect.height, 0.6f);
    EXPECT_TRUE(record(1).itemImage.isNull());
    for (const pictureview::ViewKeepEntry& row : grid->rows())
        EXPECT_TRUE(row.imagePath.isNull()) << "every row image is drawn again";
}

TEST_F(PageAdjustTest, TrimmingOpensTheDetailWindowAndAnswersNo)
{
    addPage(1);
    addPage(2);
    EXPECT_FALSE(grid->mImageTrimming(true)) << "nothing selected";
    EXPECT_TRUE(neighbours.details.empty());
    record(1).selected = 1;
    // False is no refusal here: the request still reaches the neighbours, as the recorded entry
    // shows.
    EXPECT_FALSE(grid->mImageTrimming(true));
    ASSERT_EQ(neighbours.details.size(), 1u);
    EXPECT_EQ(std::get<1>(neighbours.details[0]), 1);
    EXPECT_TRUE(std::get<2>(neighbours.details[0])) << "in trimming mode";
    // Page 2 is still selected, so the mode alone makes the call answer false.
    grid->setMode(core::kMediaDisk);
    EXPECT_FALSE(grid->mImageTrimming(false)) << "no trimming in a disk grid";
}

} // namespace
} // namespace orvello::test
