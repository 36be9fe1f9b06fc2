// The stitch window's steps offscreen: scanning the halves, positioning,
// crop and merge, Back, Cancel and close with their questions, and what
// reaches the opener.
#include "StitchFixture.h"

#include "core/settings/MFPGlobal.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/StringTable.h"
#include "platform/ingesta/NSImageImporter.h"
#include "scanning/merge/KeptOriginal.h"
#include "scanning/merge/MergeWindow.h"
#include "scanning/merge/mfpMergeImageViews.h"
#include "scanning/merge/mfpMergeTrimmingView.h"
#include "scanning/merge/mfpMergeWorkingView.h"

#include "uikit/ImageView.h"

#include <QLabel>
#include <QPushButton>
#include <fstream>

namespace orvello::test {

using namespace scanning::merge;

namespace {

// Resolves a key through the program's own string table, so the expectations below compare with
// whatever text that table holds for the key and need no change when the wording does.
QString L(const char* key)
{
    return platform::LocalizedString(QString::fromLatin1(key));
}

// Each colour channel may differ by up to 39, which leaves room for lossy picture coding. Pure red
// and pure blue differ by 255 in two channels, so one half cannot pass for the other.
bool Near(QRgb actual, QColor expected)
{
    return std::abs(qRed(actual) - expected.red()) < 40 && std::abs(qGreen(actual) - expected.green()) < 40 &&
        std::abs(qBlue(actual) - expected.blue()) < 40;
}

} // namespace

TEST_F(StitchWindowTest, OpeningShowsTheFirstStepAndClosesTheGates)
{
    open();
    MergeWindow* w = m_window->window();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(m_window->currentStep(), 0);
    // The title shows the step counted from one while currentStep() counts from zero: step 0 gives
    // "1" here, and step 2 gives "3" in the Back test.
    EXPECT_EQ(w->windowTitle(), L("IDS_MERGE1_MSG_1").arg("1"));
    EXPECT_EQ(w->guideTextField->text(), L("IDS_MERGE1_MSG_2"));
    EXPECT_FALSE(w->backButton->isVisible());
    EXPECT_FALSE(w->rotateButton->isVisible());
    EXPECT_EQ(w->nextButton->text(), L("IDS_MERGE1_MSG_3"));
    // Comparing the whole vector proves that opening reported the running stitch exactly once; a
    // second report would make it longer.
    EXPECT_EQ(m_stitchRunning, std::vector<bool> {true});
    EXPECT_EQ(mfpMergeWindowController::sharedInstance(), m_window.get());
    EXPECT_FALSE(w->workingView->abcImageRect().isEmpty()) << "the guide picture ships with the program";
}

// Walks the complete path: two scans lead from step 0 to step 2, the first next() sets up the crop
// in step 3, and the second merges, hands the page over, hides the window and returns to step 0.
TEST_F(StitchWindowTest, AFinishedStitchHandsOverExactlyOneMergedPage)
{
    open();
    scanBothHalves();
    // Both halves are copied by value before the merge, so their specs and IDs are still at hand
    // for the checks after the controller has gone back to its first step.
    const HalfPage first = m_window->stitch().fixedPage();
    const HalfPage second = m_window->stitch().movablePage();
    EXPECT_EQ(first.imageID, 1);

    m_window->next(); // crop set-up
    EXPECT_EQ(m_window->currentStep(), 3);
    MergeWindow* w = m_window->window();
    EXPECT_TRUE(w->trimmingView->isVisible());
    // Entering the crop step stretches the white area over the whole guide picture; going back
    // from that step must empty it again, which the Back test checks.
    EXPECT_EQ(w->workingView->whiteDrawRect(), w->workingView->abcImageRect());
    EXPECT_EQ(w->nextButton->text(), L("IDS_MERGE1_MSG_10"));
    m_window->next(); // merge

    ASSERT_EQ(m_pagesHandedOver.size(), 1U);
    EXPECT_EQ(m_pagesHandedOver[0].imageID, 1) << "the first half's image ID";
    EXPECT_EQ(m_pagesHandedOver[0].spec, first.spec) << "the first half's file, now the merged page";
    // The size that travels with the page is limited to 240 on its longer side, although the
    // merged file itself measures 400 by 280. It must not be taken for the dimensions of the file.
    EXPECT_LE(std::max(m_pagesHandedOver[0].imageSize.width(), m_pagesHandedOver[0].imageSize.height()), 240);
    // The run-end code tells the opener how the stitch finished: 0 after a merge, 1 when the user
    // gave up. A single entry also proves that the end was reported once.
    EXPECT_EQ(m_runEnds, std::vector<int> {0});
    EXPECT_EQ(core::gMFPGlobal.scanBusy, 0);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(m_stitchRunning.back(), false);
    EXPECT_EQ(m_window->currentStep(), 0);

    // Halves on the guide, nothing cropped: both side by side.
    QImage merged;
    ASSERT_EQ(platform::NSImageImporter::getNSImagePhotoFromFSSpec(first.spec, merged), 0);
    // The halves' widths add up to 400 and the height stays at 280. An overlap at the seam or a
    // crop would make the picture smaller.
    EXPECT_EQ(merged.size(), QSize(400, 280));
    // The samples lie at half height, 20 pixels in from the left edge and 20 from the right (400 -
    // 20 = 380), well away from the seam at the middle.
    EXPECT_TRUE(Near(merged.pixel(20, 140), Qt::red));
    EXPECT_TRUE(Near(merged.pixel(380, 140), Qt::blue));
    EXPECT_TRUE(std::filesystem::exists(second.spec.path())) << "the second half stays in the output folder";
    EXPECT_EQ(files(m_pages).size(), 2U) << "nothing else left behind";
}

// A merge that fails must behave as if it had not been tried: no page, no run end, the same step,
// both files in place and the scanner still marked busy.
TEST_F(StitchWindowTest, AFailedMergeKeepsBothHalvesAndHandsOverNothing)
{
    open();
    scanBothHalves();
    const HalfPage first = m_window->stitch().fixedPage();
    const HalfPage second = m_window->stitch().movablePage();
    // A successful merge reuses the first half's file for the merged page, so its bytes are
    // recorded here to prove that a failed one leaves the original content there.
    const std::string firstBytes = readFile(first.spec.path());
    m_window->next();
    // The second half's file went bad after it was shown.
    std::ofstream(second.spec.path(), std::ios::trunc) << "no longer a picture";
    // The merge's alert is counted from here, so the check holds whatever had been shown earlier.
    const auto shownBefore = m_alerts->shown().size();
    m_window->next();

    EXPECT_EQ(m_alerts->shown().size(), shownBefore + 1) << "the file-error alert";
    EXPECT_TRUE(m_pagesHandedOver.empty());
    EXPECT_TRUE(m_runEnds.empty());
    EXPECT_EQ(m_window->currentStep(), 3);
    EXPECT_TRUE(m_window->window()->isVisible());
    EXPECT_EQ(core::gMFPGlobal.scanBusy, 1) << "the stitch goes on";
    EXPECT_EQ(readFile(first.spec.path()), firstBytes);
    EXPECT_TRUE(std::filesystem::exists(second.spec.path()));
    EXPECT_EQ(files(m_pages).size(), 2U);

    // The user can still go back or give up.
    m_window->back();
    EXPECT_EQ(m_window->currentStep(), 2);
    // No answer is queued, and an unqueued question counts as OK, so this cancel goes through and
    // reports the end code 1.
    m_window->cancel();
    EXPECT_EQ(m_runEnds, std::vector<int> {1});
    EXPECT_EQ(core::gMFPGlobal.scanBusy, 0);
}

// KeptOriginal holds the original under a second name for as long as the object lives. The inner
// scopes matter: the directory is counted after the destructor has run, which is when that second
// name has to be gone.
TEST(KeptOriginal, RestorePutsTheOriginalBackOverItsReplacement)
{
    TempDir dir;
    const auto file = dir.write("IMG_1.jpg", "first half");
    {
        KeptOriginal kept(file);
        ASSERT_TRUE(kept.isKept());
        // Replaced by a new file, as a rewrite in place does.
        dir.write("new", "merged");
        std::filesystem::rename(dir / "new", file);
        EXPECT_TRUE(kept.restore());
    }
    EXPECT_EQ(readFile(file), "first half");
    // The default-constructed iterator marks the end of the directory, so the distance is the
    // number of entries. One entry means that "new" was used up by the rename and that no second
    // name is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    {
        KeptOriginal kept(file);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "the second name goes";
}

TEST_F(StitchWindowTest, ClosingInTheFirstStepAsksNothingAndGivesUp)
{
    open();
    m_window->cancel();
    EXPECT_TRUE(m_alerts->shown().empty());
    EXPECT_EQ(m_runEnds, std::vector<int> {1});
    // The flag is sampled at the moment the run end is reported. It is still set then, and cleared
    // by the time cancel() has returned, as the next check shows.
    EXPECT_EQ(m_cancelingAtEnd, std::vector<bool> {true}) << "the opener learns that the user gave up";
    EXPECT_FALSE(m_window->isMergeWindowCanceling());
    EXPECT_TRUE(m_pagesHandedOver.empty());
    EXPECT_FALSE(m_window->window()->isVisible());
    EXPECT_EQ(core::gMFPGlobal.scanBusy, 0);
    EXPECT_EQ(m_stitchRunning.back(), false);
}

TEST_F(StitchWindowTest, ClosingLaterAsksFirstAndCancelKeepsTheState)
{
    open();
    scanHalf({Qt::red});
    ASSERT_EQ(m_window->currentStep(), 1);
    const auto firstFile = m_window->stitch().fixedPage().spec.path();

    // Queues the answer Cancel for the next question. Once the queue is empty a question is
    // answered with OK, which is why the later cancel() in this test needs no answer of its own.
    m_alerts->queueAnswer(0);
    // The close box takes the same route as the Cancel button, so a declined question has to
    // refuse the close event and leave the window, the step and the held file untouched.
    m_window->window()->close(); // the close box
    EXPECT_EQ(alertKeys(), QStringList {L("IDS_ERROR19_MSG_1")});
    EXPECT_TRUE(m_window->window()->isVisible());
    EXPECT_EQ(m_window->currentStep(), 1);
    EXPECT_TRUE(std::filesystem::exists(firstFile));
    EXPECT_TRUE(m_runEnds.empty());
    EXPECT_EQ(core::gMFPGlobal.scanBusy, 1);

    m_window->cancel(); // answered OK
    EXPECT_FALSE(m_window->window()->isVisible());
    EXPECT_FALSE(std::filesystem::exists(firstFile)) << "the held half is deleted";
    EXPECT_EQ(m_runEnds, std::vector<int> {1});
    EXPECT_EQ(core::gMFPGlobal.scanBusy, 0);
}

// In a one-click run the end is reported from the event loop after the window has closed, so
// nothing has arrived when cancel() returns. By then the cancelling flag is down again, hence
// false where the direct run records true.
TEST_F(StitchWindowTest, AOneClickRunHearsOfTheGiveUpAfterTheWindowClosed)
{
    open(true);
    m_window->cancel();
    EXPECT_FALSE(m_window->window()->isVisible());
    EXPECT_TRUE(m_runEnds.empty()) << "0.1 s later";
    runUntil([&] { return !m_runEnds.empty(); });
    EXPECT_EQ(m_runEnds, std::vector<int> {1});
    EXPECT_EQ(m_cancelingAtEnd, std::vector<bool> {false});
}

TEST_F(StitchWindowTest, BackAsksBeforeDroppingAHalfAndRefreshesEvenWhenCancelled)
{
    open();
    scanBothHalves();
    const auto firstFile = m_window->stitch().fixedPage().spec.path();
    const auto secondFile = m_window->stitch().movablePage().spec.path();
    MergeWindow* w = m_window->window();

    // Crop step: straight back to positioning, crop frame and white area gone.
    m_window->next();
    m_window->back();
    EXPECT_EQ(m_window->currentStep(), 2);
    EXPECT_TRUE(m_alerts->shown().empty());
    EXPECT_FALSE(w->trimmingView->isVisible());
    EXPECT_TRUE(w->workingView->whiteDrawRect().isEmpty());

    // Positioning: the question; Cancel keeps everything but still refreshes.
    m_alerts->queueAnswer(0);
    // Blanks the title so that the check below can pass only if Back rewrites it, even though the
    // question was declined and the step did not change.
    w->setWindowTitle(QString());
    m_window->back();
    EXPECT_EQ(alertKeys(), QStringList {L("IDS_ERROR18_MSG_1")});
    EXPECT_EQ(m_window->currentStep(), 2);
    EXPECT_EQ(w->windowTitle(), L("IDS_MERGE1_MSG_1").arg("3"));
    EXPECT_TRUE(std::filesystem::exists(secondFile));

    m_window->back(); // OK
    EXPECT_EQ(m_window->currentStep(), 1);
    EXPECT_FALSE(std::filesystem::exists(secondFile));
    // Dropping a half takes both parts: its file is deleted and the held mark is cleared, so the
    // next pass can deliver a new second half.
    EXPECT_FALSE(m_window->stitch().movablePage().held);
    EXPECT_TRUE(std::filesystem::exists(firstFile));

    m_window->back(); // OK
    EXPECT_EQ(m_window->currentStep(), 0);
    EXPECT_FALSE(std::filesystem::exists(firstFile));

    const auto asked = m_alerts->shown().size();
    m_window->back();
    EXPECT_EQ(m_window->currentStep(), 0);
    EXPECT_EQ(m_alerts->shown().size(), asked) << "nothing at all in the first step";
}

// One way for a pass to fail before any page arrives. A nonzero openResult stops it at opening the
// scanner; with 0 there, a nonzero scanResult stops it at the scan call.
struct PassFailureCase {
    const char* name;
    int openResult;
    platform::OSErr scanResult;
    const char* alertKey; // null: none
};

class PassFailureTest : public StitchWindowTest, public ::testing::WithParamInterface<PassFailureCase> { };

TEST_P(PassFailureTest, APassThatCannotStartShowsItsAlertAndKeepsTheStep)
{
    const PassFailureCase c = GetParam();
    open();
    // Both results are set before next(), because that call opens the scanner and starts the pass.
    m_openResult = c.openResult;
    m_scanResult = c.scanResult;
    m_window->next();
    EXPECT_EQ(alertKeys(), c.alertKey ? QStringList {L(c.alertKey)} : QStringList {});
    EXPECT_EQ(m_window->currentStep(), 0);
    // At least one close is asked for, not an exact number, because closing more than once does no
    // harm to what is tested here.
    EXPECT_GE(m_closed, 1) << "the scanner is closed";
    EXPECT_TRUE(m_window->window()->nextButton->isEnabled()) << "the buttons come back";
    EXPECT_TRUE(m_window->window()->closeEnabled());
}

// The last argument turns each case's name into the test's suffix. GoogleTest needs these to be
// unique and free of spaces and punctuation such as dashes.
INSTANTIATE_TEST_SUITE_P(Codes, PassFailureTest,
    ::testing::Values(PassFailureCase {"open_failed", 2, 0, "IDS_ERROR12_MSG_2"},
        PassFailureCase {"no_scanner", 3, 0, "IDS_ERROR2_MSG_1"}, PassFailureCase {"busy", 1, 0, nullptr},
        PassFailureCase {"scan_refused", 0, 2, "IDS_ERROR12_MSG_2"}),
    [](const auto& info) { return std::string(info.param.name); });

// The detail pointer matters together with code 6: 7 and 16 each have an alert, while another
// value or a null pointer gives an empty key, meaning that no alert is shown.
TEST(MergeAcquiraAlerts, ErrorDetailsChooseTheAlert)
{
    const std::int32_t jam = 7;
    const std::int32_t cover = 16;
    const std::int32_t other = 8;
    EXPECT_EQ(PassFailureAlertKey(6, &jam), "IDS_ERROR12_MSG_4");
    EXPECT_EQ(PassFailureAlertKey(6, &cover), "IDS_ERROR12_MSG_5");
    EXPECT_EQ(PassFailureAlertKey(6, &other), "");
    EXPECT_EQ(PassFailureAlertKey(6, nullptr), "");
    EXPECT_EQ(PassFailureAlertKey(5, nullptr), "");
}

TEST_F(StitchWindowTest, AHalfThatCannotBeLoadedChangesNothing)
{
    open();
    // The pass ends with the normal done event, but its page cannot be read. The step must
    // therefore depend on the loaded picture and not on the end event alone.
    scanHalf({Qt::red, {200, 280}, platform::ScanEventDone, true});
    EXPECT_EQ(m_window->currentStep(), 0);
    EXPECT_FALSE(m_window->stitch().fixedPage().held);
    EXPECT_TRUE(m_window->window()->nextButton->isEnabled());
}

TEST_F(StitchWindowTest, APassWithoutAPageDoesNotTakeTheFirstHalfForTheSecond)
{
    open();
    scanHalf({Qt::red});
    // A pass with no colour ends without delivering a page. The first half's file is still known
    // from the pass before, and taking it again would wrongly fill the second half and move on to
    // step 2.
    scanHalf({std::nullopt});
    EXPECT_EQ(m_window->currentStep(), 1);
    EXPECT_FALSE(m_window->stitch().movablePage().held);
}

TEST_F(StitchWindowTest, ACancelledPassKeepsTheStep)
{
    open();
    // The end event decides here: the pass has a picture to give, yet a cancelled end keeps step
    // 0. It cancels the pass and not the stitch, so no run end is reported.
    scanHalf({Qt::red, {200, 280}, platform::ScanEventCancelled});
    EXPECT_EQ(m_window->currentStep(), 0);
    EXPECT_TRUE(m_window->window()->nextButton->isEnabled());
    EXPECT_TRUE(m_runEnds.empty());
}

TEST_F(StitchWindowTest, ButtonsAreOffWhileAHalfIsScanned)
{
    open();
    // The pass is queued by hand and not run through scanHalf(), so the test can look at the
    // window between the start of the scan and its end. runUntil() then lets the pass finish.
    m_passes.push_back({Qt::red});
    m_window->next();
    MergeWindow* w = m_window->window();
    EXPECT_FALSE(w->nextButton->isEnabled());
    EXPECT_FALSE(w->cancelButton->isEnabled());
    EXPECT_FALSE(w->closeEnabled());
    w->close(); // the close box does nothing meanwhile
    EXPECT_TRUE(w->isVisible());
    runUntil([&] { return w->nextButton->isEnabled(); });
    EXPECT_EQ(m_window->currentStep(), 1);
}

struct ArrivalCase {
    int originType;
    bool firstTurned;
    bool secondTurned;
    const char* firstGuide;
};

class ArrivalTest : public StitchWindowTest, public ::testing::WithParamInterface<ArrivalCase> { };

TEST_P(ArrivalTest, TheOriginTypeTurnsOneHalf)
{
    const ArrivalCase c = GetParam();
    // The origin type has to be set before open(), since the guide picture of the first step is
    // already chosen from it.
    m_origin = c.originType;
    open();
    EXPECT_EQ(m_window->window()->guideImageView->imageName(), QString::fromLatin1(c.firstGuide));
    scanBothHalves();
    MergeWindow* w = m_window->window();
    EXPECT_EQ(w->fixedImageView->isImageRotated(), c.firstTurned);
    EXPECT_EQ(w->movableImageView->isImageRotated(), c.secondTurned);
}

// Type 0 turns the second half, type 1 the first, and type 2 neither; each also starts with a
// guide picture of its own.
INSTANTIATE_TEST_SUITE_P(Types, ArrivalTest,
    ::testing::Values(ArrivalCase {0, false, true, "Merge_Guide1"}, ArrivalCase {1, true, false, "Merge_Guide5"},
        ArrivalCase {2, false, false, "Merge_Guide7"}),
    [](const auto& info) { return "type" + std::to_string(info.param.originType); });

TEST_F(StitchWindowTest, EachWindowHearsOnlyItsOwnScanningObject)
{
    open();
    scanHalf({Qt::red});
    ASSERT_EQ(m_window->currentStep(), 1);

    // The other opener's window loads later and becomes the shared one.
    mfpMergeWindowController other;
    other.originType = [] { return 2; };
    other.window();
    EXPECT_EQ(mfpMergeWindowController::sharedInstance(), &other);
    // The first window is in step 1 and waiting for its second half. If it listened to every
    // sender, this completion from the other controller's scanning object would be taken as that
    // half and move it to step 2.
    other.mergeAcquira().setFileSpec(m_window->stitch().fixedPage().spec, 5);
    other.mergeAcquira().postScanCompleteNotification();
    EXPECT_EQ(m_window->currentStep(), 1) << "another window's half is not ours";
    EXPECT_FALSE(m_window->stitch().movablePage().held);
}

TEST_F(StitchWindowTest, RotateInPositioningPutsTheDraggedHalfBack)
{
    open();
    scanBothHalves();
    const QRectF start = m_window->movableFrame();
    m_window->moveMovableImageView(start.translated(-50, 8));
    // Makes sure the drag really moved the half; otherwise the comparison after rotate() would
    // hold without anything having been put back.
    ASSERT_NE(m_window->movableFrame(), start);
    m_window->rotate();
    EXPECT_EQ(m_window->movableFrame(), start);
    EXPECT_TRUE(m_window->window()->movableImageView->isImageRotated());
    MergeWindow* w = m_window->window();
    // The frame is kept by the controller and by the working view; both must return to the start,
    // or the picture would be drawn somewhere other than where the controller places it.
    EXPECT_EQ(w->workingView->frameOfChild(w->movableImageView), start);
}

} // namespace orvello::test
