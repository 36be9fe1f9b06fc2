/*
 * Works out a picture's format from its first bytes or from its file name, and translates between
 * formats, four-character types and extensions. FormatOfFile joins the two ways: the content
 * decides, and the name is asked only when the file can't be opened or its bytes match nothing.
 * The lookups by name share lowerExtension, so case makes no difference to them.
 * WithinDecodeLimits stands apart as plain arithmetic on a picture's size.
 */
#include "platform/ingesta/ImageFormat.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

namespace platform::ingesta {

namespace {

std::string lowerExtension(const std::filesystem::path& name)
{
    std::string ext = name.extension().string();
    // tolower is undefined for negative values, so the lambda takes each character as unsigned
    // char.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

// A PICT file starts with a 512-byte header, then the picture size, the
// frame and the version-2 opcode 0011 02FF.
bool looksLikePict(const std::uint8_t* data, std::size_t size)
{
    // 512 + 2 + 8 = 522, so the four opcode bytes end at 526, inside the 528 bytes FormatOfFile
    // reads.
    constexpr std::size_t versionAt = 512 + 2 + 8;
    return size >= versionAt + 4 && data[versionAt] == 0x00 && data[versionAt + 1] == 0x11 &&
        data[versionAt + 2] == 0x02 && data[versionAt + 3] == 0xFF;
}

} // namespace

ImageFormat FormatFromName(const std::filesystem::path& name)
{
    const std::string ext = lowerExtension(name);
    if (ext == ".jpg" || ext == ".jpeg")
        return ImageFormat::JPEG;
    if (ext == ".tif" || ext == ".tiff")
        return ImageFormat::TIFF;
    if (ext == ".pct" || ext == ".pict")
        return ImageFormat::PICT;
    if (ext == ".png")
        return ImageFormat::PNG;
    if (ext == ".pnm" || ext == ".pbm" || ext == ".pgm" || ext == ".ppm")
        return ImageFormat::PNM;
    if (ext == ".pdf")
        return ImageFormat::PDF;
    return ImageFormat::Unknown;
}

ImageFormat SniffFormat(const std::uint8_t* data, std::size_t size)
{
    // Every signature test checks the size first, so short or empty data falls through to Unknown
    // without a read past its end.
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        return ImageFormat::JPEG;
    if (size >= 4 &&
        ((data[0] == 'I' && data[1] == 'I' && data[2] == 42 && data[3] == 0) ||
            (data[0] == 'M' && data[1] == 'M' && data[2] == 0 && data[3] == 42)))
        return ImageFormat::TIFF;
    if (size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0)
        return ImageFormat::PNG;
    if (size >= 5 && std::memcmp(data, "%PDF-", 5) == 0)
        return ImageFormat::PDF;
    if (size >= 3 && data[0] == 'P' && data[1] >= '1' && data[1] <= '6' &&
        (data[2] == ' ' || data[2] == '\n' || data[2] == '\r' || data[2] == '\t'))
        return ImageFormat::PNM;
    if (looksLikePict(data, size))
        return ImageFormat::PICT;
    return ImageFormat::Unknown;
}

ImageFormat FormatOfFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (in) {
        std::vector<std::uint8_t> head(528);
        in.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()));
        // Only the bytes really read are passed on; a file shorter than 528 bytes leaves zeros at
        // the end of `head` that aren't its content.
        const auto format = SniffFormat(head.data(), std::size_t(in.gcount()));
        if (format != ImageFormat::Unknown)
            return format;
    }
    return FormatFromName(path.filename());
}

OSType FileTypeFromName(const std::filesystem::path& name)
{
    switch (FormatFromName(name)) {
    case ImageFormat::JPEG: return kTypeJPEG;
    case ImageFormat::TIFF: return kTypeTIFF;
    case ImageFormat::PICT: return kTypePICT;
    case ImageFormat::PDF: return kTypePDF;
    default: return 0;
    }
}

std::string ExtensionForType(OSType type)
{
    if (type == kTypeJPEG)
        return ".jpg";
    if (type == kTypeTIFF)
        return ".tif";
    if (type == kTypePICT)
        return ".pct";
    if (type == kTypePDF || type == kTypePDFMultiPage || type == kTypePDFAppend)
        return ".pdf";
    return {};
}

bool IsListedPictureName(const std::string& name)
{
    if (name.empty() || name.front() == '.')
        return false;
    // Narrower than FormatFromName: .pict, .png and the PNM names are known formats but aren't
    // listed, so the two can't be swapped.
    const std::string ext = lowerExtension(name);
    return ext == ".jpg" || ext == ".jpeg" || ext == ".tif" || ext == ".tiff" || ext == ".pct" || ext == ".pdf";
}

bool WithinDecodeLimits(std::int64_t width, std::int64_t height)
{
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide)
        return false;
    // The sides are at most 2^18 here, so the product can't overflow 64 bits. 30000 x 20000 has
    // allowed sides but is refused, as 600,000,000 exceeds 536,870,912.
    return width * height <= kMaxImagePixels;
}

} // namespace platform::ingesta
