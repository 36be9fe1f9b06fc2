#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <tiffio.h>

namespace platform::ingesta {

// Closes the TIFF, then frees the memory stream it read from, if any.
struct TiffCloser {
    void (*freeStream)(void*) = nullptr;
    void* stream = nullptr;
    void operator()(TIFF* tiff) const
    {
        if (tiff)
            TIFFClose(tiff);
        if (freeStream)
            freeStream(stream);
    }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

// Opens a TIFF file or a TIFF held in memory for reading. libtiff's messages
// are silenced: failures come back as a null handle or failing calls.
TiffHandle OpenTiffFile(const std::filesystem::path& path);
TiffHandle OpenTiffMemory(const std::uint8_t* data, std::size_t size);
// Opens `path` for writing (a file we have just created).
TiffHandle CreateTiffFile(const std::filesystem::path& path);

// Whether the current directory holds plain 8-bit RGB or grey pixels, stored
// top-down in strips, that read as they are without libtiff's RGBA
// conversion: 3 for RGB, 1 for grey, 0 for anything else.
int PlainSamplesPerPixel(TIFF* tiff);

} // namespace platform::ingesta
