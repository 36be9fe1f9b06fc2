#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::mendora {

// Stretches each channel of 24-bit RGB rows so that its darkest and lightest
// 0.5 % become 0 and 255; a channel with a single level is left alone.
void AutoLevels(std::uint8_t* pixels, std::int32_t width, std::int32_t height, std::size_t bytesPerRow);

} // namespace platform::mendora
