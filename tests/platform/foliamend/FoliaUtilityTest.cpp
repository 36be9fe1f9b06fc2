/*
 * Checks the page editor's backend: counting pages, rendering a page as a picture, and saving a
 * new PDF from an ordered list of picture and PDF-page entries. Each test starts with a JPEG and a
 * two-page PDF made by the exporter, and saves into a separate output folder. The saved files are
 * then examined with external PDF tools and byte comparisons. Counting the files in the output
 * folder shows whether a save, good or failed, left anything extra behind.
 */
#include "platform/foliamend/FoliaUtility.h"

#include "platform/emitra/pdf/PdfExport.h"
#include "platform/ingesta/pdf/CPDFImport.h"

#include "PdfTestSupport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QVariantMap>

using namespace platform;
using namespace orvello::test::pdf;
using orvello::test::filesIn;
using orvello::test::readFile;
using orvello::test::TempDir;

namespace {

QString q(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

// Page -1 stands for a picture file, while PDF pages count from 1. A positive angle turns to the
// left, the opposite sense to PDF's own /Rotate.
QVariantMap entry(const std::filesystem::path& path, int page, double rotate)
{
    return {{"path", q(path)}, {"page", page}, {"rotate", rotate}};
}

class FoliaUtilityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Sources stay outside this folder, so a file count in it sees only what a test saves or
        // puts there.
        std::filesystem::create_directories(m_dir / "out");
        m_picture = writeJpeg(m_dir / "scan.jpg", 200, 100, 100);
        m_ours = m_dir / "ours.pdf";
        // At 100 dpi page 1 is 72 x 36 pt and page 2 is 36 x 72 pt. Their different shapes and
        // bytes let a test tell which page was copied. A failure here stops the test body from
        // running.
        ASSERT_EQ(pdf::ExportToPDF({FileRef::fromPath(writeJpeg(m_dir / "a.jpg", 100, 50, 100)),
                                       FileRef::fromPath(writeJpeg(m_dir / "b.jpg", 50, 100, 100))},
                      FileRef::fromPath(m_ours), false, 0),
            noErr);
    }
    std::filesystem::path out(const std::string& name) const { return m_dir / "out" / name; }

    TempDir m_dir;
    std::filesystem::path m_picture;
    std::filesystem::path m_ours;
};

} // namespace

TEST_F(FoliaUtilityTest, PageCountsAndPagePictures)
{
    EXPECT_EQ(FoliaUtility::numOfPagesFromPDFFile(q(m_ours)), 2);
    // A missing file, a protected one and an empty path all answer 0, so the count alone doesn't
    // tell the caller which it was.
    EXPECT_EQ(FoliaUtility::numOfPagesFromPDFFile(q(m_dir / "gone.pdf")), 0);
    EXPECT_EQ(FoliaUtility::numOfPagesFromPDFFile(q(shippedProtectedPdf())), 0);
    EXPECT_EQ(FoliaUtility::numOfPagesFromPDFFile(QString()), 0);

    // Page 1 is 72 x 36 pt.
    EXPECT_EQ(FoliaUtility::loadImage(q(m_ours), 1, true).size(), QSize(40, 20));
    // The full picture has 150 pixels per inch: 72 pt is one inch, hence 150, and 36 pt is half an
    // inch, hence 75. The small one above keeps the same 2:1 shape.
    EXPECT_EQ(FoliaUtility::loadImage(q(m_ours), 1, false).size(), QSize(150, 75));
    EXPECT_TRUE(FoliaUtility::loadImage(q(m_ours), 3, true).isNull());
    EXPECT_TRUE(FoliaUtility::loadImage(q(m_dir / "gone.pdf"), 1, true).isNull());
    EXPECT_TRUE(FoliaUtility::loadImage(q(m_picture), 1, false).isNull()) << "a JPEG is no PDF";
}

