#include "platform/foundation/PrivateFolder.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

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

} // namespace

OSErr EnsurePrivateFolder(const std::filesystem::path& folder)
{
    std::error_code ec;
    if (folder.has_parent_path())
        std::filesystem::create_directories(folder.parent_path(), ec);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return ToOSErr(errno);
    struct stat info { };
    if (::lstat(folder.c_str(), &info) != 0)
        return ToOSErr(errno);
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return permErr;
    if ((info.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0)
        return ToOSErr(errno);
    return noErr;
}

std::filesystem::path RuntimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/')
        return std::filesystem::path(runtime) / "orvello";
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
    if (relative.empty() || relative == "." || *relative.begin() == "..")
        return paramErr;
    std::error_code ec;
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
