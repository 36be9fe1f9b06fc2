/*
 * Keeps a small locked file that records which process holds each of two roles, and judges whether
 * a recorded ID still names a live copy of the program. Access goes through LockedFile, which
 * opens, checks and locks the file for one call and lets go at the end of the scope. ClaimRoleSlot
 * writes first and then reads back, so its answer rests on what the file holds. Liveness is read
 * from /proc, which ties the code to Linux. A separate lock in the work folder tells a copy
 * whether others still use that folder.
 */
#include "core/launch/ProcessInfo.h"

#include "platform/foundation/PrivateFolder.h"

#include <QLoggingCategory>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace core {
namespace {

Q_LOGGING_CATEGORY(lcProcessInfo, "orvello.launch.processinfo")

constexpr int kSlots = 2;
using Slots = std::array<std::int32_t, kSlots>;

// Reads whatever of the two slots the file holds; missing bytes read as 0.
Slots readSlots(int fd)
{
    Slots slots {};
    char bytes[sizeof(Slots)] = {};
    ssize_t done = 0;
    // A short read goes on at the offset reached; end of file or an error stops the loop. A 4-byte
    // file thus gives slot 0 from the file and leaves slot 1 at 0.
    while (done < static_cast<ssize_t>(sizeof bytes)) {
        const ssize_t got = ::pread(fd, bytes + done, sizeof bytes - static_cast<size_t>(done), done);
        if (got <= 0)
            break;
        done += got;
    }
    std::memcpy(slots.data(), bytes, sizeof bytes);
    return slots;
}

// How long a copy waits for another to finish its read-modify-write; our
// own copies hold the lock for microseconds, so a lock held longer is
// someone else's and is not waited for.
constexpr auto kLockPatience = std::chrono::seconds(1);
constexpr auto kLockRetryInterval = std::chrono::milliseconds(10);

// Polls with LOCK_NB because a blocking flock has no time limit. On failure errno tells why:
// EWOULDBLOCK when patience ran out, otherwise flock's own error.
bool lockWithPatience(int fd, int lockKind)
{
    const auto giveUp = std::chrono::steady_clock::now() + kLockPatience;
    while (::flock(fd, lockKind | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (std::chrono::steady_clock::now() >= giveUp) {
            errno = EWOULDBLOCK;
            return false;
        }
        std::this_thread::sleep_for(kLockRetryInterval);
    }
    return true;
}

// Opens "process info" in its private folder, only as a regular file of ours
// reached without following a link (a FIFO left in its place never blocks
// the open), and takes the lock; -1 with errno set when any of it fails.
int openProcessInfo(const std::filesystem::path& path, int flags, int lockKind)
{
    if (const platform::OSErr error = platform::EnsurePrivateSharedFolder(path.parent_path());
        error != platform::noErr) {
        // The folder check reports an OSErr, but callers of this function look at errno, so one is
        // set here.
        errno = EACCES;
        return -1;
    }
    // O_CLOEXEC keeps the descriptor out of programs this process starts: an inherited one would
    // keep the lock alive after it was closed here.
    const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    struct stat info { };
    // Checks the opened descriptor, not the path, so that the file examined is the one later read
    // and written.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid()) {
        ::close(fd);
        errno = EACCES;
        return -1;
    }
    if (!lockWithPatience(fd, lockKind)) {
        // Logging and close may both change errno, so it is saved first and put back for the
        // caller.
        const int error = errno;
        qCWarning(lcProcessInfo).noquote() << "gave up waiting for the lock on" << QString::fromStdString(path.string())
                                           << "(another process holds it)";
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// Holds the file open and locked for the life of the object. Test fd() before use: it is -1 on
// failure, with the reason in errno.
class LockedFile {
public:
    LockedFile(const std::filesystem::path& path, int flags, int lockKind)
        : m_fd(openProcessInfo(path, flags, lockKind))
    {
    }
    ~LockedFile()
    {
        if (m_fd >= 0)
            ::close(m_fd); // closing releases the lock
    }
    int fd() const { return m_fd; }

private:
    int m_fd = -1;
};

} // namespace

std::filesystem::path ProcessInfoPath()
{
    return platform::RuntimeFolder() / "process info";
}

platform::OSErr mfp_Util_ReadPID_INFO(
    std::int32_t* userInterfaceID, std::int32_t* pushScanID, const std::filesystem::path& file)
{
    *userInterfaceID = 0;
    *pushScanID = 0;
    // Opened without O_CREAT: a missing file is an error return with both IDs at 0, and no empty
    // file is left behind.
    LockedFile info(file, O_RDONLY, LOCK_SH);
    if (info.fd() < 0)
        return platform::ToOSErr(errno);
    const Slots slots = readSlots(info.fd());
    *userInterfaceID = slots[0];
    *pushScanID = slots[1];
    return platform::noErr;
}

int mfp_Util_OverwritePID_INFO(std::int32_t processID, int launchMode, const std::filesystem::path& file)
{
    // One exclusive lock covers reading, checking and writing, so two copies starting together
    // cannot both find the slot free and both claim it.
    LockedFile info(file, O_RDWR | O_CREAT, LOCK_EX);
    Slots slots {};
    if (info.fd() >= 0) {
        slots = readSlots(info.fd());
        std::int32_t& slot = slots[launchMode == 1 ? 1 : 0];
        // A slot that is empty, our own or left by a process that has ended may be written. Our
        // own ID needs its own test because IsRunningCopy is true for it too; without it a copy
        // could not clear its slot by passing 0.
        const bool heldByAnotherCopy = slot != 0 && slot != ::getpid() && IsRunningCopy(slot);
        if (!heldByAnotherCopy) {
            slot = processID;
            if (::pwrite(info.fd(), slots.data(), sizeof slots, 0) != static_cast<ssize_t>(sizeof slots))
                slots = readSlots(info.fd());
        }
    }
    // Counts the slots as read or written above; with a file that could not be opened both are
    // still 0, and so is the answer.
    int set = 0;
    for (const std::int32_t slot : slots)
        set += slot != 0 ? 1 : 0;
    return set;
}

std::optional<std::int32_t> ClaimRoleSlot(int launchMode, const std::filesystem::path& file)
{
    // The exclusive lock is gone when this call returns. It has to be, since flock treats a second
    // descriptor as a rival even within one process, and the read below opens its own.
    mfp_Util_OverwritePID_INFO(static_cast<std::int32_t>(::getpid()), launchMode, file);
    std::int32_t userInterface = 0, pushScan = 0;
    if (mfp_Util_ReadPID_INFO(&userInterface, &pushScan, file) != platform::noErr)
        return std::nullopt;
    const std::int32_t holder = launchMode == 1 ? pushScan : userInterface;
    return holder == ::getpid() || IsRunningCopy(holder) ? holder : 0;
}

std::chrono::system_clock::time_point OwnStartTime()
{
    const auto now = std::chrono::system_clock::now();
    // The start is counted in clock ticks since boot: its age is the time since boot less that.
    std::ifstream file("/proc/self/stat");
    std::string stat;
    std::getline(file, stat);
    // The program name stands in parentheses and may itself hold spaces or ")", so fields are
    // counted from the last ")".
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos)
        return now;
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string field;
    // The start time is the 22nd field; the name was the 2nd.
    for (int index = 3; index <= 22 && fields >> field; ++index) { }
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    timespec sinceBoot {};
    char* end = nullptr;
    const unsigned long long startTicks = std::strtoull(field.c_str(), &end, 10);
    // Too few fields, no digits or a failed clock all fall back to the current time.
    // CLOCK_BOOTTIME includes time spent suspended, as the start tick does.
    if (!fields || end == field.c_str() || ticksPerSecond <= 0 || ::clock_gettime(CLOCK_BOOTTIME, &sinceBoot) != 0)
        return now;
    // With 100 ticks per second, 250000 ticks are 2500000 ms, or 2500 s after boot; at 2530 s
    // since boot the process started 30 s ago.
    const auto started = std::chrono::milliseconds(startTicks * 1000 / static_cast<unsigned long long>(ticksPerSecond));
    const auto up = std::chrono::seconds(sinceBoot.tv_sec) + std::chrono::nanoseconds(sinceBoot.tv_nsec);
    if (started > up)
        return now;
    return now - std::chrono::duration_cast<std::chrono::system_clock::duration>(up - started);
}

bool IsRunningCopy(pid_t pid)
{
    std::error_code ec;
    const auto ours = std::filesystem::read_symlink("/proc/self/exe", ec);
    return !ec && IsRunningProgram(pid, ours);
}

bool IsRunningProgram(pid_t pid, const std::filesystem::path& executable)
{
    // Signal 0 sends nothing and only tests whether the process can be signalled. IDs of 0 or less
    // are ruled out first because kill takes them as process groups.
    if (pid <= 0 || ::kill(pid, 0) != 0)
        return false;
    const std::filesystem::path proc = "/proc/" + std::to_string(pid);
    struct stat info { };
    if (::stat(proc.c_str(), &info) != 0 || info.st_uid != ::getuid())
        return false;
    std::error_code ec;
    const auto theirs = std::filesystem::read_symlink(proc / "exe", ec);
    if (ec)
        return false;
    // The link in /proc holds a resolved path, so `executable` is resolved too before the two are
    // compared.
    const auto wanted = std::filesystem::weakly_canonical(executable, ec);
    return !ec && theirs == wanted;
}

WorkFolderLease::WorkFolderLease(const std::filesystem::path& workFolder)
    : m_fd(::open((workFolder / ".copies.lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600))
{
    // Waits while another copy holds the lock exclusively. On failure the descriptor is dropped,
    // so held() is true only with the lock taken.
    if (m_fd >= 0 && ::flock(m_fd, LOCK_SH) != 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

WorkFolderLease::~WorkFolderLease()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool WorkFolderLease::tryBecomeLast()
{
    // Converts the lock on the same descriptor, which fails at once while another copy holds its
    // shared lock. On success it stays exclusive until the destructor closes the file.
    return m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
}

} // namespace core
