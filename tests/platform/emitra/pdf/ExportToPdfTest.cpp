/*
 * Exports pictures to PDF and takes the result apart again with command-line tools, comparing
 * embedded bytes, decoded pixels, encodings, page sizes and text with what went in. Sources live
 * in "in", finished PDFs in "out" and extracted pictures in "scratch", so the number of files in
 * "out" reveals leftovers. Compression mode, export options and the page preparer are set through
 * free functions and outlast an export, which is why the fixture resets them around each test.
 */
#include "platform/emitra/pdf/PdfExport.h"
#include "platform/foundation/SafeFile.h"

#include "ExportTestHelpers.h"
#include "PdfTestSupport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QImageReader>
#include <fstream>
#include <sstream>

using namespace platform;
using namespace orvello::test::pdf;
using orvello::test::readFile;
using orvello::test::TempDir;

namespace {

class ExportToPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Puts the shared settings into a known state, whatever ran before in the same process.
        pdf::SetPDFCompressionMode(0);
        pdf::SetPDFExportOption(0);
        pdf::SetPDFPagePreparer({});
        std::filesystem::create_directories(m_dir / "in");
        std::filesystem::create_directories(m_dir / "out");
    }
    void TearDown() override
    {
        // Runs even when a test stops at a fatal assertion. The preparer of one test refers to
        // that test's local variables, so it must not stay installed for the next.
        pdf::SetPDFCompressionMode(0);
        pdf::SetPDFExportOption(0);
        pdf::SetPDFPagePreparer({});
    }
    std::filesystem::path in(const std::string& name) const { return m_dir / "in" / name; }
    std::filesystem::path out(const std::string& name) const { return m_dir / "out" / name; }
    std::filesystem::path outFolder() const { return m_dir / "out"; }
    // Gives just a path; embeddedImages creates the folder when it extracts into it.
    std::filesystem::path scratch(const std::string& name) const { return m_dir / "scratch" / name; }

    TempDir m_dir;
};

} // namespace

TEST_F(ExportToPdf, JpegPagesAreEmbeddedByteForByte)
{
    // The pages differ in size, colour and resolution, one of them with 0 dpi, so a mixed-up order
    // or a re-encoded page cannot match by chance.
    const std::vector<std::filesystem::path> pages = {
        writeJpeg(in("colour.jpg"), 620, 877, 75),
        writeJpeg(in("grey.jpg"), 300, 200, 0, true),
        writeJpeg(in("colour2.jpg"), 64, 48, 300),
    };
    ASSERT_EQ(pdf::ExportToPDF(refs(pages), ref(out("doc.pdf")), false, 0), noErr);
    expectOurShape(out("doc.pdf"));
    EXPECT_EQ(pageCountOf(out("doc.pdf")), 3);

    const auto images = embeddedImages(out("doc.pdf"), scratch("images"));
    ASSERT_EQ(images.size(), pages.size());
    // Relies on the extracted pictures coming in page order, one for each page.
    for (size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(readFile(images[i]), readFile(pages[i])) << "page " << i + 1;
    EXPECT_EQ(filesIn(outFolder()), 1) << "no scratch file left beside the PDF";
}

namespace {

// A JPEG that states no resolution: Qt's file without its JFIF segment.
std::filesystem::path writeJpegWithoutResolution(const std::filesystem::path& path, int width, int height)
{
    writeJpeg(path, width, height, 300);
    std::string bytes = readFile(path);
    // Bytes 0 and 1 are the start marker, and bytes 2 and 3 the first segment's marker, where 0xE0
    // means APP0. Without that segment the file stays as it is. The casts matter because char may
    // be signed.
    if (bytes.size() > 4 && static_cast<unsigned char>(bytes[3]) == 0xE0) {
        // The length is big-endian and counts its own two bytes but not the marker's two. For 00
        // 10 it is 16, so 18 bytes go, starting at offset 2, and the next segment follows the
        // start marker directly.
        const size_t length = size_t(static_cast<unsigned char>(bytes[4]) << 8 | static_cast<unsigned char>(bytes[5]));
        bytes.erase(2, 2 + length);
    }
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the path is handed on.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

// pdfimages -list: one line per image with its size and encoding.
struct ListedImage {
    int width = 0;
    int height = 0;
    std::string encoding;
};

std::vector<ListedImage> listImages(const std::filesystem::path& pdf)
{
    const ToolResult list =
        runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), QString::fromStdString(pdf.string())});
    std::vector<ListedImage> images;
    std::istringstream lines(list.output);
    std::string line;
    int row = 0;
    while (std::getline(lines, line)) {
        if (row++ < 2)
            continue; // header and rule
        std::istringstream fields(line);
        std::string page, number, type, color, components, bpc;
        ListedImage image;
        // The columns are separated by blanks and must be read in this order. From "1 0 image 1200
        // 900 gray 1 1 ccitt" come width 1200, height 900 and encoding ccitt; the other fields are
        // read just to get past them.
        fields >> page >> number >> type >> image.width >> image.height >> color >> components >> bpc >> image.encoding;
        images.push_back(image);
    }
    return images;
}

