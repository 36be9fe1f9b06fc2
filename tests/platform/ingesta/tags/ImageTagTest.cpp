/*
 * Runs CIMAGETAG over heads built in memory: CreateField parses a TIFF block or a JPEG holding one
 * and returns 0 when it accepts the head, then GetInfo hands out a tag's value, which goes back
 * through ReleaseInfo. Directory 0 is the primary one and 1 the EXIF one. The tests cover both
 * byte orders, the conversion of numbers, the independence of returned values, and damaged or
 * overlong input.
 */
#include "platform/ingesta/tags/ImageTag.h"

#include "ExifBuilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using platform::ingesta::CIMAGETAG;
using platform::ingesta::IMAGETAG_INFO;
using namespace orvello::test;

namespace {

// The tag's value as text, or "<none>" when the reader has no such tag.
std::string Value(const CIMAGETAG& reader, uint16_t directory, uint16_t tag)
{
    IMAGETAG_INFO* info = reader.GetInfo(directory, tag, nullptr);
    if (!info)
        return "<none>";
    // Built from the size and not up to a NUL, so a closing NUL shows up in comparisons. The copy
    // has to be made before ReleaseInfo.
    std::string value(reinterpret_cast<const char*>(info->value), info->size);
    reader.ReleaseInfo(info);
    return value;
}

const std::vector<ExifTag> kPrimary = {AsciiTag(270, "Harbour at dusk"), AsciiTag(271, "Make"), AsciiTag(272, "M1")};
const std::vector<ExifTag> kExif = {UndefinedTag(0x9000, "0230"), AsciiTag(36867, "2024:05:06 07:08:09")};

} // namespace

TEST(ImageTag, ReadsBothDirectoriesInEitherByteOrder)
{
    for (bool bigEndian : {false, true}) {
        for (bool jpeg : {false, true}) {
            const std::string tiff = TiffBlock(bigEndian, kPrimary, kExif);
            const std::string head = jpeg ? JpegWithExif(tiff) : tiff;
            CIMAGETAG reader;
            short directories = 0;
            unsigned long tags = 0;
            unsigned long offset = 0;
            unsigned long order = 0;
            ASSERT_EQ(reader.CreateField(nullptr, head.data(), head.size(), &directories, &tags, &offset, &order), 0);
            EXPECT_EQ(directories, 2);
            EXPECT_EQ(order, bigEndian ? 0x4D4Du : 0x4949u);
            // In the JPEG the TIFF block follows SOI (2 bytes), the APP1 marker (2), the length
            // (2) and "Exif" with two NULs (6), hence 12.
            EXPECT_EQ(offset, jpeg ? 12u : 0u);
            EXPECT_EQ(Value(reader, 0, 270), std::string("Harbour at dusk") + '\0');
            EXPECT_EQ(Value(reader, 0, 272), std::string("M1") + '\0');
            EXPECT_EQ(Value(reader, 1, 0x9000), "0230");
            EXPECT_EQ(Value(reader, 1, 36867), std::string("2024:05:06 07:08:09") + '\0');
            // Tag 270 is in directory 0 alone, so a lookup must not spill over into the other
            // directory.
            EXPECT_EQ(Value(reader, 1, 270), "<none>");
            EXPECT_EQ(Value(reader, 0, 36868), "<none>");
        }
    }
}

TEST(ImageTag, NumbersComeInHostOrderAndAnswersAreCopies)
{
    // The value 6 as a big-endian 16-bit number. Left unconverted on a little-endian host, it
    // would read as 0x0600, or 1536.
    const std::vector<ExifTag> primary = {{274, 3, 1, std::string("\x00\x06", 2)}, AsciiTag(270, "text")};
    const std::string tiff = TiffBlock(true, primary, {});
    CIMAGETAG reader;
    ASSERT_EQ(reader.CreateField(nullptr, tiff.data(), tiff.size(), nullptr, nullptr, nullptr, nullptr), 0);
    IMAGETAG_INFO* orientation = reader.GetInfo(0, 274, nullptr);
    ASSERT_NE(orientation, nullptr);
    EXPECT_EQ(orientation->type, 3);
    uint16_t value = 0;
    std::memcpy(&value, orientation->value, 2);
    EXPECT_EQ(value, 6);
    reader.ReleaseInfo(orientation);

    IMAGETAG_INFO* first = reader.GetInfo(0, 270, nullptr);
    // Writing into the answer must not reach the reader's own data: the lookup below still finds
    // the text unchanged.
    first->value[0] = 'X';
    reader.ReleaseInfo(first);
    EXPECT_EQ(Value(reader, 0, 270), std::string("text") + '\0');
}

