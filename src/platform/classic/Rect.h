#pragma once

#include <cstdint>

namespace platform {

// A rectangle of four 16-bit edges (top, left, bottom, right), as window
// positions and scan areas are kept.
struct Rect {
    std::int16_t top = 0;
    std::int16_t left = 0;
    std::int16_t bottom = 0;
    std::int16_t right = 0;

    bool isEmpty() const { return bottom <= top || right <= left; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace platform
