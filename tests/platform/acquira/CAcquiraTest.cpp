// Passes through the scanner object against SANE's test backend.
#include "ScannerFixture.h"

#include "platform/acquira/SaneDevice.h"
#include "platform/acquira/ScanEvents.h"
#include "platform/acquira/ScanSession.h"
#include "platform/foundation/TerminationSignals.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QEventLoop>
#include <QImage>
#include <QString>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sane/saneopts.h>
#include <sys/resource.h>
#include <unistd.h>

namespace orvello::test {
namespace {

using platform::ScanEventCancelled;
using platform::ScanEventDone;
using platform::ScanEventError;
using platform::ScanEventNoPaper;
using platform::ScanEventPageSaved;

// These values go unchanged to SetScanType and GetCustomMaxMinimum, so they are the scanner
// object's own numbering and not free to change here.
constexpr int kFlatbed = 0;
constexpr int kFeeder = 1;

// Names come back in the order the pages were delivered. The tests compare the result with
// filesInFolder() as whole vectors, so order counts as well as content.
std::vector<std::string> pageNames(const EventLog& log)
{
    std::vector<std::string> names;
    for (const auto& page : log.pages())
        names.push_back(page.name);
    return names;
}

TEST_F(ScannerTest, FlatbedPassWritesOnePageThenDone)
{
    prepare(kFlatbed);
    ASSERT_EQ(m_scanner->Scan(&EventLog::callback, &m_log), 0);
    EXPECT_TRUE(m_log.events.empty()) << "no event may arrive before Scan has returned";
    // The end has to be awaited before CloseScanner, because closing drops events that are still
    // queued and removes their pages.
    waitForEnd();
    m_scanner->CloseScanner();

    EXPECT_EQ(m_log.kinds(), (std::vector<int> {ScanEventPageSaved, ScanEventDone}));
    ASSERT_EQ(m_log.pages().size(), 1u);
    EXPECT_EQ(m_log.events[0].imageID, 0);
    const platform::FileRef page = m_log.pages()[0];
    EXPECT_EQ(page.parent, m_pages);
    EXPECT_EQ(page.name, "IMG0000.tif");
    const auto shape = ReadTiffShape(page.path());
    ASSERT_TRUE(shape);
    // 210 / 25.4 * 75 is 620.08 and 297 / 25.4 * 75 is 876.97, so one pixel of tolerance covers
    // either way of rounding.
    EXPECT_NEAR(shape->width, 620, 1); // 210 mm at 75 dpi
    EXPECT_NEAR(shape->height, 877, 1); // 297 mm
    EXPECT_EQ(shape->samples, 3);
    EXPECT_EQ(shape->bits, 8);
    // Read before the page starts: the test backend answers no option while it scans.
    EXPECT_NEAR(QImage(QString::fromStdString(page.path().string())).dotsPerMeterX() * 0.0254, 75, 0.5)
        << "the page carries its resolution";
    EXPECT_EQ(filesInFolder(), (std::vector<std::string> {"IMG0000.tif"}));
    EXPECT_EQ(m_log.deepest, 1);
}

TEST_F(ScannerTest, FeederBatchOfTenPagesEndsDone)
{
    prepare(kFeeder);
    // A fatal assertion inside a helper only returns from that helper. The wrapper makes this test
    // stop too, instead of checking the log of a pass that never finished.
    ASSERT_NO_FATAL_FAILURE(scanToEnd());

    std::vector<int> expected(10, ScanEventPageSaved);
    expected.push_back(ScanEventDone);
    // This is fatal on mismatch because the loop below indexes ten events and dereferences the
    // page of each one.
    ASSERT_EQ(m_log.kinds(), expected);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(m_log.events[static_cast<std::size_t>(i)].imageID, i);
        EXPECT_TRUE(std::filesystem::exists(m_log.events[static_cast<std::size_t>(i)].page->path()));
    }
    EXPECT_EQ(filesInFolder().size(), 10u) << "no temporary file may stay behind";
}

TEST_F(ScannerTest, SidewaysFeederPagesAreTurned)
{
    prepare(kFeeder);
    m_scanner->SetOrientation(3);
    ASSERT_NO_FATAL_FAILURE(scanToEnd());
    ASSERT_FALSE(m_log.pages().empty());
    const auto shape = ReadTiffShape(m_log.pages()[0].path());
    ASSERT_TRUE(shape);
    // The upright A4 page of the flatbed test is 620 by 877 pixels. After the turn the two numbers
    // have changed places.
    EXPECT_NEAR(shape->width, 877, 1);
    EXPECT_NEAR(shape->height, 620, 1);
}

// One row per device answer: the status text set on the device, the source to scan from, the full
// list of events expected, and the detail of the last of them. An empty detail means that the
// event must carry none.
struct StatusCase {
    const char* status;
    int scanType;
    std::vector<int> events;
    std::optional<int> detail;
};

// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter. Without it a failure would show the struct as raw bytes.
void PrintTo(const StatusCase& c, std::ostream* out)
{
    *out << c.status;
}

class ReadStatusTest : public ScannerTest, public ::testing::WithParamInterface<StatusCase> { };

// The device's answer while a page is read decides the end of the pass; the
// half-read page leaves no file, and the scanner is ready for the next pass.
TEST_P(ReadStatusTest, GivesItsEventsAndLeavesNoPartialPage)
{
    const StatusCase& c = GetParam();
    prepare(c.scanType);
    // A small page: the test device's reader has written it all long before
    // the pass is stopped.
    const platform::Rect small {0, 0, 100, 100};
    m_scanner->SetSize(platform::acquira::kSheetSizeCustom, &small);
    // This comes after prepare(), which leaves an open device in the session for the option to be
    // set on.
    setDeviceOption("read-return-value", c.status);
    ASSERT_NO_FATAL_FAILURE(scanToEnd());

    EXPECT_EQ(m_log.kinds(), c.events);
    const ScanRecord& last = m_log.events.back();
    // The detail is checked on the last event. For SANE_STATUS_NO_DOCS that is the closing
    // ScanEventDone, not the ScanEventNoPaper before it.
    EXPECT_EQ(last.detail, c.detail);
    EXPECT_TRUE(filesInFolder().empty());
    EXPECT_FALSE(m_scanner->session().isOpen());

    // The next pass runs normally.
    m_log.reset();
    prepare(kFlatbed);
    // The answer is put back explicitly, so the second pass does not depend on whether the option
    // outlives closing and reopening the device.
    setDeviceOption("read-return-value", "Default");
    ASSERT_NO_FATAL_FAILURE(scanToEnd());
    EXPECT_EQ(m_log.kinds(), (std::vector<int> {ScanEventPageSaved, ScanEventDone}));
}

// An empty feeder is the one row with two events, since it counts as a normal end and not as an
// error. The name generator cuts the 12 characters of "SANE_STATUS_", so the first row is called
// JAMMED. What remains must be unique and hold only letters, digits and underscores to be a valid
// test name.
INSTANTIATE_TEST_SUITE_P(Statuses, ReadStatusTest,
    ::testing::Values(StatusCase {"SANE_STATUS_JAMMED", kFeeder, {ScanEventError}, platform::kScanDetailPaperJam},
        StatusCase {"SANE_STATUS_COVER_OPEN", kFeeder, {ScanEventError}, platform::kScanDetailCoverOpen},
        StatusCase {"SANE_STATUS_IO_ERROR", kFlatbed, {ScanEventError}, std::nullopt},
        StatusCase {"SANE_STATUS_NO_DOCS", kFeeder, {ScanEventNoPaper, ScanEventDone}, std::nullopt},
        StatusCase {"SANE_STATUS_CANCELLED", kFlatbed, {ScanEventCancelled}, std::nullopt}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.status).substr(12); });

