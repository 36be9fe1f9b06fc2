// Saving the editor's pages: the name beside the first page, free numbered
// names, the pages in order with their turns, the picture bytes kept, one
// writer call per PDF; and every failure or stop reported, with nothing
// written, the list still unsaved and nothing new in the tray.
#include "EditorFixture.h"

#include "PdfTestSupport.h"
#include "core/alerts/ProgressSheet.h"
#include "platform/fundora/FileUtil.h"

#include <QDir>
#include <QSignalSpy>

#if __has_include("pdf/PDFFile.h")
#include "pdf/PDFFile.h"
// Set only where the reader's header is found. Without it the check with that reader is left out
// and the rest of the test still runs.
#define ORVELLO_HAS_SEEKORA_READER 1
#endif

using namespace pdfedit;
using namespace pdfedit::test;
namespace fs = std::filesystem;

namespace {

class SaveRunTest : public EditorFixture {
protected:
    void SetUp() override
    {
        // The override hides the base version from the test runner, so it has to be called by
        // hand, and first: the folders below are made inside the fixture's m_dir.
        EditorFixture::SetUp();
        fs::create_directories(m_dir / "F");
        m_folder = m_dir / "F";
        m_scan = QString::fromStdString(orvello::test::pdf::writeJpeg(m_folder / "scan.jpg", 320, 240, 150).string());
        // The letter lies in m_dir, outside F. Where a saved PDF turns up therefore shows which
        // page's folder was used.
        m_pdf = writeProgramPdf(m_dir, "letter.pdf", 3);
    }
    QString folder() const { return QString::fromStdString(m_folder.string()); }
    // scan.jpg and page 2 of the letter, the letter's page turned left.
    void openScanAndTurnedPage()
    {
        editor().openWindowWithFiles({m_scan, m_pdf});
        ASSERT_TRUE(waitForPrepared(currentGrid().imagePages()));
        // The list starts as the scan at 0 and the letter's pages at 1 to 3. Removing index 3
        // first leaves the others in place; removing index 1 then moves the letter's page 2 up to
        // 1, where it is turned.
        selectOnly(3);
        press(EditButton::DeletePage);
        selectOnly(1);
        press(EditButton::DeletePage);
        selectOnly(1);
        press(EditButton::LeftRotate);
        // The scan shows as -1, as it is no page of a PDF; the 2 is the letter's own page number,
        // not the position in the list.
        ASSERT_EQ(pageNumbers(), "-1 2");
        ASSERT_TRUE(editor().needsToSave());
    }
    std::vector<std::string> namesInFolder() const { return orvello::test::namesIn(m_folder); }

