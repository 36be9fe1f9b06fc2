// Feeds arbitrary bytes to the PICT reader: header facts and full decoding.
#include "platform/ingesta/PictReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    platform::ingesta::PictInfo info;
    platform::ingesta::ReadPictInfo(data, size, info);
    QImage image;
    platform::ingesta::DecodePict(data, size, image);
    return 0;
}
