/*
 * Covers the actions that pass checked pictures to another program or to the printer, and the
 * select all pair that sets the checks. Desktop entries written by a test decide which program is
 * found. The actions are called on the manager with the grid, and the outcome shows up as an
 * alert, a start recorded in launch, a run of the recorder program or a print panel. Alerts
 * accumulate within a test, so tests with several steps compare counts or look at the last one.
 */
#include "DetailFixture.h"
#include "platform/kickora/ApplicationsFixture.h"
#include "platform/kickora/Kickora.h"

#include <QFileInfo>
#include <QImage>

using namespace orvello::test;
using platform::PicData;

class HandOff : public DetailFixture {
protected:
    void SetUp() override
    {
        DetailFixture::SetUp();
        desktop = std::make_unique<ApplicationsFixture>();
        launcher = std::make_unique<platform::Kickora>();
        core::gMFPGlobal.launcher = launcher.get();
    }
    void TearDown() override
    {
        // The global is a plain pointer to the launcher owned by this fixture, so it is cleared
        // before the launcher is destroyed.
        core::gMFPGlobal.launcher = nullptr;
        launcher.reset();
        desktop.reset();
        DetailFixture::TearDown();
    }
    // `count` checked JPEGs (one file shared by all) and then `extra`.
    void checkedPictures(int count, const QStringList& extra = {})
    {
        // Repeating one path keeps a grid of 1000 records down to a single file on disk.
        const QString shared = picture("shared.jpg");
        QStringList paths;
        for (int i = 0; i < count; ++i)
            paths << shared;
        makeGrid(paths + extra);
        checkAll();
    }
    std::unique_ptr<ApplicationsFixture> desktop;
    std::unique_ptr<platform::Kickora> launcher;
};

