/*
 * Works out the user's runtime, work and configuration folders, and makes or removes private ones.
 * The path functions create nothing; that is a separate call. Both Ensure functions go through
 * ensureOwnFolder and differ in what happens to a folder others may enter, and in logging.
 * RemoveTree stands apart: it judges its target by the text of the path first, then by what is on
 * disk.
 */
#include "platform/foundation/PrivateFolder.h"

#include "platform/foundation/Logging.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// HOME counts as unset when empty, else the paths below it would become relative.
std::filesystem::path homeFolder()
{
    const char* home = std::getenv("HOME");
    return home && *home ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
}

std::filesystem::path xdgFolder(const char* variable, const char* fallbackBelowHome)
{
    const char* value = std::getenv(variable);
    // The XDG rules ignore relative paths.
    if (value && *value == '/')
        return value;
    return homeFolder() / fallbackBelowHome;
}

enum class OpenToOthers { Close, Refuse };

struct FolderCheck {
    OSErr error = noErr;
    QString reason; // why the folder is not used
};

FolderCheck failure(int error)
{
    return {ToOSErr(error), QString::fromLocal8Bit(std::strerror(error))};
}

FolderCheck ensureOwnFolder(const std::filesystem::path& folder, OpenToOthers openToOthers)
{
    std::error_code ec;
    if (folder.has_parent_path())
        std::filesystem::create_directories(folder.parent_path(), ec);
    // EEXIST goes on, since the tests below decide whether what is there may be used. A new folder
    // starts at 0700, so it is at no time open to others.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return failure(errno);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP)
            return {permErr, QStringLiteral("it is a symbolic link")};
        if (errno == ENOTDIR)
            return {permErr, QStringLiteral("it is not a folder")};
        return failure(errno);
    }
    struct stat info { };
    FolderCheck check;
    // Ownership comes before the mode, so fchmod is tried only on a folder of this user. Mode 0750
    // has 050 outside the owner's bits and is refused or closed, as openToOthers says; 0500 has
    // none and is set to 0700 in either case.
    if (::fstat(fd, &info) != 0)
        check = failure(errno);
    else if (info.st_uid != ::getuid())
        check = {permErr, QStringLiteral("it belongs to user %1").arg(info.st_uid)};
    else if ((info.st_mode & 077) != 0 && openToOthers == OpenToOthers::Refuse)
        check = {
            permErr, QStringLiteral("other users may enter it (mode %1)").arg(info.st_mode & 0777, 4, 8, QChar('0'))};
    else if ((info.st_mode & 0777) != 0700 && ::fchmod(fd, 0700) != 0)
        check = failure(errno);
    ::close(fd);
    return check;
}

bool firstRefusalOf(const std::filesystem::path& folder)
{
    static std::mutex mutex;
    static std::set<std::string> refused;
    std::lock_guard lock(mutex);
    // insert reports whether the path was new. Paths are compared as text, so another spelling of
    // the same folder is logged again.
    return refused.insert(folder.string()).second;
}

} // namespace

OSErr EnsurePrivateFolder(const std::filesystem::path& folder)
{
    return ensureOwnFolder(folder, OpenToOthers::Close).error;
}

OSErr EnsurePrivateSharedFolder(const std::filesystem::path& folder)
{
    const FolderCheck check = ensureOwnFolder(folder, OpenToOthers::Refuse);
    if (check.error != noErr && !check.reason.isEmpty() && firstRefusalOf(folder))
        qCWarning(lcFoundation).noquote()
            << QStringLiteral("not using %1: %2; it must be a folder of this user that no one else may enter")
                   .arg(QString::fromStdString(folder.string()), check.reason);
    return check.error;
}

std::filesystem::path RuntimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return RuntimeFolderFrom(runtime ? runtime : "");
}

std::filesystem::path RuntimeFolderFrom(std::string_view xdgRuntimeDir)
{
    if (xdgRuntimeDir.starts_with('/'))
        return std::filesystem::path(xdgRuntimeDir) / "orvello";
    // The user id keeps users apart in the shared /tmp, as in /tmp/orvello-1000.
    return std::filesystem::path("/tmp") / ("orvello-" + std::to_string(::getuid()));
}

std::filesystem::path WorkFolder()
{
    return xdgFolder("XDG_CACHE_HOME", ".cache") / "orvello" / "work";
}

std::filesystem::path ConfigFolder()
{
    return xdgFolder("XDG_CONFIG_HOME", ".config") / "orvello";
}

OSErr RemoveTree(const std::filesystem::path& root, const std::filesystem::path& within)
{
    const auto target = root.lexically_normal();
    const auto base = within.lexically_normal();
    const auto relative = target.lexically_relative(base);
    // With within as /a/work, the root /a/work/../b normalizes to /a/b and gives ../b, which is
    // refused. The folder within itself gives a dot, and an absolute path against a relative one
    // gives an empty result.
    if (relative.empty() || relative == "." || *relative.begin() == "..")
        return paramErr;
    std::error_code ec;
    // symlink_status looks at the entry itself, so a link to a folder is not taken for a folder.
    const auto status = std::filesystem::symlink_status(target, ec);
    if (ec)
        return ToOSErr(ec.value());
    if (status.type() == std::filesystem::file_type::not_found)
        return fnfErr;
    if (status.type() != std::filesystem::file_type::directory)
        return paramErr;
    // remove_all removes links themselves and never descends through them.
    std::filesystem::remove_all(target, ec);
    return ec ? ToOSErr(ec.value()) : noErr;
}

} // namespace platform
