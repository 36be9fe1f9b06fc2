#include "platform/foundation/SafeFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

mode_t DefaultFileMode()
{
    static const mode_t mode = [] {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("Umask:", 0) == 0)
                return static_cast<mode_t>(0666 & ~std::stoul(line.substr(6), nullptr, 8));
        }
        return static_cast<mode_t>(0644);
    }();
    return mode;
}

std::optional<TempFile> TempFile::create(const std::filesystem::path& folder, OSErr* error)
{
    std::string pattern = (folder / ".orvello-XXXXXX.tmp").string();
    const int fd = mkostemps(pattern.data(), 4, O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = ToOSErr(errno);
        return std::nullopt;
    }
    if (error)
        *error = noErr;
    return TempFile(fd, pattern);
}

TempFile::TempFile(int fd, std::filesystem::path path)
    : m_fd(fd)
    , m_path(std::move(path))
    , m_mode(DefaultFileMode())
{
}

TempFile::TempFile(TempFile&& other) noexcept
    : m_fd(other.m_fd)
    , m_path(std::move(other.m_path))
    , m_mode(other.m_mode)
    , m_flushOnCommit(other.m_flushOnCommit)
    , m_committed(other.m_committed)
{
    other.m_fd = -1;
    other.m_committed = true;
}

TempFile::~TempFile()
{
    discard();
}

void TempFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_committed && !m_path.empty()) {
        ::unlink(m_path.c_str());
        m_committed = true;
    }
}

OSErr TempFile::write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(m_fd, bytes.data(), bytes.size());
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
    if (m_fd < 0) // already flushed and closed by an earlier commit that found the name taken
        return m_committed ? paramErr : noErr;
    if (::fchmod(m_fd, m_mode) != 0 || (m_flushOnCommit && ::fsync(m_fd) != 0)) {
        const OSErr error = ToOSErr(errno);
        discard();
        return error;
    }
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        const OSErr error = ToOSErr(errno);
        discard();
        return error;
    }
    return noErr;
}

OSErr TempFile::commitNoReplace(const std::filesystem::path& finalPath)
{
    if (const OSErr error = finish(); error != noErr)
        return error;
    const OSErr error = RenameNoReplace(m_path, finalPath);
    if (error == noErr)
        m_committed = true;
    // On dupFNErr the temporary file stays for another try with the next name.
    else if (error != dupFNErr)
        discard();
    return error;
}

OSErr TempFile::commitReplacing(const std::filesystem::path& finalPath)
{
    if (const OSErr error = finish(); error != noErr)
        return error;
    if (::rename(m_path.c_str(), finalPath.c_str()) != 0) {
        const OSErr error = ToOSErr(errno);
        discard();
        return error;
    }
    m_committed = true;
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

template <typename Commit>
OSErr writeThroughTemp(const std::filesystem::path& finalPath, std::string_view bytes, mode_t mode, Commit commit)
{
    OSErr error = noErr;
    auto file = TempFile::create(finalPath.parent_path().empty() ? "." : finalPath.parent_path(), &error);
    if (!file)
        return error;
    if (mode != 0)
        file->setMode(mode);
    if (error = file->write(bytes); error != noErr)
        return error;
    return commit(*file);
}

} // namespace

OSErr WriteFileNoReplace(const std::filesystem::path& finalPath, std::string_view bytes, mode_t mode)
{
    return writeThroughTemp(finalPath, bytes, mode, [&](TempFile& file) { return file.commitNoReplace(finalPath); });
}

OSErr WriteFileReplacing(const std::filesystem::path& finalPath, std::string_view bytes, mode_t mode)
{
    return writeThroughTemp(finalPath, bytes, mode, [&](TempFile& file) { return file.commitReplacing(finalPath); });
}

} // namespace platform
