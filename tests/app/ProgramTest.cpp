// The program itself, started as a user would start it, in a fresh home.
#include "core/launch/PushScanRequest.h"
#include "platform/foundation/PropertyList.h"
#include "support/TempDir.h"

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace {

bool waitFor(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QThread::msleep(50);
    }
    return true;
}

// A fresh home with its own settings, cache and runtime folders, and the
// program's copies started there without a display.
class ProgramTest : public ::testing::Test {
protected:
    ProgramTest() { std::filesystem::create_directories(m_home / "run"); }

    ~ProgramTest() override
    {
        // Copies the copies started end with the test too: another test's start would count them.
        const auto [userInterface, pushScan] = recordedCopies();
        for (const std::int32_t copy : {userInterface, pushScan})
            if (copy > 0)
                ::kill(copy, SIGKILL);
        for (const auto& copy : m_copies) {
            if (copy->state() != QProcess::NotRunning) {
                copy->kill();
                copy->waitForFinished();
            }
        }
    }

    QProcessEnvironment environment() const { return environmentIn(m_home.path()); }

    static QProcessEnvironment environmentIn(const std::filesystem::path& home)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", QString::fromStdString(home.string()));
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString((home / "run").string()));
        environment.remove("XDG_CONFIG_HOME");
        environment.remove("XDG_CACHE_HOME");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert(
            "SANE_CONFIG_DIR", QString::fromStdString((std::filesystem::path(ORVELLO_RESOURCE_DIR) / "sane").string()));
        return environment;
    }

    // With a `log`, the output goes there, also that of the copies the process starts and outlives.
    QProcess& start(const QString& program, const QStringList& arguments = {}, const std::filesystem::path& log = {})
    {
        return startIn(environment(), program, arguments, log);
    }

    QProcess& startIn(const QProcessEnvironment& environment, const QString& program, const QStringList& arguments,
        const std::filesystem::path& log)
    {
        auto& process = *m_copies.emplace_back(std::make_unique<QProcess>());
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        if (!log.empty())
            process.setStandardOutputFile(QString::fromStdString(log.string()), QIODevice::Append);
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForStarted());
        return process;
    }

    static pid_t pidOf(const QProcess& process) { return static_cast<pid_t>(process.processId()); }

    // The pages saved under Pictures so far. The program renames and removes
    // files while the folders are read: what cannot be read now is counted at
    // the next look.
    std::vector<std::filesystem::path> savedPages() const
    {
        std::vector<std::filesystem::path> pages;
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(m_home / "Pictures", error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            const std::string name = it->path().filename().string();
            if (name.ends_with(".jpg") || name.ends_with(".tif") || name.ends_with(".pdf"))
                pages.push_back(it->path());
        }
        return pages;
    }

    // Running copies of the program started with this fixture's home, recorded or not.
    int copiesOfThisHome(const char* executable = ORVELLO_PROGRAM) const
    {
        const std::string home = "HOME=" + m_home.path().string();
        const std::filesystem::path program = std::filesystem::canonical(executable);
        int copies = 0;
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            std::error_code error;
            if (std::filesystem::read_symlink(entry.path() / "exe", error) != program || error)
                continue;
            const std::string environment = orvello::test::readFile(entry.path() / "environ");
            for (std::size_t begin = 0; begin < environment.size();) {
                const std::size_t end = std::min(environment.find('\0', begin), environment.size());
                copies += environment.compare(begin, end - begin, home) == 0 ? 1 : 0;
                begin = end + 1;
            }
        }
        return copies;
    }

    // The process IDs recorded in "process info": the user-interface copy, then the push-scan copy.
    std::pair<std::int32_t, std::int32_t> recordedCopies() const { return recordedCopiesIn(runtimeFolder()); }

    static std::pair<std::int32_t, std::int32_t> recordedCopiesIn(const std::filesystem::path& runtimeFolder)
    {
        const std::string bytes = orvello::test::readFile(runtimeFolder / "process info");
        std::int32_t slots[2] = {0, 0};
        std::memcpy(slots, bytes.data(), std::min(bytes.size(), sizeof slots));
        return {slots[0], slots[1]};
    }

    // Started, set up and recorded as the user-interface copy of `home`.
    bool runsAsUserInterface(const QProcess& copy) const { return runsAsUserInterfaceOf(m_home.path(), copy); }

    static bool runsAsUserInterfaceOf(const std::filesystem::path& home, const QProcess& copy)
    {
        return waitFor(
            [&] {
                return std::filesystem::exists(home / ".config/orvello/Preferences.plist") &&
                    std::filesystem::exists(home / ".cache/orvello/work/SCN_MFP") &&
                    std::filesystem::exists(home / "Pictures/Orvello") &&
                    recordedCopiesIn(home / "run/orvello").first == pidOf(copy);
            },
            30000);
    }

    // Asks the copy to end as a session that ends does; true when it ends normally with status 0.
    static bool endsOnSigterm(QProcess& copy)
    {
        ::kill(pidOf(copy), SIGTERM);
        return copy.waitForFinished(30000) && copy.exitStatus() == QProcess::NormalExit && copy.exitCode() == 0;
    }

    // Ends every copy of `executable` in this home, the copies opened meanwhile
    // too, until none has run for 3 s; false if that takes over `limitMs`.
    bool endEveryCopyOfThisHome(const char* executable, int limitMs)
    {
        QElapsedTimer quiet;
        quiet.start();
        return waitFor(
            [&] {
                if (const std::int32_t opened = recordedCopies().first; opened != 0) {
                    ::kill(opened, SIGTERM);
                    quiet.restart();
                }
                if (copiesOfThisHome(executable) > 0)
                    quiet.restart();
                return quiet.elapsed() > 3000;
            },
            limitMs);
    }
    std::filesystem::path runtimeFolder() const { return m_home / "run/orvello"; }
    // Panel presses written and not yet carried out, wherever they wait.
    int pressesLeft() const
    {
        int left = 0;
        for (const char* folder : {"", "taken", "queue"}) {
            const auto path = runtimeFolder() / folder;
            if (std::filesystem::is_directory(path))
                for (const std::string& name : orvello::test::namesIn(path))
                    left += name.find("ORPS.") != std::string::npos ? 1 : 0;
        }
        return left;
    }

    // A panel press the scanner driver left for the program: its request
    // waits in the runtime folder. Answers the request's path.
    std::filesystem::path pendingPanelPress() const
    {
        const std::string device = "Noname frontend-tester";
        std::string dataSource = "Tamix " + device;
        for (const core::DeviceRecord& record :
            core::ReadDeviceDatabase(std::filesystem::path(ORVELLO_RESOURCE_DIR) / "PlugIns/Database"))
            if (!record.network && record.deviceName == device)
                dataSource = record.dataSourceName;
        std::filesystem::path written;
        const QVariantMap request =
            core::MakePushScanRequest(device, false, core::EncodeEventData(dataSource, 1, 1, 1));
        EXPECT_EQ(core::WritePushScanRequest(runtimeFolder(), QDateTime::currentDateTime(), request, &written),
            platform::noErr);
        return written;
    }

    orvello::test::TempDir m_home;
    std::vector<std::unique_ptr<QProcess>> m_copies;
};

} // namespace

