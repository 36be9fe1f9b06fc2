/*
 * Reads a picture's size, depth, resolution, orientation and page count from its header without
 * decoding pixels. SniffFormat chooses a reader for the format, and a reader that runs out of
 * bytes can answer kNeedMoreData. The path overload then tries again with a longer prefix, while
 * the memory overload has nothing more to fetch and reports kBadImageErr. TIFF files go through
 * libtiff instead of a prefix, as their directories may lie anywhere in the file.
 */
#include "platform/ingesta/ImageInfo.h"

#include "platform/ingesta/ExifBlock.h"
#include "platform/ingesta/FileReading.h"
#include "platform/ingesta/PictReader.h"
#include "platform/ingesta/TiffSupport.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace platform::ingesta {

namespace {

// Set by a header reader that ran off the end of a file prefix.
constexpr OSErr kNeedMoreData = eofErr;

std::uint16_t be16(const std::uint8_t* p)
{
    return std::uint16_t(p[0] << 8 | p[1]);
}
// Each byte is widened before shifting, as a top byte of 0x80 or more shifted by 24 would overflow
// int.
std::uint32_t be32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

bool isStartOfFrame(std::uint8_t marker)
{
    // C4, C8 and CC lie in the same range but are Huffman tables, a reserved marker and arithmetic
    // coding conditions, so they carry no picture size.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the marker segments until the frame header, which holds the size. JFIF and EXIF facts met
// on the way are kept in locals and go into `info` only there.
OSErr readJpegInfo(const std::uint8_t* data, std::size_t size, ImageInfo& info)
{
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return kBadImageErr;
    double jfifX = 0, jfifY = 0;
    ExifFacts exif;
    std::size_t at = 2;
    while (true) {
        if (at + 4 > size)
            return kNeedMoreData;
        if (data[at] != 0xFF)
            return kBadImageErr;
        const std::uint8_t marker = data[at + 1];
        // Extra FF bytes may pad the space before a marker, so this moves on by one byte and looks
        // again.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA)
            return kBadImageErr; // no frame header before the scan
        // These markers stand alone with no length field, so reading one would misplace the rest
        // of the walk.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        const std::size_t length = be16(data + at + 2);
        // The length counts its own two bytes; a smaller value would make bodySize wrap around.
        if (length < 2)
            return kBadImageErr;
        // The whole segment must be present, so a metadata block larger than the prefix leads to a
        // longer read.
        if (at + 2 + length > size)
            return kNeedMoreData;
        const std::uint8_t* body = data + at + 4;
        const std::size_t bodySize = length - 2;
        if (marker == 0xE0 && bodySize >= 12 && std::memcmp(body, "JFIF\0", 5) == 0) {
            const int units = body[7];
            // Unit 2 is dots per centimetre: 118 becomes 299.72 dpi. Unit 0 gives only an aspect
            // ratio, so its scale of 0 lets the EXIF resolution be used below.
            const double scale = units == 1 ? 1.0 : units == 2 ? 2.54 : 0.0;
            jfifX = be16(body + 8) * scale;
            jfifY = be16(body + 10) * scale;
        } else if (marker == 0xE1 && bodySize > 6 && std::memcmp(body, "Exif\0\0", 6) == 0) {
            ParseExifFacts(body + 6, bodySize - 6, exif);
        } else if (isStartOfFrame(marker)) {
            // Six bytes are read from the frame header: sample precision, two for the height, two
            // for the width and the component count.
            if (bodySize < 6)
                return kBadImageErr;
            info.height = be16(body + 1);
            info.width = be16(body + 3);
            const int components = body[5];
            if (info.width == 0 || info.height == 0)
                return kBadImageErr;
            info.depth = components == 1 ? 40 : components == 3 ? 24 : components == 4 ? 32 : 0;
            if (info.depth == 0)
                return kBadImageErr;
            info.orientation = exif.orientation;
            if (jfifX > 0 && jfifY > 0) {
                info.xResolution = jfifX;
                info.yResolution = jfifY;
            } else {
                info.xResolution = exif.xResolution;
                info.yResolution = exif.yResolution;
            }
            return noErr;
        }
        at += 2 + length;
    }
}

OSErr readPngInfo(const std::uint8_t* data, std::size_t size, ImageInfo& info)
{
    // 33 bytes are the 8-byte signature and the complete IHDR chunk: 4 for the length, 4 for the
    // type, 13 of data and 4 of checksum.
    if (size < 33)
        return kNeedMoreData;
    if (std::memcmp(data + 12, "IHDR", 4) != 0 || be32(data + 8) < 13)
        return kBadImageErr;
    info.width = be32(data + 16);
    info.height = be32(data + 20);
    const int bitDepth = data[24];
    const int colourType = data[25];
    if (info.width == 0 || info.height == 0 || info.width > 0x7FFFFFFF || info.height > 0x7FFFFFFF)
        return kBadImageErr;
    switch (colourType) {
    // Grey of any depth other than 1 bit is reported as 40, 16-bit included.
    case 0: info.depth = bitDepth == 1 ? 1 : 40; break;
    case 2: info.depth = 24; break;
    case 3: info.depth = 8; break;
    case 4: info.depth = 40; break;
    case 6: info.depth = 32; break;
    default: return kBadImageErr;
    }
    // The resolution chunk, when present, comes before the first data chunk.
    std::size_t at = 8;
    // 12 is a chunk's length, type and checksum. The size is already known here, so running out of
    // bytes merely leaves the resolution at 0 and isn't an error.
    while (at + 12 <= size) {
        const std::uint32_t length = be32(data + at);
        const std::uint8_t* type = data + at + 4;
        if (std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0)
            break;
        // The unit byte at offset 16 must be 1, for pixels per metre: 11811 x 0.0254 is about 300
        // dpi.
        if (std::memcmp(type, "pHYs", 4) == 0 && length >= 9 && at + 8 + 9 <= size && data[at + 16] == 1) {
            info.xResolution = be32(data + at + 8) * 0.0254;
            info.yResolution = be32(data + at + 12) * 0.0254;
            break;
        }
        // Compared by subtraction so that a huge length can't overflow a sum; the loop condition
        // keeps the right side from going below 0.
        if (length > size - at - 12)
            break;
        at += 12 + std::size_t(length);
    }
    return noErr;
}

// Relies on SniffFormat having matched "P", a digit and a space character, so the first three
// bytes exist.
OSErr readPnmInfo(const std::uint8_t* data, std::size_t size, ImageInfo& info)
{
    const char kind = char(data[1]);
    std::size_t at = 2;
    std::int64_t numbers[3] = {};
    // Bitmaps (P1 and P4) have no maximum sample value, so their header has two numbers instead of
    // three.
    const int wanted = (kind == '1' || kind == '4') ? 2 : 3;
    for (int i = 0; i < wanted; ++i) {
        // Blanks and comments may come before each number, in any mixture; a comment runs to the
        // end of its line.
        while (at < size) {
            if (data[at] == '#') {
                while (at < size && data[at] != '\n')
                    ++at;
            } else if (std::isspace(data[at])) {
                ++at;
            } else {
                break;
            }
        }
        if (at >= size)
            return kNeedMoreData;
        if (!std::isdigit(data[at]))
            return kBadImageErr;
        std::int64_t value = 0;
        while (at < size && std::isdigit(data[at])) {
            value = value * 10 + (data[at++] - '0');
            // Checked after every digit, so a long run of digits stops well before the 64-bit
            // value could overflow.
            if (value > 0x7FFFFFFF)
                return kBadImageErr;
        }
        numbers[i] = value;
    }
    info.width = numbers[0];
    info.height = numbers[1];
    if (info.width == 0 || info.height == 0 || (wanted == 3 && (numbers[2] == 0 || numbers[2] > 65535)))
        return kBadImageErr;
    info.depth = (kind == '1' || kind == '4') ? 1 : (kind == '2' || kind == '5') ? 40 : 24;
    return noErr;
}

OSErr readPictInfo(const std::uint8_t* data, std::size_t size, ImageInfo& info)
{
    PictInfo pict;
    if (const OSErr err = ReadPictInfo(data, size, pict))
        return err;
    info.width = pict.width;
    info.height = pict.height;
    info.depth = 24;
    info.xResolution = pict.xResolution;
    info.yResolution = pict.yResolution;
    return noErr;
}

OSErr readTiffInfo(TIFF* tiff, ImageInfo& info)
{
    if (!tiff)
        return kBadImageErr;
    std::uint32_t width = 0, height = 0;
    std::uint16_t bitsPerSample = 1, samples = 1, photometric = PHOTOMETRIC_MINISWHITE, unit = RESUNIT_INCH;
    float xres = 0, yres = 0;
    // The two size tags are required, while the others have defaults, which for a plain file
    // describe one 1-bit sample.
    if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height))
        return kBadImageErr;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    if (width == 0 || height == 0)
        return kBadImageErr;
    info.width = width;
    info.height = height;
    // Palette pictures also have one sample per pixel, so they must be caught before the grey
    // case.
    if (photometric == PHOTOMETRIC_PALETTE)
        info.depth = 8;
    else if (samples == 1 || samples == 2)
        info.depth = bitsPerSample == 1 && samples == 1 ? 1 : 40;
    else if (samples == 3)
        info.depth = 24;
    else
        info.depth = 32;
    if (TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &xres) && TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &yres)) {
        TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
        // Without an absolute unit the scale is 0 and the resolution stays 0, meaning unknown.
        const double scale = unit == RESUNIT_CENTIMETER ? 2.54 : unit == RESUNIT_INCH ? 1.0 : 0.0;
        if (xres > 0 && yres > 0 && xres < 1e6 && yres < 1e6 && scale > 0) {
            info.xResolution = xres * scale;
            info.yResolution = yres * scale;
        }
    }
    info.pages = std::max<int>(1, TIFFNumberOfDirectories(tiff));
    return noErr;
}

