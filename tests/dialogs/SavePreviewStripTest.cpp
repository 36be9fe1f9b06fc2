#include "PageStripFixture.h"

#include "dialogs/MFPSavePreviewController.h"
#include "dialogs/PageStripGeometry.h"
#include "dialogs/SaveRules.h"
#include "dialogs/mfpSavePDFDlog.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ingesta/NSImageImporter.h"

#include "support/TempDir.h"

#include <QImageReader>

using namespace dialogs;
namespace strip = dialogs::strip;

namespace {

// The one-click save dialog's strip over page files, in a dialog of the PDF
// save family of its own.
class SavePreviewStripTest : public PageStripFixture {
protected:
    void SetUp() override
    {
        PageStripFixture::SetUp();
        for (int i = 0; i < 3; ++i)
            pages.push_back(picture("IMG_000" + std::to_string(i + 1) + ".jpg", 300 + 100 * i, 200));
        ScannedPages scanned {[this] { return int(pages.size()); },
            [this](int i) { return platform::FSSpec::fromPath(pages[std::size_t(i)]); }};
        oneClick = std::make_unique<mfpSavePDFDlog>(
            [scanned](mfpSavePDFDlog& dialog) { return std::make_unique<MFPSavePreviewController>(dialog, scanned); },
            owner.get());
        oneClickHost = &scripted(*oneClick);
        auto driven = std::make_unique<DrivenClock>();
        oneClickClock = driven.get();
        run().setClock(std::move(driven));
        oneClick->mInitDlog(QStringLiteral("IMG"), root(), false, 3, false, false, true, 0);
        run().changeMode(kKindPDF, true);
    }
    void TearDown() override
    {
        oneClick.reset();
        PageStripFixture::TearDown();
    }

    MFPSavePreviewController& run() { return static_cast<MFPSavePreviewController&>(oneClick->previewController()); }
    std::vector<int> rotations()
    {
        std::vector<int> r;
        for (const QVariant& entry : run().dataArray())
            r.push_back(entry.toMap().value(QStringLiteral("rotate")).toInt());
        return r;
    }
    static QSize sizeOf(const QString& path) { return QImageReader(path).size(); }

    QStringList pages;
    std::unique_ptr<mfpSavePDFDlog> oneClick;
    ScriptedHost* oneClickHost = nullptr;
    DrivenClock* oneClickClock = nullptr;
};

} // namespace

// Without a one-click run the strip is empty and nothing loads.
TEST(SavePreviewStripWithoutRun, IsEmpty)
{
    const ScannedPages none = ScannedPages::ofOneClickRun();
    EXPECT_EQ(none.count(), 0);
}

TEST_F(SavePreviewStripTest, EntriesAreTheScannedPages)
{
    ASSERT_EQ(run().dataArray().size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QVariantMap entry = run().dataArray()[i].toMap();
        EXPECT_EQ(entry.value(QStringLiteral("itemID")).toInt(), i);
        EXPECT_EQ(entry.value(QStringLiteral("rotate")).toInt(), 0);
    }
    run().startTimer();
    for (int i = 0; i < 3; ++i)
        oneClickClock->tick();
    EXPECT_EQ(run().previewImageMatrix().cells[2].image().size(), strip::FitSize({500, 200}));
}

// Turning right four times counts 1, 2, 3, 4; turning left from 0 counts 3, 2, 1, 4.
TEST_F(SavePreviewStripTest, TurningCountsQuarterTurns)
{
    auto& matrix = run().previewImageMatrix();
    std::vector<int> seen;
    matrix.selectedColumn = 0;
    for (int i = 0; i < 4; ++i) {
        run().setRotate(1);
        seen.push_back(rotations()[0]);
    }
    EXPECT_EQ(seen, (std::vector<int> {1, 2, 3, 4}));
    seen.clear();
    matrix.selectedColumn = 1;
    for (int i = 0; i < 4; ++i) {
        run().setRotate(3);
        seen.push_back(rotations()[1]);
    }
    EXPECT_EQ(seen, (std::vector<int> {3, 2, 1, 4}));
    // The cell shows the turned page.
    run().setRotate(1);
    EXPECT_EQ(matrix.cells[1].image().size(), strip::FitSize({200, 400}));
    // Without a selected page nothing turns.
    matrix.selectedColumn = -1;
    run().setRotate(1);
    EXPECT_EQ(rotations(), (std::vector<int> {4, 1, 0}));
}

