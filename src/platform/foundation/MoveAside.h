#pragma once

#include <filesystem>

namespace platform {

// Renames `path` (whatever it is; a link is renamed, not followed) to
// "<name>.<label>-<yyyyMMdd-HHmmss>" beside it, numbered when that name is
// taken, never over another item. Answers the new path; empty when it could
// not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& path, const char* label);

// Moves aside whatever stands where `folder` or one of its parents below
// `root` should be a folder (a file, a link, a socket …), so that the folders
// can be made. Answers whether something was moved; each move is logged.
bool MoveAsideWhatIsNoFolder(const std::filesystem::path& folder, const std::filesystem::path& root);

} // namespace platform
