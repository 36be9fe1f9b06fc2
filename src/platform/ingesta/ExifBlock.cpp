/*
 * Reads a few facts out of EXIF data held in memory, without allocating a tag table. FindExifApp1
 * walks a JPEG's markers to the EXIF segment. The two parsers expect the TIFF block inside it,
 * which starts 10 bytes after the offset it reports. Both parsers wrap that block in a TiffView,
 * walk the first IFD and pick out the tags they know by number and type. Nothing is kept between
 * calls, and the caller's bytes are read in place.
 */
#include "platform/ingesta/ExifBlock.h"

#include <cstring>

namespace platform::ingesta {

namespace {

// A bounds-aware reader over borrowed bytes, which must outlive it. Offsets count from the start
// of the TIFF header, as the format stores them.
class TiffView {
public:
    TiffView(const std::uint8_t* data, std::size_t size, bool bigEndian)
        : m_data(data)
        , m_size(size)
        , m_bigEndian(bigEndian)
    {
    }

    // The view of a block that starts with a TIFF header; nullopt for any other.
    static std::optional<TiffView> of(const std::uint8_t* data, std::size_t size)
    {
        // The header is 8 bytes: byte order and magic number in the first four, the offset of IFD0
        // in the last four. Passing this check is what lets the parsers call u32(4) without asking
        // has() first.
        if (size < 8)
            return std::nullopt;
        if (std::memcmp(data, "II*\0", 4) == 0)
            return TiffView(data, size, false);
        if (std::memcmp(data, "MM\0*", 4) == 0)
            return TiffView(data, size, true);
        return std::nullopt;
    }

    // Written as a subtraction, after offset is known to be within m_size, so that a huge count
    // from the file can't wrap the sum around and pass.
    bool has(std::size_t offset, std::size_t count) const { return offset <= m_size && count <= m_size - offset; }

    // u16, u32 and byte don't check bounds; callers ask has() first.
    std::uint16_t u16(std::size_t at) const
    {
        return m_bigEndian ? std::uint16_t(m_data[at] << 8 | m_data[at + 1])
                           : std::uint16_t(m_data[at + 1] << 8 | m_data[at]);
    }
    std::uint32_t u32(std::size_t at) const
    {
        return m_bigEndian ? std::uint32_t(m_data[at]) << 24 | std::uint32_t(m_data[at + 1]) << 16 |
                std::uint32_t(m_data[at + 2]) << 8 | m_data[at + 3]
                           : std::uint32_t(m_data[at + 3]) << 24 | std::uint32_t(m_data[at + 2]) << 16 |
                std::uint32_t(m_data[at + 1]) << 8 | m_data[at];
    }

    std::uint8_t byte(std::size_t at) const { return m_data[at]; }

    // Calls `visit(entry, tag, type)` with each whole 12-byte entry of the
    // IFD at `ifd`; an entry that runs past the block ends the walk.
    template <typename Visit> void forEachEntry(std::size_t ifd, Visit visit) const
    {
        if (!has(ifd, 2))
            return;
        const std::size_t count = u16(ifd);
        // An entry is tag (2 bytes), type (2), count (4) and value or offset (4). The range is
        // tested for each one, so a count of 65535 in a short block stops at the last entry that
        // fits.
        for (std::size_t i = 0; i < count && has(ifd + 2 + i * 12, 12); ++i) {
            const std::size_t entry = ifd + 2 + i * 12;
            visit(entry, u16(entry), u16(entry + 2));
        }
    }

