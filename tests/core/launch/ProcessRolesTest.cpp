// The roles of the copies: which copy counts as running, what a later start
// of the program does to a running copy, and the channel between copies.
#include "core/launch/ProcessRoles.h"
#include "core/launch/CopyChannel.h"
#include "core/launch/ProcessInfo.h"
#include "core/launch/PushScanQueue.h"
#include "core/launch/PushScanRequest.h"
#include "core/launch/SocketListener.h"
#include "platform/foundation/PrivateFolder.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <set>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace core;

namespace {

// A private runtime folder of its own, and what the reopen handling did.
class ProcessRoles : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_home / "run");
        ::chmod((m_home / "run").c_str(), 0700);
        m_oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString((m_home / "run").string()));
        ASSERT_EQ(platform::EnsurePrivateSharedFolder(platform::RuntimeFolder()), platform::noErr);
        ReopenActions actions;
        actions.raiseSelf = [this] { ++m_raised; };
        actions.deviceButtonTask = [this](int event) { m_tasks.push_back(event); };
        actions.startCopy = [this](const QStringList& arguments) {
            m_starts.push_back(arguments);
            return true;
        };
        SetReopenActions(actions);
    }
    void TearDown() override
    {
        SetReopenActions({});
        qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
    }

    static void record(std::int32_t userInterface, std::int32_t pushScan)
    {
        const auto file = ProcessInfoPath();
        std::filesystem::remove(file);
        mfp_Util_OverwritePID_INFO(userInterface, 0, file);
        mfp_Util_OverwritePID_INFO(pushScan, 1, file);
    }

    // Asks this process's own socket from a thread while the event loop serves it.
    std::optional<CopyMessage> askOwnSocket(bool userInterface, const CopyMessage& message)
    {
        auto answer = std::async(std::launch::async, [=] {
            return AskCopy(
                RoleSocketPath(userInterface), message, [](pid_t) { return true; }, 10000);
        });
        while (answer.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
            QCoreApplication::processEvents();
        return answer.get();
    }

    void runEventsFor(int milliseconds)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < milliseconds)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    void writeRequest(int scanType, int event)
    {
        const QVariantMap request =
            MakePushScanRequest("Noname frontend-tester", false, EncodeEventData("test", scanType, 1, event));
        ASSERT_EQ(WritePushScanRequest(DefaultRequestFolder(), QDateTime::currentDateTime(), request), platform::noErr);
        ASSERT_TRUE(
            GetPushScanFile(DefaultRequestFolder(), DefaultDeviceDatabaseFolder(), QDateTime::currentDateTime()))
            << "the test device must be in the device database";
    }

    orvello::test::TempDir m_home;
    QByteArray m_oldRuntime;
    int m_raised = 0;
    std::vector<int> m_tasks;
    std::vector<QStringList> m_starts;
};

// A second process of this very executable, as a second copy of the program is.
pid_t forkSleepingCopy()
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        for (;;)
            ::pause();
    }
    return pid;
}

void stop(pid_t pid)
{
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

} // namespace

