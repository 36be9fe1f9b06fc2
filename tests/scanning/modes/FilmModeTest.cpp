/*
 * Drives the film and document controllers side by side with a recording scanner, and checks what
 * scan events do to the grids, the strip, the alerts and the buttons. A typical test starts a
 * mode, calls its scan start, then feeds the static scan callback some page events and one end
 * event. Thumbnails come back from a worker through the event loop, so the page helpers wait for
 * them before going on. Both controllers show one shared page list, which is why many tests scan
 * in one mode and look at the other. The program's dialogs, strip and clock are lambdas that read
 * and write fixture members.
 */
#include "GridSelection.h"
#include "core/settings/MFPGlobal.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicView.h"
#include "platform/acquira/ScanEvents.h"
#include "platform/foundation/StringTable.h"
#include "platform/listora/Listora.h"
#include "scanning/action/ScanActionScanner.h"
#include "scanning/modes/BookPanes.h"
#include "scanning/modes/mfpPicViewControl_BOOK.h"
#include "scanning/modes/mfpPicViewControl_FILM.h"
#include "support/TempDir.h"

#include "ScanModeStandIn.h"

#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QSlider>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

using scanning::action::RecordingScanActionScanner;
using scanning::modes::mfpPicViewControl_BOOK;
using scanning::modes::mfpPicViewControl_FILM;
using scanning::modes::mfpPicViewControlScan;
using scanning::modes::ScanModeAnswers;
using scanning::modes::ScanModeStandIn;

using Names = std::vector<QString>;

// The film controller beside the document controller, as the program makes
// them at start (document first), on offscreen panels. The scanner's events
// are delivered by the test as the scanner delivers them: one at a time, on
// the GUI thread.
class FilmMode : public ::testing::Test {
protected:
    ScanModeAnswers links;
    ScanModeStandIn standIn {links};

    // Some tests call TearDown and SetUp again to repeat a case with new controllers, so what an
    // earlier round recorded is cleared by hand. The queued answers, the clock and nextID are not
    // reset; a test that depends on them sets them itself.
    void SetUp() override
    {
        core::gMFPGlobal.scanTempDir.pathNSStr = QString::fromStdString(dir.path().string());
        core::gMFPGlobal.scanBusy = 0;
        scanner.clear();
        scanner.openResult = 0;
        scanner.scanResult = 0;
        alerts.clear();
        questions.clear();
        strip.clear();
        links = {};
        // Time stands still unless a test adds to now, which makes timeouts exact.
        links.ticks = [this] { return now; };
        links.driverName = [](int) { return QStringLiteral("test"); };
        links.alert = [this](int, const QString& key) { alerts << key; };
        links.setEnableTaskArea = [this](bool enable) { taskArea = enable; };
        links.stripCount = [this] { return int(strip.size()); };
        links.addToStrip = [this](const QString& path, const QImage& thumbnail, int at) {
            // The longer side counts: a 640 by 480 page from pageFile has to arrive reduced to 240
            // wide or less.
            EXPECT_LE(std::max(thumbnail.width(), thumbnail.height()), 240);
            const QString name = QFileInfo(path).completeBaseName();
            // A negative position appends; any other is the index the new entry takes.
            strip.insert(at < 0 ? strip.end() : strip.begin() + at, name);
        };
        links.setGuideText = [this](const QString& text) { guideText = text; };
        links.messageDialog = [this](const QString& message, const QString&, const QString&) {
            questions << message;
            // With no answer queued the reply is no, so a test that leaves the queue empty gets a
            // run that ends after its first pass.
            if (answers.empty())
                return false;
            const bool answer = answers.front();
            answers.pop_front();
            return answer;
        };
        // Confirms without consulting the answers queue, so Clear goes ahead in each test that
        // calls it.
        links.okCancelAlert = [this](int, const QString& key) {
            questions << key;
            return true;
        };
        links.clearStrip = [this] { strip.clear(); };
        links.setScanInfo = [this](const QString& size, const QString& resolution) {
            panelSize = size;
            panelResolution = resolution;
        };
        links.installFilmScanPanel = [this](mfpPicViewControl_FILM* controller) { installedFor = controller; };

        bookPanel.resize(600, 400);
        filmPanel.resize(600, 400);
        book = std::make_unique<mfpPicViewControl_BOOK>(standIn.neighbours(), &bookPanel);
        standIn.attach(*book);
        book->setScanner(&scanner);
        core::ScanPref documents;
        documents.typeInfo[0].enable = 1;
        documents.typeInfo[0].resolution = 300;
        book->setScanPref(documents);

        film = std::make_unique<mfpPicViewControl_FILM>(standIn.neighbours(), &filmPanel);
        standIn.attach(*film);
        film->setScanner(&scanner);
        film->setScanPref(filmPref(1));
    }
    // Releases the controllers in reverse order of creation. Tests also call it by hand before
    // SetUp; the framework's own call at the end then releases the last pair.
    void TearDown() override
    {
        film.reset();
        book.reset();
    }

