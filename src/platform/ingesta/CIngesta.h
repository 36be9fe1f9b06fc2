#pragma once

#include "platform/classic/FileRef.h"
#include "platform/classic/FourCharCode.h"
#include "platform/classic/PascalString.h"
#include "platform/classic/ResultCodes.h"
#include "platform/ingesta/ImageGeometry.h"

#include <QDateTime>
#include <QImage>
#include <QVariantList>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <unordered_map>
#include <vector>

namespace platform {

// One picture list of the import layer: a memory card, a folder (with or
// without its subfolders), the files of a history container, or the search
// results added one by one. Pictures are addressed by a 32-bit cache index
// from 0; GetFileAt counts from 1.
class CIngesta {
public:
    // `mode` of CardInit.
    static constexpr int kModeFolderOnly = 1;
    static constexpr int kModeWithSubfolders = 4;
    static constexpr int kModeCard = 256;

    CIngesta();
    virtual ~CIngesta();
    CIngesta(const CIngesta&) = delete;
    CIngesta& operator=(const CIngesta&) = delete;

    // Card: (empty reference, USB product ID, 1, kModeCard, out volume, null, 0)
    // finds the mounted card of that product ID and lists its pictures.
    // Folder: (folder reference, -1, 0, kModeWithSubfolders or kModeFolderOnly,
    // null, null, network flag). Answers the number of pictures, or a
    // negative result code (fnfErr: no such card or folder).
    std::int32_t CardInit(const FSSpec& source, std::int32_t productID, int isCard, int mode, FSSpec* outVolume,
        FSSpec* outSecond, int network);
    // The files of a history container (array of type groups, as the history
    // store gives them) that still exist, in container order; answers their count.
    std::int32_t InitWithHistoryContainer(const QVariantList& container, int flags);

    std::int32_t Count() const { return std::int32_t(m_entries.size()); }

    // The entry at a 1-based index; `typeFilter` (may be null) lists the
    // file types to accept; fnfErr beyond the list or for a filtered type.
    OSErr GetFileAt(std::int32_t index, const std::vector<OSType>* typeFilter, int flag, FSSpec& file) const;

    // Facts of the picture at a cache index; paramErr outside the list.
    // The date is the EXIF shooting date, else the file's modification time.
    OSErr GetDateAt(std::int32_t index, QDateTime& date) const;
    OSErr GetNameAt(std::int32_t index, Str255& name) const;
    OSErr GetFSSpecAt(std::int32_t index, int reserved, int resolve, FSSpec& file) const;
    // Path into a caller buffer of `capacity` bytes (2048 for the grids),
    // zero-terminated; bdNamErr when it does not fit.
    OSErr GetPathAt(std::int32_t index, char* buffer, std::size_t capacity) const;
    OSErr GetFileSizeAt(std::int32_t index, std::int64_t& size) const;
    OSErr GetPixelRectAt(std::int32_t index, PixelRect& rect) const;

    // Whether `path` is one of this list's pictures. A list never set up
    // (the search results) takes any supported picture file as a new entry.
    bool QueryIncludedFile(const std::string& path);

    // Thumbnails already made for this list's pictures, so that a grid that
    // lays itself out again does not decode them again. A file changed since
    // (size or modification time) has none.
    bool CachedThumbnail(std::int32_t index, int side, QImage& thumbnail) const;
    void StoreThumbnail(std::int32_t index, int side, const QImage& thumbnail) const;
    static constexpr std::size_t kMaxCachedThumbnails = 512;

    // Pending work of a card list: re-checks that the card is still mounted.
    // Answers the entry count, or a negative code when the card is gone.
    std::int32_t Idle();

    // ---- File information, no list needed.
    // 'JPEG', 'TIFF', 'PICT', 'PDF ' by the name's extension, else 0.
    static OSType GetFileTypeStatic(const FSSpec& file);
    static OSType GetFileTypeStatic(const std::string& name);
    // Pixel rectangle (right = width, bottom = height), file size and type.
    // PDFs are not answered here.
    static OSErr GetFileInfoFromFSSpec(const FSSpec& file, PixelRect* rect, std::int64_t* size, OSType* type);
    // The picture's pixel rectangle after a fractional trim.
    static OSErr GetTrimmingRect(const FSSpec& file, const TrimRatio& trim, PixelRect& rect);
    // Bits per pixel: 1 bilevel, 40 8-bit grey, 24 RGB, 32 RGB with alpha or CMYK, 8 palette.
    static OSErr GetImageDepth(const FSSpec& file, std::int16_t& depth);
    // The extension (without the dot) to convert `source` to for a receiver
    // that accepts `types`: its own when accepted, else the first accepted type's.
    static std::string GetMatchExtention(const FSSpec& source, const std::vector<OSType>& types);
    // A copy of the JPEG's EXIF APP1 block starting FF E1, exactly its size; empty for none.
    static std::vector<unsigned char> GetApp1Ptr(const FSSpec& file);

    // ---- Program-wide queries.
    // The program's temporary (work) folder; created when asked.
    static OSErr GetTempFolderFSSpec(FSSpec& folder, bool create);
    // Another copy of this program (same executable, same user, same
    // runtime folder) runs whose process ID is not in `known`.
    static bool FindSameProcessFromOutOfPSNListInAllDomains(const std::vector<pid_t>& known);
    // The program's display name.
    static Str255 GetOwnApplicationName();

    // Where the card lookup reads mounts and devices (tests point them at a fake tree).
    static void SetSystemPaths(const std::filesystem::path& mountInfo, const std::filesystem::path& sysRoot);

private:
    struct Entry {
        std::filesystem::path path;
        // Filled when first asked.
        mutable std::optional<QDateTime> date;
        mutable QImage thumbnail;
        mutable int thumbnailSide = 0;
        mutable std::filesystem::file_time_type thumbnailStamp {};
        mutable std::uintmax_t thumbnailBytes = 0;
    };

    static bool IsListedPictureNameOf(const std::filesystem::path& path);
    void clear();
    void append(std::filesystem::path path);
    void addFolder(const std::filesystem::path& folder, bool recursive);
    const Entry* entryAt(std::int32_t index) const;

    std::vector<Entry> m_entries;
    mutable std::vector<std::int32_t> m_thumbnailOrder; // oldest first
    std::unordered_map<std::string, std::int32_t> m_index;
    bool m_setUp = false;
    std::int32_t m_cardProductID = -1;
    std::filesystem::path m_cardVolume;
};

} // namespace platform
