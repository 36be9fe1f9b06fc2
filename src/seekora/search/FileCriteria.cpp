/*
 * Decides which entries of a folder walk are search hits and which folders the walk may enter.
 * defaultFilter comes down to the kind of an entry, its extension and, for folders, the mount
 * check; keyword and modification date are separate tests on top. The mount check asks the kernel
 * first and falls back to comparing devices and then to the mount table. Nothing is cached, so
 * each answer reflects the file system at that moment, and an entry that cannot be examined is
 * generally left out.
 */
#include "search/FileCriteria.h"

#include "pdf/TextMatch.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace seekora {

namespace {

// A field of the mount table, where blanks, tabs, newlines and backslashes are
// written as three octal digits after a backslash.
std::string UnescapeMountField(std::string_view field)
{
    std::string text;
    text.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        // Three characters must follow the backslash. "\040" adds up to 0, 4, 32, which is a
        // blank; anything not octal is kept as it stands.
        if (field[i] == '\\' && i + 3 < field.size()) {
            int value = 0;
            bool octal = true;
            for (size_t k = 1; k <= 3; ++k) {
                const char digit = field[i + k];
                octal = octal && digit >= '0' && digit <= '7';
                value = value * 8 + (digit - '0');
            }
            if (octal) {
                text += static_cast<char>(value);
                // Together with the loop's own step this passes all four characters of the escape.
                i += 3;
                continue;
            }
        }
        text += field[i];
    }
    return text;
}

std::string ReadMountTable()
{
    std::string text;
    // If the table cannot be opened the text stays empty, and no path is then found in it.
    if (FILE* file = std::fopen("/proc/self/mountinfo", "re")) {
        char buffer[4096];
        size_t got = 0;
        // Files under /proc do not tell their size beforehand, so the table is read in pieces
        // until nothing more comes.
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            text.append(buffer, got);
        std::fclose(file);
    }
    return text;
}

// The item's path with the links of the folders above it resolved; empty when unknown.
std::string ResolvedPath(int dirFd, const char* at)
{
    std::string folder;
    std::string name;
    // An absolute path does not depend on `dirFd`, just as in the system calls that take both.
    if (at[0] == '/' || dirFd == AT_FDCWD) {
        const std::string full(at);
        const size_t slash = full.rfind('/');
        // "a.pdf" gives ".", "/a" gives "/" and "/x/y" gives "/x".
        folder = slash == std::string::npos ? "." : slash == 0 ? "/" : full.substr(0, slash);
        name = slash == std::string::npos ? full : full.substr(slash + 1);
    } else {
        // This /proc link leads to the open folder, so realpath can turn a bare descriptor into a
        // path.
        folder = "/proc/self/fd/" + std::to_string(dirFd);
        name = at;
    }
    // Only the folder is resolved. The name is added as it is, so an item that is itself a link
    // keeps its own path. realpath allocates the result, hence the free.
    char* real = ::realpath(folder.c_str(), nullptr);
    if (!real)
        return {};
    std::string path(real);
    std::free(real);
    // The root already ends in a slash; a second one would keep the path from matching the mount
    // table.
    if (path.back() != '/')
        path += '/';
    return path + name;
}

} // namespace

std::string WalkedFile::path() const
{
    // Without a folder, `at` is itself the full path.
    if (folder.empty())
        return std::string(at);
    std::string full;
    full.reserve(folder.size() + 1 + name.size());
    full.append(folder);
    if (full.back() != '/')
        full += '/';
    full.append(name);
    return full;
}

bool HasSearchExtension(std::string_view name, SearchFileType type)
{
    const size_t dot = name.rfind('.');
    // The dot and three letters make 4: "a.jpg" has size 5 and its dot at 1. "jpeg" and "tiff" are
    // therefore not accepted.
    if (dot == std::string_view::npos || name.size() - dot != 4)
        return false;
    std::string extension;
    for (size_t i = dot + 1; i < name.size(); ++i)
        extension += static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    const bool jpg = extension == "jpg";
    const bool tif = extension == "tif";
    const bool pdf = extension == "pdf";
    const bool pct = extension == "pct";
    switch (type) {
    case kSearchTifJpg: return tif || jpg;
    case kSearchPdf: return pdf;
    case kSearchPdfJpg: return pdf || jpg;
    case kSearchAll: return tif || jpg || pdf || pct;
    }
    return false;
}