    // Enables types 0 to 5 at the same 2400, so a test can change the sheet type and still expect
    // one resolution text.
    static core::ScanPref filmPref(int sheetType)
    {
        core::ScanPref pref;
        for (int type = 0; type <= 5; ++type) {
            pref.typeInfo[std::size_t(type)].enable = 1;
            pref.typeInfo[std::size_t(type)].resolution = 2400;
        }
        pref.sheetType = sheetType;
        return pref;
    }

    // Starting and then showing the mode is what makes it the current one, so the mode started
    // last is the one on screen. A failed ASSERT_TRUE leaves only this helper; the calling test
    // carries on.
    void startFilm()
    {
        ASSERT_TRUE(film->mModeStart(0));
        film->mShowInit(0);
    }
    void startBook()
    {
        ASSERT_TRUE(book->mModeStart(0));
        book->mShowInit(0);
    }
    // The base name given here is what namesOf and the strip report later. With readable false the
    // file exists under a .jpg name but holds plain text, so decoding it fails.
    platform::FSSpec pageFile(const QString& name, bool readable = true)
    {
        const auto path = dir.path() / (name.toStdString() + ".jpg");
        if (readable) {
            QImage image(640, 480, QImage::Format_RGB32);
            image.fill(Qt::darkYellow);
            EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "JPEG"));
        } else {
            std::ofstream(path) << "not a picture";
        }
        return platform::FSSpec::fromPath(path);
    }
    // Delivers one page under the next number and waits for its thumbnail, so the grid and strip
    // can be checked as soon as it returns. The spec is a local, valid for the length of the
    // callback only.
    void filmPage(const QString& name, bool readable = true)
    {
        platform::FSSpec spec = pageFile(name, readable);
        EXPECT_EQ(
            mfpPicViewControl_FILM::mfpFILMScanCallback(nextID++, platform::ScanEventPageSaved, &spec, film.get()), 0);
        settle(*film);
    }
    // The window's thread turns until the run's worker has handed back every page's thumbnail.
    static void settle(const mfpPicViewControlScan& controller)
    {
        // Waiting has to process events, because the thumbnails are handed back on this thread; a
        // plain sleep would never see them arrive.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.pagesPending(); }, 10000));
    }
    // Uses nextID without advancing it, so an event after pages 0 and 1 carries number 2.
    void filmEvent(int event, void* data = nullptr)
    {
        mfpPicViewControl_FILM::mfpFILMScanCallback(nextID, event, data, film.get());
    }
    // Plays a whole pass, numbering its pages from 0 again. The end event may raise the question
    // about a further pass, so queue the answers before calling this.
    void filmPass(const QStringList& pages, int end = platform::ScanEventDone)
    {
        nextID = 0;
        for (const QString& name : pages)
            filmPage(name);
        filmEvent(end);
    }
    // The document mode's counterpart of filmPass, always ending with Done. It counts with a local
    // number and leaves nextID alone.
    void bookPass(const QStringList& pages)
    {
        int id = 0;
        for (const QString& name : pages) {
            platform::FSSpec spec = pageFile(name);
            mfpPicViewControl_BOOK::mfpBOOKScanCallback(id++, platform::ScanEventPageSaved, &spec, book.get());
            settle(*book);
        }
        mfpPicViewControl_BOOK::mfpBOOKScanCallback(id, platform::ScanEventDone, nullptr, book.get());
    }
    // Reads the names in list order, which is also the order the pages came in. A grid without a
    // list gives an empty result.
    static Names namesOf(const mfpPicViewControlScan& controller)
    {
        Names names;
        platform::Listora* list = controller.mGetContentView()->model().mGetListora();
        for (std::int32_t i = 0; list && i < list->numOfItems(); ++i)
            names.push_back(QFileInfo(list->path(i)).completeBaseName());
        return names;
    }
    // How many pages the grid's rows place.
    static int placedItems(const mfpPicViewControlScan& controller)
    {
        // A set counts a page once even if two cells name it, and negative cells are skipped, so
        // the result can be compared with the number of pages in the list.
        std::set<std::int32_t> placed;
        for (const auto& row : controller.mGetContentView()->model().rows()) {
            for (std::int32_t item : row.items) {
                if (item >= 0)
                    placed.insert(item);
            }
        }
        return int(placed.size());
    }
    // Counts calls by name since the scanner's record was last cleared.
    int count(const QString& call) const
    {
        const auto names = scanner.names();
        return int(std::count(names.begin(), names.end(), call));
    }

    orvello::test::TempDir dir;
    // The panels and the scanner are declared ahead of the controllers that use them. Members are
    // destroyed in reverse order, so they outlive the controllers in any case.
    QWidget bookPanel, filmPanel;
    RecordingScanActionScanner scanner;
    std::unique_ptr<mfpPicViewControl_BOOK> book;
    std::unique_ptr<mfpPicViewControl_FILM> film;
    QStringList alerts, questions;
    // Replies to messageDialog, used up from the front: {true, false} accepts one further pass and
    // declines the next.
    std::deque<bool> answers;
    Names strip;
    bool taskArea = false;
    QString guideText, panelSize, panelResolution;
    mfpPicViewControl_FILM* installedFor = nullptr;
    // The tick count the controllers see; only tests move it.
    std::int64_t now = 1000;
    int nextID = 0;
};

