/*
 * Tests the small file in which running copies of the program record their process IDs, one slot
 * for the user interface and one for push scans, and the lease that tells the last copy it may
 * remove the work folder. Real processes play the other copies and the holder of the lock, because
 * liveness and file locks can only be observed between processes. Calls that might hang run on a
 * worker thread with a time limit, so that a fault fails the test and does not stall the whole
 * run.
 */
#include "core/launch/ProcessInfo.h"

#include "support/TempDir.h"

#include <QProcess>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace core;
using namespace std::chrono_literals;

namespace {

// A second process of this very executable, as a second copy of the program is.
class SleepingCopy {
public:
    SleepingCopy()
        : m_pid(::fork())
    {
        // The child stays in this loop until it is killed. It must never return from the
        // constructor, or it would run the rest of the tests a second time.
        if (m_pid == 0) {
            for (;;)
                ::pause();
        }
    }
    ~SleepingCopy() { stop(); }
    SleepingCopy(const SleepingCopy&) = delete;
    SleepingCopy& operator=(const SleepingCopy&) = delete;

    std::int32_t pid() const { return m_pid; }
    void stop()
    {
        // The guard covers a failed fork and a second call from the destructor; `kill` with -1
        // would signal every process it may reach. Waiting for the child removes its process
        // entry, so the ID no longer belongs to anything afterwards.
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }

private:
    pid_t m_pid;
};

// Runs `call` on a thread; false when it has not returned within `patience`,
// and then `release` unblocks it so that the test can end.
bool returnsWithin(
    std::chrono::seconds patience, const std::function<void()>& call, const std::function<void()>& release)
{
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    std::thread worker([&] {
        call();
        done.set_value();
    });
    const bool inTime = finished.wait_for(patience) == std::future_status::ready;
    // The release must really unblock the call, since the join below waits without a limit.
    if (!inTime)
        release();
    worker.join();
    return inTime;
}

bool lockedByAnother(const std::filesystem::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    // The lock belongs to this newly opened descriptor, so it conflicts with a lock held through
    // any other one. Only EWOULDBLOCK means that it is taken; if the attempt succeeds, closing the
    // file gives the lock up again.
    const bool locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (fd >= 0)
        ::close(fd);
    return locked;
}

} // namespace

TEST(ProcessInfo, EachRoleWritesItsOwnSlot)
{
    orvello::test::TempDir dir;
    const auto file = dir / "process info";
    // Starting from -1 shows that a failed read still sets both values to 0.
    std::int32_t ui = -1, push = -1;
    EXPECT_NE(mfp_Util_ReadPID_INFO(&ui, &push, file), platform::noErr);
    EXPECT_EQ(ui, 0);
    EXPECT_EQ(push, 0);

    // The result is the number of slots in use after the call, not an error code. Role 2 writes to
    // the same slot as role 0, so 3333 replaces 1111 and the count stays 2.
    EXPECT_EQ(mfp_Util_OverwritePID_INFO(1111, 0, file), 1);
    EXPECT_EQ(mfp_Util_OverwritePID_INFO(2222, 1, file), 2);
    EXPECT_EQ(mfp_Util_OverwritePID_INFO(3333, 2, file), 2) << "a folder start is a user-interface copy";
    ASSERT_EQ(mfp_Util_ReadPID_INFO(&ui, &push, file), platform::noErr);
    EXPECT_EQ(ui, 3333);
    EXPECT_EQ(push, 2222);
    // Two process IDs of four bytes each and nothing else.
    EXPECT_EQ(std::filesystem::file_size(file), 8u);

    EXPECT_EQ(mfp_Util_OverwritePID_INFO(0, 1, file), 1) << "the other copy still runs";
    EXPECT_EQ(mfp_Util_OverwritePID_INFO(0, 0, file), 0);
}

// A second copy records itself before it learns that it must not run; the
// running copy's record must survive that, and the second copy's clean-up.
TEST(ProcessInfo, TheSlotOfARunningCopyIsNeverOverwritten)
{
    orvello::test::TempDir dir;
    const auto file = dir / "process info";
    SleepingCopy first;
    ASSERT_GT(first.pid(), 0);
    ASSERT_TRUE(IsRunningCopy(first.pid()));
    EXPECT_EQ(mfp_Util_OverwritePID_INFO(first.pid(), 0, file), 1);

    // The result 1 counts the running copy's slot; it does not mean that 4242 was written. Only
    // reading the file back shows who holds the slot.
    EXPECT_EQ(mfp_Util_OverwritePID_INFO(4242, 0, file), 1) << "a second user-interface copy";
    EXPECT_EQ(mfp_Util_OverwritePID_INFO(0, 2, file), 1) << "its clean-up after the refusal";
    EXPECT_EQ(mfp_Util_OverwritePID_INFO(5353, 1, file), 2) << "the other role's slot is free";
    std::int32_t ui = 0, push = 0;
    ASSERT_EQ(mfp_Util_ReadPID_INFO(&ui, &push, file), platform::noErr);
    EXPECT_EQ(ui, first.pid());
    EXPECT_EQ(push, 5353);

    first.stop();
    // The count is 2 because 5353 still stands in the other slot.
    EXPECT_EQ(mfp_Util_OverwritePID_INFO(6464, 0, file), 2) << "the slot of a copy that ended is free again";
    ASSERT_EQ(mfp_Util_ReadPID_INFO(&ui, &push, file), platform::noErr);
    EXPECT_EQ(ui, 6464);
}

