#pragma once

#include "platform/classic/ResultCodes.h"
#include "platform/ingesta/ImageFormat.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace platform::ingesta {

// What a picture file's header says, read without decoding its pixels.
struct ImageInfo {
    ImageFormat format = ImageFormat::Unknown;
    std::int64_t width = 0; // pixels as stored, before any EXIF orientation
    std::int64_t height = 0;
    // Bits per pixel as the callers compare them: 1 bilevel, 40 8-bit grey,
    // 8 colour palette, 24 RGB, 32 RGB with alpha or CMYK.
    int depth = 0;
    double xResolution = 0; // dots per inch, 0 when the file gives none
    double yResolution = 0;
    int orientation = 1; // EXIF orientation 1..8 (JPEG only)
    int pages = 1;

    // Size as shown, with orientations 5 to 8 turning the picture a quarter.
    std::int64_t shownWidth() const { return orientation >= 5 ? height : width; }
    std::int64_t shownHeight() const { return orientation >= 5 ? width : height; }
};

// Reads the header of a picture file (format by content). PDFs are not
// handled here. kBadImageErr for damaged or unknown data, fnfErr when the
// file is missing.
OSErr ReadImageInfo(const std::filesystem::path& path, ImageInfo& info);
// The same over a picture held in memory.
OSErr ReadImageInfo(const std::uint8_t* data, std::size_t size, ImageInfo& info);

} // namespace platform::ingesta