// Follows the status value through a run: 0 before it, 1 while pages arrive, 2 once results are
// held. No answer is queued, so the question after Done is declined and the scanner is closed
// exactly once.
TEST_F(FilmMode, PagesShowAsTheyArriveAndTheEndBindsThem)
{
    startFilm();
    EXPECT_EQ(installedFor, film.get());
    EXPECT_EQ(film->mScanStatusValue(), 0);
    EXPECT_TRUE(film->showsGuidance());
    EXPECT_EQ(guideText, platform::LocalizedString("IDS_FILM1_MSG_2"));

    film->mAct_ScanStart();
    EXPECT_EQ(film->mScanStatusValue(), 1);
    EXPECT_TRUE(film->mGetNowScanning());
    EXPECT_EQ(film->scanningMessage(), "IDS_ERROR2_MSG_2");
    EXPECT_FALSE(film->showsGuidance());
    filmPage("S1");
    EXPECT_TRUE(film->showsResults());
    EXPECT_EQ(film->gridItemCount(), 1);
    EXPECT_EQ(strip, (Names {"S1"}));
    filmPage("S2");
    filmEvent(platform::ScanEventDone);

    EXPECT_EQ(namesOf(*film), (Names {"S1", "S2"}));
    EXPECT_EQ(strip, (Names {"S1", "S2"}));
    EXPECT_EQ(film->mScanStatusValue(), 2);
    EXPECT_TRUE(film->mGetHasImage());
    EXPECT_FALSE(film->mGetNowScanning());
    EXPECT_TRUE(taskArea);
    EXPECT_EQ(questions, QStringList {"IDS_SERIES1_MSG_2"});
    EXPECT_TRUE(alerts.isEmpty());
    // The grid's records now name the page files.
    const platform::Listora* list = film->mGetContentView()->model().mGetListora();
    EXPECT_EQ(list->getPicDataH()[0].scanImageID, -1);
    EXPECT_EQ(count("CloseScanner"), 1);
}

TEST_F(FilmMode, ScanStartGivesTheFilmPagesTheirOwnFolder)
{
    startFilm();
    // Forgets what starting the mode sent, so the exact argument lists below hold calls of the
    // scan start alone.
    scanner.clear();
    film->mAct_ScanStart();
    const Names calls = scanner.names();
    const auto folder = std::find(calls.begin(), calls.end(), "SetSavedFileInfo");
    const auto open = std::find(calls.begin(), calls.end(), "OpenScanner");
    ASSERT_NE(folder, calls.end());
    EXPECT_LT(folder, open);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "SCN_MFP"));
    // Every setting is sent again before the pass, the film type with it.
    EXPECT_EQ(scanner.argsOf("SetScanType"), (std::vector<std::vector<double>> {{2}}));
    // The 1 is the fixture's sheet type, passed on from filmPref(1).
    EXPECT_EQ(scanner.argsOf("SetManuscriptType"), (std::vector<std::vector<double>> {{1}}));
    EXPECT_EQ(scanner.argsOf("SetSTAD"), (std::vector<std::vector<double>> {{3}}));
}

TEST_F(FilmMode, ScanPanelShowsTheFilmSizeAndResolution)
{
    struct Case {
        int sheetType;
        QString sizeKey;
    };
    // Type 5 has no size text, so the panel must be given an empty string there, while the
    // resolution still appears.
    for (const Case& c : std::vector<Case> {{0, "IDS_FILM1_MSG_4"}, {4, "IDS_FILM1_MSG_52"}, {5, ""}}) {
        film->setScanPref(filmPref(c.sheetType));
        film->mSetScanInfo();
        EXPECT_EQ(panelSize, c.sizeKey.isEmpty() ? QString() : platform::LocalizedString(c.sizeKey)) << c.sheetType;
        EXPECT_EQ(panelResolution, platform::LocalizedString("IDS_ADF1_MSG_16").arg(2400)) << c.sheetType;
    }
}

TEST_F(FilmMode, SetUpWithoutTheFilmDriverSendsAndRefreshesNothing)
{
    // Takes away both the driver name and the model description, leaving the controller nothing to
    // recognise the film driver by. The fixture has set preferences but started no mode, so the
    // scanner's record is still empty at this point.
    links.driverName = nullptr;
    core::gMFPGlobal.modelDesc = nullptr;
    film->mInitialySetUp(false);
    EXPECT_TRUE(scanner.calls().empty());
    EXPECT_EQ(film->numOfScanType(), 0);
    EXPECT_TRUE(panelResolution.isEmpty());
}

