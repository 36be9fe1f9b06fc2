/*
 * Sends jobs from the print manager to a print server and checks the page count, the title and the
 * colours of what was printed. One server is started for the whole suite, and SetUp clears its
 * earlier output before a test prints. A test then waits for its job, renders a page to an image
 * and samples it at fractions of its size, so the checks do not depend on the resolution. If the
 * server cannot start, the tests are skipped with its error text.
 */
#include "PrintFixture.h"
#include "support/PrivateCupsd.h"

#include <QPrinter>
#include <QSpinBox>

namespace pdfedit::test {
namespace {

using orvello::test::PrivateCupsd;

// Jobs of the print manager through a print server of the test's own, read
// back from the queue's PDF.
class PrintQueueTest : public PrintManagerTest {
protected:
    static void SetUpTestSuite()
    {
        s_cupsd = new PrivateCupsd;
        // A failed start is no test failure: the text is kept here and SetUp turns it into a skip.
        if (!s_cupsd->start())
            s_reason = s_cupsd->error();
    }
    static void TearDownTestSuite()
    {
        delete s_cupsd;
        s_cupsd = nullptr;
    }
    void SetUp() override
    {
        // The skip returns before the base SetUp, so there is no manager or presenter then.
        // TearDown still runs and resets an empty pointer.
        if (!s_reason.empty())
            GTEST_SKIP() << "no print server: " << s_reason;
        PrintManagerTest::SetUp();
        s_cupsd->clearPrinted();
    }
    PrivateCupsd& cupsd() { return *s_cupsd; }
    // The colour at a fraction of the rendered page.
    static QColor at(const QImage& page, double x, double y)
    {
        // Scaling by the size less one keeps 1.0 on the last pixel: with a width of 200, x = 0.5
        // gives int(99.5) = 99.
        return page.pixelColor(int(x * (page.width() - 1)), int(y * (page.height() - 1)));
    }
    static bool near(QColor a, QColor b)
    {
        // The three channel differences are added up. The limit leaves room for JPEG loss and
        // smoothing, while pure red and pure blue are 510 apart.
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 90;
    }

    static inline PrivateCupsd* s_cupsd = nullptr;
    static inline std::string s_reason;
};

// The unreadable file is the middle one, so a count of three shows that it still takes a page and
// does not shift the next picture forward.
TEST_F(PrintQueueTest, PrintsOnePagePerPathTitledOrvelloAndLeavesUnreadablePagesEmpty)
{
    const QString unreadable = QString::fromStdString(m_dir.write("broken.jpg", "not a picture").string());
    const QStringList paths {
        WritePicture(m_dir, "a.jpg", {300, 200}), unreadable, WritePicture(m_dir, "c.jpg", {200, 300})};
    m_manager->printFiles(paths, false, 1.0f);
    ASSERT_TRUE(cupsd().waitForPrinted());
    EXPECT_EQ(cupsd().printedPages(), 3);
    EXPECT_EQ(cupsd().printedTitle(), QStringLiteral("Orvello"));
    const QImage empty(QString::fromStdString(cupsd().renderPage(2, 20).string()));
    ASSERT_FALSE(empty.isNull());
    // Every fourth pixel in both directions is enough to find a picture, and ASSERT stops at the
    // first coloured one.
    for (int y = 0; y < empty.height(); y += 4) {
        for (int x = 0; x < empty.width(); x += 4)
            ASSERT_EQ(empty.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
    }
    const QImage first(QString::fromStdString(cupsd().renderPage(1, 20).string()));
    // 0.45 is just left of the middle, inside the red half of a centred picture.
    EXPECT_TRUE(near(at(first, 0.45, 0.5), Qt::red));
}

// A turn the other way would put blue on top, so the colours check the direction as well as the
// turn.
TEST_F(PrintQueueTest, TurnsALandscapePhotoClockwiseAndFitsItToAPortraitSheet)
{
    m_manager->setPhotoFlag(true);
    m_manager->printFiles({WritePicture(m_dir, "wide.jpg", {600, 400})}, false);
    ASSERT_TRUE(cupsd().waitForPrinted());
    const QImage page(QString::fromStdString(cupsd().renderPage(1, 30).string()));
    ASSERT_FALSE(page.isNull());
    // The samples below mean something only on a portrait page.
    ASSERT_LT(page.width(), page.height());
    // The left half (red) is now on top; the picture reaches the sheet's top and bottom margins.
    EXPECT_TRUE(near(at(page, 0.5, 0.25), Qt::red));
    EXPECT_TRUE(near(at(page, 0.5, 0.75), Qt::blue));
    EXPECT_TRUE(near(at(page, 0.5, 0.06), Qt::red));
    EXPECT_TRUE(near(at(page, 0.5, 0.94), Qt::blue));
}

TEST_F(PrintQueueTest, WithoutADefaultPrinterSaysSoAndPrintsNothing)
{
    m_hasPrinter = false;
    m_manager->printFiles({WritePicture(m_dir, "a.jpg", {30, 20})}, false, 1.0f);
    EXPECT_EQ(alertMessages(), QStringList {text("IDS_ERROR6_MSG_1")});
    // Waits the full 1.5 seconds, since a job could arrive late.
    EXPECT_FALSE(cupsd().waitForPrinted(1500));
}

TEST_F(PrintQueueTest, KeepsThePanelsChoicesAfterAJobButNotAfterACancelledPanel)
{
    const QStringList paths {WritePicture(m_dir, "a.jpg", {30, 20})};
    const MFPPrintSettings start = m_manager->printInfo();
    ASSERT_EQ(start.copyCount, 1);

    // Booked before printFiles, so the polling is under way when the panel opens. The cancelled
    // panel asks for 3 copies and the accepted one for 2, which tells a leftover from a real
    // choice.
    AnswerNextPrintPanel([](QPrintDialog& panel) {
        panel.findChild<QSpinBox*>(QStringLiteral("copies"))->setValue(3);
        panel.reject();
    });
    m_manager->printFiles(paths, true, 1.0f);
    EXPECT_EQ(m_manager->printInfo(), start);

    AnswerNextPrintPanel([](QPrintDialog& panel) {
        panel.findChild<QSpinBox*>(QStringLiteral("copies"))->setValue(2);
        panel.accept();
    });
    m_manager->printFiles(paths, true, 1.0f);
    ASSERT_TRUE(cupsd().waitForPrinted());
    const MFPPrintSettings chosen = m_manager->printInfo();
    EXPECT_EQ(chosen.copyCount, 2);

    // A job without the panel leaves the kept settings as they are.
    cupsd().clearPrinted();
    // The earlier output was cleared just before, so the wait below is for this job.
    m_manager->printFiles(paths, false, 1.0f);
    ASSERT_TRUE(cupsd().waitForPrinted());
    EXPECT_EQ(m_manager->printInfo(), chosen);

    // Takes the copy count from 2 back to 1 along with the other settings.
    m_manager->resetPrintInfo();
    EXPECT_EQ(m_manager->printInfo(), start);
}

} // namespace
} // namespace pdfedit::test
