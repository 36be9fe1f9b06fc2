/*
 * Opens the folders of a walk one component at a time and names the folders found in them relative
 * to an open ancestor, so that no system call needs the whole path. Jobs share the ancestor's
 * descriptor, which closes when the last of them goes.
 */
#include "search/FolderJob.h"

#include <atomic>
#include <fcntl.h>
#include <unistd.h>

namespace seekora {

namespace {

// Folders held open by the walks of this process, beyond those a thread lists.
constexpr int kMaxHeldFolders = 32;
std::atomic<int> g_heldFolders {0};

constexpr int kOpenFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

} // namespace

HeldFolder::HeldFolder(int fd)
    : m_fd(fd)
{
    ++g_heldFolders;
}

HeldFolder::~HeldFolder()
{
    ::close(m_fd);
    --g_heldFolders;
}

int OpenFolder(const FolderJob& job)
{
    if (!job.base)
        return ::open(job.path.c_str(), kOpenFlags);
    int fd = -1;
    std::string component;
    size_t start = 0;
    // For rel "a/b", a is opened from the base and b from a; a is closed once b has been tried, so
    // one descriptor at most is left to the caller.
    for (;;) {
        const size_t slash = job.rel.find('/', start);
        component.assign(job.rel, start, slash == std::string::npos ? std::string::npos : slash - start);
        const int next = ::openat(fd >= 0 ? fd : job.base->fd(), component.c_str(), kOpenFlags | O_NOFOLLOW);
        if (fd >= 0)
            ::close(fd);
        fd = next;
        if (fd < 0 || slash == std::string::npos)
            return fd;
        start = slash + 1;
    }
}

FolderJob SubFolders::job(std::string_view name, std::string path)
{
    if (!m_holdTried) {
        m_holdTried = true;
        // A folder opened by its full path is always held: its sub-folders have no other base.
        if (!m_parent.base || g_heldFolders.load() < kMaxHeldFolders) {
            // A duplicate, because the listing's own descriptor is closed when the listing ends,
            // while queued jobs may still need the folder.
            const int fd = ::fcntl(m_parentFd, F_DUPFD_CLOEXEC, 0);
            if (fd >= 0)
                m_held = std::make_shared<const HeldFolder>(fd);
        }
    }
    if (m_held)
        return {false, m_held, std::string(name), std::move(path)};
    if (!m_parent.base)
        return {false, nullptr, path, path};
    std::string rel;
    rel.reserve(m_parent.rel.size() + 1 + name.size());
    rel.append(m_parent.rel).append("/").append(name);
    return {false, m_parent.base, std::move(rel), std::move(path)};
}

} // namespace seekora
