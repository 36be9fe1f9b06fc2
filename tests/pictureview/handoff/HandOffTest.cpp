// The launch controller's runs: pages and pictures prepared one per tick
// under the progress sheet, then sent to a real application (a desktop entry
// whose program records its arguments) or shown.
#include "core/settings/MFPGlobal.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/PicGridWithoutWindow.h"
#include "pictureview/handoff/OpenSelection.h"
#include "pictureview/handoff/mfpLaunchAPPController.h"
#include "platform/foundation/AlertPresenter.h"
#include "platform/foundation/StringTable.h"
#include "platform/kickora/Kickora.h"
#include "platform/listora/Listora.h"
#include "support/TempDir.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

using core::HandOffServices;
using core::mfpLaunchAPPController;

namespace {

// Runs the controller with services() as its surroundings: the callbacks note in the members what
// the run did, while starts() reads what the launched program received. A test can so compare both
// ends of a hand-off. The callbacks hold this fixture's address, so a controller must not run on
// after the test.
class LaunchRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("ORVELLO_RESOURCE_DIR", ORVELLO_RESOURCE_DIR);
        platform::ResetStringTables();
        m_alerts = std::make_shared<platform::ScriptedAlertPresenter>(1);
        platform::SetAlertPresenter(m_alerts);
        // A run prepares one page per tick, so short intervals keep the tests quick. TearDown puts
        // 100 and 500 back.
        mfpLaunchAPPController::setTickIntervals(1, 1);
        // The global takes the address of a member, which TearDown clears before the member is
        // destroyed.
        core::gMFPGlobal.launcher = &m_launcher;
        std::filesystem::create_directories(m_home / "out");
        for (int i = 1; i <= 3; ++i)
            m_pages.push_back(platform::FSSpec::fromPath(m_home.write("IMG000" + std::to_string(i) + ".tif", "page")));
    }
    void TearDown() override
    {
        core::gMFPGlobal.launcher = nullptr;
        mfpLaunchAPPController::setTickIntervals(100, 500);
        platform::SetAlertPresenter(nullptr);
        // Removed before the tables are reset, so that strings loaded later do not come from the
        // test's folder.
        qunsetenv("ORVELLO_RESOURCE_DIR");
        platform::ResetStringTables();
    }

    // An application whose program appends one line per start: its arguments.
    platform::ApplInfo application(const QString& fieldCode, bool severalFiles)
    {
        const auto log = m_home / "starts.log";
        // The shell repeats the printf format for each argument and echo ends the line, so a start
        // with files a and b appends "a|b|". starts() splits on the bars and drops the empty piece
        // after the last.
        const auto program = m_home.write(
            "record.sh", "#!/bin/sh\nprintf '%s|' \"$@\" >> '" + log.string() + "'\necho >> '" + log.string() + "'\n");
        // The entry's Exec line names the script itself, so the script needs the right to execute.
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        const auto entry = m_home.write("recorder.desktop",
            "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" + program.string() + " " +
                fieldCode.toStdString() + "\n");
        platform::ApplInfo info;
        info.enable = 1;
        info.alisH = 1;
        info.spec = platform::FSSpec::fromPath(entry);
        // Set apart from the field code on purpose: this flag decides whether more than the first
        // page is handed over, the field code how many starts the files are spread over.
        info.supportPluralFiles = severalFiles ? 1 : 0;
        return info;
    }
    // The recorded starts, each the list of its arguments.
    std::vector<QStringList> starts() const
    {
        std::vector<QStringList> lines;
        QFile log(QString::fromStdString((m_home / "starts.log").string()));
        // No log yet means that nothing has started, which is an ordinary answer while waiting.
        if (!log.open(QIODevice::ReadOnly))
            return lines;
        for (const QByteArray& line : log.readAll().split('\n')) {
            if (!line.isEmpty())
                lines.push_back(QString::fromUtf8(line).split('|', Qt::SkipEmptyParts));
        }
        return lines;
    }
    // The program runs as a process of its own, so its log shows up some time after the run. More
    // starts than asked for also end the wait, so callers check the exact number themselves.
    bool waitForStarts(std::size_t count)
    {
        return QTest::qWaitFor([&] { return starts().size() >= count; }, 10000);
    }

    // The program's services, with the preparation copying each page into
    // "out" and a sheet that counts and can be cancelled at a file.
    HandOffServices services()
    {
        // Starts from the program's own services and replaces those below, so whatever is not
        // replaced, such as the launch, stays real.
        HandOffServices s = HandOffServices::program();
        s.pushScanFileName = [this](QString& folder) {
            folder = QString::fromStdString((m_home / "out").string());
            // Names the coming page without counting it: with m_prepared at 0 this is page1.jpg,
            // the name setupPushScanFile then gives its copy.
            return QStringLiteral("page%1.jpg").arg(m_prepared + 1);
        };
        s.setupPushScanFile = [this](const platform::FSSpec& source, platform::FSSpec& out) {
            // Counted before the copy, so m_prepared holds the pages tried, including one that
            // fails.
            out = platform::FSSpec {m_home / "out", "page" + std::to_string(++m_prepared) + ".jpg"};
            std::error_code ec;
            // copy_file refuses to overwrite, so numbering that starts again at 1 needs an empty
            // "out" for the copies to succeed.
            std::filesystem::copy_file(source.path(), out.path(), ec);
            return !ec && !m_failPreparation;
        };
        s.setCurrentExif = [](int) {};
        s.addHistory = [this](const QString& path) { m_history << path; };
        s.sheetStart = [this](int count) {
            ++m_sheets;
            m_sheetCount = count;
        };
        s.sheetContinue = [] { return true; };
        s.sheetFileStart = [](const QString&, const QString&) {};
        // Answers false, which cancels, when the number of ended files reaches m_cancelAtFile.
        // With 2 the first file gives 1 and goes on, the second stops the run; -1 is never
        // reached.
        s.sheetFileEnd = [this] { return ++m_fileEnds != m_cancelAtFile; };
        s.sheetEnd = [this] { ++m_sheetEnds; };
        return s;
    }

    // Runs a push-scan hand-off to its end.
    bool runPushScan(mfpLaunchAPPController& controller, const platform::ApplInfo& info, int kind)
    {
        bool done = false;
        // The run advances from the event loop, which qWaitFor keeps turning until the callback
        // sets done. A false answer means it did not end within 10 seconds.
        controller.mStartFromPushScan([&] { done = true; }, m_pages, int(m_pages.size()), info, kind);
        return QTest::qWaitFor([&] { return done; }, 10000);
    }

    // The paths setupPushScanFile gives the first count pages, in order; the two must use the same
    // names.
    QStringList preparedPaths(int count) const
    {
        QStringList paths;
        for (int i = 1; i <= count; ++i)
            paths << QString::fromStdString((m_home / "out" / ("page" + std::to_string(i) + ".jpg")).string());
        return paths;
    }

    orvello::test::TempDir m_home;
    std::shared_ptr<platform::ScriptedAlertPresenter> m_alerts;
    platform::Kickora m_launcher;
    std::vector<platform::FSSpec> m_pages;
    QStringList m_history;
    int m_prepared = 0;
    bool m_failPreparation = false;
    int m_sheets = 0;
    // Starts at -1, so a sheet that never opened differs from one opened for 0 files.
    int m_sheetCount = -1;
    int m_fileEnds = 0;
    int m_cancelAtFile = -1;
    int m_sheetEnds = 0;
};

} // namespace

