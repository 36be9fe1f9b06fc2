/*
 * Appends the pages of one PDF to another with AddToPDF and judges the outcome from rendered
 * pages, embedded picture bytes, page counts and file permissions. The fixture first exports a
 * two-page original, alone in the "docs" folder, and a one-page PDF outside it. Since the append
 * changes the original in place, a test that compares old and new reads the old state before the
 * call. A count of one file in "docs" afterwards shows that nothing was left beside the original.
 */
#include "platform/emitra/pdf/PdfExport.h"

#include "ExportTestHelpers.h"
#include "PdfTestSupport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace orvello::test::pdf;
using orvello::test::readFile;
using orvello::test::TempDir;

namespace {

// Each page rendered small: equal pictures for unchanged pages.
std::vector<std::string> renderedPages(const std::filesystem::path& pdf, const std::filesystem::path& scratch)
{
    // The folder must exist before pdftoppm writes into it, and each call needs a folder of its
    // own, because every file found there is taken as a page.
    std::filesystem::create_directories(scratch);
    runTool(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"), QString::fromStdString(pdf.string()),
            QString::fromStdString((scratch / "page").string())});
    std::vector<std::string> pages;
    for (const std::string& name : orvello::test::namesIn(scratch))
        pages.push_back(readFile(scratch / name));
    return pages;
}

class AddToPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_dir / "docs");
        m_original = m_dir / "docs" / "original.pdf";
        // At 72 dpi one pixel is one point, so these pages measure 60 x 80 and 80 x 60 points. The
        // different shapes also make swapped pages show up. A fatal failure here keeps the test
        // body from running.
        ASSERT_EQ(
            pdf::ExportToPDF({ref(writeJpeg(m_dir / "a.jpg", 60, 80, 72)), ref(writeJpeg(m_dir / "b.jpg", 80, 60, 72))},
                ref(m_original), false, 0),
            noErr);
        m_newPages = m_dir / "new.pdf";
        ASSERT_EQ(pdf::ExportToPDF({ref(writeJpeg(m_dir / "c.jpg", 50, 50, 72))}, ref(m_newPages), false, 0), noErr);
    }

    TempDir m_dir;
    std::filesystem::path m_original;
    std::filesystem::path m_newPages;
};

} // namespace

TEST_F(AddToPdf, NewPagesFollowTheOriginalOnesUnchanged)
{
    const auto before = renderedPages(m_original, m_dir / "before");
    const auto added = renderedPages(m_newPages, m_dir / "added");
    ASSERT_EQ(pdf::AddToPDF(ref(m_original), ref(m_newPages)), noErr);
    expectOurShape(m_original);
    const auto after = renderedPages(m_original, m_dir / "after");
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after[2], added[0]);
    // The pictures are copied, not redrawn.
    const auto images = embeddedImages(m_original, m_dir / "images");
    ASSERT_EQ(images.size(), 3u);
    // Each page holds one picture, so index 2 is the page that came from new.pdf, and its JPEG
    // must come back byte for byte.
    EXPECT_EQ(readFile(images[2]), readFile(m_dir / "c.jpg"));
    EXPECT_EQ(filesIn(m_dir / "docs"), 1) << "no temporary file left";
}

TEST_F(AddToPdf, ShippedPdfsAreAppendedLosslessly)
{
    // Starts at the two pages the fixture exported. The total keeps growing because every round
    // appends to the result of the one before: a first PDF of 4 pages would give 6.
    int appended = 2;
    for (const auto& shipped : shippedPdfs()) {
        SCOPED_TRACE(shipped.string());
        const int pages = pageCountOf(shipped);
        ASSERT_EQ(pdf::AddToPDF(ref(m_original), ref(shipped)), noErr);
        appended += pages;
        EXPECT_EQ(pageCountOf(m_original), appended);
    }
    // Guards against an empty run: with no shipped PDFs found, the loop does nothing, the total
    // stays 2 and this fails.
    EXPECT_GT(appended, 50);
    // The 2 limits the text reading to the first two pages, which our own export wrote. The
    // appended pages come from elsewhere and may draw complaints of their own.
    expectOurShape(m_original, 2);
}

