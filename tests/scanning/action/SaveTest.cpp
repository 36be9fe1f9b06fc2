#include "ScanActionFixture.h"

#include "dialogs/mfpMailSendDlogDelegate.h"
#include "dialogs/mfpSavePCDlog.h"
#include "platform/classic/FourCharCode.h"
#include "scanning/action/ScanActionKinds.h"

#include "platform/fundora/FileUtil.h"
#include "platform/setora/HistoryManager.h"

#include <QImage>
#include <fstream>

namespace orvello::test {

namespace {

// An EXIF list that keeps what the writer tells its current record.
class RecordingExifList final : public PageExifList {
public:
    void removeAllData() override { paths.clear(); }
    void addExifDataAtPath(const QString& path, bool, bool) override { paths << path; }
    void setCurrentExifDataAtItemID(int index) override { current = index; }
    bool hasCurrentExifData() const override { return current >= 0; }
    void setCurrentImageSize(int width, int height) override { size = {width, height}; }
    void applyCurrentUserData() override { }
    void disposeUserData() override { }

    QStringList paths;
    // -1 means that no record is selected, so hasCurrentExifData stays false until the writer
    // picks one.
    int current = -1;
    std::pair<int, int> size {0, 0};
};

} // namespace

class ScanActionSaveTest : public ScanActionTest {
protected:
    // Scans `pages` pages in one pass and stops at the start of the save phase.
    std::unique_ptr<TestRun> scanned(const core::ScanActionInfo& info, int pages, int action = kActionSave)
    {
        auto run = makeRun();
        // The pass must be queued before the start, because start already turns the event loop and
        // the run asks for its scan there.
        m_scanner->addPass(ScriptedScanner::pages("P", pages));
        start(*run, info, action);
        return run;
    }
    std::vector<std::string> written() const { return namesIn(m_out); }
    // A one-click run whose record has no folder of its own, so that it asks
    // through `dialog`, over `pages` scanned pages.
    template <class Dialog>
    std::unique_ptr<TestRun> askingRun(Dialog& dialog, int pages, int action = kActionSave, int operationID = 0,
        const std::function<void(core::ScanActionInfo&)>& adjust = {})
    {
        auto withDialog = neighbours();
        // The type of the dialog decides which neighbour it becomes; the other one stays unset, so
        // a run that asked the wrong dialog would not find it.
        if constexpr (std::is_same_v<Dialog, dialogs::mfpSavePCDlog>)
            withDialog.saveDialog = &dialog;
        else
            withDialog.mailDialog = &dialog;
        auto run = std::make_unique<TestRun>(withDialog);
        run->mCalledOneClick = true;
        run->mOperationID = operationID;
        auto info = record();
        // With autoSave off the run has to ask, which brings the dialog into play.
        info.autoSave = 0;
        // The adjustment comes after the defaults, so a test can override any of them, and before
        // the start, so the run sees the result.
        if (adjust)
            adjust(info);
        m_host.autoSaveDir = QString::fromStdString(m_out.string());
        m_scanner->addPass(ScriptedScanner::pages("P", pages));
        start(*run, info, action);
        return run;
    }
    // The dialog's user is played by the test.
    template <class Dialog> PlayedDialogHost& played(Dialog& dialog)
    {
        auto host = std::make_unique<PlayedDialogHost>();
        // The reference is taken before the host moves into the dialog. The dialog owns the host
        // from then on, so the reference is good only while the dialog keeps it.
        PlayedDialogHost& user = *host;
        dialog.setHost(std::move(host));
        return user;
    }
};

TEST_F(ScanActionSaveTest, ThreeJpegPagesAreWrittenOnePerTickThenOpened)
{
    auto run = scanned(record(), 3);
    ASSERT_EQ(run->saveStatus(), 0);
    // JPEG takes one page per file, so three pages make three steps, and three ticks are needed
    // below.
    EXPECT_EQ(m_save.sheetSteps(), 3);

    // The first file keeps the plain name; the number, starting with _0001, is added from the
    // second file on.
    run->mMonitorDuringSaving();
    EXPECT_EQ(written(), std::vector<std::string> {"IMG.jpg"});
    run->mMonitorDuringSaving();
    EXPECT_EQ(written(), (std::vector<std::string> {"IMG.jpg", "IMG_0001.jpg"}));
    // Two of three steps are done: the run must not count as ended, nor the folder be shown,
    // before the last file is written.
    EXPECT_FALSE(run->mGetEnableTerm());
    EXPECT_EQ(m_save.folderViewsShown, 0);
    run->mMonitorDuringSaving();
    EXPECT_EQ(written(), (std::vector<std::string> {"IMG.jpg", "IMG_0001.jpg", "IMG_0002.jpg"}));
    EXPECT_FALSE(QImage(QString::fromStdString((m_out / "IMG_0002.jpg").string())).isNull()) << "a real JPEG";

    EXPECT_FALSE(m_save.engine.displayedProgress()) << "the sheet closed";
    EXPECT_EQ(m_save.engine.progressRecord().advances, 3);
    EXPECT_EQ(m_save.folderViewsShown, 1) << "no application chosen: the folder is shown";
    EXPECT_EQ(m_save.engine.mGetOpenDirAfterSaveAction().path(), m_out);
    EXPECT_EQ(m_save.engine.saveFileKind(), kKindJPEG);
    EXPECT_TRUE(run->mGetEnableTerm());
    ASSERT_EQ(m_save.history.size(), 3u);
    EXPECT_EQ(m_save.history[0].path.toStdString(), (m_out / "IMG.jpg").string());
    EXPECT_EQ(m_save.history[0].source, platform::HistoryManager::scanHistoryKey);
    // A late tick after the end must do nothing, neither write a page again nor add to the
    // history.
    run->mMonitorDuringSaving();
    EXPECT_EQ(written().size(), 3u) << "nothing more after the run";
}

TEST_F(ScanActionSaveTest, MultiPagePdfIsOneStep)
{
    auto info = record();
    info.curSpportFileID = 2; // 'PDFM'
    auto run = scanned(info, 3);
    ASSERT_EQ(run->saveStatus(), 0);
    // All three pages go into one file, so the step count follows the files and not the pages.
    EXPECT_EQ(m_save.sheetSteps(), 1);
    run->mMonitorDuringSaving();
    EXPECT_EQ(written(), std::vector<std::string> {"IMG.pdf"});
    EXPECT_EQ(PdfPageCount(m_out / "IMG.pdf"), 3);
    EXPECT_TRUE(run->mGetEnableTerm());
}

TEST_F(ScanActionSaveTest, OnePageTakesAPdfPerPageInsteadOfAMultiPagePdf)
{
    auto info = record();
    // The record asks for kind 2, the multi-page PDF, but one page rules that kind out, and the
    // run falls back to the PDF per page at index 3 of the same list.
    info.curSpportFileID = 2; // 'PDFM'
    auto run = scanned(info, 1);
    EXPECT_EQ(m_save.sheetSteps(), 1);
    run->mMonitorDuringSaving();
    EXPECT_EQ(written(), std::vector<std::string> {"IMG.pdf"});
    EXPECT_EQ(PdfPageCount(m_out / "IMG.pdf"), 1);
}

TEST_F(ScanActionSaveTest, WriteErrorKeepsEarlierFilesSkipsTheRestAndOpensTheResult)
{
    auto info = record();
    auto run = makeRun();
    run->mOperationID = 2; // mail: the written files are handed on
    info.curApplicationID = -1;
    m_scanner->addPass(ScriptedScanner::pages("P", 3));
    start(*run, info, kActionMail);
    ASSERT_EQ(run->saveStatus(), 0);
    // The second page can no longer be read.
    std::ofstream(m_scans / "P2.tif", std::ios::trunc) << "no picture";

    // The first tick writes IMG.jpg from P1. The second meets the unreadable P2, shows one alert
    // and ends the run, so P3 never gets its turn.
    run->mMonitorDuringSaving();
    run->mMonitorDuringSaving();
    EXPECT_TRUE(run->mGetEnableTerm());
    EXPECT_NE(run->saveStatus(), 0);
    EXPECT_EQ(written(), std::vector<std::string> {"IMG.jpg"}) << "nothing partial stays behind";
    EXPECT_EQ(m_alerts->shown().size(), 1u) << "the write error is shown";
    // The file written before the error still counts: it has its history entry, and the result is
    // opened just as after a complete run.
    EXPECT_EQ(run->savedCount(), 1);
    ASSERT_EQ(m_save.history.size(), 1u);
    EXPECT_EQ(m_save.history[0].type, platform::HistoryManager::mailHistoryKey);
    EXPECT_EQ(m_save.finderOpened, 1) << "no mail application: the folder is shown";
    run->mMonitorDuringSaving();
    EXPECT_EQ(written(), std::vector<std::string> {"IMG.jpg"}) << "page 3 is never written";
}

TEST_F(ScanActionSaveTest, MissingAutoSaveFolderEndsTheRunQuietly)
{
    auto info = record();
    info.folderSpec = platform::FSSpec::fromPath(m_dir / "gone");
    auto run = scanned(info, 1);
    // No tick is needed: the folder is checked before the save phase, so the run has already ended
    // when scanned returns.
    EXPECT_TRUE(run->mGetEnableTerm());
    EXPECT_EQ(run->saveStatus(), -128);
    EXPECT_EQ(alertTexts(), QStringList {alertText("IDS_ERROR9_MSG_10")}) << "only the folder check's own message";
}

TEST_F(ScanActionSaveTest, CancelledSaveDialogEndsTheRun)
{
    dialogs::mfpSavePCDlog dialog;
    PlayedDialogHost& user = played(dialog);
    // The user's part is queued before the run starts, because the dialog opens while askingRun is
    // still turning the event loop.
    user.runs.push_back([&] { dialog.cancel(); });
    const auto run = askingRun(dialog, 1);

    EXPECT_EQ(user.runCount, 1);
    EXPECT_TRUE(run->mGetEnableTerm());
    // -128 is the status of a cancelled run, different from the 0 that marks a run ready to save.
    EXPECT_EQ(run->saveStatus(), -128);
    EXPECT_FALSE(run->mCloseOneClick);
    EXPECT_TRUE(written().empty());
}

TEST_F(ScanActionSaveTest, WithoutASaveDialogTheRunEndsAsCancelled)
{
    auto info = record();
    info.autoSave = 0;
    m_host.autoSaveDir = QString::fromStdString(m_out.string());
    // neighbours() supplies no save dialog, so a run that has to ask finds nobody to ask and ends
    // just as if the user had cancelled.
    auto run = scanned(info, 1);
    EXPECT_TRUE(run->mGetEnableTerm());
    EXPECT_EQ(run->saveStatus(), -128);
    EXPECT_FALSE(run->mCloseOneClick);
}

TEST_F(ScanActionSaveTest, TheSaveDialogsAnswersDecideNameKindAndFolder)
{
    dialogs::mfpSavePCDlog dialog;
    PlayedDialogHost& user = played(dialog);
    QStringList offered;
    user.runs.push_back([&] {
        // The titles are copied while the dialog is open. This happens inside askingRun, so the
        // list is filled by the time it is checked below.
        offered = dialog.controls.kindPop.titles();
        dialog.controls.name = QStringLiteral("Scan");
        dialog.controls.kindPop.selected = 1; // TIFF
        // Setting the selection is only half of a click; the action has to be called as well for
        // the dialog to take in the new kind.
        dialog.mAct_ChangeFileKindPop();
        dialog.ok();
    });
    const auto run = askingRun(dialog, 2);

    EXPECT_EQ(offered.size(), 3) << "a one-click task offers its first three kinds";
    ASSERT_EQ(run->saveStatus(), 0);
    // Two pages as TIFF files make two steps, hence two ticks.
    run->mMonitorDuringSaving();
    run->mMonitorDuringSaving();
    EXPECT_TRUE(run->mGetEnableTerm());
    // The dialog starts with today's sub-folder ticked.
    const std::filesystem::path today = m_out / platform::mfp_File_TodaySubDirName().toStdString();
    EXPECT_EQ(namesIn(today), (std::vector<std::string> {"Scan.tif", "Scan_0001.tif"}));
    const core::ScanActionInfo& answered = *run->mGetScanActionInfo();
    EXPECT_EQ(answered.fileName.toQString(), QStringLiteral("Scan"));
    EXPECT_EQ(answered.makeTodayDir, 1);
    // The record keeps the chosen parent folder; today's sub-folder is held as a flag and joined
    // on when the files are written, so the two paths differ here.
    EXPECT_EQ(answered.folderSpec.path(), m_out);
    EXPECT_EQ(m_save.engine.mGetOpenDirAfterSaveAction().path(), today);
    EXPECT_EQ(m_save.engine.saveFileKind(), kKindTIFF);
}

TEST_F(ScanActionSaveTest, TheMailDialogsAnswersDecideTheAttachment)
{
    dialogs::mfpMailSendDlogDelegate dialog;
    PlayedDialogHost& user = played(dialog);
    user.runs.push_back([&] {
        // The record offers four kinds, but TIFF is not among those for mail, so three remain, and
        // index 2 is the one PDF of all pages.
        EXPECT_EQ(dialog.kindPop.count(), 3) << "JPEG, a PDF per page and one PDF of the pages";
        dialog.kindPop.selected = 2;
        dialog.mAct_FileKindPop();
        dialog.ok();
    });
    // The size choice is set to 1 before the start, so that the check below can tell whether the
    // dialog's answer changed it.
    const auto run =
        askingRun(dialog, 2, kActionMail, 2, [](core::ScanActionInfo& info) { info.changeSendFileSize = 1; });

    EXPECT_EQ(user.runCount, 1);
    ASSERT_EQ(run->saveStatus(), 0);
    // One step for two pages confirms that the multi-page PDF was taken.
    EXPECT_EQ(m_save.sheetSteps(), 1);
    EXPECT_EQ(run->mGetScanActionInfo()->changeSendFileSize, 1) << "a PDF leaves the size choice alone";
    run->mMonitorDuringSaving();
    EXPECT_TRUE(run->mGetEnableTerm());
    ASSERT_EQ(m_save.history.size(), 1u);
    EXPECT_EQ(m_save.history[0].type, platform::HistoryManager::mailHistoryKey);
    EXPECT_EQ(PdfPageCount(m_save.history[0].path.toStdString()), 2);
    EXPECT_EQ(m_save.finderOpened, 1) << "no mail application: the folder is shown";
}

TEST_F(ScanActionSaveTest, MailFolderFailureIsReportedAndEndsTheRun)
{
    auto info = record();
    // Asking for today's sub-folder makes the run create a folder, and that is the step which
    // fails here.
    info.makeTodayDir = 1;
    // A file where today's sub-folder should go: the folder cannot be made.
    std::ofstream(m_out / platform::mfp_File_TodaySubDirName().toStdString()) << "in the way";
    auto run = makeRun();
    run->mOperationID = 2;
    m_scanner->addPass(ScriptedScanner::pages("P", 1));
    start(*run, info, kActionMail);

    EXPECT_TRUE(run->mGetEnableTerm());
    EXPECT_EQ(run->saveStatus(), -128);
    EXPECT_EQ(alertTexts(), QStringList {alertText("IDS_ERROR1_MSG_4")});
    // -1 is what the recording engine answers when no progress sheet was ever started.
    EXPECT_EQ(m_save.sheetSteps(), -1) << "nothing is written";
}

TEST_F(ScanActionSaveTest, MailReductionFitsThePageAndTheExifSize)
{
    // The picture is stored under the name of the first scripted page before the scan. The
    // scripted scanner draws its own small page only where no file exists, so this larger one is
    // used.
    QImage page(1600, 1000, QImage::Format_RGB32);
    page.fill(Qt::darkCyan);
    ASSERT_TRUE(page.save(QString::fromStdString((m_scans / "P1.tif").string()), "TIFF"));

    RecordingExifList exif;
    auto withExif = neighbours();
    withExif.exifList = &exif;
    TestRun run(withExif);
    run.mCalledOneClick = true;
    run.mOperationID = 2;
    auto info = record();
    // Both fields are needed: the first switches the reduction on, the second picks the size, here
    // a box of 800 x 600.
    info.changeSendFileSize = 1;
    info.sendMailFileSize = 1;
    m_scanner->addPass(ScriptedScanner::pages("P", 1));
    start(run, info, kActionMail);
    ASSERT_EQ(run.saveStatus(), 0);
    run.mMonitorDuringSaving();

    // The reduction replaces the scanned file itself, so the result is read from the scan folder.
    // The width decides: 1600 to 800 is one half, which takes 1000 to 500, below the 600 allowed.
    const QImage reduced(QString::fromStdString((m_scans / "P1.tif").string()));
    EXPECT_EQ(reduced.size(), QSize(800, 500)) << "fits 800 x 600 with its aspect kept";
    // The EXIF record has to carry the reduced size; the size of the original scan would
    // contradict the picture that is sent.
    EXPECT_EQ(exif.size, std::make_pair(800, 500));
    EXPECT_EQ(written(), std::vector<std::string> {"IMG.jpg"});
    EXPECT_EQ(namesIn(m_scans), std::vector<std::string> {"P1.tif"}) << "no temporary file stays behind";
}

// One row of the file kind table. The kinds are indexes into the supportFileTypes list built in
// the test, where 0 is JPEG, 3 the PDF per page and 4 the multi-page PDF. An empty depth stands
// for a page whose depth cannot be read.
struct KindsCase {
    const char* name;
    bool oneClick;
    int pushDocType;
    int pages;
    std::uint8_t uiscan;
    int color;
    std::optional<int> depth;
    std::vector<int> kinds;
    int current;
};

// GoogleTest finds this by the type's namespace and prints the name of a failing case instead of
// its bytes.
void PrintTo(const KindsCase& c, std::ostream* out)
{
    *out << c.name;
}

class SupportFilesTest : public ::testing::TestWithParam<KindsCase> { };

TEST_P(SupportFilesTest, KindsOfferedAndCurrent)
{
    const KindsCase c = GetParam();
    core::ScanActionInfo info;
    info.supportFileTypes = {platform::FourCharCode("JPEG"), platform::FourCharCode("TIFF"),
        platform::FourCharCode("PICT"), platform::FourCharCode("PDF "), platform::FourCharCode("PDFM"),
        platform::FourCharCode("PDFA")};
    // The two current kinds differ on purpose: 4 for the usual case and 0 for the feeder, so the
    // result shows which of them was consulted.
    info.curSpportFileID = 4;
    info.curSpportFileID_ADF = 0;
    info.scanInfo.typeInfo[0].uiscan = c.uiscan;
    info.scanInfo.typeInfo[0].color = c.color;
    SupportFilesQuery query;
    query.oneClick = c.oneClick;
    query.pushScanDocType = c.pushDocType;
    query.numPages = c.pages;
    query.pageDepth = [&](int) { return c.depth; };
    const SupportFiles result = GetSupportFiles(info, query);
    EXPECT_EQ(result.kinds, c.kinds);
    EXPECT_EQ(result.current, c.current);
}

// JPEG, index 0, drops out for black and white. After a driver dialog the depth of the page
// decides that instead of the colour setting, so an unreadable depth keeps JPEG even with colour
// 2. The multi-page PDF, index 4, drops out for a single page and for a push scan from the
// flatbed; current then moves from 4 to 3, the PDF per page.
INSTANTIATE_TEST_SUITE_P(Table, SupportFilesTest,
    ::testing::Values(KindsCase {"one-click, two pages", true, 0, 2, 0, 1, 24, {0, 1, 2, 3, 4, 5}, 4},
        KindsCase {"one page: no multi-page PDF", true, 0, 1, 0, 1, 24, {0, 1, 2, 3, 5}, 3},
        KindsCase {"black and white without the driver", true, 0, 2, 0, 2, 1, {1, 2, 3, 4, 5}, 4},
        KindsCase {"driver dialog, 1-bit page", true, 0, 2, 1, 0, 1, {1, 2, 3, 4, 5}, 4},
        KindsCase {"driver dialog, unreadable depth", true, 0, 2, 1, 2, std::nullopt, {0, 1, 2, 3, 4, 5}, 4},
        KindsCase {"push scan, flatbed", false, 0, 2, 0, 1, 24, {0, 1, 2, 3, 5}, 3},
        KindsCase {"push scan, feeder type", false, 3, 2, 0, 1, 24, {0, 1, 2, 3, 4, 5}, 0}));

struct CopyCase {
    const char* name;
    int sheetType;
    int copyZoom;
    std::uint8_t uiscan;
    int lightPath;
    float scale;
};

void PrintTo(const CopyCase& c, std::ostream* out)
{
    *out << c.name;
}

class CopyScaleTest : public ::testing::TestWithParam<CopyCase> { };

TEST_P(CopyScaleTest, ScaleOfTheCopy)
{
    const CopyCase c = GetParam();
    core::ScanActionInfo info;
    info.scanInfo.sheetType = c.sheetType;
    // Every case carries the custom value of 150, so a result of 1.5 can come only from the zoom
    // entry that reads it, and the other rows show that it is otherwise ignored.
    info.scanInfo.copyZoomCustom = 150;
    info.scanInfo.typeInfo[static_cast<std::size_t>(c.sheetType)].copyZoom = c.copyZoom;
    info.scanInfo.typeInfo[static_cast<std::size_t>(c.sheetType)].uiscan = c.uiscan;
    EXPECT_FLOAT_EQ(CopyScale(info, c.lightPath), c.scale);
}

// For sheet type 0 the zoom entries 0 to 8 are fixed steps from 0.25 to 4.0, 9 means fit and gives
// -1.0, and 10 takes the custom percentage, 150 / 100 = 1.5. Anything outside, such as 11 or -3,
// falls back to 1.0. A driver dialog also gives 1.0, even for a film type that would otherwise
// yield 0.0.
INSTANTIATE_TEST_SUITE_P(Table, CopyScaleTest,
    ::testing::Values(CopyCase {"film, zoom 1", 3, 1, 0, 1, 0.0f}, CopyCase {"film, other zoom", 2, 4, 0, 1, -1.0f},
        CopyCase {"automatic, film light path", 8, 4, 0, 1, 0.0f}, CopyCase {"automatic, reflective", 8, 0, 0, 0, 1.0f},
        CopyCase {"driver dialog", 3, 1, 1, 1, 1.0f}, CopyCase {"smallest zoom", 0, 0, 0, 0, 0.25f},
        CopyCase {"largest zoom", 0, 8, 0, 0, 4.0f}, CopyCase {"fit", 0, 9, 0, 0, -1.0f},
        CopyCase {"custom", 0, 10, 0, 0, 1.5f}, CopyCase {"out of range", 0, 11, 0, 0, 1.0f},
        CopyCase {"negative", 0, -3, 0, 0, 1.0f}));

TEST_F(ScanActionSaveTest, CopyHandsThePagesToThePrinterAndEnds)
{
    auto run = makeRun();
    run->mOperationID = 6;
    // With sheet type 8 the light path reported by the scanner settles the scale: path 1 gives
    // 0.0, as in the table above.
    m_scanner->lightPath = 1;
    m_scanner->addPass(ScriptedScanner::pages("P", 2));
    start(*run, record(8), kActionCopy);
    // A copy writes no files and needs no ticks, so the run is over as soon as the pages are with
    // the printer.
    EXPECT_TRUE(run->mGetEnableTerm());
    EXPECT_EQ(m_print.lightPath, 1);
    EXPECT_FLOAT_EQ(m_print.scale, 0.0f);
    EXPECT_EQ(m_print.printed.size(), 2);
}

// The print dialog's Save runs the task's save step: the save dialog, whose
// OK closes the print dialog, then the pages are written.
TEST_F(ScanActionSaveTest, ThePrintDialogsSaveWritesThePages)
{
    dialogs::mfpSavePCDlog dialog;
    PlayedDialogHost& user = played(dialog);
    user.runs.push_back([&] {
        dialog.controls.name = QStringLiteral("Print");
        // The dialog starts with today's sub-folder ticked; switching it off puts the files
        // straight into the folder that written() lists.
        dialog.controls.todayBox.on = false;
        dialog.ok();
    });
    const auto run = askingRun(dialog, 2, kActionPrint, 9);
    // The run has handed its pages over and now waits on the print dialog. The save step exists
    // only as a callback so far, and the save dialog has not been opened.
    ASSERT_TRUE(static_cast<bool>(m_print.savePanel));
    EXPECT_EQ(m_print.printed.size(), 2);
    EXPECT_EQ(user.runCount, 0);

    // Stands for the Save button. The save dialog runs to its end inside this call, so its effects
    // can be checked at once.
    m_print.savePanel();
    EXPECT_EQ(user.runCount, 1);
    EXPECT_EQ(m_print.endedDialogs, 1);
    ASSERT_EQ(run->saveStatus(), 0);
    run->mMonitorDuringSaving();
    run->mMonitorDuringSaving();
    EXPECT_EQ(written(), (std::vector<std::string> {"Print.jpg", "Print_0001.jpg"}));
}

TEST_F(ScanActionSaveTest, PrintEndsWhenThePrintDialogCloses)
{
    auto run = makeRun();
    run->mOperationID = 9;
    m_scanner->addPass(ScriptedScanner::pages("P", 1));
    start(*run, record(), kActionPrint);
    ASSERT_TRUE(static_cast<bool>(m_print.closePanel));
    // While the print dialog is open the run must not count as ended; the dialog's closing
    // callback is what ends it.
    EXPECT_FALSE(run->mGetEnableTerm());
    m_print.closePanel();
    EXPECT_TRUE(run->mGetEnableTerm());
}

} // namespace orvello::test
