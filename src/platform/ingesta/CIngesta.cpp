/*
 * Builds a list of picture files from a card, a folder or a history container and answers
 * questions about each file by its index. CardInit and InitWithHistoryContainer first empty the
 * list and then fill it through append, which keeps the entry vector and the path index in step.
 * The getters look the entry up with entryAt and turn a bad index into a result code. Dates and
 * thumbnails are cached in mutable fields of the entries, so even const calls write to shared
 * state. The static functions at the end read a file directly and need no list.
 */
#include "platform/ingesta/CIngesta.h"

#include "platform/ingesta/pdf/PdfPages.h"

#include "platform/ingesta/CardVolumes.h"
#include "platform/ingesta/ExifMetadata.h"
#include "platform/ingesta/ImageFormat.h"
#include "platform/ingesta/ImageInfo.h"

#include <QFileInfo>
#include <QVariantMap>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <system_error>

namespace platform {

namespace {

// Guards both paths below, which are shared by all lists in the process.
std::mutex g_systemPathsMutex;
std::filesystem::path g_mountInfo = "/proc/self/mountinfo";
std::filesystem::path g_sysRoot = "/sys";

// Returns copies taken under one lock, so a caller gets a matching pair and can search for the
// card without holding the mutex.
std::pair<std::filesystem::path, std::filesystem::path> systemPaths()
{
    std::lock_guard lock(g_systemPathsMutex);
    return {g_mountInfo, g_sysRoot};
}

// Reads one level of day maps and appends their paths in stored order. A child without a date key
// is not a day and is skipped. Missing keys give empty lists, so an incomplete group adds nothing.
void appendHistoryPaths(const QVariantMap& group, std::vector<std::string>& paths)
{
    for (const QVariant& day : group.value("historyDataSourceChildrenKey").toList()) {
        const QVariantMap dayMap = day.toMap();
        if (!dayMap.contains("historyDataSourceDateKey"))
            continue;
        for (const QVariant& path : dayMap.value("historyDataSourceChildrenKey").toList())
            paths.push_back(path.toString().toStdString());
    }
}

} // namespace

CIngesta::CIngesta() = default;
CIngesta::~CIngesta() = default;

void CIngesta::SetSystemPaths(const std::filesystem::path& mountInfo, const std::filesystem::path& sysRoot)
{
    std::lock_guard lock(g_systemPathsMutex);
    g_mountInfo = mountInfo;
    g_sysRoot = sysRoot;
}

void CIngesta::clear()
{
    m_entries.clear();
    m_thumbnailOrder.clear();
    m_index.clear();
    // From here on the list is closed: QueryIncludedFile no longer adds unknown paths, even if the
    // set-up that called this fails afterwards.
    m_setUp = true;
    // A negative product ID marks a list that is not a card, which Idle relies on.
    m_cardProductID = -1;
    m_cardVolume.clear();
}

// Collects the matching files first and appends them sorted. A folder that cannot be opened adds
// nothing and reports no error, so CardInit then answers 0.
void CIngesta::addFolder(const std::filesystem::path& folder, bool recursive)
{
    std::error_code ec;
    std::vector<std::filesystem::path> found;
    auto consider = [&](const std::filesystem::directory_entry& entry) {
        // A separate error code keeps a failed check of one file from ending the walk, whose loop
        // condition tests ec.
        std::error_code statError;
        if (entry.is_regular_file(statError) && IsListedPictureNameOf(entry.path()))
            found.push_back(entry.path());
    };
    if (recursive) {
        std::filesystem::recursive_directory_iterator it(
            folder, std::filesystem::directory_options::skip_permission_denied, ec);
        for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            // Hidden folders are not listed, nor are folders reached through links.
            if (it->is_directory(ec) && (it->path().filename().string().front() == '.' || it->is_symlink(ec))) {
                // Without this call the iterator would still descend into the skipped folder on
                // the next increment.
                it.disable_recursion_pending();
                continue;
            }
            consider(*it);
        }
    } else {
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            consider(entry);
    }
    // Directory order is unspecified; sorting makes the cache indexes repeatable for the same set
    // of files.
    std::sort(found.begin(), found.end());
    for (auto& path : found)
        append(std::move(path));
}

bool CIngesta::IsListedPictureNameOf(const std::filesystem::path& path)
{
    return ingesta::IsListedPictureName(path.filename().string());
}

