#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::pdf {

// What a PDF needs to embed a JPEG file as it is, read from its header only.
struct JpegHeader {
    int width = 0;
    int height = 0;
    int components = 0; // 1 grey, 3 colour, 4 CMYK
    int bitsPerComponent = 8;
    double dpiX = 0.0; // 0 when the file states no resolution
    double dpiY = 0.0;
    bool adobeInverted = false; // CMYK written inverted by Adobe applications
};

// Parses the markers up to the first frame header. None when the bytes are
// not a JPEG a PDF reader can show unchanged (no frame header, a lossless or
// arithmetic-coded frame, 12-bit samples, an unusual component count).
std::optional<JpegHeader> ParseJpegHeader(std::string_view bytes);

} // namespace platform::pdf