TEST_F(ProgramTest, FirstStartInAnEmptyHomeSetsItselfUpAndQuitsCleanly)
{
    QProcess& program = start(ORVELLO_PROGRAM);
    ASSERT_TRUE(runsAsUserInterface(program)) << program.readAll().toStdString();
    EXPECT_EQ(std::filesystem::file_size(runtimeFolder() / "process info"), 8u);

    // A session that ends asks the program to quit: it does so as the user would.
    ASSERT_TRUE(endsOnSigterm(program)) << program.readAll().toStdString();
    EXPECT_FALSE(std::filesystem::exists(m_home / ".cache/orvello/work")) << "the last copy removes its work folder";

    const QVariantMap stored = platform::plist::readFile(m_home / ".config/orvello/Preferences.plist").value.toMap();
    EXPECT_FALSE(stored.isEmpty());
}

// Text recognition, PDF reading and PDF writing, and their libraries (dozens
// of them), are loaded when first used, not at every start.
TEST_F(ProgramTest, AStartLoadsNoTextRecognitionNorPdfLibraries)
{
    QProcess& program = start(ORVELLO_PROGRAM);
    ASSERT_TRUE(runsAsUserInterface(program)) << program.readAll().toStdString();
    const std::string maps =
        orvello::test::readFile(std::filesystem::path("/proc") / std::to_string(pidOf(program)) / "maps");
    ASSERT_FALSE(maps.empty());
    for (const char* library : {"libtesseract", "liblept", "liborvello_textsight", "libpoppler", "libqpdf",
             "liborvello_pdfreading", "liborvello_pdfwriting"})
        EXPECT_EQ(maps.find(library), std::string::npos) << library;
    ASSERT_TRUE(endsOnSigterm(program)) << program.readAll().toStdString();
}

