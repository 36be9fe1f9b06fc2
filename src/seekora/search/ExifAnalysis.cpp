/*
 * Reads the head of a picture file, opens the tag reader on those bytes and answers single tags as
 * UTF-8 text. A start function builds the object and hands it out only if the EXIF version tag was
 * found; getExifInfo may then be called repeatedly until endExifAnalysis closes the reader and
 * empties the buffer. Each lookup result is given back to the reader, after its text has been
 * copied into the returned string. The date check and the raw value copy at the end are free
 * functions that need no object.
 */
#include "search/ExifAnalysis.h"

#include "pdf/TextMatch.h"
#include "stream/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace seekora {

namespace {

// Frees a tag answer when it goes out of scope.
struct InfoHolder {
    const CIMAGETAG& reader;
    IMAGETAG_INFO* info;
    // Runs for a null answer too, since the holders are built before the lookup is tested. A
    // holder must not be copied, or the same answer would be released twice, and the reader must
    // outlive it.
    ~InfoHolder() { reader.ReleaseInfo(info); }
};

bool DigitsOnly(const char* field)
{
    // An empty field passes, so callers have to make sure of the length themselves.
    for (; *field; ++field) {
        if (*field < '0' || *field > '9')
            return false;
    }
    return true;
}

std::string TrimTrailingZeros(std::string text)
{
    // Only zeros at the end go; one between other characters stays in the text.
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
    return text;
}

} // namespace

std::unique_ptr<ExifAnalysis> ExifAnalysis::startExifAnalysisAtPath(const std::string& path)
{
    return startExifAnalysisAt(AT_FDCWD, path.c_str());
}

std::unique_ptr<ExifAnalysis> ExifAnalysis::startExifAnalysisAt(int dirFd, const char* at)
{
    auto analysis = std::make_unique<ExifAnalysis>();
    if (!analysis->initCIMAGETAG(dirFd, at))
        return nullptr;
    return analysis;
}