TEST_F(FilmMode, ChoosingTheSelectedTypeAgainSendsNothing)
{
    startFilm();
    // Every type is enabled, so position 1 in the pop-up is type 1, already selected by the
    // fixture. Position 3 below is a real change and must reach both the scanner and the panel.
    ASSERT_EQ(film->popUpTypeOf(1), 1);
    scanner.clear();
    film->mAct_ScanKindPop(1);
    EXPECT_TRUE(scanner.calls().empty());
    film->mAct_ScanKindPop(3);
    EXPECT_EQ(film->mGetScanPrefPtr()->sheetType, 3);
    EXPECT_EQ(scanner.argsOf("SetManuscriptType"), (std::vector<std::vector<double>> {{3}}));
    EXPECT_EQ(panelSize, platform::LocalizedString("IDS_FILM1_MSG_50"));
}

TEST_F(FilmMode, ShowingTheModeReadsTheFilmRecordAndTheDialogEditsIt)
{
    std::vector<int> loaded;
    // Stands for the stored settings: the type changes from the fixture's 1 to 4 when the mode
    // starts. Exactly one load is expected, for mode 2.
    links.loadScanPref = [&](int mode, core::ScanPref& pref) {
        loaded.push_back(mode);
        pref = filmPref(4);
        return true;
    };
    startFilm();
    EXPECT_EQ(loaded, std::vector<int> {2});
    EXPECT_EQ(film->mGetScanPrefPtr()->sheetType, 4);
    EXPECT_EQ(panelSize, platform::LocalizedString("IDS_FILM1_MSG_52"));

    bool dialogRan = false;
    // Edits the record in place and returns 1 to accept. The panel must then show the new size and
    // 4800 instead of 2400.
    links.scanSettingDialog = [&](int mode, core::ScanPref& pref, bool hasImage) {
        dialogRan = true;
        EXPECT_EQ(mode, 2);
        EXPECT_FALSE(hasImage);
        // The scanner was told the film driver and scan type first.
        EXPECT_EQ(scanner.names(), (Names {"SetDriverName", "SetScanType"}));
        pref.sheetType = 0;
        pref.typeInfo[0].resolution = 4800;
        return 1;
    };
    scanner.clear();
    film->mAct_ScanSettingDlog();
    EXPECT_TRUE(dialogRan);
    // Still the single call made ahead of the dialog; accepting it sends the scan type no second
    // time.
    EXPECT_EQ(scanner.argsOf("SetScanType"), (std::vector<std::vector<double>> {{2}}));
    EXPECT_EQ(panelSize, platform::LocalizedString("IDS_FILM1_MSG_4"));
    EXPECT_EQ(panelResolution, platform::LocalizedString("IDS_ADF1_MSG_16").arg(4800));
}

TEST_F(FilmMode, FilmResultsShowInTheDocumentModeAndCountAsUnsaved)
{
    // The document mode is shown first and the film mode last, so the document grid is filled
    // while it is not the current one.
    startBook();
    startFilm();
    answers = {false};
    film->mAct_ScanStart();
    filmPass({"S1", "S2"});
    // The document mode took the film pages over, laid out in its grid.
    EXPECT_TRUE(book->mGetHasImage());
    EXPECT_EQ(placedItems(*book), 2);
    EXPECT_TRUE(book->mHasUnsavedImages());
    startBook();
    EXPECT_EQ(namesOf(*book), (Names {"S1", "S2"}));

    platform::Listora* list = mfpPicViewControlScan::sharedListora();
    ASSERT_NE(list, nullptr);
    {
        platform::ListoraLock lock(list);
        // Marking the entries in the shared list is enough to change the document controller's
        // answer, since it judges unsaved pages by these flags. The lock ends with the block,
        // before the controller is asked.
        for (std::int32_t i = 0; i < list->numOfItems(); ++i)
            list->getPicDataH()[i].saved = 1;
    }
    EXPECT_FALSE(book->mHasUnsavedImages());
}

TEST_F(FilmMode, DocumentResultsShowInTheFilmMode)
{
    startFilm();
    startBook();
    answers = {false};
    book->mAct_ScanStart(QString());
    {
        platform::FSSpec first = pageFile("P1");
        // Sent by hand rather than through bookPass, which would deliver the end event too; the
        // film view has to be checked while the pass is still open.
        mfpPicViewControl_BOOK::mfpBOOKScanCallback(0, platform::ScanEventPageSaved, &first, book.get());
        settle(*book);
    }
    // The first page of the other mode's pass switches to the result view.
    EXPECT_TRUE(film->showsResults());
    EXPECT_EQ(film->gridItemCount(), 1);
    EXPECT_EQ(placedItems(*film), 1);
    mfpPicViewControl_BOOK::mfpBOOKScanCallback(1, platform::ScanEventDone, nullptr, book.get());
    EXPECT_TRUE(film->mGetHasImage());

    // Starting the film mode while pages exist must lead to the results and not back to the
    // guidance.
    startFilm();
    EXPECT_TRUE(film->showsResults());
    EXPECT_EQ(film->mGetContentView()->model().mGetListora(), mfpPicViewControlScan::sharedListora());
    // A film run adds its pages after them.
    answers = {false};
    film->mAct_ScanStart();
    filmPass({"S1"});
    EXPECT_EQ(namesOf(*film), (Names {"P1", "S1"}));
    EXPECT_EQ(namesOf(*book), (Names {"P1", "S1"}));
}

