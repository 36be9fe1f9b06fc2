// What may enter the editor: at most 99 pages, files that exist, PDFs the
// program wrote (whatever the case of ".pdf"), pictures of at most 10500
// pixels a side; each refusal with its alert, nothing added.
#include "pdfedit/window/PageChecks.h"
#include "pdfedit/grid/PageFixtures.h"
#include "platform/foundation/AlertPresenter.h"
#include "platform/foundation/StringTable.h"

#include <QPainter>
#include <QPdfWriter>

using namespace pdfedit;
using namespace pdfedit::test;

namespace {

// A PDF another program wrote.
QString writeForeignPdf(const orvello::test::TempDir& dir, const std::string& name)
{
    const QString path = QString::fromStdString((dir / name).string());
    QPdfWriter writer(path);
    // The painter is declared after the writer and so destroyed before it, which ends the painting
    // first; the file is complete once the function has returned.
    QPainter painter(&writer);
    painter.drawText(100, 100, QStringLiteral("elsewhere"));
    return path;
}

class PageChecksTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SetAlertPresenter(m_alerts); }
    // The presenter is set program-wide, so it is taken out again; otherwise alerts raised after
    // this test would still go to its recorder.
    void TearDown() override { platform::SetAlertPresenter(nullptr); }

    // Reduces each recorded request to its level and message, so that a whole history can be
    // compared with one ==. The list grows over the test and is not cleared between calls.
    std::vector<std::pair<int, QString>> alerts() const
    {
        std::vector<std::pair<int, QString>> shown;
        for (const auto& request : m_alerts->shown())
            shown.emplace_back(request.level, request.message);
        return shown;
    }

    orvello::test::TempDir m_dir;
    std::shared_ptr<platform::ScriptedAlertPresenter> m_alerts = std::make_shared<platform::ScriptedAlertPresenter>();
};

TEST_F(PageChecksTest, PdfsCountTheirPagesWhateverTheCaseOfTheirName)
{
    const QString upper = writeProgramPdf(m_dir, "X.PDF", 3);
    const QString jpeg = writeJpeg(m_dir, "a.jpg", 40, 20);
    EXPECT_EQ(pageCountForLimit(upper), 3);
    EXPECT_EQ(pageCountForLimit(jpeg), 1);
    // 96 pictures count one page each and the PDF three: 99, just allowed. One more picture makes
    // 100.
    EXPECT_TRUE(checkValidPageNum(QStringList(96, jpeg) << upper, 0));
    EXPECT_FALSE(checkValidPageNum(QStringList(97, jpeg) << upper, 0));
}

TEST_F(PageChecksTest, AFortyPagePdfDoesNotJoinSixtyPages)
{
    const QString forty = writeProgramPdf(m_dir, "forty.pdf", 40);
    const QString thirtyNine = writeProgramPdf(m_dir, "thirtynine.pdf", 39);
    // 60 pages already there plus 40 make 100, one too many; 39 make exactly 99.
    EXPECT_EQ(firstAddRefusal({forty}, 60), AddRefusal::TooManyPages);
    EXPECT_EQ(firstAddRefusal({thirtyNine}, 60), AddRefusal::None);
    EXPECT_FALSE(checkFiles({forty}, 60, nullptr));
    // Exactly one alert after three checks: firstAddRefusal only names the reason, while
    // checkFiles also shows it.
    EXPECT_EQ(alerts(), (std::vector<std::pair<int, QString>> {{0, platform::LocalizedString("IDS_ERROR9_MSG_11")}}));
}

TEST_F(PageChecksTest, EachRefusalStopsTheAddWithItsAlert)
{
    const QString ours = writeProgramPdf(m_dir, "ours.pdf", 2);
    const QString fits = writeJpeg(m_dir, "fits.jpg", 10500, 2);
    const QString wide = writeJpeg(m_dir, "wide.jpg", 10501, 2);
    const QString high = writeJpeg(m_dir, "high.jpg", 2, 10501);
    const QString foreign = writeForeignPdf(m_dir, "foreign.pdf");
    const QString foreignUpper = writeForeignPdf(m_dir, "FOREIGN.PDF");
    const QString missing = QString::fromStdString((m_dir / "gone.jpg").string());
    // A null key, paired with level -1, means that no alert is expected.
    struct Case {
        const char* what;
        QStringList files;
        AddRefusal refusal;
        int level;
        const char* key;
    };
    // In the mixed lists a good file stands before the bad one, so a check that looked at the
    // first file alone would fail here.
    const Case cases[] = {
        {"10500 pixels and our PDF", {fits, ours}, AddRefusal::None, -1, nullptr},
        {"10501 pixels wide", {ours, wide}, AddRefusal::TooLarge, 2, "IDS_ERROR4_MSG_4"},
        {"10501 pixels high", {high}, AddRefusal::TooLarge, 2, "IDS_ERROR4_MSG_4"},
        {"a foreign PDF", {fits, foreign}, AddRefusal::ForeignPDF, 2, "IDS_SAVEPDF_MSG_26"},
        {"a foreign PDF named in capitals", {foreignUpper}, AddRefusal::ForeignPDF, 2, "IDS_SAVEPDF_MSG_26"},
        {"a file that is gone, before a foreign PDF", {missing, foreign}, AddRefusal::NoFileReference, 0,
            "IDS_ERROR8_MSG_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(firstAddRefusal(c.files, 0), c.refusal);
        // Counted after firstAddRefusal and before checkFiles, so the difference belongs to
        // checkFiles alone; alerts of earlier cases stay in the list.
        const std::size_t before = alerts().size();
        EXPECT_EQ(checkFiles(c.files, 0, nullptr), c.refusal == AddRefusal::None);
        const auto shown = alerts();
        if (!c.key) {
            EXPECT_EQ(shown.size(), before);
            continue;
        }
        // Must be an ASSERT: with no alert at all, back() below would read from an empty vector.
        ASSERT_EQ(shown.size(), before + 1);
        EXPECT_EQ(shown.back(), std::make_pair(c.level, platform::LocalizedString(c.key)));
    }
}

} // namespace
