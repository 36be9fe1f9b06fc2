#include "platform/foundation/ResourcePaths.h"

#include <cstdlib>
#include <system_error>

namespace platform {

std::filesystem::path ResourceDir()
{
    if (const char* overridden = std::getenv("ORVELLO_RESOURCE_DIR"); overridden && *overridden)
        return overridden;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto installed = exe.parent_path().parent_path() / "share" / "orvello";
        if (std::filesystem::is_directory(installed, ec))
            return installed;
    }
    return ORVELLO_SOURCE_RESOURCE_DIR;
}

} // namespace platform