std::int32_t CIngesta::CardInit(const FSSpec& source, std::int32_t productID, int isCard, int mode, FSSpec* outVolume,
    FSSpec* outSecond, int /*network*/)
{
    // The old list goes before any check, so a failed call leaves an empty list and not the
    // previous one.
    clear();
    if (outSecond)
        *outSecond = FSSpec {};
    if (isCard && mode == kModeCard) {
        const auto [mountInfo, sysRoot] = systemPaths();
        const auto volume = ingesta::FindCardVolume(std::uint32_t(productID), mountInfo, sysRoot);
        if (!volume)
            return fnfErr;
        // Remembered only once the card is found; Idle later compares a fresh lookup with both
        // values.
        m_cardProductID = productID;
        m_cardVolume = *volume;
        if (outVolume)
            *outVolume = FSSpec {*volume, {}};
        // Cameras keep their pictures under DCIM; other cards are read whole.
        std::error_code ec;
        const auto dcim = *volume / "DCIM";
        addFolder(std::filesystem::is_directory(dcim, ec) ? dcim : *volume, true);
        return Count();
    }
    std::error_code ec;
    const auto folder = source.path();
    if (folder.empty() || !std::filesystem::is_directory(folder, ec))
        return fnfErr;
    // kModeCard gets here when isCard is 0 and then reads the given folder with its subfolders.
    addFolder(folder, mode == kModeWithSubfolders || mode == kModeCard);
    return Count();
}

std::int32_t CIngesta::InitWithHistoryContainer(const QVariantList& container, int /*flags*/)
{
    clear();
    std::vector<std::string> paths;
    for (const QVariant& item : container) {
        const QVariantMap group = item.toMap();
        const QString type = group.value("historyDataSourceTypeKey").toString();
        // Read history has one level more than the others: group, source, day, paths. Mail and
        // send history hold their days directly in the group. Groups and sources of other kinds
        // are ignored.
        if (type == "readHistory") {
            for (const QVariant& child : group.value("historyDataSourceChildrenKey").toList()) {
                const QVariantMap source = child.toMap();
                const QString kind = source.value("historyDataSourceSourceKey").toString();
                if (kind == "scanHistory" || kind == "memcardHistory")
                    appendHistoryPaths(source, paths);
            }
        } else if (type == "mailHistory" || type == "sendAppHistory") {
            appendHistoryPaths(group, paths);
        }
    }
    for (auto& path : paths) {
        std::error_code ec;
        // Files deleted since they were recorded are dropped here, so an index in this list need
        // not match the position in the container.
        if (path.empty() || !std::filesystem::is_regular_file(path, ec))
            continue;
        append(path);
    }
    return Count();
}

void CIngesta::append(std::filesystem::path path)
{
    // The index entry comes first because the current size is the position the new entry will get,
    // and because the path is moved away below. If a path comes twice, the map keeps the first
    // position while the vector gets both entries.
    m_index.emplace(path.string(), std::int32_t(m_entries.size()));
    Entry entry;
    entry.path = std::move(path);
    m_entries.push_back(std::move(entry));
}

// The single range check for cache indexes. The pointer is valid only until the next append or
// clear, as the vector may move its entries.
const CIngesta::Entry* CIngesta::entryAt(std::int32_t index) const
{
    if (index < 0 || std::size_t(index) >= m_entries.size())
        return nullptr;
    return &m_entries[std::size_t(index)];
}

OSErr CIngesta::GetFileAt(std::int32_t index, const std::vector<OSType>* typeFilter, int, FSSpec& file) const
{
    // Turns the 1-based index into a cache index: 1 becomes 0, and 0 becomes -1, which entryAt
    // refuses.
    const Entry* entry = entryAt(index - 1);
    if (!entry)
        return fnfErr;
    // A null or empty filter accepts every type.
    if (typeFilter && !typeFilter->empty() &&
        std::find(typeFilter->begin(), typeFilter->end(), GetFileTypeStatic(entry->path.filename().string())) ==
            typeFilter->end())
        return fnfErr;
    file = FSSpec::fromPath(entry->path);
    return noErr;
}