TEST_F(LaunchRun, SeveralFilesGoInOneStartOrOneStartEach)
{
    struct Case {
        const char* fieldCode;
        std::size_t starts;
    };
    // "%F" takes all files in one start, "%f" one file per start, so three pages make 1 or 3
    // starts.
    for (const Case c : {Case {"%F", 1}, Case {"%f", 3}}) {
        SCOPED_TRACE(c.fieldCode);
        // The log is only ever appended to, so lines of the case before would count as starts of
        // this one.
        std::filesystem::remove(m_home / "starts.log");
        std::filesystem::remove_all(m_home / "out");
        std::filesystem::create_directories(m_home / "out");
        m_prepared = 0;
        m_sheets = m_sheetEnds = 0;
        m_history.clear();
        mfpLaunchAPPController controller(services());
        ASSERT_TRUE(runPushScan(controller, application(c.fieldCode, true), 0));
        ASSERT_TRUE(waitForStarts(c.starts));
        // Gives a surplus start time to reach the log before the exact number is checked.
        QTest::qWait(200);
        const auto recorded = starts();
        ASSERT_EQ(recorded.size(), c.starts);
        // Joined over all starts, so one comparison fits both cases and also checks that the pages
        // arrive in order.
        QStringList all;
        for (const QStringList& start : recorded)
            all << start;
        EXPECT_EQ(all, preparedPaths(3));
        EXPECT_EQ(m_history, preparedPaths(3)) << "each sent file is in the history";
        EXPECT_EQ(m_sheets, 1);
        EXPECT_EQ(m_sheetCount, 3);
        EXPECT_EQ(m_sheetEnds, 1);
    }
}

