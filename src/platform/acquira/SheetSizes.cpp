#include "platform/acquira/SheetSizes.h"

#include <array>

namespace platform::acquira {

namespace {

struct SizeMM {
    double width;
    double height;
};

// Codes 2 to 17. Codes 0 and 1 scan the whole area; 18 to 21 are stitched
// from two halves of codes 12, 9, 13 and 17.
constexpr std::array<SizeMM, 16> kFixedSizes = {{
    {89.0, 127.0}, // 2: L photo
    {127.0, 178.0}, // 3: 2L photo
    {100.0, 148.0}, // 4: postcard
    {101.6, 152.4}, // 5: 4 x 6 in
    {203.2, 254.0}, // 6: 8 x 10 in
    {105.0, 148.0}, // 7: A6
    {128.0, 182.0}, // 8: B6
    {182.0, 257.0}, // 9: B5
    {148.0, 210.0}, // 10: A5
    {184.2, 266.7}, // 11: Executive
    {210.0, 297.0}, // 12: A4
    {215.9, 279.4}, // 13: Letter
    {55.0, 91.0}, // 14: business card
    {120.0, 120.0}, // 15: disc
    {215.9, 355.6}, // 16: Legal
    {215.9, 297.0}, // 17: A4 length, Letter width
}};

} // namespace

int StitchHalfSize(int sizeCode)
{
    switch (sizeCode) {
    case 18: return 12;
    case 19: return 9;
    case 20: return 13;
    case 21: return 17;
    default: return sizeCode;
    }
}

std::optional<AreaMM> SheetSizeArea(int sizeCode)
{
    const int code = StitchHalfSize(sizeCode);
    if (code < 2 || code > 17)
        return std::nullopt;
    const SizeMM size = kFixedSizes[static_cast<std::size_t>(code - 2)];
    return AreaMM {0.0, 0.0, size.width, size.height};
}

} // namespace platform::acquira
