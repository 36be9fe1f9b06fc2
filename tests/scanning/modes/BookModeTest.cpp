/*
 * Drives the document mode's controller without a scanner: the tests send page, error and end
 * events straight to its scan callback while a recording scanner notes the calls it makes.
 * Callbacks for strip, alerts, questions and time store what the mode reports and supply the
 * answers it gets. A run starts the mode, starts a scan, delivers pages and then an end event;
 * thumbnails come back from a worker, so pages are awaited before the results are compared. Later
 * fixtures build on this for the result buttons, the stitch window and scans made through the
 * driver's own dialog.
 */
#include "GridSelection.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/Titles.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicView.h"
#include "platform/acquira/ScanEvents.h"
#include "platform/listora/Listora.h"
#include "scanning/action/ScanActionScanner.h"
#include "scanning/merge/MergeWindow.h"
#include "scanning/merge/mfpMergeWindowController.h"
#include "scanning/modes/BookPanes.h"
#include "scanning/modes/MergeWindowOpener.h"
#include "scanning/modes/ProgramMergeWindow.h"
#include "scanning/modes/mfpPicViewControl_BOOK.h"
#include "support/TempDir.h"

#include "ScanModeStandIn.h"

#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QWidget>
#include <deque>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

using scanning::action::RecordingScanActionScanner;
using scanning::modes::mfpPicViewControl_BOOK;
using scanning::modes::ScanModeAnswers;
using scanning::modes::ScanModeStandIn;

// Index of the two-sided document type in the settings table; in the feeder it leads to a pass for
// the fronts and one for the backs.
constexpr int kTwoSidedType = 6;
constexpr std::int32_t kJamDetail = 7;

// The documents-and-photos controller on an offscreen panel; the scanner's
// events are delivered by the test as the scanner delivers them, one at a
// time on the GUI thread.
class BookMode : public ::testing::Test {
protected:
    ScanModeAnswers links;
    ScanModeStandIn standIn {links};

    // Some tests call TearDown() and SetUp() again inside a loop, so everything a run records is
    // cleared here and not left to the constructor. The clock, nextID and the files in the
    // directory carry over.
    void SetUp() override
    {
        core::gMFPGlobal.scanTempDir.pathNSStr = QString::fromStdString(dir.path().string());
        core::gMFPGlobal.scanBusy = 0;
        scanner.clear();
        alerts.clear();
        questions.clear();
        answers.clear();
        strip.clear();
        taskArea = false;
        guides = 0;
        guideAnswer = true;
        // Assigning an empty set drops callbacks that an earlier round installed, while the object
        // that standIn refers to stays the same.
        links = {};
        // The mode reads its time from the test, so delays counted in ticks are passed by raising
        // now instead of waiting.
        links.ticks = [this] { return now; };
        links.driverName = [](int) { return QStringLiteral("test"); };
        links.alert = [this](int, const QString& key) { alerts << key; };
        links.setEnableTaskArea = [this](bool enable) { taskArea = enable; };
        links.stripCount = [this] { return int(strip.size()); };
        // Records the base name of the page alone, so that the strip can be compared directly with
        // what grid() returns.
        links.addToStrip = [this](const QString& path, const QImage&, int at) {
            const QString name = QFileInfo(path).completeBaseName();
            if (at < 0)
                strip.push_back(name);
            else
                strip.insert(strip.begin() + at, name);
        };
        links.removeFromStrip = [this](const QString& path) { std::erase(strip, QFileInfo(path).completeBaseName()); };
        // Queued answers are used up from the front, one for each question, and an empty queue
        // answers no. A test that expects two questions must queue their answers in the order
        // asked.
        links.messageDialog = [this](const QString& message, const QString&, const QString&) {
            questions << message;
            if (answers.empty())
                return false;
            const bool answer = answers.front();
            answers.pop_front();
            return answer;
        };
        // Confirmations are accepted every time and land in the same list as the questions, so
        // tests can check the order of both kinds together.
        links.okCancelAlert = [this](int, const QString& key) {
            questions << key;
            return true;
        };
        links.clearStrip = [this] { strip.clear(); };
        links.duplexGuide = [this](int, int) {
            ++guides;
            return guideAnswer;
        };

        core::ScanPref pref;
        // Only these three types are enabled, so a position in the pop-up need not equal the
        // type's number; popUpTypeOf() translates between them.
        for (int type : {0, 1, kTwoSidedType}) {
            pref.typeInfo[std::size_t(type)].enable = 1;
            pref.typeInfo[std::size_t(type)].resolution = 300;
        }
        pref.sheetType = 0;
        panel.resize(600, 400);
        book = std::make_unique<mfpPicViewControl_BOOK>(standIn.neighbours(), &panel);
        standIn.attach(*book);
        book->setScanner(&scanner);
        book->setScanPref(pref);
    }
    // Destroys the controller while everything its callbacks write to still exists. The alerts,
    // strip and answers are declared after book and would otherwise be destroyed before it.
    void TearDown() override { book.reset(); }