bool isAlias(const std::string& path)
{
    struct stat info { };
    // A path that cannot be examined counts as an alias, the same as a link.
    if (::lstat(path.c_str(), &info) != 0 || S_ISLNK(info.st_mode))
        return true;
    return S_ISDIR(info.st_mode) && isMountPoint(AT_FDCWD, path.c_str());
}

bool isListedMountPoint(std::string_view mountInfo, std::string_view path)
{
    size_t start = 0;
    while (start < mountInfo.size()) {
        size_t end = mountInfo.find('\n', start);
        if (end == std::string_view::npos)
            end = mountInfo.size();
        // "id parent major:minor root mount-point options …": the fifth field.
        std::string_view line = mountInfo.substr(start, end - start);
        start = end + 1;
        // Cuts off four fields: "41 27 8:1 / /data rw" becomes "/data rw". A line with too few
        // fields ends up empty.
        for (int skip = 0; skip < 4; ++skip) {
            const size_t blank = line.find(' ');
            line = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
        }
        // The field is cut at the blank before unescaping, because a blank inside a path is still
        // written as an escape at that point.
        if (UnescapeMountField(line.substr(0, line.find(' '))) == path)
            return true;
    }
    return false;
}

bool isMountPoint(int dirFd, const char* at)
{
    // AT_NO_AUTOMOUNT: looking must not mount an automounted volume.
    struct statx item { };
    if (::statx(dirFd, at, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE, &item) != 0)
        return true; // cannot be described: not entered
    // The mask tells whether the kernel reports this attribute at all; without that test, a
    // missing bit would be taken for "no mount point".
    if (item.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT)
        return (item.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    // Kernels that do not mark mount roots: another device than the folder
    // above, or (for a bind mount of the same device) the mount table.
    const std::string path = ResolvedPath(dirFd, at);
    if (path.empty())
        return true;
    struct stat parent { };
    // "/data/x" gives "/data". For "/x" the slash is at 0, and the minimum of 1 keeps "/" instead
    // of an empty path.
    const std::string folder = path.substr(0, std::max<size_t>(1, path.rfind('/')));
    if (::stat(folder.c_str(), &parent) == 0 && makedev(item.stx_dev_major, item.stx_dev_minor) != parent.st_dev)
        return true;
    return isListedMountPoint(ReadMountTable(), path);
}

// True means a matching file. A folder always answers false, and `isFolder` alone says whether to
// walk into it.
bool defaultFilter(const WalkedFile& file, EntryKind kind, SearchFileType type, bool* isFolder)
{
    *isFolder = false;
    if (file.name.empty() || file.name[0] == '.')
        return false;
    bool link = kind == EntryKind::Link;
    if (kind == EntryKind::Unknown || kind == EntryKind::Link) {
        // The item itself first; only a link needs the second look at what it points to.
        struct stat info { };
        if (kind == EntryKind::Unknown) {
            if (::fstatat(file.dirFd, file.at, &info, AT_SYMLINK_NOFOLLOW) != 0)
                return false; // gone
            link = S_ISLNK(info.st_mode);
        }
        // Following the link overwrites `info` with the target, so the kind set below is the
        // target's, while the extension is still read from the link's own name.
        if (link && ::fstatat(file.dirFd, file.at, &info, 0) != 0)
            return false; // a dangling or looping link
        kind = S_ISDIR(info.st_mode) ? EntryKind::Folder : S_ISREG(info.st_mode) ? EntryKind::File : EntryKind::Unknown;
    }
    if (kind == EntryKind::Folder) {
        // Another volume mounted below the searched folder is not walked.
        *isFolder = !link && !isMountPoint(file.dirFd, file.at);
        return false;
    }
    return kind == EntryKind::File && HasSearchExtension(file.name, type);
}

bool keyWordSearch(std::string_view text, std::string_view keyword, bool isDistinct)
{
    // `isDistinct` set means that upper and lower case differ.
    return ContainsUtf8(text, keyword, isDistinct);
}

bool fileModDateSearch(const WalkedFile& file, const time_t* start, const time_t* end)
{
    // Without bounds every file passes, even one that could no longer be examined.
    if (!start && !end)
        return true;
    struct stat info { };
    // For a link this takes the link's own date, not the target's.
    if (::fstatat(file.dirFd, file.at, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    const time_t modified = info.st_mtime;
    // Both bounds are inclusive and a null one is open. Only whole seconds are compared, so a
    // change half a second after `end` still passes.
    return !(start && modified < *start) && !(end && modified > *end);
}

} // namespace seekora
