/*
 * Deletes files behind a grid's records and checks how mIsCacheDBInvalid brings the records, the
 * tray, the counts and the row images into line. bindFiles gives each record a file of its own and
 * must run before a test marks records as checked or selected, since only marked records are
 * looked at. With file grids one call covers just part of the rows and the next goes on from a
 * stored index, which a fake clock makes predictable. The last test calls the same grid methods
 * with no records at all.
 */
#include "GridFixture.h"
#include "support/TempDir.h"

using namespace pictureview;
using orvello::test::GridFixture;
using orvello::test::TempDir;
using platform::PicData;

class ValidityCheck : public GridFixture {
protected:
    void bindFiles(int count)
    {
        makeGrid(count);
        for (int i = 0; i < count; ++i) {
            // One letter is no picture, but these checks turn on whether the file exists.
            const auto path = folder.write("p" + std::to_string(i) + ".jpg", "x");
            record(i).pathNSStr = QString::fromStdString(path.string());
            record(i).fileSpec = platform::FSSpec::fromPath(path);
        }
        grid->mMakeViewKeepHEntry(list->getPicDataH(), nullptr);
    }
    TempDir folder;
};

TEST_F(ValidityCheck, DeletedCheckedPictureTurnsInvalidAndComesBack)
{
    core::gMFPGlobal.MediaMode = core::kMediaDocument;
    bindFiles(3);
    record(1).checked = 1;
    neighbours.trayPaths = {record(1).pathNSStr};
    const auto gonePath = folder / "p1.jpg";
    std::filesystem::remove(gonePath);

    // Starts at -1 so that a count of 0 written by the check differs from one left untouched.
    std::int32_t checked = -1;
    EXPECT_TRUE(grid->mIsCacheDBInvalid(&checked, nullptr));
    EXPECT_EQ(record(1).status, PicData::kFileGone);
    EXPECT_EQ(record(1).checked, 0);
    EXPECT_EQ(checked, 0);
    EXPECT_TRUE(neighbours.removedFromTray.contains(record(1).pathNSStr));
    EXPECT_FALSE(neighbours.entryNums.empty());

    // A second check with nothing checked or selected looks at nobody.
    EXPECT_FALSE(grid->mIsCacheDBInvalid(&checked, nullptr));

    folder.write("p1.jpg", "back");
    // The picture lost its check mark when it vanished, so it is selected to be looked at again.
    record(1).selected = 1;
    std::int32_t selected = -1;
    EXPECT_FALSE(grid->mIsCacheDBInvalid(nullptr, &selected));
    EXPECT_EQ(record(1).status, PicData::kValid);
    EXPECT_EQ(selected, 1);
}

TEST_F(ValidityCheck, RowImageOfAVanishedPictureIsDeleted)
{
    bindFiles(2);
    record(0).selected = 1;
    const auto rowImage = folder.write("row0.png", "row");
    // rows() gives read-only access, so the cast is needed to plant an image file for row 0.
    const_cast<ViewKeepEntry&>(grid->rows()[0]).imagePath = QString::fromStdString(rowImage.string());
    std::filesystem::remove(folder / "p0.jpg");
    EXPECT_TRUE(grid->mIsCacheDBInvalid(nullptr, nullptr));
    EXPECT_FALSE(std::filesystem::exists(rowImage));
    EXPECT_TRUE(grid->rows()[0].imagePath.isNull());
}

TEST_F(ValidityCheck, FileGridsAreCheckedHalfASecondAtATimeAndWrap)
{
    core::gMFPGlobal.MediaMode = core::kMediaDisk;
    bindFiles(12); // 3 rows of 5
    for (int i = 0; i < 12; ++i)
        record(i).checked = 1;
    std::uint32_t now = 0;
    window.clock = [&now] { return now += 20; }; // 20 ticks pass at every look at the clock

    std::int32_t checked = 0;
    grid->mIsCacheDBInvalid(&checked, nullptr); // 20 ticks before row 0 and 40 before row 1: one row
    EXPECT_EQ(grid->invalidCacheCheckIndex(), 1);
    EXPECT_EQ(checked, 5);
    // Each call resumes at the stored index, so these two cover rows 1 and 2. The count is for the
    // rows of that call alone: the last row holds 12 - 10 = 2 pictures.
    grid->mIsCacheDBInvalid(&checked, nullptr);
    grid->mIsCacheDBInvalid(&checked, nullptr);
    EXPECT_EQ(grid->invalidCacheCheckIndex(), 3);
    EXPECT_EQ(checked, 2);
    grid->mIsCacheDBInvalid(&checked, nullptr); // past the last row: from the first again
    EXPECT_EQ(grid->invalidCacheCheckIndex(), 1);
}

TEST_F(GridFixture, EmptyOrUnboundGridsAnswerSafely)
{
    makeGrid(0);
    // With no items the answer is yes, as no valid one is left.
    EXPECT_TRUE(grid->mQueryAllItemsInvalid());
    EXPECT_EQ(grid->mGetNumOfValidItem(), 0);
    EXPECT_TRUE(grid->mExistScanCache(-1));
    EXPECT_TRUE(grid->mExistScanCache(5));
    std::int32_t checked = 3;
    EXPECT_FALSE(grid->mIsCacheDBInvalid(&checked, nullptr));
    EXPECT_EQ(checked, 0);
    grid->mDelete1LineImage(0); // no rows
    grid->mDelete1LineImage(-1);
    grid->mJumpToItem(0);
    grid->mDateJump(0);
    // Starts non-empty, so the comparison shows that a missing item clears the rectangle.
    QRectF rect(1, 1, 1, 1);
    grid->mGetItemDestRect(0, rect);
    EXPECT_EQ(rect, QRectF());
    grid->mSort(kSortDateAscending, true);
    grid->mSizeSliderAct(2, false);
}