QImage pixelsOf(const std::string& file)
{
    // Brings both sides of a comparison to one format, because QImages in different formats are
    // unequal even when they show the same colours.
    return QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST_F(ExportToPdf, PageSizeFollowsThePicturesResolution)
{
    // The expected size is pixels / dpi * 72 points: 600 / 300 * 72 = 144 by 300 / 300 * 72 = 72.
    // A picture that states no resolution counts as 72 dpi, so 100 x 50 pixels become 100 x 50
    // points.
    struct Case {
        const char* name;
        std::filesystem::path picture;
        std::string size;
    };
    const Case cases[] = {
        {"JPEG at 300 dpi", writeJpeg(in("a.jpg"), 600, 300, 300), "144 x 72"},
        {"JPEG without resolution", writeJpegWithoutResolution(in("b.jpg"), 100, 50), "100 x 50"},
        {"PNG at 150 dpi", writePicture(in("c.png"), patternPicture(300, 150), "png", 150), "144 x 72"},
        {"TIFF at 200 dpi", writePicture(in("d.tif"), patternPicture(400, 200), "tiff", 200), "144 x 72"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name becomes the file name, so names must be unique and free of slashes; a
        // repeated one would meet a destination that is already taken.
        const auto target = out(std::string(c.name) + ".pdf");
        ASSERT_EQ(pdf::ExportToPDF({ref(c.picture)}, ref(target), false, 0), noErr);
        EXPECT_EQ(pageSizes(target), std::vector<std::string> {c.size});
    }
}

TEST_F(ExportToPdf, OtherPicturesKeepEveryPixel)
{
    // A true one-channel picture, so that grey input is covered next to the two colour ones.
    QImage grey = patternPicture(120, 90).convertToFormat(QImage::Format_Grayscale8);
    const std::vector<std::filesystem::path> pages = {
        writePicture(in("colour.png"), patternPicture(123, 77), "png", 300),
        writePicture(in("grey.png"), grey, "png", 300),
        writePicture(in("colour.tif"), patternPicture(64, 64), "tiff", 300),
    };
    ASSERT_EQ(pdf::ExportToPDF(refs(pages), ref(out("lossless.pdf")), false, 0), noErr);
    expectOurShape(out("lossless.pdf"));
    const auto listed = listImages(out("lossless.pdf"));
    ASSERT_EQ(listed.size(), 3u);
    for (const auto& image : listed)
        EXPECT_EQ(image.encoding, "image") << "Flate, not JPEG";
    // With -png the tool decodes the pictures, which is why pixels are compared here and not file
    // bytes as for JPEG.
    const auto extracted = embeddedImages(out("lossless.pdf"), scratch("png"), "-png");
    ASSERT_EQ(extracted.size(), 3u);
    for (size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(pixelsOf(extracted[i]), pixelsOf(pages[i].string())) << pages[i];
}

TEST_F(ExportToPdf, BilevelPagesAreCcittWhereThatIsSmaller)
{
    const QImage bilevel = bilevelPicture(1200, 900);
    const auto page = writePicture(in("lineart.tif"), bilevel, "tiff", 300);
    ASSERT_EQ(pdf::ExportToPDF({ref(page)}, ref(out("lineart.pdf")), false, 0), noErr);
    expectOurShape(out("lineart.pdf"));
    const auto listed = listImages(out("lineart.pdf"));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].encoding, "ccitt");
    const auto extracted = embeddedImages(out("lineart.pdf"), scratch("png"), "-png");
    ASSERT_EQ(extracted.size(), 1u);
    // CCITT coding is lossless, so the decoded page must equal the source in every pixel, with
    // black and white not exchanged.
    EXPECT_EQ(pixelsOf(extracted[0]), bilevel.convertToFormat(QImage::Format_RGB32));
}

TEST_F(ExportToPdf, HighCompressionBringsPagesToAtMost150DpiJpeg)
{
    pdf::SetPDFCompressionMode(1);
    // At 300 dpi, halving to 150 turns 1200 pixels into 600 and 600 into 300. The 100 dpi picture
    // is already below the limit and keeps its 200 pixels, and the bilevel one keeps its 600.
    const std::vector<std::filesystem::path> pages = {
        writeJpeg(in("scan.jpg"), 1200, 600, 300),
        writePicture(in("scan.png"), patternPicture(600, 300), "png", 300),
        writePicture(in("low.png"), patternPicture(200, 100), "png", 100),
        writePicture(in("lineart.tif"), bilevelPicture(600, 300), "tiff", 300),
    };
    ASSERT_EQ(pdf::ExportToPDF(refs(pages), ref(out("small.pdf")), false, 0), noErr);
    expectOurShape(out("small.pdf"));
    const auto listed = listImages(out("small.pdf"));
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[0].encoding, "jpeg");
    EXPECT_EQ(listed[0].width, 600);
    EXPECT_EQ(listed[1].encoding, "jpeg");
    EXPECT_EQ(listed[1].width, 300);
    EXPECT_EQ(listed[2].width, 200) << "never enlarged";
    EXPECT_NE(listed[3].encoding, "jpeg") << "bilevel pages stay lossless";
    EXPECT_EQ(listed[3].width, 600);
    // Page size still follows the source's resolution, not the reduced pixel count: 1200 / 300 *
    // 72 = 288 points, although 600 pixels are now embedded. The low-resolution page gives 200 /
    // 100 * 72 = 144.
    EXPECT_EQ(
        pageSizes(out("small.pdf")), (std::vector<std::string> {"288 x 144", "144 x 72", "144 x 72", "144 x 72"}));
}