TEST_F(ProcessRoles, CanLaunchProcessCountsOnlyLiveCopiesOfThisProgram)
{
    QProcess sleeper;
    sleeper.start("sleep", {"30"});
    ASSERT_TRUE(sleeper.waitForStarted());
    const auto foreign = static_cast<std::int32_t>(sleeper.processId());
    const pid_t ended = forkSleepingCopy();
    stop(ended);

    struct Case {
        const char* what;
        std::int32_t userInterface;
        std::int32_t pushScan;
        int userInterfaceRole;
        int answer;
        int raised;
    };
    const Case cases[] = {
        {"nothing recorded", 0, 0, 1, 1, 0},
        {"this copy is the user-interface copy", ::getpid(), 0, 1, 0, 1},
        {"this copy, asked for the other role", ::getpid(), 0, 0, 1, 0},
        {"a foreign process in the slot", foreign, 0, 1, 1, 0},
        {"a copy that ended", ended, 0, 1, 1, 0},
        {"this copy is the push-scan copy", 0, ::getpid(), 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record(c.userInterface, c.pushScan);
        m_raised = 0;
        EXPECT_EQ(CanLaunchProcess(c.userInterfaceRole), c.answer);
        EXPECT_EQ(m_raised, c.raised);
    }
    std::filesystem::remove(ProcessInfoPath());
    EXPECT_EQ(CanLaunchProcess(1), 1) << "a missing file reads as no copy";
    sleeper.kill();
    sleeper.waitForFinished();
}

// A copy takes its role unless another running copy holds it: one that
// ended, or was never one of ours, leaves it free.
TEST_F(ProcessRoles, ClaimRoleSlotTakesTheRoleUnlessAnotherRunningCopyHoldsIt)
{
    const pid_t copy = forkSleepingCopy();
    const pid_t ended = forkSleepingCopy();
    stop(ended);
    struct Case {
        const char* what;
        std::int32_t recorded;
        std::int32_t holder;
    };
    const Case cases[] = {
        {"nobody", 0, ::getpid()},
        {"this copy", ::getpid(), ::getpid()},
        {"another running copy", copy, copy},
        {"a copy that ended", ended, ::getpid()},
    };
    for (const int role : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (role == 1 ? " (push-scan role)" : " (user-interface role)"));
            record(role == 1 ? 0 : c.recorded, role == 1 ? c.recorded : 0);
            EXPECT_EQ(ClaimRoleSlot(role), std::optional<std::int32_t>(c.holder));
            std::int32_t userInterface = -1, pushScan = -1;
            ASSERT_EQ(mfp_Util_ReadPID_INFO(&userInterface, &pushScan), platform::noErr);
            EXPECT_EQ(role == 1 ? pushScan : userInterface, c.holder);
            EXPECT_EQ(role == 1 ? userInterface : pushScan, 0) << "the other role's slot is left alone";
        }
    }
    stop(copy);
    std::filesystem::remove(ProcessInfoPath());
    ASSERT_TRUE(std::filesystem::create_directory(ProcessInfoPath()));
    EXPECT_EQ(ClaimRoleSlot(0), std::nullopt) << "a record that cannot be read";
    std::filesystem::remove(ProcessInfoPath());
}

