#include "platform/ingesta/ExifMetadata.h"

#include "platform/ingesta/ExifBlock.h"
#include "platform/ingesta/ImageDecoder.h"

#include <exiv2/exiv2.hpp>
#include <mutex>

namespace platform::ingesta {

namespace {

// "yyyy:MM:dd HH:mm:ss", read field by field: a folder sorted by date reads
// one per picture, and the general date parser costs several times more.
std::optional<QDateTime> parseExifDate(const std::string& text)
{
    if (text.size() < 19)
        return std::nullopt;
    auto number = [&text](std::size_t at, std::size_t digits, int& value) {
        value = 0;
        for (std::size_t i = at; i < at + digits; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return false;
            value = value * 10 + (text[i] - '0');
        }
        return true;
    };
    int year, month, day, hour, minute, second;
    if (!number(0, 4, year) || text[4] != ':' || !number(5, 2, month) || text[7] != ':' || !number(8, 2, day) ||
        text[10] != ' ' || !number(11, 2, hour) || text[13] != ':' || !number(14, 2, minute) || text[16] != ':' ||
        !number(17, 2, second))
        return std::nullopt;
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const QDateTime dateTime(date, time);
    if (!dateTime.isValid())
        return std::nullopt;
    return dateTime;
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

std::optional<QDateTime> JpegShootingDate(const std::filesystem::path& path)
{
    // The EXIF segment comes first in the files of cameras, mostly within
    // their first 32 KiB; where it starts further in, the full reader finds it.
    std::vector<std::uint8_t> bytes;
    std::optional<App1Segment> segment;
    for (const std::size_t head : {std::size_t(32) << 10, std::size_t(128) << 10}) {
        if (ReadFileHead(path, head, bytes) != noErr)
            return std::nullopt;
        segment = FindExifApp1(bytes.data(), bytes.size());
        if (segment || bytes.size() < head)
            break;
    }
    constexpr std::size_t kTiffStart = 10; // FF E1, length, "Exif\0\0"
    if (!segment || segment->length <= kTiffStart)
        return std::nullopt;
    ExifDates dates;
    if (!ParseExifDates(bytes.data() + segment->offset + kTiffStart, segment->length - kTiffStart, dates))
        return std::nullopt;
    for (const std::string* text : {&dates.original, &dates.digitized, &dates.modified}) {
        if (auto date = parseExifDate(*text))
            return date;
    }
    return std::nullopt;
}

std::optional<QDateTime> ShootingDate(const std::filesystem::path& path)
{
    // A folder sorted by date asks this of each of its pictures: a camera
    // JPEG's date is read from its EXIF segment alone, which costs a small
    // part of what exiv2 takes to read all of its metadata.
    if (auto date = JpegShootingDate(path))
        return date;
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
