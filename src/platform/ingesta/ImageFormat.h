#pragma once

#include "platform/classic/FourCharCode.h"
#include "platform/classic/ResultCodes.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace platform::ingesta {

// The picture formats the import layer tells apart.
enum class ImageFormat { Unknown, JPEG, TIFF, PNG, PNM, PICT, PDF };

// Damaged, truncated or unrecognised picture data.
inline constexpr OSErr kBadImageErr = -8969;

// The largest page a printer model makes: the two-part stitch of two
// A4-length, Letter-width halves (431.8 x 297 mm) at the highest flatbed
// resolution, 1200 dpi: 20400 x 14031 pixels, about 286 million. (Film at
// 2400 dpi and the whole flatbed at 1200 dpi give less.)
inline constexpr std::int64_t kLargestPagePixels = std::int64_t(20400) * 14031;
// Pictures larger than this many pixels, or with a side beyond kMaxImageSide,
// are refused with memFullErr before anything is allocated for them. It is
// the largest page with room to spare (a stitched page keeps a margin of its
// halves' offset), and bounds one decoded picture to 2 GiB at 4 bytes a pixel.
inline constexpr std::int64_t kMaxImagePixels = std::int64_t(1) << 29;
inline constexpr std::int64_t kMaxImageSide = std::int64_t(1) << 18;
static_assert(kMaxImagePixels >= kLargestPagePixels * 3 / 2);

// Format by the name's extension, any case (.jpg .jpeg .tif .tiff .pct .pict
// .png .pnm .pbm .pgm .ppm .pdf).
ImageFormat FormatFromName(const std::filesystem::path& name);
// Format by the first bytes of the data (at least 528 bytes are needed to see a PICT).
ImageFormat SniffFormat(const std::uint8_t* data, std::size_t size);
// The format of a file: by its content when it can be read, else by its name.
ImageFormat FormatOfFile(const std::filesystem::path& path);

// Four-character file type by the name: 'JPEG', 'TIFF', 'PICT', 'PDF ', else 0.
OSType FileTypeFromName(const std::filesystem::path& name);
// Extension (with the dot) we write for a file type; empty for unknown types.
std::string ExtensionForType(OSType type);

// Whether a file name is one of the pictures the lists show
// (.jpg .jpeg .tif .tiff .pct .pdf, any case, no dot-files).
bool IsListedPictureName(const std::string& name);

// True when width x height is within the decoding limits above.
bool WithinDecodeLimits(std::int64_t width, std::int64_t height);

} // namespace platform::ingesta
