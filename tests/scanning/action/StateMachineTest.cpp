/*
 * Plays whole scan runs against a scripted scanner. A test queues one event list per pass, sets
 * the answers that the guide and the alerts will give, starts the run and then reads the state it
 * left. Passes are used up in the order they were added, so passes and answers must be in place
 * before the start. Two endings are told apart: a run that ends without an action reports
 * mGetEnableTerm() and leaves sheetSteps() at -1, while a run that reaches the save action has
 * saveStatus() 0 and counts one sheet step per page.
 */
#include "ScanActionFixture.h"

#include "core/settings/MFPGlobal.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/StringTable.h"
#include "scanning/merge/MergeWindow.h"
#include "scanning/merge/mfpMergeWindowController.h"

namespace orvello::test {

namespace {

QString L(const char* key)
{
    return platform::LocalizedString(QString::fromLatin1(key));
}

std::vector<std::string> Names(std::initializer_list<const char*> names)
{
    // The braces pick the iterator-range constructor, because a pointer to const char* cannot
    // become a std::string. Each literal is converted on the way, so the result compares directly
    // with pageNames().
    return {names.begin(), names.end()};
}

} // namespace

TEST_F(ScanActionTest, WithoutAScannerObjectTheRunEndsAtOnce)
{
    // The run's scanner is taken away below; this makes sure the global one is missing too, so
    // that no scanner object is left to fall back on.
    ASSERT_EQ(core::gMFPGlobal.scanner, nullptr);
    auto given = neighbours();
    given.scanner = nullptr;
    TestRun run(given);
    run.mCalledOneClick = true;
    EXPECT_FALSE(start(run, record()));
    EXPECT_TRUE(run.mGetEnableTerm());
    EXPECT_EQ(m_save.sheetSteps(), -1);
}

TEST_F(ScanActionTest, CancelBeforeAnyPageEndsWithoutAlertOrAction)
{
    auto run = makeRun();
    m_scanner->addPass({{platform::ScanEventCancelled, {}, {}}});
    // The start itself succeeds, because the scanner opened and the pass began; the cancel only
    // arrives as an event of that pass.
    EXPECT_TRUE(start(*run, record()));

    EXPECT_TRUE(run->mGetEnableTerm());
    EXPECT_TRUE(m_alerts->shown().empty());
    EXPECT_EQ(m_save.sheetSteps(), -1) << "no action without pages";
    EXPECT_FALSE(m_scanner->open);
    EXPECT_TRUE(m_host.mainAccepts);
    EXPECT_TRUE(m_host.panelsAccept);
    // An ended run stays registered as the current one; ending does not clear the global pointer.
    EXPECT_EQ(gMFPScanAction, run.get());
}

TEST_F(ScanActionTest, CancelAfterSomePagesActsOnThem)
{
    auto run = makeRun();
    // The last argument replaces the closing event, so the pass is P1, P2, cancel. Unlike a cancel
    // with no pages, this leads to the action on the two pages.
    m_scanner->addPass(ScriptedScanner::pages("P", 2, platform::ScanEventCancelled));
    start(*run, record());

    EXPECT_FALSE(run->mGetEnableTerm());
    EXPECT_EQ(run->saveStatus(), 0);
    EXPECT_EQ(m_save.sheetSteps(), 2);
    EXPECT_EQ(pageNames(*run), Names({"P1", "P2"}));
    EXPECT_FALSE(m_scanner->open);
}

TEST_F(ScanActionTest, TwoPassDuplexPutsEachBackBehindItsFront)
{
    auto run = makeRun();
    m_guide.answers = {true};
    m_scanner->addPass(ScriptedScanner::pages("F", 10));
    // The backs arrive from the last sheet to the first, as they do when the stack is turned over,
    // so the run has to pair B10, which comes first, with F10.
    m_scanner->addPass(ScriptedScanner::pagesReversed("B", 10));
    start(*run, record(7), kActionSave);

    ASSERT_EQ(m_scanner->passesStarted, 2);
    std::vector<std::string> expected;
    // Builds F1, B1, F2, B2 and so on up to F10, B10. Ten sheets reach two digits, where an order
    // by text would put F10 before F2.
    for (int i = 1; i <= 10; ++i) {
        expected.push_back("F" + std::to_string(i));
        expected.push_back("B" + std::to_string(i));
    }
    EXPECT_EQ(pageNames(*run), expected);
    EXPECT_EQ(m_guide.shown, 1);
    EXPECT_TRUE(m_host.questions.isEmpty()) << "equal counts need no question";
    EXPECT_EQ(run->saveStatus(), 0);
}

TEST_F(ScanActionTest, ExtraBackPageIsAppendedAndTheCountQuestionAsked)
{
    auto run = makeRun();
    m_guide.answers = {true};
    m_scanner->addPass(ScriptedScanner::pages("F", 3));
    // With 0 as the closing event the list stays open, so one more page can follow before the
    // hand-written end. Bx arrives last, after B1, and has no front: it must land at the end and
    // must not shift the other pairs.
    auto backs = ScriptedScanner::pagesReversed("B", 3, 0);
    backs.push_back({platform::ScanEventPageSaved, "Bx", {}});
    backs.push_back({platform::ScanEventDone, {}, {}});
    m_scanner->addPass(backs);
    start(*run, record(7));

    EXPECT_EQ(pageNames(*run), Names({"F1", "B1", "F2", "B2", "F3", "B3", "Bx"}));
    EXPECT_EQ(m_host.questions, QStringList {L("IDS_ERROR17_MSG_1")});
    // No answer was queued for the question, and the run goes on as if it had been accepted; the
    // next test queues 0 to refuse it.
    EXPECT_EQ(run->saveStatus(), 0) << "the difference was accepted";
}

TEST_F(ScanActionTest, RefusedCountQuestionEndsWithoutAction)
{
    auto run = makeRun();
    m_guide.answers = {true};
    // 0 refuses the count question raised by three fronts against two backs. The five pages
    // already scanned then get no action.
    m_alerts->queueAnswer(0);
    m_scanner->addPass(ScriptedScanner::pages("F", 3));
    m_scanner->addPass(ScriptedScanner::pagesReversed("B", 2));
    start(*run, record(7));

    EXPECT_TRUE(run->mGetEnableTerm());
    EXPECT_EQ(m_save.sheetSteps(), -1);
    EXPECT_FALSE(run->mCloseOneClick);
}

TEST_F(ScanActionTest, SecondDuplexPairKeepsTheOrder)
{
    auto run = makeRun();
    run->mScanContinue = 1;
    m_guide.answers = {true, true};
    // The offer comes once per front and back pair and not once per pass, so four passes use up
    // just two answers.
    m_alerts->queueAnswer(1); // scan more after the first pair
    m_alerts->queueAnswer(0); // then finish
    m_scanner->addPass(ScriptedScanner::pages("F", 2));
    m_scanner->addPass(ScriptedScanner::pagesReversed("B", 2));
    m_scanner->addPass(ScriptedScanner::pages("G", 2));
    m_scanner->addPass(ScriptedScanner::pagesReversed("H", 2));
    start(*run, record(7));

    // Each pair is interleaved on its own and put behind the earlier one. Sorting the backs over
    // both pairs would mix H pages in with the F fronts.
    EXPECT_EQ(pageNames(*run), Names({"F1", "B1", "F2", "B2", "G1", "H1", "G2", "H2"}));
    EXPECT_EQ(m_guide.shown, 2);
    EXPECT_EQ(m_host.questions, (QStringList {L("IDS_SERIES1_MSG_2"), L("IDS_SERIES1_MSG_2")}));
    EXPECT_EQ(run->saveStatus(), 0);
}

TEST_F(ScanActionTest, PaperAlertInTheBackPassShowsTheGuideAndRepeatsIt)
{
    auto run = makeRun();
    m_guide.answers = {true, true};
    m_scanner->addPass(ScriptedScanner::pages("F", 2));
    // This back pass delivers no page, only the paper alert. The fronts must survive it, and the
    // guide is shown again before the back pass is repeated, which makes three passes and two
    // guides.
    m_scanner->addPass({{platform::ScanEventNoPaper, {}, {}}});
    m_scanner->addPass(ScriptedScanner::pagesReversed("B", 2));
    start(*run, record(7));

    EXPECT_EQ(alertTexts().value(0), alertText("IDS_ERROR2_MSG_4"));
    EXPECT_EQ(m_guide.shown, 2);
    EXPECT_EQ(m_scanner->passesStarted, 3);
    EXPECT_EQ(pageNames(*run), Names({"F1", "B1", "F2", "B2"}));
}

TEST_F(ScanActionTest, ScanRefusedInTheBackPassClosesTheScannerAndActs)
{
    auto run = makeRun();
    m_guide.answers = {true};
    m_scanner->addPass(ScriptedScanner::pages("F", 2));
    // The scan call itself is refused here, so no event will ever arrive to end the pass; the run
    // has to close the scanner on its own.
    m_scanner->addPass({}, /*scanResult*/ 2);
    start(*run, record(7));

    EXPECT_FALSE(m_scanner->open);
    const auto names = m_scanner->recorder.names();
    // Guards the back() call below, which is undefined on an empty list.
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names.back(), "CloseScanner");
    EXPECT_EQ(run->saveStatus(), 0) << "the front pages still get their action";
    EXPECT_EQ(pageNames(*run), Names({"F1", "F2"}));
}

