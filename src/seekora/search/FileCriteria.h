#pragma once

#include "seekora/Seekora.h"

#include <ctime>
#include <string>
#include <string_view>

namespace seekora {

// The extension sets a walk accepts (compared without regard to case).
enum SearchFileType { kSearchTifJpg = 0, kSearchPdf = 1, kSearchPdfJpg = 2, kSearchAll = 3 };

// Kinds of directory entry, as readdir() reports them (unknown: ask the file system).
enum class EntryKind { Unknown, File, Folder, Link };

// One file as the walk meets it: its name relative to an open folder, so that
// depth is bounded only by the tree, and the full path it is reported by.
struct WalkedFile {
    int dirFd; // the open folder `at` is relative to; AT_FDCWD when `at` is a full path
    const char* at;
    std::string_view name; // the last component
    std::string_view folder; // the folder's full path; empty when `at` is a full path

    // The full path (it may be longer than PATH_MAX).
    std::string path() const;
};

// Whether a name has an extension of the set: "tif", "jpg", "pdf", "pct" only.
SEEKORA_EXPORT bool HasSearchExtension(std::string_view name, SearchFileType type);
// A symbolic link, a mount point, or an item the file system cannot describe: never entered.
SEEKORA_EXPORT bool isAlias(const std::string& path);
// Whether the folder is where a volume is mounted (another file system, a
// bind mount, an automount or FUSE mount point), without mounting anything.
// `at` is relative to `dirFd`, the folder that holds it, or a full path.
SEEKORA_EXPORT bool isMountPoint(int dirFd, const char* at);
// The same answer from the mount table alone, for kernels that do not mark
// mount roots: `path` must be absolute and free of links.
SEEKORA_EXPORT bool isListedMountPoint(std::string_view mountInfo, std::string_view path);
// The file filter: true for a file to test; `isFolder` set for a folder to walk.
// Dot-names, missing items (dangling links), links to folders, mount points
// and anything but regular files and folders are neither.
SEEKORA_EXPORT bool defaultFilter(const WalkedFile& file, EntryKind kind, SearchFileType type, bool* isFolder);
// The name contains the keyword (exact characters, or ignoring case).
SEEKORA_EXPORT bool keyWordSearch(std::string_view text, std::string_view keyword, bool isDistinct);
// The file's own modification time (links not followed) lies within the bounds, both inclusive.
SEEKORA_EXPORT bool fileModDateSearch(const WalkedFile& file, const time_t* start, const time_t* end);

} // namespace seekora
