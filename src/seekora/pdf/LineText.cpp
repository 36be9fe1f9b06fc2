/*
 * Scans PDF text held in memory for lines, keywords, arrays and hexadecimal strings, working on
 * the caller's bytes without copying them. Lines end at CR, LF or CR LF. The keyword searches pick
 * the lines and leave it to LineHit to judge whole tokens outside comments, while GetArrayLength
 * works on tokens that are already split. Found positions are offsets from, or pointers into, the
 * buffer passed in, so they hold only as long as it does.
 */
#include "pdf/LineText.h"

#include "pdf/ParamArray.h"

#include <cstring>

namespace seekora {

bool IsCR(char c)
{
    return c == '\r';
}

bool IsLF(char c)
{
    return c == '\n';
}

bool IsCRLF(char c)
{
    return c == '\r' || c == '\n';
}

bool IsComment(char c)
{
    return c == '%';
}

bool IsTrim(char c)
{
    return c == '\0' || c == '\t' || c == ' ';
}

unsigned long GetLineSize(const unsigned char* buffer, unsigned long length)
{
    if (!buffer)
        return 0;
    unsigned long i = 0;
    while (i < length && !IsBreakByte(static_cast<char>(buffer[i])))
        ++i;
    return i;
}

namespace {

// The second loop stops at `first`, so an all-blank line gives size 0 with the offset at its end.
// "  ab " gives offset 2 and size 2.
void Trim(const unsigned char* buffer, unsigned long end, unsigned long* offset, unsigned long* size)
{
    unsigned long first = 0;
    while (first < end && IsBlankByte(static_cast<char>(buffer[first])))
        ++first;
    while (end > first && IsBlankByte(static_cast<char>(buffer[end - 1])))
        --end;
    if (offset)
        *offset = first;
    if (size)
        *size = end - first;
}

// Where the text of a line ends once a comment is cut off.
unsigned long CommentCut(const unsigned char* line, unsigned long length)
{
    const void* percent = std::memchr(line, '%', length);
    if (!percent)
        return length;
    for (unsigned long i = static_cast<unsigned long>(static_cast<const unsigned char*>(percent) - line); i < length;
         ++i) {
        if (line[i] != '%')
            continue;
        if (i + 1 == length)
            return length;
        // A doubled percent sign is text, so both bytes are passed over: "a%%b%c" is cut at 4,
        // which keeps "a%%b".
        if (line[i + 1] == '%') {
            ++i;
            continue;
        }
        return i;
    }
    return length;
}

// Unlike IsBlankByte this counts the form feed as a blank, so it separates tokens in the keyword
// searches but is not trimmed from a line.
bool IsKeywordBlank(unsigned char c)
{
    return c == '\0' || c == '\t' || c == '\f' || c == ' ';
}

} // namespace

void GetLineInfo(const unsigned char* buffer, unsigned long length, unsigned long* offset, unsigned long* size)
{
    if (offset)
        *offset = 0;
    if (size)
        *size = 0;
    if (!buffer)
        return;
    const unsigned long line = GetLineSize(buffer, length);
    // The comment goes before the trimming, so the blanks in front of it go too: "  /Size 5 % n"
    // gives offset 2 and size 7.
    Trim(buffer, CommentCut(buffer, line), offset, size);
}

void GetLineInfo_WithComment(
    const unsigned char* buffer, unsigned long length, unsigned long* offset, unsigned long* size)
{
    if (offset)
        *offset = 0;
    if (size)
        *size = 0;
    if (!buffer)
        return;
    Trim(buffer, GetLineSize(buffer, length), offset, size);
}

// The buffer is borrowed and must outlive the iterator. `position` is the start of the line last
// reported; before the first call it is 0 going forwards and `length` going backwards, and
// `started` tells that state apart.
struct LineIterator {
    const unsigned char* buffer;
    unsigned long length;
    unsigned long position;
    bool backwards;
    bool started;
};

// The caller owns the iterator and frees it with FindLineClose. The first line is not reported
// yet; FindNextLine does that.
LineIterator* FindLine(const unsigned char* buffer, unsigned long length)
{
    if (!buffer)
        return nullptr;
    return new LineIterator {buffer, length, 0, false, false};
}

LineIterator* RevFindLine(const unsigned char* buffer, unsigned long length)
{
    if (!buffer)
        return nullptr;
    return new LineIterator {buffer, length, length, true, false};
}

bool FindNextLine(LineIterator* it, unsigned long* offset)
{
    if (!it)
        return false;
    const unsigned char* b = it->buffer;
    if (!it->backwards) {
        if (!it->started) {
            it->started = true;
            if (it->length == 0)
                return false;
            if (offset)
                *offset = 0;
            return true;
        }
        unsigned long i = it->position;
        while (i < it->length && !IsCRLF(static_cast<char>(b[i])))
            ++i;
        if (i >= it->length)
            return false;
        // CR LF counts as one break: in "a\r\nb" the break at 1 leads to the next line at 3.
        i += (b[i] == '\r' && i + 1 < it->length && b[i + 1] == '\n') ? 2 : 1;
        // A break that ends the buffer starts no further line, so "a\n" has just one.
        if (i >= it->length)
            return false;
        it->position = i;
        if (offset)
            *offset = i;
        return true;
    }
    unsigned long end = it->position;
    // The line reported last began at 0, so nothing lies before it.
    if (end == 0 && it->started)
        return false;
    it->started = true;
    // Step over the line break that ends the previous line.
    if (end > 0 && b[end - 1] == '\n')
        --end;
    if (end > 0 && b[end - 1] == '\r')
        --end;
    // Reached only by an empty buffer; one that holds a lone line break still yields an empty line
    // at 0.
    if (end == 0 && it->position == 0)
        return false;
    // On the first call a break at the buffer's end has been stepped over as well, so "a\nb\n"
    // reports 2 and then 0, with no empty last line.
    unsigned long start = end;
    while (start > 0 && !IsCRLF(static_cast<char>(b[start - 1])))
        --start;
    it->position = start;
    if (offset)
        *offset = start;
    return true;
}

// Nulls the caller's pointer too, so closing again does nothing.
void FindLineClose(LineIterator** iterator)
{
    if (!iterator)
        return;
    delete *iterator;
    *iterator = nullptr;
}

namespace {

// Goes through the tokens from left to right and reports the first match, so of two matches on one
// line the left one wins. `hit` is relative to the line; `lineOffset` and `bufferLength` serve
// only to tell whether a token touches a cut edge.
bool LineHit(const unsigned char* line, unsigned long length, const unsigned char* keyword, size_t keywordLength,
    bool startIsCut, bool endIsCut, unsigned long lineOffset, unsigned long bufferLength, unsigned long* hit)
{
    unsigned long i = 0;
    while (i < length) {
        while (i < length && IsKeywordBlank(line[i]))
            ++i;
        if (i >= length)
            break;
        const unsigned long start = i;
        while (i < length && !IsKeywordBlank(line[i]))
            ++i;
        unsigned long end = i;
        bool commentCut = false;
        // A lone percent sign ends the token, so "obj%x" is compared as "obj"; a doubled one
        // belongs to it, which lets "%%EOF" match as a whole.
        for (unsigned long k = start; k < end; ++k) {
            if (line[k] != '%')
                continue;
            if (k + 1 < end && line[k + 1] == '%') {
                ++k;
                continue;
            }
            end = k;
            commentCut = true;
            break;
        }
        const bool touchesStart = startIsCut && lineOffset + start == 0;
        // A token that ends at a comment is complete, so it cannot continue beyond the buffer.
        const bool touchesEnd = endIsCut && !commentCut && lineOffset + end == bufferLength;
        if (end - start == keywordLength && std::memcmp(line + start, keyword, keywordLength) == 0 && !touchesStart &&
            !touchesEnd) {
            *hit = start;
            return true;
        }
        if (commentCut)
            break;
    }
    return false;
}

} // namespace

// The result tells only whether the arguments were usable: a search without a match also returns
// true, with `hit` null. Lines are tried from the last to the first, and the keyword must be
// zero-terminated.
bool FindKeyWordRevInWindow(const unsigned char* buffer, unsigned long length, const unsigned char* keyword,
    bool startIsCut, bool endIsCut, const unsigned char** hit)
{
    if (hit)
        *hit = nullptr;
    if (!buffer || !keyword || !*keyword)
        return false;
    const size_t keywordLength = std::strlen(reinterpret_cast<const char*>(keyword));
    unsigned long end = length;
    while (true) {
        // The line that ends at `end`, without its line break.
        unsigned long start = end;
        while (start > 0 && !IsCRLF(static_cast<char>(buffer[start - 1])))
            --start;
        unsigned long at = 0;
        if (LineHit(buffer + start, end - start, keyword, keywordLength, startIsCut, endIsCut, start, length, &at)) {
            if (hit)
                *hit = buffer + start + at;
            return true;
        }
        if (start == 0)
            return true;
        // Leaves out the break before this line; for CR LF the CR goes too, as it would otherwise
        // count as an empty line of its own.
        end = start - 1;
        if (end > 0 && buffer[end] == '\n' && buffer[end - 1] == '\r')
            --end;
    }
}

bool FindKeyWordRev(
    const unsigned char* buffer, unsigned long length, const unsigned char* keyword, const unsigned char** hit)
{
    return FindKeyWordRevInWindow(buffer, length, keyword, false, false, hit);
}

// Looks at the first line of the bytes only, and like the buffer search returns true without a
// match.
bool FindKeyWordLineRev(
    const unsigned char* line, unsigned long length, const unsigned char* keyword, const unsigned char** hit)
{
    if (hit)
        *hit = nullptr;
    if (!line || !keyword || !*keyword)
        return false;
    const unsigned long size = GetLineSize(line, length);
    unsigned long at = 0;
    if (LineHit(line, size, keyword, std::strlen(reinterpret_cast<const char*>(keyword)), false, false, 0, size, &at) &&
        hit)
        *hit = line + at;
    return true;
}

unsigned long GetArrayLength(const CParamArray* tokens, unsigned long index)
{
    if (!tokens || index >= tokens->GetCount() || tokens->GetCount() - index < 2 || !tokens->Compare(index, "["))
        return 0;
    // The token at `index` is known to be "[", so the depth is at least 1 before a "]" lowers it
    // and cannot wrap. For [ 1 [ 2 ] ] the result is 6 from index 0 and 3 from index 2.
    unsigned long depth = 0;
    for (unsigned long i = index; i < tokens->GetCount(); ++i) {
        if (tokens->Compare(i, "["))
            ++depth;
        else if (tokens->Compare(i, "]") && --depth == 0)
            return i - index + 1;
    }
    return 0;
}

namespace {

int HexValue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

bool ConvertStringObjectToString(const unsigned char* token, unsigned char* output, unsigned long* size)
{
    if (!token || !size)
        return false;
    const size_t length = std::strlen(reinterpret_cast<const char*>(token));
    if (length < 2 || token[0] != '<' || token[length - 1] != '>')
        return false;
    if (!output) {
        unsigned long digits = 0;
        // Two digits make a byte and an odd one counts as a full byte: 10 digits need 10 / 2 + 1 =
        // 6 bytes, 3 digits need 3.
        for (size_t i = 1; i + 1 < length; ++i)
            digits += HexValue(token[i]) >= 0;
        *size = (digits + 1) / 2 + 1;
        return true;
    }
    // `size` is the room on entry and the count without the terminating zero on return.
    const unsigned long room = *size;
    *size = 0;
    if (room == 0)
        return false;
    unsigned long written = 0;
    int high = -1;
    // One byte stays reserved for the zero. Text that does not fit is cut short and the result is
    // still true.
    for (size_t i = 1; i + 1 < length && written + 1 < room; ++i) {
        const int value = HexValue(token[i]);
        if (value < 0)
            continue;
        if (high < 0) {
            high = value;
            continue;
        }
        output[written++] = static_cast<unsigned char>(high << 4 | value);
        high = -1;
    }
    // A last digit without a partner is the high half of its byte, so "<414>" gives 0x41 0x40.
    if (high >= 0 && written + 1 < room)
        output[written++] = static_cast<unsigned char>(high << 4);
    output[written] = 0;
    *size = written;
    return true;
}

} // namespace seekora