OSErr readFromPrefix(const std::uint8_t* data, std::size_t size, ImageInfo& info)
{
    // Clears what an earlier attempt on a shorter prefix may have filled in.
    info = {};
    info.format = SniffFormat(data, size);
    switch (info.format) {
    case ImageFormat::JPEG: return readJpegInfo(data, size, info);
    case ImageFormat::PNG: return readPngInfo(data, size, info);
    case ImageFormat::PNM: return readPnmInfo(data, size, info);
    case ImageFormat::PICT: return readPictInfo(data, size, info);
    case ImageFormat::TIFF: {
        const auto tiff = OpenTiffMemory(data, size);
        return readTiffInfo(tiff.get(), info);
    }
    default: return kBadImageErr;
    }
}

// Reads up to `limit` bytes from the start of the file.
OSErr readPrefix(int fd, std::size_t limit, std::vector<std::uint8_t>& out)
{
    // Every attempt reads again from the start, so the position left by the previous one must be
    // undone.
    if (::lseek(fd, 0, SEEK_SET) < 0)
        return ToOSErr(errno);
    out.resize(limit);
    return ReadIntoBuffer(fd, out);
}

} // namespace

OSErr ReadImageInfo(const std::uint8_t* data, std::size_t size, ImageInfo& info)
{
    const OSErr err = readFromPrefix(data, size, info);
    // The data is all there is, so running off its end means a truncated picture.
    return err == kNeedMoreData ? kBadImageErr : err;
}

