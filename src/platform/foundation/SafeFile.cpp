#include "platform/foundation/SafeFile.h"

#include "platform/foundation/TempItems.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

mode_t DefaultFileMode()
{
    // Read each time: the umask may change while the program runs, and
    // umask(2) itself cannot be read without setting it (a race with threads).
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(0666 & ~std::stoul(line.substr(6), nullptr, 8));
    }
    return static_cast<mode_t>(0644);
}

namespace {

constexpr int kMostLinksFollowed = 40;

std::atomic<bool> unnamedFilesAllowed {true};

// The room a test's stand-in disk has left; negative: the real disk.
std::atomic<std::int64_t> diskRoomForTests {-1};

std::filesystem::path folderOrCurrent(const std::filesystem::path& folder)
{
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// The end of the chain of symbolic links that starts at `file`, with what
// `lstat` says of it; `exists` is false when nothing is there yet.
OSErr followLinks(std::filesystem::path file, std::filesystem::path* end, struct stat* info, bool* exists)
{
    for (int hop = 0; hop <= kMostLinksFollowed; ++hop) {
        if (::lstat(file.c_str(), info) != 0) {
            if (errno != ENOENT)
                return ToOSErr(errno);
            *exists = false;
            *end = file;
            return noErr;
        }
        if (!S_ISLNK(info->st_mode)) {
            *exists = true;
            *end = file;
            return noErr;
        }
        std::error_code status;
        const auto next = std::filesystem::read_symlink(file, status);
        if (status)
            return ToOSErr(status.value());
        file = next.is_absolute() ? next : folderOrCurrent(file.parent_path()) / next;
    }
    return ToOSErr(ELOOP);
}

bool inGroup(gid_t group)
{
    if (group == ::getegid())
        return true;
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(static_cast<size_t>(std::max(count, 0)));
    const int listed = ::getgroups(count, groups.data());
    return listed > 0 && std::find(groups.begin(), groups.begin() + listed, group) != groups.begin() + listed;
}

// Decided from the owner and the mode bits rather than by access(2), so that
// a file without the write bit is left alone by root too.
bool userMayWrite(const struct stat& info)
{
    if (info.st_uid == ::geteuid())
        return info.st_mode & S_IWUSR;
    if (inGroup(info.st_gid))
        return info.st_mode & S_IWGRP;
    return info.st_mode & S_IWOTH;
}

// Gives the unnamed file open as `fd` the name `name`; never replaces (EEXIST).
int linkUnnamed(int fd, const std::filesystem::path& name)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    if (errno != ENOENT)
        return -1;
    // Without /proc, by the descriptor itself (which takes privilege).
    return ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
}

} // namespace

void TempFile::setUnnamedFilesAllowed(bool allowed)
{
    unnamedFilesAllowed = allowed;
}

