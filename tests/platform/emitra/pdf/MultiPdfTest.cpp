/*
 * Takes a multi-page export through its calls: open with a destination, add pages one at a time,
 * then close to write the PDF. The session is kept behind these functions and not in a handle, so
 * one can be open at a time and every test has to end with none. Discard may follow an open or a
 * close and removes the file the session made. The tests also put foreign files under the same
 * name to check that they survive.
 */
#include "platform/emitra/pdf/PdfExport.h"

#include "PdfTestSupport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace orvello::test::pdf;
using orvello::test::readFile;
using orvello::test::TempDir;

namespace {

FileRef ref(const std::filesystem::path& path)
{
    return FileRef::fromPath(path);
}

// Counts the direct entries of the folder, subfolders included, without descending into them.
int filesIn(const std::filesystem::path& folder)
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

class MultiPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_dir / "out");
        // The sources lie outside "out", so they do not disturb the file counts there.
        m_page1 = writeJpeg(m_dir / "p1.jpg", 60, 40, 150);
        m_page2 = writePicture(m_dir / "p2.png", patternPicture(30, 20), "png", 150);
    }
    // Ends a session left open by a test that stopped early, since the next open would otherwise
    // answer fBsyErr. With nothing to discard the result is of no interest.
    void TearDown() override { pdf::ExportToMultiPDFDiscard(); }
    std::filesystem::path out(const std::string& name) const { return m_dir / "out" / name; }

    TempDir m_dir;
    std::filesystem::path m_page1;
    std::filesystem::path m_page2;
};

} // namespace

TEST_F(MultiPdf, PagesCollectedAcrossCallsBecomeOneFile)
{
    ASSERT_EQ(pdf::ExportToMultiPDFOpen(ref(out("multi.pdf")), false, 0), noErr);
    EXPECT_TRUE(std::filesystem::exists(out("multi.pdf"))) << "the name is reserved at once";
    EXPECT_EQ(pdf::ExportToMultiPDFOpen(ref(out("other.pdf")), false, 0), fBsyErr) << "one at a time";
    ASSERT_EQ(pdf::ExportToMultiPDFBody(ref(m_page1)), noErr);
    // The page source may be a working copy that is replaced before the next page.
    const std::string firstPage = readFile(m_page1);
    // Overwrites the source at the same path after it was added. The first page must still show
    // the old picture, so its content has to be taken when the page is added and not at close.
    writeJpeg(m_page1, 10, 10, 72);
    ASSERT_EQ(pdf::ExportToMultiPDFBody(ref(m_page2)), noErr);
    // A page that fails does not end the session: the close still succeeds, with the two good
    // pages.
    EXPECT_EQ(pdf::ExportToMultiPDFBody(ref(m_dir / "gone.jpg")), fnfErr);
    ASSERT_EQ(pdf::ExportToMultiPDFClose(), noErr);

    expectOurShape(out("multi.pdf"));
    EXPECT_EQ(pageCountOf(out("multi.pdf")), 2);
    // Pixels / 150 * 72, rounded: 60 x 40 gives 28.8 x 19.2 and so 29 x 19, while 30 x 20 gives
    // 14.4 x 9.6 and so 14 x 10.
    EXPECT_EQ(pageSizes(out("multi.pdf")), (std::vector<std::string> {"29 x 19", "14 x 10"}));
    const auto images = embeddedImages(out("multi.pdf"), m_dir / "images");
    ASSERT_FALSE(images.empty());
    EXPECT_EQ(readFile(images[0]), firstPage);
    EXPECT_EQ(filesIn(m_dir / "out"), 1) << "no scratch file left";
    EXPECT_EQ(pdf::ExportToMultiPDFClose(), paramErr) << "nothing open any more";
}

TEST_F(MultiPdf, ANameThatIsTakenIsNeverOpened)
{
    m_dir.write("out/taken.pdf", "someone's file");
    EXPECT_EQ(pdf::ExportToMultiPDFOpen(ref(out("taken.pdf")), false, 0), dupFNErr);
    EXPECT_EQ(readFile(out("taken.pdf")), "someone's file");
    // The refused open started no session, so there is nothing to add a page to.
    EXPECT_EQ(pdf::ExportToMultiPDFBody(ref(m_page1)), paramErr);
}

TEST_F(MultiPdf, AFailedCloseRemovesTheReservation)
{
    ASSERT_EQ(pdf::ExportToMultiPDFOpen(ref(out("empty.pdf")), false, 0), noErr);
    EXPECT_EQ(pdf::ExportToMultiPDFClose(), paramErr) << "a PDF needs a page";
    // The open had already created the file, so the failed close has to take it away again.
    EXPECT_EQ(filesIn(m_dir / "out"), 0);
}

TEST_F(MultiPdf, DiscardRemovesOnlyTheFileThisRunMade)
{
    // Abandoned while open.
    ASSERT_EQ(pdf::ExportToMultiPDFOpen(ref(out("a.pdf")), false, 0), noErr);
    ASSERT_EQ(pdf::ExportToMultiPDFBody(ref(m_page1)), noErr);
    EXPECT_EQ(pdf::ExportToMultiPDFDiscard(), noErr);
    EXPECT_EQ(filesIn(m_dir / "out"), 0);

    // Cancelled after it was written.
    ASSERT_EQ(pdf::ExportToMultiPDFOpen(ref(out("b.pdf")), false, 0), noErr);
    ASSERT_EQ(pdf::ExportToMultiPDFBody(ref(m_page1)), noErr);
    ASSERT_EQ(pdf::ExportToMultiPDFClose(), noErr);
    // The finished file is still known after the close, so a cancel that comes late can remove it.
    EXPECT_EQ(pdf::ExportToMultiPDFDiscard(), noErr);
    EXPECT_FALSE(std::filesystem::exists(out("b.pdf")));

    // A file that has taken the name since is left alone.
    ASSERT_EQ(pdf::ExportToMultiPDFOpen(ref(out("c.pdf")), false, 0), noErr);
    ASSERT_EQ(pdf::ExportToMultiPDFBody(ref(m_page1)), noErr);
    ASSERT_EQ(pdf::ExportToMultiPDFClose(), noErr);
    // The new file has the same path but was not made by the session, so the name alone cannot
    // decide what discard may delete.
    std::filesystem::remove(out("c.pdf"));
    m_dir.write("out/c.pdf", "the user's new file");
    EXPECT_EQ(pdf::ExportToMultiPDFDiscard(), fnfErr);
    EXPECT_EQ(readFile(out("c.pdf")), "the user's new file");
}

TEST_F(MultiPdf, AReservationReplacedMeanwhileIsNotOverwritten)
{
    ASSERT_EQ(pdf::ExportToMultiPDFOpen(ref(out("d.pdf")), false, 0), noErr);
    ASSERT_EQ(pdf::ExportToMultiPDFBody(ref(m_page1)), noErr);
    std::filesystem::remove(out("d.pdf"));
    m_dir.write("out/d.pdf", "another program's file");
    // Any error will do here. What counts is that the foreign file keeps its content and is the
    // only one left in the folder.
    EXPECT_NE(pdf::ExportToMultiPDFClose(), noErr);
    EXPECT_EQ(readFile(out("d.pdf")), "another program's file");
    EXPECT_EQ(filesIn(m_dir / "out"), 1);
}
