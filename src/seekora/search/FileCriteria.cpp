#include "search/FileCriteria.h"

#include "pdf/TextMatch.h"

#include <cctype>
#include <fcntl.h>
#include <sys/stat.h>

namespace seekora {

std::string FileRef::path() const
{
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
    return ::lstat(path.c_str(), &info) != 0 || S_ISLNK(info.st_mode);
}

bool defaultFilter(const FileRef& file, EntryKind kind, SearchFileType type, bool* isFolder)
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
        if (link && ::fstatat(file.dirFd, file.at, &info, 0) != 0)
            return false; // a dangling or looping link
        kind = S_ISDIR(info.st_mode) ? EntryKind::Folder : S_ISREG(info.st_mode) ? EntryKind::File : EntryKind::Unknown;
    }
    if (kind == EntryKind::Folder) {
        *isFolder = !link;
        return false;
    }
    return kind == EntryKind::File && HasSearchExtension(file.name, type);
}

bool keyWordSearch(std::string_view text, std::string_view keyword, bool isDistinct)
{
    return ContainsUtf8(text, keyword, isDistinct);
}

bool fileModDateSearch(const FileRef& file, const time_t* start, const time_t* end)
{
    if (!start && !end)
        return true;
    struct stat info { };
    if (::fstatat(file.dirFd, file.at, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    const time_t modified = info.st_mtime;
    return !(start && modified < *start) && !(end && modified > *end);
}

} // namespace seekora