std::optional<TempFile> TempFile::create(const std::filesystem::path& folder, OSErr* error)
{
    const auto where = folderOrCurrent(folder);
    auto fail = [&](int reason) -> std::optional<TempFile> {
        if (error)
            *error = ToOSErr(reason);
        return std::nullopt;
    };
    std::filesystem::path path;
    int fd = -1;
    if (unnamedFilesAllowed) {
        fd = ::open(where.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        // Locked for the moment a replacing commit gives it a temporary name.
        if (fd >= 0)
            ::flock(fd, LOCK_EX | LOCK_NB);
        else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return fail(errno);
    }
    if (fd < 0) {
        fd = MakeLockedTempItem(
            where,
            [](const std::filesystem::path& candidate) {
                return ::open(candidate.c_str(), O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0600);
            },
            &path);
        if (fd < 0)
            return fail(errno);
    }
    SweepTempItems(where);
    if (error)
        *error = noErr;
    return TempFile(fd, where, std::move(path));
}

std::optional<TempFile> TempFile::replacing(const std::filesystem::path& file, OSErr* error)
{
    std::filesystem::path target;
    struct stat info { };
    bool exists = false;
    OSErr resolved = followLinks(file, &target, &info, &exists);
    if (resolved == noErr && exists && !userMayWrite(info))
        resolved = permErr;
    if (resolved != noErr) {
        if (error)
            *error = resolved;
        return std::nullopt;
    }
    auto temp = create(target.parent_path(), error);
    if (!temp)
        return std::nullopt;
    temp->m_replaces = std::move(target);
    if (exists)
        temp->m_mode = info.st_mode & 07777;
    return temp;
}

TempFile::TempFile(int fd, std::filesystem::path folder, std::filesystem::path path)
    : m_fd(fd)
    , m_folder(std::move(folder))
    , m_path(std::move(path))
    , m_mode(DefaultFileMode())
{
}

TempFile::TempFile(TempFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
    , m_folder(std::move(other.m_folder))
    , m_path(std::move(other.m_path))
    , m_replaces(std::move(other.m_replaces))
    , m_mode(other.m_mode)
    , m_flushOnCommit(other.m_flushOnCommit)
    , m_finished(other.m_finished)
    , m_committed(std::exchange(other.m_committed, true))
{
}

TempFile::~TempFile()
{
    discard();
}

void TempFile::discard()
{
    // Removed while still locked, so that no sweep takes a later item of the same name.
    if (!m_committed && !m_path.empty())
        ::unlink(m_path.c_str());
    m_committed = true;
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

std::size_t DiskRoomFor(std::size_t wanted)
{
    std::int64_t room = diskRoomForTests.load();
    std::size_t granted = wanted;
    do {
        if (room < 0)
            return wanted;
        granted = static_cast<std::size_t>(std::min<std::uint64_t>(wanted, static_cast<std::uint64_t>(room)));
    } while (!diskRoomForTests.compare_exchange_weak(room, room - static_cast<std::int64_t>(granted)));
    return granted;
}

void SetDiskRoomForTests(std::optional<std::uint64_t> bytes)
{
    diskRoomForTests = bytes ? static_cast<std::int64_t>(std::min<std::uint64_t>(*bytes, INT64_MAX)) : -1;
}

OSErr TempFile::write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::size_t room = DiskRoomFor(bytes.size());
        if (room == 0)
            return ToOSErr(ENOSPC);
        const ssize_t written = ::write(m_fd, bytes.data(), room);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return ToOSErr(errno);
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return noErr;
}

OSErr TempFile::finish()
{
    if (m_fd < 0 || m_committed)
        return paramErr;
    if (m_finished) // an earlier commit found the name taken
        return noErr;
    // Closing a duplicate reports what closing the file would (network file
    // systems write back then) while the file stays open and locked.
    const auto closesCleanly = [](int copy) { return copy >= 0 && ::close(copy) == 0; };
    if (::fchmod(m_fd, m_mode) != 0 || (m_flushOnCommit && ::fsync(m_fd) != 0) || !closesCleanly(::dup(m_fd))) {
        const OSErr error = ToOSErr(errno);
        discard();
        return error;
    }
    m_finished = true;
    return noErr;
}

OSErr TempFile::commitNoReplace(const std::filesystem::path& finalPath)
{
    if (const OSErr error = finish(); error != noErr)
        return error;
    const OSErr error = m_path.empty() ? (linkUnnamed(m_fd, finalPath) == 0 ? noErr : ToOSErr(errno))
                                       : RenameNoReplace(m_path, finalPath);
    if (error == noErr) {
        m_committed = true;
        discard();
    } else if (error != dupFNErr) { // on dupFNErr the file stays for another try with the next name
        discard();
    }
    return error;
}

OSErr TempFile::commitReplacing()
{
    if (m_replaces.empty())
        return paramErr;
    if (const OSErr error = finish(); error != noErr)
        return error;
    // An unnamed file gets a temporary name first (it stays locked), to be renamed over the old one.
    if (m_path.empty() &&
        MakeUnderFreshTempName(
            m_folder, [&](const std::filesystem::path& name) { return linkUnnamed(m_fd, name); }, &m_path) != 0) {
        const OSErr error = ToOSErr(errno);
        m_path.clear();
        discard();
        return error;
    }
    if (::rename(m_path.c_str(), m_replaces.c_str()) != 0) {
        const OSErr error = ToOSErr(errno);
        discard();
        return error;
    }
    m_committed = true;
    discard();
    return noErr;
}

OSErr RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return noErr;
    if (errno != EINVAL && errno != ENOSYS)
        return ToOSErr(errno);
    // File systems such as vfat refuse the flag: claim the name, then rename over the claim.
    const int claim = ::open(to.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (claim < 0)
        return ToOSErr(errno);
    ::close(claim);
    if (::rename(from.c_str(), to.c_str()) != 0) {
        const OSErr error = ToOSErr(errno);
        ::unlink(to.c_str());
        return error;
    }
    return noErr;
}

namespace {

OSErr fill(TempFile& file, std::string_view bytes, mode_t mode)
{
    if (mode != 0)
        file.setMode(mode);
    return file.write(bytes);
}

} // namespace

OSErr WriteFileNoReplace(const std::filesystem::path& finalPath, std::string_view bytes, mode_t mode)
{
    OSErr error = noErr;
    auto file = TempFile::create(finalPath.parent_path(), &error);
    if (!file)
        return error;
    if (error = fill(*file, bytes, mode); error != noErr)
        return error;
    return file->commitNoReplace(finalPath);
}

OSErr WriteFileReplacing(const std::filesystem::path& finalPath, std::string_view bytes, mode_t mode)
{
    OSErr error = noErr;
    auto file = TempFile::replacing(finalPath, &error);
    if (!file)
        return error;
    if (error = fill(*file, bytes, mode); error != noErr)
        return error;
    return file->commitReplacing();
}

} // namespace platform
