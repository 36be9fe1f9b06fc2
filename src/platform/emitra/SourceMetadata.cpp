/*
 * Reads a picture file's EXIF record through Exiv2, treating an empty record and a failed read
 * alike as no record.
 */
#include "platform/emitra/SourceMetadata.h"

#include "platform/ingesta/ExifMetadata.h"

#include <exiv2/exiv2.hpp>

namespace platform::emitra {

std::optional<Exiv2::ExifData> ReadSourceExif(const std::filesystem::path& path)
{
    ingesta::PrepareExiv2();
    try {
        auto image = Exiv2::ImageFactory::open(path.string());
        if (!image.get())
            return std::nullopt;
        image->readMetadata();
        if (image->exifData().empty())
            return std::nullopt;
        // Returned by value, since the image that owns the record is destroyed here.
        return image->exifData();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace platform::emitra
