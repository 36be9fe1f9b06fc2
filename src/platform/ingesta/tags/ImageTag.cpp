/*
 * Finds the TIFF block in a picture's head and copies its tags into a list that can be queried
 * afterwards. FindTiff locates the block, then CreateField walks the primary directory and the
 * EXIF directory it points to, storing usable values in m_entries in host byte order. GetInfo
 * answers from that list with heap copies, so an answer stays valid after CloseField or another
 * CreateField and has to go back through ReleaseInfo. Offsets inside the block count from the TIFF
 * header, not from the start of the head.
 */
#include "platform/ingesta/tags/ImageTag.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace platform::ingesta {

namespace {

// Tag of the primary directory whose value is the offset of the EXIF directory.
constexpr uint16_t kExifPointer = 0x8769;
// A directory lists at most this many entries we keep; the rest of a hostile one is ignored.
constexpr uint16_t kMaxEntries = 1024;

// Bounded reads of a TIFF block in its byte order.
class TiffView {
public:
    TiffView(const unsigned char* data, size_t size, bool bigEndian)
        : m_data(data)
        , m_size(size)
        , m_bigEndian(bigEndian)
    {
    }

    size_t size() const { return m_size; }
    const unsigned char* at(size_t offset) const { return m_data + offset; }
    // The subtraction cannot wrap because the offset is tested first: with size 100, offset 90 and
    // count 20, it compares 20 with 10 and fails. The readers below do no checking, so the range
    // has to be established before they are called.
    bool has(size_t offset, size_t count) const { return offset <= m_size && count <= m_size - offset; }

