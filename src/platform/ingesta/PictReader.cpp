/*
 * Reads a PICT held in memory, either its size and resolution alone or the whole picture. Both
 * entry points run parseUpToPixels, which checks the header, walks the opcodes and fills a PixMap;
 * ReadPictInfo stops there, while DecodePict goes on from the same Cursor, which by then stands at
 * the first row. The rows have no index, so they must be read in order, each one moving the cursor
 * to the next. Input that ends early or has an unexpected form gives kBadImageErr, and a picture
 * beyond the decode limits gives memFullErr.
 */
#include "platform/ingesta/PictReader.h"

#include "platform/ingesta/ImageFormat.h"
#include "platform/ingesta/PackBits.h"

#include <vector>

namespace platform::ingesta {

namespace {

constexpr std::uint16_t kOpNop = 0x0000;
constexpr std::uint16_t kOpClip = 0x0001;
constexpr std::uint16_t kOpVersion = 0x0011;
constexpr std::uint16_t kOpDefHilite = 0x001E;
constexpr std::uint16_t kOpDirectBitsRect = 0x009A;
constexpr std::uint16_t kOpEnd = 0x00FF;
constexpr std::uint16_t kOpHeader = 0x0C00;

// Bounds-checked big-endian reader over bytes it does not own. Its position stays at or below the
// size, so the subtraction in has() cannot wrap, whereas adding a huge count to the position
// could.
class Cursor {
public:
    Cursor(const std::uint8_t* data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {
    }
    bool has(std::size_t count) const { return count <= m_size - m_at; }
    bool skip(std::size_t count)
    {
        if (!has(count))
            return false;
        m_at += count;
        return true;
    }
    bool u16(std::uint16_t& value)
    {
        if (!has(2))
            return false;
        value = std::uint16_t(m_data[m_at] << 8 | m_data[m_at + 1]);
        m_at += 2;
        return true;
    }
    bool i16(int& value)
    {
        std::uint16_t raw;
        if (!u16(raw))
            return false;
        // The cast restores the sign: 0xFFFF becomes -1, as rectangle edges may be negative.
        value = std::int16_t(raw);
        return true;
    }
    bool u32(std::uint32_t& value)
    {
        std::uint16_t high, low;
        // When only the low half is missing, the high half stays consumed, so a caller has to give
        // up after a failure.
        if (!u16(high) || !u16(low))
            return false;
        value = std::uint32_t(high) << 16 | low;
        return true;
    }
    const std::uint8_t* here() const { return m_data + m_at; }
    std::size_t offset() const { return m_at; }
    // Opcodes start at even offsets. A clip region of 11 bytes, for example, leaves the cursor on
    // an odd offset, and one padding byte has to be passed.
    void alignToWord()
    {
        if (m_at % 2 && m_at < m_size)
            ++m_at;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// The fields of the pixel map that the reader needs. The edges are signed 16-bit values, so width
// and height are at most 65535 and fit an int.
struct PixMap {
    int rowBytes = 0;
    int top = 0, left = 0, bottom = 0, right = 0;
    std::uint16_t packType = 0;
    std::uint32_t hRes = 0, vRes = 0;
    std::uint16_t pixelSize = 0, cmpCount = 0, cmpSize = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

double fixedToDpi(std::uint32_t fixed)
{
    // The resolution is 16.16 fixed point: 0x00480000 is 72 dpi. Zero stays 0, which stands for no
    // resolution.
    const double value = double(fixed) / 65536.0;
    return value > 0 && value < 1e6 ? value : 0;
}

// Walks the opcodes up to the DirectBitsRect's pixel data; the cursor is left
// at the first row.
OSErr parseUpToPixels(Cursor& in, PixMap& map)
{
    int frame[4];
    // Passes the file header and the 16-bit size field after it. The frame is read only to get
    // past it; the picture's size comes from the pixel map's bounds.
    if (!in.skip(512 + 2) || !in.i16(frame[0]) || !in.i16(frame[1]) || !in.i16(frame[2]) || !in.i16(frame[3]))
        return kBadImageErr;
    std::uint16_t op, version;
    if (!in.u16(op) || op != kOpVersion || !in.u16(version) || version != 0x02FF)
        return kBadImageErr;
    // The limit ends the walk through a file that holds nothing but skippable opcodes.
    for (int guard = 0; guard < 64; ++guard) {
        in.alignToWord();
        if (!in.u16(op))
            return kBadImageErr;
        switch (op) {
        case kOpNop:
        case kOpDefHilite: continue;
        case kOpHeader:
            if (!in.skip(24))
                return kBadImageErr;
            continue;
        case kOpClip: {
            std::uint16_t regionSize;
            // The size counts its own two bytes, so the smallest region, 10, leaves 8 to skip.
            // Refusing less also keeps the subtraction from wrapping.
            if (!in.u16(regionSize) || regionSize < 10 || !in.skip(regionSize - 2u))
                return kBadImageErr;
            continue;
        }
        case kOpDirectBitsRect: {
            std::uint16_t rowBytes, pmVersion;
            std::uint32_t baseAddr, packSize, planeBytes, table, reserved;
            std::uint16_t pixelType;
            if (!in.u32(baseAddr) || !in.u16(rowBytes) || !in.i16(map.top) || !in.i16(map.left) ||
                !in.i16(map.bottom) || !in.i16(map.right) || !in.u16(pmVersion) || !in.u16(map.packType) ||
                !in.u32(packSize) || !in.u32(map.hRes) || !in.u32(map.vRes) || !in.u16(pixelType) ||
                !in.u16(map.pixelSize) || !in.u16(map.cmpCount) || !in.u16(map.cmpSize) || !in.u32(planeBytes) ||
                !in.u32(table) || !in.u32(reserved))
                return kBadImageErr;
            // The top two bits are flags, not length: 0x8190 becomes 0x0190, 400 bytes, a row of
            // 100 pixels.
            map.rowBytes = rowBytes & 0x3FFF;
            // Source and destination rectangles and the transfer mode.
            if (!in.skip(8 + 8 + 2))
                return kBadImageErr;
            if (map.width() <= 0 || map.height() <= 0)
                return kBadImageErr;
            if (map.pixelSize != 32 || map.cmpSize != 8 || (map.cmpCount != 3 && map.cmpCount != 4))
                return kBadImageErr;
            if (map.packType != 1 && map.packType != 4)
                return kBadImageErr;
            // DecodePict reads four bytes a pixel from an unpacked row of this length, so a
            // shorter row would be read past its end.
            if (map.rowBytes < map.width() * 4)
                return kBadImageErr;
            if (!WithinDecodeLimits(map.width(), map.height()))
                return memFullErr;
            return noErr;
        }
        case kOpEnd:
        // The data length of an unknown opcode is unknown too, so the walk cannot step over it.
        default: return kBadImageErr;
        }
    }
    return kBadImageErr;
}

} // namespace

OSErr ReadPictInfo(const std::uint8_t* data, std::size_t size, PictInfo& info)
{
    info = {};
    Cursor in(data, size);
    PixMap map;
    if (const OSErr err = parseUpToPixels(in, map))
        return err;
    info.width = map.width();
    info.height = map.height();
    info.xResolution = fixedToDpi(map.hRes);
    info.yResolution = fixedToDpi(map.vRes);
    return noErr;
}

OSErr DecodePict(const std::uint8_t* data, std::size_t size, QImage& image)
{
    image = QImage();
    Cursor in(data, size);
    PixMap map;
    if (const OSErr err = parseUpToPixels(in, map))
        return err;
    const int width = map.width();
    const int height = map.height();
    QImage out(width, height, QImage::Format_RGB32);
    if (out.isNull())
        return memFullErr;
    // Packed rows carry a byte count and hold the components one after the
    // other (alpha first when there are four); unpacked rows are rowBytes of
    // XRGB pixels without a count.
    const bool packed = map.packType == 4 && map.rowBytes >= 8;
    // At width 100, a packed row with three components unpacks to 300 bytes, while an unpacked row
    // takes its full rowBytes, padding included.
    const std::size_t rowSize = packed ? std::size_t(width) * map.cmpCount : std::size_t(map.rowBytes);
    std::vector<std::uint8_t> row(rowSize);
    for (int y = 0; y < height; ++y) {
        if (!packed) {
            if (!in.has(rowSize))
                return kBadImageErr;
            std::copy(in.here(), in.here() + rowSize, row.begin());
            in.skip(rowSize);
        } else {
            std::size_t count;
            // The count takes two bytes once rowBytes exceeds 250: with no padding, 62 pixels
            // (248) have a one-byte count and 63 pixels (252) a two-byte one.
            if (map.rowBytes > 250) {
                std::uint16_t wide;
                if (!in.u16(wide))
                    return kBadImageErr;
                count = wide;
            } else {
                if (!in.has(1))
                    return kBadImageErr;
                count = *in.here();
                in.skip(1);
            }
            if (!in.has(count) || !PackBitsDecode(in.here(), count, row.data(), rowSize))
                return kBadImageErr;
            // Moves by the stored count, not by what the decoder used, so spare bytes at the end
            // of a row do not shift the next one.
            in.skip(count);
        }
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        if (packed) {
            // Four components begin with a row of alpha, which is passed over.
            const std::size_t first = map.cmpCount == 4 ? std::size_t(width) : 0;
            const std::uint8_t* r = row.data() + first;
            const std::uint8_t* g = r + width;
            const std::uint8_t* b = g + width;
            for (int x = 0; x < width; ++x)
                line[x] = qRgb(r[x], g[x], b[x]);
        } else {
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* p = row.data() + std::size_t(x) * 4;
                line[x] = qRgb(p[1], p[2], p[3]);
            }
        }
    }
    // Handed over only after the last row, so a failure midway leaves the caller the null image
    // set at the start.
    image = std::move(out);
    return noErr;
}

} // namespace platform::ingesta
