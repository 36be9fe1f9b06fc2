#include "core/launch/PushScanQueue.h"

#include "core/launch/ProcessInfo.h"
#include "core/launch/ProcessRoles.h"
#include "platform/foundation/PrivateFolder.h"

#include <QLoggingCategory>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace core {
namespace {

Q_LOGGING_CATEGORY(lcQueue, "orvello.launch.queue")

// A copy that passed its turn on holds the queue until it ends; ending takes moments.
constexpr auto kQueueLockPatience = std::chrono::seconds(10);
constexpr std::size_t kKeyDigits = 20;

std::filesystem::path queueFolder(const std::filesystem::path& requestFolder)
{
    return requestFolder / "queue";
}

std::int64_t nowNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Entries are named "<key>.<request name>", the key being the time they were
// queued in nanoseconds, zero-padded: the names sort in the order of arrival.
std::string entryName(const std::filesystem::path& request)
{
    char key[kKeyDigits + 1] = {};
    std::snprintf(key, sizeof key, "%020lld", static_cast<long long>(nowNanoseconds()));
    return std::string(key) + "." + request.filename().string();
}

std::optional<std::int64_t> keyOf(const std::string& name)
{
    if (name.size() <= kKeyDigits + 1 || name[kKeyDigits] != '.' ||
        !std::all_of(name.begin(), name.begin() + kKeyDigits, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoll(name.substr(0, kKeyDigits));
}

// "ORPS.<time>.plist" queued under key K is carried out as "ORPS.<time>.K.plist":
// the push-scan folder named after it is the press's own.
std::string takenName(const std::string& entry)
{
    const std::string request = entry.substr(kKeyDigits + 1);
    const std::string stem = request.ends_with(".plist") ? request.substr(0, request.size() - 6) : request;
    return stem + "." + entry.substr(0, kKeyDigits) + ".plist";
}

// The queue's lock, shared by everyone who queues, takes or passes a turn on.
class QueueLock {
public:
    explicit QueueLock(const std::filesystem::path& requestFolder)
        : m_fd(::open((requestFolder / "queue.lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600))
    {
        const auto giveUp = std::chrono::steady_clock::now() + kQueueLockPatience;
        while (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= giveUp) {
                qCWarning(lcQueue) << "the queue of presses stays locked";
                ::close(m_fd);
                m_fd = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~QueueLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    QueueLock(const QueueLock&) = delete;
    QueueLock& operator=(const QueueLock&) = delete;
    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

bool readyFolders(const std::filesystem::path& requestFolder)
{
    return platform::EnsurePrivateSharedFolder(requestFolder) == platform::noErr &&
        platform::EnsurePrivateFolder(queueFolder(requestFolder)) == platform::noErr &&
        platform::EnsurePrivateFolder(requestFolder / "taken") == platform::noErr;
}

pid_t runningPushScanCopy()
{
    std::int32_t userInterface = 0, pushScan = 0;
    if (mfp_Util_ReadPID_INFO(&userInterface, &pushScan) != platform::noErr)
        return 0;
    return pushScan > 0 && IsRunningCopy(pushScan) ? pushScan : 0;
}

bool enqueue(const std::filesystem::path& request, const std::filesystem::path& requestFolder)
{
    const auto destination = queueFolder(requestFolder) / entryName(request);
    if (::rename(request.c_str(), destination.c_str()) == 0)
        return true;
    qCWarning(lcQueue) << "cannot queue" << request.c_str() << ":" << std::strerror(errno);
    return false;
}

// The oldest waiting press that can be carried out, moved into "taken";
// presses that waited too long or cannot be read are dropped.
std::optional<PushScanRequest> takeOldest(
    const std::filesystem::path& requestFolder, const std::filesystem::path& databaseFolder)
{
    const std::int64_t oldestAllowed = nowNanoseconds() - std::int64_t(kMaxPressWaitSeconds) * 1000000000;
    for (const auto& entry : WaitingPresses(requestFolder)) {
        const std::string name = entry.filename().string();
        const auto request = ReadPushScanFile(entry, databaseFolder);
        if (!request || *keyOf(name) < oldestAllowed) {
            qCWarning(lcQueue) << "dropping the press" << entry.c_str() << "(unreadable or waited too long)";
            std::error_code ec;
            std::filesystem::remove(entry, ec);
            continue;
        }
        const auto taken = requestFolder / "taken" / takenName(name);
        if (::rename(entry.c_str(), taken.c_str()) != 0) {
            qCWarning(lcQueue) << "cannot take the press" << entry.c_str() << ":" << std::strerror(errno);
            return std::nullopt;
        }
        PushScanRequest result = *request;
        result.path = taken;
        return result;
    }
    return std::nullopt;
}

} // namespace

bool StartedOnWaitingPresses(const std::vector<std::string>& arguments)
{
    return std::find(arguments.begin(), arguments.end(), kQueuedPressArgument) != arguments.end();
}

std::vector<std::filesystem::path> WaitingPresses(const std::filesystem::path& requestFolder)
{
    std::vector<std::filesystem::path> entries;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(queueFolder(requestFolder), ec)) {
        if (entry.is_regular_file(ec) && !entry.is_symlink(ec) && keyOf(entry.path().filename().string()))
            entries.push_back(entry.path());
    }
    std::sort(entries.begin(), entries.end(),
        [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    return entries;
}

bool QueuePushScanRequest(const PushScanRequest& taken, const std::filesystem::path& requestFolder)
{
    if (!readyFolders(requestFolder))
        return false;
    const QueueLock lock(requestFolder);
    if (!enqueue(taken.path, requestFolder))
        return false;
    // Without the lock a running copy may be past its last look at the queue.
    return lock.held() && runningPushScanCopy() != 0;
}

std::optional<PushScanRequest> TakePushScanTurn(const std::optional<PushScanRequest>& own,
    const std::filesystem::path& requestFolder, const std::filesystem::path& databaseFolder)
{
    if (!readyFolders(requestFolder))
        return own;
    const QueueLock lock(requestFolder);
    if (!lock.held())
        return own;
    mfp_Util_OverwritePID_INFO(static_cast<std::int32_t>(::getpid()), 1);
    std::int32_t userInterface = 0, pushScan = 0;
    const bool claimed = mfp_Util_ReadPID_INFO(&userInterface, &pushScan) == platform::noErr && pushScan == ::getpid();
    // A press that finds nobody waiting before it goes ahead under its own name.
    if (own && claimed && WaitingPresses(requestFolder).empty())
        return own;
    if (own && !enqueue(own->path, requestFolder))
        return claimed ? own : std::nullopt;
    if (!claimed) {
        qCInfo(lcQueue) << "a push-scan copy runs: this press waits for it";
        return std::nullopt;
    }
    auto next = takeOldest(requestFolder, databaseFolder);
    if (!next)
        mfp_Util_OverwritePID_INFO(0, 1);
    return next;
}

void PassPushScanTurnOn(const std::filesystem::path& requestFolder)
{
    // Held until the process ends, which lets go of it: a press queued from
    // now on would wait for nobody, so its sender starts a copy on it.
    static QueueLock* held = nullptr;
    if (held)
        return;
    held = new QueueLock(requestFolder);
    if (WaitingPresses(requestFolder).empty())
        return;
    if (!StartOwnCopy({QString::fromLatin1(kQueuedPressArgument)}))
        qCWarning(lcQueue) << "could not start a copy on the waiting presses";
    else
        qCInfo(lcQueue) << "started a copy on the next waiting press";
}

} // namespace core
