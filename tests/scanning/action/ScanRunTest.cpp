/*
 * Plays the scanner's part towards a ScanRun by calling pageSaved and scannerEnded by hand, then
 * checks which signals come back and in what order. Where correction matters, a lambda given to
 * the constructor does the correcting, so a test can make it slow, note its jobs or fail when it
 * is called. Reports turns signals into one line of text each and has to be connected before the
 * first page, as earlier signals are lost to it. Results of corrections and thumbnails come in
 * while the event loop runs, so tests that expect them call waitFor before comparing the log.
 */
#include "scanning/action/ScanRun.h"
#include "platform/acquira/ScanEvents.h"
#include "platform/emitra/CEmitra.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using scanning::action::PageCorrector;
using scanning::action::ScanRun;

namespace {

constexpr int kDirection = platform::CEmitra::kTurnByTextDirection;
constexpr int kTilt = platform::CEmitra::kStraightenTilt;

// No such file has to exist: the correctors in these tests look at the path at most. The stem is
// the given name, so the log shows it again as "ready P1".
platform::FSSpec pageNamed(const std::string& name)
{
    return platform::FSSpec::fromPath("/pages/" + name + ".tif");
}

// What a run reported, in order: "ready P1", "start P2", "done P2", "end 1".
class Reports {
public:
    // The lambdas capture this and are connected without a receiver object, so Qt calls them
    // directly in the emitting thread. The log has no lock and therefore relies on ScanRun
    // emitting on the test's thread. A Reports must stay where it was built for as long as the run
    // may emit.
    explicit Reports(ScanRun& run)
    {
        QObject::connect(&run, &ScanRun::pageReady,
            [this](const platform::FSSpec& page, int) { log.push_back("ready " + page.path().stem().string()); });
        QObject::connect(&run, &ScanRun::correctionStarted,
            [this](const platform::FSSpec& page, int) { log.push_back("start " + page.path().stem().string()); });
        QObject::connect(&run, &ScanRun::correctionFinished,
            [this](const platform::FSSpec& page, int) { log.push_back("done " + page.path().stem().string()); });
        QObject::connect(&run, &ScanRun::passEnded,
            [this](int event, bool, std::int32_t) { log.push_back("end " + std::to_string(event)); });
        QObject::connect(&run, &ScanRun::limitReached, [this] { log.push_back("limit"); });
        QObject::connect(&run, &ScanRun::thumbnailReady,
            [this](const platform::FSSpec& page, int, const QImage& thumbnail, int readError) {
                log.push_back("thumbnail " + page.path().stem().string());
                thumbnails.push_back(thumbnail);
                readErrors.push_back(readError);
            });
    }
    // Takes the total number of log entries since construction, not the number of new ones. After
    // ten seconds it returns without failing, so the caller has to compare the log itself.
    void waitFor(std::size_t count)
    {
        QElapsedTimer clock;
        clock.start();
        while (log.size() < count && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    std::vector<std::string> log;
    std::vector<QImage> thumbnails;
    std::vector<int> readErrors;
};

} // namespace

TEST(ScanRunCorrection, OneRegionRuleForEveryCaller)
{
    struct Case {
        const char* name;
        std::uint8_t direction, tilt;
        std::int16_t bits, region;
    };
    // The type's language is 49, the system's region 3.
    const Case cases[] = {
        {"nothing asked", 0, 0, 0, 0},
        {"tilt alone goes with the system's region", 0, 1, kTilt, 3},
        {"text direction reads the type's language", 1, 0, kDirection, 49},
        {"both", 1, 1, kDirection | kTilt, 49},
    };
    for (const Case& c : cases) {
        core::ScanTypeInfo type;
        type.directionDetection = c.direction;
        type.tiltCorrection = c.tilt;
        type.regCode = 49;
        // The region follows from what is asked: tilt alone takes the system's 3, text direction
        // takes the type's 49 and also wins when both are set. With nothing asked the region is 0,
        // although both sources hold a value.
        const ScanRun::Correction correction = ScanRun::CorrectionFor(type, 3);
        EXPECT_EQ(correction.bits, c.bits) << c.name;
        EXPECT_EQ(correction.region, c.region) << c.name;
    }
}

TEST(ScanRunPages, PagesKeepTheirOrderAndThePassEndsAfterTheLast)
{
    // Filled inside the corrector and read only once the pass end has been logged, when no job is
    // left to write to it.
    std::vector<std::int16_t> regions;
    ScanRun run(nullptr, [&](const PageCorrector::Job& job) {
        QThread::msleep(job.page.path().stem() == "P1" ? 60 : 5); // the first correction is the slowest
        regions.push_back(job.region);
    });
    Reports reports(run);
    run.start();
    run.startPass();
    run.pageSaved(pageNamed("P1"), 0, {49, kDirection});
    run.pageSaved(pageNamed("P2"), 1, {}); // behind a correction: waits its turn
    run.pageSaved(pageNamed("P3"), 2, {3, kTilt});
    run.scannerEnded(platform::ScanEventDone, nullptr);
    EXPECT_TRUE(reports.log.empty()) << "nothing is ready while the first page is being corrected";
    EXPECT_TRUE(run.passEndWaiting());
    // Eight entries are due: start, done and ready for P1 and P3, ready alone for P2, and the end
    // of the pass.
    reports.waitFor(8);
    EXPECT_EQ(reports.log,
        (std::vector<std::string> {"start P1", "done P1", "ready P1", "ready P2", "start P3", "done P3", "ready P3",
            "end " + std::to_string(platform::ScanEventDone)}));
    // The 0 in the middle is P2: queued behind a correction, it passes through the corrector as
    // well, which keeps its place in the order, yet it is reported without start and done.
    EXPECT_EQ(regions, (std::vector<std::int16_t> {49, 0, 3}));
    EXPECT_EQ(run.pagesArrived(), 3);
    EXPECT_EQ(run.pagesReady(), 3);
    EXPECT_EQ(run.pass(), 1);
}

TEST(ScanRunPages, APageWithoutCorrectionIsReadyAtOnceAndSoIsTheEnd)
{
    ScanRun run(nullptr, [](const PageCorrector::Job&) { FAIL() << "no page asked for a correction"; });
    Reports reports(run);
    run.start();
    run.pageSaved(pageNamed("P1"), 0, {});
    // Passed by address, as the end of a pass may carry a detail or, with a null pointer, none.
    const std::int32_t detail = 7;
    run.scannerEnded(platform::ScanEventError, &detail);
    // There is no waitFor here on purpose: with nothing queued, both signals have to come from
    // within the pageSaved and scannerEnded calls.
    EXPECT_EQ(reports.log, (std::vector<std::string> {"ready P1", "end " + std::to_string(platform::ScanEventError)}));
}

TEST(ScanRunPages, TheCallerIsNotHeldWhileAPageIsCorrected)
{
    // The correction waits for the caller to have got its answer back; run
    // on the caller's thread, it would give up waiting after a while.
    std::atomic<bool> returned {false};
    std::atomic<bool> waitedInVain {false};
    ScanRun run(nullptr, [&](const PageCorrector::Job&) {
        // Bounded to 2000 sleeps of a millisecond, so a correction on the caller's thread makes
        // the test fail instead of hanging it.
        for (int i = 0; i < 2000 && !returned; ++i)
            QThread::msleep(1);
        waitedInVain = !returned;
    });
    Reports reports(run);
    run.start();
    run.pageSaved(pageNamed("P1"), 0, {0, kTilt});
    returned = true;
    // No events have been processed since the page was handed over, so it still counts as being
    // corrected.
    EXPECT_EQ(run.correcting(), 1);
    reports.waitFor(3);
    EXPECT_FALSE(waitedInVain) << "the correction ran on the caller's thread";
    EXPECT_EQ(reports.log, (std::vector<std::string> {"start P1", "done P1", "ready P1"}));
    EXPECT_EQ(run.correcting(), 0);
}

TEST(ScanRunThumbnails, APageIsReadyAtOnceItsThumbnailComesAfterAndThePassEndWaitsForIt)
{
    orvello::test::TempDir folder;
    QImage page(1200, 900, QImage::Format_RGB32);
    page.fill(Qt::darkCyan);
    const platform::FSSpec p1 = platform::FSSpec::fromPath(folder / "P1.png");
    ASSERT_TRUE(page.save(QString::fromStdString(p1.path().string())));
    // Never written to disk, so reading it for the thumbnail has to fail.
    const platform::FSSpec missing = platform::FSSpec::fromPath(folder / "P2.png");

    ScanRun run(nullptr, [](const PageCorrector::Job&) { FAIL() << "no page asked for a correction"; });
    Reports reports(run);
    run.start();
    run.pageSaved(p1, 0, {});
    run.makeThumbnail(p1, 0, 240);
    // A page behind a thumbnail still being read is not held by it.
    run.pageSaved(missing, 1, {});
    run.makeThumbnail(missing, 1, 240);
    run.scannerEnded(platform::ScanEventDone, nullptr);
    // Both pages are ready before any event is processed, while the two pending thumbnails hold
    // back the end that the scanner has already reported.
    EXPECT_EQ(reports.log, (std::vector<std::string> {"ready P1", "ready P2"}));
    EXPECT_EQ(run.thumbnailsPending(), 2);
    EXPECT_TRUE(run.passEndWaiting());
    reports.waitFor(5);
    EXPECT_EQ(reports.log,
        (std::vector<std::string> {
            "ready P1", "ready P2", "thumbnail P1", "thumbnail P2", "end " + std::to_string(platform::ScanEventDone)}));
    ASSERT_EQ(reports.thumbnails.size(), 2u);
    // The 1200 by 900 picture is fitted into 240 with its proportions kept: 1200 / 240 = 5, and
    // 900 / 5 = 180.
    EXPECT_EQ(reports.thumbnails[0].size(), QSize(240, 180));
    EXPECT_EQ(reports.readErrors[0], 0);
    EXPECT_TRUE(reports.thumbnails[1].isNull()) << "a page that cannot be read has no thumbnail";
    EXPECT_NE(reports.readErrors[1], 0);
    EXPECT_EQ(run.thumbnailsPending(), 0);
}

TEST(ScanRunLimit, TheFirstRefusalIsReportedOnceUntilThereIsRoomAgain)
{
    ScanRun run;
    Reports reports(run);
    run.start();
    // The argument works as the number of pages already there: one below the limit leaves room for
    // a last page, the limit itself does not.
    EXPECT_TRUE(run.roomFor(ScanRun::kPageLimit - 1));
    EXPECT_FALSE(run.roomFor(ScanRun::kPageLimit));
    EXPECT_FALSE(run.roomFor(ScanRun::kPageLimit + 1));
    EXPECT_TRUE(run.limitHit());
    EXPECT_EQ(reports.log, (std::vector<std::string> {"limit"}));
    EXPECT_TRUE(run.roomFor(0)); // the pages were taken away
    EXPECT_FALSE(run.roomFor(ScanRun::kPageLimit));
    EXPECT_EQ(reports.log, (std::vector<std::string> {"limit", "limit"}));
    // A new start clears the limit flag left by the refusal just before.
    run.start();
    EXPECT_FALSE(run.limitHit());
}

TEST(ScanRunEnd, ARunEndsOnceWithItsReason)
{
    ScanRun run;
    std::vector<ScanRun::End> ends;
    QObject::connect(&run, &ScanRun::runEnded, [&](ScanRun::End reason) { ends.push_back(reason); });
    run.end(ScanRun::End::Done);
    EXPECT_TRUE(ends.empty()) << "a run never started does not end";
    run.start();
    EXPECT_TRUE(run.running());
    run.end(ScanRun::End::Cancelled);
    // The first reason stands; an end that comes after the run has stopped is ignored.
    run.end(ScanRun::End::Done);
    EXPECT_EQ(ends, (std::vector<ScanRun::End> {ScanRun::End::Cancelled}));
    EXPECT_FALSE(run.running());
}
