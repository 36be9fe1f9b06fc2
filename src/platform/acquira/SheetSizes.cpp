#include "platform/acquira/SheetSizes.h"

#include <array>

namespace platform::acquira {

namespace {

constexpr double kInch = 25.4;

// The stitch sizes take two scans of their half: A3 two A4 halves, B4 two
// B5, Ledger two Letter, and A3 or Ledger two halves as wide as Letter and
// as long as A4.
constexpr std::array<SheetSize, 22> kSheetSizes = {{
    {0, "IDS_READ1_MSG_26", 0, 0, true, -1}, // whole scan area
    {1, "IDS_READ1_MSG_25", 0, 0, true, -1}, // automatic size
    {2, "IDS_READ1_MSG_9", 3.5 * kInch, 5 * kInch, false, -1}, // photo 3.5 x 5 in
    {3, "IDS_READ1_MSG_10", 5 * kInch, 7 * kInch, false, -1}, // photo 5 x 7 in
    {4, "IDS_READ1_MSG_11", 100, 148, false, -1}, // postcard
    {5, "IDS_READ1_MSG_14", 4 * kInch, 6 * kInch, false, -1}, // photo 4 x 6 in
    {6, "IDS_READ1_MSG_15", 8 * kInch, 10 * kInch, false, -1}, // photo 8 x 10 in
    {7, "IDS_READ1_MSG_12", 105, 148, false, -1}, // A6
    {8, "IDS_READ1_MSG_13", 128, 182, false, -1}, // B6
    {9, "IDS_READ1_MSG_16", 182, 257, false, -1}, // B5
    {10, "IDS_READ1_MSG_17", 148, 210, false, -1}, // A5
    {11, "IDS_READ1_MSG_18", 7.25 * kInch, 10.5 * kInch, false, -1}, // Executive
    {12, "IDS_READ1_MSG_19", 210, 297, false, -1}, // A4
    {13, "IDS_READ1_MSG_20", 8.5 * kInch, 11 * kInch, false, -1}, // Letter
    {14, "IDS_READ1_MSG_21", 55, 91, false, -1}, // business card
    {15, "IDS_READ1_MSG_22", 120, 120, false, -1}, // disc label
    {16, "IDS_READ1_MSG_23", 8.5 * kInch, 14 * kInch, false, -1}, // Legal
    {17, "IDS_READ1_MSG_24", 8.5 * kInch, 297, false, -1}, // A4 or Letter
    {18, "IDS_READ1_MSG_272", 0, 0, false, 12}, // A3
    {19, "IDS_READ1_MSG_271", 0, 0, false, 9}, // B4
    {20, "IDS_READ1_MSG_274", 0, 0, false, 13}, // Ledger
    {21, "IDS_READ1_MSG_273", 0, 0, false, 17}, // A3 or Ledger
}};

constexpr bool codesAreTheirPlaces()
{
    for (std::size_t i = 0; i < kSheetSizes.size(); ++i) {
        if (kSheetSizes[i].code != static_cast<int>(i))
            return false;
    }
    return true;
}
static_assert(codesAreTheirPlaces(), "a row's code is its place in the table");

} // namespace

std::span<const SheetSize> SheetSizeTable()
{
    return kSheetSizes;
}

const SheetSize* FindSheetSize(int sizeCode)
{
    if (sizeCode < 0 || sizeCode >= static_cast<int>(kSheetSizes.size()))
        return nullptr;
    return &kSheetSizes[static_cast<std::size_t>(sizeCode)];
}

int StitchHalfSize(int sizeCode)
{
    const SheetSize* size = FindSheetSize(sizeCode);
    return size && size->isStitch() ? size->stitchHalf : sizeCode;
}

int StitchSizeOfHalf(int halfCode)
{
    for (const SheetSize& size : kSheetSizes) {
        if (size.stitchHalf == halfCode && halfCode >= 0)
            return size.code;
    }
    return -1;
}

std::optional<AreaMM> SheetSizeArea(int sizeCode)
{
    const SheetSize* size = FindSheetSize(StitchHalfSize(sizeCode));
    if (!size || size->wholeArea || size->widthMM <= 0 || size->heightMM <= 0)
        return std::nullopt;
    return AreaMM {0.0, 0.0, size->widthMM, size->heightMM};
}

} // namespace platform::acquira