// Clear has to act on everything the modes share: the list, the strip and the unsaved state. The
// confirmation is the last question recorded, after the one the pass itself asked.
TEST_F(FilmMode, ClearEmptiesBothModes)
{
    startBook();
    startFilm();
    answers = {false};
    film->mAct_ScanStart();
    filmPass({"S1", "S2"});
    ASSERT_TRUE(book->mGetHasImage());
    film->mAct_Clear();
    EXPECT_EQ(questions.back(), "IDS_ERROR2_MSG_5");
    EXPECT_FALSE(film->mGetHasImage());
    EXPECT_FALSE(book->mGetHasImage());
    EXPECT_TRUE(namesOf(*film).empty());
    EXPECT_TRUE(namesOf(*book).empty());
    EXPECT_TRUE(strip.empty());
    EXPECT_TRUE(film->showsGuidance());
    EXPECT_TRUE(book->showsGuidance());
    EXPECT_EQ(film->mScanStatusValue(), 0);
    EXPECT_FALSE(book->mHasUnsavedImages());
    // Both grids show the same new, empty list.
    EXPECT_NE(mfpPicViewControlScan::sharedListora(), nullptr);
    EXPECT_EQ(book->mGetContentView()->model().mGetListora(), mfpPicViewControlScan::sharedListora());

    // Without results Clear asks nothing.
    questions.clear();
    film->mAct_Clear();
    EXPECT_TRUE(questions.isEmpty());
}

// A cancel with no pages sets scanningFailed but leaves no waiting time: the clock is not moved,
// and the first idle call already brings the guidance back. An error, by contrast, keeps its pane
// for 180 ticks.
TEST_F(FilmMode, CancelBeforeTheFirstPageReturnsAtTheNextTickWithoutAlert)
{
    startFilm();
    film->mAct_ScanStart();
    filmEvent(platform::ScanEventCancelled);
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_EQ(film->scanningFailed(), 1);
    EXPECT_FALSE(film->showsGuidance());
    EXPECT_FALSE(film->mGetNowScanning());
    EXPECT_EQ(count("CloseScanner"), 1);
    film->mIdle();
    EXPECT_TRUE(film->showsGuidance());
    EXPECT_EQ(film->mScanStatusValue(), 0);
    EXPECT_EQ(film->scanningFailed(), 0);
}

TEST_F(FilmMode, ErrorWithoutResultsShowsTheFailurePaneFor180Ticks)
{
    startFilm();
    film->mAct_ScanStart();
    // Error events carry a pointer to a 32-bit detail, and the detail decides which alert appears.
    std::int32_t coverOpen = platform::kScanDetailCoverOpen;
    filmEvent(platform::ScanEventError, &coverOpen);
    EXPECT_EQ(alerts, QStringList {"IDS_ERROR12_MSG_5"});
    EXPECT_EQ(film->scanningMessage(), "IDS_ERROR2_MSG_3");
    // The error came at tick 1000. At 1179 the failure pane must still be there, and at 1180 the
    // guidance returns.
    now += 179;
    film->mIdle();
    EXPECT_FALSE(film->showsGuidance());
    now += 1;
    film->mIdle();
    EXPECT_TRUE(film->showsGuidance());
}

// A page the scanner could not write: the user is told why, once, and the
// pages scanned before it stay, as after any other error.
TEST_F(FilmMode, AWriteErrorShowsTheFileAlertOnceAndKeepsThePages)
{
    for (const bool withPages : {false, true}) {
        SCOPED_TRACE(withPages);
        // The framework has already run SetUp, so each round first releases those controllers and
        // then builds new ones with an empty list.
        TearDown();
        SetUp();
        startFilm();
        film->mAct_ScanStart();
        // SetUp leaves nextID as it was, so numbering is restarted here.
        nextID = 0;
        if (withPages) {
            filmPage("S1");
            filmPage("S2");
        }
        std::int32_t ioError = platform::ioErr;
        filmEvent(platform::ScanEventError, &ioError);
        EXPECT_EQ(alerts, QStringList {"IDS_ERROR1_MSG_4"});
        // The question belongs to a pass that ended with Done; after an error it must not appear,
        // with or without pages.
        EXPECT_TRUE(questions.isEmpty()) << "an error offers no further pass";
        EXPECT_FALSE(film->mGetNowScanning());
        if (withPages) {
            EXPECT_EQ(namesOf(*film), (Names {"S1", "S2"}));
            EXPECT_EQ(strip, (Names {"S1", "S2"}));
            EXPECT_TRUE(film->showsResults());
        } else {
            EXPECT_EQ(film->scanningMessage(), "IDS_ERROR2_MSG_3");
        }
    }
}

