#pragma once

#include <optional>
#include <span>

namespace platform::acquira {

// A scan area in millimetres, from the top-left corner of the scan area.
struct AreaMM {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
    friend bool operator==(const AreaMM&, const AreaMM&) = default;
};

inline constexpr int kSheetSizeCustom = 22;

// One size code, as every part of the program reads it: the title in the
// pop-ups and the scan panel, the area sent to the scanner, and for the
// two-part stitch sizes the half that each of the two scans takes. The
// codes are stored in the settings records: a code keeps its number.
struct SheetSize {
    int code;
    const char* titleKey;
    double widthMM; // 0 when the size has no fixed area
    double heightMM;
    bool wholeArea; // scans the device's whole scan area
    int stitchHalf; // the size of each half of a two-part stitch, else -1

    bool isStitch() const { return stitchHalf >= 0; }
};

// Codes 0 to 21 in order; 22, the custom rectangle, is the caller's.
std::span<const SheetSize> SheetSizeTable();

// The row of a size code 0 to 21, else null.
const SheetSize* FindSheetSize(int sizeCode);

// The half that is scanned for each part of a two-part stitch size, else
// the code itself.
int StitchHalfSize(int sizeCode);

// The stitch size whose halves are `halfCode`, else -1.
int StitchSizeOfHalf(int halfCode);

// The area scanned for a size code: a fixed size from the top-left corner,
// the half for a stitch size. Nothing for a whole-area size, the custom
// rectangle (the caller's) or an unknown code.
std::optional<AreaMM> SheetSizeArea(int sizeCode);

} // namespace platform::acquira
