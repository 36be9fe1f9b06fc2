/*
 * Guards and converts the pictures exchanged with the correction engine, and works out file names
 * and APP1 lengths for the controller. A returning picture goes through CheckSavedPicture first,
 * and the layout it yields tells ImageFromSavedPixels how far apart the rows lie. HandOut goes the
 * other way and builds padded rows plus a header. The functions share no state, so the order
 * matters only for that first pair.
 */
#include "pdfedit/mendora/CorrectionPicture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace pdfedit::mendora {

bool IsOnePathComponent(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

bool IsAbsoluteFolder(std::string_view folder)
{
    return !folder.empty() && folder.front() == '/';
}

std::optional<SavedPictureLayout> CheckSavedPicture(
    const CorrectionImageInfo* info, const MDBitmapInfoHeader* header, std::uint64_t cap)
{
    if (!info || !header)
        return std::nullopt;
    if (info->bitsPerSample != 8 || header->biBitCount != 24)
        return std::nullopt;
    if (header->biWidth <= 0 || header->biHeight <= 0)
        return std::nullopt;
    const std::uint64_t rows = std::uint64_t(header->biHeight);
    // The header carries no row length, so it is derived. With width 5, 2 rows and biSizeImage 32,
    // the row is 16 bytes, enough for 15 bytes of pixels. A size of 33 also divides to 16, but 16
    // × 2 is not 33, so it is refused.
    const std::uint64_t rowBytes = header->biSizeImage / rows;
    if (rowBytes < std::uint64_t(header->biWidth) * 3 || rowBytes * rows != header->biSizeImage ||
        header->biSizeImage > cap)
        return std::nullopt;
    return SavedPictureLayout {header->biWidth, header->biHeight, std::size_t(rowBytes)};
}

QImage ImageFromSavedPixels(const SavedPictureLayout& layout, const void* pixels)
{
    if (!pixels)
        return {};
    QImage image(layout.width, layout.height, QImage::Format_RGB888);
    if (image.isNull())
        return {};
    const auto* rows = static_cast<const std::uint8_t*>(pixels);
    // Rows are copied one at a time because the two sides may pad differently: QImage aligns its
    // own scan lines, while the source advances by rowBytes. Only width × 3 bytes are taken, so
    // source padding is left behind.
    for (std::int32_t y = 0; y < layout.height; ++y)
        std::memcpy(image.scanLine(y), rows + std::size_t(y) * layout.rowBytes, std::size_t(layout.width) * 3);
    return image;
}

std::int32_t HandOut(const QImage& image, HandedOutPicture& out, std::uint64_t cap)
{
    if (image.isNull())
        return kNoPicture;
    const std::uint64_t width = std::uint64_t(image.width());
    const std::uint64_t height = std::uint64_t(image.height());
    // Rounds the row up to a multiple of 4 bytes: width 5 gives 15, plus 3 is 18, and clearing the
    // low two bits leaves 16.
    const std::uint64_t rowBytes = (width * 3 + 3) & ~std::uint64_t(3);
    // Checked before any conversion, so that a picture too large is refused cheaply.
    if (rowBytes > cap / height || rowBytes * height > UINT32_MAX)
        return kOutOfMemory;
    const std::uint64_t total = rowBytes * height;
    std::unique_ptr<std::uint8_t[]> pixels(new (std::nothrow) std::uint8_t[total]);
    if (!pixels)
        return kOutOfMemory;
    // Format_ARGB32 holds colours not yet multiplied by alpha, which the blend below relies on.
    // Premultiplied input would have its alpha applied twice.
    QImage rgb = image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32) : image;
    if (rgb.hasAlphaChannel()) {
        // Transparent parts are shown on white.
        QImage flat(rgb.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        for (int y = 0; y < rgb.height(); ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            auto* to = reinterpret_cast<QRgb*>(flat.scanLine(y));
            for (int x = 0; x < rgb.width(); ++x) {
                // Weighted mean of the colour and white: red 100 at alpha 128 gives (12800 +
                // 32385) / 255 = 177. Alpha 0 gives 255, and alpha 255 keeps the colour.
                const int a = qAlpha(in[x]);
                to[x] = qRgb((qRed(in[x]) * a + 255 * (255 - a)) / 255, (qGreen(in[x]) * a + 255 * (255 - a)) / 255,
                    (qBlue(in[x]) * a + 255 * (255 - a)) / 255);
            }
        }
        rgb = flat;
    }
    rgb = rgb.convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull())
        return kOutOfMemory;
    for (std::uint64_t y = 0; y < height; ++y) {
        std::uint8_t* row = pixels.get() + y * rowBytes;
        std::memcpy(row, rgb.constScanLine(int(y)), width * 3);
        // The buffer comes from new[] without initialisation, so the padding is zeroed here.
        std::memset(row + width * 3, 0, rowBytes - width * 3);
    }
    out.header = {};
    out.header.biSize = sizeof(MDBitmapInfoHeader);
    out.header.biWidth = image.width();
    // CheckSavedPicture takes only positive heights, so the two directions use opposite signs for
    // top-down rows.
    out.header.biHeight = -image.height();
    out.header.biPlanes = 1;
    out.header.biBitCount = 24;
    out.header.biSizeImage = std::uint32_t(total);
    out.pixels = std::move(pixels);
    return kDone;
}

std::filesystem::path FreeCorrectedPath(const std::filesystem::path& base, std::string_view extension,
    const std::function<bool(const std::filesystem::path&)>& exists)
{
    const std::string ext(extension);
    std::filesystem::path candidate = base.string() + ext;
    if (!exists(candidate))
        return candidate;
    struct Range {
        int digits;
        std::uint64_t last;
    };
    const Range ranges[] = {{4, 9999}, {8, 99999999}, {12, 999999999999}};
    // The counter runs on from one range to the next: after _9999 comes _00010000, not _00000001.
    std::uint64_t counter = 1;
    for (const Range& range : ranges) {
        for (; counter <= range.last; ++counter) {
            char suffix[32];
            std::snprintf(suffix, sizeof suffix, "_%0*llu", range.digits, static_cast<unsigned long long>(counter));
            candidate = base.string() + suffix + ext;
            if (!exists(candidate))
                return candidate;
        }
    }
    // An empty path means that every numbered name is taken; the caller must test for it.
    return {};
}

std::size_t App1Length(const std::vector<std::uint8_t>& block)
{
    if (block.size() >= 2 && block[0] == 0xFF && block[1] == 0xE1)
        return block.size();
    if (block.size() < 6)
        return block.size();
    // The length is read low byte first: 0x10 then 0x02 is 528, so 532 bytes are handed out, or
    // the whole block if it is shorter.
    const std::size_t claimed = std::size_t(block[4]) | (std::size_t(block[5]) << 8);
    return std::min(claimed + 4, block.size());
}

} // namespace pdfedit::mendora
