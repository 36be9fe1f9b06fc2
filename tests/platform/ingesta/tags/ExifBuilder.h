/*
 * Builds TIFF blocks and small JPEG heads byte by byte, so that tests can choose byte order,
 * values and counts freely. TiffBlock lays out the header, the primary directory, the EXIF
 * directory and then the values too long for an entry; JpegWithExif wraps such a block in an APP1
 * segment. Counts are written as given, so a tag may claim more than it holds.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvello::test {

// One tag to write; `bytes` are the value in the block's byte order.
struct ExifTag {
    uint16_t tag;
    uint16_t type;
    // Number of values, not of bytes: one 16-bit number has count 1 and two bytes.
    uint32_t count;
    std::string bytes;
};

inline ExifTag AsciiTag(uint16_t tag, const std::string& text)
{
    // The closing NUL belongs to the value, so "M1" has count 3.
    return {tag, 2, static_cast<uint32_t>(text.size() + 1), text + std::string(1, '\0')};
}

inline ExifTag UndefinedTag(uint16_t tag, const std::string& bytes)
{
    return {tag, 7, static_cast<uint32_t>(bytes.size()), bytes};
}

// A TIFF block (header, primary directory, EXIF directory when `exif` is not
// empty) in little-endian ("II") or big-endian ("MM") order.
inline std::string TiffBlock(bool bigEndian, const std::vector<ExifTag>& primary, const std::vector<ExifTag>& exif)
{
    auto u16 = [bigEndian](uint16_t v) {
        return bigEndian ? std::string {char(v >> 8), char(v)} : std::string {char(v), char(v >> 8)};
    };
    auto u32 = [bigEndian](uint32_t v) {
        return bigEndian ? std::string {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}
                         : std::string {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    std::vector<ExifTag> first = primary;
    if (!exif.empty())
        first.push_back({0x8769, 4, 1, u32(0)}); // patched below
    // A directory is a 2-byte count, 12 bytes per entry and a 4-byte link. Three primary tags plus
    // the pointer take 54 bytes, so the EXIF directory starts at 62; with two tags it takes 30,
    // and long values start at 92.
    const size_t firstSize = 2 + first.size() * 12 + 4;
    const size_t exifAt = 8 + firstSize;
    const size_t exifSize = exif.empty() ? 0 : 2 + exif.size() * 12 + 4;
    size_t dataAt = exifAt + exifSize;
    std::string data;
    auto directory = [&](std::vector<ExifTag> tags) {
        std::string out = u16(static_cast<uint16_t>(tags.size()));
        for (ExifTag& t : tags) {
            // The computed offset replaces whatever bytes the caller gave for this entry.
            if (t.tag == 0x8769 && t.type == 4)
                t.bytes = u32(static_cast<uint32_t>(exifAt));
            out += u16(t.tag) + u16(t.type) + u32(t.count);
            if (t.bytes.size() <= 4) {
                out += t.bytes + std::string(4 - t.bytes.size(), '\0');
            } else {
                // Offsets count from the start of the block, so wrapping it in a JPEG doesn't
                // change them.
                out += u32(static_cast<uint32_t>(dataAt + data.size()));
                data += t.bytes;
            }
        }
        return out + u32(0);
    };
    std::string block = (bigEndian ? std::string("MM") : std::string("II")) + u16(42) + u32(8);
    block += directory(first);
    if (!exif.empty())
        block += directory(exif);
    return block + data;
}

// A small JPEG whose APP1 block holds the TIFF block.
inline std::string JpegWithExif(const std::string& tiff)
{
    const std::string app1 = "Exif" + std::string(2, '\0') + tiff;
    // The segment length includes its own two bytes but not the marker.
    const size_t length = app1.size() + 2;
    std::string jpeg = "\xFF\xD8\xFF\xE1";
    jpeg += char(length >> 8);
    jpeg += char(length & 0xFF);
    jpeg += app1;
    jpeg += "\xFF\xDA\x00\x02\x12\x34\xFF\xD9";
    return jpeg;
}

} // namespace orvello::test