TEST(ImageTag, TruncatedAndHostileHeadsAreRefusedOrBounded)
{
    const std::string good = JpegWithExif(TiffBlock(false, kPrimary, kExif));
    for (size_t size = 0; size < good.size(); ++size) {
        CIMAGETAG reader;
        // Each prefix gets its own block, so the bytes after the cut are not the rest of the good
        // head. The result of CreateField is ignored, since the one demand here is that a value
        // found is no longer than the input.
        const auto copy = std::make_unique<char[]>(size + 1);
        std::memcpy(copy.get(), good.data(), size);
        reader.CreateField(nullptr, copy.get(), size, nullptr, nullptr, nullptr, nullptr);
        if (IMAGETAG_INFO* info = reader.GetInfo(0, 270, nullptr)) {
            EXPECT_LE(info->size, size);
            reader.ReleaseInfo(info);
        }
    }
    struct Case {
        const char* name;
        std::string head;
    };
    std::string selfPointing = TiffBlock(false, {{0x8769, 4, 1, std::string("\x08\0\0\0", 4)}}, {});
    // The entry claims 0xFFFFFFF0 characters at offset 8 of a 26-byte block. The head as a whole
    // is accepted, but asking for this tag must give null.
    std::string hugeCount = TiffBlock(false, {{270, 2, 0xFFFFFFF0u, std::string("\x08\0\0\0", 4)}}, {});
    const Case cases[] = {
        {"not a picture", "hello world, not a picture"},
        {"JPEG without APP1", "\xFF\xD8\xFF\xDA\x00\x02\xFF\xD9"},
        {"segment length 0", std::string("\xFF\xD8\xFF\xE1\x00\x00", 6)},
        {"TIFF with bad magic", std::string("II\x2B\0\x08\0\0\0", 8)},
        {"directory beyond the data", std::string("II\x2A\0\xFF\xFF\0\0", 8)},
    };
    for (const Case& c : cases) {
        CIMAGETAG reader;
        EXPECT_NE(reader.CreateField(nullptr, c.head.data(), c.head.size(), nullptr, nullptr, nullptr, nullptr), 0)
            << c.name;
        EXPECT_EQ(reader.GetInfo(0, 270, nullptr), nullptr) << c.name;
    }
    // One reader takes the remaining calls in turn, so CreateField also has to cope with being
    // called again.
    CIMAGETAG reader;
    EXPECT_EQ(
        reader.CreateField(nullptr, selfPointing.data(), selfPointing.size(), nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(reader.GetInfo(1, 0x9000, nullptr), nullptr);
    EXPECT_EQ(reader.CreateField(nullptr, hugeCount.data(), hugeCount.size(), nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(reader.GetInfo(0, 270, nullptr), nullptr);
    EXPECT_EQ(reader.CreateField(nullptr, nullptr, 10, nullptr, nullptr, nullptr, nullptr), -1);
}

TEST(ImageTag, LooksOnlyAtTheFirst64KiB)
{
    // The filler segment's length 0xFFFF covers its own two bytes and 0xFFFD zeros. With SOI and
    // the marker it ends at 65539, just past 65536, and substr(2) drops the second SOI so that
    // APP1 follows directly, out of reach.
    std::string head = "\xFF\xD8\xFF\xE0\xFF\xFF" + std::string(0xFFFD, '\0');
    head += JpegWithExif(TiffBlock(false, kPrimary, kExif)).substr(2);
    CIMAGETAG reader;
    EXPECT_NE(reader.CreateField(nullptr, head.data(), head.size(), nullptr, nullptr, nullptr, nullptr), 0);
}
