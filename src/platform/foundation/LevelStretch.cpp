/*
 * Builds per-channel lookup tables that spread the used levels over 0 to 255, ignoring a few
 * outliers at each end.
 */
#include "platform/foundation/LevelStretch.h"

#include <algorithm>

namespace platform {

ChannelTables LevelStretchTables(const ChannelHistograms& histograms, std::int64_t pixels)
{
    // Below 200 pixels this is 0, so only empty levels are skipped.
    const std::int64_t cut = pixels / 200;
    ChannelTables tables {};
    for (std::size_t c = 0; c < 3; ++c) {
        int low = 0, high = 255;
        for (std::int64_t sum = 0; low < 255 && (sum += histograms[c][std::size_t(low)]) <= cut;)
            ++low;
        for (std::int64_t sum = 0; high > 0 && (sum += histograms[c][std::size_t(high)]) <= cut;)
            --high;
        // With low 50 and high 200, level 125 becomes 75 * 255 / 150 = 127; levels outside that
        // range clamp to 0 or 255.
        for (int v = 0; v < 256; ++v)
            tables[c][std::size_t(v)] =
                high > low ? std::uint8_t(std::clamp((v - low) * 255 / (high - low), 0, 255)) : std::uint8_t(v);
    }
    return tables;
}

} // namespace platform