// Only turned pages are rewritten, turned; the others and Cancel touch no file.
TEST_F(SavePreviewStripTest, RewritingOnlyTurnedPages)
{
    const std::string untouched = orvello::test::readFile(pages[2].toStdString());
    run().previewImageMatrix().selectedColumn = 0;
    run().setRotate(1);
    run().previewImageMatrix().selectedColumn = 1;
    run().setRotate(1);
    run().setRotate(3); // back to 4: a full turn, still rewritten
    // Cancel writes nothing.
    oneClickHost->runs.push_back([this] { oneClick->cancel(); });
    const std::string before = orvello::test::readFile(pages[0].toStdString());
    oneClick->mStartDialog();
    EXPECT_EQ(orvello::test::readFile(pages[0].toStdString()), before);

    // Every run rebuilds the strip untouched; turn again and rewrite.
    run().changeMode(kKindPDF, true);
    EXPECT_EQ(rotations(), (std::vector<int> {0, 0, 0}));
    run().previewImageMatrix().selectedColumn = 1;
    run().setRotate(1);
    run().setRotate(3);
    run().previewImageMatrix().selectedColumn = 0;
    run().setRotate(1);
    run().rotateImage();
    EXPECT_EQ(sizeOf(pages[0]), QSize(200, 300));
    EXPECT_EQ(sizeOf(pages[1]), QSize(400, 200));
    EXPECT_EQ(orvello::test::readFile(pages[2].toStdString()), untouched);
    EXPECT_TRUE(shownAlerts().empty());
    // The turns stay: a second rewrite turns again.
    run().rotateImage();
    EXPECT_EQ(sizeOf(pages[0]), QSize(300, 200));
}

// A page that cannot be rewritten keeps its content, and the failure is reported.
TEST_F(SavePreviewStripTest, FailedRewriteKeepsThePage)
{
    const std::string garbage = "not a picture at all";
    home.write("IMG_0001.jpg", garbage);
    run().previewImageMatrix().selectedColumn = 0;
    run().setRotate(1);
    EXPECT_TRUE(run().previewImageMatrix().cells[0].image().isNull());
    run().rotateImage();
    EXPECT_EQ(orvello::test::readFile(pages[0].toStdString()), garbage);
    EXPECT_EQ(shownAlerts().size(), 1u);
    EXPECT_EQ(QDir(root()).entryList({QStringLiteral("*IMG_0001*")}, QDir::Files),
        QStringList {QStringLiteral("IMG_0001.jpg")});
}

// The two strips can be open at once; each moves only its own pages.
TEST_F(SavePreviewStripTest, StripsNeverMoveEachOthersPages)
{
    setPictures({picture("a.jpg"), picture("b.jpg"), picture("c.jpg")});
    prepare(false);
    auto order = [](const mfpSavePDFPreviewController& s) {
        std::vector<int> items;
        for (int i = 0; i < s.dataArray().size(); ++i)
            items.push_back(s.itemIDFromInfoArray(i));
        return items;
    };
    auto post = [](const QString& name, const void* object) {
        platform::NotificationCenter::defaultCenter().post(
            name, object, {{QStringLiteral("oldPosition"), 0}, {QStringLiteral("newPosition"), 3}});
    };
    post(QStringLiteral("MFPThumbnailArrangedEX"), &run().previewImageMatrix());
    EXPECT_EQ(order(run()), (std::vector<int> {1, 2, 0}));
    EXPECT_EQ(order(strip()), (std::vector<int> {0, 1, 2}));
    post(QStringLiteral("MFPThumbnailArranged"), &strip().previewImageMatrix());
    EXPECT_EQ(order(strip()), (std::vector<int> {1, 2, 0}));
    EXPECT_EQ(order(run()), (std::vector<int> {1, 2, 0}));
    // Each strip's row posts its own name.
    EXPECT_EQ(run().previewImageMatrix().arrangedNotification(), QStringLiteral("MFPThumbnailArrangedEX"));
    EXPECT_EQ(strip().previewImageMatrix().arrangedNotification(), QStringLiteral("MFPThumbnailArranged"));
    // The other strip's name from one's own row does nothing either.
    post(QStringLiteral("MFPThumbnailArranged"), &run().previewImageMatrix());
    EXPECT_EQ(order(run()), (std::vector<int> {1, 2, 0}));
}

// The one-file kinds are named like one PDF per picture: a PDF of the stem
// counts against a JPEG name too; the host reads the labels in strip order.
TEST_F(SavePreviewStripTest, OneFileKindsAreNamedAlike)
{
    home.write("Doc.pdf", "x");
    oneClick->controls.sigName = QStringLiteral("Doc");
    for (const int kind : {kKindJPEG, kKindTIFF, kKindPICT, kKindPDF}) {
        run().changeMode(kind, false);
        EXPECT_EQ(run().getFileNames(), (QStringList {"Doc_0001", "Doc_0002", "Doc_0003"})) << kind;
        EXPECT_EQ(run().view.footerText, text("IDS_SAVEPDF_MSG_8"));
        EXPECT_EQ(run().view.headerText.isEmpty(), kind != kKindPDF);
    }
    run().changeMode(kKindMultiPDF, false);
    EXPECT_EQ(run().getFileNames().value(0), text("IDS_SAVEPDF_MSG_14").arg(1));
    const QStringList before = run().getFileNames();
    run().changeMode(9, false);
    EXPECT_EQ(run().getFileNames(), before);
}
