#include "app/SimplifiedWindowLayout.h"

#include <gtest/gtest.h>

using namespace core;

TEST(SimplifiedWindowLayout, SixSlotRowPlacesTheShownButtonsSideBySide)
{
    struct Case {
        int count;
        std::vector<int> x; // of the six slots
        int narrower;
    };
    const Case cases[] = {
        {6, {18, 103, 188, 273, 358, 443}, 50},
        // A model without film: five buttons, the sixth slot on the fifth.
        {5, {18, 103, 188, 273, 358, 358}, 135},
        {4, {18, 103, 188, 273, 273, 273}, 220},
        // Counts the row has no frames for are taken as the nearest it has:
        // no slot sits on a slot before the first.
        {0, {18, 103, 188, 273, 273, 273}, 220},
        {-1, {18, 103, 188, 273, 273, 273}, 220},
        {3, {18, 103, 188, 273, 273, 273}, 220},
        {7, {18, 103, 188, 273, 358, 443}, 50},
    };
    const QSize full(620, 190);
    for (const Case& c : cases) {
        const std::vector<QRect> frames = SixSlotFrames(c.count);
        ASSERT_EQ(frames.size(), 6u) << c.count;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i], QRect(c.x[i], 0, 83, 100)) << c.count << " slot " << i;
        }
        EXPECT_EQ(SimplifiedWindowSize(full, false, c.count), QSize(full.width() - c.narrower, full.height()))
            << c.count;
    }
}

TEST(SimplifiedWindowLayout, EightSlotRowKeepsTheFullWindow)
{
    const std::vector<QRect> frames = EightSlotFrames();
    ASSERT_EQ(frames.size(), 8u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(frames[std::size_t(i)], QRect(18 + 70 * i, -18, 68, 100)) << i;
    EXPECT_EQ(SimplifiedWindowSize({620, 190}, true, 3), QSize(620, 190)) << "a short list keeps the full size";
}

TEST(SimplifiedWindowLayout, CodesSelectTheirButtonListsPerRow)
{
    struct Case {
        int code;
        const char* sixSlot;
        const char* eightSlot;
    };
    const Case cases[] = {
        {31, "BInfo_MenuOneSave_TB", "BInfo_MenuOneSave_TB"},
        {34, "BInfo_MenuOneFilm_TB", "BInfo_MenuOneFilm_TB"},
        {36, "BInfo_MenuOneCustom_TB", "BInfo_MenuOneCustom_TB"},
        // The copy and photo tasks only have a place in the eight-slot row.
        {41, "", "BInfo_MenuOneCopy_TB"},
        {43, "", "BInfo_MenuOnePhoto2_TB"},
        {44, "", "BInfo_MenuOnePrint_TB"},
        {37, "", ""},
        {0, "", ""},
        {-5, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SimplifiedButtonInfoName(c.code, false), QString::fromLatin1(c.sixSlot)) << c.code;
        EXPECT_EQ(SimplifiedButtonInfoName(c.code, true), QString::fromLatin1(c.eightSlot)) << c.code;
    }
}
