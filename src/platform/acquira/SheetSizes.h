#pragma once

#include <optional>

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

// The half that is scanned for each part of a two-part stitch size
// (18 to 21), else the code itself.
int StitchHalfSize(int sizeCode);

// Width and height of a size code in millimetres. Codes 0 and 1 (and
// unknown codes) have no fixed size: they mean the whole scan area.
// Stitch sizes answer the half that is scanned; 22 answers nothing (the
// custom rectangle is the caller's).
std::optional<AreaMM> SheetSizeArea(int sizeCode);

} // namespace platform::acquira
