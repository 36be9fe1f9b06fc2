/*
 * Checks the page objects behind the grid: turning, thumbnail loading, failure, name shortening
 * and lookup by identity. Creating a page also starts the request for its thumbnail, and the
 * answer comes later, so the tests wait until a page has either a thumbnail or the invalid state.
 * Several tests depend on what happens between the request and the answer, such as a turn, an
 * observer being added or the page being released.
 */
#include "PageFixtures.h"

#include "pdfedit/grid/QECObjectRegistry.h"
#include "platform/foundation/NotificationCenter.h"

#include <QApplication>
#include <QFontMetricsF>

using namespace pdfedit;
using namespace pdfedit::test;

namespace {

class PageModelTest : public ::testing::Test {
protected:
    orvello::test::TempDir m_dir;
};

TEST_F(PageModelTest, QuarterTurnsWalkTheFiveAngles)
{
    struct Case {
        const char* what;
        std::vector<bool> turnsRight;
        std::vector<float> angles;
    };
    // A left turn adds 90 and a right turn subtracts 90, with results kept from -180 to 180: 180 +
    // 90 = 270 becomes -90, and -180 - 90 = -270 becomes 90. Half a turn keeps its sign, so both
    // 180 and -180 occur.
    const Case cases[] = {
        {"four left", {false, false, false, false}, {90, 180, -90, 0}},
        {"four right", {true, true, true, true}, {-90, -180, 90, 0}},
        {"left then right", {false, true}, {90, 0}},
    };
    const QString jpeg = writeJpeg(m_dir, "a.jpg", 40, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto page = QECImagePage::imagePageAtPath(jpeg, -1);
        std::vector<float> angles;
        for (bool right : c.turnsRight) {
            page->setRotate(right);
            angles.push_back(page->angle());
        }
        EXPECT_EQ(angles, c.angles);
    }
}

TEST_F(PageModelTest, APageTurnedBeforeItsThumbnailShowsTheTurnOnce)
{
    const QString jpeg = writeJpeg(m_dir, "a.jpg", 40, 20);
    const QString pdf = writeProgramPdf(m_dir, "three.pdf", 3);
    for (const auto& [path, pageNo] : {std::pair {jpeg, -1}, std::pair {pdf, 1}}) {
        SCOPED_TRACE(pageNo);
        auto early = QECImagePage::imagePageAtPath(path, pageNo);
        early->setRotate(false); // before the thumbnail arrived
        auto late = QECImagePage::imagePageAtPath(path, pageNo);
        ASSERT_TRUE(waitForPrepared({early, late}));
        const QSize upright = late->thumbnail().size();
        late->setRotate(false); // after it arrived
        ASSERT_FALSE(upright.isEmpty());
        // A turn applied twice would bring the size back to upright, so the transposed size shows
        // that the early turn was neither lost nor repeated when the thumbnail came in.
        EXPECT_EQ(early->thumbnail().size(), upright.transposed());
        EXPECT_EQ(late->thumbnail().size(), upright.transposed());
        EXPECT_EQ(early->angle(), 90);
    }
}

TEST_F(PageModelTest, PdfThumbnailsAreHeldAtMostAtTheLimit)
{
    struct Case {
        QSize rendering;
        QSize thumbnail;
    };
    // The longer side is limited to 120 and the other follows: 121 x 61 becomes 120 wide and 61 *
    // 120 / 121 = 60.5, given as 60. Smaller renderings keep their size and are not enlarged.
    const Case cases[] = {
        {{120, 60}, {120, 60}},
        {{121, 61}, {120, 60}},
        {{61, 121}, {60, 120}},
        {{30, 40}, {30, 40}},
    };
    for (const Case& c : cases) {
        QImage rendering(c.rendering, QImage::Format_RGB32);
        rendering.fill(Qt::gray);
        const QVariantMap data = QECImagePage::previewFromRendering(rendering);
        EXPECT_EQ(data.value("result").toInt(), 0);
        EXPECT_EQ(data.value("thumbnail").value<QImage>().size(), c.thumbnail) << c.rendering.width();
        EXPECT_EQ(data.value("width").toInt(), c.thumbnail.width());
        EXPECT_EQ(data.value("height").toInt(), c.thumbnail.height());
    }
    const QVariantMap failed = QECImagePage::previewFromRendering(QImage());
    // A failed rendering yields the result code alone, without thumbnail or size entries.
    EXPECT_EQ(failed, (QVariantMap {{"result", -43}}));
}

TEST_F(PageModelTest, RealPdfPagesArriveWithinTheLimit)
{
    const QString pdf = writeProgramPdf(m_dir, "three.pdf", 3);
    std::vector<std::shared_ptr<QECImagePage>> pages;
    // PDF pages are numbered from 1; -1 stands for a file that is a picture.
    for (int i = 1; i <= 3; ++i)
        pages.push_back(QECImagePage::imagePageAtPath(pdf, i));
    ASSERT_TRUE(waitForPrepared(pages));
    for (const auto& page : pages) {
        ASSERT_TRUE(page->hasThumbnail());
        const QSize size = page->thumbnail().size();
        EXPECT_GT(size.width(), 0);
        EXPECT_LE(std::max(size.width(), size.height()), 120);
    }
}

TEST_F(PageModelTest, PdfIsRecognisedWhateverTheCaseOfItsExtension)
{
    // Only the last extension decides, so "pdf" without a dot and "a.pdf.jpg" are not PDFs. The
    // paths need not exist, since the name alone is examined.
    const std::pair<const char*, bool> cases[] = {{"/x/X.PDF", true}, {"/x/a.Pdf", true}, {"/x/a.pdf", true},
        {"/x/a.jpg", false}, {"/x/pdf", false}, {"/x/a.pdf.jpg", false}};
    for (const auto& [path, isPdf] : cases)
        EXPECT_EQ(QECImagePage::isPDFPath(path), isPdf) << path;
}

TEST_F(PageModelTest, AnUpperCasePdfIsRenderedAsPdfPages)
{
    const QString pdf = writeProgramPdf(m_dir, "X.PDF", 3);
    // Goes through loading as well, because a PDF taken for a picture would end up invalid instead
    // of getting a thumbnail.
    auto page = QECImagePage::imagePageAtPath(pdf, 2);
    ASSERT_TRUE(waitForPrepared({page}));
    EXPECT_TRUE(page->hasThumbnail());
}

TEST_F(PageModelTest, NamesAreFittedToTheWidth)
{
    auto page = QECImagePage::imagePageAtPath(writeJpeg(m_dir, "a rather long file name.jpg", 40, 20), -1);
    const QFont font = QECImagePageCell::labelFont();
    const QFontMetricsF metrics(font);
    const qreal full = metrics.horizontalAdvance(page->name());
    EXPECT_EQ(page->ellipsedName(font, 0), QString());
    EXPECT_EQ(page->ellipsedName(font, -5), QString());
    // Even when the dots themselves do not fit, a positive width still gives them; only zero or
    // less gives an empty name.
    EXPECT_EQ(page->ellipsedName(font, metrics.horizontalAdvance("...") - 1), "...");
    EXPECT_EQ(page->ellipsedName(font, full), page->name());
    const QString shortened = page->ellipsedName(font, full / 2);
    EXPECT_TRUE(shortened.endsWith("...")) << shortened.toStdString();
    // The dots count towards the width, so the kept part of the name has to leave room for them.
    EXPECT_LE(metrics.horizontalAdvance(shortened), full / 2);
    EXPECT_TRUE(page->name().startsWith(shortened.chopped(3)));
}

TEST_F(PageModelTest, UnreadablePicturesAndPagesBecomeInvalid)
{
    const QString pdf = writeProgramPdf(m_dir, "three.pdf", 3);
    // Covers a picture and a PDF with unreadable content, a page number past the end (4 of 3) and
    // a file that does not exist.
    const std::pair<QString, int> cases[] = {
        {writeBroken(m_dir, "broken.jpg"), -1},
        {pdf, 4},
        {writeBroken(m_dir, "broken.pdf"), 1},
        {QString::fromStdString((m_dir / "gone.jpg").string()), -1},
    };
    for (const auto& [path, pageNo] : cases) {
        SCOPED_TRACE(path.toStdString());
        auto page = QECImagePage::imagePageAtPath(path, pageNo);
        int announced = 0;
        auto& center = platform::NotificationCenter::defaultCenter();
        // The observer listens to this page alone and is in place before the wait, so it hears the
        // one answer that arrives during it.
        const auto id = center.addObserver(
            nullptr, kQECImageFilePrepared, page.get(), [&](const platform::Notification&) { ++announced; });
        // A thumbnail is set by hand to show that the failure clears what the page already had.
        page->setThumbnail(QImage(10, 10, QImage::Format_RGB32));
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->isInvalid(); }, 15000));
        center.removeObserver(id);
        EXPECT_EQ(announced, 1);
        EXPECT_TRUE(page->thumbnail().isNull());
        EXPECT_TRUE(page->image().isNull());
    }
    EXPECT_EQ(QECImageFile::imageFileAtPath(writeBroken(m_dir, "other.jpg")), nullptr);
}