    // An unsigned rational stored at the offset an entry points to.
    double rational(std::size_t entry) const
    {
        const std::size_t at = u32(entry + 8);
        // Numerator and denominator take 4 bytes each. A rational outside the block gives 0, as
        // does a zero denominator, and ParseExifFacts treats 0 as absent.
        if (!has(at, 8))
            return 0;
        const std::uint32_t numerator = u32(at);
        const std::uint32_t denominator = u32(at + 4);
        return denominator == 0 ? 0 : double(numerator) / double(denominator);
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    bool m_bigEndian;
};

// An ASCII value up to its first NUL; its bytes lie in the entry itself
// when they fit in four, else at the offset it holds.
std::string asciiValue(const TiffView& view, std::size_t entry)
{
    const std::size_t count = view.u32(entry + 4);
    // A stored date has 19 characters and a NUL, so its count is 20 and the entry holds an offset;
    // a count of 3 is read from the entry's own value field.
    const std::size_t at = count <= 4 ? entry + 8 : view.u32(entry + 8);
    if (!view.has(at, count))
        return {};
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = char(view.byte(at + i));
        if (c == '\0')
            break;
        text.push_back(c);
    }
    return text;
}

constexpr std::uint16_t kTagDateTime = 0x0132;
constexpr std::uint16_t kTagExifIfd = 0x8769;
constexpr std::uint16_t kTagDateTimeOriginal = 0x9003;
constexpr std::uint16_t kTagDateTimeDigitized = 0x9004;
constexpr std::uint16_t kTypeAscii = 2;
constexpr std::uint16_t kTypeLong = 4;
constexpr std::uint16_t kTagOrientation = 0x0112;
constexpr std::uint16_t kTagXResolution = 0x011A;
constexpr std::uint16_t kTagYResolution = 0x011B;
constexpr std::uint16_t kTagResolutionUnit = 0x0128;
constexpr std::uint16_t kTypeShort = 3;
constexpr std::uint16_t kTypeRational = 5;

} // namespace

bool ParseExifFacts(const std::uint8_t* tiff, std::size_t size, ExifFacts& facts)
{
    facts = {};
    const std::optional<TiffView> block = TiffView::of(tiff, size);
    if (!block)
        return false;
    const TiffView& view = *block;
    // The unit may come after the resolutions in the IFD, so the values are only collected during
    // the walk and converted once it is over.
    int unit = 2; // inches unless the block says otherwise
    double x = 0, y = 0;
    view.forEachEntry(view.u32(4), [&](std::size_t entry, std::uint16_t tag, std::uint16_t type) {
        if (tag == kTagOrientation && type == kTypeShort) {
            const int value = view.u16(entry + 8);
            if (value >= 1 && value <= 8)
                facts.orientation = value;
        } else if (tag == kTagXResolution && type == kTypeRational) {
            x = view.rational(entry);
        } else if (tag == kTagYResolution && type == kTypeRational) {
            y = view.rational(entry);
        } else if (tag == kTagResolutionUnit && type == kTypeShort) {
            unit = view.u16(entry + 8);
        }
    });
    // Unit 3 is dots per centimetre: 118 becomes 118 * 2.54 = 299.72 dpi. Any unit other than 2 or
    // 3 gives 0, which leaves both resolutions at 0.
    const double toInch = unit == 3 ? 2.54 : unit == 2 ? 1.0 : 0.0;
    // Both must be usable or neither is stored, so a caller doesn't meet one axis without the
    // other.
    if (x > 0 && y > 0 && x < 1e6 && y < 1e6 && toInch > 0) {
        facts.xResolution = x * toInch;
        facts.yResolution = y * toInch;
    }
    return true;
}

bool ParseExifDates(const std::uint8_t* tiff, std::size_t size, ExifDates& dates)
{
    dates = {};
    const std::optional<TiffView> block = TiffView::of(tiff, size);
    if (!block)
        return false;
    const TiffView& view = *block;
    // 0 stands for no EXIF IFD, since that offset is the header itself. The pointer is followed
    // once, after the IFD0 walk, so offsets that point back at each other can't cause a loop.
    std::size_t exifIfd = 0;
    view.forEachEntry(view.u32(4), [&](std::size_t entry, std::uint16_t tag, std::uint16_t type) {
        if (tag == kTagDateTime && type == kTypeAscii)
            dates.modified = asciiValue(view, entry);
        else if (tag == kTagExifIfd && type == kTypeLong)
            exifIfd = view.u32(entry + 8);
    });
    if (exifIfd != 0) {
        view.forEachEntry(exifIfd, [&](std::size_t entry, std::uint16_t tag, std::uint16_t type) {
            if (tag == kTagDateTimeOriginal && type == kTypeAscii)
                dates.original = asciiValue(view, entry);
            else if (tag == kTagDateTimeDigitized && type == kTypeAscii)
                dates.digitized = asciiValue(view, entry);
        });
    }
    return true;
}

std::optional<App1Segment> FindExifApp1(const std::uint8_t* data, std::size_t size)
{
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return std::nullopt;
    std::size_t at = 2;
    // Four bytes are the marker and its length field, the least that is read in one step.
    while (at + 4 <= size) {
        if (data[at] != 0xFF)
            return std::nullopt;
        const std::uint8_t marker = data[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) // start of scan, end of image
            return std::nullopt;
        // These markers stand alone, with no length field, so only their two bytes are skipped.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        // The length is big-endian and counts its own two bytes but not the marker, hence the + 2
        // to reach the next marker and in the returned length.
        const std::size_t length = std::size_t(data[at + 2]) << 8 | data[at + 3];
        // A segment that runs past the data counts as not found, so a caller that passes only the
        // head of a file must pass enough to hold the whole segment.
        if (length < 2 || at + 2 + length > size)
            return std::nullopt;
        // 8 is the length field plus the six signature bytes. An APP1 segment with other content,
        // such as XMP, is stepped over.
        if (marker == 0xE1 && length >= 8 && std::memcmp(data + at + 4, "Exif\0\0", 6) == 0)
            return App1Segment {at, length + 2};
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace platform::ingesta
