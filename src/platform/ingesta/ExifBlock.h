#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform::ingesta {

// The few facts the picture readers take from an EXIF block without a full
// tag reader: orientation and resolution of IFD0.
struct ExifFacts {
    int orientation = 1; // 1..8, 1 when absent or out of range
    double xResolution = 0; // dots per inch, 0 when absent
    double yResolution = 0;
};

// Parses a TIFF-structured EXIF block ("II*\0" or "MM\0*" first). Every offset
// is checked against `size`; false when the block is not TIFF-structured.
bool ParseExifFacts(const std::uint8_t* tiff, std::size_t size, ExifFacts& facts);

// The dates of an EXIF block as stored ("yyyy:MM:dd HH:mm:ss"), each empty
// when absent: DateTimeOriginal and DateTimeDigitized of the EXIF IFD,
// DateTime of IFD0.
struct ExifDates {
    std::string original;
    std::string digitized;
    std::string modified;
};

// Reads the dates of a TIFF-structured EXIF block, with the same checks as
// ParseExifFacts; false when the block is not TIFF-structured.
bool ParseExifDates(const std::uint8_t* tiff, std::size_t size, ExifDates& dates);

// Where the EXIF APP1 segment of a JPEG lies: `offset` at its FF E1 marker,
// `length` the whole segment including the marker (at most 65537 bytes).
struct App1Segment {
    std::size_t offset = 0;
    std::size_t length = 0;
};

// Walks the JPEG markers up to the first scan; nullopt when there is no EXIF
// APP1 segment or the data is not a JPEG.
std::optional<App1Segment> FindExifApp1(const std::uint8_t* data, std::size_t size);

} // namespace platform::ingesta