    void startMode(int mode, int sheetType)
    {
        ASSERT_TRUE(book->mModeStart(mode));
        // The type is chosen between starting the mode and showing it, so that the panel is set up
        // for the type the test is about.
        book->mGetScanPrefPtr()->sheetType = sheetType;
        book->mShowInit(mode);
    }
    void page(const QString& name, bool readable = true)
    {
        // An unreadable page is a text file under a .jpg name: the file exists and can be listed,
        // but no thumbnail can be made from it.
        const auto path = dir.path() / (name.toStdString() + ".jpg");
        if (readable) {
            QImage image(64, 48, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "JPEG"));
        } else {
            std::ofstream(path) << "not a picture";
        }
        platform::FSSpec spec = platform::FSSpec::fromPath(path);
        // The callback receives the address of a local spec; settle() then holds the function
        // until the page's thumbnail has come back from the worker.
        mfpPicViewControl_BOOK::mfpBOOKScanCallback(nextID++, platform::ScanEventPageSaved, &spec, book.get());
        settle();
    }
    // The window's thread turns until the run's worker has handed back every page's thumbnail.
    void settle()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !book->pagesPending(); }, 10000));
    }
    void pass(const QStringList& pages, int end = platform::ScanEventDone)
    {
        // IDs begin at 0 in each pass, and the end event takes the number after the last page:
        // three pages use 0 to 2 and the end gets 3.
        nextID = 0;
        for (const QString& name : pages)
            page(name);
        mfpPicViewControl_BOOK::mfpBOOKScanCallback(nextID, end, nullptr, book.get());
    }
    void error(std::int32_t detail)
    {
        // The error's detail travels through the same pointer argument that carries the file spec
        // for a saved page, so the event code determines how it is read.
        mfpPicViewControl_BOOK::mfpBOOKScanCallback(0, platform::ScanEventError, &detail, book.get());
    }
    // The page names of the grid, in order.
    std::vector<QString> grid() const
    {
        std::vector<QString> names;
        platform::Listora* list = book->mGetContentView()->model().mGetListora();
        // The mode may have no list at all, for instance after it was left without results; that
        // counts as an empty grid.
        for (std::int32_t i = 0; list && i < list->numOfItems(); ++i)
            names.push_back(QFileInfo(list->path(i)).completeBaseName());
        return names;
    }
    // The back pass starts half a second after the guide.
    void waitForNextPass(int passes)
    {
        // The count includes the first pass, so waiting for the back pass means waiting for 2.
        ASSERT_TRUE(QTest::qWaitFor([&] { return scanCount() == passes; }, 10000));
    }
    int scanCount() const
    {
        int count = 0;
        // Matches the exact name, so that calls such as SetScanType are not counted as passes.
        for (const QString& name : scanner.names())
            count += name == QLatin1String("Scan");
        return count;
    }

    orvello::test::TempDir dir;
    QWidget panel;
    RecordingScanActionScanner scanner;
    std::unique_ptr<mfpPicViewControl_BOOK> book;
    QStringList alerts, questions;
    std::deque<bool> answers;
    std::vector<QString> strip;
    bool taskArea = false;
    int guides = 0;
    bool guideAnswer = true;
    // Starting value of the tick clock; the tests rely on the differences they add to it and not
    // on the number itself.
    std::int64_t now = 1000;
    int nextID = 0;
};

TEST_F(BookMode, FlatbedPagesFillGridAndStripAndTheEndBindsThem)
{
    startMode(0, 0);
    EXPECT_EQ(book->mScanStatusValue(), 0);
    EXPECT_TRUE(book->showsGuidance());
    answers = {false}; // no further pass
    book->mAct_ScanStart(QString());
    EXPECT_EQ(book->mScanStatusValue(), 1);
    EXPECT_TRUE(book->mGetNowScanning());
    {
        // The page is listed in the scanner's event; its thumbnail is read on
        // the run's worker and joins the strip afterwards.
        const auto path = dir.path() / "P1.jpg";
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "JPEG"));
        platform::FSSpec spec = platform::FSSpec::fromPath(path);
        // Sent directly and not through page(), which would wait for the thumbnail and hide the
        // state in between: the page is already in the grid while the strip is still empty.
        mfpPicViewControl_BOOK::mfpBOOKScanCallback(nextID++, platform::ScanEventPageSaved, &spec, book.get());
        EXPECT_EQ(grid().size(), 1u);
        EXPECT_TRUE(strip.empty());
        EXPECT_TRUE(book->pagesPending());
        settle();
    }
    EXPECT_EQ(grid().size(), 1u);
    EXPECT_EQ(strip, (std::vector<QString> {"P1"}));
    // The thumbnail was also stored in the grid's own record, so the grid and the strip are both
    // served by the one reading on the worker.
    EXPECT_FALSE(book->mGetContentView()->model().mGetListora()->getPicDataH()[0].itemImage.isNull());
    EXPECT_TRUE(book->showsResults());
    page("P2");
    // The two pages used the IDs 0 and 1, so the end event carries 2.
    mfpPicViewControl_BOOK::mfpBOOKScanCallback(2, platform::ScanEventDone, nullptr, book.get());

    EXPECT_EQ(grid(), (std::vector<QString> {"P1", "P2"}));
    EXPECT_EQ(strip, (std::vector<QString> {"P1", "P2"}));
    EXPECT_EQ(book->mScanStatusValue(), 2);
    EXPECT_TRUE(book->mGetHasImage());
    EXPECT_TRUE(taskArea);
    EXPECT_FALSE(book->mGetNowScanning());
    EXPECT_EQ(questions, QStringList {"IDS_SERIES1_MSG_2"});
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_TRUE(book->mHasUnsavedImages());
    // The page folder and prefix of the run.
    const auto saved = scanner.calls();
    const auto names = scanner.names();
    EXPECT_NE(std::find(names.begin(), names.end(), QStringLiteral("SetSavedFileInfo")), names.end());
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "SCN_MFP"));
}