    uint16_t u16(size_t offset) const
    {
        const unsigned char* p = m_data + offset;
        return m_bigEndian ? static_cast<uint16_t>(p[0] << 8 | p[1]) : static_cast<uint16_t>(p[1] << 8 | p[0]);
    }
    uint32_t u32(size_t offset) const
    {
        const unsigned char* p = m_data + offset;
        return m_bigEndian ? (uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3])
                           : (uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
    }
    bool bigEndian() const { return m_bigEndian; }

private:
    const unsigned char* m_data;
    size_t m_size;
    bool m_bigEndian;
};

// Where the TIFF header starts in a JPEG's APP1 "Exif" block, or in a TIFF file.
bool FindTiff(const unsigned char* data, size_t size, size_t* offset, size_t* length)
{
    if (size >= 4 &&
        ((data[0] == 'I' && data[1] == 'I' && data[2] == 42 && data[3] == 0) ||
            (data[0] == 'M' && data[1] == 'M' && data[2] == 0 && data[3] == 42))) {
        *offset = 0;
        *length = size;
        return true;
    }
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    size_t at = 2;
    while (at + 4 <= size) {
        if (data[at] != 0xFF)
            return false;
        const unsigned char marker = data[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        // These markers stand alone without a length field, so just their two bytes are skipped.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) // image data or end: no APP1 before it
            return false;
        const size_t segment = size_t(data[at + 2]) << 8 | data[at + 3];
        if (segment < 2)
            return false;
        const size_t body = at + 4;
        // A segment that runs past the head is clipped, not refused, so the tags that did arrive
        // can still be read.
        const size_t bodySize = std::min(segment - 2, size - std::min(size, body));
        if (marker == 0xE1 && bodySize >= 6 + 8 && std::memcmp(data + body, "Exif\0\0", 6) == 0) {
            *offset = body + 6;
            *length = bodySize - 6;
            return true;
        }
        // The length counts its own two bytes but not the marker's two: a segment of 16 at offset
        // 2 leads to offset 20.
        at += 2 + segment;
    }
    return false;
}

// Converts each element of a value to the host's byte order.
void ToHostOrder(std::vector<unsigned char>& value, uint16_t type, bool bigEndian)
{
    const unsigned element = ExifTypeSize(type);
    // Rationals are two 4-byte numbers.
    const unsigned unit = (type == 5 || type == 10) ? 4 : element;
    constexpr bool hostBig = __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__;
    if (unit <= 1 || bigEndian == hostBig)
        return;
    // A rational is turned as bytes 0-3 and 4-7 separately, which keeps the numerator ahead of the
    // denominator.
    for (size_t i = 0; i + unit <= value.size(); i += unit)
        std::reverse(value.begin() + static_cast<long>(i), value.begin() + static_cast<long>(i + unit));
}

} // namespace

unsigned ExifTypeSize(uint16_t type)
{
    switch (type) {
    case 1:
    case 2:
    case 6:
    case 7: return 1;
    case 3:
    case 8: return 2;
    case 4:
    case 9:
    case 11: return 4;
    case 5:
    case 10:
    case 12: return 8;
    // CreateField skips a type of size 0 before it divides by the size.
    default: return 0;
    }
}

short CIMAGETAG::CreateField(const platform::FileRef*, const char* head, unsigned long length, short* directories,
    unsigned long* tags, unsigned long* tiffOffset, unsigned long* byteOrder)
{
    // Dropped before any test, so a failed call does not leave the tags of an earlier file behind.
    CloseField();
    if (directories)
        *directories = 0;
    if (tags)
        *tags = 0;
    if (tiffOffset)
        *tiffOffset = 0;
    if (byteOrder)
        *byteOrder = 0;
    if (!head)
        return -1;
    const auto* data = reinterpret_cast<const unsigned char*>(head);
    const size_t size = std::min<unsigned long>(length, kMaxHead);
    size_t offset = 0;
    size_t tiffSize = 0;
    // Eight bytes cover the byte order mark, the number 42 and the first directory offset, which
    // are read below without further range checks.
    if (!FindTiff(data, size, &offset, &tiffSize) || tiffSize < 8)
        return -1;
    const bool bigEndian = data[offset] == 'M';
    if (data[offset] != data[offset + 1] || (data[offset] != 'M' && data[offset] != 'I'))
        return -1;
    const TiffView tiff(data + offset, tiffSize, bigEndian);
    if (tiff.u16(2) != 42)
        return -1;

    short read = 0;
    try {
        uint32_t ifd = tiff.u32(4);
        for (uint16_t directory : {kPrimaryDirectory, kExifDirectory}) {
            // A directory cannot start inside the 8-byte header. This also ends the walk when the
            // primary directory named no EXIF directory and the offset is still 0.
            if (ifd < 8 || !tiff.has(ifd, 2))
                break;
            const uint16_t count = std::min(tiff.u16(ifd), kMaxEntries);
            uint32_t next = 0;
            ++read;
            for (uint16_t i = 0; i < count; ++i) {
                const size_t entry = size_t(ifd) + 2 + size_t(i) * 12;
                // A table cut off by the end of the head keeps the entries read so far.
                if (!tiff.has(entry, 12))
                    break;
                const uint16_t tag = tiff.u16(entry);
                const uint16_t type = tiff.u16(entry + 2);
                const uint32_t elements = tiff.u32(entry + 4);
                const unsigned unit = ExifTypeSize(type);
                // Dividing the block size avoids an overflowing product: in a 1000-byte block at
                // most 125 elements of 8 bytes pass.
                if (unit == 0 || elements > tiff.size() / unit)
                    continue;
                const size_t bytes = size_t(elements) * unit;
                // Values of up to four bytes sit in the entry itself, longer ones at the offset
                // stored there. Two SHORTs (4 bytes) are read in place, one RATIONAL (8 bytes) is
                // looked up.
                const size_t where = bytes <= 4 ? entry + 8 : tiff.u32(entry + 8);
                if (!tiff.has(where, bytes))
                    continue;
                if (directory == kPrimaryDirectory && tag == kExifPointer && type == 4 && elements == 1)
                    next = tiff.u32(entry + 8);
                Entry kept {
                    directory, tag, type, elements, std::vector<unsigned char>(tiff.at(where), tiff.at(where) + bytes)};
                ToHostOrder(kept.value, type, tiff.bigEndian());
                m_entries.push_back(std::move(kept));
            }
            // The EXIF directory must lie elsewhere than the primary one.
            if (next == ifd)
                break;
            ifd = next;
        }
    } catch (const std::bad_alloc&) {
        // No partial list survives, and the out-values still hold the zeros set at the start.
        CloseField();
        return -1;
    }
    if (directories)
        *directories = read;
    if (tags)
        *tags = m_entries.size();
    if (tiffOffset)
        *tiffOffset = offset;
    if (byteOrder)
        *byteOrder = bigEndian ? 0x4D4D : 0x4949;
    // A directory whose count could be read is a success even when none of its entries was usable.
    return read > 0 ? 0 : -1;
}

IMAGETAG_INFO* CIMAGETAG::GetInfo(uint16_t directory, uint16_t tag, unsigned long* count) const
{
    if (count)
        *count = 0;
    // The first match wins, so a later duplicate in the same directory is not returned.
    for (const Entry& entry : m_entries) {
        if (entry.directory != directory || entry.tag != tag)
            continue;
        auto* info = new (std::nothrow) IMAGETAG_INFO;
        if (!info)
            return nullptr;
        // The extra byte holds the closing zero, so ASCII text stored without a terminator can be
        // used as a C string.
        info->value = new (std::nothrow) unsigned char[entry.value.size() + 1];
        if (!info->value) {
            delete info;
            return nullptr;
        }
        std::copy(entry.value.begin(), entry.value.end(), info->value);
        info->value[entry.value.size()] = 0;
        info->type = entry.type;
        info->count = entry.count;
        info->size = static_cast<uint32_t>(entry.value.size());
        if (count)
            *count = entry.count;
        return info;
    }
    return nullptr;
}

void CIMAGETAG::ReleaseInfo(IMAGETAG_INFO* info) const
{
    if (!info)
        return;
    delete[] info->value;
    delete info;
}

void CIMAGETAG::CloseField()
{
    m_entries.clear();
}

} // namespace platform::ingesta