    fs::path m_folder;
    QString m_scan;
    QString m_pdf;
};

TEST_F(SaveRunTest, SavesThePagesInOrderTurnedBesideTheFirstPage)
{
    openScanAndTurnedPage();
    QSignalSpy saved(&editor(), &PDFEditorWindow::pdfSaved);
    // The answer is queued before the button is pressed, because the press itself brings up the
    // dialog.
    answerSaveDialog([](MFPPDFSaveControl& dialog) {
        EXPECT_EQ(dialog.controls.kindPop.titles(), QStringList {platform::LocalizedString("IDS_KEEP1_MSG_12")});
        EXPECT_EQ(dialog.controls.fileName, QStringLiteral("scan_NEW"));
        EXPECT_TRUE(dialog.controls.fileNameShown);
    });
    press(EditButton::SaveAllImages);
    ASSERT_TRUE(waitForSave());
    // Two pages from two files still go to the writer in a single call.
    EXPECT_EQ(m_writerCalls, 1);
    EXPECT_TRUE(alertMessages().isEmpty()) << alertMessages().join(" | ").toStdString();
    EXPECT_FALSE(editor().needsToSave());
    EXPECT_TRUE(editor().windowFlags() & Qt::WindowCloseButtonHint) << "the title-bar buttons are back";

    const fs::path first = m_folder / "scan_NEW.pdf";
    ASSERT_TRUE(fs::exists(first));
    orvello::test::pdf::expectOurShape(first, 1);
    EXPECT_EQ(orvello::test::pdf::pageCountOf(first), 2);
    // PDF rotation counts clockwise, so one turn to the left reads 270; the scan stays at 0.
    EXPECT_EQ(orvello::test::pdf::pageRotations(first), (std::vector<int> {0, 270}));
    const auto images = orvello::test::pdf::embeddedImages(first, m_dir / "images");
    // Stops the test if no picture was found, since front() below needs at least one.
    ASSERT_FALSE(images.empty());
    EXPECT_TRUE(orvello::test::readFile(images.front()) == orvello::test::readFile(m_scan.toStdString()))
        << "the JPEG is kept byte for byte";
#ifdef ORVELLO_HAS_SEEKORA_READER
    seekora::CPDFFile reader;
    ASSERT_TRUE(reader.Open(first.c_str()));
    EXPECT_TRUE(reader.IsTamixPDF());
#endif
    ASSERT_EQ(saved.size(), 1);
    // The signal carries the source files in page order and then the path of the new PDF.
    EXPECT_EQ(saved[0][0].toStringList(), (QStringList {m_scan, m_pdf}));
    EXPECT_EQ(saved[0][1].toString(), QString::fromStdString(first.string()));

    // Saves again with no change in between. The list no longer needs saving, yet the button still
    // writes a second file under the next number.
    answerSaveDialog();
    press(EditButton::SaveAllImages);
    ASSERT_TRUE(waitForSave());
    EXPECT_EQ(namesInFolder(), (std::vector<std::string> {"scan.jpg", "scan_NEW.pdf", "scan_NEW_0001.pdf"}))
        << "the next free name, and no temporary file left";
}

TEST_F(SaveRunTest, OneSelectedPageIsOnePdfOfOneWriterCall)
{
    openScanAndTurnedPage();
    // Index 1 is the letter's page, so the suggested name comes from letter.pdf and the file goes
    // to m_dir, not to F. The name is edited in sigName here, while fileName is hidden.
    selectOnly(1);
    answerSaveDialog([](MFPPDFSaveControl& dialog) {
        EXPECT_EQ(dialog.controls.kindPop.titles(), QStringList {platform::LocalizedString("IDS_KEEP1_MSG_11")});
        EXPECT_FALSE(dialog.controls.fileNameShown);
        EXPECT_EQ(dialog.controls.sigName, QStringLiteral("letter_NEW"));
        dialog.controls.sigName = QStringLiteral("single");
    });
    press(EditButton::SaveImages);
    ASSERT_TRUE(waitForSave());
    EXPECT_EQ(m_saveControl.savePDFFileKind(), 3);
    EXPECT_EQ(m_writerCalls, 1);
    const fs::path single = m_dir / "single.pdf";
    ASSERT_TRUE(fs::exists(single)) << "in the folder of the first saved page";
    EXPECT_EQ(orvello::test::pdf::pageCountOf(single), 1);
    // The page saved alone keeps its turn.
    EXPECT_EQ(orvello::test::pdf::pageRotations(single), std::vector<int> {270});
}

TEST_F(SaveRunTest, TheOptionsOfThePdfSaveContextReachTheWriter)
{
    platform::PreferenceManager* prefs = platform::PreferenceManager::sharedManager();
    ASSERT_NE(prefs, nullptr);
    platform::GeneralPref pref;
    prefs->getPref(pref);
    // Each setting holds three values, and this dialog uses the middle one. Its neighbours differ,
    // so reading the wrong place shows up: the region must be 5, not 1 or 2, and the correction 2,
    // not 4 or 6.
    pref.searchablePDF = {0, 1, 0};
    pref.ocrRegionCode = {1, 5, 2};
    pref.pdfQuality = {0, 1, 0};
    pref.pdfCorrection = {4, 2, 6};
    prefs->setPref(pref);
    openScanAndTurnedPage();
    answerSaveDialog([](MFPPDFSaveControl& dialog) {
        EXPECT_TRUE(dialog.isSearchablePDF());
        EXPECT_EQ(dialog.PDFRegCode(), 5);
        EXPECT_EQ(dialog.PDFQuality(), 1);
        EXPECT_EQ(dialog.PDFCorrection(), 2);
    });
    press(EditButton::SaveAllImages);
    ASSERT_TRUE(waitForSave());
    // The same four values again, this time as the writer received them: they must pass from the
    // dialog through the save unchanged.
    EXPECT_EQ(m_writerOptions.quality, 1);
    EXPECT_EQ(m_writerOptions.correction, 2);
    EXPECT_TRUE(m_writerOptions.searchable);
    EXPECT_EQ(m_writerOptions.regCode, 5);
    platform::GeneralPref stored;
    prefs->getPref(stored);
    EXPECT_EQ(stored, pref) << "written back whole, the other contexts untouched";
}

TEST_F(SaveRunTest, PdfPagesOnlyOfferNoDetailSettings)
{
    editor().openWindowWithFiles({m_pdf});
    ASSERT_TRUE(waitForPrepared(currentGrid().imagePages()));
    m_saveHost->runs.push_back([this] {
        EXPECT_FALSE(m_saveControl.detailEnable());
        EXPECT_TRUE(m_saveControl.PDFQualityAvailable());
        // Cancelling ends the dialog without starting a save, which is why nothing is waited for
        // below.
        m_saveControl.act_Cancel();
    });
    press(EditButton::SaveAllImages);
    EXPECT_FALSE(editor().isSaving());
    EXPECT_EQ(m_writerCalls, 0);
}

TEST_F(SaveRunTest, SaveAndCloseClosesOnlyOnceTheFileIsThere)
{
    openScanAndTurnedPage();
    m_alerts->queueAnswer(1); // save and close
    // Both answers must be ready before close(): it first asks the question and then, for answer
    // 1, opens the save dialog.
    answerSaveDialog();
    editor().close();
    EXPECT_TRUE(editor().isVisible()) << "open while it saves";
    ASSERT_TRUE(waitForSave());
    // The window closes itself some time after the save has ended, so this waits up to two seconds
    // instead of checking at once.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !editor().isVisible(); }, 2000));
    EXPECT_TRUE(fs::exists(m_folder / "scan_NEW.pdf"));
}

TEST_F(SaveRunTest, FailuresAreReportedAndLeaveNothing)
{
    struct Case {
        const char* what;
        bool today;
        // What goes wrong once the dialog's checks passed.
        std::function<void(const QString& scan, const QString& folder)> afterOk;
    };
    const Case cases[] = {
        {"the writer fails: a page's file is gone", false,
            [](const QString& scan, const QString&) { QFile::remove(scan); }},
        {"today's folder cannot be made", true,
            [](const QString&, const QString& folder) {
                // Puts a plain file where today's folder would go; a directory cannot be made
                // under a name that a file already has.
                QFile blocker(platform::mfp_File_MakePathTodaySubDir(0, folder));
                ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case removed the scan or left a blocking file, so each case starts with a
        // new folder and a new scan.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        m_scan = QString::fromStdString(orvello::test::pdf::writeJpeg(m_folder / "scan.jpg", 320, 240, 150).string());
        // hide() sends no close event, so the question about unsaved pages does not come up here
        // and use up an answer.
        editor().hide();
        openScanAndTurnedPage();
        QSignalSpy saved(&editor(), &PDFEditorWindow::pdfSaved);
        m_alerts->queueAnswer(1); // save and close
        // The damage is done after act_Ok, so the dialog still finds everything in order and the
        // failure meets the save that follows.
        m_saveHost->runs.push_back([&] {
            m_saveControl.controls.todayBox.on = c.today;
            m_saveControl.act_Ok();
            c.afterOk(m_scan, folder());
        });
        const qsizetype alertsBefore = alertMessages().size();
        editor().close();
        ASSERT_TRUE(waitForSave());
        // A close after the save may come with a delay; the pause gives a wrong one time to happen
        // before the window is checked.
        QTest::qWait(200);
        EXPECT_TRUE(editor().isVisible()) << "not closed after a failure";
        EXPECT_TRUE(editor().needsToSave());
        EXPECT_EQ(saved.size(), 0);
        EXPECT_EQ(alertMessages().size(), alertsBefore + 2) << "the question, then the file error";
        // Looks for PDFs and temporary names instead of an empty folder, since the scan or the
        // blocking file may rightly still be there.
        for (const std::string& name : namesInFolder())
            EXPECT_TRUE(!name.ends_with(".pdf") && !name.starts_with(".orvello")) << name << ": nothing is left";

        // The failed save left the list unsaved, so closing asks a third time; answer 0 then lets
        // the window go.
        m_alerts->queueAnswer(0); // close without saving
        editor().close();
        EXPECT_EQ(alertMessages().size(), alertsBefore + 3) << "the question comes again";
        EXPECT_FALSE(editor().isVisible());
    }
}

TEST_F(SaveRunTest, AStoppedSaveInsertsNothingAndAsksAgain)
{
    openScanAndTurnedPage();
    QSignalSpy saved(&editor(), &PDFEditorWindow::pdfSaved);
    // Runs just before the writer starts and presses the stop button of the progress sheet, if one
    // is up at that moment.
    beforeWriting = [] {
        if (core::mfpProgressSheetDelegate* sheet = core::mfpProgressSheetDelegate::currentSheetDelegate())
            sheet->mAct_Break();
    };
    // The answers are used in the order they are queued: 1 for the first closing question, 2 for
    // the one that returns after the stop.
    m_alerts->queueAnswer(1); // save and close
    m_alerts->queueAnswer(2); // then stay
    answerSaveDialog();
    editor().close();
    ASSERT_TRUE(waitForSave());
    // Two alerts in all, both the closing question: a stop, unlike a failure, brings no file
    // error.
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_alerts->shown().size() == 2; }, 2000))
        << "the closing question again";
    EXPECT_TRUE(editor().isVisible());
    EXPECT_TRUE(editor().needsToSave());
    EXPECT_EQ(saved.size(), 0);
}

} // namespace