int16_t ExifAnalysis::readDataHandle(int dirFd, const char* at, std::vector<char>* head)
{
    constexpr int16_t kFileNotFound = -43;
    head->clear();
    struct stat info { };
    const int fd = OpenRegularFile(dirFd, at, O_RDONLY, &info);
    if (fd < 0)
        return kFileNotFound;
    // An empty file is answered like a missing one, so a caller cannot tell the two apart.
    if (info.st_size == 0) {
        ::close(fd);
        return kFileNotFound;
    }
    // A file of 200000 bytes gives 65535 and one of 1000 gives 1000; tags stored further back are
    // not seen.
    head->resize(static_cast<size_t>(std::min<off_t>(info.st_size, kHeadBytes)));
    size_t done = 0;
    // One read may deliver less than asked, so it is repeated until the head is full. An
    // interrupted read is tried again; an error or the end of the file stops the loop and keeps
    // what has arrived.
    while (done < head->size()) {
        const ssize_t got = ::read(fd, head->data() + done, head->size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    ::close(fd);
    // The file may have shrunk since its size was taken; without this the unread rest would pass
    // as zero bytes of the picture.
    head->resize(done);
    return done > 0 ? 0 : kFileNotFound;
}

bool ExifAnalysis::initCIMAGETAG(int dirFd, const char* at)
{
    if (!at || !*at || readDataHandle(dirFd, at, &m_exifData) != 0)
        return false;
    m_imageTag.CreateField(nullptr, m_exifData.data(), m_exifData.size(), nullptr, nullptr, nullptr, nullptr);
    // The version tag serves as proof of an EXIF directory. A picture without it is refused, even
    // if its primary directory names a make or model.
    IMAGETAG_INFO* version = m_imageTag.GetInfo(CIMAGETAG::kExifDirectory, kTagExifVersion, nullptr);
    if (!version) {
        endExifAnalysis();
        return false;
    }
    m_imageTag.ReleaseInfo(version);
    return true;
}

void ExifAnalysis::endExifAnalysis()
{
    // The reader is closed while the bytes it was opened on still exist.
    m_imageTag.CloseField();
    m_exifData = {};
}

std::optional<std::string> ExifAnalysis::getExifInfo(unsigned tag) const
{
    switch (tag) {
    case kTagImageDescription:
    case kTagMake:
    case kTagModel: {
        const InfoHolder answer {
            m_imageTag, m_imageTag.GetInfo(CIMAGETAG::kPrimaryDirectory, static_cast<uint16_t>(tag), nullptr)};
        // Type 2 is EXIF's ASCII type. A text that starts with a zero counts as no text, so the
        // caller gets nothing, not an empty string.
        if (!answer.info || answer.info->type != 2 || answer.info->size == 0 || answer.info->value[0] == 0)
            return std::nullopt;
        const char* text = reinterpret_cast<const char*>(answer.info->value);
        // The value need not end with a zero, so its size bounds the search for one.
        return PlainTextToUtf8(std::string_view(text, ::strnlen(text, answer.info->size)));
    }
    case kTagDateTimeOriginal: {
        IMAGETAG_INFO* info = m_imageTag.GetInfo(CIMAGETAG::kExifDirectory, kTagDateTimeOriginal, nullptr);
        // The digitizing date steps in only when the original date is absent, not when it is
        // present but malformed.
        if (!info)
            info = m_imageTag.GetInfo(CIMAGETAG::kExifDirectory, kTagDateTimeDigitized, nullptr);
        // Built after the fallback, so it releases whichever lookup gave the answer; the first one
        // was null if the second was made.
        const InfoHolder answer {m_imageTag, info};
        if (!info || info->type != 2 || info->size == 0)
            return std::nullopt;
        ExifDateTime date;
        const std::string text(reinterpret_cast<const char*>(info->value),
            ::strnlen(reinterpret_cast<const char*>(info->value), info->size));
        if (!FS_CheckDate(text.c_str(), &date))
            return std::nullopt;
        char formatted[64];
        // "2021:07:04 09:05:03" comes out as "2021/07/04 09:05:03".
        std::snprintf(formatted, sizeof formatted, "%04d/%02d/%02d %02d:%02d:%02d", date.year, date.month, date.day,
            date.hour, date.minute, date.second);
        return std::string(formatted);
    }
    case kTagUserComment: {
        const InfoHolder answer {m_imageTag, m_imageTag.GetInfo(CIMAGETAG::kExifDirectory, kTagUserComment, nullptr)};
        if (!answer.info || answer.info->type != 7)
            return std::nullopt;
        return getUserComment(answer.info);
    }
    default: return std::nullopt;
    }
}

std::optional<std::string> ExifAnalysis::getUserComment(const IMAGETAG_INFO* info) const
{
    // The 8-byte character-code field comes first; shorter values hold no text.
    if (!info || !info->value || info->size <= 8)
        return std::nullopt;
    const auto* value = info->value;
    const std::string_view body(reinterpret_cast<const char*>(value) + 8, info->size - 8);
    // Compares just the letters of the code, not the padding after them; the longest has 7, which
    // stays within the 8-byte field.
    const auto starts = [value](const char* code) { return std::memcmp(value, code, std::strlen(code)) == 0; };
    std::optional<std::string> text;
    if (starts("ASCII")) {
        // A byte of 0x80 or more contradicts the declared code, and the comment is then dropped
        // whole.
        if (std::all_of(body.begin(), body.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            text = std::string(body);
    } else if (starts("JIS")) {
        text = ConvertToUtf8(body, "ISO-2022-JP");
    } else if (starts("UNICODE")) {
        // The size test above guarantees at least one byte of text here.
        const auto first = static_cast<unsigned char>(body[0]);
        if (first == 0xEF) {
            std::string_view utf8 = body;
            if (utf8.substr(0, 3) == "\xEF\xBB\xBF")
                utf8.remove_prefix(3);
            if (DecodeUtf8(utf8))
                text = std::string(utf8);
        } else if (first == 0xFE || first == 0xFF) {
            // Under the plain name "UTF-16" iconv takes the byte order from the mark.
            text = ConvertToUtf8(body, "UTF-16");
        } else {
            // No byte-order mark: little-endian, read from a copy.
            text = ConvertToUtf8(body.substr(0, body.size() & ~size_t(1)), "UTF-16LE");
        }
    } else if (value[0] == 0) {
        text = PlainTextToUtf8(body);
    }
    if (!text)
        return std::nullopt;
    // Zeros are trimmed only after conversion, because in UTF-16 they belong to ordinary letters:
    // A is 41 00.
    std::string trimmed = TrimTrailingZeros(std::move(*text));
    if (trimmed.empty())
        return std::nullopt;
    return trimmed;
}

bool FS_CheckDate(const char* text, ExifDateTime* result)
{
    if (result)
        *result = {};
    // Text after the 19th character is ignored. As no zero lies within the 19, the fields cut out
    // below have their full width.
    if (!text || !result || ::strnlen(text, 19) < 19)
        return false;
    char copy[20];
    std::memcpy(copy, text, 19);
    copy[19] = 0;
    // The separators are overwritten whatever they are, which turns the copy into six short
    // strings starting at 0, 5, 8, 11, 14 and 17.
    for (int at : {4, 7, 10, 13, 16})
        copy[at] = 0;
    if (!DigitsOnly(copy) || !DigitsOnly(copy + 5) || !DigitsOnly(copy + 8))
        return false;
    result->year = static_cast<int16_t>(std::atoi(copy));
    result->month = static_cast<int16_t>(std::atoi(copy + 5));
    result->day = static_cast<int16_t>(std::atoi(copy + 8));
    // The time fields are not tested for digits: blanks read as 0, so a date with a blank time
    // still counts.
    result->hour = static_cast<int16_t>(std::atoi(copy + 11));
    result->minute = static_cast<int16_t>(std::atoi(copy + 14));
    result->second = static_cast<int16_t>(std::atoi(copy + 17));
    if (result->year < 0 || result->month < 0 || result->day < 0)
        return false;
    // Only a date whose three parts are all zero is refused here. After a false answer the result
    // may hold partial values.
    return !(result->year == 0 && result->month == 0 && result->day == 0);
}

int16_t FS_Exif_GetValueFromType(void* out, unsigned long outSize, const IMAGETAG_INFO* info)
{
    if (!out || !info || !info->value || info->count == 0)
        return 0;
    const unsigned element = platform::ingesta::ExifTypeSize(info->type);
    unsigned long bytes = 0;
    switch (info->type) {
    // Types 1, 5 and 10 copy all their elements, the other listed types just one. Three values of
    // type 5 make 24 bytes, which an `outSize` of 16 cuts to 16.
    case 1: bytes = info->count; break;
    case 5:
    case 10: bytes = static_cast<unsigned long>(info->count) * 8; break;
    case 3:
    case 8:
    case 4:
    case 9:
    case 11:
    case 12:
    case 6:
    case 7: bytes = element; break;
    default: return 0;
    }
    bytes = std::min({bytes, outSize, static_cast<unsigned long>(info->size)});
    std::memcpy(out, info->value, bytes);
    // This is the element size, not the number of bytes copied, so a cut copy does not show in the
    // answer.
    return static_cast<int16_t>(element);
}

} // namespace seekora
