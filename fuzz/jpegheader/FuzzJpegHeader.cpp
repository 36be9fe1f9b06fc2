// The PDF writer embeds JPEG files as they are, trusting what it reads from
// their markers: any bytes must give an answer, never a read out of bounds.
#include "platform/emitra/pdf/JpegHeader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    (void)platform::pdf::ParseJpegHeader(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