TEST_F(BookMode, FeederTwoPassInterleavesFrontsAndBacks)
{
    startMode(1, kTwoSidedType);
    book->mAct_ScanStart(QString());
    pass({"F1", "F2", "F3"});
    EXPECT_EQ(guides, 1);
    // A failed assertion inside a helper leaves just the helper, so this wrapper is needed to stop
    // the test as well.
    ASSERT_NO_FATAL_FAILURE(waitForNextPass(2));
    answers = {false};
    pass({"R1", "R2", "R3"});
    // The turned stack is fed from its last sheet, so R1 is the back of F3 and R3 the back of F1.
    // The second pass is therefore woven in from its end.
    const std::vector<QString> expected = {"F1", "R3", "F2", "R2", "F3", "R1"};
    EXPECT_EQ(grid(), expected);
    EXPECT_EQ(strip, expected);
    EXPECT_EQ(book->mScanStatusValue(), 2);
    EXPECT_EQ(questions, QStringList {"IDS_SERIES1_MSG_2"});
}

TEST_F(BookMode, UnequalPassesAskTheCountQuestion)
{
    // Each answer to the count question needs a fresh controller and empty records, so the fixture
    // is torn down and set up again for each round.
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        TearDown();
        SetUp();
        startMode(1, kTwoSidedType);
        book->mAct_ScanStart(QString());
        pass({"F1", "F2", "F3"});
        ASSERT_NO_FATAL_FAILURE(waitForNextPass(2));
        // The first answer goes to the question about unequal counts, and the second declines the
        // further pass that is offered when the pages are kept.
        answers = {keep, false};
        pass({"R1", "R2"});
        ASSERT_FALSE(questions.isEmpty());
        EXPECT_EQ(questions.front(), "IDS_ERROR17_MSG_1");
        if (keep) {
            // The backs are matched from the end of the stack: R1 belongs to F3 and R2 to F2,
            // which leaves F1 without a back. Matching from the front would pair the wrong sheets.
            const std::vector<QString> expected = {"F1", "F2", "R2", "F3", "R1"};
            EXPECT_EQ(grid(), expected);
            EXPECT_EQ(strip, expected);
        } else {
            EXPECT_TRUE(strip.empty());
            // Without earlier results the grid empties at the next idle tick.
            EXPECT_EQ(book->scanningFailed(), 1);
            // The strip is emptied at once, but the grid and the guidance change in the idle
            // handler, so one tick has to be run by hand.
            book->mIdle();
            EXPECT_TRUE(grid().empty());
            EXPECT_TRUE(book->showsGuidance());
        }
    }
}

TEST_F(BookMode, BackPassWithoutPaperShowsTheGuideAgain)
{
    startMode(1, kTwoSidedType);
    book->mAct_ScanStart(QString());
    pass({"F1", "F2"});
    ASSERT_NO_FATAL_FAILURE(waitForNextPass(2));
    // Refuses the guide that is about to appear a second time; accepting it would start another
    // back pass.
    guideAnswer = false;
    mfpPicViewControl_BOOK::mfpBOOKScanCallback(0, platform::ScanEventNoPaper, nullptr, book.get());
    EXPECT_EQ(alerts, QStringList {"IDS_ERROR2_MSG_4"});
    // The no-paper event only brings the alert. It is the end event after it, with no page
    // delivered, that shows the guide again instead of finishing the run.
    mfpPicViewControl_BOOK::mfpBOOKScanCallback(0, platform::ScanEventDone, nullptr, book.get());
    EXPECT_EQ(guides, 2);
    EXPECT_EQ(grid(), (std::vector<QString> {"F1", "F2"}));
    // The run still stands at its back pass after the refusal, and the fronts stay in the grid
    // unpaired.
    EXPECT_EQ(book->order().state, scanning::modes::kADFPassBack);
}

