/*
 * Splits paths into a folder and an item name, steps such references through the folder tree, and
 * tests names and existence.
 */
#include "platform/classic/FileRef.h"

namespace platform {

FileRef FileRef::fromPath(const std::filesystem::path& path)
{
    // Normalising resolves ".." first, so "/a/b/../c" splits into "/a" and "c".
    std::filesystem::path clean = path.lexically_normal();
    if (clean.has_filename())
        return {clean.parent_path(), clean.filename().string()};
    // "folder/" names the folder itself.
    clean = clean.parent_path();
    // For "/a/b/" the parent is "/a/b", which splits into "/a" and "b".
    return {clean.parent_path(), clean.filename().string()};
}

bool FileRef::exists() const
{
    if (isNone())
        return false;
    std::error_code ec;
    // The link itself is examined, so a dangling link still counts as existing.
    return std::filesystem::exists(std::filesystem::symlink_status(path(), ec));
}

void FileRef::openFolder()
{
    if (!name.empty()) {
        parent /= name;
        name.clear();
    }
}

void FileRef::moveToUpperFolder()
{
    name.clear();
    parent = parent.parent_path();
}

bool IsSingleNameComponent(std::string_view name)
{
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos &&
        name != "." && name != "..";
}

OSErr CheckExists(const FileRef& ref)
{
    return ref.exists() ? noErr : fnfErr;
}

} // namespace platform