// What a disk that fails mid-page looks like to the writer: no file of this
// process may grow beyond a few kilobytes (the write fails instead of the
// signal ending the process).
class SmallFileLimit {
public:
    SmallFileLimit()
    {
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        // The signal is ignored before the limit is lowered. In the opposite order, a write
        // between the two calls could still end the process.
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Starting from a copy keeps the hard limit as it was. Only the soft limit drops, and an
        // unprivileged process may raise that again up to the hard one.
        rlimit small = m_previous;
        // 16384 bytes are far less than the pixels of a 620 by 877 colour page, which take 1631220
        // bytes uncompressed.
        small.rlim_cur = 16 * 1024;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    // Undone in reverse order: the limit is lifted first, while the signal is still ignored, and
    // the earlier handler returns last.
    ~SmallFileLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    // A copy would restore the limit and the handler a second time when it is destroyed, possibly
    // in the middle of another object's scope.
    SmallFileLimit(const SmallFileLimit&) = delete;
    SmallFileLimit& operator=(const SmallFileLimit&) = delete;

private:
    rlimit m_previous {};
    void (*m_previousHandler)(int) = SIG_DFL;
};

// A page that cannot be written ends the pass as an error whose detail is the
// file-system result code (negative, unlike the scanner's details), so the
// user can be told why the page is missing; it leaves no partial file.
TEST_F(ScannerTest, APageThatCannotBeWrittenEndsThePassWithItsFileCode)
{
    prepare(kFlatbed);
    {
        // The limit holds for the whole process, so the inner block confines it to the pass. It is
        // gone before the checks run and before the second pass has to write a full page.
        const SmallFileLimit limit;
        ASSERT_NO_FATAL_FAILURE(scanToEnd());
    }
    EXPECT_EQ(m_log.kinds(), (std::vector<int> {ScanEventError}));
    EXPECT_EQ(m_log.events.back().detail, std::optional<int>(platform::ioErr));
    EXPECT_TRUE(filesInFolder().empty());

    // The next pass writes its page.
    m_log.reset();
    prepare(kFlatbed);
    ASSERT_NO_FATAL_FAILURE(scanToEnd());
    EXPECT_EQ(m_log.kinds(), (std::vector<int> {ScanEventPageSaved, ScanEventDone}));
}

// The page folder is replaced by a file in the middle of a feeder batch: the
// pages written before stay where they were put, the batch ends once with the
// file-system code of the page that could not be written.
TEST_F(ScannerTest, AFolderReplacedMidBatchEndsItWithTheFileCodeAndKeepsTheEarlierPages)
{
    prepare(kFeeder);
    // Pages slow enough that the batch is far from its end when the first arrives.
    platform::acquira::SaneDevice* device = m_scanner->session().device();
    // The pointer is used directly in the next lines, so a missing device has to stop the test
    // here.
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(device->setNumber("read-delay", 1));
    ASSERT_TRUE(device->setNumber("read-delay-duration", 20000));
    // The folder and a file change places in one step.
    const auto moved = m_dir.write("SCN_MFP moved", "not a folder");
    // The starting value differs from both results of renameat2 that matter: if the first page
    // never arrives, the check for 0 below still fails.
    int exchanged = -1;
    // The exchange needs both paths to exist, which is why the plain file is written beforehand.
    // Afterwards m_pages names that file and `moved` names the folder with the pages written so
    // far. There is no moment at which the page path is missing.
    m_log.onEvent = [&](const ScanRecord& record) {
        if (record.event == ScanEventPageSaved && record.imageID == 0)
            exchanged = ::renameat2(AT_FDCWD, m_pages.c_str(), AT_FDCWD, moved.c_str(), RENAME_EXCHANGE);
    };
    ASSERT_NO_FATAL_FAILURE(scanToEnd());

    ASSERT_EQ(exchanged, 0) << std::strerror(errno);
    const std::vector<platform::FileRef> pages = m_log.pages();
    ASSERT_FALSE(pages.empty());
    // Fewer than ten pages proves that the exchange hit the batch while it was running, and not
    // after its last page.
    EXPECT_LT(pages.size(), 10u);
    ASSERT_EQ(m_log.events.size(), pages.size() + 1) << "exactly one end after the pages";
    EXPECT_EQ(m_log.events.back().event, ScanEventError);
    EXPECT_EQ(m_log.events.back().detail, std::optional<int>(platform::dirNFErr));
    // The delivered references still carry the old parent, which is now a file. Each page is
    // therefore looked up by its name under `moved`, where the folder went.
    for (const platform::FileRef& page : pages)
        EXPECT_TRUE(std::filesystem::exists(moved / page.name)) << page.name;
}

// What the end handlers read from an error's detail.
TEST(ScanWriteError, OnlyANegativeDetailOfAnErrorIsAFileCode)
{
    const std::int32_t diskFull = platform::dskFulErr, jam = platform::kScanDetailPaperJam, zero = 0;
    // The value is negative like a file code, but lies below -32768, the lowest signed 16-bit
    // number. It must give noErr and not a wrapped-around code.
    const std::int32_t outOfRange = -40000;
    struct Case {
        int event;
        const std::int32_t* detail;
        platform::OSErr code;
    };
    // Details are passed by pointer so that a null one can stand for an event without a detail.
    // The last row has a valid file code but the wrong event, which shows that both must fit.
    const Case cases[] = {
        {ScanEventError, &diskFull, platform::dskFulErr},
        {ScanEventError, &jam, platform::noErr},
        {ScanEventError, &zero, platform::noErr},
        {ScanEventError, &outOfRange, platform::noErr},
        {ScanEventError, nullptr, platform::noErr},
        {ScanEventCancelled, &diskFull, platform::noErr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::ScanWriteError(c.event, c.detail), c.code) << c.event;
}

TEST_F(ScannerTest, CancelMidBatchKeepsTheWrittenPagesOnly)
{
    prepare(kFeeder);
    // Cancel is called from inside the callback for the third page, as IDs count from 0. Pages
    // already finished by then may still be delivered, so the checks below allow any number from 3
    // to 9.
    m_log.onEvent = [this](const ScanRecord& record) {
        if (record.event == ScanEventPageSaved && record.imageID == 2)
            m_scanner->Cancel();
    };
    ASSERT_NO_FATAL_FAILURE(scanToEnd());

    ASSERT_EQ(m_log.events.back().event, ScanEventCancelled);
    const auto pages = m_log.pages();
    EXPECT_GE(pages.size(), 3u);
    EXPECT_LT(pages.size(), 10u);
    EXPECT_EQ(m_log.events.size(), pages.size() + 1) << "exactly one end after the pages";
    // Equality works in both directions: each delivered page has its file, and no file lies there
    // without having been delivered.
    EXPECT_EQ(filesInFolder(), pageNames(m_log)) << "a cancelled page leaves no file";
}

// Raised in a signal handler, which may run on whichever thread receives the signal, so a plain
// int would not do. It is not reset between cases; they compare it with a value taken beforehand.
std::atomic<int> gTerminationsSeen {0};

// It runs in signal context, where little is allowed, so it does nothing but count.
void countTermination(int)
{
    ++gTerminationsSeen;
}

// Passing a null new action makes sigaction report the current handler without changing it. Both
// signals must have the given handler; a failed query counts as a mismatch.
bool terminationHandlerIs(platform::TerminationHandler handler)
{
    for (const int signal : {SIGTERM, SIGHUP}) {
        struct sigaction current { };
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != handler)
            return false;
    }
    return true;
}

// The test backend's reader puts SIGTERM's default back on every page; a
// session ending after the pass must still reach the program's handler, not
// kill it (with its page files and sockets left behind).
TEST_F(ScannerTest, APassLeavesTheProgramsTerminationHandlerInPlace)
{
    struct Case {
        const char* name;
        int source;
        int cancelAfterPage; // -1: the pass runs to its end
    };
    const Case cases[] = {
        {"flatbed page", kFlatbed, -1},
        {"feeder batch", kFeeder, -1},
        {"feeder batch cancelled mid-way", kFeeder, 1},
    };
    // Installed once, before the loop, so that a later case also shows whether the handler
    // survived the passes before it.
    platform::InstallTerminationHandler(countTermination);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_log.reset();
        prepare(c.source);
        m_log.onEvent = [this, &c](const ScanRecord& record) {
            // With cancelAfterPage at -1 this never matches, as page IDs start at 0, and the pass
            // runs to its end.
            if (record.event == ScanEventPageSaved && record.imageID == c.cancelAfterPage)
                m_scanner->Cancel();
        };
        ASSERT_EQ(m_scanner->Scan(&EventLog::callback, &m_log), 0);
        ASSERT_NO_FATAL_FAILURE(waitForEnd());
        EXPECT_TRUE(terminationHandlerIs(countTermination)) << "when the pass's end is reported";
        m_scanner->CloseScanner();
        // This has to be fatal: with the default action back in place, the SIGTERM sent below
        // would kill the test program itself.
        ASSERT_TRUE(terminationHandlerIs(countTermination)) << "once the scanner is closed";
        const int seen = gTerminationsSeen;
        ::kill(::getpid(), SIGTERM);
        // The signal may be handled on another thread shortly after kill() returns, so the count
        // is awaited for up to five seconds with events still being processed.
        QDeadlineTimer limit(5000);
        while (gTerminationsSeen == seen && !limit.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_EQ(gTerminationsSeen, seen + 1);
    }
    // The handler belongs to the process, so it is taken out again for the tests that run after
    // this one.
    platform::InstallTerminationHandler(SIG_DFL);
}

TEST_F(ScannerTest, PageNamesStayUniqueAcrossPasses)
{
    // A page of an earlier run already holds the first name.
    std::filesystem::copy_file(
        std::filesystem::path(ORVELLO_RESOURCE_DIR) / "sane" / "dll.conf", m_pages / "IMG0000.tif");
    std::vector<std::string> names;
    for (int pass = 0; pass < 2; ++pass) {
        m_log.reset();
        prepare(kFlatbed);
        ASSERT_NO_FATAL_FAILURE(scanToEnd());
        ASSERT_EQ(m_log.pages().size(), 1u);
        // Image IDs and file numbers are separate counts: the second pass reports ID 0 for a page
        // named IMG0002.tif.
        EXPECT_EQ(m_log.events[0].imageID, 0) << "image IDs restart with each pass";
        names.push_back(m_log.pages()[0].name);
    }
    EXPECT_EQ(names, (std::vector<std::string> {"IMG0001.tif", "IMG0002.tif"}));
    EXPECT_EQ(readFile(m_pages / "IMG0000.tif"), "test\n") << "an existing file is never replaced";
}

TEST_F(ScannerTest, NextPassStartsFromTheCallbackOfTheLastOnesEnd)
{
    // The feeder's end, where the device has a batch to finish, as well as the flatbed's.
    for (const int scanType : {kFeeder, kFlatbed}) {
        SCOPED_TRACE(scanType);
        m_log.reset();
        prepare(scanType);
        int passes = 0;
        std::vector<int> restarts;
        m_log.onEvent = [&](const ScanRecord& record) {
            // The count rises only on ScanEventDone. The first end makes it 1 and starts another
            // pass from within the callback; the second makes it 2 and starts nothing.
            if (record.event == ScanEventDone && ++passes < 2)
                restarts.push_back(m_scanner->Scan(&EventLog::callback, &m_log));
        };
        ASSERT_EQ(m_scanner->Scan(&EventLog::callback, &m_log), 0);
        QDeadlineTimer limit(60000);
        // Two ends are expected here, so the loop counts passes itself. If the time runs out, the
        // check of `passes` below reports it.
        while (passes < 2 && !limit.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        m_scanner->CloseScanner();

        // Exactly one restart was tried, and Scan accepted it with 0 although the callback of the
        // previous end had not yet returned.
        EXPECT_EQ(restarts, (std::vector<int> {0})) << "the device is free once the end has arrived";
        EXPECT_EQ(passes, 2);
    }
}

TEST_F(ScannerTest, NextEventWaitsForACallbackRunningItsOwnDialog)
{
    prepare(kFeeder);
    m_log.onEvent = [this](const ScanRecord& record) {
        if (record.imageID == 0 && record.event == ScanEventPageSaved) {
            // What a modal alert does inside the callback: a nested event loop,
            // long enough for more pages to be written meanwhile.
            QEventLoop loop;
            // The loop is the timer's context object, so the timer cannot fire into a loop that
            // has already been destroyed.
            QTimer::singleShot(200, &loop, &QEventLoop::quit);
            loop.exec();
            m_scanner->Cancel();
        }
    };
    ASSERT_NO_FATAL_FAILURE(scanToEnd());
    // The nested loop processes events, so a queued page could have been delivered inside the
    // first callback. A depth of 1 shows that it waited.
    EXPECT_EQ(m_log.deepest, 1);
    ASSERT_GE(m_log.events.size(), 3u) << "pages queued while the first callback ran";
    // Both ends are right: the feeder may have run through all its pages during the 200 ms, before
    // Cancel was called.
    const int end = m_log.events.back().event;
    EXPECT_TRUE(end == ScanEventDone || end == ScanEventCancelled) << end;
    // The last event is the end and is left out. The rest must be pages numbered from 0 without a
    // gap, so none was lost or overtaken while the callback was busy.
    for (std::size_t i = 0; i + 1 < m_log.events.size(); ++i)
        EXPECT_EQ(m_log.events[i].imageID, static_cast<int>(i));
}

TEST_F(ScannerTest, ClosingInsideTheCallbackDropsTheRestOfThePass)
{
    prepare(kFeeder);
    m_log.onEvent = [this](const ScanRecord& record) {
        if (record.event == ScanEventPageSaved)
            m_scanner->CloseScanner();
    };
    ASSERT_EQ(m_scanner->Scan(&EventLog::callback, &m_log), 0);
    QDeadlineTimer limit(60000);
    // No end event follows a close, so the loop waits for the first event of any kind instead of
    // for the end of the pass.
    while (m_log.events.empty() && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Whatever the worker had queued is gone with the close.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_log.kinds(), (std::vector<int> {ScanEventPageSaved}));
    EXPECT_FALSE(m_scanner->IsScanning());
    EXPECT_EQ(filesInFolder(), pageNames(m_log)) << "undelivered pages are removed";
}

TEST_F(ScannerTest, MissingDeviceDoesNotOpen)
{
    m_scanner->SetDriverName("test:7");
    EXPECT_EQ(m_scanner->OpenScanner(0), platform::kScanResultNoDevice);
    m_scanner->CloseScanner(); // after a failed open: nothing to do
    // With no device open, Scan must refuse through its return value, and the callback is not used
    // to report it.
    EXPECT_NE(m_scanner->Scan(&EventLog::callback, &m_log), 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_log.events.empty()) << "a pass that did not start reports nothing";
}

TEST_F(ScannerTest, PrefixMustBeOneNameComponent)
{
    const platform::FSSpec folder {m_dir.path(), "SCN_MFP"};
    // A prefix with a path separator could lead out of the page folder. It gets the same name
    // error as an empty prefix, while a relative folder below is a parameter error.
    EXPECT_EQ(m_scanner->SetSavedFileInfo("../IMG", &folder), platform::bdNamErr);
    EXPECT_EQ(m_scanner->SetSavedFileInfo("", &folder), platform::bdNamErr);
    const platform::FSSpec relative {"pages", ""};
    EXPECT_EQ(m_scanner->SetSavedFileInfo("IMG", &relative), platform::paramErr);
}

TEST_F(ScannerTest, ClearDeletesOnlyRegisteredPagesOfTheScanFolder)
{
    prepare(kFlatbed);
    ASSERT_NO_FATAL_FAILURE(scanToEnd());
    const auto outside = m_dir.write("keep.tif", "mine");
    for (const auto& page : m_log.pages())
        m_scanner->AddRXSTemporaryFileAtFSSpec(&page);
    const auto stranger = platform::FileRef::fromPath(outside);
    // The file is registered just like the pages, yet it must survive: being registered is not
    // enough, it must also lie in the scan folder.
    m_scanner->AddRXSTemporaryFileAtFSSpec(&stranger);
    m_scanner->ClearRXSTemproraryFolder();
    EXPECT_TRUE(filesInFolder().empty());
    EXPECT_TRUE(std::filesystem::exists(outside));
}

TEST_F(ScannerTest, SettingsReachTheDeviceOptionsItHas)
{
    prepare(kFeeder, /*text document*/ 5, platform::acquira::kSheetSizeCustom, 301);
    // The units are tenths of a millimetre and the third number is the height: 1000 becomes 100 mm
    // in BR_Y and 800 becomes 80 mm in BR_X.
    const platform::Rect custom {0, 0, 1000, 800}; // 80 x 100 mm
    m_scanner->SetSize(platform::acquira::kSheetSizeCustom, &custom);
    // The test device has no brightness or threshold: accepted and ignored.
    m_scanner->SetBrightness(200);
    m_scanner->SetThreshold(72);
    m_scanner->SetMoire(1);
    // Sending the settings without starting a pass lets the options be read back at once; the test
    // backend answers none while it scans.
    m_scanner->session().sendSettings();
    platform::acquira::SaneDevice& device = *m_scanner->session().device();
    EXPECT_EQ(device.getString(SANE_NAME_SCAN_SOURCE), "Automatic Document Feeder");
    EXPECT_EQ(device.getString(SANE_NAME_SCAN_MODE), "Gray");
    EXPECT_EQ(device.getNumber(SANE_NAME_BIT_DEPTH), 1.0) << "bi-level as 1-bit grey";
    EXPECT_EQ(device.getNumber(SANE_NAME_SCAN_RESOLUTION), 301.0);
    EXPECT_EQ(device.getNumber(SANE_NAME_SCAN_BR_X), 80.0);
    EXPECT_EQ(device.getNumber(SANE_NAME_SCAN_BR_Y), 100.0);

    m_scanner->SetColorMode(0);
    m_scanner->SetScanType(kFlatbed);
    m_scanner->SetSize(20, nullptr); // a stitch size scans its half: Letter
    m_scanner->session().sendSettings();
    EXPECT_EQ(device.getString(SANE_NAME_SCAN_SOURCE), "Flatbed");
    EXPECT_EQ(device.getString(SANE_NAME_SCAN_MODE), "Color");
    EXPECT_EQ(device.getNumber(SANE_NAME_BIT_DEPTH), 8.0);
    // 215.9 mm is the 8.5 inch width of Letter. The tolerance leaves room for the device rounding
    // the value to its own steps.
    EXPECT_NEAR(*device.getNumber(SANE_NAME_SCAN_BR_X), 215.9, 0.6);
    m_scanner->CloseScanner();
}

TEST_F(ScannerTest, LineartPageIsOneBitTiff)
{
    prepare(kFlatbed, /*text document*/ 5, /*A6*/ 7);
    ASSERT_NO_FATAL_FAILURE(scanToEnd());
    ASSERT_EQ(m_log.pages().size(), 1u);
    const auto shape = ReadTiffShape(m_log.pages()[0].path());
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->samples, 1);
    EXPECT_EQ(shape->bits, 1);
}

TEST_F(ScannerTest, LimitsAndExpectedSizeComeFromTheDevice)
{
    m_scanner->SetDriverName("test");
    m_scanner->SetScanType(kFlatbed);
    float minW = 0, minH = 0, maxW = 0, maxH = 0;
    // No OpenScanner call comes before this: naming the driver and the source must be enough to
    // get the limits.
    ASSERT_EQ(m_scanner->GetCustomMaxMinimum(kFlatbed, &minW, &minH, &maxW, &maxH), platform::noErr);
    EXPECT_FLOAT_EQ(maxW, 3000.0f);
    EXPECT_FLOAT_EQ(maxH, 3000.0f);
    EXPECT_GT(minW, 0.0f);
    EXPECT_LE(minW, maxW);

    float bytes = 0;
    ASSERT_EQ(m_scanner->GetScanImageFileSize(0, 12, 300, {}, &bytes), platform::noErr);
    // At 300 dpi, 210 mm gives 2480.3 and 297 mm gives 3507.9 pixels. The expected 3507 shows that
    // the fraction is cut off, not rounded. Three bytes per pixel make 26092080.
    EXPECT_FLOAT_EQ(bytes, 2480.0f * 3507.0f * 3.0f);
    const platform::Rect custom {0, 0, 254, 254}; // one inch square
    ASSERT_EQ(m_scanner->GetScanImageFileSize(2, 22, 100, custom, &bytes), platform::noErr);
    EXPECT_FLOAT_EQ(bytes, 100.0f * 100.0f) << "grey: one byte per pixel";
}

TEST_F(ScannerTest, HighSpeedCropWritesJpegPagesAndLeavesTurningToTheCaller)
{
    m_scanner->SetDriverName("test");
    m_scanner->SetScanType(kFeeder);
    m_scanner->SetManuscriptType(0);
    m_scanner->SetSize(12, nullptr);
    m_scanner->SetResolution(75);
    m_scanner->SetOrientation(3);
    m_scanner->SetJpegQuality(2);
    ASSERT_EQ(m_scanner->OpenScanner(1), 0);
    ASSERT_NO_FATAL_FAILURE(scanToEnd());
    ASSERT_EQ(m_log.pages().size(), 10u);
    EXPECT_EQ(m_log.pages()[0].name, "IMG0000.jpg");
    const std::string bytes = readFile(m_log.pages()[0].path());
    ASSERT_GT(bytes.size(), 4u);
    // FF D8 is the marker that opens a JPEG file. The cast is needed because char may be signed,
    // and 0xFF would then compare as -1.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xD8);

    // The same scanner object without high-speed crop: TIFF again.
    m_log.reset();
    m_scanner->SetScanType(kFlatbed);
    ASSERT_EQ(m_scanner->OpenScanner(0), 0);
    ASSERT_NO_FATAL_FAILURE(scanToEnd());
    ASSERT_EQ(m_log.pages().size(), 1u);
    // The ten JPEG pages took the numbers 0000 to 0009. Numbering goes on from there although the
    // extension has changed.
    EXPECT_EQ(m_log.pages()[0].name, "IMG0010.tif");
}

TEST_F(ScannerTest, LightPathTellsAFilmPass)
{
    prepare(kFlatbed);
    ASSERT_EQ(m_scanner->Scan(&EventLog::callback, &m_log), 0);
    waitForEnd();
    // Starting at -1 makes sure that the 0 checked below was really written by GetLightPath.
    int light = -1;
    ASSERT_EQ(m_scanner->GetLightPath(&light), platform::noErr);
    EXPECT_EQ(light, 0);
    m_scanner->CloseScanner();
}

class ScanWithUITest : public ScannerTest, public ::testing::WithParamInterface<bool> { };

TEST_P(ScanWithUITest, DialogThenPassOrCancel)
{
    const bool accept = GetParam();
    prepare(kFlatbed);
    // The timer is set before ScanWithUI, which does not return while the dialog is up. It fires
    // in the dialog's own event loop, when there is a modal widget to find.
    QTimer::singleShot(0, [accept] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (!accept) {
            dialog->reject();
            return;
        }
        // The user picks grey in the device's own mode field.
        auto* mode = dialog->findChild<QComboBox*>(QStringLiteral("mode"));
        ASSERT_NE(mode, nullptr);
        mode->setCurrentText(QStringLiteral("Gray"));
        // Setting the text from code does not emit textActivated, which Qt reserves for a choice
        // by the user, so the signal is sent by hand.
        Q_EMIT mode->textActivated(QStringLiteral("Gray"));
        dialog->accept();
    });
    // The call returns 0 even when the dialog is rejected; the cancellation arrives later as an
    // event, just as for a running pass.
    ASSERT_EQ(m_scanner->ScanWithUI(&EventLog::callback, &m_log), 0);
    waitForEnd();
    m_scanner->CloseScanner();
    if (!accept) {
        EXPECT_EQ(m_log.kinds(), (std::vector<int> {ScanEventCancelled}));
        return;
    }
    ASSERT_EQ(m_log.kinds(), (std::vector<int> {ScanEventPageSaved, ScanEventDone}));
    const auto shape = ReadTiffShape(m_log.pages()[0].path());
    ASSERT_TRUE(shape);
    // A colour page has three samples per pixel, as in the plain flatbed pass with the same setup.
    // One sample therefore shows that grey was used.
    EXPECT_EQ(shape->samples, 1) << "the dialog's choice wins over the program's colour setting";
}

// Bool() runs the test with false and true, and the name generator uses those words as test names.
INSTANTIATE_TEST_SUITE_P(Answers, ScanWithUITest, ::testing::Bool(), ::testing::PrintToStringParamName());

} // namespace
} // namespace orvello::test