TEST_F(ScanActionTest, HeldPassEndsAsAnErrorWhenTheScannerSaysNothingMore)
{
    // Shortens the wait so the test finishes quickly. The limit is set on the class and not on
    // this run.
    mfpScanActionController::setHeldPassLimit(50);
    auto run = makeRun();
    auto events = ScriptedScanner::pages("P", 1, 0);
    // Nothing is scripted after this event, so the run can only end through the limit. It then
    // counts as an error, with an alert, and P1 is still saved.
    events.push_back({platform::ScanEventError, {}, 17});
    m_scanner->addPass(events);
    start(*run, record());

    EXPECT_EQ(alertTexts().value(0), alertText("IDS_ERROR12_MSG_7"));
    EXPECT_FALSE(m_scanner->open);
    EXPECT_EQ(run->saveStatus(), 0) << "the page scanned so far is saved";
}

TEST_F(ScanActionTest, ErrorWithPagesSkipsTheContinueOfferAndActs)
{
    auto run = makeRun();
    // Scanning more would normally be offered with this set; after an error the offer has to be
    // left out, which the empty question list shows.
    run->mScanContinue = 1;
    auto events = ScriptedScanner::pages("P", 2, 0);
    events.push_back({platform::ScanEventError, {}, 7});
    m_scanner->addPass(events);
    start(*run, record());

    EXPECT_EQ(alertTexts(), QStringList {alertText("IDS_ERROR12_MSG_4")});
    EXPECT_TRUE(m_host.questions.isEmpty());
    EXPECT_EQ(run->saveStatus(), 0);
}