TEST_F(PageModelTest, NoAnswerReachesAPageThatIsGone)
{
    const QString pdf = writeProgramPdf(m_dir, "three.pdf", 3);
    const QString jpeg = writeJpeg(m_dir, "a.jpg", 40, 20);
    int announced = 0;
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto id = center.addObserver(
        nullptr, kQECImageFilePrepared, nullptr, [&](const platform::Notification&) { ++announced; });
    for (int i = 1; i <= 3; ++i) {
        // The returned pointer is dropped at once, so the page is gone while its request is still
        // open.
        QECImagePage::imagePageAtPath(pdf, i);
        QECImagePage::imagePageAtPath(jpeg, -1);
    }
    auto witness = QECImagePage::imagePageAtPath(jpeg, -1);
    ASSERT_TRUE(waitForPrepared({witness}));
    // The witness may be answered before the others, so late answers get some more time to show
    // up.
    QTest::qWait(300);
    center.removeObserver(id);
    // The observer listens to every page, so a count of one means that the witness alone was
    // announced.
    EXPECT_EQ(announced, 1);
}

TEST_F(PageModelTest, TheRegistryNamesOnlyLiveObjects)
{
    auto page = QECImagePage::imagePageAtPath(writeJpeg(m_dir, "a.jpg", 40, 20), -1);
    const QString identity = page->identity();
    auto& registry = QECObjectRegistry::shared();
    EXPECT_EQ(registry.lookup(identity), page);
    {
        // Entries that name no live object are skipped instead of leaving null places in the
        // result. The inner scope matters: found holds the page, and it must be gone before the
        // reset below can release it.
        const auto found = registry.lookup(QStringList {"0", identity, "999999999", "-3", "0x10", ""});
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found.front(), page);
    }
    page.reset();
    // The registry does not keep the page alive, so its identity leads nowhere once the last owner
    // has let go.
    EXPECT_EQ(registry.lookup(identity), nullptr);
}

} // namespace
