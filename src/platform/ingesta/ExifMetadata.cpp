#include "platform/ingesta/ExifMetadata.h"

#include "platform/ingesta/ExifBlock.h"
#include "platform/ingesta/ImageDecoder.h"

#include <exiv2/exiv2.hpp>
#include <mutex>

namespace platform::ingesta {

namespace {

std::optional<QDateTime> parseExifDate(const std::string& text)
{
    if (text.size() < 19)
        return std::nullopt;
    const QDateTime date = QDateTime::fromString(QString::fromLatin1(text.data(), 19), "yyyy:MM:dd HH:mm:ss");
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace

void PrepareExiv2()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize();
    });
}

std::optional<Exiv2::ExifData> ReadExif(const std::filesystem::path& path)
{
    PrepareExiv2();
    try {
        auto image = Exiv2::ImageFactory::open(path.string());
        if (!image.get())
            return std::nullopt;
        image->readMetadata();
        if (image->exifData().empty())
            return std::nullopt;
        return image->exifData();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<QDateTime> ShootingDate(const std::filesystem::path& path)
{
    const auto exif = ReadExif(path);
    if (!exif)
        return std::nullopt;
    for (const char* key : {"Exif.Photo.DateTimeOriginal", "Exif.Photo.DateTimeDigitized", "Exif.Image.DateTime"}) {
        try {
            const auto it = exif->findKey(Exiv2::ExifKey(key));
            if (it == exif->end())
                continue;
            if (auto date = parseExifDate(it->toString()))
                return date;
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

std::optional<std::string> ExifText(const std::filesystem::path& path, const std::string& key)
{
    const auto exif = ReadExif(path);
    if (!exif)
        return std::nullopt;
    try {
        const auto it = exif->findKey(Exiv2::ExifKey(key));
        if (it == exif->end())
            return std::nullopt;
        std::string text = it->toString();
        while (!text.empty() && (text.back() == '\0' || text.back() == ' '))
            text.pop_back();
        return text;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::vector<unsigned char> ReadApp1Segment(const std::filesystem::path& path)
{
    // The EXIF segment of a JPEG comes before the picture data, within the
    // first few markers; each segment is at most 64 KiB.
    std::vector<std::uint8_t> bytes;
    if (ReadFileHead(path, std::size_t(1) << 20, bytes) != noErr)
        return {};
    const auto segment = FindExifApp1(bytes.data(), bytes.size());
    if (!segment)
        return {};
    return {bytes.begin() + std::ptrdiff_t(segment->offset),
        bytes.begin() + std::ptrdiff_t(segment->offset + segment->length)};
}

} // namespace platform::ingesta