TEST_F(FilmMode, RefusedOpenOrScanEndsTheRunWithItsAlert)
{
    struct Case {
        int open;
        platform::OSErr scan;
        QString alert;
        int scans;
    };
    // In the first case opening returns 3 and Scan must not be called. In the second opening
    // succeeds and Scan returns 2, so one call is recorded. Neither case delivers an event: the
    // run is over when mAct_ScanStart returns.
    for (const Case& c : std::vector<Case> {{3, 0, "IDS_ERROR2_MSG_1", 0}, {0, 2, "IDS_ERROR12_MSG_2", 1}}) {
        TearDown();
        SetUp();
        startFilm();
        scanner.openResult = c.open;
        scanner.scanResult = c.scan;
        film->mAct_ScanStart();
        EXPECT_EQ(alerts, QStringList {c.alert});
        EXPECT_FALSE(film->mGetNowScanning());
        EXPECT_EQ(count("Scan"), c.scans);
        EXPECT_EQ(film->scanningMessage(), "IDS_ERROR2_MSG_3");
    }
}

// This event reports a condition without ending the run, so the controller must still count as
// scanning until Done arrives, and the page from before the alert stays.
TEST_F(FilmMode, PaperAlertIsShownAndThePassGoesOn)
{
    startFilm();
    film->mAct_ScanStart();
    filmPage("S1");
    filmEvent(platform::ScanEventNoPaper);
    EXPECT_EQ(alerts, QStringList {"IDS_ERROR2_MSG_4"});
    EXPECT_TRUE(film->mGetNowScanning());
    filmEvent(platform::ScanEventDone);
    EXPECT_EQ(namesOf(*film), (Names {"S1"}));
}

// The grid entry needs only the path, whereas a strip entry is added along with a decoded
// thumbnail. A page that cannot be decoded therefore appears in one and not in the other.
TEST_F(FilmMode, UnreadablePageStaysInTheGridWithoutStripEntry)
{
    startFilm();
    answers = {false};
    film->mAct_ScanStart();
    filmPage("good");
    filmPage("bad", false);
    filmEvent(platform::ScanEventDone);
    EXPECT_EQ(namesOf(*film), (Names {"good", "bad"}));
    EXPECT_EQ(strip, (Names {"good"}));
}

TEST_F(FilmMode, ContinueStartsTheNextPassWithoutTouchingTheGuideText)
{
    startFilm();
    // Yes after the first pass, no after the second, which gives two questions and two passes in
    // one run.
    answers = {true, false};
    film->mAct_ScanStart();
    filmPass({"S1"});
    EXPECT_TRUE(film->continueScan());
    // The setGuideText link writes to this member, so any call during the restart would overwrite
    // the marker.
    guideText = "unchanged";
    // The next pass need not have begun when filmPass returns, so the event loop is turned until a
    // second Scan call is recorded.
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("Scan") == 2; }, 10000));
    EXPECT_EQ(guideText, "unchanged");
    filmPass({"S2"});
    EXPECT_EQ(namesOf(*film), (Names {"S1", "S2"}));
    EXPECT_EQ(questions, (QStringList {"IDS_SERIES1_MSG_2", "IDS_SERIES1_MSG_2"}));
    EXPECT_EQ(film->mScanStatusValue(), 2);
}

TEST_F(FilmMode, ThePageAfterTheLimitCancelsThePassAndEndsItAsACancel)
{
    startFilm();
    film->mAct_ScanStart();
    nextID = 0;
    // The bound is inclusive, so one page more than the limit is sent. The last one triggers the
    // cancel and the alert and is not listed. Unreadable pages serve here because they take a grid
    // place like any other.
    for (int i = 0; i <= mfpPicViewControlScan::kMaxScanedFiles; ++i)
        filmPage(QStringLiteral("S%1").arg(i), false);
    EXPECT_EQ(count("Cancel"), 1);
    EXPECT_EQ(alerts, QStringList {"IDS_ERROR9_MSG_11"});
    // The scanner reports a normal end, yet the controller has to remember that it cancelled the
    // pass itself.
    filmEvent(platform::ScanEventDone);
    EXPECT_EQ(namesOf(*film).size(), std::size_t(mfpPicViewControlScan::kMaxScanedFiles));
    EXPECT_TRUE(questions.isEmpty()); // ended as after a cancel: no further pass offered
    EXPECT_EQ(film->mScanStatusValue(), 2);
    EXPECT_FALSE(film->mGetNowScanning());
}

// The third step is hidden by shifting it 1000 pixels to the left. Since the shift is relative,
// switching on twice must not give x - 2000, and switching off has to restore exactly x.
TEST_F(FilmMode, DriverCheckBoxSwapsTheSecondStepAndMovesTheThirdOutOfSightOnce)
{
    startFilm();
    scanning::modes::BookGuidancePane* pane = film->guidancePane();
    const int x = pane->image3->x();
    const QStringList plain = {"IDS_FILM1_MSG_6", "IDS_FILM1_MSG_7", "IDS_FILM1_MSG_8", "IDS_FILM1_MSG_12",
        "IDS_FILM1_MSG_9", "IDS_FILM1_MSG_10", "IDS_FILM1_MSG_11"};
    EXPECT_EQ(film->guidanceKeys(), plain);
    const QStringList driver = {
        "IDS_FILM1_MSG_6", "IDS_SUB_MSG_7", "", "IDS_FILM1_MSG_12", "IDS_FILM1_MSG_9", "IDS_SUB_MSG_43", ""};
    film->mAct_ChangeScanMode(true);
    film->mAct_ChangeScanMode(true);
    EXPECT_EQ(film->guidanceKeys(), driver);
    EXPECT_EQ(pane->image3->x(), x - 1000) << "moved once";
    // The pane laid out again at a new size keeps the third step out of sight.
    filmPanel.resize(700, 500);
    // Runs the layout at once instead of at the next turn of the event loop, so the keys are read
    // after the resize has taken effect.
    pane->layout()->activate();
    EXPECT_EQ(film->guidanceKeys(), driver);
    film->mAct_ChangeScanMode(false);
    EXPECT_EQ(film->guidanceKeys(), plain);
    EXPECT_EQ(pane->image3->x(), x);
}

