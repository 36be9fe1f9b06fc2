#pragma once

#include "platform/classic/ResultCodes.h"

#include <QImage>
#include <cstddef>
#include <cstdint>

namespace platform::ingesta {

// Version-2 PICT files as our own writer makes them: the 512-byte file
// header, one DirectBitsRect of 32-bit pixels (PackBits rows by component,
// or unpacked rows), and the few opcodes around it. Anything else is refused.
struct PictInfo {
    int width = 0;
    int height = 0;
    double xResolution = 0; // dots per inch
    double yResolution = 0;
};

// Reads the picture's size and resolution without decoding its rows.
OSErr ReadPictInfo(const std::uint8_t* data, std::size_t size, PictInfo& info);
// Decodes the picture into an RGB32 image.
OSErr DecodePict(const std::uint8_t* data, std::size_t size, QImage& image);

} // namespace platform::ingesta