// The start time of a process comes from the kernel's record: a process
// started now reads the time it started, not that of its parent.
TEST(OwnStartTime, IsTheTimeThisProcessStarted)
{
    const auto before = std::chrono::system_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::usleep(1500 * 1000);
        const auto started = OwnStartTime();
        const auto now = std::chrono::system_clock::now();
        // Within the clock's granularity of the fork, and not the time of asking.
        const bool right = started >= before - std::chrono::milliseconds(50) &&
            started <= before + std::chrono::milliseconds(500) && now - started >= std::chrono::milliseconds(1400);
        ::_exit(right ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(ProcessRoles, TwoCopiesWritingTheirSlotsAtOnceLoseNothing)
{
    const auto file = ProcessInfoPath();
    constexpr int kWrites = 500;
    pid_t writers[2] = {0, 0};
    for (int role = 0; role < 2; ++role) {
        writers[role] = ::fork();
        if (writers[role] == 0) {
            // Values no running copy of ours can have: the slot is never another copy's.
            for (int i = 1; i <= kWrites; ++i)
                mfp_Util_OverwritePID_INFO(role == 0 ? 1000000 + i : 2000000 + i, role, file);
            ::_exit(0);
        }
    }
    for (const pid_t writer : writers) {
        int status = -1;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::int32_t ui = 0, push = 0;
    ASSERT_EQ(mfp_Util_ReadPID_INFO(&ui, &push, file), platform::noErr);
    EXPECT_EQ(ui, 1000000 + kWrites);
    EXPECT_EQ(push, 2000000 + kWrites);
}

TEST_F(ProcessRoles, AReopenWithoutRequestRaisesTheRunningCopyAndStartsNothing)
{
    record(::getpid(), 0);
    ReopenService service(true);
    ASSERT_TRUE(service.listening());
    const auto answer = askOwnSocket(true, {QStringLiteral("reopen"), {}, {}});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->userInfo.value("accepted").toString(), "YES");
    EXPECT_EQ(m_raised, 1);
    EXPECT_TRUE(m_starts.empty()) << "no third copy";
}

TEST_F(ProcessRoles, AReopenWithoutARunningUserInterfaceCopyStartsOneWithoutArguments)
{
    record(0, ::getpid());
    ReopenService service(false);
    const auto answer = askOwnSocket(false, {QStringLiteral("reopen"), {}, {}});
    ASSERT_TRUE(answer);
    ASSERT_EQ(m_starts.size(), 1u);
    EXPECT_TRUE(m_starts.front().isEmpty());
    EXPECT_EQ(m_raised, 0);
}

TEST_F(ProcessRoles, ADeviceButtonRequestRunsItsTaskHereATenthOfASecondLater)
{
    record(::getpid(), 0);
    writeRequest(/*scanType=*/0, /*event=*/7);
    ReopenService service(true);
    ASSERT_TRUE(askOwnSocket(true, {QStringLiteral("reopen"), {}, {}}));
    EXPECT_TRUE(m_tasks.empty()) << "not at once";
    runEventsFor(400);
    EXPECT_EQ(m_tasks, std::vector<int> {7});
    EXPECT_TRUE(m_starts.empty());
    EXPECT_FALSE(GetPushScanFile(DefaultRequestFolder(), DefaultDeviceDatabaseFolder(), QDateTime::currentDateTime()))
        << "carried out once: the request is taken";
}

// The press waits in the queue for the copy started on it, which may take
// longer to start than a request of the last seconds is looked for.
TEST_F(ProcessRoles, APushScanRequestStartsAPushScanCopyWhenNoneRuns)
{
    record(::getpid(), 0);
    writeRequest(/*scanType=*/1, /*event=*/1);
    EXPECT_EQ(ProcessReopenEvent(), 1);
    ASSERT_EQ(m_starts.size(), 1u);
    EXPECT_EQ(m_starts.front(), QStringList {QString::fromLatin1(kQueuedPressArgument)});
    EXPECT_EQ(m_raised, 0) << "the user-interface copy stays where it is";
    EXPECT_FALSE(GetPushScanFile(DefaultRequestFolder(), DefaultDeviceDatabaseFolder(), QDateTime::currentDateTime()))
        << "a later start must not take it up";
    EXPECT_EQ(WaitingPresses(DefaultRequestFolder()).size(), 1u) << "it waits for the new copy";
}

TEST_F(ProcessRoles, MalformedMessagesAndUnknownNamesGetNoAnswer)
{
    record(::getpid(), 0);
    ReopenService service(true);
    EXPECT_FALSE(askOwnSocket(true, {QStringLiteral("open sesame"), {}, {}}));
    auto raw = std::async(std::launch::async, [] {
        QLocalSocket socket;
        socket.connectToServer(QString::fromStdString(RoleSocketPath(true).string()));
        if (!socket.waitForConnected(5000))
            return QByteArray("no connection");
        socket.write("{not json\n");
        socket.waitForBytesWritten(5000);
        socket.waitForReadyRead(2000);
        return socket.readAll();
    });
    while (raw.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        QCoreApplication::processEvents();
    EXPECT_EQ(raw.get(), QByteArray());
    EXPECT_EQ(m_raised, 0);
    EXPECT_TRUE(m_starts.empty());
}

TEST_F(ProcessRoles, OfferReopenGoesOnlyToARecordedRunningCopy)
{
    // Nothing recorded: the start goes on by itself.
    record(0, 0);
    EXPECT_FALSE(OfferReopen(OwnExecutable()));
    // A foreign process recorded: not asked.
    QProcess sleeper;
    sleeper.start("sleep", {"30"});
    ASSERT_TRUE(sleeper.waitForStarted());
    record(static_cast<std::int32_t>(sleeper.processId()), 0);
    EXPECT_FALSE(OfferReopen(OwnExecutable()));
    sleeper.kill();
    sleeper.waitForFinished();
}

TEST(CopyChannel, MessagesRoundTripAndOddLinesAreRefused)
{
    const CopyMessage message {"ORVNotificationName", "ORVNotificationObjectName",
        QJsonObject {{"ORVSavePathForPushScan", "/tmp/a folder/ü"}}};
    const QByteArray line = EncodeCopyMessage(message);
    EXPECT_TRUE(line.endsWith('\n'));
    EXPECT_EQ(line.count('\n'), 1);
    const auto decoded = DecodeCopyMessage(line);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->name, message.name);
    EXPECT_EQ(decoded->object, message.object);
    EXPECT_EQ(decoded->userInfo, message.userInfo);
    for (const char* odd : {"", "[]", "{\"name\": 3}", "{\"object\": \"x\"}", "not json"})
        EXPECT_FALSE(DecodeCopyMessage(odd)) << odd;
}

// Presses while the push-scan copy runs wait for it, and it carries them
// out in the order they came.
TEST_F(ProcessRoles, PushScanRequestsWhileThePushScanCopyRunsWaitAndComeOutOldestFirst)
{
    record(0, ::getpid());
    std::vector<int> events;
    for (const int event : {1, 2, 3}) {
        writeRequest(/*scanType=*/1, event);
        EXPECT_EQ(ProcessReopenEvent(), 0);
        EXPECT_FALSE(
            GetPushScanFile(DefaultRequestFolder(), DefaultDeviceDatabaseFolder(), QDateTime::currentDateTime()))
            << "a later start must not take it up";
    }
    EXPECT_EQ(m_raised, 3);
    EXPECT_TRUE(m_starts.empty()) << "the running copy carries them out";
    EXPECT_EQ(WaitingPresses(DefaultRequestFolder()).size(), 3u);

    std::set<std::string> names;
    while (const auto next = TakePushScanTurn(std::nullopt, DefaultRequestFolder(), DefaultDeviceDatabaseFolder())) {
        events.push_back(next->event);
        EXPECT_EQ(next->path.parent_path(), DefaultRequestFolder() / "taken");
        names.insert(next->path.filename().string());
        DiscardTakenPushScanFile(next->path, DefaultRequestFolder());
    }
    EXPECT_EQ(events, (std::vector<int> {1, 2, 3}));
    EXPECT_EQ(names.size(), 3u) << "each press has a name (and push-scan folder) of its own";
    std::int32_t userInterface = -1, pushScan = -1;
    mfp_Util_ReadPID_INFO(&userInterface, &pushScan);
    EXPECT_EQ(pushScan, 0) << "with nothing left, the turn is given back";
}

// Two push-scan starts at once: the second one's press waits for the first
// copy, which carries it out after its own; the second start ends.
TEST_F(ProcessRoles, ASecondPushScanStartLeavesItsPressToTheRunningCopy)
{
    const pid_t first = forkSleepingCopy();
    record(0, first);
    writeRequest(/*scanType=*/1, /*event=*/4);
    const auto own =
        TakePushScanFile(DefaultRequestFolder(), DefaultDeviceDatabaseFolder(), QDateTime::currentDateTime());
    ASSERT_TRUE(own);
    EXPECT_FALSE(TakePushScanTurn(own, DefaultRequestFolder(), DefaultDeviceDatabaseFolder()));
    EXPECT_EQ(WaitingPresses(DefaultRequestFolder()).size(), 1u);
    std::int32_t userInterface = 0, pushScan = 0;
    mfp_Util_ReadPID_INFO(&userInterface, &pushScan);
    EXPECT_EQ(pushScan, first) << "the running copy keeps its turn";

    // The first copy ends: the start on the waiting presses carries it out.
    stop(first);
    const auto next = TakePushScanTurn(std::nullopt, DefaultRequestFolder(), DefaultDeviceDatabaseFolder());
    ASSERT_TRUE(next);
    EXPECT_EQ(next->event, 4);
    mfp_Util_ReadPID_INFO(&userInterface, &pushScan);
    EXPECT_EQ(pushScan, ::getpid());
    EXPECT_TRUE(WaitingPresses(DefaultRequestFolder()).empty());
}

// A press queued when no push-scan copy runs (the copy ended meanwhile) asks
// for a copy on the waiting presses.
TEST_F(ProcessRoles, APressQueuedWithNobodyToCarryItOutAsksForACopy)
{
    record(0, 0);
    writeRequest(/*scanType=*/1, /*event=*/1);
    const auto taken =
        TakePushScanFile(DefaultRequestFolder(), DefaultDeviceDatabaseFolder(), QDateTime::currentDateTime());
    ASSERT_TRUE(taken);
    EXPECT_FALSE(QueuePushScanRequest(*taken, DefaultRequestFolder()));
    EXPECT_EQ(WaitingPresses(DefaultRequestFolder()).size(), 1u) << "it waits for that copy";
    EXPECT_TRUE(StartedOnWaitingPresses({"orvello", kQueuedPressArgument}));
    EXPECT_FALSE(StartedOnWaitingPresses({"orvello"}));
}

TEST_F(ProcessRoles, OnlyARecordedCopyMayRaiseThisOne)
{
    ReopenService service(true);
    // This process asks itself: a copy of the program, but recorded in neither slot.
    record(0, 0);
    EXPECT_FALSE(askOwnSocket(true, {QStringLiteral("raise"), {}, {}}));
    EXPECT_EQ(m_raised, 0);
    record(0, ::getpid());
    const auto answer = askOwnSocket(true, {QStringLiteral("raise"), {}, {}});
    ASSERT_TRUE(answer);
    EXPECT_EQ(m_raised, 1);
}

namespace {

// A process of its own that listens on `path` (as a running copy does) and
// then waits; its accept queue holds one connection.
pid_t forkListener(const std::filesystem::path& path)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 1) != 0)
            ::_exit(1);
        [[maybe_unused]] const ssize_t written = ::write(ready[1], "x", 1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    const bool listening = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    return listening ? pid : -1;
}

ino_t inodeOf(const std::filesystem::path& path)
{
    struct stat info { };
    return ::lstat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

// A copy that is stopped (or too busy to answer within the asker's patience)
// keeps its socket: a later start that cannot reach it never replaces it,
// even with the copy's accept queue full. Once the copy is gone, its socket
// is stale and a new copy takes the place.
TEST_F(ProcessRoles, AStoppedCopyKeepsItsSocketAndOnlyAStaleOneIsReplaced)
{
    const auto path = RoleSocketPath(true);
    const pid_t running = forkListener(path);
    ASSERT_GT(running, 0);
    ::kill(running, SIGSTOP);
    const ino_t theirs = inodeOf(path);
    ASSERT_NE(theirs, 0u);
    EXPECT_EQ(ProbeSocket(path), SocketState::Live);

    record(0, 0);
    std::vector<int> queued;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "stopped copy" : "stopped copy with a full accept queue");
        EXPECT_FALSE(CopyChannelServer::shared(path)) << "another process listens there";
        EXPECT_FALSE(ReopenService(true).listening());
        EXPECT_EQ(inodeOf(path), theirs) << "the running copy's socket is left alone";
        EXPECT_EQ(ProbeSocket(path), SocketState::Live);
        // Fill the stopped copy's queue: further connections are turned away, not refused.
        for (int i = 0; i < 4; ++i) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
            ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
            queued.push_back(fd);
        }
    }
    for (const int fd : queued)
        ::close(fd);

    stop(running);
    EXPECT_EQ(ProbeSocket(path), SocketState::Stale);
    record(::getpid(), 0);
    {
        ReopenService service(true);
        ASSERT_TRUE(service.listening()) << "a stale socket is replaced";
        const auto answer = askOwnSocket(true, {QStringLiteral("reopen"), {}, {}});
        ASSERT_TRUE(answer);
        EXPECT_EQ(m_raised, 1);
    }
    EXPECT_EQ(ProbeSocket(path), SocketState::Absent) << "the copy removes its own socket when it ends";
}

