/*
 * Finds the data folder, reading the environment variable on each call but working out the
 * fallback once per process.
 */
#include "platform/foundation/ResourcePaths.h"

#include <cstdlib>
#include <system_error>

namespace platform {

std::filesystem::path ResourceDir()
{
    if (const char* overridden = std::getenv("ORVELLO_RESOURCE_DIR"); overridden && *overridden)
        return overridden;
    // Looked up once: every picture and string table of the start asks.
    static const std::filesystem::path beside = [] {
        std::error_code ec;
        const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (!ec) {
            // An executable in /usr/bin gives /usr/share/orvello; if that is no folder, the source
            // tree's folder is used.
            const auto installed = exe.parent_path().parent_path() / "share" / "orvello";
            if (std::filesystem::is_directory(installed, ec))
                return installed;
        }
        return std::filesystem::path(ORVELLO_SOURCE_RESOURCE_DIR);
    }();
    return beside;
}

} // namespace platform
