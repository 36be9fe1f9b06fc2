#include "platform/mendora/AutoLevels.h"

#include <algorithm>
#include <array>

namespace platform::mendora {

void AutoLevels(std::uint8_t* pixels, std::int32_t width, std::int32_t height, std::size_t bytesPerRow)
{
    if (!pixels || width <= 0 || height <= 0)
        return;
    std::array<std::array<std::int64_t, 256>, 3> histogram {};
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels + std::size_t(y) * bytesPerRow;
        for (std::int32_t x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                ++histogram[c][row[x * 3 + c]];
    }
    const std::int64_t cut = std::int64_t(width) * height / 200;
    std::array<std::array<std::uint8_t, 256>, 3> table {};
    for (int c = 0; c < 3; ++c) {
        int low = 0, high = 255;
        for (std::int64_t sum = 0; low < 255 && (sum += histogram[c][low]) <= cut;)
            ++low;
        for (std::int64_t sum = 0; high > 0 && (sum += histogram[c][high]) <= cut;)
            --high;
        for (int v = 0; v < 256; ++v)
            table[c][v] =
                high > low ? std::uint8_t(std::clamp((v - low) * 255 / (high - low), 0, 255)) : std::uint8_t(v);
    }
    for (std::int32_t y = 0; y < height; ++y) {
        std::uint8_t* row = pixels + std::size_t(y) * bytesPerRow;
        for (std::int32_t x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                row[x * 3 + c] = table[c][row[x * 3 + c]];
    }
}

} // namespace platform::mendora