OSErr CIngesta::GetDateAt(std::int32_t index, QDateTime& date) const
{
    const Entry* entry = entryAt(index);
    if (!entry)
        return paramErr;
    // The date is worked out once per entry and then kept, even if the file changes later. A
    // failure is not stored, so the next call tries again.
    if (!entry->date) {
        std::optional<QDateTime> shot;
        // PDFs skip the EXIF lookup and go straight to the modification time.
        if (GetFileTypeStatic(entry->path.filename().string()) != kTypePDF)
            shot = ingesta::ShootingDate(entry->path);
        if (!shot) {
            const QFileInfo info(QString::fromStdString(entry->path.string()));
            if (!info.exists())
                return fnfErr;
            shot = info.lastModified();
        }
        entry->date = shot;
    }
    date = *entry->date;
    return noErr;
}

OSErr CIngesta::GetNameAt(std::int32_t index, Str255& name) const
{
    const Entry* entry = entryAt(index);
    if (!entry)
        return paramErr;
    name = Str255(entry->path.filename().string());
    return noErr;
}

OSErr CIngesta::GetFSSpecAt(std::int32_t index, int, int, FSSpec& file) const
{
    const Entry* entry = entryAt(index);
    if (!entry)
        return paramErr;
    file = FSSpec::fromPath(entry->path);
    return noErr;
}

OSErr CIngesta::GetPathAt(std::int32_t index, char* buffer, std::size_t capacity) const
{
    const Entry* entry = entryAt(index);
    if (!entry)
        return paramErr;
    const std::string path = entry->path.string();
    // The extra byte is for the terminating zero: a path of 2047 bytes just fits a buffer of 2048.
    // On failure the buffer is left untouched.
    if (!buffer || path.size() + 1 > capacity)
        return bdNamErr;
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return noErr;
}

OSErr CIngesta::GetFileSizeAt(std::int32_t index, std::int64_t& size) const
{
    const Entry* entry = entryAt(index);
    if (!entry)
        return paramErr;
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(entry->path, ec);
    if (ec)
        return ToOSErr(ec.value());
    size = std::int64_t(bytes);
    return noErr;
}

OSErr CIngesta::GetPixelRectAt(std::int32_t index, PixelRect& rect) const
{
    const Entry* entry = entryAt(index);
    if (!entry)
        return paramErr;
    return GetFileInfoFromFSSpec(FSSpec::fromPath(entry->path), &rect, nullptr, nullptr);
}

bool CIngesta::CachedThumbnail(std::int32_t index, int side, QImage& thumbnail) const
{
    const Entry* entry = entryAt(index);
    // An entry holds one thumbnail for one side length, so asking for another side is a miss but
    // keeps the stored image.
    if (!entry || entry->thumbnail.isNull() || entry->thumbnailSide != side)
        return false;
    std::error_code ec;
    const auto stamp = std::filesystem::last_write_time(entry->path, ec);
    const auto bytes = std::filesystem::file_size(entry->path, ec);
    if (ec || stamp != entry->thumbnailStamp || bytes != entry->thumbnailBytes) {
        entry->thumbnail = QImage();
        return false;
    }
    thumbnail = entry->thumbnail;
    return true;
}

void CIngesta::StoreThumbnail(std::int32_t index, int side, const QImage& thumbnail) const
{
    const Entry* entry = entryAt(index);
    if (!entry || thumbnail.isNull())
        return;
    std::error_code ec;
    const auto stamp = std::filesystem::last_write_time(entry->path, ec);
    const auto bytes = std::filesystem::file_size(entry->path, ec);
    if (ec)
        return;
    // Only an entry without an image joins the order list; replacing an image keeps the entry's
    // old place. The order is therefore that of storing, not of last use.
    if (entry->thumbnail.isNull()) {
        m_thumbnailOrder.push_back(index);
        // The 513th item pushes out the front one, so at most 512 entries hold an image.
        if (m_thumbnailOrder.size() > kMaxCachedThumbnails) {
            if (const Entry* oldest = entryAt(m_thumbnailOrder.front()))
                oldest->thumbnail = QImage();
            m_thumbnailOrder.erase(m_thumbnailOrder.begin());
        }
    }
    entry->thumbnail = thumbnail;
    entry->thumbnailSide = side;
    entry->thumbnailStamp = stamp;
    entry->thumbnailBytes = bytes;
}

bool CIngesta::QueryIncludedFile(const std::string& path)
{
    // Paths are compared as exact strings, so another spelling of the same file is not found.
    if (m_index.count(path))
        return true;
    if (m_setUp)
        return false;
    // The search results' list: any supported picture that exists joins it.
    std::error_code ec;
    if (!IsListedPictureNameOf(path) || !std::filesystem::is_regular_file(path, ec))
        return false;
    append(path);
    return true;
}