TEST_F(FoliaUtilityTest, PagesInListOrderEachTurnedByItsAngle)
{
    const auto shipped = shippedPdfs().front();
    const QVariantList list = {
        entry(m_picture, -1, 90.0), // a picture turned to the left
        entry(m_ours, 2, -90.0), // a PDF page turned to the right
        entry(shipped, 1, 180.0), entry(m_ours, 2, 0.0), // the same page again, unturned
    };
    ASSERT_TRUE(FoliaUtility::SavePDF(q(out("edited.pdf")), list, 0, 0, false, 0));
    expectOurShape(out("edited.pdf"));
    // /Rotate turns clockwise and stays within 0 to 270, so 90 to the left becomes 270 and -90
    // becomes 90.
    EXPECT_EQ(pageRotations(out("edited.pdf")), (std::vector<int> {270, 90, 180, 0}));
    // 200 px at 100 dpi is 2 inches, or 144 pt; the height of 100 px gives 72 pt.
    EXPECT_EQ(pageSizes(out("edited.pdf"))[0], "144 x 72") << "the size is the picture's; the turn is /Rotate";
    const auto images = embeddedImages(out("edited.pdf"), m_dir / "images");
    // The shipped page may hold any number of pictures, so only a lower bound is known: the JPEG,
    // then b.jpg for each of its two uses.
    ASSERT_GE(images.size(), 3u);
    EXPECT_EQ(readFile(images[0]), readFile(m_picture)) << "pictures are not re-encoded";
    EXPECT_EQ(readFile(images[1]), readFile(m_dir / "b.jpg")) << "PDF pages are copied, not rasterised";
    // The saved PDF must be alone here; a working file left behind would raise the count.
    EXPECT_EQ(filesIn(m_dir / "out"), 1);
}

TEST_F(FoliaUtilityTest, AForeignFirstPageStillGetsTheMarker)
{
    const auto shipped = shippedPdfs().front();
    ASSERT_TRUE(FoliaUtility::SavePDF(
        q(out("foreign.pdf")), {entry(shipped, 1, 0.0), entry(m_picture, -1, 0)}, 0, 0, false, 0));
    // The shape check demands the marker on page 1, which here is a page copied from a PDF that
    // has none of its own.
    expectOurShape(out("foreign.pdf"));
    EXPECT_FALSE(CPDFImport::PDFQueryOriginal(FileRef::fromPath(shipped))) << "the source is untouched";
}

TEST_F(FoliaUtilityTest, SearchablePicturePages)
{
    const auto letter = writePicture(m_dir / "letter.png", textPage({"INVOICE NUMBER"}, 300), "png", 300);
    // The fifth argument asks for recognised text on picture pages; the list also holds a copied
    // PDF page, so both kinds pass through one searchable save.
    ASSERT_TRUE(FoliaUtility::SavePDF(q(out("text.pdf")), {entry(letter, -1, 0), entry(m_ours, 1, 0)}, 0, 0, true, 0));
    expectOurShape(out("text.pdf"));
    const std::string text = textOf(out("text.pdf"));
    EXPECT_NE(text.find("INVOICE"), std::string::npos) << text;
}

TEST_F(FoliaUtilityTest, AnyFailureAnswersNoAndLeavesNoFile)
{
    // This file both occupies a name for the "name taken" case and accounts for the single file
    // expected after each case.
    m_dir.write("out/taken.pdf", "the user's file");
    struct Case {
        const char* name;
        QString path;
        QVariantList list;
    };
    // In "page beyond the last" a good entry comes first, so the failure strikes after a page has
    // already been accepted and must still leave no partial PDF.
    const Case cases[] = {
        {"no pages", q(out("a.pdf")), {}},
        {"page beyond the last", q(out("b.pdf")), {entry(m_picture, -1, 0), entry(m_ours, 3, 0)}},
        {"page 0", q(out("c.pdf")), {entry(m_ours, 0, 0)}},
        {"missing picture", q(out("d.pdf")), {entry(m_dir / "gone.jpg", -1, 0)}},
        {"protected PDF", q(out("e.pdf")), {entry(shippedProtectedPdf(), 1, 0)}},
        {"entry without a path", q(out("f.pdf")), {QVariantMap {{"page", -1}}}},
        {"entry that is no map", q(out("g.pdf")), {QVariant(42)}},
        {"name taken", q(out("taken.pdf")), {entry(m_picture, -1, 0)}},
        {"no folder", q(m_dir / "nowhere" / "h.pdf"), {entry(m_picture, -1, 0)}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(FoliaUtility::SavePDF(c.path, c.list, 0, 0, false, 0)) << c.name;
        EXPECT_EQ(filesIn(m_dir / "out"), 1) << c.name;
    }
    // The count alone would miss an overwrite, so the contents are compared too.
    EXPECT_EQ(readFile(out("taken.pdf")), "the user's file");
}
