/*
 * Corrects 24-bit pixels in place in two passes: the first counts the levels of each channel, the
 * second replaces every sample through the table built from those counts.
 */
#include "platform/mendora/AutoLevels.h"

#include "platform/foundation/LevelStretch.h"

namespace platform::mendora {

void AutoLevels(std::uint8_t* pixels, std::int32_t width, std::int32_t height, std::size_t bytesPerRow)
{
    if (!pixels || width <= 0 || height <= 0)
        return;
    ChannelHistograms histogram {};
    for (std::int32_t y = 0; y < height; ++y) {
        // Rows are found by bytesPerRow, not width * 3, so padding bytes are neither counted nor
        // changed.
        const std::uint8_t* row = pixels + std::size_t(y) * bytesPerRow;
        for (std::int32_t x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                ++histogram[c][row[x * 3 + c]];
    }
    const ChannelTables table = LevelStretchTables(histogram, std::int64_t(width) * height);
    for (std::int32_t y = 0; y < height; ++y) {
        std::uint8_t* row = pixels + std::size_t(y) * bytesPerRow;
        for (std::int32_t x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                row[x * 3 + c] = table[c][row[x * 3 + c]];
    }
}

} // namespace platform::mendora
