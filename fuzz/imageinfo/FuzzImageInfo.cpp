// Feeds arbitrary bytes to the header readers (JPEG, TIFF, PNG, PNM, PICT)
// that answer pixel size, depth and resolution, and to the EXIF block walk.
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
    return 0;
}