TEST_F(BookMode, CancelBeforeAnyPageReturnsAtTheNextTickWithoutAlert)
{
    startMode(0, 0);
    book->mAct_ScanStart(QString());
    mfpPicViewControl_BOOK::mfpBOOKScanCallback(0, platform::ScanEventCancelled, nullptr, book.get());
    EXPECT_TRUE(alerts.isEmpty());
    // The cancel merely marks the run as failed; the panel changes at the next tick. The clock is
    // not advanced here, so unlike after an error there is no delay to sit out.
    EXPECT_EQ(book->scanningFailed(), 1);
    EXPECT_FALSE(book->showsGuidance());
    book->mIdle();
    EXPECT_TRUE(book->showsGuidance());
    EXPECT_EQ(book->mScanStatusValue(), 0);
}

TEST_F(BookMode, ErrorWithoutResultsShowsTheFailurePaneFor180Ticks)
{
    startMode(0, 0);
    book->mAct_ScanStart(QString());
    error(kJamDetail);
    EXPECT_EQ(alerts, QStringList {"IDS_ERROR12_MSG_4"});
    EXPECT_EQ(book->scanningMessage(), "IDS_ERROR2_MSG_3");
    // The failure pane has to last 180 ticks: at 1000 + 179 it is still shown, and at 1000 + 180
    // the guidance returns.
    now += 179;
    book->mIdle();
    EXPECT_FALSE(book->showsGuidance());
    now += 1;
    book->mIdle();
    EXPECT_TRUE(book->showsGuidance());
}

// A page the scanner could not write ends the pass with its file-system
// code: the user is told why, once, and what was scanned before it stays,
// as after any other error.
TEST_F(BookMode, AWriteErrorShowsTheFileAlertOnceAndKeepsThePages)
{
    // The same error is sent with and without earlier pages, because the pages decide whether the
    // results stay or the failure pane appears.
    for (const bool withPages : {false, true}) {
        SCOPED_TRACE(withPages);
        TearDown();
        SetUp();
        startMode(0, 0);
        answers = {true}; // a further pass, were it offered
        book->mAct_ScanStart(QString());
        // The events are sent one by one here and not through pass(), which would have set the
        // counter back itself.
        nextID = 0;
        if (withPages) {
            page("P1");
            page("P2");
        }
        // File-system codes arrive through the same error event as scanner faults, and the detail
        // value alone leads to the alert about the file.
        error(platform::dskFulErr);
        EXPECT_EQ(alerts, QStringList {"IDS_ERROR4_MSG_7"});
        EXPECT_TRUE(questions.isEmpty()) << "an error offers no further pass";
        EXPECT_FALSE(book->mGetNowScanning());
        if (withPages) {
            EXPECT_EQ(grid(), (std::vector<QString> {"P1", "P2"}));
            EXPECT_EQ(strip, (std::vector<QString> {"P1", "P2"}));
            EXPECT_TRUE(book->showsResults());
            EXPECT_TRUE(book->mHasUnsavedImages());
            EXPECT_TRUE(std::filesystem::exists(dir.path() / "P2.jpg"));
        } else {
            EXPECT_EQ(book->scanningMessage(), "IDS_ERROR2_MSG_3");
        }
    }
}

TEST_F(BookMode, RefusedOpenEndsTheRunWithItsAlert)
{
    startMode(0, 0);
    scanner.openResult = 3;
    book->mAct_ScanStart(QString());
    EXPECT_EQ(alerts, QStringList {"IDS_ERROR2_MSG_1"});
    EXPECT_FALSE(book->mGetNowScanning());
    // A refused open must end the run before the scan call is made.
    EXPECT_EQ(scanCount(), 0);
}

TEST_F(BookMode, UnreadablePageStaysInTheGridWithoutStripEntry)
{
    startMode(0, 0);
    answers = {false};
    book->mAct_ScanStart(QString());
    page("good");
    page("bad", false);
    mfpPicViewControl_BOOK::mfpBOOKScanCallback(2, platform::ScanEventDone, nullptr, book.get());
    // The grid lists a page when its event arrives, while the strip needs a thumbnail to add it.
    // An unreadable page therefore makes the two lists differ in length.
    EXPECT_EQ(grid(), (std::vector<QString> {"good", "bad"}));
    EXPECT_EQ(strip, (std::vector<QString> {"good"}));
}

TEST_F(BookMode, ClearEmptiesTheResultsAfterAsking)
{
    startMode(0, 0);
    answers = {false};
    book->mAct_ScanStart(QString());
    pass({"P1"});
    book->mAct_Clear();
    // The end of the scan has already asked about a further pass, so the question about clearing
    // is looked for at the end of the list.
    EXPECT_EQ(questions.back(), "IDS_ERROR2_MSG_5");
    EXPECT_TRUE(grid().empty());
    EXPECT_TRUE(strip.empty());
    EXPECT_FALSE(book->mGetHasImage());
    EXPECT_TRUE(book->showsGuidance());
}

TEST_F(BookMode, RechoosingTheSelectedTypeSendsNothing)
{
    startMode(0, 0);
    // Starting the mode sends calls of its own; they are dropped so that what follows counts only
    // the choice in the pop-up.
    scanner.clear();
    book->mAct_ScanKindPop(0);
    EXPECT_TRUE(scanner.calls().empty());
    book->mAct_ScanKindPop(1);
    EXPECT_FALSE(scanner.calls().empty());
    EXPECT_EQ(book->mGetScanPrefPtr()->sheetType, book->popUpTypeOf(1));
}

} // namespace