TEST_F(ExportToPdf, FailuresAnswerACodeAndLeaveNoFile)
{
    // Stands first in the lists with a bad source, so the export has to deal with a usable page
    // before the one that fails.
    const auto good = writeJpeg(in("good.jpg"), 40, 30, 72);
    // The extension promises a JPEG, so the refusal has to come from the content.
    const auto text = m_dir.write("in/notes.jpg", "not a picture at all");
    // This file is there from the start, which is why the count in the loop is 1 and not 0.
    m_dir.write("out/taken.pdf", "someone's file");
    struct Case {
        const char* name;
        std::vector<std::filesystem::path> sources;
        std::filesystem::path destination;
        OSErr expected;
    };
    const Case cases[] = {
        {"missing source", {good, in("gone.jpg")}, out("a.pdf"), fnfErr},
        {"not a picture", {good, text}, out("b.pdf"), ioErr},
        {"destination taken", {good}, out("taken.pdf"), dupFNErr},
        {"no sources", {}, out("c.pdf"), paramErr},
        {"no destination folder", {good}, m_dir / "nowhere" / "d.pdf", fnfErr},
    };
    // The cases share the output folder, so one leftover would also fail the count in every later
    // case.
    for (const Case& c : cases) {
        EXPECT_EQ(pdf::ExportToPDF(refs(c.sources), ref(c.destination), false, 0), c.expected) << c.name;
        EXPECT_EQ(filesIn(outFolder()), 1) << c.name;
    }
    EXPECT_EQ(readFile(out("taken.pdf")), "someone's file");
}

