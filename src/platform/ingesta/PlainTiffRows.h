#pragma once

#include "platform/classic/ResultCodes.h"
#include "platform/ingesta/TiffSupport.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform::ingesta {

// The rows of a plain TIFF, as our scanner writes its pages: 8-bit RGB or
// grey samples, stored top-down in strips without extra samples. Each row is
// read from the file as it is asked for, so that a writer can take a large
// page without holding it whole.
class PlainTiffRows {
public:
    // False when `path` cannot be read as such a TIFF (its first page).
    bool open(const std::filesystem::path& path);

    int width() const { return int(m_width); }
    int height() const { return int(m_height); }
    // 3 for RGB, 1 for grey.
    int samples() const { return m_samples; }

    // Row `y`, `width() * samples()` bytes, valid until the next call; null
    // when it cannot be read.
    const std::uint8_t* row(int y);

private:
    TiffHandle m_tiff;
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    int m_samples = 0;
    std::vector<std::uint8_t> m_row;
};

} // namespace platform::ingesta
