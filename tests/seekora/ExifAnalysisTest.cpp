/*
 * Checks the EXIF reader on small JPEG files built tag by tag, together with the date check and
 * the value copy beneath it. Analyse writes the picture to a temporary folder and opens it by
 * path; the tests then ask for values by tag number and compare them through Text. Tags go either
 * into the primary list or into the EXIF list, and an analysis is only given when the latter holds
 * the version tag, so tests of other tags add kVersion.
 */
#include "search/ExifAnalysis.h"

#include "platform/ingesta/tags/ExifBuilder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace seekora;
using namespace orvello::test;

namespace {

// Four characters of undefined type with no terminator, the form the EXIF standard gives the
// version tag.
const ExifTag kVersion = UndefinedTag(0x9000, "0230");

std::unique_ptr<ExifAnalysis> Analyse(
    const TempDir& dir, const std::vector<ExifTag>& primary, const std::vector<ExifTag>& exif, bool bigEndian = false)
{
    const auto path = dir.write("picture.jpg", JpegWithExif(TiffBlock(bigEndian, primary, exif)));
    return ExifAnalysis::startExifAnalysisAtPath(path.string());
}

// Makes a missing value visible in a failure message and keeps it apart from an empty string,
// which would compare as "".
std::string Text(const std::optional<std::string>& text)
{
    return text ? *text : "<nil>";
}

} // namespace

TEST(ExifAnalysis, NeedsTheExifVersionTag)
{
    TempDir dir;
    EXPECT_EQ(Analyse(dir, {AsciiTag(270, "text")}, {}), nullptr);
    EXPECT_EQ(Analyse(dir, {AsciiTag(270, "text")}, {AsciiTag(36867, "2024:01:01 00:00:00")}), nullptr);
    EXPECT_NE(Analyse(dir, {AsciiTag(270, "text")}, {kVersion}), nullptr);
    // A missing file, an empty one and a folder in a file's place give null like a picture without
    // the version tag.
    EXPECT_EQ(ExifAnalysis::startExifAnalysisAtPath((dir / "missing.jpg").string()), nullptr);
    EXPECT_EQ(ExifAnalysis::startExifAnalysisAtPath(dir.write("empty.jpg", "").string()), nullptr);
    EXPECT_EQ(ExifAnalysis::startExifAnalysisAtPath(dir.path().string()), nullptr);
}

TEST(ExifAnalysis, ReadsTextTagsAndDates)
{
    TempDir dir;
    // The same tags are written in both byte orders and must read alike.
    for (bool bigEndian : {false, true}) {
        const auto analysis = Analyse(dir, {AsciiTag(270, "Harbour"), AsciiTag(271, ""), AsciiTag(272, "Cam1")},
            {kVersion, AsciiTag(36868, "2020:01:02 03:04:05")}, bigEndian);
        ASSERT_NE(analysis, nullptr);
        EXPECT_EQ(Text(analysis->getExifInfo(270)), "Harbour");
        // An empty text counts as no value, the same as a tag that is absent.
        EXPECT_EQ(Text(analysis->getExifInfo(271)), "<nil>");
        EXPECT_EQ(Text(analysis->getExifInfo(272)), "Cam1");
        // Only 36868 is in the file, so it answers for 36867, and the colons of the date part
        // become slashes: 2020:01:02 reads 2020/01/02. When both are present, as below, 36867
        // wins.
        EXPECT_EQ(Text(analysis->getExifInfo(36867)), "2020/01/02 03:04:05");
        EXPECT_EQ(Text(analysis->getExifInfo(37510)), "<nil>");
        EXPECT_EQ(Text(analysis->getExifInfo(1)), "<nil>");
    }
    const auto both =
        Analyse(dir, {}, {kVersion, AsciiTag(36867, "2024:05:06 07:08:09"), AsciiTag(36868, "2020:01:02 03:04:05")});
    EXPECT_EQ(Text(both->getExifInfo(36867)), "2024/05/06 07:08:09");
    const auto zero = Analyse(dir, {}, {kVersion, AsciiTag(36867, "0000:00:00 00:00:00")});
    EXPECT_EQ(Text(zero->getExifInfo(36867)), "<nil>");
    // The tag holds four readable bytes but has type 7, undefined, instead of 2, text, and is
    // therefore not returned.
    const auto wrongType = Analyse(dir, {{270, 7, 4, "text"}}, {kVersion});
    EXPECT_EQ(Text(wrongType->getExifInfo(270)), "<nil>");
}

