/*
 * Plays whole one-click runs with scripted scanner passes, queued alert answers and closures that
 * act as the user of a dialog. A test prepares the task record, passes and answers first, because
 * the scan and the save dialog are already over when startTask returns. Ticks then write the
 * files, called one by one or until the run is released. The checks look at the output folder, the
 * EXIF data, the alerts and the fixture's counters.
 */
#include "RunFixture.h"

#include "core/settings/MFPGlobal.h"
#include "dialogs/MFPSavePreviewController.h"
#include "dialogs/PageStripMatrices.h"
#include "oneclick/OneClickCodes.h"
#include "platform/classic/FourCharCode.h"
#include "platform/foundation/NotificationCenter.h"
#include "uikit/LimitationTextFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <exiv2/exiv2.hpp>
#include <fstream>

namespace orvello::test {

namespace {

using oneclick::run::OneClickActionController;

// A tag that is absent keeps its default here, so an empty string or 0 means there was nothing to
// read.
struct ExifRead {
    std::string model;
    std::string description;
    long resolution = 0;
    bool present = false;
};

// An Exiv2 exception ends the reading and leaves the remaining fields at their defaults, so a
// caller that expects a resolution sees 0 for an unreadable file.
ExifRead ReadExif(const std::filesystem::path& file)
{
    ExifRead read;
    try {
        auto image = Exiv2::ImageFactory::open(file.string());
        image->readMetadata();
        const Exiv2::ExifData& data = image->exifData();
        read.present = !data.empty();
        if (auto it = data.findKey(Exiv2::ExifKey("Exif.Image.Model")); it != data.end())
            read.model = it->toString();
        if (auto it = data.findKey(Exiv2::ExifKey("Exif.Image.ImageDescription")); it != data.end())
            read.description = it->toString();
        if (auto it = data.findKey(Exiv2::ExifKey("Exif.Image.XResolution")); it != data.end())
            read.resolution = it->toLong();
    } catch (const Exiv2::AnyError&) {
    }
    return read;
}

} // namespace

// Adds helpers that act as the user inside the save dialog. Page positions count from 0 in the
// strip's current order, so a number can mean another page after movePage.
class OneClickRunTest : public OneClickRunFixture {
protected:
    // The save dialog the run asks through, its user played by the test.
    // The one-click save dialog's user is played by the test; the task asks
    // where to save three pages of 150, 200 and 300 dpi.
    PlayedDialogHost& askingThreePages()
    {
        auto host = std::make_unique<PlayedDialogHost>();
        // Taken before ownership moves to the save dialog; moving the pointer leaves the object
        // where it is, so the reference stays valid.
        PlayedDialogHost& user = *host;
        m_saveFiles->setHost(std::move(host));
        task(oneclick::kKindSave).autoSave = 0;
        m_host.autoSaveDir = QString::fromStdString(m_out.string());
        // Answers are used in the order they are queued. This question comes before the save
        // dialog, so a test queues its later answers after calling this helper.
        m_alerts->queueAnswer(0); // no further pages
        // The pages share one size and differ in resolution, so a written file can be traced to
        // its page: 200 dpi means page 2.
        makePage("P1", 40, 30, 150, false);
        makePage("P2", 40, 30, 200, false);
        makePage("P3", 40, 30, 300, false);
        m_scanner->addPass(ScriptedScanner::pages("P", 3));
        return user;
    }
    dialogs::MFPSaveFilesDlog& dialog() { return *m_saveFiles; }
    // What the user does in the dialog before OK: no today's subfolder.
    void intoTheFolderItself()
    {
        dialog().controls.todayBox.on = false;
        dialog().mAct_TodayDirCB();
    }
    void movePage(int from, int to)
    {
        // Reports the move as a notification with the strip's matrix as its sender, in place of a
        // real drag. Moving 2 to 0 turns P1 P2 P3 into P3 P1 P2.
        platform::NotificationCenter::defaultCenter().post(QStringLiteral("MFPThumbnailArrangedEX"),
            &dialog().previewController().previewImageMatrix(),
            {{QStringLiteral("oldPosition"), from}, {QStringLiteral("newPosition"), to}});
    }
    void selectPage(int position)
    {
        dialog().previewController().previewImageMatrix().selectedColumn = position;
        dialog().previewController().selectThumbnail(false);
    }
    static QSize sizeOf(const std::filesystem::path& file)
    {
        // An unreadable file gives a null image of size 0 x 0, which fails a comparison with a
        // real page size.
        return QImage(QString::fromStdString(file.string())).size();
    }
};

TEST_F(OneClickRunTest, AutoSaveWritesOneJpegPerTickEachWithItsOwnPagesRecord)
{
    makePage("P1", 40, 30, 150, false);
    makePage("P2", 40, 30, 200, true);
    makePage("P3", 40, 30, 300, false);
    m_scanner->addPass(ScriptedScanner::pages("P", 3));
    ASSERT_TRUE(startTask(oneclick::kKindSave));
    ASSERT_NE(run(), nullptr);
    ASSERT_EQ(run()->saveStatus(), 0);

    // Each entry is the whole content of the folder after one more tick, so a tick that wrote two
    // files or none would show at once.
    const std::vector<std::vector<std::string>> expected {
        {"IMG.jpg"}, {"IMG.jpg", "IMG_0001.jpg"}, {"IMG.jpg", "IMG_0001.jpg", "IMG_0002.jpg"}};
    for (const auto& files : expected) {
        run()->idleWhileScanning();
        EXPECT_EQ(namesIn(m_out), files) << "one file per tick";
    }
    // IMG_0001.jpg is the second page and has to carry its own 200, not the 150 of the page before
    // it.
    const std::vector<long> resolutions {150, 200, 300};
    for (std::size_t i = 0; i < expected.back().size(); ++i) {
        const ExifRead exif = ReadExif(m_out / expected.back()[i]);
        EXPECT_EQ(exif.model, m_modelName) << "the printer is the camera, not a folder";
        EXPECT_EQ(exif.resolution, resolutions[i]) << expected.back()[i];
    }
    EXPECT_TRUE(run()->mGetEnableTerm());
}

// A user scans twice in one session: the second run keeps every page of its own.
TEST_F(OneClickRunTest, ASecondRunInTheSameProgramSavesEachOfItsPages)
{
    makePage("P1", 40, 30, 150, false);
    makePage("P2", 40, 30, 200, false);
    for (int scan = 0; scan < 2; ++scan) {
        m_scanner->addPass(ScriptedScanner::pages("P", 2));
        ASSERT_TRUE(startTask(oneclick::kKindSave)) << "scan " << scan;
        ASSERT_NE(run(), nullptr);
        EXPECT_EQ(run()->getNumScanedFiles(), 2) << "scan " << scan;
        // The release has to come before the next round, since a start during a run is refused.
        tickUntilReleased();
    }
    // The second run goes on counting after the names already in the folder, with 0002 and 0003,
    // and replaces neither earlier file.
    EXPECT_EQ(namesIn(m_out), (std::vector<std::string> {"IMG.jpg", "IMG_0001.jpg", "IMG_0002.jpg", "IMG_0003.jpg"}));
}

struct AfterSaveCase {
    const char* name;
    int curApplicationID;
    int foldersRevealed;
    int folderViews;
};

class AfterSaveTest : public OneClickRunTest, public ::testing::WithParamInterface<AfterSaveCase> { };

TEST_P(AfterSaveTest, SaveTaskRevealsTheFolderOrShowsItInTheFolderView)
{
    task(oneclick::kKindSave).curApplicationID = std::int16_t(GetParam().curApplicationID);
    m_scanner->addPass(ScriptedScanner::pages("P", 1));
    ASSERT_TRUE(startTask(oneclick::kKindSave));
    // One tick is enough: it writes the only page, and the folder is shown in that same tick.
    run()->idleWhileScanning();
    EXPECT_EQ(m_save.finderOpened, GetParam().foldersRevealed);
    EXPECT_EQ(m_save.folderViewsShown, GetParam().folderViews);
}

// The row's name becomes the end of the test's name, so GoogleTest needs it unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(OneClickRun, AfterSaveTest,
    ::testing::Values(AfterSaveCase {"OpenFolder", 1, 1, 0}, AfterSaveCase {"FolderView", 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OneClickRunTest, AStartDuringARunIsRefusedAndOneStartsOnceItWasReleased)
{
    // This test calls no tick by hand; the timer carries both runs to their end while runUntil
    // waits.
    oneclick::run::OneClickActionController::setTickInterval(20);
    m_scanner->addPass(ScriptedScanner::pages("P", 1));
    m_scanner->addPass(ScriptedScanner::pages("Q", 1));
    ASSERT_TRUE(startTask(oneclick::kKindSave));
    OneClickActionController* first = run();
    EXPECT_FALSE(OneClickActionController::oneClickAction(oneclick::kKindSave)) << "one run at a time";
    EXPECT_EQ(run(), first);

    runUntil([this] { return run() == nullptr; });
    ASSERT_EQ(run(), nullptr) << "released after its end";
    EXPECT_EQ(namesIn(m_out), std::vector<std::string> {"IMG.jpg"});
    EXPECT_TRUE(OneClickActionController::oneClickAction(oneclick::kKindSave));
    runUntil([this] { return run() == nullptr; });
    EXPECT_EQ(namesIn(m_out), (std::vector<std::string> {"IMG.jpg", "IMG_0001.jpg"}));
}

TEST_F(OneClickRunTest, ATickWaitsWhileAnApplicationModalDialogRuns)
{
    m_scanner->addPass(ScriptedScanner::pages("P", 1));
    ASSERT_TRUE(startTask(oneclick::kKindSave));
    QDialog modal;
    modal.setWindowModality(Qt::ApplicationModal);
    // exec() blocks until the dialog closes, so the tick is scheduled beforehand and fires inside
    // the dialog's own event loop.
    QTimer::singleShot(0, &modal, [&] {
        run()->idleWhileScanning();
        EXPECT_TRUE(namesIn(m_out).empty()) << "no file is written under a modal dialog";
        modal.reject();
    });
    modal.exec();
    // The page was held back, not dropped: the next tick after the dialog writes it.
    run()->idleWhileScanning();
    EXPECT_EQ(namesIn(m_out), std::vector<std::string> {"IMG.jpg"});
}

// Two conditions a start depends on. Each row takes away one and keeps the other, so the message
// can be put down to the one that is gone.
struct FailedStartCase {
    const char* name;
    bool tasksStored;
    bool modelKnown;
    const char* message;
};

class FailedStartTest : public OneClickRunTest, public ::testing::WithParamInterface<FailedStartCase> { };

TEST_P(FailedStartTest, AFailedStartAnswersNoAndIsReleasedOnALaterTick)
{
    m_tasks.present = GetParam().tasksStored;
    if (!GetParam().modelKnown) {
        // With no devices reported and a models folder that this test does not create, no model
        // name is found. install() is called again because m_models is now a different object.
        m_models->setAvailableDeviceProvider([] { return std::vector<platform::AvailableDevice> {}; });
        m_models = std::make_unique<platform::ModelDescription>(m_dir.path() / "no-models");
        install();
    }
    EXPECT_FALSE(OneClickActionController::oneClickAction(oneclick::kKindSave));
    EXPECT_EQ(alertTexts(), QStringList {alertText(GetParam().message)});
    EXPECT_EQ(m_scanner->passesStarted, 0);
    ASSERT_NE(run(), nullptr) << "registered until a tick releases it";
    tickUntilReleased();
    EXPECT_EQ(run(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(OneClickRun, FailedStartTest,
    ::testing::Values(FailedStartCase {"NoTaskTable", false, true, "IDS_ERROR1_MSG_4"},
        FailedStartCase {"NoDataSourceName", true, false, "IDS_ERROR12_MSG_2"}),
    [](const auto& info) { return std::string(info.param.name); });

// A page size tried against one file kind.
struct LimitCase {
    const char* name;
    platform::OSType fileType;
    int width;
    int height;
    const char* message; // none: the page is written
};

class LimitTest : public OneClickRunTest, public ::testing::WithParamInterface<LimitCase> { };

TEST_P(LimitTest, PagesBeyondTheKindsLimitAreRefusedWithTheKindsMessage)
{
    const LimitCase& c = GetParam();
    core::ScanActionInfo& save = task(oneclick::kKindSave);
    save.supportFileTypes = {c.fileType};
    save.curSpportFileID = 0;
    makePage("P1", c.width, c.height, 72, true);
    m_scanner->addPass(ScriptedScanner::pages("P", 1));
    // The answer is left unchecked because the rows differ in outcome; the run's state and the
    // alerts tell what happened.
    startTask(oneclick::kKindSave);
    ASSERT_NE(run(), nullptr);
    if (c.message) {
        EXPECT_EQ(alertTexts(), QStringList {alertText(c.message)});
        // A refused page finishes the task: the run may end, with nothing in the folder.
        EXPECT_TRUE(run()->mGetEnableTerm());
        EXPECT_TRUE(namesIn(m_out).empty());
    } else {
        EXPECT_EQ(run()->saveStatus(), 0) << alertTexts().join(QLatin1Char('\n')).toStdString();
    }
}

// The first two rows use the same 4096 x 8 page, so the limit belongs to the kind and not to the
// page. The PDF rows stand on both sides of the edge: a height of 10500 passes and 10501 does not.
INSTANTIATE_TEST_SUITE_P(OneClickRun, LimitTest,
    ::testing::Values(LimitCase {"PictTooWide", platform::FourCharCode("PICT"), 4096, 8, "IDS_ERROR13_MSG_2"},
        LimitCase {"JpegAsWide", platform::FourCharCode("JPEG"), 4096, 8, nullptr},
        LimitCase {"PdfAtTheLimit", platform::FourCharCode("PDF "), 8, 10500, nullptr},
        LimitCase {"PdfTooHigh", platform::FourCharCode("PDF "), 8, 10501, "IDS_ERROR4_MSG_4"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ContinueCase {
    const char* name;
    platform::OSType fileType;
    bool offered;
};

class ContinueOfferTest : public OneClickRunTest, public ::testing::WithParamInterface<ContinueCase> { };

TEST_P(ContinueOfferTest, OnlyMultiPagePdfTasksOfferFurtherScansWhenSavingAutomatically)
{
    core::ScanActionInfo& pdf = task(oneclick::kKindPDF);
    pdf.supportFileTypes = {GetParam().fileType};
    pdf.curSpportFileID = 0;
    m_alerts->queueAnswer(0); // "no more pages" when asked
    m_scanner->addPass(ScriptedScanner::pages("P", 1));
    ASSERT_TRUE(startTask(oneclick::kKindPDF));
    // In the Pdf row the question must not appear, and the queued answer stays unused.
    EXPECT_EQ(alertTexts().contains(alertText("IDS_SERIES1_MSG_2")), GetParam().offered);
}

INSTANTIATE_TEST_SUITE_P(OneClickRun, ContinueOfferTest,
    ::testing::Values(ContinueCase {"Pdf", platform::FourCharCode("PDF "), false},
        ContinueCase {"MultiPage", platform::FourCharCode("PDFM"), true},
        ContinueCase {"Append", platform::FourCharCode("PDFA"), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OneClickRunTest, OnePageOfAMultiPagePdfTaskBecomesAOnePagePdf)
{
    core::ScanActionInfo& pdf = task(oneclick::kKindPDF);
    pdf.supportFileTypes = {platform::FourCharCode("PDFM")};
    pdf.curSpportFileID = 0;
    m_alerts->queueAnswer(0);
    m_scanner->addPass(ScriptedScanner::pages("P", 1));
    ASSERT_TRUE(startTask(oneclick::kKindPDF));
    tickUntilReleased();
    ASSERT_EQ(namesIn(m_out), std::vector<std::string> {"IMG.pdf"});
    // Declining further pages after the first one must still leave a complete file that can be
    // read back.
    EXPECT_EQ(PdfPageCount(m_out / "IMG.pdf"), 1);
}

// Tasks list more than three file kinds: a task that asks where to save
// offers each of them, one that saves at once writes its own kind.
TEST_F(OneClickRunTest, AskingWhereToSaveOffersEveryKindTheTaskAllows)
{
    using platform::FourCharCode;
    PlayedDialogHost& user = askingThreePages();
    core::ScanActionInfo& save = task(oneclick::kKindSave);
    save.supportFileTypes = {FourCharCode("JPEG"), FourCharCode("TIFF"), FourCharCode("PICT"), FourCharCode("PDF "),
        FourCharCode("PDFM"), FourCharCode("PDFA")};
    // Index 4 is PDFM, the fifth kind in the list.
    save.curSpportFileID = 4;
    m_alerts->queueAnswer(0); // the multi-page kind offers further pages: no
    m_alerts->queueAnswer(1); // yes, do not save
    QStringList offered;
    // Runs inside startTask while the dialog is open; the titles are copied out before cancel()
    // closes it.
    user.runs.push_back([&] {
        for (const uikit::PopupItem& item : dialog().controls.kindPop.items)
            offered << item.title;
        dialog().cancel();
    });
    ASSERT_TRUE(startTask(oneclick::kKindSave));
    ASSERT_EQ(user.runCount, 1);
    EXPECT_EQ(offered.size(), 6) << offered.join(QStringLiteral(", ")).toStdString();
    tickUntilReleased();
}

TEST_F(OneClickRunTest, ASaveTaskWritesItsMultiPagePdfListedAfterThreeOtherKinds)
{
    using platform::FourCharCode;
    core::ScanActionInfo& save = task(oneclick::kKindSave);
    save.supportFileTypes = {FourCharCode("JPEG"), FourCharCode("TIFF"), FourCharCode("PDF "), FourCharCode("PDFM")};
    // Index 3 is PDFM, the fourth kind. Its pages share one file, so two scanned pages give a
    // single IMG.pdf with a page count of 2.
    save.curSpportFileID = 3;
    m_alerts->queueAnswer(0); // no further pages
    makePage("P1", 40, 30, 150, false);
    makePage("P2", 40, 30, 150, false);
    m_scanner->addPass(ScriptedScanner::pages("P", 2));
    ASSERT_TRUE(startTask(oneclick::kKindSave));
    tickUntilReleased();
    ASSERT_EQ(namesIn(m_out), std::vector<std::string> {"IMG.pdf"});
    EXPECT_EQ(PdfPageCount(m_out / "IMG.pdf"), 2);
}

TEST_F(OneClickRunTest, PagesArrangedInTheSaveDialogAreWrittenInThatOrderTurnedAndWithTheirOwnRecords)
{
    PlayedDialogHost& user = askingThreePages();
    QStringList exifFiles;
    // The strip starts as P1 P2 P3. Position 1 is P2, which is turned; moving 2 to 0 gives P3 P1
    // P2, so position 1 is then P1, which gets the title. The files therefore carry 300, 150 and
    // 200 dpi, with the title in the second and the turned page in the third.
    user.runs.push_back([&] {
        selectPage(1);
        dialog().mAct_RotateRight(); // page 2 turned
        movePage(2, 0); // page 3 first
        selectPage(1); // page 1, now second
        // Queued before the EXIF dialog is opened, so that it runs in that dialog's event loop and
        // closes it; the lines after the opening call then go on.
        QTimer::singleShot(0, [&] {
            const auto& exif = m_exifSettings->controls();
            for (int i = 0; i < exif.filePop->count(); ++i)
                exifFiles << exif.filePop->itemText(i);
            exif.checks[platform::kExifTitle]->setChecked(true);
            exif.title->setText(QStringLiteral("Harbour"));
            exif.ok->click();
        });
        dialog().mAct_OpenExifSetting();
        intoTheFolderItself();
        dialog().ok();
    });
    ASSERT_TRUE(startTask(oneclick::kKindSave));
    ASSERT_EQ(user.runCount, 1);
    EXPECT_EQ(exifFiles.size(), 3);
    tickUntilReleased();

    const std::vector<std::string> files {"IMG.jpg", "IMG_0001.jpg", "IMG_0002.jpg"};
    ASSERT_EQ(namesIn(m_out), files);
    const std::vector<long> pageResolutions {300, 150, 200};
    const std::vector<std::string> titles {"", "Harbour", ""};
    for (std::size_t i = 0; i < files.size(); ++i) {
        const ExifRead exif = ReadExif(m_out / files[i]);
        EXPECT_EQ(exif.resolution, pageResolutions[i]) << files[i];
        EXPECT_EQ(exif.description, titles[i]) << files[i];
    }
    EXPECT_EQ(sizeOf(m_out / "IMG_0002.jpg"), QSize(30, 40)) << "page 2 turned";
    EXPECT_EQ(sizeOf(m_out / "IMG.jpg"), QSize(40, 30));
}

TEST_F(OneClickRunTest, CancelInTheSaveDialogLeavesThePagesAsScanned)
{
    PlayedDialogHost& user = askingThreePages();
    m_alerts->queueAnswer(1); // yes, do not save
    // The turn is made in the dialog and then given up, so the scanned file must still be 40 x 30;
    // had it been applied, the size would be 30 x 40.
    user.runs.push_back([&] {
        selectPage(0);
        dialog().mAct_RotateRight();
        dialog().cancel();
    });
    ASSERT_TRUE(startTask(oneclick::kKindSave));
    ASSERT_NE(run(), nullptr);
    EXPECT_EQ(sizeOf(run()->getImageSpec(0).path()), QSize(40, 30));
    EXPECT_TRUE(run()->mGetEnableTerm());
    tickUntilReleased();
    EXPECT_TRUE(namesIn(m_out).empty());
}

TEST_F(OneClickRunTest, ARefusedThenAcceptedOkTurnsThePageOnce)
{
    PlayedDialogHost& user = askingThreePages();
    user.runs.push_back([&] {
        selectPage(0);
        dialog().mAct_RotateRight();
        intoTheFolderItself();
        dialog().controls.sigName = QStringLiteral("a/b"); // refused
        dialog().ok();
        dialog().controls.sigName = QStringLiteral("IMG");
        // The second OK finds the turn still pending. Turning at both would add up to 180 degrees
        // and bring the page back to 40 x 30, so 30 x 40 shows that the refused OK left it alone.
        dialog().ok();
    });
    ASSERT_TRUE(startTask(oneclick::kKindSave));
    EXPECT_EQ(sizeOf(run()->getImageSpec(0).path()), QSize(30, 40));
    tickUntilReleased();
    EXPECT_EQ(sizeOf(m_out / "IMG.jpg"), QSize(30, 40));
}

class MailHandOffTest : public OneClickRunTest {
protected:
    void SetUp() override
    {
        OneClickRunTest::SetUp();
        core::ScanActionInfo& mail = task(oneclick::kKindMail);
        // 0 is the first entry of the list that a test stores through setMailers.
        mail.curApplicationID = 0;
        // A stand-in mail program that writes down its arguments.
        m_program = m_dir.path() / "mailer.sh";
        m_argv = m_dir.path() / "argv.txt";
        // The loop writes one argument per line, and the quoted "$@" keeps an argument with spaces
        // whole. The temporary stream closes at the end of this statement, so the script is
        // complete before it is made executable.
        std::ofstream(m_program) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" << m_argv.string() << "'\n";
        std::filesystem::permissions(m_program, std::filesystem::perms::owner_all);
    }
    void setMailers(const QStringList& paths)
    {
        oneclick::MailerList list;
        for (const QString& path : paths)
            list.push_back({path, true});
        // The run takes its mailers from the preferences, so this has to happen before the task
        // starts.
        m_prefs->setPrefObject(oneclick::MailerListToStored(list), oneclick::MailerListKey());
    }
    QStringList recordedArguments()
    {
        // The script is a process of its own and may still be starting when the run is released,
        // so its file is waited for.
        runUntil([this] { return std::filesystem::exists(m_argv); });
        QFile file(QString::fromStdString(m_argv.string()));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // The output ends in a newline, which would otherwise add an empty last entry.
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    std::filesystem::path m_program;
    std::filesystem::path m_argv;
};

TEST_F(MailHandOffTest, TheListedProgramGetsTheWrittenFilesAsArguments)
{
    setMailers({QString::fromStdString(m_program.string())});
    m_scanner->addPass(ScriptedScanner::pages("P", 2));
    ASSERT_TRUE(startTask(oneclick::kKindMail));
    tickUntilReleased();
    const QString out = QString::fromStdString(m_out.string());
    // Both files have to arrive in one call: the script overwrites its record at each start, so
    // two separate calls would leave just one name.
    EXPECT_EQ(recordedArguments(), (QStringList {out + "/IMG.jpg", out + "/IMG_0001.jpg"}));
    EXPECT_EQ(m_save.finderOpened, 0);
}

struct UnsentMailCase {
    const char* name;
    int curApplicationID;
    bool programMissing;
};

class UnsentMailTest : public MailHandOffTest, public ::testing::WithParamInterface<UnsentMailCase> { };

TEST_P(UnsentMailTest, WithoutAMailProgramThatStartsTheFolderIsRevealed)
{
    // The list has one entry in every row, so 0 is the only valid index and both -1 and 5 miss it.
    // The third row has a valid index but a path that cannot be started.
    setMailers({GetParam().programMissing ? QStringLiteral("/nonexistent/mailer")
                                          : QString::fromStdString(m_program.string())});
    task(oneclick::kKindMail).curApplicationID = std::int16_t(GetParam().curApplicationID);
    m_scanner->addPass(ScriptedScanner::pages("P", 1));
    ASSERT_TRUE(startTask(oneclick::kKindMail));
    tickUntilReleased();
    // The page is written even though no mail program takes it, and revealing its folder stands in
    // for the hand-off.
    EXPECT_EQ(namesIn(m_out), std::vector<std::string> {"IMG.jpg"});
    EXPECT_EQ(m_save.finderOpened, 1);
    EXPECT_FALSE(std::filesystem::exists(m_argv));
}

INSTANTIATE_TEST_SUITE_P(OneClickRun, UnsentMailTest,
    ::testing::Values(UnsentMailCase {"NoneChosen", -1, false}, UnsentMailCase {"IndexOutsideTheList", 5, false},
        UnsentMailCase {"ProgramWillNotStart", 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace orvello::test

namespace orvello::test {

TEST_F(OneClickRunTest, ThePrintTasksPicturesCountAsSavedOnlyOnceTheyWereWritten)
{
    // The two closures below are used in order, one for each call of savePanel: the first cancels
    // and the second accepts.
    PlayedDialogHost& user = askingThreePages();
    user.runs.push_back([&] { dialog().cancel(); });
    user.runs.push_back([&] {
        intoTheFolderItself();
        dialog().ok();
    });
    int savedReports = 0;
    QObject::connect(m_runs.get(), &oneclick::run::OneClickRuns::printPicturesSaved, [&] { ++savedReports; });
    ASSERT_TRUE(startTask(oneclick::kKindPrint));
    ASSERT_TRUE(m_print.savePanel) << "the print dialog opened with the pages";
    EXPECT_EQ(m_print.printed.size(), 3);

    m_print.savePanel(); // Save, then Cancel in the save dialog
    // A cancelled save dialog does not count as saved, and the run stays alive so that the user
    // can save again from the print dialog.
    EXPECT_EQ(savedReports, 0);
    ASSERT_NE(run(), nullptr);
    EXPECT_FALSE(run()->mGetEnableTerm()) << "the print dialog stays";

    m_print.savePanel(); // Save, then OK
    // OK only settles where to save; the pages are written by the ticks, three for three files,
    // and a single report covers them all.
    for (int tick = 0; tick < 3; ++tick)
        run()->idleWhileScanning();
    EXPECT_EQ(namesIn(m_out).size(), 3u);
    EXPECT_EQ(savedReports, 1);
    EXPECT_FALSE(run()->mGetEnableTerm()) << "saving does not end the Print task";

    // Closing the print dialog is what lets this run end.
    m_print.closePanel();
    tickUntilReleased();
    EXPECT_EQ(run(), nullptr);
}

} // namespace orvello::test