// SANE, and the libraries it brings (USB, XML), are loaded by the look for
// scanners, off the GUI thread, not with the program: the dynamic loader,
// asked to list what it loads before the program runs, names none of them.
TEST_F(ProgramTest, AStartLeavesTheScannerLibrariesToTheLookForScanners)
{
    QProcess loader;
    QProcessEnvironment traced = environment();
    traced.insert("LD_TRACE_LOADED_OBJECTS", "1");
    loader.setProcessEnvironment(traced);
    loader.start(ORVELLO_PROGRAM, {});
    ASSERT_TRUE(loader.waitForFinished(30000));
    const std::string loaded = loader.readAllStandardOutput().toStdString();
    ASSERT_NE(loaded.find("libQt6Core"), std::string::npos) << loaded;
    for (const char* library : {"libsane", "libusb", "libxml2"})
        EXPECT_EQ(loaded.find(library), std::string::npos) << library;
}

// A second plain start goes to the running copy, which comes to the front:
// no further copy runs, and the running copy's record is left as it was.
TEST_F(ProgramTest, ASecondPlainStartRaisesTheRunningCopyAndEndsAtOnce)
{
    QProcess& first = start(ORVELLO_PROGRAM);
    ASSERT_TRUE(runsAsUserInterface(first)) << first.readAll().toStdString();

    QProcess& second = start(ORVELLO_PROGRAM);
    ASSERT_TRUE(second.waitForFinished(60000)) << "the second copy waits on an alert nobody can answer";
    EXPECT_EQ(second.exitCode(), 0) << second.readAll().toStdString();
    EXPECT_EQ(recordedCopies().first, pidOf(first));
    EXPECT_EQ(recordedCopies().second, 0) << "no third copy";
    EXPECT_EQ(first.state(), QProcess::Running);

    ASSERT_TRUE(endsOnSigterm(first)) << first.readAll().toStdString();
    EXPECT_EQ(recordedCopies().first, 0);
}

// A copy of another home (another runtime folder) keeps its records apart:
// a start in this home runs as this home's window copy beside it.
TEST_F(ProgramTest, ACopyOfAnotherHomeDoesNotCountAsRunning)
{
    orvello::test::TempDir otherHome;
    std::filesystem::create_directories(otherHome / "run");
    QProcess other;
    other.setProcessEnvironment(environmentIn(otherHome.path()));
    other.setProcessChannelMode(QProcess::MergedChannels);
    other.start(ORVELLO_PROGRAM, {});
    ASSERT_TRUE(other.waitForStarted());
    ASSERT_TRUE(runsAsUserInterfaceOf(otherHome.path(), other)) << other.readAll().toStdString();

    QProcess& program = start(ORVELLO_PROGRAM);
    ASSERT_TRUE(runsAsUserInterface(program)) << program.readAll().toStdString();
    EXPECT_FALSE(program.waitForFinished(3000)) << "refused as already running\n" << program.readAll().toStdString();
    EXPECT_EQ(other.state(), QProcess::Running);
    EXPECT_TRUE(endsOnSigterm(program)) << program.readAll().toStdString();
    EXPECT_TRUE(endsOnSigterm(other)) << other.readAll().toStdString();
}

