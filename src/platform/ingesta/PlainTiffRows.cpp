/*
 * Opens a TIFF through libtiff, checks its layout and size, and hands out rows from one reused
 * buffer. open() must succeed before row() is called, because it sets the height and the buffer
 * that row() relies on.
 */
#include "platform/ingesta/PlainTiffRows.h"

#include "platform/ingesta/ImageFormat.h"

namespace platform::ingesta {

bool PlainTiffRows::open(const std::filesystem::path& path)
{
    m_tiff = OpenTiffFile(path);
    TIFF* tiff = m_tiff.get();
    if (!tiff)
        return false;
    m_samples = PlainSamplesPerPixel(tiff);
    if (m_samples == 0 || !TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &m_width) ||
        !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &m_height) || m_width == 0 || m_height == 0 ||
        !WithinDecodeLimits(m_width, m_height))
        return false;
    const tmsize_t rowBytes = TIFFScanlineSize(tiff);
    if (rowBytes < tmsize_t(m_width) * m_samples)
        return false;
    // libtiff writes a whole scanline, which may be longer than the samples need.
    m_row.resize(std::size_t(rowBytes));
    return true;
}

const std::uint8_t* PlainTiffRows::row(int y)
{
    if (!m_tiff || y < 0 || std::uint32_t(y) >= m_height)
        return nullptr;
    return TIFFReadScanline(m_tiff.get(), m_row.data(), std::uint32_t(y), 0) == 1 ? m_row.data() : nullptr;
}

} // namespace platform::ingesta
