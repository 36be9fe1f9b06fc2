#pragma once

#include <QByteArray>
#include <QtEndian>
#include <cstdint>
#include <vector>

// Hostile property lists built in the test itself.
namespace orvello::test {

// An XML list of `levels` arrays one inside the other around one integer.
inline QByteArray NestedXmlPlist(int levels)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
    xml.reserve(xml.size() + levels * 15 + 64);
    for (int i = 0; i < levels; ++i)
        xml += "<array>";
    xml += "<integer>7</integer>";
    for (int i = 0; i < levels; ++i)
        xml += "</array>";
    xml += "</plist>\n";
    return xml;
}

// A binary list of `levels` arrays, each referring `fanOut` times to the
// next, the last one to an integer; with `loop`, the last array refers back
// to the first instead.
inline QByteArray ChainedBinaryPlist(int levels, int fanOut = 1, bool loop = false)
{
    const auto be32 = [](QByteArray& out, std::uint32_t value) {
        char bytes[4];
        qToBigEndian(value, bytes);
        out.append(bytes, 4);
    };
    QByteArray out = "bplist00";
    std::vector<std::uint32_t> offsets;
    for (int i = 0; i < levels; ++i) {
        offsets.push_back(static_cast<std::uint32_t>(out.size()));
        out += static_cast<char>(0xA0 | fanOut);
        const bool last = i + 1 == levels;
        for (int k = 0; k < fanOut; ++k)
            be32(out, last && loop ? 0 : static_cast<std::uint32_t>(i + 1));
    }
    offsets.push_back(static_cast<std::uint32_t>(out.size()));
    out += QByteArray("\x10\x07", 2);
    const auto table = static_cast<std::uint32_t>(out.size());
    for (const std::uint32_t offset : offsets)
        be32(out, offset);
    out += QByteArray(6, '\0');
    out += '\x04'; // offset size
    out += '\x04'; // reference size
    for (const std::uint64_t field : {std::uint64_t(offsets.size()), std::uint64_t(0), std::uint64_t(table)}) {
        char bytes[8];
        qToBigEndian(field, bytes);
        out.append(bytes, 8);
    }
    return out;
}

} // namespace orvello::test