// A panel press without a running program: the push-scan copy scans from
// the test device into its own folder, saves, starts a user-interface copy on
// the folder and ends.
TEST_F(ProgramTest, APanelPressScansSavesAndOpensTheProgramOnTheFolder)
{
    // The first start makes the save folders, as a user's first start does.
    QProcess& first = start(ORVELLO_PROGRAM);
    ASSERT_TRUE(runsAsUserInterface(first)) << first.readAll().toStdString();
    ASSERT_TRUE(endsOnSigterm(first)) << first.readAll().toStdString();

    const auto log = m_home / "pushscan.log";
    QProcess& tool = start(ORVELLO_PUSHSCAN,
        {"--device", "Noname frontend-tester", "--scan-type", "1", "--doc-type", "1", "--event", "1"}, log);
    ASSERT_TRUE(tool.waitForFinished(30000));
    ASSERT_EQ(tool.exitCode(), 0) << orvello::test::readFile(log);

    pid_t userInterface = 0;
    ASSERT_TRUE(waitFor(
        [&] {
            userInterface = recordedCopies().first;
            return userInterface != 0;
        },
        120000))
        << orvello::test::readFile(log);
    // The user-interface copy ends with the test, whatever the test finds.
    const std::unique_ptr<void, std::function<void(void*)>> endCopy(
        reinterpret_cast<void*>(1), [userInterface](void*) { ::kill(userInterface, SIGTERM); });
    const std::string commandLine = orvello::test::readFile("/proc/" + std::to_string(userInterface) + "/cmdline");
    std::vector<std::string> arguments;
    for (std::size_t begin = 0; begin < commandLine.size();) {
        const std::size_t end = commandLine.find('\0', begin);
        arguments.push_back(commandLine.substr(begin, end - begin));
        begin = end == std::string::npos ? commandLine.size() : end + 1;
    }
    ASSERT_EQ(arguments.size(), 2u) << commandLine;
    ASSERT_TRUE(arguments[1].starts_with("orvfolder:")) << arguments[1];
    const std::filesystem::path folder = arguments[1].substr(std::strlen("orvfolder:"));
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
    bool saved = false;
    for (const std::string& name : orvello::test::namesIn(folder))
        saved = saved || name.ends_with(".jpg") || name.ends_with(".tif") || name.ends_with(".pdf");
    EXPECT_TRUE(saved) << "the scanned page is saved in " << folder;

    // The push-scan copy scans into the request's own folder; when it ends
    // as the last copy (the new copy not yet up) it removes the work folder
    // with it, as the last copy does.
    const auto work = m_home / ".cache/orvello/work";
    if (std::filesystem::exists(work)) {
        bool ownFolder = false;
        for (const std::string& name : orvello::test::namesIn(work))
            ownFolder =
                ownFolder || (name.starts_with("PSCN_MFP ORPS.") && name.size() == std::strlen("PSCN_MFP ORPS.") + 14);
        EXPECT_TRUE(ownFolder) << "the pages are scanned into the request's own folder";
    }
    EXPECT_TRUE(waitFor([&] { return recordedCopies().second == 0; }, 60000)) << "the push-scan copy ends";

    ::kill(userInterface, SIGTERM);
    EXPECT_TRUE(waitFor([&] { return recordedCopies().first == 0; }, 30000));
}

