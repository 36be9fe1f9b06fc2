/*
 * Feeds raw scan lines to PageWriter and reads the finished files back to compare pixels, names
 * and numbering. A page goes through create(), any number of append() calls and one commit(),
 * which gives the file its final name and moves the caller's counter on. A writer that is
 * destroyed without a commit must leave nothing in the folder. TurnPixels is checked separately on
 * a small array.
 */
#include "ScannerFixture.h"

#include "platform/acquira/PageWriter.h"

#include <cstring>
#include <tiffio.h>

namespace orvello::test {
namespace {

using namespace platform::acquira;

// Returns one byte vector per image row, without the padding of the scan lines. A file that cannot
// be opened gives an empty list, so callers check the row count before they index.
std::vector<std::vector<std::uint8_t>> readTiffRows(const std::filesystem::path& file)
{
    std::vector<std::vector<std::uint8_t>> rows;
    TIFF* tiff = TIFFOpen(file.c_str(), "r");
    if (!tiff)
        return rows;
    std::uint32_t height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    for (std::uint32_t y = 0; y < height; ++y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(TIFFScanlineSize(tiff)));
        TIFFReadScanline(tiff, row.data(), y, 0);
        rows.push_back(row);
    }
    TIFFClose(tiff);
    return rows;
}

TEST(TurnPixelsTest, QuarterTurnsClockwise)
{
    // 3 x 2:  1 2 3
    //         4 5 6
    const std::vector<std::uint8_t> pixels {1, 2, 3, 4, 5, 6};
    // One turn makes the left column, read from bottom to top, the first row: 1 over 4 becomes 4
    // 1, and the width goes from 3 to 2. Three turns start with the right column read downwards, 3
    // 6.
    const struct {
        int turns;
        int width;
        std::vector<std::uint8_t> expected;
    } cases[] = {
        {0, 3, {1, 2, 3, 4, 5, 6}},
        {1, 2, {4, 1, 5, 2, 6, 3}},
        {2, 3, {6, 5, 4, 3, 2, 1}},
        {3, 2, {3, 6, 2, 5, 1, 4}},
    };
    for (const auto& c : cases) {
        // Starts at 0, which is no valid answer, so the check below shows that the call has set
        // it.
        int width = 0;
        EXPECT_EQ(TurnPixels(pixels, 3, 2, 1, c.turns, &width), c.expected) << c.turns;
        EXPECT_EQ(width, c.width);
    }
}

TEST(PageWriterTest, RowsSplitAcrossReadsAndPaddingAreWrittenWhole)
{
    TempDir dir;
    // The members are width, height, samples per pixel, bits per sample and bytes per line, then
    // the resolution. The line length may exceed the pixel bytes, as it does here.
    PageFormat format {3, 2, 3, 8, 12, 300}; // 9 pixel bytes + 3 padding per line
    platform::OSErr error = platform::noErr;
    auto writer = PageWriter::create(dir.path(), format, 0, std::nullopt, &error);
    ASSERT_TRUE(writer) << error;
    std::vector<std::uint8_t> data(24);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i);
    // The 24 bytes arrive as four reads of 5 and one of 4. The second line starts at byte 12, in
    // the middle of the third read (bytes 10 to 14), so the writer has to carry partial lines over
    // between calls.
    for (std::size_t at = 0; at < data.size(); at += 5)
        ASSERT_EQ(writer->append(data.data() + at, std::min<std::size_t>(5, data.size() - at)), platform::noErr);
    unsigned next = 0;
    platform::FileRef page;
    ASSERT_EQ(writer->commit("IMG", next, &page), platform::noErr);
    EXPECT_EQ(page.name, "IMG0000.tif");
    EXPECT_EQ(next, 1u);
    const auto rows = readTiffRows(page.path());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<std::uint8_t> {0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // Each byte holds its own offset, so a row starting with 12 proves that the padding bytes 9 to
    // 11 were skipped.
    EXPECT_EQ(rows[1], (std::vector<std::uint8_t> {12, 13, 14, 15, 16, 17, 18, 19, 20}));
    // The page is the only file left: no temporary file may remain after the commit.
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string> {"IMG0000.tif"}));
}

TEST(PageWriterTest, PagesOfManyStripsComeOutWholeWithTheirHeight)
{
    // Rows of 40,000 bytes: a few rows to a strip, the reads ending anywhere in a row.
    constexpr int kWidth = 40000;
    constexpr int kRows = 20;
    // A read of 70001 bytes ends 30001 bytes into the second row, so partial rows have to be
    // carried on. A height of -1 means it is not known in advance and must come from the rows
    // received. In the first case append() still accepts the 21st row, but the page keeps 20.
    const struct {
        const char* name;
        int announcedHeight;
        int rowsSent; // one beyond the announced height is not part of the page
        std::size_t readBytes;
    } cases[] = {{"known height", kRows, kRows + 1, 70001}, {"height unknown until the end", -1, kRows, 70001},
        {"whole strips in one read", kRows, kRows, std::size_t(kWidth) * kRows},
        {"whole strips, height unknown", -1, kRows, std::size_t(kWidth) * kRows}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        PageFormat format {kWidth, c.announcedHeight, 1, 8, kWidth, 300};
        auto writer = PageWriter::create(dir.path(), format, 0, std::nullopt, nullptr);
        ASSERT_TRUE(writer);
        std::vector<std::uint8_t> data(static_cast<std::size_t>(kWidth) * c.rowsSent);
        // The row number is added to tell rows apart. Row y starts with 193 * y modulo 256, that
        // is 0, 193, 130, 67, 4 and so on. With i * 7 alone, rows 0 and 4 would be identical and a
        // swap between them would go unseen.
        for (std::size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<std::uint8_t>(i * 7 + i / kWidth);
        for (std::size_t at = 0; at < data.size(); at += c.readBytes)
            ASSERT_EQ(writer->append(data.data() + at, std::min(c.readBytes, data.size() - at)), platform::noErr);
        unsigned next = 0;
        platform::FileRef page;
        ASSERT_EQ(writer->commit("IMG", next, &page), platform::noErr);
        const auto rows = readTiffRows(page.path());
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(kRows));
        for (int y = 0; y < kRows; ++y)
            ASSERT_TRUE(std::equal(rows[y].begin(), rows[y].end(), data.begin() + std::size_t(y) * kWidth)) << y;
    }
}