namespace {

TEST_F(BookMode, ThePageAfterTheBufferLimitCancelsThePassAndEndsItAsACancel)
{
    startMode(0, 0);
    book->mAct_ScanStart(QString());
    // The loop includes the limit itself, so it sends one page more than the mode accepts.
    // Unreadable pages serve as well as pictures, since the grid lists them too.
    for (int i = 0; i <= scanning::modes::mfpPicViewControlScan::kMaxScanedFiles; ++i)
        page(QStringLiteral("P%1").arg(i), false);
    const auto names = scanner.names();
    EXPECT_EQ(std::count(names.begin(), names.end(), QStringLiteral("Cancel")), 1);
    EXPECT_EQ(alerts, QStringList {"IDS_ERROR9_MSG_11"});
    // The scanner reports a normal end, but the mode has cancelled the pass itself and must treat
    // it as a cancel: no further pass is offered, the page over the limit is not listed, and the
    // earlier ones remain as results.
    mfpPicViewControl_BOOK::mfpBOOKScanCallback(0, platform::ScanEventDone, nullptr, book.get());
    EXPECT_EQ(grid().size(), std::size_t(scanning::modes::mfpPicViewControlScan::kMaxScanedFiles));
    EXPECT_TRUE(questions.isEmpty()); // a cancel offers no further pass
    EXPECT_EQ(book->mScanStatusValue(), 2);
}

} // namespace

