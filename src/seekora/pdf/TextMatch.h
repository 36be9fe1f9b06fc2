#pragma once

#include "seekora/Seekora.h"

#include <optional>
#include <string>
#include <string_view>

namespace seekora {

// The text encodings of PDF page text (the values of the classic text-encoding constants).
enum SearchEncoding : unsigned long {
    kSearchEncodingMacRoman = 0,
    kSearchEncodingMacJapanese = 1,
    kSearchEncodingISOLatin1 = 0x0201,
    kSearchEncodingShiftJISX0213 = 0x0628,
};

// Bytes in an encoding to code points; nothing when they do not decode.
SEEKORA_EXPORT std::optional<std::u32string> DecodeText(std::string_view bytes, unsigned long encoding);
SEEKORA_EXPORT std::optional<std::u32string> DecodeUtf8(std::string_view bytes);
// The same, with U+FFFD for each longest piece of bytes that cannot begin a character.
SEEKORA_EXPORT std::u32string DecodeUtf8Replacing(std::string_view bytes);
// Bytes in a character set (an iconv name) to UTF-8; nothing when they do not decode.
SEEKORA_EXPORT std::optional<std::string> ConvertToUtf8(std::string_view bytes, const char* charset);
// Text of unknown encoding as UTF-8: kept when it is valid UTF-8, else read as Latin 1.
SEEKORA_EXPORT std::string PlainTextToUtf8(std::string_view bytes);
// Simple case folding (Latin, Greek, Cyrillic, full-width Latin).
SEEKORA_EXPORT char32_t FoldCase(char32_t c);
// Whether `keyword` occurs in `text`, by exact code points or ignoring case.
SEEKORA_EXPORT bool ContainsText(std::u32string_view text, std::u32string_view keyword, bool caseSensitive);
// The same for UTF-8 texts (file names, EXIF texts). Ill-formed bytes of the text
// are read as U+FFFD, so its valid part still matches; a keyword that is not
// valid UTF-8 matches nothing.
SEEKORA_EXPORT bool ContainsUtf8(std::string_view text, std::string_view keyword, bool caseSensitive);

} // namespace seekora
