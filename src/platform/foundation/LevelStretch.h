#pragma once

#include <array>
#include <cstdint>

namespace platform {

using ChannelHistograms = std::array<std::array<std::int64_t, 256>, 3>;
using ChannelTables = std::array<std::array<std::uint8_t, 256>, 3>;

// For each of the three channels, the table that stretches its levels so that
// the darkest and the lightest 0.5 % of `pixels` become 0 and 255; a channel
// with a single level keeps its values.
ChannelTables LevelStretchTables(const ChannelHistograms& histograms, std::int64_t pixels);

} // namespace platform
