// The roles of the copies: which copy counts as running, what a later start
// of the program does to a running copy, and the channel between copies.
#include "core/launch/ProcessRoles.h"
#include "core/launch/CopyChannel.h"
#include "core/launch/ProcessInfo.h"
#include "core/launch/PushScanRequest.h"
#include "platform/foundation/PrivateFolder.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <future>
#include <gtest/gtest.h>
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

TEST_F(ProcessRoles, APushScanRequestStartsAPushScanCopyWhenNoneRuns)
{
    record(::getpid(), 0);
    writeRequest(/*scanType=*/1, /*event=*/1);
    EXPECT_EQ(ProcessReopenEvent(), 1);
    ASSERT_EQ(m_starts.size(), 1u);
    EXPECT_EQ(m_raised, 0) << "the user-interface copy stays where it is";
    EXPECT_TRUE(GetPushScanFile(DefaultRequestFolder(), DefaultDeviceDatabaseFolder(), QDateTime::currentDateTime()))
        << "left for the new copy to take";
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

TEST_F(ProcessRoles, APushScanRequestWhileThePushScanCopyRunsRaisesItAndIsDropped)
{
    record(0, ::getpid());
    writeRequest(/*scanType=*/1, /*event=*/1);
    EXPECT_EQ(ProcessReopenEvent(), 0);
    EXPECT_EQ(m_raised, 1);
    EXPECT_TRUE(m_starts.empty());
    EXPECT_FALSE(GetPushScanFile(DefaultRequestFolder(), DefaultDeviceDatabaseFolder(), QDateTime::currentDateTime()))
        << "a later start must not take it up";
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
