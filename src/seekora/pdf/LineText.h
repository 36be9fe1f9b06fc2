#pragma once

#include "seekora/Seekora.h"

namespace seekora {

class CParamArray;

// The character classes inline, for the byte loops of the readers.
inline bool IsBlankByte(char c)
{
    return c == '\0' || c == '\t' || c == ' ';
}
inline bool IsBreakByte(char c)
{
    return c == '\r' || c == '\n';
}

SEEKORA_EXPORT bool IsCR(char c);
SEEKORA_EXPORT bool IsLF(char c);
SEEKORA_EXPORT bool IsCRLF(char c);
SEEKORA_EXPORT bool IsComment(char c);
// NUL, TAB or SPACE: the blanks between tokens.
SEEKORA_EXPORT bool IsTrim(char c);

// Offset and length of the text of the first line of a buffer: up to its first
// CR or LF, cut at a "%" comment ("%%" and a final "%" are kept), blanks trimmed.
SEEKORA_EXPORT void GetLineInfo(
    const unsigned char* buffer, unsigned long length, unsigned long* offset, unsigned long* size);
// The same without cutting comments.
SEEKORA_EXPORT void GetLineInfo_WithComment(
    const unsigned char* buffer, unsigned long length, unsigned long* offset, unsigned long* size);
// Length of the first line, without its line break.
SEEKORA_EXPORT unsigned long GetLineSize(const unsigned char* buffer, unsigned long length);

// Walks the lines of a buffer, forwards from its start or backwards from its end.
struct LineIterator;
SEEKORA_EXPORT LineIterator* FindLine(const unsigned char* buffer, unsigned long length);
SEEKORA_EXPORT LineIterator* RevFindLine(const unsigned char* buffer, unsigned long length);
// The start offset of the next line in the iterator's direction; false when there is none.
SEEKORA_EXPORT bool FindNextLine(LineIterator* iterator, unsigned long* offset);
SEEKORA_EXPORT void FindLineClose(LineIterator** iterator);

// Backward search for `keyword` as a whole token of a line outside comments.
// `hit` gets its first byte, or null when the keyword does not occur.
SEEKORA_EXPORT bool FindKeyWordRev(
    const unsigned char* buffer, unsigned long length, const unsigned char* keyword, const unsigned char** hit);
SEEKORA_EXPORT bool FindKeyWordLineRev(
    const unsigned char* line, unsigned long length, const unsigned char* keyword, const unsigned char** hit);
// As FindKeyWordRev, but ignores a token that touches a cut edge of the buffer
// (a window of a larger file), since it may continue beyond it.
bool FindKeyWordRevInWindow(const unsigned char* buffer, unsigned long length, const unsigned char* keyword,
    bool startIsCut, bool endIsCut, const unsigned char** hit);

// Number of tokens of the bracketed array that starts at `index`, both brackets and
// nested brackets included; 0 when there is no closed array there.
SEEKORA_EXPORT unsigned long GetArrayLength(const CParamArray* tokens, unsigned long index);

// Decodes a hexadecimal string token ("<48656C6C6F>"). With a null output it only
// reports in `size` the bytes needed (terminating zero included); otherwise it
// writes at most `*size` bytes, zero-terminated, and reports the count written.
// False when the token is not a hexadecimal string.
SEEKORA_EXPORT bool ConvertStringObjectToString(const unsigned char* token, unsigned char* output, unsigned long* size);

} // namespace seekora