namespace {

using scanning::modes::BookControl;

// The results of a flatbed run of two pages, shown.
class BookButtons : public BookMode {
protected:
    void SetUp() override
    {
        BookMode::SetUp();
        startMode(0, 0);
        // Declines the further pass at the end of this run, so each test begins with finished
        // results and nothing scanning.
        answers = {false};
        book->mAct_ScanStart(QString());
        pass({"P1", "P2"});
    }
    void select(std::initializer_list<int> entries) { SelectGridEntries(*book, entries); }
    bool enabled(BookControl control) const { return book->panes().control(control)->isEnabled(); }
};

TEST_F(BookButtons, TwoSelectedLeaveRotateAndMirror)
{
    select({0, 1});
    // The button states are worked out in the idle handler, so a changed selection shows in them
    // after one tick.
    book->mIdle();
    EXPECT_FALSE(enabled(scanning::modes::kZoom));
    EXPECT_FALSE(enabled(scanning::modes::kColorCorrect));
    EXPECT_FALSE(enabled(scanning::modes::kTrimming));
    EXPECT_TRUE(enabled(scanning::modes::kRotatePlus));
    EXPECT_TRUE(enabled(scanning::modes::kRotateMinus));
    EXPECT_TRUE(enabled(scanning::modes::kMirror));
    EXPECT_TRUE(taskArea);

    select({0});
    book->mIdle();
    EXPECT_TRUE(enabled(scanning::modes::kZoom));
    EXPECT_TRUE(enabled(scanning::modes::kTrimming));
}

TEST_F(BookButtons, OneOnlyInTheStripEnablesZoomAndNoToolbarButton)
{
    // The grid's selection is cleared first, since the rule under test applies when nothing but
    // the strip has a selected picture.
    select({});
    links.stripSelectedPath = [] { return QStringLiteral("/strip/P1.jpg"); };
    book->mIdle();
    EXPECT_TRUE(enabled(scanning::modes::kZoom));
    for (BookControl control : {scanning::modes::kColorCorrect, scanning::modes::kTrimming,
             scanning::modes::kRotatePlus, scanning::modes::kRotateMinus, scanning::modes::kMirror})
        EXPECT_FALSE(enabled(control)) << control;
    QString opened;
    links.openStripDetail = [&](const QString& path) { opened = path; };
    // Zoom normally opens the picture from the grid; with a selection in the strip alone it has to
    // hand over the strip's path instead.
    book->mAct_Zoom(nullptr);
    EXPECT_EQ(opened, "/strip/P1.jpg") << "zoom opens the strip's picture";
}

TEST_F(BookButtons, SliderStepsStopAtTheEnds)
{
    QSlider* slider = book->panes().slider();
    slider->setValue(slider->maximum());
    EXPECT_FALSE(enabled(scanning::modes::kZoomIn));
    // At the top of the range the call must leave the value alone, even though it is made directly
    // and not through the disabled button.
    book->mAct_ZoomIn();
    EXPECT_EQ(slider->value(), slider->maximum());
    EXPECT_FALSE(enabled(scanning::modes::kZoomIn));
    slider->setValue(slider->maximum() - 1);
    EXPECT_TRUE(enabled(scanning::modes::kZoomIn)) << "one step down enables it again";
    book->mAct_ZoomOut();
    // The slider stood one below its maximum and zooming out took one more step, hence maximum -
    // 2.
    EXPECT_EQ(slider->value(), slider->maximum() - 2);
}

TEST_F(BookButtons, ToolTipsShowWithResultsAndGoWithTheGuidance)
{
    EXPECT_FALSE(book->panes().control(scanning::modes::kTrimming)->toolTip().isEmpty());
    EXPECT_FALSE(book->panes().toolBarMask()->isVisible());
    book->mAct_Clear();
    EXPECT_TRUE(book->showsGuidance());
    // The panel is not shown in these tests, so the question is whether the mask would be visible
    // within it.
    EXPECT_TRUE(book->panes().toolBarMask()->isVisibleTo(&panel)) << "the mask covers the toolbar";
    for (int control = 0; control < scanning::modes::kNumBookControls; ++control)
        EXPECT_TRUE(book->panes().control(BookControl(control))->toolTip().isEmpty()) << control;
}

TEST_F(BookButtons, ACheckedOneBitPageRefusesJpeg)
{
    EXPECT_TRUE(book->mSavePC_JpegOK());
    const auto path = dir.path() / "mono.pbm";
    QImage mono(32, 32, QImage::Format_Mono);
    mono.fill(1);
    ASSERT_TRUE(mono.save(QString::fromStdString(path.string()), "PBM"));
    std::int32_t count = 0;
    // These are the model's own records, so changing an entry below changes what the JPEG rule
    // reads. Only the file and the check mark of the second page are altered.
    platform::PicData* records = book->mGetContentView()->model().mGetPicDataH(&count);
    ASSERT_EQ(count, 2);
    records[1].fileSpec = platform::FSSpec::fromPath(path);
    EXPECT_TRUE(book->mSavePC_JpegOK()) << "not checked";
    // Both conditions are now met: one bit per pixel and checked. Before this line the same
    // picture was ignored because it was not checked.
    records[1].checked = 1;
    EXPECT_FALSE(book->mSavePC_JpegOK());
}

TEST_F(BookMode, DriverBoxSwapsTheGuidanceTextsAndMovesTheThirdItemsOnce)
{
    startMode(0, 0);
    bool driver = true;
    links.isOpenDriver = [&] { return driver; };
    scanning::modes::BookGuidancePane* pane = book->guidancePane();
    const int x = pane->image3->x();
    // Called twice with the box ticked: the third item must end up 1000 to the left of its place,
    // not 2000, and come back exactly when the box is cleared.
    book->mAct_ChangeScanMode();
    book->mAct_ChangeScanMode();
    EXPECT_EQ(pane->messageKey(1), "IDS_SUB_MSG_7");
    EXPECT_EQ(pane->labelKey(1), "IDS_SUB_MSG_43");
    EXPECT_EQ(pane->image3->x(), x - 1000);
    driver = false;
    book->mAct_ChangeScanMode();
    EXPECT_EQ(pane->messageKey(1), "IDS_SCAN1_MSG_10");
    EXPECT_EQ(pane->image3->x(), x);
}

// The stitch window as a test sees it.
class RecordingMergeWindow : public scanning::modes::MergeWindowOpener {
public:
    // Remembers who asked for the window and does nothing else, so the mode stays in the state it
    // has while a stitch is running. The pointer does not own the controller.
    void showWindow(mfpPicViewControl_BOOK* opener) override { shownFor = opener; }
    mfpPicViewControl_BOOK* shownFor = nullptr;
};

TEST_F(BookMode, AStitchSizeChosenInThePopUpOpensTheStitchWindowOnScan)
{
    core::ScanPref pref = *book->mGetScanPrefPtr();
    // The size alone marks the type as a stitch; nowMerge is not set here, as choosing the type in
    // the pop-up has to do that.
    pref.typeInfo[1].sheetSize = 19;
    book->setScanPref(pref);
    RecordingMergeWindow stitch;
    book->setMergeWindowOpener(&stitch);
    startMode(0, 0);
    ASSERT_EQ(book->popUpTypeOf(1), 1);
    book->mAct_ScanKindPop(1);
    EXPECT_EQ(book->mGetScanPrefPtr()->typeInfo[1].nowMerge, 1);
    scanner.clear();
    book->mAct_ScanStart(QString());
    EXPECT_EQ(stitch.shownFor, book.get());
    EXPECT_EQ(core::gMFPGlobal.scanBusy, 1);
    EXPECT_EQ(scanCount(), 0) << "the stitch window scans";
    // The recording window never ends its stitch, so the global busy mark is taken back by hand to
    // keep it from reaching the next test.
    core::gMFPGlobal.scanBusy = 0;
}

} // namespace

