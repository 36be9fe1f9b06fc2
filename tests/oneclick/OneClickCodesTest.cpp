/*
 * Pins down the mappings between button codes, panel events, link types and task kinds, and the
 * window layout that belongs to a task code. The functions under test are called with plain
 * values, and the tests share no state. Inside the loops the input is streamed into the checks, so
 * that a failure names its row.
 */
#include "oneclick/OneClickCodes.h"

#include <gtest/gtest.h>

using namespace oneclick;

TEST(OneClickCodes, KindMasks)
{
    // Runs one step past both ends of the range 0 to 11, so that -1 and 12 must come out as
    // belonging to no mask.
    for (int kind = -1; kind <= 12; ++kind) {
        const bool pdf = kind == 1 || kind == 10 || kind == 11;
        const bool handsApp = pdf || kind == 3 || kind == 5 || kind == 7 || kind == 8;
        EXPECT_EQ(IsPDFKind(kind), pdf) << kind;
        EXPECT_EQ(KindInMask(kind, kKindsHandingApplication), handsApp) << kind;
    }
    // All 32 bits are set, so only a range check can refuse kind 40. Shifting a 32-bit value by 40
    // would be undefined.
    EXPECT_FALSE(KindInMask(40, 0xFFFFFFFF)) << "a kind above 11 is in no mask";
}

TEST(OneClickCodes, ButtonCodesToKinds)
{
    // The kind is no fixed offset from the code: 34 gives 4 but 35 gives 3. The codes 37, 38 and
    // 40 are gaps inside the range.
    const std::pair<int, std::optional<int>> cases[] = {{31, 0}, {32, 1}, {33, 2}, {34, 4}, {35, 3}, {36, 5}, {41, 6},
        {42, 7}, {43, 8}, {44, 9}, {37, std::nullopt}, {38, std::nullopt}, {40, std::nullopt}, {30, std::nullopt},
        {45, std::nullopt}};
    for (const auto& [code, kind] : cases)
        EXPECT_EQ(OneClickKindForButton(code), kind) << code;
}

TEST(OneClickCodes, TaskButtonsPerDevice)
{
    // Comparing vectors checks the order as well. With 2 as the first argument, the flag inserts
    // 34 between 33 and 35.
    EXPECT_EQ(OneClickTabButtons(2, false), (std::vector<int> {31, 32, 33, 35, 36}));
    EXPECT_EQ(OneClickTabButtons(2, true), (std::vector<int> {31, 32, 33, 34, 35, 36}));
    for (int isSFS : {0, 7, 8})
        EXPECT_EQ(OneClickTabButtons(isSFS, true), (std::vector<int> {31, 41, 44, 33, 35, 42, 43, 32})) << isSFS;
}

TEST(OneClickCodes, PanelEvents)
{
    struct Case {
        int event;
        int linkType;
        std::optional<int> pdfTab;
        int pushed;
    };
    // Events 64, 80 and 96 select tabs 0, 1 and 2, while 112 keeps link type 4 with no tab and -1
    // as its button. Events 1 and 99 both end at link type 1.
    const Case cases[] = {{2, 3, std::nullopt, 0}, {32, 3, std::nullopt, 0}, {4, 2, std::nullopt, 0},
        {48, 2, std::nullopt, 0}, {3, 4, std::nullopt, 0}, {64, 4, 0, 0}, {80, 4, 1, 1}, {96, 4, 2, 2},
        {112, 4, std::nullopt, -1}, {1, 1, std::nullopt, 0}, {99, 1, std::nullopt, 0}};
    for (const Case& c : cases) {
        const PanelEventLink link = LinkTypeForPanelEvent(c.event);
        EXPECT_EQ(link.linkType, c.linkType) << c.event;
        // Event 3 shares link type 4 but carries no tab selection, so it belongs in the other
        // branch. Event 112 does carry one, which then maps to no tab.
        if (c.linkType == 4 && c.event != 3) {
            ASSERT_TRUE(link.pdfTabSelection) << c.event;
            EXPECT_EQ(PdfTabForPanelEvent(*link.pdfTabSelection), c.pdfTab) << c.event;
        } else {
            EXPECT_FALSE(link.pdfTabSelection) << c.event;
        }
        EXPECT_EQ(PushedKxButtonForPanelEvent(c.event), c.pushed) << c.event;
    }
}

TEST(OneClickCodes, LinkButtonTypesAndContinueCodes)
{
    const std::pair<int, int> types[] = {
        {2, 41}, {3, 44}, {4, 33}, {5, 35}, {6, 42}, {7, 43}, {8, 32}, {1, 31}, {9, 31}};
    for (const auto& [type, code] : types)
        EXPECT_EQ(TaskCodeForLinkButtonType(type), code) << type;
    // Kinds 1, 10 and 11 lead to the same codes that the panel events above turn into tabs 0, 1
    // and 2. The other kinds listed share 112.
    const std::pair<int, int> sheet[] = {{1, 64}, {10, 80}, {11, 96}, {0, 112}, {6, 112}};
    for (const auto& [kind, code] : sheet)
        EXPECT_EQ(ContinueSheetCodeForKind(kind), code) << kind;
}

TEST(OneClickCodes, LayoutPerCode)
{
    struct Case {
        int code;
        int kind;
        int height;
        int topY;
        int middleY;
        bool application;
    };
    // In the rows with an application area the height is always 293 more than topY, as in 688 -
    // 395 and 641 - 348, and middleY is 198. The two rows without it have middleY 108.
    const Case cases[] = {{31, 0, 688, 395, 198, true}, {32, 1, 688, 395, 198, true}, {33, 2, 669, 376, 198, true},
        {34, 4, 688, 395, 198, true}, {35, 3, 641, 348, 198, true}, {36, 5, 688, 395, 198, true},
        {41, 6, 577, 238, 108, false}, {42, 7, 688, 395, 198, true}, {43, 8, 688, 395, 198, true},
        {44, 9, 419, 112, 108, false}};
    for (const Case& c : cases) {
        const auto layout = TaskLayoutForCode(c.code);
        // Stops the test here, because the lines below dereference the optional.
        ASSERT_TRUE(layout) << c.code;
        EXPECT_EQ(layout->kind, c.kind) << c.code;
        EXPECT_EQ(layout->windowHeight, c.height) << c.code;
        EXPECT_EQ(layout->topViewY, c.topY) << c.code;
        EXPECT_EQ(layout->middleViewY, c.middleY) << c.code;
        EXPECT_EQ(layout->applicationArea, c.application) << c.code;
    }
    for (int refused : {37, 38, 39, 40, 0, 45})
        EXPECT_FALSE(TaskLayoutForCode(refused)) << refused;
}

TEST(OneClickCodes, SevenButtonPdfTaskFollowsItsTab)
{
    for (const auto& [tab, kind] : {std::pair {0, 1}, {1, 10}, {2, 11}}) {
        const auto layout = TaskLayoutForCode(32, kSevenPanelButtons, tab, 300);
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->kind, kind);
        // The 300 passed in is added to a fixed 296, which makes 596.
        EXPECT_EQ(layout->windowHeight, 300 + 296);
        EXPECT_EQ(layout->topTab, -1) << "the top view is hidden";
    }
}
