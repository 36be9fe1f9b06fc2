/*
 * Checks the rules that decide which controls of the document mode are usable, apart from any
 * window or scanner. Plain values such as selection counts, media mode and file depths go in, and
 * button states, text keys or positions come out, so tables of cases cover them. The file depth is
 * supplied through a callback, which lets the JPEG rule be tested without real pictures.
 */
#include "scanning/modes/BookButtonRules.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using namespace scanning::modes;

TEST(BookButtonRules, ButtonsBySelection)
{
    struct Case {
        const char* name;
        BookSelection selection;
        BookButtonStates expected;
    };
    // zoom, colour correction, release, trimming, rotate, mirror, in strip, task area
    const Case cases[] = {
        {"two in the grid", {2, false, true, 5}, {false, false, false, false, true, true, false, true}},
        {"one in the grid, correctable", {1, false, true, 5}, {true, true, true, true, true, true, false, true}},
        {"one in the grid, not correctable", {1, true, false, 5}, {true, false, false, true, true, true, false, true}},
        {"one only in the strip", {0, true, true, 5}, {true, false, true, false, false, false, true, true}},
        {"none", {0, false, false, 5}, {false, false, true, false, false, false, false, true}},
        {"empty grid", {0, false, false, 0}, {false, false, true, false, false, false, false, false}},
    };
    // The case name is added to the failure message because the struct comparison alone would not
    // tell which row went wrong.
    for (const Case& c : cases)
        EXPECT_EQ(BookButtonsFor(c.selection), c.expected) << c.name;
}

TEST(BookButtonRules, SelectButtonsByCounts)
{
    // Select all stays on while a valid item is unchecked, and release while one is checked: 1 of
    // 3 enables both, 3 of 3 leaves only release. With every item invalid both are off.
    struct Case {
        std::int32_t items, valid, checked;
        bool allInvalid;
        BookSelectButtons expected;
    };
    const Case cases[] = {
        {0, 0, 0, false, {false, false}},
        {3, 3, 0, false, {true, false}},
        {3, 3, 3, false, {false, true}},
        {3, 2, 2, false, {false, true}}, // every valid one checked
        {3, 3, 1, false, {true, true}},
        {2, 0, 0, true, {false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BookSelectButtonsFor(c.items, c.valid, c.checked, c.allInvalid), c.expected)
            << c.items << "/" << c.valid << "/" << c.checked;
}

TEST(BookButtonRules, DriverBoxMovesTheThirdItemsOnceAndSwapsTheSecondTexts)
{
    // Ticking the box shifts the item left by 1000, so 20 becomes -980. Applying the same state
    // again must return the value unchanged, or repeated refreshes would push the item further
    // away.
    EXPECT_EQ(ThirdItemX(20, true), -980);
    EXPECT_EQ(ThirdItemX(ThirdItemX(20, true), true), -980) << "a second tick moves nothing";
    EXPECT_EQ(ThirdItemX(-980, false), 20);
    EXPECT_EQ(ThirdItemX(20, false), 20);
    // By media mode: 0 flatbed, 1 feeder, 2 film; the driver's dialog in each.
    for (int mode : {0, 1, 2})
        EXPECT_EQ(GuidanceSecondTextsFor(true, mode), (GuidanceSecondTexts {"IDS_SUB_MSG_7", "IDS_SUB_MSG_43"}))
            << mode;
    EXPECT_EQ(GuidanceSecondTextsFor(false, 1), (GuidanceSecondTexts {"IDS_ADF1_MSG_14", "IDS_ADF1_MSG_18"}));
    EXPECT_EQ(GuidanceSecondTextsFor(false, 0), (GuidanceSecondTexts {"IDS_SCAN1_MSG_10", "IDS_SCAN1_MSG_13"}));
    EXPECT_EQ(GuidanceSecondTextsFor(false, 2), (GuidanceSecondTexts {"IDS_FILM1_MSG_7", "IDS_FILM1_MSG_10"}));
}

TEST(BookButtonRules, OneBitCheckedPictureRefusesJpeg)
{
    const std::map<QString, int> depths = {{"/a.tif", 1}, {"/b.jpg", 24}, {"/gone.tif", -1}};
    // at() throws for a path that is not in the map, so the case with an empty path also proves
    // that the rule skips it without asking for a depth.
    const auto depthOf = [&](const QString& path) { return depths.at(path); };
    EXPECT_FALSE(SavePC_JpegOK({{true, 0, "/b.jpg"}, {true, 0, "/a.tif"}}, depthOf));
    EXPECT_TRUE(SavePC_JpegOK({{false, 0, "/a.tif"}, {true, 0, "/b.jpg"}}, depthOf)) << "an unchecked one";
    EXPECT_TRUE(SavePC_JpegOK({{true, -43, "/a.tif"}}, depthOf)) << "an invalid one";
    EXPECT_TRUE(SavePC_JpegOK({{true, 0, QString()}, {true, 0, "/gone.tif"}}, depthOf)) << "no file, unreadable";
}

TEST(BookButtonRules, ToolTipKeysAndMaskFrame)
{
    EXPECT_STREQ(BookToolTipKeys()[kAllSelect], "IDS_SUBSCAN_MSG_5");
    EXPECT_STREQ(BookToolTipKeys()[kTrimming], "IDS_SCAN2_MSG_1");
    EXPECT_STREQ(BookToolTipKeys()[kSlider], "IDS_SCAN2_MSG_19");
    // The mask keeps the given size and is placed one full height down, so y is 300 for a height
    // of 300.
    EXPECT_EQ(ToolbarMaskFrame(QSize(500, 300)), QRect(0, 300, 500, 300));
}

} // namespace
