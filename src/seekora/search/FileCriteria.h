#pragma once

#include "seekora/Seekora.h"

#include <ctime>
#include <string>

namespace seekora {

// The extension sets a walk accepts (compared without regard to case).
enum SearchFileType { kSearchTifJpg = 0, kSearchPdf = 1, kSearchPdfJpg = 2, kSearchAll = 3 };

// Kinds of directory entry, as readdir() reports them (unknown: ask the file system).
enum class EntryKind { Unknown, File, Folder, Link };

// Whether a name has an extension of the set: "tif", "jpg", "pdf", "pct" only.
SEEKORA_EXPORT bool HasSearchExtension(const std::string& name, SearchFileType type);
// A symbolic link, or an item the file system cannot describe: never entered.
SEEKORA_EXPORT bool isAlias(const std::string& path);
// The file filter: true for a file to test; `isFolder` set for a folder to walk.
// Dot-names, missing items (dangling links), links to folders and anything but
// regular files and folders are neither.
SEEKORA_EXPORT bool defaultFilter(
    const std::string& path, const std::string& name, EntryKind kind, SearchFileType type, bool* isFolder);
// The name contains the keyword (exact characters, or ignoring case).
SEEKORA_EXPORT bool keyWordSearch(const std::string& text, const std::string& keyword, bool isDistinct);
// The file's own modification time (links not followed) lies within the bounds, both inclusive.
SEEKORA_EXPORT bool fileModDateSearch(const std::string& path, const time_t* start, const time_t* end);

} // namespace seekora