using scanning::modes::BookControl;
using scanning::modes::kColorCorrect;
using scanning::modes::kMirror;
using scanning::modes::kRotateMinus;
using scanning::modes::kRotatePlus;
using scanning::modes::kTrimming;
using scanning::modes::kZoom;
using scanning::modes::kZoomIn;
using scanning::modes::kZoomOut;

// The film mode's toolbar, select, zoom and correction buttons and slider.
class FilmButtons : public FilmMode {
protected:
    // A control inside a disabled parent also counts as disabled here, as Qt reports the effective
    // state.
    bool enabled(BookControl control) const { return film->panes().control(control)->isEnabled(); }
    bool anyToolbarEnabled() const
    {
        for (BookControl control : {kTrimming, kRotatePlus, kRotateMinus, kMirror}) {
            if (enabled(control))
                return true;
        }
        return false;
    }
    // Needs a started film mode. The queued no ends the run after Done, leaving two pages and no
    // scan in progress.
    void scanTwo()
    {
        answers = {false};
        film->mAct_ScanStart();
        filmPass({"S1", "S2"});
    }
    void select(std::initializer_list<int> entries) { SelectGridEntries(*film, entries); }
    // Sends a real mouse click, so it tests the signal connection too; a disabled button ignores
    // it.
    void click(BookControl control)
    {
        QWidget* button = film->panes().control(control);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
};

TEST_F(FilmButtons, GuidanceMasksTheToolbarAndResultsUncoverIt)
{
    startFilm();
    EXPECT_TRUE(film->showsGuidance());
    // Asks whether the mask would be seen if the panel were shown, which also works on a panel
    // that is not on screen.
    EXPECT_TRUE(film->panes().toolBarMask()->isVisibleTo(&filmPanel)) << "the mask covers the toolbar";
    EXPECT_FALSE(anyToolbarEnabled());
    EXPECT_FALSE(enabled(kZoom));
    EXPECT_FALSE(film->panes().slider()->isEnabled());
    EXPECT_TRUE(film->panes().control(kTrimming)->toolTip().isEmpty());

    scanTwo();
    EXPECT_FALSE(film->panes().toolBarMask()->isVisibleTo(&filmPanel));
    // Film shows the document mode's tool tips, control by control.
    const auto& keys = scanning::modes::BookToolTipKeys();
    for (int control = 0; control < scanning::modes::kNumBookControls; ++control)
        EXPECT_EQ(film->panes().control(BookControl(control))->toolTip(),
            platform::LocalizedString(QString::fromLatin1(keys[std::size_t(control)])))
            << control;
    EXPECT_TRUE(film->panes().slider()->isEnabled());

    film->mAct_Clear();
    EXPECT_TRUE(film->showsGuidance());
    EXPECT_TRUE(film->panes().toolBarMask()->isVisibleTo(&filmPanel));
    EXPECT_TRUE(film->panes().control(kTrimming)->toolTip().isEmpty());
}

TEST_F(FilmButtons, IdleTicksKeepTheButtonsBySelection)
{
    startFilm();
    scanTwo();
    // Rotating and mirroring accept several pages, while trimming and colour correction need
    // exactly one. Zoom takes one grid page or a selection in the strip, and the strip alone
    // enables nothing else.
    struct Case {
        std::initializer_list<int> grid;
        bool inStrip;
        bool zoom, correct, trimming, rotate, mirror;
    };
    // One picture in the grid: its JPEG page may be corrected.
    const Case cases[] = {
        {{0, 1}, false, false, false, false, true, true},
        {{0}, false, true, true, true, true, true},
        {{}, true, true, false, false, false, false},
        {{}, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        select(c.grid);
        // Copied to a local so the lambda can hold it by value.
        const bool inStrip = c.inStrip;
        links.stripSelectedPath = [inStrip] { return inStrip ? QStringLiteral("/strip/S1.jpg") : QString(); };
        // The selection changed without any click, so the idle call is what brings the buttons up
        // to date.
        film->mIdle();
        const int row = int(&c - cases);
        EXPECT_EQ(enabled(kZoom), c.zoom) << row;
        EXPECT_EQ(enabled(kTrimming), c.trimming) << row;
        EXPECT_EQ(enabled(kRotatePlus), c.rotate) << row;
        EXPECT_EQ(enabled(kRotateMinus), c.rotate) << row;
        EXPECT_EQ(enabled(kMirror), c.mirror) << row;
        EXPECT_EQ(enabled(kColorCorrect), c.correct) << row;
    }
}

TEST_F(FilmButtons, ZoomStepsAreWiredToTheSliderAndStopAtItsEnds)
{
    startFilm();
    scanTwo();
    QSlider* slider = film->panes().slider();
    // One step below the end, so a single click reaches the maximum and disables the button. The
    // second click must then change nothing.
    slider->setValue(slider->maximum() - 1);
    ASSERT_TRUE(enabled(kZoomIn));
    click(kZoomIn);
    EXPECT_EQ(slider->value(), slider->maximum());
    EXPECT_FALSE(enabled(kZoomIn));
    EXPECT_TRUE(enabled(kZoomOut));
    click(kZoomIn);
    EXPECT_EQ(slider->value(), slider->maximum());
    click(kZoomOut);
    EXPECT_EQ(slider->value(), slider->maximum() - 1);
    EXPECT_TRUE(enabled(kZoomIn)) << "one step down enables it again";
}

TEST_F(FilmButtons, AFailedFirstRunDisablesEveryControl)
{
    startFilm();
    bool footerBusy = false;
    links.footerButtonBusy = [&](bool busy) { footerBusy = busy; };
    film->mAct_ScanStart();
    // The error arrives before any page, so there are no results for the controls to act on.
    std::int32_t detail = 0;
    filmEvent(platform::ScanEventError, &detail);
    EXPECT_EQ(film->scanningMessage(), "IDS_ERROR2_MSG_3");
    EXPECT_FALSE(anyToolbarEnabled());
    for (BookControl control : {scanning::modes::kAllSelect, scanning::modes::kAllUnselect, kZoom, kColorCorrect,
             kZoomIn, kZoomOut, scanning::modes::kSlider})
        EXPECT_FALSE(enabled(control)) << control;
    EXPECT_TRUE(footerBusy);
}

TEST_F(FilmButtons, DocumentResultsShownInFilmGetTheButtons)
{
    startBook();
    answers = {false};
    book->mAct_ScanStart(QString());
    bookPass({"P1", "P2"});
    ASSERT_TRUE(film->mGetHasImage());
    startFilm();
    EXPECT_TRUE(film->showsResults());
    EXPECT_FALSE(film->panes().toolBarMask()->isVisibleTo(&filmPanel));
    // The slider starts from the size level kept in the global settings, even though the pages
    // came from the other mode.
    EXPECT_EQ(film->panes().slider()->value(), core::gMFPGlobal.thumbnailSizeLevel);
    select({0, 1});
    film->mIdle();
    EXPECT_TRUE(enabled(kRotatePlus));
    EXPECT_TRUE(enabled(scanning::modes::kAllSelect));
}

} // namespace

namespace {

// A scan through the scanner driver's own dialog while the film mode is the
// current one: its events reach the film callback while the mode runs no
// scan of its own. The pages follow the results of both modes; the end
// message is the application's, and no further pass is offered.
TEST_F(FilmMode, DriverDialogPagesFollowTheResultsWithoutAlertOrQuestion)
{
    // A scanner's error, and a page that could not be written.
    for (const std::int32_t detail : {platform::kScanDetailCoverOpen, std::int32_t(platform::dskFulErr)}) {
        SCOPED_TRACE(detail);
        TearDown();
        SetUp();
        startFilm();
        film->mAct_ScanStart();
        filmPass({"S1"});
        ASSERT_EQ(questions, QStringList {"IDS_SERIES1_MSG_2"});
        questions.clear();

        // Starts a new count of scanned files without removing pages already shown: S1 must still
        // come first in the list at the end.
        mfpPicViewControlScan::mClearScanedFilesOfAll();
        const platform::ScanCallbackProc callback = film->mGetCallbackFunc();
        ASSERT_EQ(callback, &mfpPicViewControl_FILM::mfpFILMScanCallback);
        int id = 0;
        for (const QString& name : {QStringLiteral("D1"), QStringLiteral("D2")}) {
            platform::FSSpec spec = pageFile(name);
            // Unlike filmPage, this does not wait between pages, so the end event can arrive while
            // thumbnails are still being made.
            callback(id++, platform::ScanEventPageSaved, &spec, film.get());
        }
        std::int32_t sent = detail;
        callback(id, platform::ScanEventError, &sent, film.get());
        settle(*film); // the end waits for the pages' thumbnails

        EXPECT_EQ(namesOf(*film), (Names {"S1", "D1", "D2"}));
        EXPECT_EQ(namesOf(*book), (Names {"S1", "D1", "D2"}));
        EXPECT_EQ(strip, (Names {"S1", "D1", "D2"}));
        // The same cover-open detail raises an alert in a run the mode started itself; here the
        // mode has to stay silent and still keep the pages.
        EXPECT_TRUE(alerts.isEmpty()) << alerts.join(',').toStdString();
        EXPECT_TRUE(questions.isEmpty()) << questions.join(',').toStdString();
        EXPECT_EQ(film->mScanStatusValue(), 2);
        EXPECT_TRUE(film->showsResults());
    }
}

} // namespace