namespace {

TEST_F(BookMode, SettingsDialogSelectsItsTypeAndTheScanPanelShowsSizeAndResolution)
{
    QString size, resolution;
    links.setScanInfo = [&](const QString& s, const QString& r) {
        size = s;
        resolution = r;
    };
    std::vector<int> selected;
    links.selectPopup = [&](int index) { selected.push_back(index); };
    startMode(0, 0);
    EXPECT_EQ(resolution, core::mfp_Util_MakeResolutionTitle(300));
    // Showing the mode has already selected an entry, so the list is emptied to leave the dialog's
    // own selection alone in it.
    selected.clear();
    // Plays a dialog that was confirmed: it edits the settings through the reference and returns
    // 1. The new type and resolution have to reach the pop-up, the scan panel and the scanner.
    links.scanSettingDialog = [](int mode, core::ScanPref& pref, bool hasImage) {
        EXPECT_EQ(mode, 0);
        EXPECT_FALSE(hasImage);
        pref.sheetType = kTwoSidedType;
        pref.typeInfo[kTwoSidedType].resolution = 150;
        return 1;
    };
    scanner.clear();
    book->mAct_ScanSettingDlog();
    EXPECT_EQ(scanner.names(), (std::vector<QString> {"SetDriverName", "SetScanType"}));
    ASSERT_EQ(selected.size(), 1u);
    // The pop-up is told a position and not a type, so the position is translated back before it
    // is compared.
    EXPECT_EQ(book->popUpTypeOf(selected[0]), kTwoSidedType);
    EXPECT_EQ(resolution, core::mfp_Util_MakeResolutionTitle(150));
    EXPECT_FALSE(size.isNull());
}

} // namespace

namespace {

// Until the stitch window lands, a stitch is given up at once and the mode
// returns to its guidance instead of staying busy.
TEST_F(BookMode, AStitchWithoutItsWindowReturnsToTheGuidance)
{
    core::ScanPref pref = *book->mGetScanPrefPtr();
    // Marks the type as a stitch directly and sets no window opener, so the scan has nothing to
    // open and must end by itself.
    pref.typeInfo[0].nowMerge = 1;
    book->setScanPref(pref);
    startMode(0, 0);
    book->mAct_ScanStart(QString());
    EXPECT_FALSE(book->mGetNowScanning());
    EXPECT_EQ(core::gMFPGlobal.scanBusy, 0);
    EXPECT_TRUE(alerts.isEmpty());
    // The busy mark is already cleared; it is the idle handler that brings the guidance back.
    book->mIdle();
    EXPECT_TRUE(book->showsGuidance());
    EXPECT_EQ(book->mScanStatusValue(), 0);
}

} // namespace

namespace {

// The program's stitch window opens for a stitch type; giving it up brings
// the mode back to its guidance.
TEST_F(BookMode, TheStitchWindowOpensAndGivingItUpReturnsToTheGuidance)
{
    core::ScanPref pref = *book->mGetScanPrefPtr();
    pref.typeInfo[0].nowMerge = 1;
    book->setScanPref(pref);
    // The window reports the stitch running while it is open.
    scanning::merge::mfpMergeWindowController stitchWindow;
    std::vector<bool> running;
    QObject::connect(&stitchWindow, &scanning::merge::mfpMergeWindowController::stitchRunning,
        [&](bool on) { running.push_back(on); });
    // Connects the mode's opener interface with the real stitch window, so this test covers the
    // whole way from the scan button to the window and back.
    scanning::modes::ProgramMergeWindow stitch(stitchWindow);
    book->setMergeWindowOpener(&stitch);
    startMode(0, 0);
    book->mAct_ScanStart(QString());
    scanning::merge::mfpMergeWindowController* window = scanning::merge::mfpMergeWindowController::sharedInstance();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->window()->isVisible());
    EXPECT_EQ(core::gMFPGlobal.scanBusy, 1);
    EXPECT_EQ(running, std::vector<bool> {true});
    // Given up in the first step, where no question is asked. The controller reports the end to
    // the mode, which then returns to its guidance at the next tick.
    window->cancel();
    EXPECT_FALSE(window->window()->isVisible());
    EXPECT_EQ(running, (std::vector<bool> {true, false}));
    book->mIdle();
    EXPECT_TRUE(book->showsGuidance());
    EXPECT_FALSE(book->mGetNowScanning());
    core::gMFPGlobal.scanBusy = 0;
}

} // namespace

namespace {

using scanning::modes::mfpPicViewControlScan;

// A scan through the scanner driver's own dialog while the document mode is
// the current one: the application forgets every mode's page list, then hands
// each event to the mode's callback while the mode runs no scan of its own.
class DriverDialogRun : public BookMode {
protected:
    void driverPass(const QStringList& pages, int end, std::int32_t* detail = nullptr)
    {
        // The page lists are cleared before the first event, as the application does, so the new
        // pages are not added to the list of the run before.
        mfpPicViewControlScan::mClearScanedFilesOfAll();
        const platform::ScanCallbackProc callback = book->mGetCallbackFunc();
        ASSERT_EQ(callback, &mfpPicViewControl_BOOK::mfpBOOKScanCallback);
        int id = 0;
        for (const QString& name : pages) {
            const auto path = dir.path() / (name.toStdString() + ".jpg");
            QImage image(64, 48, QImage::Format_RGB32);
            image.fill(Qt::darkMagenta);
            ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "JPEG"));
            platform::FSSpec spec = platform::FSSpec::fromPath(path);
            callback(id++, platform::ScanEventPageSaved, &spec, book.get());
        }
        // The detail pointer is null unless the caller supplies one, which it does for error ends.
        callback(id, end, detail, book.get());
        settle(); // the end waits for the pages' thumbnails
    }
    int closes() const
    {
        const auto names = scanner.names();
        // Closing the scanner is the application's task in such a run, so tests compare this count
        // before and after it.
        return int(std::count(names.begin(), names.end(), QStringLiteral("CloseScanner")));
    }
};