// Samples go in and come back in the machine's own byte order. Values with two different bytes,
// such as 0x0102, would show a swap, which 0xFFFF could not.
TEST(PageWriterTest, SixteenBitSamplesKeepTheirValues)
{
    TempDir dir;
    const std::vector<std::uint16_t> samples {0x0102, 0xA0B0, 0xFFFF, 0x0001};
    PageFormat format {2, 2, 1, 16, 4, 0};
    auto writer = PageWriter::create(dir.path(), format, 0, std::nullopt, nullptr);
    ASSERT_TRUE(writer);
    ASSERT_EQ(writer->append(reinterpret_cast<const std::uint8_t*>(samples.data()), 8), platform::noErr);
    unsigned next = 0;
    platform::FileRef page;
    ASSERT_EQ(writer->commit("IMG", next, &page), platform::noErr);
    const auto rows = readTiffRows(page.path());
    ASSERT_EQ(rows.size(), 2u);
    // The rows are plain bytes, so they are copied into 16-bit storage rather than read through a
    // cast pointer. Each row gives two samples.
    std::uint16_t read[4];
    std::memcpy(read, rows[0].data(), 4);
    std::memcpy(read + 2, rows[1].data(), 4);
    EXPECT_EQ(std::vector<std::uint16_t>(read, read + 4), samples);
}

TEST(PageWriterTest, ShortOrAbandonedPageLeavesNoFile)
{
    TempDir dir;
    PageFormat format {4, 4, 1, 8, 4, 0};
    {
        auto writer = PageWriter::create(dir.path(), format, 0, std::nullopt, nullptr);
        ASSERT_TRUE(writer);
        const std::uint8_t rows[8] = {};
        ASSERT_EQ(writer->append(rows, sizeof rows), platform::noErr);
        unsigned next = 0;
        // Only 8 of the 16 bytes, two rows of four, have arrived, so the commit has to fail.
        EXPECT_NE(writer->commit("IMG", next, nullptr), platform::noErr);
    }
    {
        // This writer gets one row and no commit. The end of the block destroys it before the
        // folder is looked at.
        auto writer = PageWriter::create(dir.path(), format, 0, std::nullopt, nullptr);
        ASSERT_TRUE(writer);
        const std::uint8_t row[4] = {};
        ASSERT_EQ(writer->append(row, sizeof row), platform::noErr);
    }
    EXPECT_TRUE(namesIn(dir.path()).empty());
}

TEST(PageWriterTest, TakesTheNextFreeNumberWithoutReplacing)
{
    TempDir dir;
    dir.write("IMG0003.tif", "older");
    PageFormat format {1, 1, 1, 8, 1, 0};
    // The counter is both input and output: 3 is taken, so the page gets 4 and the counter is left
    // at 5 for the next page.
    unsigned next = 3;
    platform::FileRef page;
    auto writer = PageWriter::create(dir.path(), format, 0, std::nullopt, nullptr);
    const std::uint8_t pixel = 7;
    ASSERT_EQ(writer->append(&pixel, 1), platform::noErr);
    ASSERT_EQ(writer->commit("IMG", next, &page), platform::noErr);
    EXPECT_EQ(page.name, "IMG0004.tif");
    EXPECT_EQ(next, 5u);
    EXPECT_EQ(readFile(dir / "IMG0003.tif"), "older");
}

TEST(PageWriterTest, JpegWhenAQualityIsGiven)
{
    TempDir dir;
    PageFormat format {8, 8, 3, 8, 24, 150};
    // A quality in place of std::nullopt selects JPEG, and with it the .jpg ending.
    auto writer = PageWriter::create(dir.path(), format, 0, 85, nullptr);
    ASSERT_TRUE(writer);
    const std::vector<std::uint8_t> data(24 * 8, 128);
    ASSERT_EQ(writer->append(data.data(), data.size()), platform::noErr);
    unsigned next = 0;
    platform::FileRef page;
    ASSERT_EQ(writer->commit("IMG", next, &page), platform::noErr);
    EXPECT_EQ(page.name, "IMG0000.jpg");
    const std::string bytes = readFile(page.path());
    ASSERT_GE(bytes.size(), 2u);
    // Every JPEG file begins with the bytes FF D8, so this checks the content and not just the
    // name.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xD8);
}

TEST(PageWriterTest, RefusesAFolderItCannotWriteTo)
{
    platform::OSErr error = platform::noErr;
    // The failure has to show at creation, before any pixels are sent, as an empty result together
    // with an error code.
    EXPECT_FALSE(PageWriter::create("/nonexistent/folder", PageFormat {1, 1, 1, 8, 1, 0}, 0, std::nullopt, &error));
    EXPECT_NE(error, platform::noErr);
}

} // namespace
} // namespace orvello::test
