#include "platform/foundation/TempItems.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

namespace {

constexpr std::string_view kPrefix = ".orvello-";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::string_view kNameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kRandomLength = 6;
constexpr int kAttempts = 100;
constexpr size_t kLongestOldExtension = 5;

// When this copy of the program was loaded: the items of the older kind
// (see isOldItemName) that are newer may belong to a copy running now.
const struct timespec loadedAt = [] {
    struct timespec now { };
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}();

std::string freshName()
{
    std::string name(kPrefix);
    for (size_t i = 0; i < kRandomLength; ++i)
        name += kNameCharacters[arc4random_uniform(kNameCharacters.size())];
    name += kSuffix;
    return name;
}

bool randomPartOk(std::string_view name)
{
    return name.size() > kPrefix.size() + kRandomLength && name.starts_with(kPrefix) &&
        name.substr(kPrefix.size(), kRandomLength).find_first_not_of(kNameCharacters) == std::string_view::npos;
}

// ".orvello-XXXXXX" with a picture's or a PDF's extension: the temporaries
// earlier versions put beside a saved file, unlocked (a copy being written,
// or a second name of the PDF pages were appended to).
bool isOldItemName(std::string_view name)
{
    if (!randomPartOk(name))
        return false;
    const std::string_view extension = name.substr(kPrefix.size() + kRandomLength);
    return extension.size() >= 2 && extension.size() <= kLongestOldExtension + 1 && extension[0] == '.' &&
        extension != kSuffix && extension.substr(1).find_first_not_of(kNameCharacters) == std::string_view::npos;
}

bool olderThanLoad(const struct stat& info)
{
    return info.st_mtim.tv_sec < loadedAt.tv_sec ||
        (info.st_mtim.tv_sec == loadedAt.tv_sec && info.st_mtim.tv_nsec < loadedAt.tv_nsec);
}

bool sameItem(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Takes the lock on a just-made item; false when a sweep took it away before
// the lock was ours. Where the file system has no flock, nobody can take
// the lock either and no sweep removes the item.
bool lockFresh(int fd)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return false;
    struct stat info { };
    return ::fstat(fd, &info) == 0 && info.st_nlink > 0;
}

// The names in the folder open as `fd`, but for "." and "..".
std::vector<std::string> namesIn(int fd)
{
    std::vector<std::string> names;
    const int listing = ::dup(fd);
    DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!dir) {
        if (listing >= 0)
            ::close(listing);
        return names;
    }
    ::rewinddir(dir); // the duplicate shares the position of `fd`
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(dir);
    return names;
}

// Removes what the folder open as `fd` holds, but for folders within.
void emptyFolder(int fd)
{
    for (const std::string& name : namesIn(fd))
        ::unlinkat(fd, name.c_str(), 0);
}

void sweepOne(int folderFd, const std::string& name, bool oldKind)
{
    struct stat seen { };
    if (::fstatat(folderFd, name.c_str(), &seen, AT_SYMLINK_NOFOLLOW) != 0 || seen.st_uid != ::geteuid() ||
        !(S_ISREG(seen.st_mode) || S_ISDIR(seen.st_mode)))
        return;
    if (oldKind && (!S_ISREG(seen.st_mode) || !olderThanLoad(seen)))
        return;
    const int fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat held { };
    struct stat now { };
    // Removed only while locked by us and still under its name: its maker
    // takes the lock right after making it and makes another when it finds it gone.
    if (::fstat(fd, &held) == 0 && sameItem(held, seen) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folderFd, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && sameItem(now, held)) {
        if (S_ISDIR(held.st_mode)) {
            emptyFolder(fd);
            ::unlinkat(folderFd, name.c_str(), AT_REMOVEDIR);
        } else {
            ::unlinkat(folderFd, name.c_str(), 0);
        }
    }
    ::close(fd);
}

} // namespace

bool IsTempItemName(std::string_view name)
{
    return name.size() == kPrefix.size() + kRandomLength + kSuffix.size() && name.ends_with(kSuffix) &&
        randomPartOk(name);
}

int MakeUnderFreshTempName(const std::filesystem::path& folder,
    const std::function<int(const std::filesystem::path&)>& make, std::filesystem::path* made)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        *made = folder / freshName();
        const int result = make(*made);
        if (result >= 0 || errno != EEXIST)
            return result;
    }
    errno = EEXIST;
    return -1;
}

int MakeLockedTempItem(const std::filesystem::path& folder,
    const std::function<int(const std::filesystem::path&)>& make, std::filesystem::path* made)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int fd = MakeUnderFreshTempName(folder, make, made);
        if (fd < 0 || lockFresh(fd))
            return fd;
        ::close(fd);
    }
    errno = EAGAIN;
    return -1;
}

void SweepTempItems(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    for (const std::string& name : namesIn(fd)) {
        if (IsTempItemName(name))
            sweepOne(fd, name, false);
        else if (isOldItemName(name))
            sweepOne(fd, name, true);
    }
    ::close(fd);
}

std::optional<TempFolder> TempFolder::create(const std::filesystem::path& parent, OSErr* error)
{
    std::filesystem::path path;
    const int fd = MakeLockedTempItem(
        parent,
        [](const std::filesystem::path& candidate) {
            if (::mkdir(candidate.c_str(), 0700) != 0)
                return -1;
            const int opened = ::open(candidate.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            // Swept away at once: try another name.
            if (opened < 0 && errno == ENOENT)
                errno = EEXIST;
            return opened;
        },
        &path);
    if (fd < 0) {
        *error = ToOSErr(errno);
        return std::nullopt;
    }
    *error = noErr;
    return TempFolder(fd, std::move(path));
}

TempFolder::TempFolder(int fd, std::filesystem::path path)
    : m_fd(fd)
    , m_path(std::move(path))
{
}

TempFolder::TempFolder(TempFolder&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
    , m_path(std::move(other.m_path))
{
}

TempFolder::~TempFolder()
{
    if (m_fd < 0)
        return;
    emptyFolder(m_fd);
    ::rmdir(m_path.c_str());
    ::close(m_fd);
}

} // namespace platform