// A panel press while the program runs: a push-scan copy of its own scans,
// saves and ends; the running copy stays, and no second window copy starts.
TEST_F(ProgramTest, APanelPressWhileTheProgramRunsScansSavesAndLeavesTheProgramRunning)
{
    QProcess& program = start(ORVELLO_PROGRAM);
    ASSERT_TRUE(runsAsUserInterface(program)) << program.readAll().toStdString();

    const auto log = m_home / "pushscan.log";
    QProcess& tool = start(ORVELLO_PUSHSCAN,
        {"--device", "Noname frontend-tester", "--scan-type", "1", "--doc-type", "1", "--event", "1"}, log);
    ASSERT_TRUE(tool.waitForFinished(30000));
    ASSERT_EQ(tool.exitCode(), 0) << orvello::test::readFile(log);

    EXPECT_TRUE(waitFor([&] { return !savedPages().empty(); }, 120000)) << "the scanned page is saved\n"
                                                                        << orvello::test::readFile(log);
    EXPECT_TRUE(waitFor([&] { return recordedCopies().second == 0; }, 60000)) << "the push-scan copy ends";
    EXPECT_EQ(program.state(), QProcess::Running);
    EXPECT_EQ(recordedCopies().first, pidOf(program)) << "the running copy stays the program's window copy";

    ASSERT_TRUE(endsOnSigterm(program)) << program.readAll().toStdString();
}

// Two panel presses in one go: each request is written, carried out by one
// copy and then gone, so a plain start afterwards opens the program's window.
TEST_F(ProgramTest, PanelPressesAreCarriedOutOnceAndAPlainStartIsNotTakenOver)
{
    const auto log = m_home / "pushscan.log";
    for (int press = 0; press < 2; ++press) {
        QProcess& tool = start(ORVELLO_PUSHSCAN,
            {"--device", "Noname frontend-tester", "--scan-type", "1", "--doc-type", "1", "--event", "1"}, log);
        ASSERT_TRUE(tool.waitForFinished(30000));
        EXPECT_EQ(tool.exitCode(), 0) << orvello::test::readFile(log);
    }
    const auto requestsLeft = [&] {
        int left = 0;
        for (const auto& folder : {runtimeFolder(), runtimeFolder() / "taken", runtimeFolder() / "queue"}) {
            if (!std::filesystem::is_directory(folder))
                continue;
            for (const std::string& name : orvello::test::namesIn(folder))
                left += name.starts_with("ORPS.") ? 1 : 0;
        }
        return left;
    };
    EXPECT_TRUE(waitFor([&] { return requestsLeft() == 0; }, 60000))
        << requestsLeft() << " requests are still there to take over later starts\n"
        << orvello::test::readFile(log);

    // A push-scan copy that saved its pages opens the program on their folder: that copy is ended first.
    EXPECT_TRUE(waitFor([&] { return recordedCopies().second == 0; }, 60000)) << "the push-scan copies end";
    EXPECT_TRUE(waitFor([&] { return recordedCopies().first != 0; }, 30000)) << "the program opens on the folder";
    // Each push-scan copy opens the program on its folder: every copy opened
    // is ended, until no copy of this home has run for a while (one still
    // starting is not recorded yet).
    EXPECT_TRUE(endEveryCopyOfThisHome(ORVELLO_PROGRAM, 60000));

    QProcess& plain = start(ORVELLO_PROGRAM);
    ASSERT_TRUE(runsAsUserInterface(plain)) << plain.readAll().toStdString();
    ASSERT_TRUE(endsOnSigterm(plain)) << plain.readAll().toStdString();
}

namespace {

// Sends one request line to the copy listening on "ui.sock" and answers its
// reply line; empty when it cannot be reached or does not reply in time.
QByteArray askUserInterfaceCopy(const std::filesystem::path& runtimeFolder, const QByteArray& request, int replyMs)
{
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString((runtimeFolder / "ui.sock").string()));
    if (!socket.waitForConnected(5000))
        return {};
    socket.write(request + '\n');
    if (!socket.waitForBytesWritten(5000))
        return {};
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(replyMs))
            return {};
    return socket.readLine();
}

// Asks the running copy the push-scan question, as a panel press's copy does:
// any answer shows that the running copy can be reached.
bool userInterfaceCopyAnswers(const std::filesystem::path& runtimeFolder)
{
    return askUserInterfaceCopy(
        runtimeFolder, R"({"name":"ORVNotificationName","object":"ORVNotificationObjectName","userInfo":{}})", 5000)
        .contains("ORVNotificationReplyName");
}