// A page the scanner could not write ends the pass with its file-system
// code: the user is told why, once; the pages before it still get their
// action, and without pages the run ends as after any error.
TEST_F(ScanActionTest, AWriteErrorShowsTheFileAlertOnceAndEndsAsAnError)
{
    for (const int pagesBefore : {0, 2}) {
        SCOPED_TRACE(pagesBefore);
        // Each round needs a fresh fixture, since alerts and queued passes would otherwise carry
        // over. The calls stay balanced: the framework's SetUp is matched by the first TearDown
        // here, and the last SetUp by the framework's TearDown.
        TearDown();
        SetUp();
        auto run = makeRun();
        run->mScanContinue = 1;
        auto events = ScriptedScanner::pages("P", pagesBefore, 0);
        events.push_back({platform::ScanEventError, {}, platform::dskFulErr});
        m_scanner->addPass(events);
        start(*run, record());

        EXPECT_EQ(alertTexts(), QStringList {alertText("IDS_ERROR4_MSG_7")});
        EXPECT_TRUE(m_host.questions.isEmpty());
        EXPECT_FALSE(m_scanner->open);
        if (pagesBefore > 0) {
            EXPECT_EQ(pageNames(*run), Names({"P1", "P2"}));
            EXPECT_EQ(run->saveStatus(), 0);
            EXPECT_EQ(m_save.sheetSteps(), 2);
        } else {
            EXPECT_TRUE(run->mGetEnableTerm());
            EXPECT_EQ(m_save.sheetSteps(), -1);
        }
    }
}

struct OpenCase {
    int result;
    const char* alert; // null: none
    // Whether CloseScanner is expected; in the cases below only result 1 goes without it.
    bool closed;
};

