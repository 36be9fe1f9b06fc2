#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::ingesta {

// Appends the PackBits encoding of `count` bytes to `out`.
void PackBitsEncode(const std::uint8_t* data, std::size_t count, std::vector<std::uint8_t>& out);

// Decodes `size` bytes of PackBits into exactly `expected` bytes at `out`;
// false when the runs overflow the output or leave it short.
bool PackBitsDecode(const std::uint8_t* data, std::size_t size, std::uint8_t* out, std::size_t expected);

} // namespace platform::ingesta
