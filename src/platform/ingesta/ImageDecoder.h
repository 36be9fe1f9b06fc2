#pragma once

#include "platform/classic/ResultCodes.h"
#include "platform/ingesta/ImageInfo.h"

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace platform::ingesta {

struct DecodeRequest {
    // 0: full size. Otherwise the decoder may return a smaller picture whose
    // longer side is still at least this long (JPEG DCT scaling); callers
    // scale the rest of the way.
    int atLeast = 0;
    // Turn the picture upright by its EXIF orientation.
    bool upright = true;
    // Page of a multi-page TIFF, from 0.
    int page = 0;
};

// Decodes a JPEG, TIFF, PNG, PNM or PICT file. memFullErr for pictures over
// the decoding limits (nothing is allocated for them), kBadImageErr for
// damaged, truncated or unknown data, fnfErr when the file is missing.
// `info` (optional) receives the header facts.
OSErr DecodeImage(
    const std::filesystem::path& path, QImage& image, const DecodeRequest& request = {}, ImageInfo* info = nullptr);
// The same over a picture held in memory.
OSErr DecodeImage(const std::uint8_t* data, std::size_t size, QImage& image, const DecodeRequest& request = {},
    ImageInfo* info = nullptr);

// The picture in `path` scaled down so that its longer side is at most
// `limit`, as ScaleDownToFit makes it from the whole picture, and of the same
// size; read at a reduced size where the format allows, which is much faster
// for large pictures.
OSErr DecodeScaledDown(const std::filesystem::path& path, double limit, QImage& image);

// Reads a whole file; fnfErr and the like on failure, memFullErr beyond `limit` bytes.
OSErr ReadWholeFile(
    const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::uint64_t limit = std::uint64_t(1) << 31);

// Reads at most `maxBytes` from the start of a file.
OSErr ReadFileHead(const std::filesystem::path& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes);

} // namespace platform::ingesta