std::int32_t CIngesta::Idle()
{
    if (m_cardProductID < 0)
        return Count();
    const auto [mountInfo, sysRoot] = systemPaths();
    const auto volume = ingesta::FindCardVolume(std::uint32_t(m_cardProductID), mountInfo, sysRoot);
    // A card mounted again at another place also counts as gone, because the stored entries still
    // point to the old mount point. The list itself is not changed.
    if (!volume || *volume != m_cardVolume)
        return fnfErr;
    return Count();
}

OSType CIngesta::GetFileTypeStatic(const FSSpec& file)
{
    // A reference may carry its whole path in the parent with an empty name; the last component
    // then serves as the name.
    return GetFileTypeStatic(file.name.empty() ? file.parent.filename().string() : file.name);
}

OSType CIngesta::GetFileTypeStatic(const std::string& name)
{
    return ingesta::FileTypeFromName(name);
}

// Each output pointer may be null, and none is written before all checks have passed.
OSErr CIngesta::GetFileInfoFromFSSpec(const FSSpec& file, PixelRect* rect, std::int64_t* size, OSType* type)
{
    const auto path = file.path();
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(path, ec);
    if (ec)
        return ToOSErr(ec.value());
    ingesta::ImageInfo info;
    if (const OSErr err = ingesta::ReadImageInfo(path, info)) {
        // A PDF is measured by its first page, in points. Only what the
        // picture readers refuse is looked at again.
        if (err != ingesta::kBadImageErr || ingesta::FormatOfFile(path) != ingesta::ImageFormat::PDF)
            return err;
        QSizeF points;
        if (const OSErr pdfErr = pdf::getPDFPageSize(file, 1, points))
            return pdfErr;
        info = {};
        // Fractions of a point are cut off: a page of 595.3 by 841.9 points gives 595 by 841.
        info.width = std::int64_t(points.width());
        info.height = std::int64_t(points.height());
    }
    // A picture beyond the decode limits still gets its rectangle, as long as both sides fit the
    // int fields.
    if (!ingesta::WithinDecodeLimits(info.width, info.height) && (info.width > INT32_MAX || info.height > INT32_MAX))
        return memFullErr;
    if (rect)
        *rect = PixelRect {0, 0, int(info.height), int(info.width)};
    if (size)
        *size = std::int64_t(bytes);
    if (type)
        *type = GetFileTypeStatic(file);
    return noErr;
}

OSErr CIngesta::GetTrimmingRect(const FSSpec& file, const TrimRatio& trim, PixelRect& rect)
{
    PixelRect full;
    if (const OSErr err = GetFileInfoFromFSSpec(file, &full, nullptr, nullptr))
        return err;
    const PixelRect kept = ingesta::TrimmedRect(full.width(), full.height(), trim);
    // Only the size of the kept area is handed on; its origin moves to 0, 0. An area 300 high and
    // 400 wide gives bottom 300 and right 400.
    rect = PixelRect {0, 0, kept.height(), kept.width()};
    return noErr;
}

OSErr CIngesta::GetImageDepth(const FSSpec& file, std::int16_t& depth)
{
    ingesta::ImageInfo info;
    // There is no fallback to PDF pages here, unlike in GetFileInfoFromFSSpec.
    if (const OSErr err = ingesta::ReadImageInfo(file.path(), info))
        return err;
    depth = std::int16_t(info.depth);
    return noErr;
}

std::string CIngesta::GetMatchExtention(const FSSpec& source, const std::vector<OSType>& types)
{
    const std::string own = source.path().extension().string();
    const OSType ownType = GetFileTypeStatic(source);
    // Type 0 means an unknown extension and must not count as accepted, even if the list contains
    // a 0.
    if (ownType != 0 && std::find(types.begin(), types.end(), ownType) != types.end())
        return own.empty() ? own : own.substr(1);
    for (const OSType type : types) {
        const std::string ext = ingesta::ExtensionForType(type);
        if (!ext.empty())
            return ext.substr(1);
    }
    // No accepted type has a known extension, so the source keeps its own. The empty check is
    // needed because substr(1) throws on an empty string.
    return own.empty() ? own : own.substr(1);
}

std::vector<unsigned char> CIngesta::GetApp1Ptr(const FSSpec& file)
{
    return ingesta::ReadApp1Segment(file.path());
}

} // namespace platform
