/*
 * Checks that a picture's format, size, depth, resolution and page data can be read from its
 * header, and that the full decoder agrees with it. Sample files run through ReadImageInfo, the
 * CIngesta queries and DecodeImage in turn. Damaged files go through the same calls and must give
 * a result code, with no picture left behind on failure.
 */
#include "platform/ingesta/ImageInfo.h"
#include "platform/ingesta/CIngesta.h"
#include "platform/ingesta/ImageDecoder.h"

#include "SampleFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::ingesta;
using namespace orvello::test;

namespace {

// The values expected from one sample file. Width and height are 64-bit here and are narrowed to
// int where a PixelRect is built.
struct HeaderCase {
    std::filesystem::path file;
    ImageFormat format;
    std::int64_t width;
    std::int64_t height;
    int depth;
};

// GoogleTest finds this overload by the argument's type and prints the file name when a case
// fails, instead of the raw bytes of the struct.
void PrintTo(const HeaderCase& c, std::ostream* out)
{
    *out << c.file.filename().string();
}

class RealFileHeaders : public testing::TestWithParam<HeaderCase> { };

} // namespace

TEST_P(RealFileHeaders, SizeAndDepthWithoutDecoding)
{
    const HeaderCase& c = GetParam();
    ImageInfo info;
    ASSERT_EQ(ReadImageInfo(c.file, info), noErr) << c.file;
    EXPECT_EQ(info.format, c.format);
    EXPECT_EQ(info.width, c.width);
    EXPECT_EQ(info.height, c.height);
    EXPECT_EQ(info.depth, c.depth);

    // The same depth must come out of the CIngesta call, which takes a FileRef and a 16-bit
    // result.
    std::int16_t depth = 0;
    ASSERT_EQ(CIngesta::GetImageDepth(FileRef::fromPath(c.file), depth), noErr);
    EXPECT_EQ(depth, c.depth);
    PixelRect rect;
    std::int64_t size = 0;
    ASSERT_EQ(CIngesta::GetFileInfoFromFSSpec(FileRef::fromPath(c.file), &rect, &size, nullptr), noErr);
    // A PixelRect lists top, left, bottom and right, so the height comes before the width:
    // sample1.jpg gives 0, 0, 375, 500.
    EXPECT_EQ(rect, (PixelRect {0, 0, int(c.height), int(c.width)}));
    EXPECT_EQ(size, std::int64_t(std::filesystem::file_size(c.file)));

    // The decoder agrees with the header.
    QImage image;
    // The request sets no size limit (0) and asks for the first page (0), so the decoded size can
    // be compared directly with the header's.
    ASSERT_EQ(DecodeImage(c.file, image, DecodeRequest {0, false, 0}), noErr);
    EXPECT_EQ(image.width(), c.width);
    EXPECT_EQ(image.height(), c.height);
}

