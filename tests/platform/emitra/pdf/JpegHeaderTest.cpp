/*
 * Assembles JPEG headers byte by byte and hands them to ParseJpegHeader, once with headers it must
 * read and once with ones it must refuse. The builders return strings that are joined in file
 * order: start marker, optional resolution or Adobe segments, then a frame. No picture data
 * follows the frame, so a successful parse depends on the header alone.
 */
#include "platform/emitra/pdf/JpegHeader.h"

#include <gtest/gtest.h>

#include <string>

using platform::pdf::ParseJpegHeader;

namespace {

// Most significant byte first, as JPEG stores its numbers: 300 becomes 01 2C.
std::string be16(int value)
{
    return {char(value >> 8 & 0xFF), char(value & 0xFF)};
}

std::string segment(unsigned char marker, const std::string& body)
{
    // The length counts its own two bytes but not the marker, so a body of 14 bytes is written
    // with 16.
    return std::string("\xFF", 1) + char(marker) + be16(int(body.size()) + 2) + body;
}

std::string jfif(int units, int x, int y)
{
    // The explicit lengths keep the zero bytes, which would otherwise end the strings. The body is
    // 7 + 1 + 4 + 2 = 14 bytes, and the last two state an empty thumbnail.
    return segment(0xE0, std::string("JFIF\0\x01\x02", 7) + char(units) + be16(x) + be16(y) + std::string(2, '\0'));
}

// An EXIF block whose first IFD holds XResolution, YResolution and ResolutionUnit.
std::string exif(bool little, unsigned numerator, int unit, unsigned ifdOffset = 8)
{
    auto u16 = [&](unsigned v) {
        return little ? std::string {char(v & 0xFF), char(v >> 8 & 0xFF)}
                      : std::string {char(v >> 8 & 0xFF), char(v & 0xFF)};
    };
    auto u32 = [&](unsigned v) { return little ? u16(v & 0xFFFF) + u16(v >> 16) : u16(v >> 16) + u16(v & 0xFFFF); };
    // The directory itself is always written right behind this 8-byte header. Another ifdOffset
    // only makes the header point elsewhere; 5000 lies beyond the block.
    std::string tiff = std::string(little ? "II" : "MM") + u16(42) + u32(ifdOffset);
    // Offset of the resolution value: 8 header bytes, 2 for the entry count, three entries of 12
    // and 4 for the next directory, together 50.
    const unsigned rational = 8 + 2 + 3 * 12 + 4;
    tiff += u16(3);
    // A fraction takes 8 bytes and does not fit an entry's 4-byte value field, so the field holds
    // an offset. Both resolution entries point to the same fraction.
    tiff += u16(0x011A) + u16(5) + u32(1) + u32(rational);
    tiff += u16(0x011B) + u16(5) + u32(1) + u32(rational);
    // A 16-bit value is stored in the entry itself and padded to 4 bytes. Unit 2 means inches and
    // 3 centimetres.
    tiff += u16(0x0128) + u16(3) + u32(1) + u16(unsigned(unit)) + u16(0);
    tiff += u32(0);
    tiff += u32(numerator) + u32(1);
    // Offsets count from the byte order mark, so this 6-byte prefix is not part of them.
    return segment(0xE1, std::string("Exif\0\0", 6) + tiff);
}

std::string frame(unsigned char marker, int bits, int width, int height, int components)
{
    // A frame states the height before the width.
    std::string body = std::string(1, char(bits)) + be16(height) + be16(width) + char(components);
    for (int i = 0; i < components; ++i)
        body += std::string {char(i + 1), '\x11', '\0'};
    return segment(marker, body);
}

const std::string soi("\xFF\xD8", 2);

} // namespace

TEST(JpegHeader, ReadsSizeComponentsAndResolution)
{
    struct Case {
        const char* name;
        std::string bytes;
        int width, height, components;
        double dpiX, dpiY;
        bool inverted;
    };
    // Centimetre values are multiplied by 2.54: 118 gives 299.72 dpi and 100 gives 254. A bare
    // aspect ratio, an unreachable directory or no resolution segment at all gives 0, and the
    // header is still accepted.
    const Case cases[] = {
        {"JFIF dots per inch", soi + jfif(1, 300, 300) + frame(0xC0, 8, 2480, 3508, 3), 2480, 3508, 3, 300, 300, false},
        {"JFIF dots per cm", soi + jfif(2, 118, 118) + frame(0xC0, 8, 10, 20, 1), 10, 20, 1, 299.72, 299.72, false},
        {"JFIF aspect ratio only", soi + jfif(0, 1, 1) + frame(0xC0, 8, 10, 20, 1), 10, 20, 1, 0, 0, false},
        {"EXIF little-endian, inches", soi + exif(true, 200, 2) + frame(0xC0, 8, 8, 8, 3), 8, 8, 3, 200, 200, false},
        {"EXIF big-endian, centimetres", soi + exif(false, 100, 3) + frame(0xC0, 8, 8, 8, 3), 8, 8, 3, 254, 254, false},
        {"JFIF wins over EXIF", soi + jfif(1, 150, 150) + exif(true, 600, 2) + frame(0xC0, 8, 8, 8, 3), 8, 8, 3, 150,
            150, false},
        {"EXIF with its IFD outside the block", soi + exif(true, 200, 2, 5000) + frame(0xC0, 8, 8, 8, 3), 8, 8, 3, 0, 0,
            false},
        {"no resolution", soi + frame(0xC0, 8, 640, 480, 3), 640, 480, 3, 0, 0, false},
        {"progressive", soi + frame(0xC2, 8, 640, 480, 3), 640, 480, 3, 0, 0, false},
        {"fill bytes before a marker", soi + "\xFF" + frame(0xC0, 8, 5, 6, 1), 5, 6, 1, 0, 0, false},
        {"Adobe CMYK", soi + segment(0xEE, std::string("Adobe\0\x64\0\0\0\0\0", 12)) + frame(0xC0, 8, 4, 4, 4), 4, 4, 4,
            0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto header = ParseJpegHeader(c.bytes);
        ASSERT_TRUE(header);
        EXPECT_EQ(header->width, c.width);
        EXPECT_EQ(header->height, c.height);
        EXPECT_EQ(header->components, c.components);
        EXPECT_NEAR(header->dpiX, c.dpiX, 0.01);
        EXPECT_NEAR(header->dpiY, c.dpiY, 0.01);
        EXPECT_EQ(header->adobeInverted, c.inverted);
    }
}

TEST(JpegHeader, RefusesWhatCannotBeEmbeddedUnchanged)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The overlong segment claims 0x4000 bytes where four follow its length field. The short frame
    // claims three body bytes and has two, while a frame needs six before its component list.
    const Case cases[] = {
        {"not a JPEG", "\x89PNG\r\n\x1a\n"},
        {"empty", ""},
        {"start only", soi},
        {"lossless frame", soi + frame(0xC3, 8, 10, 10, 1)},
        {"arithmetic-coded frame", soi + frame(0xC9, 8, 10, 10, 1)},
        {"12-bit samples", soi + frame(0xC1, 12, 10, 10, 1)},
        {"two components", soi + frame(0xC0, 8, 10, 10, 2)},
        {"zero height", soi + frame(0xC0, 8, 10, 0, 1)},
        {"segment longer than the file", soi + std::string("\xFF\xE0\x40\x00JFIF", 8)},
        {"scan before any frame", soi + segment(0xDA, "xx")},
        {"frame cut short", soi + std::string("\xFF\xC0\x00\x05\x08\x00", 6)},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(ParseJpegHeader(c.bytes)) << c.name;
}