ino_t inodeOf(const std::filesystem::path& path)
{
    struct stat info { };
    return ::lstat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

// A second copy that is refused (a start with arguments, or a plain start
// while the running copy is too busy to answer) leaves the running copy's
// socket alone: panel presses and later starts still reach it.
TEST_F(ProgramTest, ARefusedSecondCopyLeavesTheRunningCopyReachable)
{
    QProcess& first = start(ORVELLO_PROGRAM);
    ASSERT_TRUE(runsAsUserInterface(first)) << first.readAll().toStdString();
    ASSERT_TRUE(waitFor([&] { return userInterfaceCopyAnswers(runtimeFolder()); }, 10000));
    const ino_t socket = inodeOf(runtimeFolder() / "ui.sock");

    const std::string folder = "orvfolder:" + (m_home / "Pictures").string();
    struct Case {
        const char* what;
        QStringList arguments;
        bool stopFirst;
    };
    const Case cases[] = {
        {"a start with a folder", {QString::fromStdString(folder)}, false},
        {"a plain start while the copy does not answer", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.stopFirst)
            ::kill(pidOf(first), SIGSTOP);
        QProcess& second = start(ORVELLO_PROGRAM, c.arguments);
        const bool ended = second.waitForFinished(60000);
        if (c.stopFirst)
            ::kill(pidOf(first), SIGCONT);
        ASSERT_TRUE(ended) << "the second copy waits on an alert nobody can answer";
        EXPECT_EQ(inodeOf(runtimeFolder() / "ui.sock"), socket) << second.readAll().toStdString();
        EXPECT_TRUE(userInterfaceCopyAnswers(runtimeFolder()));
        EXPECT_EQ(recordedCopies().first, pidOf(first));
    }
    // A later plain start goes to the running copy instead of being refused.
    QProcess& later = start(ORVELLO_PROGRAM);
    ASSERT_TRUE(later.waitForFinished(30000));
    EXPECT_FALSE(later.readAll().contains("already running"));

    ASSERT_TRUE(endsOnSigterm(first)) << first.readAll().toStdString();
    EXPECT_FALSE(std::filesystem::exists(runtimeFolder() / "ui.sock")) << "the copy removes its own socket";
}

// orvello-pushscan refuses a device the program does not know, and a name no
// request can carry, with a message and a failure status, leaving nothing.
TEST_F(ProgramTest, ThePushScanToolRefusesAnUnknownDevice)
{
    for (const QString& device : {QStringLiteral("Nobody's scanner"), QString(100 * 1024, QLatin1Char('n'))}) {
        SCOPED_TRACE(device.left(20).toStdString());
        QProcess& tool =
            start(ORVELLO_PUSHSCAN, {"--device", device, "--scan-type", "1", "--doc-type", "1", "--event", "1"});
        ASSERT_TRUE(tool.waitForFinished(30000));
        EXPECT_NE(tool.exitCode(), 0);
        EXPECT_TRUE(tool.readAll().contains("no scanner named"));
        int requests = 0;
        if (std::filesystem::is_directory(runtimeFolder()))
            for (const auto& entry : std::filesystem::recursive_directory_iterator(runtimeFolder()))
                requests += entry.path().filename().string().starts_with("ORPS.") ? 1 : 0;
        EXPECT_EQ(requests, 0) << "no request is left behind";
        QThread::msleep(1000);
        EXPECT_EQ(recordedCopies(), std::make_pair(0, 0)) << "no copy of the program is started";
    }
}

// Presses in quick succession, two of them at the same moment: each is
// carried out once (a page saved for each), none is lost or refused.
TEST_F(ProgramTest, PanelPressesInQuickSuccessionAreEachCarriedOutOnce)
{
    QProcess& program = start(ORVELLO_PROGRAM);
    ASSERT_TRUE(runsAsUserInterface(program)) << program.readAll().toStdString();

    const auto log = m_home / "pushscan.log";
    const QStringList press {
        "--device", "Noname frontend-tester", "--scan-type", "1", "--doc-type", "1", "--event", "1"};
    std::vector<QProcess*> tools {&start(ORVELLO_PUSHSCAN, press, log), &start(ORVELLO_PUSHSCAN, press, log)};
    QThread::msleep(700);
    tools.push_back(&start(ORVELLO_PUSHSCAN, press, log));
    for (QProcess* tool : tools) {
        ASSERT_TRUE(tool->waitForFinished(30000));
        EXPECT_EQ(tool->exitCode(), 0) << orvello::test::readFile(log);
    }

    EXPECT_TRUE(
        waitFor([&] { return savedPages().size() >= 3 && pressesLeft() == 0 && recordedCopies().second == 0; }, 240000))
        << savedPages().size() << " pages saved, " << pressesLeft() << " presses left\n"
        << orvello::test::readFile(log) << program.readAll().toStdString();
    QThread::msleep(2000);
    EXPECT_EQ(savedPages().size(), 3u) << "each press is carried out once";
    EXPECT_EQ(recordedCopies().first, pidOf(program));
    ASSERT_TRUE(endsOnSigterm(program)) << program.readAll().toStdString();
}

namespace {

// Asks the running copy to take a start over, as a start of the program or
// the push-scan tool does: true when it accepts.
bool userInterfaceCopyTakesAStart(const std::filesystem::path& runtimeFolder)
{
    return askUserInterfaceCopy(runtimeFolder, R"({"name":"reopen","object":"","userInfo":{}})", 30000).contains("YES");
}

} // namespace

// Presses while copies of the program are slow to start (every copy held in
// its start, as on a loaded machine): each press is carried out once, and no
// copy on its way in or out is taken for a second copy of the program.
TEST_F(ProgramTest, PanelPressesAreCarriedOutWhileCopiesStartSlowly)
{
    struct Case {
        const char* what;
        // How long each copy the program starts is held in its start.
        int copiesHeldMs;
        int presses;
        // A plain start held in its start while the presses are carried out.
        int plainStartHeldMs;
        // The presses come while no copy runs: each starts the program itself.
        bool nothingRuns;
    };
    const Case cases[] = {
        {"the copies started for the presses start slowly", 7000, 2, 0, false},
        {"a plain start is on its way meanwhile", 0, 1, 20000, false},
        {"the program, started for a press, starts slowly", 7000, 1, 0, true},
    };
    const auto log = m_home / "copies.log";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(log);
        const std::size_t pagesBefore = savedPages().size();
        QProcessEnvironment held = environment();
        held.insert("ORVELLO_TEST_HOLD_MS", QString::number(c.copiesHeldMs));
        QProcess* program = nullptr;
        if (!c.nothingRuns) {
            program = &startIn(held, ORVELLO_SLOW_START, {}, log);
            ASSERT_TRUE(runsAsUserInterface(*program)) << orvello::test::readFile(log);
        }
        QProcess* plain = nullptr;
        if (c.plainStartHeldMs > 0) {
            QProcessEnvironment heldLonger = environment();
            heldLonger.insert("ORVELLO_TEST_HOLD_MS", QString::number(c.plainStartHeldMs));
            plain = &startIn(heldLonger, ORVELLO_SLOW_START, {}, m_home / "plain.log");
        }
        for (int press = 0; press < c.presses; ++press) {
            ASSERT_FALSE(pendingPanelPress().empty());
            if (c.nothingRuns)
                startIn(held, ORVELLO_SLOW_START, {}, log);
            else
                ASSERT_TRUE(userInterfaceCopyTakesAStart(runtimeFolder())) << orvello::test::readFile(log);
        }

        EXPECT_TRUE(waitFor(
            [&] {
                return savedPages().size() >= pagesBefore + c.presses && pressesLeft() == 0 &&
                    recordedCopies().second == 0;
            },
            240000))
            << savedPages().size() - pagesBefore << " pages saved, " << pressesLeft() << " presses left\n"
            << orvello::test::readFile(log);
        if (plain) {
            ASSERT_TRUE(plain->waitForFinished(60000));
            EXPECT_EQ(plain->exitCode(), 0) << orvello::test::readFile(m_home / "plain.log");
            EXPECT_EQ(orvello::test::readFile(m_home / "plain.log").find("already running"), std::string::npos)
                << "the plain start goes to the running copy";
        }
        // Every copy still running is ended: the next case starts afresh.
        EXPECT_TRUE(endEveryCopyOfThisHome(ORVELLO_SLOW_START, 120000));
        EXPECT_EQ(savedPages().size(), pagesBefore + c.presses) << "each press is carried out once";
        EXPECT_EQ(orvello::test::readFile(log).find("already running"), std::string::npos)
            << orvello::test::readFile(log);
    }
}

