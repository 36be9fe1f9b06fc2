/*
 * Exercises a list of picture records through its counts, selection, page order and copies. Tests
 * write fields straight into the array from getPicDataH and then question the list, so that array
 * is the list's live data. It is null for an empty list, and tests fetch it anew after adding or
 * removing records.
 */
#include "platform/listora/Listora.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Reads the page order as scan ids. For an empty list the loop does not run, so the null array is
// not touched.
std::vector<std::int32_t> scanIDs(Listora& list)
{
    std::vector<std::int32_t> ids;
    for (std::int32_t i = 0; i < list.numOfItems(); ++i)
        ids.push_back(list.getPicDataH()[i].scanImageID);
    return ids;
}

} // namespace

TEST(Listora, RecordsOfAnImportObjectNameTheirPictures)
{
    OSErr error = -1;
    Listora list(3, &error, nullptr);
    EXPECT_EQ(error, noErr);
    ASSERT_EQ(list.numOfItems(), 3);
    EXPECT_EQ(list.getPicDataH()[2].cacheIndex, 2);
    EXPECT_NE(list.getPicDataH()[0].itemID, list.getPicDataH()[1].itemID);
    // Record 0 exists but has no path yet, while -1 and 3 lie outside the list.
    EXPECT_TRUE(list.path(0).isNull());
    EXPECT_TRUE(list.path(-1).isNull());
    EXPECT_TRUE(list.path(3).isNull());

    Listora empty(0, nullptr, nullptr);
    EXPECT_EQ(empty.getPicDataH(), nullptr);
    EXPECT_EQ(empty.selectedTopItem(), -1);
}

TEST(Listora, CountsAndSelection)
{
    Listora list(4, nullptr, nullptr);
    list.getPicDataH()[1].selected = 1;
    list.getPicDataH()[3].selected = 1;
    list.getPicDataH()[3].checked = 1;
    EXPECT_EQ(list.numOfSelectedItems(), 2);
    EXPECT_EQ(list.numOfCheckedItems(), 1);
    // With several selected this gives the first, whereas firstSelectedItem answers only for a
    // single selection.
    EXPECT_EQ(list.selectedTopItem(), 1);
    EXPECT_EQ(list.firstSelectedItem(), -1); // two are selected
    list.getPicDataH()[1].selected = 0;
    EXPECT_EQ(list.firstSelectedItem(), 3);
}

TEST(Listora, ScannedPagesAreMovedAndDropped)
{
    Listora list(0, nullptr, nullptr);
    for (int id = 0; id < 4; ++id)
        EXPECT_EQ(list.addScanningImage(QImage(), id), noErr);
    list.sortScanningImage(QImage(), 3, 1); // the back of the first page after it
    EXPECT_EQ(scanIDs(list), (std::vector<std::int32_t> {0, 3, 1, 2}));
    list.sortScanningImage(QImage(), 0, 99); // clamped to the end
    EXPECT_EQ(scanIDs(list), (std::vector<std::int32_t> {3, 1, 2, 0}));
    // Drops everything from index 2 on, not just one page.
    list.deleteScanningImage(2);
    EXPECT_EQ(scanIDs(list), (std::vector<std::int32_t> {3, 1}));
    list.deleteScanningImage(-5); // nothing
    EXPECT_EQ(list.numOfItems(), 2);
}

TEST(Listora, CopiesKeepTheirItemID)
{
    Listora grid(1, nullptr, nullptr);
    grid.getPicDataH()[0].pathNSStr = "/p/a.jpg";
    Listora tray(0, nullptr, nullptr);
    tray.addData(grid.getPicDataH()[0]);
    tray.insertData(grid.getPicDataH()[0], -3);
    ASSERT_EQ(tray.numOfItems(), 2);
    EXPECT_EQ(tray.getPicDataH()[0].itemID, grid.getPicDataH()[0].itemID);
    // Both records have this path, yet one call removes only one.
    tray.deleteData("/p/a.jpg");
    EXPECT_EQ(tray.numOfItems(), 1);
    tray.deleteAll();
    EXPECT_EQ(tray.getPicDataH(), nullptr);
}

TEST(Listora, RetouchedMeansTurnedMirroredOrTrimmed)
{
    PicData records[3];
    records[1].quarterTurns = 1;
    records[2].trimRect = {0, 0, 0.5f, 1};
    // The turn of record 1 counts with a last argument of 4 but not with 0; the trim of record 2
    // counts even with 0.
    EXPECT_FALSE(Listora::isRetouchImage(0, records, 4));
    EXPECT_TRUE(Listora::isRetouchImage(1, records, 4));
    EXPECT_FALSE(Listora::isRetouchImage(1, records, 0));
    EXPECT_TRUE(Listora::isRetouchImage(2, records, 0));
}

TEST(Listora, CurrentListIsForgottenWhenItGoes)
{
    {
        // The inner block ends the list's life before the last check, where a pointer left behind
        // would dangle.
        Listora list(0, nullptr, nullptr);
        Listora::setCurrentListora(&list);
        EXPECT_EQ(Listora::currentListora(), &list);
    }
    EXPECT_EQ(Listora::currentListora(), nullptr);
}

TEST(Listora, ReorderTakesOnlyAPermutation)
{
    Listora list(0, nullptr, nullptr);
    for (int id = 0; id < 5; ++id)
        list.addScanningImage(QImage(), id);
    EXPECT_TRUE(list.reorder({4, 0, 3, 1, 2}));
    EXPECT_EQ(scanIDs(list), (std::vector<std::int32_t> {4, 0, 3, 1, 2}));
    // Refused for a repeated 0; the next two are too short and out of range. The order stays
    // untouched.
    EXPECT_FALSE(list.reorder({0, 0, 1, 2, 3}));
    EXPECT_FALSE(list.reorder({0, 1, 2, 3}));
    EXPECT_FALSE(list.reorder({0, 1, 2, 3, 5}));
    EXPECT_EQ(scanIDs(list), (std::vector<std::int32_t> {4, 0, 3, 1, 2}));
}
