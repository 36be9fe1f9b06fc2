#pragma once

#include "seekora/Seekora.h"

#include "platform/ingesta/tags/ImageTag.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace seekora {

using platform::ingesta::CIMAGETAG;
using platform::ingesta::IMAGETAG_INFO;

// A date and time as an EXIF date field gives it.
struct ExifDateTime {
    int16_t year = 0;
    int16_t month = 0;
    int16_t day = 0;
    int16_t hour = 0;
    int16_t minute = 0;
    int16_t second = 0;
    int16_t dayOfWeek = 0;
};

// The EXIF information of one picture file: the description, make and model,
// the user comment and the shooting date. One object per reading and thread.
class SEEKORA_EXPORT ExifAnalysis {
public:
    enum : unsigned {
        kTagExifVersion = 0x9000,
        kTagImageDescription = 270,
        kTagMake = 271,
        kTagModel = 272,
        kTagDateTimeOriginal = 36867,
        kTagDateTimeDigitized = 36868,
        kTagUserComment = 37510,
    };
    // At most this many bytes of the head of a file are read.
    static constexpr long kHeadBytes = 0xFFFF;

    // Ready for getExifInfo, or null when the file has no usable EXIF.
    static std::unique_ptr<ExifAnalysis> startExifAnalysisAtPath(const std::string& path);
    // The same for a name relative to an open folder (AT_FDCWD: a path).
    static std::unique_ptr<ExifAnalysis> startExifAnalysisAt(int dirFd, const char* at);

    bool initCIMAGETAG(int dirFd, const char* at);
    // 0, or -43 when the head cannot be read (missing, empty, not a regular file).
    static int16_t readDataHandle(int dirFd, const char* at, std::vector<char>* head);
    // The text of a tag as UTF-8 (the shooting date as "YYYY/MM/DD hh:mm:ss"), or nothing.
    std::optional<std::string> getExifInfo(unsigned tag) const;
    std::optional<std::string> getUserComment(const IMAGETAG_INFO* info) const;
    void endExifAnalysis();

private:
    std::vector<char> m_exifData;
    CIMAGETAG m_imageTag;
};

// Whether the text is an EXIF date "YYYY:MM:DD hh:mm:ss"; the text is not changed.
SEEKORA_EXPORT bool FS_CheckDate(const char* text, ExifDateTime* result);
// Copies a tag value into `out` (at most `outSize` bytes) and answers the size of one element.
SEEKORA_EXPORT int16_t FS_Exif_GetValueFromType(void* out, unsigned long outSize, const IMAGETAG_INFO* info);

} // namespace seekora
