/*
 * Checks the rules behind the scan and save panes as plain functions, without opening a dialog.
 * The scan rules turn type, size, resolution and mode into limits, positions and enabled controls.
 * The save rules work on a ScanActionInfo filled in by the test: the list of file kinds is built
 * from its type codes first, and the current item is then looked up in that list.
 */
#include "oneclick/SavePaneRules.h"
#include "oneclick/ScanPaneRules.h"

#include "platform/classic/FourCharCode.h"

#include <gtest/gtest.h>

using namespace oneclick;
using platform::FourCharCode;

TEST(ScanPaneRulesTest, StitchMap)
{
    // Size 21 merges to 17, and 17 has no merged size of its own, so merging doesn't chain.
    const std::pair<int, std::optional<int>> cases[] = {
        {18, 12}, {19, 9}, {20, 13}, {21, 17}, {5, std::nullopt}, {22, std::nullopt}, {17, std::nullopt}};
    for (const auto& [size, merged] : cases)
        EXPECT_EQ(StitchSizeFor(size), merged) << size;
}

TEST(ScanPaneRulesTest, PictLimit)
{
    struct Case {
        bool film;
        int size;
        int resolution;
        bool refused;
    };
    // The limit depends on the size as well as the resolution: 300 is refused for size 18 but
    // accepted for size 0, and size 5 is accepted even at 1200. For film the refusal starts
    // exactly at 4800.
    const Case cases[] = {{false, 18, 300, true}, {false, 18, 200, false}, {false, 0, 600, true},
        {false, 0, 300, false}, {false, 5, 1200, false}, {true, 0, 4800, true}, {true, 0, 4799, false}};
    for (const Case& c : cases)
        EXPECT_EQ(PictRefused(c.film, c.size, c.resolution), c.refused) << c.size << " " << c.resolution;
}

TEST(ScanPaneRulesTest, BrightnessPositions)
{
    for (int position = 0; position < 7; ++position) {
        EXPECT_EQ(BrightnessValueAt(position, 0), kBrightnessValues[std::size_t(position)]);
        EXPECT_EQ(BrightnessValueAt(position, 2), kThresholdValues[std::size_t(position)]);
    }
    EXPECT_EQ(BrightnessValueAt(0, 0), -400);
    EXPECT_EQ(BrightnessValueAt(6, 2), 180);
    EXPECT_EQ(BrightnessPosition(0, 200, 0), 5);
    EXPECT_EQ(BrightnessPosition(2, 200, 72), 3) << "the two-level mode reads the threshold";
    // 33 is no brightness step. The 72 would match a threshold step, but mode 1 must not look
    // there.
    EXPECT_EQ(BrightnessPosition(1, 33, 72), std::nullopt);
}

TEST(ScanPaneRulesTest, FilmTypesOfferTwoZoomItemsOthersEleven)
{
    for (int type = 0; type <= 8; ++type)
        EXPECT_EQ(ZoomItemKeys(type).size(), IsFilmSheetType(type) ? 2 : 11) << type;
}

TEST(ScanPaneRulesTest, EnablingRule)
{
    const ScanPaneEnabling allOff {false, false, false, false, false, false, false};
    EXPECT_EQ(ScanPaneEnablingFor(true, false, 0), allOff);
    // The second argument outweighs the first: the result equals a default-constructed record
    // instead of allOff.
    EXPECT_EQ(ScanPaneEnablingFor(true, true, 0), ScanPaneEnabling {}) << "a PDF task keeps its choices";
    const ScanPaneEnabling automatic = ScanPaneEnablingFor(false, false, 8);
    EXPECT_FALSE(automatic.color);
    EXPECT_FALSE(automatic.size);
    EXPECT_FALSE(automatic.resolution);
    EXPECT_FALSE(automatic.zoom);
    EXPECT_FALSE(automatic.brightness);
    EXPECT_TRUE(automatic.type);
    for (int type : {2, 3, 4}) {
        const ScanPaneEnabling film = ScanPaneEnablingFor(false, false, type);
        EXPECT_FALSE(film.brightness) << type;
        EXPECT_TRUE(film.size) << type;
    }
    EXPECT_TRUE(ScanPaneEnablingFor(false, false, 1).brightness);
}

