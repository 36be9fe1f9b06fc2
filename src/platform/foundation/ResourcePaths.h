#pragma once

#include <filesystem>

namespace platform {

// The folder of the program's read-only data (strings, models, images, SANE
// configuration): $ORVELLO_RESOURCE_DIR when set, else <prefix>/share/orvello
// beside the installed executable, else the source tree's resources folder.
std::filesystem::path ResourceDir();

} // namespace platform
