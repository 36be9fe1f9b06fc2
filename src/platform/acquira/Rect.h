#pragma once

#include <cstdint>

namespace platform {

// A rectangle as the scan settings keep it: four 16-bit edges, here in
// tenths of a millimetre with the origin at the top left of the scan area.
struct Rect {
    std::int16_t top = 0;
    std::int16_t left = 0;
    std::int16_t bottom = 0;
    std::int16_t right = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace platform
