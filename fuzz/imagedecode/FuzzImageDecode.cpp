// Pictures reach the decoders from memory cards, folders and mail: JPEG,
// TIFF, PNG, PNM and PICT bytes of any kind must decode or be refused, at
// full size, scaled down (JPEG's DCT scaling) and turned by their EXIF.
#include "platform/ingesta/ImageDecoder.h"

#include <QImage>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace platform::ingesta;
    for (const DecodeRequest& request : {DecodeRequest {}, DecodeRequest {64, true, 1}}) {
        QImage image;
        ImageInfo info;
        (void)DecodeImage(data, size, image, request, &info);
    }
    return 0;
}