TEST_F(ExportToPdf, SearchablePagesCarryTheirWordsAsInvisibleText)
{
    const auto page =
        writePicture(in("letter.png"), textPage({"ORVELLO SCANNER", "QUARTERLY REPORT"}, 300), "png", 300);
    // A picture without words, which must pass through a searchable export unchanged.
    const auto photo = writeJpeg(in("photo.jpg"), 200, 100, 300);
    ASSERT_EQ(pdf::ExportToPDF({ref(page), ref(photo)}, ref(out("search.pdf")), true, 0), noErr);
    expectOurShape(out("search.pdf"));
    const std::string text = textOf(out("search.pdf"));
    for (const char* word : {"ORVELLO", "SCANNER", "QUARTERLY", "REPORT"})
        EXPECT_NE(text.find(word), std::string::npos) << word << " in: " << text;

    const std::string bytes = readFile(out("search.pdf"));
    // Searches the raw bytes, so the text layer has to be stored uncompressed. BT begins a text
    // object, and 3 Tr selects the rendering mode that neither fills nor strokes, which makes the
    // text invisible but still searchable.
    const size_t layer = bytes.find("stream\nBT\n3 Tr\n");
    ASSERT_NE(layer, std::string::npos) << "a separate content stream that starts with BT";
    const std::string stream = bytes.substr(layer, bytes.find("endstream", layer) - layer);
    // The text must be shown as hexadecimal strings, which close with ">". A literal string would
    // open with a parenthesis, so none may occur in the layer.
    EXPECT_NE(stream.find("> Tj\n"), std::string::npos);
    EXPECT_EQ(stream.find('('), std::string::npos) << "no literal strings";
    // The photo is still embedded as it was.
    const auto images = embeddedImages(out("search.pdf"), scratch("images"));
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(readFile(images[1]), readFile(photo));
}

TEST_F(ExportToPdf, CorrectionRunsOnACopyThroughThePreparer)
{
    const auto page = writeJpeg(in("tilted.jpg"), 80, 40, 300);
    // A copy may take over the read-only mode, so this also checks that the preparer can still
    // replace it.
    std::filesystem::permissions(page, std::filesystem::perms(0444));
    const std::string original = readFile(page);
    // Grey and upright where the source is coloured and wide, so the extracted picture shows
    // clearly which of the two was embedded.
    const auto corrected = writeJpeg(in("corrected.jpg"), 40, 80, 300, true);
    struct Call {
        std::string extension;
        int region;
        int bits;
    };
    std::vector<Call> calls;
    // Stands in for the real correction: it records what it was asked and puts the prepared
    // picture in place of the copy. The captures are by reference, so it must not be called after
    // this test returns.
    pdf::SetPDFPagePreparer([&](const std::filesystem::path& copy, int region, int bits) {
        calls.push_back({copy.extension().string(), region, bits});
        // Rewritten as the correction does, though the picture is read-only.
        return WriteFileReplacing(copy, readFile(corrected));
    });

    // Without correction bits the preparer is not asked.
    ASSERT_EQ(pdf::ExportToPDF({ref(page)}, ref(out("plain.pdf")), false, 14), noErr);
    // The region 14 was passed, but with the export options at 0 that alone does not start a
    // correction.
    EXPECT_TRUE(calls.empty());

    // The extra 1 is an option bit that is not a correction. The preparer must receive 6, the two
    // correction flags together, and not the full 7.
    pdf::SetPDFExportOption(pdf::kCorrectTilt | pdf::kCorrectTextDirection | 1);
    ASSERT_EQ(pdf::ExportToPDF({ref(page)}, ref(out("corrected.pdf")), false, 14), noErr);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].extension, ".jpg");
    EXPECT_EQ(calls[0].region, 14);
    EXPECT_EQ(calls[0].bits, 6);
    const auto images = embeddedImages(out("corrected.pdf"), scratch("images"));
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(readFile(images[0]), readFile(corrected));
    EXPECT_EQ(readFile(page), original) << "the picture itself is never changed";
    // The two files are plain.pdf and corrected.pdf, so the working copy was removed.
    EXPECT_EQ(filesIn(outFolder()), 2) << "the corrected copy is gone";

    // A correction that fails leaves the page as scanned.
    pdf::SetPDFPagePreparer([](const std::filesystem::path&, int, int) { return ioErr; });
    // The preparer's ioErr is not passed on: the export still answers noErr and embeds the
    // untouched source.
    ASSERT_EQ(pdf::ExportToPDF({ref(page)}, ref(out("uncorrected.pdf")), false, 0), noErr);
    const auto kept = embeddedImages(out("uncorrected.pdf"), scratch("kept"));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(readFile(kept[0]), original);
    EXPECT_EQ(filesIn(outFolder()), 3);
}