// A session that ends (SIGTERM at logout, SIGHUP when its terminal goes)
// while a scanned page is unsaved: nobody is there to answer the quit
// question, so the program ends as its OK does: the page files of the run
// are removed, and no socket, process slot or work folder is left behind.
TEST_F(ProgramTest, TheSessionsEndEndsTheProgramAsQuitsOkDoesWithoutAsking)
{
    struct Case {
        const char* name;
        int signal;
    };
    for (const Case& c : {Case {"SIGTERM", SIGTERM}, Case {"SIGHUP", SIGHUP}}) {
        QProcess& program = start(ORVELLO_WITH_A_SCAN);
        QStringList pages;
        ASSERT_TRUE(waitFor(
            [&] {
                program.waitForReadyRead(50);
                while (program.canReadLine()) {
                    const QString line = QString::fromUtf8(program.readLine()).trimmed();
                    if (line.startsWith("error="))
                        ADD_FAILURE() << c.name << ": " << line.toStdString();
                    if (line.startsWith("pages="))
                        pages = line.mid(6).split('|', Qt::SkipEmptyParts);
                }
                return !pages.isEmpty() || program.state() == QProcess::NotRunning;
            },
            120000))
            << c.name;
        ASSERT_FALSE(pages.isEmpty()) << c.name << ": the page was scanned";
        for (const QString& page : pages)
            ASSERT_TRUE(std::filesystem::exists(page.toStdString())) << c.name;
        ASSERT_EQ(recordedCopies().first, pidOf(program)) << c.name;
        ASSERT_TRUE(std::filesystem::exists(runtimeFolder() / "ui.sock")) << c.name;

        ::kill(pidOf(program), c.signal);
        ASSERT_TRUE(program.waitForFinished(30000)) << c.name << ": the program asked instead of ending";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << c.name;
        EXPECT_EQ(program.exitCode(), 0) << c.name << program.readAll().toStdString();
        for (const QString& page : pages)
            EXPECT_FALSE(std::filesystem::exists(page.toStdString())) << c.name << ": " << page.toStdString();
        EXPECT_EQ(recordedCopies().first, 0) << c.name << ": the process slot is cleared";
        EXPECT_FALSE(std::filesystem::exists(runtimeFolder() / "ui.sock")) << c.name;
        EXPECT_FALSE(std::filesystem::exists(m_home / ".cache/orvello/work")) << c.name;
    }
}

// A start that shows a folder while a panel press waits: the program opens
// on the folder and leaves the press to the push-scan copy that is to carry
// it out, where the driver left it.
TEST_F(ProgramTest, AFolderStartLeavesAPendingPanelPressAlone)
{
    const auto folder = m_home / "Pictures/Trip";
    std::filesystem::create_directories(folder);
    const std::filesystem::path request = pendingPanelPress();
    ASSERT_FALSE(request.empty());
    QProcess& program = start(ORVELLO_PROGRAM, {QString::fromStdString("orvfolder:" + folder.string())});
    ASSERT_TRUE(runsAsUserInterface(program)) << program.readAll().toStdString();
    EXPECT_TRUE(std::filesystem::exists(request)) << "the request is still where the driver left it";
    ASSERT_TRUE(endsOnSigterm(program)) << program.readAll().toStdString();
    EXPECT_TRUE(std::filesystem::exists(request)) << "the folder start never took the request";
}
