// Every page size and resolution a printer model offers can be saved in
// every format: large scanned pages, written by the scanner's own page
// writer, saved as PDF, JPEG and TIFF. Each page size is a test of its own
// so that they run side by side.
#include "platform/acquira/PageWriter.h"
#include "platform/acquira/SheetSizes.h"
#include "platform/emitra/CEmitra.h"
#include "platform/emitra/pdf/PdfExportSettings.h"
#include "platform/ingesta/ImageDecoder.h"
#include "platform/ingesta/ImageFormat.h"
#include "platform/ingesta/ImageInfo.h"

#include "PdfTestSupport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <cmath>

using namespace platform;
using orvello::test::TempDir;

namespace {

struct BigPage {
    const char* label;
    double widthMM;
    double heightMM;
    int dpi;
    int channels; // 3 colour, 1 grey
    int pixels(double mm) const { return int(std::lround(mm / 25.4 * dpi)); }
    int width() const { return pixels(widthMM); }
    int height() const { return pixels(heightMM); }
};

std::string nameOf(const testing::TestParamInfo<BigPage>& info)
{
    return info.param.label;
}

// The sample of a page of `width` x `height` at (x, y): white paper with a
// dark diagonal band and a grey frame, so that nothing compresses to nothing
// and a misplaced row shows.
std::uint8_t sampleAt(int x, int y, int channel, int width, int height)
{
    if (x < 40 || y < 40 || x >= width - 40 || y >= height - 40)
        return 128;
    const int band = (x - int(std::int64_t(y) * width / height)) & 1023;
    return band < 64 ? std::uint8_t(20 + 40 * channel + (x & 15)) : 250;
}

// A page as a scan writes it: the device's rows through the page writer, in
// reads that end anywhere in a row.
FileRef scannedPage(const std::filesystem::path& folder, const BigPage& page)
{
    acquira::PageFormat format;
    format.width = page.width();
    format.height = page.height();
    format.channels = page.channels;
    format.depth = 8;
    format.bytesPerLine = int(format.pixelBytesPerLine());
    format.dpi = page.dpi;
    OSErr error = noErr;
    auto writer = acquira::PageWriter::create(folder, format, 0, std::nullopt, &error);
    EXPECT_TRUE(writer) << error;
    if (!writer)
        return {};
    const std::size_t rowBytes = format.pixelBytesPerLine();
    constexpr int kRowsPerRead = 32;
    std::vector<std::uint8_t> rows(rowBytes * kRowsPerRead);
    for (int top = 0; top < format.height; top += kRowsPerRead) {
        const int count = std::min(kRowsPerRead, format.height - top);
        for (int r = 0; r < count; ++r) {
            std::uint8_t* out = rows.data() + std::size_t(r) * rowBytes;
            for (int x = 0; x < format.width; ++x) {
                for (int c = 0; c < page.channels; ++c)
                    *out++ = sampleAt(x, top + r, c, format.width, format.height);
            }
        }
        // Reads of an odd size, as the device delivers them.
        const std::size_t bytes = std::size_t(count) * rowBytes;
        const std::size_t half = bytes / 2 + 1;
        EXPECT_EQ(writer->append(rows.data(), half), noErr);
        EXPECT_EQ(writer->append(rows.data() + half, bytes - half), noErr);
    }
    unsigned number = 1;
    FileRef written;
    EXPECT_EQ(writer->commit("IMG_", number, &written), noErr);
    return written;
}

class BigPageSave : public testing::TestWithParam<BigPage> {
protected:
    TempDir m_dir;
};

} // namespace