TEST_F(ProcessRoles, AListenerRemovesOnlyTheSocketItMade)
{
    const auto path = platform::RuntimeFolder() / "probe.sock";
    SocketListener first([] { return false; });
    ASSERT_TRUE(first.listen(path));
    SocketListener second([] { return false; });
    EXPECT_FALSE(second.listen(path)) << "the first one listens there";
    // Someone removes the file and listens anew: the first must not remove that one.
    std::filesystem::remove(path);
    ASSERT_TRUE(second.listen(path));
    const ino_t seconds = inodeOf(path);
    first.close();
    EXPECT_EQ(inodeOf(path), seconds);
    EXPECT_EQ(ProbeSocket(path), SocketState::Live);
    second.close();
    EXPECT_EQ(ProbeSocket(path), SocketState::Absent);
}

// Connections that never speak, from another process, far more than the
// descriptors this process has left: the server keeps listening and answers
// the next real message.
TEST_F(ProcessRoles, AFloodOfSilentConnectionsLeavesTheChannelAnswering)
{
    record(::getpid(), 0);
    ReopenService service(true);
    ASSERT_TRUE(service.listening());
    const auto path = RoleSocketPath(true);

    // Room for the server's own connections and a few more, not for the flood.
    int open = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++open;
    }
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit lowered = saved;
    lowered.rlim_cur = rlim_t(open + kMaxCopyConnections + 8);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);

    constexpr int kFlood = 400;
    int done[2];
    ASSERT_EQ(::pipe2(done, O_NONBLOCK), 0);
    const pid_t flooder = ::fork();
    if (flooder == 0) {
        rlimit wide {};
        ::getrlimit(RLIMIT_NOFILE, &wide);
        wide.rlim_cur = wide.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &wide);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        int connected = 0;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (connected < kFlood && std::chrono::steady_clock::now() < giveUp) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
                ++connected;
                continue;
            }
            ::close(fd);
            ::usleep(1000);
        }
        [[maybe_unused]] const ssize_t written = ::write(done[1], &connected, sizeof connected);
        for (;;)
            ::pause();
    }
    ::close(done[1]);
    int connected = -1;
    QElapsedTimer waited;
    waited.start();
    while (::read(done[0], &connected, sizeof connected) != sizeof connected && waited.elapsed() < 40000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ::close(done[0]);
    EXPECT_EQ(connected, kFlood) << "the server went on taking connections";

    EXPECT_EQ(ProbeSocket(path), SocketState::Live);
    const auto answer = askOwnSocket(true, {QStringLiteral("reopen"), {}, {}});
    stop(flooder);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    ASSERT_TRUE(answer) << "a real message after the flood is answered";
    EXPECT_EQ(m_raised, 1);
}

// A line without its end is not read past the message limit.
TEST_F(ProcessRoles, AnEndlessLineIsCutOff)
{
    record(::getpid(), 0);
    ReopenService service(true);
    auto sent = std::async(std::launch::async, [] {
        QLocalSocket socket;
        socket.connectToServer(QString::fromStdString(RoleSocketPath(true).string()));
        if (!socket.waitForConnected(5000))
            return false;
        socket.write(QByteArray(kMaxCopyMessageBytes * 4, 'x'));
        socket.waitForBytesWritten(5000);
        // The server closes the connection instead of waiting for the rest.
        return socket.state() == QLocalSocket::UnconnectedState || socket.waitForDisconnected(10000);
    });
    while (sent.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        QCoreApplication::processEvents();
    EXPECT_TRUE(sent.get());
}