TEST(ProcessInfo, IsKeptOnlyInAPrivateFolderOfOurs)
{
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& folder, const std::filesystem::path& elsewhere)> plant;
    };
    const Case cases[] = {
        {"the folder is a link",
            [](const auto& folder, const auto& elsewhere) {
                std::filesystem::create_directory_symlink(elsewhere, folder);
            }},
        {"others may enter the folder",
            [](const auto& folder, const auto&) {
                std::filesystem::create_directory(folder);
                std::filesystem::permissions(folder, std::filesystem::perms::all);
            }},
    };
    for (const Case& c : cases) {
        orvello::test::TempDir dir;
        std::filesystem::create_directory(dir / "elsewhere");
        const auto folder = dir / "orvello-0";
        c.plant(folder, dir / "elsewhere");
        EXPECT_EQ(mfp_Util_OverwritePID_INFO(1111, 0, folder / "process info"), 0) << c.name;
        std::int32_t ui = -1, push = -1;
        EXPECT_NE(mfp_Util_ReadPID_INFO(&ui, &push, folder / "process info"), platform::noErr) << c.name;
        EXPECT_EQ(ui, 0) << c.name;
        // The check follows links, so in the first case it also shows that nothing was written
        // through the link into the other folder.
        EXPECT_FALSE(std::filesystem::exists(folder / "process info")) << c.name << ": nothing written";
    }
}

TEST(ProcessInfo, AFifoInPlaceOfTheFileNeverBlocks)
{
    orvello::test::TempDir dir;
    const auto file = dir / "process info";
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    platform::OSErr readResult = platform::noErr;
    int slotsSet = -1;
    // Opening a FIFO for reading normally waits for a writer. The release opens the writing end
    // for a moment, which lets a stuck reader go on.
    EXPECT_TRUE(returnsWithin(
        20s,
        [&] {
            std::int32_t ui = 0, push = 0;
            readResult = mfp_Util_ReadPID_INFO(&ui, &push, file);
            slotsSet = mfp_Util_OverwritePID_INFO(1111, 0, file);
        },
        [&] { ::close(::open(file.c_str(), O_WRONLY | O_NONBLOCK)); }));
    EXPECT_NE(readResult, platform::noErr);
    EXPECT_EQ(slotsSet, 0);
}

TEST(ProcessInfo, ALockHeldByAnotherProcessIsNotWaitedFor)
{
    orvello::test::TempDir dir;
    const auto file = dir / "process info";
    ASSERT_EQ(mfp_Util_OverwritePID_INFO(1111, 0, file), 1);

    QProcess holder;
    // With `--no-fork` the lock holder becomes the sleeping process itself, so killing it frees
    // the lock. Otherwise a child could outlive the kill and keep the lock.
    holder.start("flock", {"--exclusive", "--no-fork", QString::fromStdString(file.string()), "sleep", "120"});
    ASSERT_TRUE(holder.waitForStarted());
    // A started process does not hold the lock yet, so this polls for up to 400 times 50 ms, 20
    // seconds.
    for (int i = 0; i < 400 && !lockedByAnother(file); ++i)
        std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(lockedByAnother(file));

    int slotsSet = -1;
    platform::OSErr readResult = platform::noErr;
    EXPECT_TRUE(returnsWithin(
        20s,
        [&] {
            slotsSet = mfp_Util_OverwritePID_INFO(2222, 1, file);
            std::int32_t ui = 0, push = 0;
            readResult = mfp_Util_ReadPID_INFO(&ui, &push, file);
        },
        [&] { holder.kill(); }));
    EXPECT_EQ(slotsSet, 0) << "the write is given up";
    EXPECT_NE(readResult, platform::noErr);
    holder.kill();
    // The lock is free only once the holder has ended, and the read below needs it.
    holder.waitForFinished();

    std::int32_t ui = 0, push = 0;
    ASSERT_EQ(mfp_Util_ReadPID_INFO(&ui, &push, file), platform::noErr);
    EXPECT_EQ(ui, 1111);
    EXPECT_EQ(push, 0) << "nothing was written while another held the lock";
}

TEST(ProcessInfo, ShortFilesReadAsZero)
{
    orvello::test::TempDir dir;
    // The length is given because the text contains zero bytes. Three bytes do not even fill the
    // first slot, so the second must read as 0.
    const auto file = dir.write("process info", std::string("\x05\0\0", 3));
    std::int32_t ui = -1, push = -1;
    ASSERT_EQ(mfp_Util_ReadPID_INFO(&ui, &push, file), platform::noErr);
    EXPECT_EQ(push, 0);
}

TEST(ProcessInfo, OnlyLiveCopiesOfThisProgramCount)
{
    EXPECT_TRUE(IsRunningCopy(::getpid()));
    EXPECT_FALSE(IsRunningCopy(0));
    EXPECT_FALSE(IsRunningCopy(1)) << "another program";

    QProcess other;
    other.start("sleep", {"5"});
    ASSERT_TRUE(other.waitForStarted());
    EXPECT_FALSE(IsRunningCopy(static_cast<pid_t>(other.processId()))) << "running, but not us";
    other.kill();
    other.waitForFinished();
    EXPECT_FALSE(IsRunningCopy(static_cast<pid_t>(other.processId())));
}

TEST(WorkFolderLease, TheLastCopyAloneMayRemoveTheWorkFolder)
{
    orvello::test::TempDir dir;
    WorkFolderLease first(dir.path());
    ASSERT_TRUE(first.held());
    {
        // Both leases can be held at once. The inner scope ends the second one, and only then may
        // the first become the last.
        WorkFolderLease second(dir.path());
        ASSERT_TRUE(second.held());
        EXPECT_FALSE(second.tryBecomeLast());
    }
    EXPECT_TRUE(first.tryBecomeLast());
}