OSErr ReadImageInfo(const std::filesystem::path& path, ImageInfo& info)
{
    info = {};
    const ReadOnlyFile file(path);
    if (const OSErr err = file.openError())
        return err;
    const int fd = file.fd();

    std::vector<std::uint8_t> head;
    if (const OSErr err = readPrefix(fd, 4096, head))
        return err;
    if (SniffFormat(head.data(), head.size()) == ImageFormat::TIFF) {
        // libtiff seeks to the directories itself.
        info.format = ImageFormat::TIFF;
        const auto tiff = OpenTiffFile(path);
        return readTiffInfo(tiff.get(), info);
    }
    // Headers sit near the start; a JPEG with large metadata blocks may need more.
    for (std::size_t limit : {std::size_t(4096), std::size_t(1) << 20, std::size_t(1) << 26}) {
        if (limit > 4096)
            if (const OSErr err = readPrefix(fd, limit, head))
                return err;
        const OSErr err = readFromPrefix(head.data(), head.size(), info);
        // Fewer bytes than asked for means the file has ended. A truncated 100 KB JPEG may fail at
        // 4096, then comes back short of 1 MiB, so its error is final and no 64 MiB read follows.
        if (err != kNeedMoreData || head.size() < limit)
            return err == kNeedMoreData ? kBadImageErr : err;
    }
    // Reached when even the first 64 MiB held no complete header.
    return kBadImageErr;
}

} // namespace platform::ingesta
