#pragma once

#include "platform/classic/ResultCodes.h"

#include <QDateTime>
#include <exiv2/exif.hpp>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform::ingesta {

// Called by everything here before exiv2 is used. It mutes exiv2's own
// warnings about damaged files (the program wants result codes instead) and
// sets up its XMP toolkit, which must happen once, before pictures are read on
// several threads: two threads setting it up at once corrupt its tables.
void PrepareExiv2();

// The EXIF of a picture file; nullopt when the file has none or exiv2 cannot
// read it.
std::optional<Exiv2::ExifData> ReadExif(const std::filesystem::path& path);

// The shooting date (DateTimeOriginal, else DateTimeDigitized, else
// DateTime) as local time; nullopt when the file has none or cannot be read.
std::optional<QDateTime> ShootingDate(const std::filesystem::path& path);

// The shooting date of a JPEG read from its EXIF segment without exiv2, in
// the same order; nullopt when the file's first 128 KiB hold no such segment
// or date.
std::optional<QDateTime> JpegShootingDate(const std::filesystem::path& path);

// A text tag by exiv2 key (e.g. "Exif.Image.Model"); nullopt when absent.
std::optional<std::string> ExifText(const std::filesystem::path& path, const std::string& key);

// A copy of the file's EXIF APP1 segment (FF E1, length, "Exif\0\0", TIFF
// data), exactly its size; empty when the file is not a JPEG or has none.
std::vector<unsigned char> ReadApp1Segment(const std::filesystem::path& path);

} // namespace platform::ingesta
