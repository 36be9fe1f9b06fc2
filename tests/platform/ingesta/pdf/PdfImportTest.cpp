/*
 * Exports a two-page PDF from two generated JPEGs and runs the import side on it: page counts,
 * page pictures and the check for PDFs of our own making. The fixture builds that file anew for
 * each test; rewritten() loads it into qpdf, lets a callback alter the objects and saves the
 * result under another name. PDFs installed on the system stand for files of other makers, while
 * missing, damaged and protected files show which error or default answer comes back.
 */
#include "platform/emitra/pdf/PdfExport.h"
#include "platform/ingesta/pdf/CPDFImport.h"
#include "platform/ingesta/pdf/PdfPages.h"

#include "PdfTestSupport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>

using namespace platform;
using namespace orvello::test::pdf;
using orvello::test::readFile;
using orvello::test::TempDir;

namespace {

FileRef ref(const std::filesystem::path& path)
{
    return FileRef::fromPath(path);
}

class PdfImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_ours = m_dir / "ours.pdf";
        // At 150 dpi the pictures give pages of 144 x 72 pt and 72 x 144 pt, which the picture
        // test relies on. A fatal failure in SetUp keeps the test body from running without the
        // file.
        ASSERT_EQ(pdf::ExportToPDF(
                      {ref(writeJpeg(m_dir / "a.jpg", 300, 150, 150)), ref(writeJpeg(m_dir / "b.jpg", 150, 300, 150))},
                      ref(m_ours), false, 0),
            noErr);
    }

    // Our PDF, passed through qpdf with a change made to it first.
    std::filesystem::path rewritten(
        const std::string& name, const std::function<void(QPDF&)>& change, bool compress = false)
    {
        QPDF document;
        document.processFile(m_ours.c_str());
        // The change works on the objects in memory, so it has to come before the writer runs;
        // m_ours itself stays as it was.
        change(document);
        const auto path = m_dir / name;
        QPDFWriter writer(document, path.c_str());
        writer.setCompressStreams(compress);
        // With qpdf_dl_none, stream data is copied as it stands. The compressed variant decodes
        // what it can and packs the streams again, so the marker no longer shows in the raw bytes.
        writer.setDecodeLevel(compress ? qpdf_dl_generalized : qpdf_dl_none);
        writer.write();
        return path;
    }

    TempDir m_dir;
    std::filesystem::path m_ours;
};

} // namespace

TEST_F(PdfImport, PageCountsOfOursAndOfShippedPdfs)
{
    EXPECT_EQ(pdf::getPDFNumOfPages(ref(m_ours)), 2);
    const auto shipped = shippedPdfs();
    // Guards the loop below, which would pass without checking anything if the list came back
    // empty.
    ASSERT_GT(shipped.size(), 50u);
    for (const auto& file : shipped)
        EXPECT_EQ(pdf::getPDFNumOfPages(ref(file)), pageCountOf(file)) << file;
}

TEST_F(PdfImport, UnreadableFilesCountNoPages)
{
    const std::string bytes = readFile(m_ours);
    const std::vector<std::filesystem::path> files = {
        m_dir / "gone.pdf",
        m_dir.write("empty.pdf", ""),
        m_dir.write("text.pdf", "hello, I am not a PDF"),
        m_dir.write("header-only.pdf", "%PDF-1.4\n"),
        m_dir / "folder.pdf",
        shippedProtectedPdf(),
    };
    // The list above holds just the path, so the folder must exist before the loop, or this case
    // would merely repeat the missing file.
    std::filesystem::create_directories(m_dir / "folder.pdf");
    for (const auto& file : files)
        EXPECT_EQ(pdf::getPDFNumOfPages(ref(file)), 0) << file;
    EXPECT_EQ(pdf::getPDFNumOfPagesFromData(QByteArray("%PDF-1.7\n1 0 obj\n<<")), 0);
}