class OpenResultTest : public ScanActionTest, public ::testing::WithParamInterface<OpenCase> { };

TEST_P(OpenResultTest, EveryRefusedOpenEndsTheRun)
{
    const OpenCase c = GetParam();
    auto run = makeRun();
    m_scanner->openResult = c.result;
    // A refused open is known at once, so the start returns false, and no Scan call may follow
    // whatever the result was.
    EXPECT_FALSE(start(*run, record()));
    EXPECT_TRUE(run->mGetEnableTerm());
    EXPECT_EQ(alertTexts(), c.alert ? QStringList {alertText(c.alert)} : QStringList {});
    const auto names = m_scanner->recorder.names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "CloseScanner"), c.closed ? 1 : 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Scan"), 0);
}

// The last case has no alert of its own: the run must still end and close the scanner, but
// silently.
INSTANTIATE_TEST_SUITE_P(Results, OpenResultTest,
    ::testing::Values(OpenCase {1, "IDS_ERROR12_MSG_3", false}, OpenCase {2, "IDS_ERROR12_MSG_2", true},
        OpenCase {3, "IDS_ERROR2_MSG_1", true}, OpenCase {7, "IDS_ERROR12_MSG_4", true},
        OpenCase {16, "IDS_ERROR12_MSG_5", true}, OpenCase {99, nullptr, true}));

TEST_F(ScanActionTest, CopyWithoutDefaultPrinterStopsBeforeScanning)
{
    auto run = makeRun();
    run->mOperationID = 6;
    // The printer is checked before the scanner is used, so no pass is scripted.
    m_host.defaultPrinter = false;
    EXPECT_FALSE(start(*run, record(), kActionCopy));
    EXPECT_EQ(alertTexts(), QStringList {alertText("IDS_ERROR6_MSG_1")});
    EXPECT_FALSE(m_scanner->open);
    EXPECT_TRUE(run->mGetEnableTerm());
}

TEST_F(ScanActionTest, ThePageListStopsAtItsLimitAndTheActionRunsOnIt)
{
    auto run = makeRun();
    // Five pages more than the list holds. The run cancels the scanner when the list is full,
    // shows one alert and acts on exactly kMaxPages pages.
    m_scanner->addPass(ScriptedScanner::pages("P", ScanPageList::kMaxPages + 5));
    start(*run, record());

    EXPECT_EQ(run->getNumScanedFiles(), ScanPageList::kMaxPages);
    EXPECT_TRUE(m_scanner->cancelled);
    EXPECT_EQ(alertTexts(), QStringList {alertText("IDS_ERROR9_MSG_11")});
    EXPECT_EQ(m_save.sheetSteps(), ScanPageList::kMaxPages);
}

TEST_F(ScanActionTest, ThePassStopsInputUntilTheRunEnds)
{
    auto run = makeRun();
    bool blockedWhileScanning = false;
    m_scanner->addPass(ScriptedScanner::pages("P", 1));
    // Launched directly instead of through start(), so that the state can be read while the pass
    // is still running; once runUntil() returns, input has been given back.
    run->mLaunchRaxel(nullptr, platform::Str255("test"), platform::FSSpec::fromPath(m_scans), 0, kActionCopy, record());
    blockedWhileScanning = !m_host.mainAccepts && !m_host.panelsAccept && run->mGetNowScanning();
    runUntil([&] { return run->mGetEnableTerm(); });
    EXPECT_TRUE(blockedWhileScanning);
    EXPECT_TRUE(m_host.mainAccepts);
    EXPECT_TRUE(m_host.panelsAccept);
}

namespace {

// Counts the "scanner closed" notices of one stitch window's scanning object.
struct CloseNotices {
    explicit CloseNotices(const void* acquira)
    {
        // The observer is limited to the given object, so notices from other scanning objects are
        // not counted. The callback holds this, which is why the destructor must remove it.
        platform::NotificationCenter::defaultCenter().addObserver(this,
            scanning::merge::MFPMergeCloseScannerNotification, acquira,
            [this](const platform::Notification&) { ++count; });
    }
    ~CloseNotices() { platform::NotificationCenter::defaultCenter().removeObserver(this); }
    int count = 0;
};

} // namespace

struct StitchCase {
    const char* name;
    bool pageHandedBack;
    int code;
    // True when the run goes on to its action, false when it ends without one.
    bool acting;
};