TEST(ScanPaneRulesTest, LabelsOutsideTheirTablesAreEmpty)
{
    // 8 is the last sheet type with a label. An index past its table has to give an empty string
    // and must not read beyond the end.
    EXPECT_EQ(SheetTypeLabelKey(8), QStringLiteral("IDS_ONECLICK_DLG_MSG_12"));
    EXPECT_TRUE(SheetTypeLabelKey(9).isEmpty());
    EXPECT_EQ(SheetSizeLabelKey(19), QStringLiteral("IDS_READ1_MSG_271"));
    EXPECT_TRUE(SheetSizeLabelKey(22).isEmpty());
    EXPECT_TRUE(ColorLabelKey(3).isEmpty());
}

TEST(SavePaneRulesTest, FileKindItemsSkipUnknownCodesAndJpegInTwoLevelMode)
{
    core::ScanActionInfo task;
    // Skipped entries still use up a slot: the unknown code holds slot 1, so TIFF is slot 2, PDF
    // slot 3 and PDFA slot 4.
    task.supportFileTypes = {FourCharCode("JPEG"), FourCharCode("XXXX"), FourCharCode("TIFF"), FourCharCode("PDF "),
        FourCharCode("PDFA"), 0};
    task.curSpportFileID = 3;
    const auto colour = FileKindItems(task, 0);
    EXPECT_EQ(colour, (std::vector<FileKindItem> {{0, 0}, {1, 2}, {3, 3}, {5, 4}}));
    // The stored ID is a slot, not an item. Slot 3 is item 2 here and becomes item 1 once JPEG has
    // left the list.
    EXPECT_EQ(CurrentFileKindItem(colour, task), 2);
    const auto mono = FileKindItems(task, 2);
    EXPECT_EQ(mono, (std::vector<FileKindItem> {{1, 2}, {3, 3}, {5, 4}}));
    EXPECT_EQ(mono[2].slot, 4) << "the third item stands for its own slot, not for item + 1";
    EXPECT_EQ(CurrentFileKindItem(mono, task), 1);
    // Slot 0 is JPEG, which the two-level list doesn't offer, so no item can be current.
    task.curSpportFileID = 0;
    EXPECT_EQ(CurrentFileKindItem(mono, task), std::nullopt);
}

TEST(SavePaneRulesTest, MailSizeItemThreeMeansNoResizing)
{
    core::ScanActionInfo task;
    ApplyMailSizeItem(task, 3);
    EXPECT_EQ(task.changeSendFileSize, 0);
    EXPECT_EQ(MailSizeItem(task), 3);
    // Item 3 has cleared the flag before this loop, so item 0 must switch resizing on again
    // besides storing its size.
    for (int item : {0, 1, 2}) {
        ApplyMailSizeItem(task, item);
        EXPECT_EQ(task.changeSendFileSize, 1);
        EXPECT_EQ(task.sendMailFileSize, item);
        EXPECT_EQ(MailSizeItem(task), item);
    }
}

TEST(SavePaneRulesTest, CustomZoomRange)
{
    struct Case {
        const char* field;
        bool accepted;
        int value;
    };
    // The value of a refused field is its replacement: 401 falls back to 400, while 24, -5, an
    // empty field and letters give 25.
    const Case cases[] = {{"25", true, 25}, {"400", true, 400}, {"100", true, 100}, {"24", false, 25},
        {"401", false, 400}, {"", false, 25}, {"abc", false, 25}, {"-5", false, 25}};
    for (const Case& c : cases) {
        const ZoomFieldCheck check = CheckCustomZoomField(QString::fromLatin1(c.field));
        EXPECT_EQ(check.accepted, c.accepted) << c.field;
        EXPECT_EQ(check.value, c.value) << c.field;
    }
}
