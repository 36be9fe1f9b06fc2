#include "core/launch/SocketListener.h"

#include <QLoggingCategory>
#include <QSocketNotifier>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace core {
namespace {

Q_LOGGING_CATEGORY(lcListener, "orvello.launch.listener")

constexpr int kBacklog = 64;
// Taken at most this many connections per wake-up, so that a flood never starves the event loop.
constexpr int kAcceptsPerWakeUp = 64;

bool socketAddress(const std::filesystem::path& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    const std::string& text = path.native();
    if (text.empty() || text.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return true;
}

// Serialises the probe, the removal of a stale file and the new socket's
// bind between the processes that start at once: without it, one could
// remove the socket another has just made. Our processes hold it for
// microseconds; a holder that does not let go within a second is not waited for.
class ListenLock {
public:
    explicit ListenLock(const std::filesystem::path& socketPath)
        : m_fd(::open((socketPath.native() + ".lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600))
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= giveUp) {
                ::close(m_fd);
                m_fd = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~ListenLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ListenLock(const ListenLock&) = delete;
    ListenLock& operator=(const ListenLock&) = delete;
    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

int bindListening(const sockaddr_un& address)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

} // namespace

SocketState ProbeSocket(const std::filesystem::path& path)
{
    struct stat info { };
    if (::lstat(path.c_str(), &info) != 0)
        return errno == ENOENT ? SocketState::Absent : SocketState::Unknown;
    if (!S_ISSOCK(info.st_mode) || info.st_uid != ::getuid())
        return SocketState::Unknown;
    sockaddr_un address;
    if (!socketAddress(path, address))
        return SocketState::Unknown;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return SocketState::Unknown;
    int result = -1;
    do
        result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    while (result != 0 && errno == EINTR);
    const int error = result == 0 ? 0 : errno;
    ::close(fd);
    switch (error) {
    case 0:
    case EAGAIN: // the listener's queue is full: it is there, only busy
    case EINPROGRESS: return SocketState::Live;
    case ECONNREFUSED: return SocketState::Stale;
    case ENOENT: return SocketState::Absent;
    default: return SocketState::Unknown;
    }
}

SocketListener::SocketListener(std::function<bool()> makeRoom, QObject* parent)
    : QObject(parent)
    , m_makeRoom(std::move(makeRoom))
{
}

SocketListener::~SocketListener()
{
    close();
}

bool SocketListener::listen(const std::filesystem::path& path)
{
    close();
    sockaddr_un address;
    if (!socketAddress(path, address))
        return false;
    const ListenLock lock(path);
    if (!lock.held())
        return false;
    int fd = bindListening(address);
    if (fd < 0 && errno == EADDRINUSE) {
        const SocketState state = ProbeSocket(path);
        if (state == SocketState::Stale) {
            qCInfo(lcListener) << "replacing the socket left behind at" << path.c_str();
            ::unlink(path.c_str());
        }
        if (state == SocketState::Stale || state == SocketState::Absent)
            fd = bindListening(address);
        else
            errno = EADDRINUSE;
    }
    if (fd < 0) {
        qCInfo(lcListener) << "not listening at" << path.c_str() << ":" << std::strerror(errno);
        return false;
    }
    struct stat info { };
    if (::chmod(path.c_str(), 0600) != 0 || ::listen(fd, kBacklog) != 0 || ::lstat(path.c_str(), &info) != 0) {
        ::close(fd);
        ::unlink(path.c_str());
        return false;
    }
    m_path = path;
    m_fd = fd;
    m_device = info.st_dev;
    m_inode = info.st_ino;
    m_reserve = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    m_notifier = new QSocketNotifier(qintptr(m_fd), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SocketListener::acceptPending);
    return true;
}

void SocketListener::close()
{
    if (m_fd < 0)
        return;
    delete m_notifier;
    m_notifier = nullptr;
    {
        // Only the file this listener made: another process may listen there by now.
        const ListenLock lock(m_path);
        struct stat info { };
        if (::lstat(m_path.c_str(), &info) == 0 && info.st_dev == m_device && info.st_ino == m_inode)
            ::unlink(m_path.c_str());
    }
    ::close(m_fd);
    m_fd = -1;
    if (m_reserve >= 0)
        ::close(m_reserve);
    m_reserve = -1;
}

void SocketListener::acceptPending()
{
    for (int taken = 0; taken < kAcceptsPerWakeUp && m_fd >= 0; ++taken) {
        const int connection = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection >= 0) {
            Q_EMIT accepted(connection);
            continue;
        }
        switch (errno) {
        case EINTR:
        case ECONNABORTED: continue;
        case EMFILE:
        case ENFILE:
        case ENOBUFS:
        case ENOMEM:
            if (m_makeRoom())
                continue;
            // No descriptor left for it: the reserve makes room to take the
            // connection and close it at once, so that it does not wake us for ever.
            qCWarning(lcListener) << "no descriptor left for a connection at" << m_path.c_str();
            if (m_reserve >= 0) {
                ::close(m_reserve);
                if (const int refused = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC); refused >= 0)
                    ::close(refused);
                m_reserve = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            }
            return;
        default: return;
        }
    }
}

} // namespace core