TEST_F(LaunchRun, AnApplicationOfOneFileGetsOnlyTheFirstPage)
{
    mfpLaunchAPPController controller(services());
    ASSERT_TRUE(runPushScan(controller, application("%F", false), 3));
    ASSERT_TRUE(waitForStarts(1));
    EXPECT_EQ(starts().front(), preparedPaths(1));
    // The other two pages are not even prepared, although the entry's "%F" would take them.
    EXPECT_EQ(m_prepared, 1);
}

TEST_F(LaunchRun, ACancelOrAFailedPreparationSendsNothingAndStillEndsTheRun)
{
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancel" : "failure");
        m_prepared = 0;
        m_fileEnds = 0;
        // The cancel comes at the second file, when one page is already prepared, while the
        // failure hits the first page.
        m_cancelAtFile = cancel ? 2 : -1;
        m_failPreparation = !cancel;
        mfpLaunchAPPController controller(services());
        ASSERT_TRUE(runPushScan(controller, application("%F", true), 0)) << "the push-scan run still ends";
        // That nothing started can only be told after a start has had time to show.
        QTest::qWait(200);
        EXPECT_TRUE(starts().empty());
        // Empty even after the cancel, where page 1 was ready: preparing a file does not put it in
        // the history.
        EXPECT_TRUE(m_history.isEmpty());
        EXPECT_TRUE(m_alerts->shown().empty());
    }
}

TEST_F(LaunchRun, AFailedStartIsReported)
{
    platform::ApplInfo missing = application("%F", true);
    missing.spec = platform::FSSpec::fromPath(m_home / "gone.desktop");
    mfpLaunchAPPController controller(services());
    ASSERT_TRUE(runPushScan(controller, missing, 0));
    // Must hold before front() is used below, as an empty list has no first alert.
    ASSERT_EQ(m_alerts->shown().size(), 1u);
    EXPECT_EQ(m_alerts->shown().front().message, platform::LocalizedString("IDS_ERROR7_MSG_1"));
}

