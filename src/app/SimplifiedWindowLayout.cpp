/*
 * Works out the simplified window's button lists, slot frames and size from plain numbers, without
 * touching a window or keeping state. The six-slot frames and the window width both go through
 * ClampedSixSlotCount, so they agree for every count.
 */
#include "app/SimplifiedWindowLayout.h"

#include <algorithm>

namespace core {
namespace {

constexpr int kSlotHeight = 100;
constexpr int kSixSlotLeft = 18;
constexpr int kSixSlotStep = 85;
constexpr int kSixSlotWidth = 83;
constexpr int kEightSlotStep = 70;
constexpr int kEightSlotWidth = 68;
constexpr int kEightSlotBottom = -18;

struct ButtonList {
    int code;
    const char* name;
    bool inSixSlotRow;
};

constexpr ButtonList kButtonLists[] = {
    {31, "BInfo_MenuOneSave_TB", true},
    {32, "BInfo_MenuOnePDF_TB", true},
    {33, "BInfo_MenuOneMail_TB", true},
    {34, "BInfo_MenuOneFilm_TB", true},
    {35, "BInfo_MenuOneOCR_TB", true},
    {36, "BInfo_MenuOneCustom_TB", true},
    {41, "BInfo_MenuOneCopy_TB", false},
    {42, "BInfo_MenuOnePhoto1_TB", false},
    {43, "BInfo_MenuOnePhoto2_TB", false},
    {44, "BInfo_MenuOnePrint_TB", false},
};

} // namespace

QString SimplifiedButtonInfoName(int buttonCode, bool eightSlotRow)
{
    for (const ButtonList& list : kButtonLists) {
        // Code 41 gives its name in the eight-slot row but an empty string in the six-slot row.
        if (list.code == buttonCode && (eightSlotRow || list.inSixSlotRow))
            return QString::fromLatin1(list.name);
    }
    return {};
}

int ClampedSixSlotCount(int buttonCount)
{
    // A count of 0 becomes 4, and 9 becomes 6.
    return std::clamp(buttonCount, 4, kSimplifiedSixSlots);
}

std::vector<QRect> SixSlotFrames(int buttonCount)
{
    const int shown = ClampedSixSlotCount(buttonCount);
    std::vector<QRect> frames;
    for (int i = 0; i < kSimplifiedSixSlots; ++i) {
        // With 4 buttons, slots 3, 4 and 5 all take place 3, whose left edge is 18 + 85 * 3 = 273.
        const int place = std::min(i, shown - 1);
        frames.emplace_back(kSixSlotLeft + kSixSlotStep * place, 0, kSixSlotWidth, kSlotHeight);
    }
    return frames;
}

std::vector<QRect> EightSlotFrames()
{
    std::vector<QRect> frames;
    for (int i = 0; i < kSimplifiedEightSlots; ++i)
        frames.emplace_back(kSixSlotLeft + kEightSlotStep * i, kEightSlotBottom, kEightSlotWidth, kSlotHeight);
    return frames;
}

QSize SimplifiedWindowSize(QSize maxFrameSize, bool eightSlotRow, int buttonCount)
{
    if (eightSlotRow)
        return maxFrameSize;
    const int missing = kSimplifiedSixSlots - ClampedSixSlotCount(buttonCount);
    // With 4 buttons two are missing, so the width shrinks by 50 + 170 = 220.
    return {maxFrameSize.width() - 50 - kSixSlotStep * missing, maxFrameSize.height()};
}

} // namespace core