// The depth is a reported kind rather than the stored bits: grey pages give 40 even with 16-bit
// samples, paletted ones 8, and 16-bit colour 24. The bilevel samples give 1 whatever their
// compression.
INSTANTIATE_TEST_SUITE_P(Samples, RealFileHeaders,
    testing::Values(HeaderCase {kGoexif / "sample1.jpg", ImageFormat::JPEG, 500, 375, 24},
        HeaderCase {kXImage / "bw-gopher_ccittGroup4.tiff", ImageFormat::TIFF, 153, 55, 1},
        HeaderCase {kXImage / "bw-gopher_ccittGroup3.tiff", ImageFormat::TIFF, 153, 55, 1},
        HeaderCase {kXImage / "bw-packbits.tiff", ImageFormat::TIFF, 153, 55, 1},
        HeaderCase {kXImage / "video-001-gray.tiff", ImageFormat::TIFF, 150, 103, 40},
        HeaderCase {kXImage / "video-001-gray-16bit.tiff", ImageFormat::TIFF, 150, 103, 40},
        HeaderCase {kXImage / "video-001-paletted.tiff", ImageFormat::TIFF, 150, 103, 8},
        HeaderCase {kXImage / "video-001-tile-64x64.tiff", ImageFormat::TIFF, 150, 103, 24},
        HeaderCase {kXImage / "video-001-16bit.tiff", ImageFormat::TIFF, 150, 103, 24},
        HeaderCase {kXImage / "blue-purple-pink.lzwcompressed.tiff", ImageFormat::TIFF, 150, 100, 24},
        HeaderCase {kImaging / "branches.png", ImageFormat::PNG, 600, 400, 24}),
    [](const testing::TestParamInfo<HeaderCase>& info) {
        std::string name = info.param.file.stem().string();
        // GoogleTest accepts just letters, digits and underscores in a case name, so "bw-packbits"
        // becomes "bw_packbits". The cast is needed because isalnum is undefined for negative char
        // values. Stems must stay distinct, since duplicate names are refused.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(ImageInfo, ResolutionFromTheHeaderThatHasIt)
{
    TempDir dir;
    // JFIF density in dots per centimetre.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::gray);
    image.setDotsPerMeterX(11811); // 300 dpi
    image.setDotsPerMeterY(11811);
    ASSERT_TRUE(image.save(QString::fromStdString((dir / "scan.png").string())));
    ImageInfo info;
    ASSERT_EQ(ReadImageInfo(dir / "scan.png", info), noErr);
    // 11811 dots per metre times 0.0254 metres per inch is 299.9994, so the check leaves half a
    // dot for rounding.
    EXPECT_NEAR(info.xResolution, 300, 0.5);
    EXPECT_NEAR(info.yResolution, 300, 0.5);

    // A camera file whose only resolution is in EXIF.
    ASSERT_EQ(ReadImageInfo(kGoexif / "sample1.jpg", info), noErr);
    EXPECT_GT(info.xResolution, 0);
}

TEST(ImageInfo, ScannerPnmHeaders)
{
    TempDir dir;
    // The comment line between the magic number and the size must be skipped, or the width would
    // be read from its words. The data is one byte per pixel, 300 x 200.
    const auto grey = dir.write(
        "page.pgm", std::string("P5\n# written by the scanner\n300 200\n255\n") + std::string(300 * 200, '\x80'));
    // Rows are packed eight pixels to a byte: 16 pixels take 2 bytes, and two rows make the 4
    // bytes written here.
    const auto bilevel = dir.write("page.pbm", std::string("P4\n16 2\n") + std::string(4, '\xF0'));
    ImageInfo info;
    ASSERT_EQ(ReadImageInfo(grey, info), noErr);
    EXPECT_EQ(info.format, ImageFormat::PNM);
    EXPECT_EQ(info.width, 300);
    EXPECT_EQ(info.depth, 40);
    ASSERT_EQ(ReadImageInfo(bilevel, info), noErr);
    EXPECT_EQ(info.depth, 1);
    QImage image;
    ASSERT_EQ(DecodeImage(grey, image), noErr);
    EXPECT_EQ(image.size(), QSize(300, 200));
}

TEST(ImageInfo, DamagedAndHostileFilesGiveResultCodes)
{
    TempDir dir;
    const std::string sample = readFile(kGoexif / "sample1.jpg");
    struct Case {
        std::string name;
        std::string bytes;
        OSErr header;
        OSErr decode;
    };
    // A frame header claiming 65535 x 65535 pixels (4 billion) must not be allocated.
    std::string huge =
        "\xFF\xD8\xFF\xC0" + std::string("\x00\x11\x08\xFF\xFF\xFF\xFF\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 17);
    // The segment above is given its length of 17 because it begins with a zero byte; built from a
    // plain literal, the string would end there and be empty.
    huge += "\xFF\xD9";
    // The two codes differ where the header is complete but the pixels are not: half a JPEG or the
    // first 200 bytes of the PNG still give a size, and only the decode fails. The huge picture
    // also has a readable header, and the decode answers memFullErr.
    const Case cases[] = {
        {"empty.jpg", "", kBadImageErr, kBadImageErr},
        {"text.jpg", "not a picture at all", kBadImageErr, kBadImageErr},
        {"cut-header.jpg", sample.substr(0, 300), kBadImageErr, kBadImageErr},
        {"cut-scan.jpg", sample.substr(0, sample.size() / 2), noErr, kBadImageErr},
        {"huge.jpg", huge, noErr, memFullErr},
        {"cut.tif", readFile(kXImage / "video-001.tiff").substr(0, 2000), kBadImageErr, kBadImageErr},
        {"cut.png", readFile(kImaging / "branches.png").substr(0, 200), noErr, kBadImageErr},
    };
    for (const Case& c : cases) {
        const auto path = dir.write(c.name, c.bytes);
        ImageInfo info;
        EXPECT_EQ(ReadImageInfo(path, info), c.header) << c.name;
        // A new image for each case, so that a picture from an earlier case cannot be mistaken for
        // one left by a failed decode.
        QImage image;
        EXPECT_EQ(DecodeImage(path, image), c.decode) << c.name;
        if (c.decode != noErr) {
            EXPECT_TRUE(image.isNull()) << "a failure never comes with a picture: " << c.name;
        }
    }
    ImageInfo none;
    EXPECT_EQ(ReadImageInfo(dir / "missing.jpg", none), fnfErr);
}

TEST(ImageInfo, HostileExifBlocksDoNotCrash)
{
    // The result codes are ignored on purpose, since these files may be readable or not. The test
    // asks just that the three readers return, and a new file in the folder is picked up without a
    // change here.
    for (const auto& entry : std::filesystem::directory_iterator(kGoexif / "corrupt")) {
        ImageInfo info;
        ReadImageInfo(entry.path(), info);
        QImage image;
        DecodeImage(entry.path(), image);
        CIngesta::GetApp1Ptr(FileRef::fromPath(entry.path()));
        SUCCEED() << entry.path();
    }
}