TEST_F(LaunchRun, SavedPagesShowTheirFolderWithoutASheet)
{
    mfpLaunchAPPController controller(services());
    QStringList shown;
    controller.setFolderShower([&](const QString& folder) { shown << folder; });
    controller.setSavedFolder([&] { return QStringLiteral("/the/saved/folder"); });
    // No application is needed for this kind, so an empty one is passed; the folder comes from the
    // setSavedFolder callback.
    ASSERT_TRUE(runPushScan(controller, {}, core::kHandOffShowSaved));
    EXPECT_EQ(shown, QStringList {"/the/saved/folder"});
    EXPECT_EQ(m_sheets, 0) << "no progress sheet";
    EXPECT_EQ(m_prepared, 0);

    shown.clear();
    // Here the pages are prepared first and the folder shown is theirs, not the one setSavedFolder
    // would answer.
    ASSERT_TRUE(runPushScan(controller, {}, core::kHandOffSaveThenShow));
    EXPECT_EQ(shown, QStringList {QString::fromStdString((m_home / "out").string())})
        << "the folder of the first saved page";
    EXPECT_EQ(m_prepared, 3);
    EXPECT_EQ(m_history, preparedPaths(3));
}

TEST_F(LaunchRun, NoPagesEndsAtOnce)
{
    mfpLaunchAPPController controller(services());
    bool done = false;
    controller.mStartFromPushScan([&] { done = true; }, {}, 0, {}, 0);
    // The callback must not run inside the call itself, even with nothing to do, so a caller can
    // finish its own work first.
    EXPECT_FALSE(done) << "called back from the event loop";
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    EXPECT_EQ(m_sheets, 0);
}

TEST_F(LaunchRun, ABrowserRunHandsTheCheckedPicturesOfAFolderOnUnchanged)
{
    const QStringList paths {QString::fromStdString(m_pages[0].path().string()),
        QString::fromStdString(m_pages[1].path().string()), QString::fromStdString(m_pages[2].path().string())};
    platform::OSErr error = 0;
    platform::Listora list(3, &error, nullptr);
    pictureview::PicGridWithoutWindow window;
    pictureview::PicGridModel grid(window);
    grid.mSetListora(&list);
    for (int i = 0; i < 3; ++i) {
        list.getPicDataH()[i].pathNSStr = paths[i];
        list.getPicDataH()[i].fileSpec = platform::FSSpec::fromPath(paths[i]);
        // Checks records 0 and 2 and leaves 1 out, so two files are expected on the sheet and in
        // the start.
        list.getPicDataH()[i].checked = i != 1;
    }
    core::gMFPGlobal.MediaMode = core::kMediaDisk;
    mfpLaunchAPPController controller(services());
    controller.mStart(&grid, application("%F", true), 0);
    ASSERT_TRUE(waitForStarts(1));
    // The paths are the originals in the home folder and not copies in "out", so the pictures went
    // without preparation.
    EXPECT_EQ(starts().front(), (QStringList {paths[0], paths[2]}));
    EXPECT_EQ(m_sheetCount, 2);
    // mStart is given no end callback, so running() is polled. The grid and the list are locals
    // and have to last until the run is over.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !controller.running(); }, 5000));
    core::gMFPGlobal.MediaMode = 0;
}

TEST(OpenSelection, FoldersAndDocumentsOpenButOtherProgramsNeverStart)
{
    orvello::test::TempDir dir;
    // The script leaves a file named "ran", by which the end of the test can tell that it started.
    const auto program = dir.write("tool.sh", "#!/bin/sh\ntouch '" + (dir / "ran").string() + "'\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    EXPECT_EQ(core::OpenSelectionByPath(QString::fromStdString((dir / "missing").string()), {}), platform::fnfErr);
    EXPECT_EQ(core::OpenSelectionByPath(QString::fromStdString(program.string()), {}), platform::paramErr);
    EXPECT_EQ(core::OpenSelectionByPath(
                  QString::fromStdString(program.string()), QString::fromStdString((dir / "other.sh").string())),
        platform::paramErr);
    // A program starts only when the second path names that same program; with none or another one
    // the calls above got paramErr.
    EXPECT_EQ(
        core::OpenSelectionByPath(QString::fromStdString(program.string()), QString::fromStdString(program.string())),
        platform::noErr)
        << "the scanner selector the database names";
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(dir / "ran"); }, 10000));
}