TEST(ExifAnalysis, DecodesUserCommentsByTheirCodeField)
{
    struct Case {
        const char* name;
        std::string value;
        const char* text;
    };
    // The lengths are given because the text contains zero bytes, at which a plain literal would
    // be cut off. The second starts with the big-endian byte order mark; the first has none and is
    // read as little-endian.
    const std::string utf16le("M\0\xF6\0w\0e\0", 8);
    const std::string utf16be("\xFE\xFF\0M\0\xF6\0w\0e", 10);
    // The first eight bytes of each value name the encoding and the rest is the text. A value with
    // nothing after them, or shorter than eight, gives no text.
    const Case cases[] = {
        {"ASCII", std::string("ASCII\0\0\0", 8) + "hello", "hello"},
        {"ASCII with high bytes", std::string("ASCII\0\0\0", 8) + "h\xE9", "<nil>"},
        {"UNICODE without mark", std::string("UNICODE\0", 8) + utf16le, "Möwe"},
        {"UNICODE with mark", std::string("UNICODE\0", 8) + utf16be, "Möwe"},
        {"UNICODE as UTF-8", std::string("UNICODE\0", 8) + "\xEF\xBB\xBFM\xC3\xB6we", "Möwe"},
        {"JIS", std::string("JIS\0\0\0\0\0", 8) + "\x1B$BF|K\\\x1B(B", "日本"},
        {"undefined code", std::string(8, '\0') + "plain", "plain"},
        {"unknown code", std::string("XYZ\0\0\0\0\0", 8) + "text", "<nil>"},
        {"exactly eight bytes", std::string("ASCII\0\0\0", 8), "<nil>"},
        {"shorter than the code", std::string("UNI", 3), "<nil>"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const auto analysis = Analyse(dir, {}, {kVersion, UndefinedTag(37510, c.value)});
        ASSERT_NE(analysis, nullptr) << c.name;
        EXPECT_EQ(Text(analysis->getExifInfo(37510)), c.text) << c.name;
    }
}

TEST(ExifAnalysis, CheckDateLeavesItsTextAlone)
{
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"2024:05:06 07:08:09", true},
        {"2024:05:06 07:08:09 and more", true},
        {"0000:00:00 00:00:00", false},
        {"2024:0a:06 07:08:09", false},
        {"2024:05:06 07:08", false},
        {"    :  :     :  :  ", false},
    };
    for (const Case& c : cases) {
        // A writable copy, compared again after the call, shows whether the check changed the text
        // while parsing it.
        char text[40];
        std::snprintf(text, sizeof text, "%s", c.text);
        ExifDateTime date;
        EXPECT_EQ(FS_CheckDate(text, &date), c.valid) << c.text;
        EXPECT_STREQ(text, c.text);
    }
    ExifDateTime date;
    ASSERT_TRUE(FS_CheckDate("2024:05:06 07:08:09", &date));
    EXPECT_EQ(date.year, 2024);
    EXPECT_EQ(date.second, 9);
    EXPECT_FALSE(FS_CheckDate(nullptr, &date));
}

TEST(ExifAnalysis, ValueCopiesAreBoundedByTheirBuffer)
{
    unsigned char bytes[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    IMAGETAG_INFO rational {5, 2, bytes, 16};
    unsigned char out[12] = {};
    // The result is the size of one value, not the number of bytes copied: 8 for a rational,
    // though all 12 bytes of the buffer are filled, as the next line shows. The 16 bytes of the
    // source are cut to fit.
    EXPECT_EQ(FS_Exif_GetValueFromType(out, sizeof out, &rational), 8);
    EXPECT_EQ(out[11], 12);
    IMAGETAG_INFO shortValue {3, 4, bytes, 8};
    unsigned char two[2] = {};
    EXPECT_EQ(FS_Exif_GetValueFromType(two, sizeof two, &shortValue), 2);
    IMAGETAG_INFO ascii {2, 4, bytes, 4};
    // Text gives 0, and so does a tag with no values.
    EXPECT_EQ(FS_Exif_GetValueFromType(out, sizeof out, &ascii), 0);
    IMAGETAG_INFO none {1, 0, bytes, 0};
    EXPECT_EQ(FS_Exif_GetValueFromType(out, sizeof out, &none), 0);
}
