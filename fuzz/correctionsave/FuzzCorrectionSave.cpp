// A corrected picture handed back by the correction engine: the record, the
// bitmap header, the copy's name and folder and the rows come from the
// engine. Whatever they hold, the checks must refuse what does not describe
// 24-bit rows, and a picture that passes must be rebuilt from exactly the
// bytes the header promises.
#include "pdfedit/mendora/CorrectionPicture.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Small enough for the fuzzer's memory limit.
constexpr std::uint64_t kFuzzCap = std::uint64_t(1) << 24;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CorrectionImageInfo info {};
    MDBitmapInfoHeader header {};
    if (size < sizeof info + sizeof header + 2)
        return 0;
    std::memcpy(&info, data, sizeof info);
    std::memcpy(&header, data + sizeof info, sizeof header);
    data += sizeof info + sizeof header;
    size -= sizeof info + sizeof header;

    // Name and folder: two strings that end at a zero byte (or the input's end).
    const std::string rest(reinterpret_cast<const char*>(data), size);
    const std::string name = rest.substr(0, rest.find('\0'));
    const std::size_t folderAt = std::min(rest.size(), name.size() + 1);
    const std::string folder = rest.substr(folderAt, rest.find('\0', folderAt) - folderAt);
    const bool nameOk = pdfedit::mendora::IsOnePathComponent(name);
    if (nameOk && (name.find('/') != std::string::npos || name == "." || name == ".."))
        std::abort();
    (void)pdfedit::mendora::IsAbsoluteFolder(folder);

    const auto layout = pdfedit::mendora::CheckSavedPicture(&info, &header, kFuzzCap);
    if (!layout)
        return 0;
    if (layout->width <= 0 || layout->height <= 0 || layout->rowBytes < std::size_t(layout->width) * 3 ||
        layout->rowBytes * std::size_t(layout->height) != header.biSizeImage || header.biSizeImage > kFuzzCap)
        std::abort();
    // The rows: exactly the promised bytes, filled from what input is left.
    std::vector<std::uint8_t> pixels(header.biSizeImage);
    std::memcpy(pixels.data(), data, std::min(size, pixels.size()));
    const QImage image = pdfedit::mendora::ImageFromSavedPixels(*layout, pixels.data());
    if (!image.isNull() && (image.width() != layout->width || image.height() != layout->height))
        std::abort();
    return 0;
}
