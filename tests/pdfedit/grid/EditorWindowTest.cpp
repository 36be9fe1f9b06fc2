/*
 * Opens the page editor with lists of files and checks the limit of 99 pages and what the window
 * shows afterwards. The limit counts pages, not files, so a PDF weighs as much as the pages it
 * holds. A scripted alert presenter stands in for the real one during each test, and alerts()
 * reads back the messages it collected.
 */
#include "PageFixtures.h"

#include "pdfedit/grid/PDFEditPlainWindow.h"
#include "pdfedit/grid/QECImagePageTableWidget.h"
#include "platform/foundation/AlertPresenter.h"
#include "platform/foundation/StringTable.h"

using namespace pdfedit;
using namespace pdfedit::test;

namespace {

class EditorWindowTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SetAlertPresenter(m_alerts); }
    // The presenter is set for the whole process, so it is taken out again before the fixture goes
    // away.
    void TearDown() override { platform::SetAlertPresenter(nullptr); }

    QStringList alerts() const
    {
        QStringList texts;
        for (const auto& request : m_alerts->shown())
            texts.push_back(request.message);
        return texts;
    }

    orvello::test::TempDir m_dir;
    std::shared_ptr<platform::ScriptedAlertPresenter> m_alerts = std::make_shared<platform::ScriptedAlertPresenter>();
};

TEST_F(EditorWindowTest, AtMost99PagesOpen)
{
    const QString jpeg = writeJpeg(m_dir, "a.jpg", 40, 20);
    const QString lower = writeProgramPdf(m_dir, "three.pdf", 3);
    const QString upper = writeProgramPdf(m_dir, "THREE.PDF", 3);
    struct Case {
        const char* what;
        QStringList files;
        bool opens;
    };
    // With the 3-page PDF, 96 pictures make 99 pages and open, while 97 make 100 and are refused.
    // Were the PDF in capitals counted as one page, its list would come to 98 and open.
    const Case cases[] = {
        {"99 pictures", QStringList(99, jpeg), true},
        {"100 pictures", QStringList(100, jpeg), false},
        {"a 3-page PDF and 96 pictures", QStringList(96, jpeg) << lower, true},
        {"a 3-page PDF and 97 pictures", QStringList(97, jpeg) << lower, false},
        {"a 3-page PDF in capitals and 97 pictures", QStringList(97, jpeg) << upper, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PDFEditPlainWindow editor;
        // The presenter keeps collecting across the loop, so each case looks just at the messages
        // added after this count.
        const qsizetype before = alerts().size();
        editor.openWindowWithFiles(c.files);
        EXPECT_EQ(editor.isVisible(), c.opens);
        if (c.opens) {
            EXPECT_EQ(editor.pageGrid()->grid().numOfCells(), 99);
            EXPECT_EQ(alerts().size(), before);
        } else {
            EXPECT_EQ(alerts().mid(before), QStringList {platform::LocalizedString("IDS_ERROR9_MSG_11")});
        }
    }
}

TEST_F(EditorWindowTest, OpeningShowsTheFilesWithTheFirstPageSelected)
{
    const QString pdf = writeProgramPdf(m_dir, "three.pdf", 3);
    const QString jpeg = writeJpeg(m_dir, "a.jpg", 40, 20);
    PDFEditPlainWindow editor;
    // Opening and closing once beforehand shows that the second opening replaces the pages: four
    // entries are expected below, not five.
    editor.openWindowWithFiles({jpeg});
    editor.window()->close();
    EXPECT_FALSE(editor.isVisible());
    editor.openWindowWithFiles({pdf, jpeg});
    EXPECT_TRUE(editor.isVisible());
    auto& grid = editor.pageGrid()->grid();
    // Each page of the PDF is an entry of its own, hence its path three times.
    EXPECT_EQ(grid.files(), (QStringList {pdf, pdf, pdf, jpeg}));
    ASSERT_EQ(grid.selectedImagePages().size(), 1u);
    EXPECT_EQ(grid.selectedImagePages().front(), grid.imagePages().front());
    EXPECT_EQ(editor.window()->windowTitle(), platform::LocalizedString("IDS_SUB_MSG_13"));
}

} // namespace
