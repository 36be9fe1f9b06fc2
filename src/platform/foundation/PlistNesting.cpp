#include "platform/foundation/PlistNesting.h"

#include <QXmlStreamReader>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform::plist {
namespace {

const QString kTooDeep = QStringLiteral("nested too deeply");

// The binary form: a header, the objects, a table of their offsets and a
// 32-byte trailer giving the table's place, its entry size, the size of an
// object reference, the object count and the top object.
class BinaryWalk {
public:
    explicit BinaryWalk(const QByteArray& bytes)
        : m_data(reinterpret_cast<const std::uint8_t*>(bytes.constData()))
        , m_size(static_cast<std::uint64_t>(bytes.size()))
    {
    }

    QString run(int maxDepth, std::uint32_t maxValues)
    {
        if (!readTrailer())
            return QStringLiteral("malformed binary property list");
        // Per object: the longest chain of values it starts (0 while not
        // seen, kOnPath while on the current path) and the number of values
        // it expands to.
        std::vector<std::uint32_t> height(m_objects, 0);
        std::vector<std::uint32_t> values(m_objects, 0);
        std::vector<Frame> path;
        if (!push(path, m_root))
            return QStringLiteral("malformed binary property list");
        height[m_root] = kOnPath;
        while (!path.empty()) {
            Frame& frame = path.back();
            if (frame.next == frame.children) {
                const std::uint64_t object = frame.object;
                std::uint64_t expanded = 1;
                std::uint32_t longest = 0;
                for (std::uint64_t i = 0; i < frame.children; ++i) {
                    const std::uint64_t child = reference(frame.refs, i);
                    expanded += values[child];
                    longest = std::max(longest, height[child]);
                }
                if (expanded > maxValues)
                    return QStringLiteral("binary property list expands to too many values");
                values[object] = static_cast<std::uint32_t>(expanded);
                height[object] = longest + 1;
                path.pop_back();
                continue;
            }
            const std::uint64_t child = reference(frame.refs, frame.next++);
            if (child >= m_objects)
                return QStringLiteral("malformed binary property list");
            if (height[child] == kOnPath)
                return QStringLiteral("binary property list refers to itself");
            // A value's depth is the number of containers around it.
            const std::uint64_t depth = path.size();
            if (height[child] != 0) {
                if (depth + height[child] - 1 > static_cast<std::uint64_t>(maxDepth))
                    return kTooDeep;
                continue;
            }
            if (depth > static_cast<std::uint64_t>(maxDepth))
                return kTooDeep;
            if (!push(path, child))
                return QStringLiteral("malformed binary property list");
            height[child] = kOnPath;
        }
        return {};
    }

private:
    static constexpr std::uint32_t kOnPath = UINT32_MAX;

    struct Frame {
        std::uint64_t object;
        std::uint64_t refs; // where the references to its children start
        std::uint64_t children;
        std::uint64_t next = 0;
    };

    std::uint64_t bigEndian(std::uint64_t at, unsigned width) const
    {
        std::uint64_t value = 0;
        for (unsigned i = 0; i < width; ++i)
            value = (value << 8) | m_data[at + i];
        return value;
    }

    bool readTrailer()
    {
        constexpr std::uint64_t kHeader = 8;
        constexpr std::uint64_t kTrailer = 32;
        if (m_size < kHeader + kTrailer)
            return false;
        const std::uint64_t trailer = m_size - kTrailer;
        m_offsetSize = m_data[trailer + 6];
        m_refSize = m_data[trailer + 7];
        m_objects = bigEndian(trailer + 8, 8);
        m_root = bigEndian(trailer + 16, 8);
        m_table = bigEndian(trailer + 24, 8);
        if (m_offsetSize < 1 || m_offsetSize > 8 || m_refSize < 1 || m_refSize > 8)
            return false;
        if (m_objects == 0 || m_root >= m_objects || m_table < kHeader || m_table > trailer)
            return false;
        // The table lies between the objects and the trailer.
        return m_objects <= (trailer - m_table) / m_offsetSize;
    }

    std::uint64_t reference(std::uint64_t refs, std::uint64_t index) const
    {
        return bigEndian(refs + index * m_refSize, m_refSize);
    }

    // Puts `object` on the path with the place and count of its children;
    // false when it lies outside the object area.
    bool push(std::vector<Frame>& path, std::uint64_t object) const
    {
        const std::uint64_t at = bigEndian(m_table + object * m_offsetSize, m_offsetSize);
        if (at < 8 || at >= m_table)
            return false;
        const std::uint8_t marker = m_data[at];
        const unsigned type = marker >> 4;
        // Arrays and sets hold references; dictionaries their keys, then their values.
        const bool array = type == 0xA || type == 0xB || type == 0xC;
        const bool dict = type == 0xD;
        if (!array && !dict) {
            path.push_back({object, at, 0});
            return true;
        }
        std::uint64_t count = marker & 0x0F;
        std::uint64_t refs = at + 1;
        if (count == 0x0F) {
            // The count follows as an integer object of 1, 2, 4 or 8 bytes.
            if (refs >= m_table || (m_data[refs] & 0xF0) != 0x10 || (m_data[refs] & 0x0F) > 3)
                return false;
            const unsigned width = 1u << (m_data[refs] & 0x0F);
            if (refs + 1 + width > m_table)
                return false;
            count = bigEndian(refs + 1, width);
            refs += 1 + width;
        }
        const std::uint64_t room = (m_table - refs) / m_refSize;
        if (count > room || (dict && count > room / 2))
            return false;
        path.push_back({object, refs, dict ? 2 * count : count});
        return true;
    }

    const std::uint8_t* m_data;
    std::uint64_t m_size;
    unsigned m_offsetSize = 0;
    unsigned m_refSize = 0;
    std::uint64_t m_objects = 0;
    std::uint64_t m_root = 0;
    std::uint64_t m_table = 0;
};

// The XML form. Every element counts, so that no text the parsers might read
// differently can hide a level; a document type declaration that holds markup
// of its own is refused for the same reason.
QString checkXml(const QByteArray& bytes, int maxDepth)
{
    // <plist> and the element of the value itself come on top of the containers.
    const qint64 maxElements = static_cast<qint64>(maxDepth) + 2;
    QXmlStreamReader xml(bytes);
    qint64 depth = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > maxElements)
                return kTooDeep;
            break;
        case QXmlStreamReader::EndElement: --depth; break;
        case QXmlStreamReader::DTD:
            if (xml.text().contains(u'[') || xml.text().count(u'<') > 1)
                return QStringLiteral("property list with its own document type definition");
            break;
        default: break;
        }
    }
    if (xml.hasError())
        return xml.errorString();
    return {};
}

} // namespace

QString CheckPlistNesting(const QByteArray& bytes, int maxDepth, std::uint32_t maxValues)
{
    if (bytes.startsWith("bplist00"))
        return BinaryWalk(bytes).run(maxDepth, maxValues);
    return checkXml(bytes, maxDepth);
}

} // namespace platform::plist
