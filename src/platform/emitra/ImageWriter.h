#pragma once

#include "platform/classic/ResultCodes.h"
#include "platform/ingesta/ImageFormat.h"

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace Exiv2 {
class ExifData;
}

namespace platform::ingesta {
class PlainTiffRows;
}

namespace platform::emitra {

// The widest picture a PICT file holds (its row length field has 14 bits).
inline constexpr int kMaxPictWidth = 4095;

struct WriteOptions {
    int jpegQuality = 80;
    double xResolution = 0; // dots per inch; 0 writes none
    double yResolution = 0;
    // EXIF to carry in a JPEG (null: none). Pixel dimensions and the
    // orientation are set to match the written picture.
    const Exiv2::ExifData* exif = nullptr;
};

// Encoders into memory. Bilevel and grey pictures stay bilevel and grey where
// the format allows it.
OSErr EncodeJpeg(const QImage& image, const WriteOptions& options, std::vector<std::uint8_t>& out);
OSErr EncodePict(const QImage& image, const WriteOptions& options, std::vector<std::uint8_t>& out);
OSErr EncodeWithQt(const QImage& image, const char* format, std::vector<std::uint8_t>& out);

// Writes `image` to `path` in `format`: under a temporary name in the same
// folder, moved over `path` only when complete. On failure nothing changes
// at `path` and no temporary file stays.
OSErr WriteImageFile(
    const QImage& image, const std::filesystem::path& path, ingesta::ImageFormat format, const WriteOptions& options);

// Writes the plain TIFF `page` (a scanned page) to `path` as a JPEG, as
// WriteImageFile writes its decoded picture, taking one row at a time from
// the file instead of holding the page decoded. kBadImageErr, and nothing
// written, when a row cannot be read.
OSErr WriteJpegFile(ingesta::PlainTiffRows& page, const std::filesystem::path& path, const WriteOptions& options);

// Writes the JPEG `data` (an upright picture of `pixels`) to `path` as
// WriteImageFile writes its decoded picture, without decoding it to pixels
// (see TranscodeJpeg). kTranscodeNotTaken, and nothing written, for a JPEG
// it does not take.
OSErr RewriteJpegFile(const std::uint8_t* data, std::size_t size, QSize pixels, const std::filesystem::path& path,
    const WriteOptions& options);

// The resolution a JPEG or TIFF header gets for `value` dots per inch; 0 for none.
int DpiField(double value);

// The format we write for a destination name: by its extension, PNM and PNG kept.
ingesta::ImageFormat OutputFormatFor(const std::filesystem::path& path);

} // namespace platform::emitra