TEST_F(HandOff, EditingChecksTheApplicationAndThePictures)
{
    struct Case {
        const char* name;
        const char* entry; // the editor's desktop entry; null for none
        int pictures;
        bool oneBit;
        QString alert; // empty: handed to the launch controller
    };
    // In a desktop entry %f takes one file and %F a list, which is why two pictures are refused
    // for the first form. The count limit lies between 999 and 1000: at 999 the checks go on to
    // the depth, where the 1-bit picture fails against X-Orvello-BitSample=8. Without that key a
    // 1-bit picture is accepted.
    const std::vector<Case> cases {
        {"one picture, one at a time", "Exec=recorder %f\n", 1, false, ""},
        {"two pictures, one at a time", "Exec=recorder %f\n", 2, false, "IDS_ERROR7_MSG_4[Editor]"},
        {"no application", nullptr, 1, false, "IDS_ERROR7_MSG_30[an editor]"},
        {"1000 pictures", "Exec=recorder %F\n", 1000, false, "IDS_ERROR9_MSG_11"},
        {"999 pictures reach the depth test", "Exec=recorder %F\nX-Orvello-BitSample=8\n", 999, true,
            "IDS_ERROR9_MSG_2[Editor]"},
        {"a 1-bit picture for an application taking 1 bit", "Exec=recorder %F\n", 1, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto entry = desktop->path("data/applications/edit.desktop").toStdString();
        // Removed for each case so that the one without an application does not find the entry of
        // the case before it.
        std::filesystem::remove(entry);
        if (c.entry)
            desktop->entry("edit.desktop", std::string("Name=Editor\nX-Orvello-Purpose=3\n") + c.entry);
        // The 1-bit picture counts towards the total: 999 becomes 998 shared JPEGs plus this one.
        const QStringList extra = c.oneBit ? QStringList {picture("mono.tif", QImage::Format_Mono)} : QStringList {};
        checkedPictures(c.pictures - int(extra.size()), extra);
        launch.starts.clear();
        const std::size_t before = alerts().size();
        manager().mAct_EditEdit(grid.get());
        if (c.alert.isEmpty()) {
            EXPECT_EQ(alerts().size(), before);
            ASSERT_EQ(launch.starts.size(), 1u);
            // The second recorded value tells the actions apart: 0 for editing here, 1 for OCR and
            // 3 for labels in the tests below.
            EXPECT_EQ(launch.starts[0].second, 0);
            EXPECT_EQ(launch.starts[0].first.appDispName, "Editor");
        } else {
            EXPECT_EQ(lastAlert(), c.alert);
            EXPECT_TRUE(launch.starts.empty());
        }
    }
}

TEST_F(HandOff, PicturesWithoutDepthOrReferenceAreNotRefused)
{
    desktop->entry("edit.desktop", "Name=Editor\nX-Orvello-Purpose=3\nExec=recorder %F\nX-Orvello-BitSample=8\n");
    // The entry asks for 8 bits, but the second file is no picture and so has no depth to compare,
    // and the third loses its path below. Neither stops the hand-off, and one start covers the
    // whole grid.
    makeGrid({picture("a.jpg"), file("b.jpg", "no picture"), picture("c.jpg")});
    checkAll();
    record(2).pathNSStr = QString(); // no reference can be made
    manager().mAct_EditEdit(grid.get());
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(launch.starts.size(), 1u);
}

TEST_F(HandOff, OcrAndEditingOutsideTheScanModesRefusePdfs)
{
    desktop->entry("ocr.desktop", "Name=Reader\nX-Orvello-Purpose=4\nExec=recorder %F\n");
    makeGrid({picture("a.jpg"), file("b.pdf", "%PDF-1.4\n")});
    checkAll();
    manager().mAct_EditOCR(grid.get());
    EXPECT_EQ(lastAlert(), "IDS_ERROR9_MSG_41[Reader]");
    EXPECT_TRUE(launch.starts.empty());

    // Same grid and same checked records: the mode alone turns the refusal into a start.
    core::gMFPGlobal.MediaMode = core::kMediaDocument;
    manager().mAct_EditOCR(grid.get());
    ASSERT_EQ(launch.starts.size(), 1u);
    EXPECT_EQ(launch.starts[0].second, 1);
}

TEST_F(HandOff, LabelPrintingChecksTypesOnCardsAndDepthsEverywhere)
{
    struct Case {
        const char* name;
        std::int32_t mediaMode;
        bool tiff; // the second picture: a TIFF, else a 1-bit TIFF
        QString alert; // empty: handed to the launch controller
    };
    // The type check depends on the mode: a TIFF is refused from a card and accepted from a scan.
    // The depth check applies to scans as well.
    const std::vector<Case> cases {
        {"a TIFF from a card", core::kMediaMemoryCard, true, "IDS_ERROR9_MSG_4[Labels]"},
        {"a TIFF from a scan", core::kMediaDocument, true, ""},
        {"a 1-bit page for an application taking 8 bits", core::kMediaDocument, false, "IDS_ERROR9_MSG_2[Labels]"},
    };
    // This entry gives no bit depth, yet the 1-bit page is refused, whereas an editor entry
    // without the key accepts one.
    desktop->entry("labels.desktop", "Name=Labels\nExec=recorder %F\nX-Orvello-Creator=TUVA\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeGrid({picture("a.jpg"), c.tiff ? picture("b.tif") : picture("m.tif", QImage::Format_Mono)});
        checkAll();
        core::gMFPGlobal.MediaMode = c.mediaMode;
        launch.starts.clear();
        const std::size_t before = alerts().size();
        manager().mAct_PrintCDR(grid.get());
        if (c.alert.isEmpty()) {
            EXPECT_EQ(alerts().size(), before);
            ASSERT_EQ(launch.starts.size(), 1u);
            EXPECT_EQ(launch.starts[0].second, 3);
        } else {
            EXPECT_EQ(lastAlert(), c.alert);
            EXPECT_TRUE(launch.starts.empty());
        }
    }
}

TEST_F(HandOff, PdfEditingCountsBeforeLookingForAPdfApplication)
{
    // No entry for a PDF application is written here, so the alert shows how far the checks got:
    // 1000 pictures stop at the count, 999 go on to the missing application.
    checkedPictures(1000);
    manager().mAct_EditPDF(grid.get());
    EXPECT_EQ(lastAlert(), "IDS_ERROR9_MSG_11");
    checkedPictures(999);
    manager().mAct_EditPDF(grid.get());
    EXPECT_EQ(lastAlert(), "IDS_ERROR12_MSG_1");
    EXPECT_TRUE(launch.starts.empty());

    // A new grid without checkAll has nothing checked, and that is reported ahead of the missing
    // application.
    makeGrid({picture("a.jpg")});
    manager().mAct_EditPDF(grid.get());
    EXPECT_EQ(lastAlert(), "IDS_ERROR9_MSG_1");
}

TEST_F(HandOff, PhotoPrintWithoutApplicationUsesThePrinter)
{
    makeGrid({picture("a.jpg"), picture("b.jpg")});
    checkAll();
    // The printer query is replaced so that the outcome does not depend on the machine running the
    // test.
    manager().detailState().hasDefaultPrinter = [] { return false; };
    manager().mAct_PrintYaki(grid.get());
    EXPECT_EQ(lastAlert(), "IDS_ERROR6_MSG_1");
    EXPECT_TRUE(print.panels.empty());

    manager().detailState().hasDefaultPrinter = [] { return true; };
    manager().mAct_PrintYaki(grid.get());
    ASSERT_EQ(print.panels.size(), 1u);
    EXPECT_EQ(print.panels[0].first, QStringList({record(0).pathNSStr, record(1).pathNSStr}));
    EXPECT_TRUE(print.panels[0].second);
    // Still the one alert from the attempt without a printer; the second attempt added none.
    EXPECT_EQ(alerts().size(), 1u);
}

TEST_F(HandOff, CardFileReachesThePhotoApplicationAsOneArgument)
{
    desktop->entry("photo.desktop", "Name=Photo print\nExec=recorder %F\nX-Orvello-PhotoPrint=true\n");
    core::gMFPGlobal.MediaMode = core::kMediaMemoryCard;
    // A shell would break this name up at the semicolon and the spaces. It has to arrive as one
    // argument, unchanged.
    const QString odd = picture("-x; rm y.jpg");
    makeGrid({odd, file("gone.jpg", "x")});
    checkAll();
    // Marked as gone after checking, so the record is still checked but must be left out of the
    // arguments.
    record(1).status = PicData::kFileGone;
    manager().mAct_PrintYaki(grid.get());
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(desktop->runs(1), (QList<QStringList> {{"--photo", odd}}));
    EXPECT_TRUE(std::filesystem::exists(odd.toStdString()));
}

TEST_F(HandOff, AlbumPrintStopsAtAPdf)
{
    desktop->entry("photo.desktop", "Name=Photo print\nExec=recorder %F\nX-Orvello-PhotoPrint=true\n");
    core::gMFPGlobal.MediaMode = core::kMediaMemoryCard;
    makeGrid({picture("a.jpg"), file("b.pdf", "%PDF-1.4\n")});
    checkAll();
    manager().mAct_PrintAlbum(grid.get());
    EXPECT_EQ(lastAlert(), "IDS_ERROR9_MSG_41[Photo print]");
}

TEST_F(HandOff, ScanPagesArePreparedBeforePhotoPrinting)
{
    desktop->entry("photo.desktop", "Name=Photo print\nExec=recorder %F\nX-Orvello-PhotoPrint=true\n");
    core::gMFPGlobal.MediaMode = core::kMediaDocument;
    makeGrid({picture("page1.jpg"), picture("page2.jpg"), picture("page3.jpg")});
    // The middle page stays unchecked, so three pages give two turn values and two prepared files.
    // The copies are numbered among the checked pages: page3 becomes IMG_2.
    record(0).checked = 1;
    record(2).checked = 1;
    record(2).quarterTurns = 1;
    record(2).trimRect = {0, 0, 0.5f, 0.5f};
    manager().mAct_PrintAlbum(grid.get());
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(handOff.turns, std::vector<std::int32_t>({0, 11}));
    const QString prepared = QString::fromStdString(m_work.path().string());
    EXPECT_EQ(desktop->runs(1), (QList<QStringList> {{"--album", prepared + "/IMG_1.jpg", prepared + "/IMG_2.jpg"}}));
}

// The program installs no other preparer: the manager's save engine writes
// the prepared copies into the work folder's "QPX" subfolder.
TEST_F(HandOff, WithoutAnotherPreparerTheSaveEnginePreparesTheScanPages)
{
    // Null takes out the fixture's recording preparer, which brings the manager's save engine into
    // play.
    pictureview::HandOffFiles::install(nullptr);
    const std::filesystem::path qpx = m_work.path() / "QPX";
    std::filesystem::create_directories(qpx);
    core::gMFPGlobal.qpxDir.pathNSStr = QString::fromStdString(qpx.string());
    desktop->entry("photo.desktop", "Name=Photo print\nExec=recorder %F\nX-Orvello-PhotoPrint=true\n");
    core::gMFPGlobal.MediaMode = core::kMediaDocument;
    makeGrid({picture("page1.jpg"), picture("page2.jpg")});
    checkAll();
    record(1).quarterTurns = 1;
    manager().mAct_PrintAlbum(grid.get());
    // Reset ahead of the ASSERTs below, which would leave the function early and let the setting
    // reach later tests.
    core::gMFPGlobal.qpxDir = {};
    EXPECT_TRUE(alerts().empty());
    ASSERT_EQ(desktop->runs(1).size(), 1);
    const QStringList arguments = desktop->runs(1).front();
    ASSERT_EQ(arguments.size(), 3) << arguments.join(' ').toStdString();
    EXPECT_EQ(arguments[0], "--album");
    for (const QString& prepared : arguments.mid(1))
        EXPECT_EQ(QFileInfo(prepared).absolutePath(), QString::fromStdString(qpx.string())) << prepared.toStdString();
    // The second page was turned a quarter on its way.
    EXPECT_EQ(QImage(arguments[2]).size(), QImage(arguments[1]).size().transposed());
}

TEST_F(HandOff, SelectAllSkipsGonePicturesAndUnselectAllTakesEveryOne)
{
    makeGrid({picture("a.jpg"), picture("b.jpg"), picture("c.jpg")});
    record(1).status = PicData::kFileGone;
    record(2).checked = 1;
    manager().mAct_AllSelect(grid.get());
    EXPECT_EQ(record(0).checked, 1);
    EXPECT_EQ(record(1).checked, 0);
    // Just record 0 is reported: record 1 is gone, and record 2 was checked already.
    ASSERT_EQ(browser.added.size(), 1u);
    EXPECT_EQ(browser.added[0].pathNSStr, record(0).pathNSStr);
    EXPECT_EQ(window.displays, 1);

    manager().mAct_AllSelect(grid.get());
    EXPECT_EQ(window.displays, 1); // nothing changed

    manager().mAct_AllUnselect(grid.get());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(record(i).checked, 0);
    // The gone record 1 is reported too, although it was not checked at the time.
    EXPECT_EQ(browser.removed, QStringList({record(0).pathNSStr, record(1).pathNSStr, record(2).pathNSStr}));
    EXPECT_EQ(window.displays, 2);
}