TEST_F(PdfImport, PagePicturesWithinALimit)
{
    QImage image;
    // Pages count from 1. Page 1 is 300 x 150 at full size, so a limit of 240 scales it by 0.8 to
    // 240 x 120; a limit of -1 leaves the size alone.
    ASSERT_EQ(pdf::getNSImageFromPDFFSSpec(ref(m_ours), &image, 1, 240), noErr);
    EXPECT_EQ(image.width(), 240) << "the larger side takes the limit";
    EXPECT_EQ(image.height(), 120);
    ASSERT_EQ(pdf::getNSImageFromPDFFSSpec(ref(m_ours), &image, 2, -1), noErr);
    EXPECT_EQ(image.size(), QSize(150, 300)) << "72 x 144 pt at 150 dpi";
    ASSERT_EQ(pdf::getNSImageFromPDFFSSpec(ref(m_ours), &image, 1, 100000), noErr);
    EXPECT_EQ(image.width(), 300) << "a limit never enlarges beyond the full page";

    struct Case {
        const char* name;
        std::filesystem::path pdf;
        int page;
        OSErr expected;
    };
    const Case cases[] = {
        {"page 0", m_ours, 0, paramErr},
        {"beyond the last page", m_ours, 3, paramErr},
        {"missing file", m_dir / "gone.pdf", 1, fnfErr},
        {"not a PDF", m_dir.write("x.pdf", "nothing"), 1, ioErr},
        {"password", shippedProtectedPdf(), 1, permErr},
    };
    for (const Case& c : cases) {
        // Starts from a valid picture, so that isNull() proves the failed call cleared the
        // caller's image.
        image = QImage(1, 1, QImage::Format_RGB32);
        EXPECT_EQ(pdf::getNSImageFromPDFFSSpec(ref(c.pdf), &image, c.page, -1), c.expected) << c.name;
        EXPECT_TRUE(image.isNull()) << c.name;
    }
}

TEST_F(PdfImport, OnlyOurOwnPdfsCountAsOriginal)
{
    EXPECT_TRUE(CPDFImport::PDFQueryOriginal(ref(m_ours)));
    for (const auto& file : shippedPdfs())
        EXPECT_FALSE(CPDFImport::PDFQueryOriginal(ref(file))) << file;

    struct Case {
        const char* name;
        std::filesystem::path pdf;
        bool expected;
    };
    const Case cases[] = {
        {"rewritten unchanged", rewritten("same.pdf", [](QPDF&) {}), true},
        {"marker stream compressed",
            rewritten(
                "flate.pdf", [](QPDF&) {}, true),
            false},
        {"marker moved to page 2",
            rewritten("moved.pdf",
                [](QPDF& document) {
                    // Both handles are taken before either page changes; otherwise the second
                    // replaceKey would give page 2 its own contents back.
                    auto pages = document.getAllPages();
                    auto first = pages[0].getKey("/Contents");
                    auto second = pages[1].getKey("/Contents");
                    pages[0].replaceKey("/Contents", second);
                    pages[1].replaceKey("/Contents", first);
                }),
            false},
        {"marker without its name",
            rewritten("bare.pdf",
                [](QPDF& document) {
                    QPDFObjectHandle page = document.getAllPages()[0];
                    auto contents = page.getKey("/Contents");
                    // The first stream of the /Contents array carries the marker. Null filter and
                    // parameters declare the new bytes as unencoded, so a bare % is what the query
                    // finds.
                    contents.getArrayItem(0).replaceStreamData(
                        "%\n", QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
                }),
            false},
        {"protected", shippedProtectedPdf(), false},
        {"missing", m_dir / "gone.pdf", false},
        {"not a PDF", m_dir.write("text.pdf", "% TAMIX_PFINF_TYPE1\n"), false},
        {"a folder", m_dir.path(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPDFImport::PDFQueryOriginal(ref(c.pdf)), c.expected) << c.name;

    EXPECT_TRUE(CPDFImport::PDFQueryOriginalData(readFile(m_ours)));
    EXPECT_FALSE(CPDFImport::PDFQueryOriginalData(readFile(m_ours).substr(0, 300)));
}