TEST_F(AddToPdf, AnyFailureLeavesTheOriginalAsItWas)
{
    const std::string original = readFile(m_original);
    const std::string bytes = readFile(m_newPages);
    // Keeping the first third cuts off the end of the file, where a PDF has its trailer.
    const auto damaged = m_dir.write("damaged.pdf", bytes.substr(0, bytes.size() / 3));
    const auto notPdf = m_dir.write("notes.pdf", "just some notes");
    struct Case {
        const char* name;
        std::filesystem::path pdf;
        std::filesystem::path newPages;
        OSErr expected;
    };
    const Case cases[] = {
        {"pages from a protected PDF", m_original, shippedProtectedPdf(), permErr},
        {"pages from a file that is no PDF", m_original, notPdf, ioErr},
        {"missing pages", m_original, m_dir / "gone.pdf", fnfErr},
        {"no PDF to add to", m_dir / "docs" / "gone.pdf", m_newPages, fnfErr},
    };
    // All cases share one original, which works because each must leave it unchanged. In the last
    // case the count of 1 also shows that the missing PDF was not created.
    for (const Case& c : cases) {
        EXPECT_EQ(pdf::AddToPDF(ref(c.pdf), ref(c.newPages)), c.expected) << c.name;
        EXPECT_EQ(readFile(m_original), original) << c.name;
        EXPECT_EQ(filesIn(m_dir / "docs"), 1) << c.name;
    }
    // A damaged file may be partly readable; whatever comes of it, the original is whole or properly extended.
    const OSErr damagedResult = pdf::AddToPDF(ref(m_original), ref(damaged));
    if (damagedResult != noErr)
        EXPECT_EQ(readFile(m_original), original);
    else
        expectOurShape(m_original);
    EXPECT_EQ(filesIn(m_dir / "docs"), 1);
}

TEST_F(AddToPdf, TheUpdatedFileKeepsItsPermissions)
{
    // 0640 differs from the 0644 that new files commonly get, so an update that swaps in a new
    // file without carrying the mode over is noticed.
    std::filesystem::permissions(m_original, std::filesystem::perms(0640));
    ASSERT_EQ(pdf::AddToPDF(ref(m_original), ref(m_newPages)), noErr);
    EXPECT_EQ(std::filesystem::status(m_original).permissions(), std::filesystem::perms(0640));
}

TEST_F(AddToPdf, AppendsThroughASymbolicLinkToTheFileItPointsTo)
{
    std::filesystem::create_directory(m_dir / "links");
    const auto link = m_dir / "links" / "linked.pdf";
    // A relative target is resolved from the link's own folder: links/../docs/original.pdf.
    std::filesystem::create_symlink("../docs/original.pdf", link);
    ASSERT_EQ(pdf::AddToPDF(ref(link), ref(m_newPages)), noErr);
    EXPECT_EQ(pageCountOf(m_original), 3);
    // Replacing the file under the link's name would turn the link into a plain file, and
    // read_symlink would then throw.
    EXPECT_EQ(std::filesystem::read_symlink(link), "../docs/original.pdf") << "the link stays";
    EXPECT_EQ(filesIn(m_dir / "docs"), 1);
    EXPECT_EQ(filesIn(m_dir / "links"), 1);
}

TEST_F(AddToPdf, AReadOnlyPdfIsRefusedAndLeftAsItIs)
{
    const std::string original = readFile(m_original);
    // Renaming a new file over this one would need write access to the folder, not to the file, so
    // the missing write bit has to be respected explicitly.
    std::filesystem::permissions(m_original, std::filesystem::perms(0444));
    EXPECT_EQ(pdf::AddToPDF(ref(m_original), ref(m_newPages)), permErr);
    EXPECT_EQ(readFile(m_original), original);
    EXPECT_EQ(std::filesystem::status(m_original).permissions(), std::filesystem::perms(0444));
    EXPECT_EQ(filesIn(m_dir / "docs"), 1);
}