TEST_P(BigPageSave, SavesAsPdfJpegAndTiff)
{
    const BigPage& page = GetParam();
    ASSERT_TRUE(ingesta::WithinDecodeLimits(page.width(), page.height()));
    std::filesystem::create_directories(m_dir / "SCN");
    std::filesystem::create_directories(m_dir / "saved");
    const FileRef scan = scannedPage(m_dir / "SCN", page);
    ASSERT_FALSE(scan.name.empty());
    ingesta::ImageInfo scanned;
    ASSERT_EQ(ingesta::ReadImageInfo(scan.path(), scanned), noErr);
    ASSERT_EQ(scanned.width, page.width());
    ASSERT_EQ(scanned.height, page.height());

    const FSSpec pdf {m_dir / "saved", "page.pdf"};
    ASSERT_EQ(CEmitra::ExportToPDF({scan}, pdf, false, 0), noErr);
    EXPECT_EQ(orvello::test::pdf::pageCountOf(pdf.path()), 1);
    // pdfimages -list: "page num type width height color comp bpc enc ..."
    const auto listed = orvello::test::pdf::runTool(QStringLiteral("pdfimages"), {"-list", pdf.qpath()});
    ASSERT_EQ(listed.exitCode, 0);
    const QStringList lines = QString::fromStdString(listed.output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << listed.output;
    const QStringList image = lines[2].split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    ASSERT_GE(image.size(), 9);
    EXPECT_EQ(image[3].toInt(), page.width());
    EXPECT_EQ(image[4].toInt(), page.height());
    EXPECT_EQ(image[5], page.channels == 3 ? "rgb" : "gray");
    EXPECT_EQ(image[8], "image") << "stored losslessly";

    for (const char* extension : {".jpg", ".tif"}) {
        SCOPED_TRACE(extension);
        const FSSpec saved {m_dir / "saved", std::string("page") + extension};
        ASSERT_EQ(CEmitra::ConvertFile(scan, saved), noErr);
        ingesta::ImageInfo info;
        ASSERT_EQ(ingesta::ReadImageInfo(saved.path(), info), noErr);
        EXPECT_EQ(info.width, page.width());
        EXPECT_EQ(info.height, page.height());
        EXPECT_EQ(info.depth, page.channels == 3 ? 24 : 40);
        EXPECT_EQ(std::lround(info.xResolution), page.dpi);
    }
    // The JPEG as the page of a high-compression PDF: read whole, then brought to 150 dpi.
    const FSSpec compressed {m_dir / "saved", "compressed.pdf"};
    pdf::SetPDFCompressionMode(1);
    const OSErr highCompression = CEmitra::ExportToPDF({FSSpec {m_dir / "saved", "page.jpg"}}, compressed, false, 0);
    pdf::SetPDFCompressionMode(0);
    ASSERT_EQ(highCompression, noErr);
    EXPECT_EQ(orvello::test::pdf::pageCountOf(compressed.path()), 1);

    // The TIFF is lossless: its samples are the scan's.
    QImage reread;
    ASSERT_EQ(ingesta::DecodeImage(m_dir / "saved/page.tif", reread), noErr);
    for (const QPoint at : {QPoint(0, 0), QPoint(page.width() / 2, page.height() / 2),
             QPoint(page.width() - 1, page.height() - 1), QPoint(700, 300)}) {
        const QRgb pixel = reread.pixel(at);
        const int blue = page.channels == 3 ? 2 : 0;
        EXPECT_EQ(qRed(pixel), sampleAt(at.x(), at.y(), 0, page.width(), page.height())) << at.x() << "," << at.y();
        EXPECT_EQ(qBlue(pixel), sampleAt(at.x(), at.y(), blue, page.width(), page.height()));
    }
}

// A4 at the two highest flatbed resolutions, and the largest page: the
// two-part stitch of two A4-length, Letter-width halves at 1200 dpi.
INSTANTIATE_TEST_SUITE_P(ModelsSizesAndResolutions, BigPageSave,
    testing::Values(BigPage {"A4_600dpi_colour", 210, 297, 600, 3}, BigPage {"A4_600dpi_grey", 210, 297, 600, 1},
        BigPage {"A4_1200dpi_colour", 210, 297, 1200, 3}, BigPage {"A4_1200dpi_grey", 210, 297, 1200, 1},
        BigPage {"stitched_A4_length_1200dpi_colour", 2 * 215.9, 297, 1200, 3},
        BigPage {"stitched_A4_length_1200dpi_grey", 2 * 215.9, 297, 1200, 1}),
    nameOf);

TEST(BigPageBound, TheLargestPageAModelMakesIsWithinTheDecodingBound)
{
    const auto half = acquira::SheetSizeArea(21);
    ASSERT_TRUE(half);
    const double widthMM = 2 * half->width();
    const double heightMM = half->height();
    const auto pixels = [](double mm) { return std::int64_t(std::lround(mm / 25.4 * 1200)); };
    EXPECT_LE(pixels(widthMM) * pixels(heightMM), ingesta::kLargestPagePixels);
    EXPECT_TRUE(ingesta::WithinDecodeLimits(pixels(widthMM), pixels(heightMM)));
}
