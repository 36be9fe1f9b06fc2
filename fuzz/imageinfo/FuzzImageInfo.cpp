// Feeds arbitrary bytes to the header readers (JPEG, TIFF, PNG, PNM, PICT)
// that answer pixel size, depth and resolution, and to the EXIF block walks
// (orientation and resolution, shooting dates).
#include "platform/ingesta/ExifBlock.h"
#include "platform/ingesta/ImageInfo.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    platform::ingesta::ImageInfo info;
    platform::ingesta::ReadImageInfo(data, size, info);
    platform::ingesta::FindExifApp1(data, size);
    platform::ingesta::ExifFacts facts;
    platform::ingesta::ParseExifFacts(data, size, facts);
    platform::ingesta::ExifDates dates;
    platform::ingesta::ParseExifDates(data, size, dates);
    return 0;
}
