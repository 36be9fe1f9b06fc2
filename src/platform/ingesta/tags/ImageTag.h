#pragma once

#include <cstdint>
#include <vector>

namespace platform {
struct FileRef;
}

namespace platform::ingesta {

// One tag as the reader found it. The value bytes are the reader's own copy,
// converted to the host's byte order, with a zero byte after them.
struct IMAGETAG_INFO {
    uint16_t type = 0; // EXIF field type: 1 BYTE, 2 ASCII, 3 SHORT, 4 LONG, 5 RATIONAL, 7 UNDEFINED ... 12 DOUBLE
    uint32_t count = 0; // number of elements (bytes for ASCII and UNDEFINED)
    unsigned char* value = nullptr;
    uint32_t size = 0; // bytes at `value`, the zero byte not counted
};

// Reads the EXIF tags of a picture's head: a JPEG with an APP1 "Exif" block, or
// a TIFF file, in either byte order; the primary image directory (0) and the
// EXIF directory (1). Safe on truncated and hostile data; no shared state, so
// one reader per file may run on any thread.
class CIMAGETAG {
public:
    enum : uint16_t { kPrimaryDirectory = 0, kExifDirectory = 1 };
    static constexpr unsigned long kMaxHead = 64 * 1024;

    CIMAGETAG() = default;
    virtual ~CIMAGETAG() = default;
    CIMAGETAG(const CIMAGETAG&) = delete;
    CIMAGETAG& operator=(const CIMAGETAG&) = delete;

    // Parses the first `length` bytes of a file (at most kMaxHead are looked at).
    // The file reference is not used. Answers 0, or -1 when no tag directory was found.
    // The out-values (any may be null) get the number of directories read, the
    // number of tags, the offset of the TIFF header in the head and its byte order
    // (0x4949 "II" or 0x4D4D "MM").
    short CreateField(const platform::FileRef* file, const char* head, unsigned long length, short* directories,
        unsigned long* tags, unsigned long* tiffOffset, unsigned long* byteOrder);
    // A new answer for the tag of a directory, or null when the tag is absent.
    // `count` (may be null) gets the element count. Free it with ReleaseInfo.
    IMAGETAG_INFO* GetInfo(uint16_t directory, uint16_t tag, unsigned long* count) const;
    void ReleaseInfo(IMAGETAG_INFO* info) const;
    void CloseField();

private:
    struct Entry {
        uint16_t directory;
        uint16_t tag;
        uint16_t type;
        uint32_t count;
        std::vector<unsigned char> value;
    };
    std::vector<Entry> m_entries;
};

// Bytes of one element of an EXIF field type, 0 for unknown types.
unsigned ExifTypeSize(uint16_t type);

} // namespace platform::ingesta