// The mode's own feeder run left its turn-over state behind (the guide was
// refused); the driver's pages still follow the results in order, whatever
// way the driver's run ends, and the mode asks and shows nothing of its own:
// the application shows the end message and closes the scanner.
TEST_F(DriverDialogRun, PagesFollowTheResultsAndTheModeAsksNothing)
{
    struct Case {
        const char* what;
        int end;
        std::optional<std::int32_t> detail;
    };
    const Case cases[] = {
        {"done", platform::ScanEventDone, {}},
        {"cancelled", platform::ScanEventCancelled, {}},
        {"paper jam", platform::ScanEventError, kJamDetail},
        // The application tells of a page that could not be written.
        {"write error", platform::ScanEventError, platform::dskFulErr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        startMode(1, kTwoSidedType);
        // Refusing the guide leaves the mode's own run at its back pass. That leftover state is
        // what the driver's pages must not be sorted by.
        guideAnswer = false;
        book->mAct_ScanStart(QString());
        pass({"F1", "F2"});
        ASSERT_EQ(guides, 1);
        ASSERT_EQ(book->order().state, scanning::modes::kADFPassBack);
        const int closedBefore = closes();

        // Kept in a local variable because the callback takes an address; for ends without a
        // detail a null pointer is passed instead of this zero.
        std::int32_t detail = c.detail.value_or(0);
        driverPass({"D1", "D2", "D3"}, c.end, c.detail ? &detail : nullptr);
        // The driver's pages go to the end in the order delivered. Had the leftover back pass
        // still applied, they would have been woven between F1 and F2.
        const std::vector<QString> expected = {"F1", "F2", "D1", "D2", "D3"};
        EXPECT_EQ(grid(), expected);
        EXPECT_EQ(strip, expected);
        EXPECT_EQ(guides, 1) << "no turn-over guide";
        EXPECT_TRUE(questions.isEmpty()) << questions.join(',').toStdString();
        EXPECT_TRUE(alerts.isEmpty()) << alerts.join(',').toStdString();
        EXPECT_EQ(closes(), closedBefore);
        // The turn-over state is cleared as well, so a later scan of the mode does not continue
        // the refused back pass.
        EXPECT_EQ(book->order().state, scanning::modes::kPassNone);
        EXPECT_EQ(book->mScanStatusValue(), 2);
        EXPECT_TRUE(book->showsResults());
        EXPECT_TRUE(taskArea);
        EXPECT_FALSE(book->mGetNowScanning());
        // The pages are the mode's results: the grid's records name their files.
        const platform::Listora* list = book->mGetContentView()->model().mGetListora();
        ASSERT_NE(list, nullptr);
        for (std::int32_t i = 0; i < list->numOfItems(); ++i)
            EXPECT_EQ(list->getPicDataH()[i].scanImageID, -1) << i;
    }
}

// Left without results, the mode gave up its list; the driver's pages start
// a new one and are there when the mode is shown again.
TEST_F(DriverDialogRun, PagesScannedAfterTheModeWasLeftAreKept)
{
    startMode(0, 0);
    // Leaving the mode while it has no results releases its list, which the next line confirms, so
    // the pages below find nothing to be added to.
    book->mHideEnd();
    ASSERT_EQ(mfpPicViewControlScan::sharedListora(), nullptr);
    driverPass({"D1"}, platform::ScanEventDone);
    // The pages count as results while the mode is hidden; the grid is checked after the mode has
    // been started again.
    EXPECT_TRUE(book->mGetHasImage());
    EXPECT_EQ(strip, (std::vector<QString> {"D1"}));
    startMode(0, 0);
    EXPECT_EQ(grid(), (std::vector<QString> {"D1"}));
    EXPECT_TRUE(book->showsResults());
}

// Without results and pages, a cancel returns to the guidance at the next
// tick and an error shows the failure pane; neither shows an alert.
TEST_F(DriverDialogRun, AnEndWithoutPagesShowsNoAlert)
{
    startMode(0, 0);
    driverPass({}, platform::ScanEventCancelled);
    EXPECT_EQ(book->scanningFailed(), 1);
    book->mIdle();
    EXPECT_TRUE(book->showsGuidance());

    std::int32_t detail = kJamDetail;
    // A second run on the same controller, this time ending in an error. The failure pane appears,
    // but the alert for the jam is left to the application.
    driverPass({}, platform::ScanEventError, &detail);
    EXPECT_EQ(book->scanningMessage(), "IDS_ERROR2_MSG_3");
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join(',').toStdString();
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(grid().empty());
}

} // namespace
