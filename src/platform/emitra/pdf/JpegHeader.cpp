/*
 * Walks the marker segments of a JPEG held in memory up to the first frame header and reports
 * size, components and resolution without decoding pixels. ParseJpegHeader keeps the position and
 * checks bounds through Reader, while the helpers pick resolution and the Adobe mark out of the
 * application segments on the way. Input that is cut off gives no result, so a caller that passed
 * only the beginning of a file can try again with more.
 */
#include "platform/emitra/pdf/JpegHeader.h"

#include "platform/ingesta/ExifBlock.h"

namespace platform::pdf {

namespace {

class Reader {
public:
    explicit Reader(std::string_view bytes)
        : m_bytes(bytes)
    {
    }
    // Compares with what is left instead of adding, so a huge count cannot wrap round. The readers
    // below do not check; call this first.
    bool has(size_t offset, size_t count) const { return offset <= m_bytes.size() && count <= m_bytes.size() - offset; }
    std::uint8_t u8(size_t offset) const { return static_cast<std::uint8_t>(m_bytes[offset]); }
    std::uint16_t be16(size_t offset) const { return static_cast<std::uint16_t>(u8(offset) << 8 | u8(offset + 1)); }
    std::string_view slice(size_t offset, size_t count) const { return m_bytes.substr(offset, count); }

private:
    std::string_view m_bytes;
};

// Resolution from a JFIF APP0 segment: units 1 = per inch, 2 = per cm.
void readJfif(std::string_view segment, JpegHeader& header)
{
    Reader r(segment);
    if (!r.has(0, 12) || segment.substr(0, 5) != std::string_view("JFIF\0", 5))
        return;
    // The unit follows five identifier and two version bytes, then come two densities of two
    // bytes. Unit 0 gives only a pixel shape, so the resolution stays 0 and EXIF may supply it.
    const int units = r.u8(7);
    const double x = r.be16(8);
    const double y = r.be16(10);
    if (x <= 0 || y <= 0)
        return;
    if (units == 1) {
        header.dpiX = x;
        header.dpiY = y;
    } else if (units == 2) {
        // 118 dots per centimetre become 299.72 dpi.
        header.dpiX = x * 2.54;
        header.dpiY = y * 2.54;
    }
}

// Resolution from the first IFD of an EXIF APP1 segment (XResolution,
// YResolution, ResolutionUnit), used when JFIF states none.
void readExifResolution(std::string_view segment, JpegHeader& header)
{
    if (segment.size() < 14 || segment.substr(0, 6) != std::string_view("Exif\0\0", 6))
        return;
    const std::string_view tiff = segment.substr(6);
    ingesta::ExifFacts facts;
    if (!ingesta::ParseExifFacts(reinterpret_cast<const std::uint8_t*>(tiff.data()), tiff.size(), facts))
        return;
    header.dpiX = facts.xResolution;
    header.dpiY = facts.yResolution;
}

void readAdobe(std::string_view segment, JpegHeader& header)
{
    // "Adobe" version(2) flags0(2) flags1(2) transform(1); CMYK without a
    // colour transform is stored inverted by Adobe's writers.
    if (segment.size() >= 12 && segment.substr(0, 5) == "Adobe")
        header.adobeInverted = true;
}

} // namespace

std::optional<JpegHeader> ParseJpegHeader(std::string_view bytes)
{
    Reader r(bytes);
    if (!r.has(0, 4) || r.u8(0) != 0xFF || r.u8(1) != 0xD8)
        return std::nullopt;
    JpegHeader header;
    bool haveJfifDensity = false;
    std::string_view exif;
    size_t offset = 2;
    while (true) {
        // Markers may be padded with any number of 0xFF bytes.
        if (!r.has(offset, 2) || r.u8(offset) != 0xFF)
            return std::nullopt;
        // Stops on the last 0xFF, so that the marker code is at offset + 1: in FF FF E0 it moves
        // on by one.
        while (r.has(offset + 1, 1) && r.u8(offset + 1) == 0xFF)
            ++offset;
        if (!r.has(offset, 2))
            return std::nullopt;
        const std::uint8_t marker = r.u8(offset + 1);
        offset += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // markers without a length
        if (marker == 0xD9 || marker == 0xDA)
            return std::nullopt; // image data before any frame header
        if (!r.has(offset, 2))
            return std::nullopt;
        // The length counts its own two bytes but not the marker. A length of 16 means 14 bytes of
        // content, with the next marker 16 bytes on.
        const std::uint16_t length = r.be16(offset);
        if (length < 2 || !r.has(offset, length))
            return std::nullopt;
        const std::string_view segment = r.slice(offset + 2, length - 2);
        if (marker == 0xE0 && !haveJfifDensity) {
            readJfif(segment, header);
            // A JFIF segment without a usable density does not count, so a later one or EXIF can
            // still supply it.
            haveJfifDensity = header.dpiX > 0;
        } else if (marker == 0xE1 && exif.empty()) {
            // Only kept for now, as a view into the caller's bytes: a JFIF density may still
            // follow and takes precedence.
            exif = segment;
        } else if (marker == 0xEE) {
            readAdobe(segment, header);
        } else if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            // Baseline, extended and progressive Huffman frames: DCTDecode shows these.
            Reader frame(segment);
            if (!frame.has(0, 6))
                return std::nullopt;
            // The frame holds precision (1 byte), height (2), width (2) and component count (1),
            // with height before width.
            header.bitsPerComponent = frame.u8(0);
            header.height = frame.be16(1);
            header.width = frame.be16(3);
            header.components = frame.u8(5);
            if (header.bitsPerComponent != 8 || header.width <= 0 || header.height <= 0)
                return std::nullopt;
            if (header.components != 1 && header.components != 3 && header.components != 4)
                return std::nullopt;
            if (!haveJfifDensity && !exif.empty())
                readExifResolution(exif, header);
            return header;
        } else if (marker >= 0xC3 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            return std::nullopt; // lossless, hierarchical or arithmetic-coded frames
        }
        offset += length;
    }
}

} // namespace platform::pdf