// The test framework finds this by overload and prints the case's name instead of its raw bytes.
void PrintTo(const StitchCase& c, std::ostream* out)
{
    *out << c.name;
}

class StitchRunTest : public ScanActionTest, public ::testing::WithParamInterface<StitchCase> { };

TEST_P(StitchRunTest, TheStitchWindowTakesThePassOver)
{
    const StitchCase c = GetParam();
    // Declared before the run, which holds a pointer to it, so that it is destroyed after the run.
    scanning::merge::mfpMergeWindowController merge;
    auto withMerge = neighbours();
    withMerge.mergeWindow = &merge;
    TestRun run(withMerge);
    run.mCalledOneClick = true;
    auto info = record(0);
    // Routes the pass to the stitch window; the run itself never calls Scan.
    info.scanInfo.typeInfo[0].nowMerge = 1;
    EXPECT_TRUE(start(run, info));

    EXPECT_TRUE(merge.window()->isVisible());
    EXPECT_EQ(merge.currentStep(), 0);
    EXPECT_TRUE(merge.mergeAcquira().getCalledOneclick());
    EXPECT_EQ(core::gMFPGlobal.scanBusy, 1);
    EXPECT_FALSE(m_scanner->open) << "the stitch window opens the scanner for each half";
    const auto names = m_scanner->recorder.names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Scan"), 0);

    // The stitch window hands back its page, clears the busy flag and ends the pass.
    if (c.pageHandedBack)
        run.mSetScannedImage(nullptr, 0, platform::FSSpec::fromPath(m_scans / "merged.tif"));
    core::gMFPGlobal.scanBusy = 0;
    // Registered only now, so that just the notices sent by the end of the pass are counted.
    CloseNotices notices(&merge.mergeAcquira());
    run.mAfterLaunchingRaxel(c.code, nullptr);

    EXPECT_EQ(run.getNumScanedFiles(), c.pageHandedBack ? 1 : 0);
    EXPECT_EQ(run.saveStatus() == 0, c.acting);
    EXPECT_EQ(run.mGetEnableTerm(), !c.acting);
    // The notice is required of the run that ends here; the acting case makes no demand on it.
    if (!c.acting) {
        EXPECT_EQ(notices.count, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, StitchRunTest,
    ::testing::Values(
        StitchCase {"finished", true, kPassDone, true}, StitchCase {"given up", false, kPassStitchGivenUp, false}));

struct CorrectionCase {
    const char* name;
    std::uint8_t uiscan;
    int operationID;
    std::uint8_t direction;
    std::uint8_t tilt;
    // Correction sheets expected for the two pages: one per page, even when direction and tilt are
    // both asked for, so 2 and not 4.
    int sheets;
};

void PrintTo(const CorrectionCase& c, std::ostream* out)
{
    *out << c.name;
}

class CorrectionTest : public ScanActionTest, public ::testing::WithParamInterface<CorrectionCase> { };

TEST_P(CorrectionTest, PagesAreCorrectedUnderTheSheetOnlyWhenAsked)
{
    const CorrectionCase c = GetParam();
    auto run = makeRun();
    run->mOperationID = c.operationID;
    auto info = record(0);
    auto& type = info.scanInfo.typeInfo[0];
    type.uiscan = c.uiscan;
    type.directionDetection = c.direction;
    type.tiltCorrection = c.tilt;
    m_scanner->addPass(ScriptedScanner::pages("P", 2));
    start(*run, info);
    EXPECT_EQ(m_host.correctSheets, c.sheets);
    EXPECT_EQ(pageNames(*run), Names({"P1", "P2"})) << "a page is listed whatever its correction answered";
}

// With uiscan set, the correction settings are ignored, except for operation 10, where both pages
// are corrected again.
INSTANTIATE_TEST_SUITE_P(Cases, CorrectionTest,
    ::testing::Values(CorrectionCase {"nothing asked", 0, 0, 0, 0, 0}, CorrectionCase {"tilt", 0, 0, 0, 1, 2},
        CorrectionCase {"direction", 0, 0, 1, 0, 2}, CorrectionCase {"driver dialog", 1, 0, 1, 1, 0},
        CorrectionCase {"driver dialog in a PDF task", 1, 10, 1, 1, 2}));

} // namespace orvello::test
