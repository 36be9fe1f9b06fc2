/*
 * Splits text into blank-separated tokens, keeps them in a double-ended queue and turns groups of
 * three into object records. Parsers append at the back and delete from the front, so an index
 * refers to the present queue and shifts with each deletion at the front. Number reading does not
 * report errors: bad or absent tokens become 0 or a marker value, which callers have to expect.
 */
#include "pdf/ParamArray.h"

#include "pdf/LineText.h"

#include <cstring>
#include <limits>

namespace seekora {

// Reads an optional sign and the digits after it, and stops at the first other byte: `12abc` gives
// 12, while `abc` and null give 0. A result of 0 therefore does not prove that a number was there.
int64_t ReadNumber(const char* token)
{
    if (!token)
        return 0;
    // A sixteenth of the range leaves room for one more step of times 10 plus a digit, so the sum
    // cannot overflow before it is capped.
    constexpr int64_t kLimit = std::numeric_limits<int64_t>::max() / 16;
    bool negative = false;
    if (*token == '-' || *token == '+')
        negative = *token++ == '-';
    int64_t value = 0;
    for (; *token >= '0' && *token <= '9'; ++token) {
        value = value * 10 + (*token - '0');
        if (value > kLimit)
            value = kLimit;
    }
    return negative ? -value : value;
}

tagOBJECTRECORD MakeObjectRecord(const char* number, const char* generation, const char* type)
{
    tagOBJECTRECORD record;
    const int64_t n = ReadNumber(number);
    // A number that does not fit becomes -1, which no table index matches, rather than being cut
    // to some other object's number.
    record.number = n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()
        ? -1
        : static_cast<int32_t>(n);
    const int64_t g = ReadNumber(generation);
    // Generations outside 16 bits all become 65535: both `70000` and `-1` do.
    record.generation = g < 0 || g > 0xFFFF ? 0xFFFF : static_cast<uint16_t>(g);
    // Only the first character of the type token is kept, such as `R` for a reference.
    record.type = type ? static_cast<uint8_t>(*type) : 0;
    return record;
}

// Returns how many tokens were added, so 0 for a line without any. Existing tokens stay, unlike in
// Parse(), which clears them first.
unsigned long CParamArray::AppendLine(const char* buffer, unsigned long length, bool keepComments)
{
    if (!buffer)
        return 0;
    const size_t before = m_tokens.size();
    unsigned long offset = 0;
    unsigned long size = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer);
    if (keepComments)
        GetLineInfo_WithComment(bytes, length, &offset, &size);
    else
        GetLineInfo(bytes, length, &offset, &size);
    AppendText(buffer + offset, size);
    return m_tokens.size() - before;
}

// Only blanks separate tokens: `[ 3` gives two and `[3` gives one. Comments are not cut here; the
// caller passes text already prepared by one of the line functions.
void CParamArray::AppendText(const char* buffer, unsigned long end)
{
    unsigned long i = 0;
    while (i < end) {
        while (i < end && IsBlankByte(buffer[i]))
            ++i;
        const unsigned long start = i;
        while (i < end && !IsBlankByte(buffer[i]))
            ++i;
        if (i > start)
            m_tokens.emplace_back(buffer + start, i - start);
    }
}

bool CParamArray::Parse(const char* buffer, unsigned long length)
{
    m_tokens.clear();
    return AppendLine(buffer, length, false) > 0;
}

bool CParamArray::Parse_WithComment(const char* buffer, unsigned long length)
{
    m_tokens.clear();
    return AppendLine(buffer, length, true) > 0;
}

void CParamArray::AddParam(const char* text)
{
    if (text)
        m_tokens.emplace_back(text);
}

void CParamArray::AddParam(const CParamArray* other)
{
    // Adding an array to itself is ignored, since the insertion would read from the container it
    // is changing.
    if (other && other != this)
        m_tokens.insert(m_tokens.end(), other->m_tokens.begin(), other->m_tokens.end());
}

bool CParamArray::InsertParam(unsigned long index, const char* text)
{
    // An index equal to the count is allowed and appends; SetParam() needs an existing token.
    if (!text || index > m_tokens.size())
        return false;
    m_tokens.emplace(m_tokens.begin() + static_cast<long>(index), text);
    return true;
}

bool CParamArray::SetParam(unsigned long index, const char* text)
{
    if (!text || index >= m_tokens.size())
        return false;
    m_tokens[index] = text;
    return true;
}

// A count that reaches past the end is cut to what is there, and only a start beyond the end
// fails.
bool CParamArray::DeleteParam(unsigned long first, unsigned long count)
{
    if (first > m_tokens.size())
        return false;
    count = std::min<unsigned long>(count, m_tokens.size() - first);
    const auto from = m_tokens.begin() + static_cast<long>(first);
    // Removal from the front is the parsers' usual case; pop_front() does it without moving the
    // tokens that stay.
    if (first == 0)
        for (unsigned long i = 0; i < count; ++i)
            m_tokens.pop_front();
    else
        m_tokens.erase(from, from + static_cast<long>(count));
    return true;
}

// Replaces the present tokens. A negative or too large count means all tokens from `first` on; on
// failure nothing is changed.
bool CParamArray::CopyParam(const CParamArray* source, unsigned long first, int count)
{
    if (!source || first > source->m_tokens.size())
        return false;
    const unsigned long left = source->m_tokens.size() - first;
    const unsigned long n =
        count < 0 || static_cast<unsigned long>(count) > left ? left : static_cast<unsigned long>(count);
    // The copy is finished before the old tokens go, so `source` may be this same array.
    std::deque<std::string> copy(
        source->m_tokens.begin() + static_cast<long>(first), source->m_tokens.begin() + static_cast<long>(first + n));
    m_tokens = std::move(copy);
    return true;
}

const char* CParamArray::GetParam(unsigned long index) const
{
    // The pointer belongs to the stored token, so it must be used before that token is deleted or
    // replaced. Past the end it is null, which ReadNumber() accepts.
    return index < m_tokens.size() ? m_tokens[index].c_str() : nullptr;
}

bool CParamArray::Compare(const char* a, const char* b)
{
    return a && b && std::strcmp(a, b) == 0;
}

bool CParamArray::Compare(unsigned long index, const char* text) const
{
    // The whole token must match, case included; an index past the end is simply no match, so
    // callers need not check the count first.
    return index < m_tokens.size() && text && m_tokens[index] == text;
}

long CParamArray::FindParam(const char* text, unsigned long start) const
{
    for (unsigned long i = start; i < m_tokens.size(); ++i) {
        if (Compare(i, text))
            return static_cast<long>(i);
    }
    return -1;
}

// Collects the tokens from `begin` to `end`, both included. With `obj` and `endobj`, the lines `5
// 0 obj`, `<< >>` and `endobj` give `obj`, `<<`, `>>` and `endobj`; the `5 0` is dropped.
bool CParamArray::ParseObject(const char* buffer, unsigned long length, const char* begin, const char* end)
{
    m_tokens.clear();
    if (!buffer || !begin || !end)
        return false;
    bool begun = false;
    unsigned long at = 0;
    CParamArray line;
    while (at < length) {
        const unsigned long lineSize = GetLineSize(reinterpret_cast<const unsigned char*>(buffer) + at, length - at);
        line.Parse(buffer + at, lineSize);
        unsigned long from = 0;
        if (!begun) {
            const long found = line.FindParam(begin, 0);
            if (found >= 0) {
                begun = true;
                from = static_cast<unsigned long>(found);
            }
        }
        if (begun) {
            // On the line where the object begins, the search starts at `begin`, so an `end`
            // standing before it is not taken.
            const long stop = line.FindParam(end, from);
            const unsigned long upTo = stop >= 0 ? static_cast<unsigned long>(stop) + 1 : line.GetCount();
            for (unsigned long i = from; i < upTo; ++i)
                m_tokens.push_back(line.m_tokens[i]);
            if (stop >= 0)
                return true;
        }
        at += lineSize;
        // Step over the line break (CR LF counts as one).
        if (at < length && buffer[at] == '\r')
            ++at;
        if (at < length && buffer[at] == '\n')
            ++at;
    }
    // A buffer that ends before `end` still counts as success, with the tokens gathered so far.
    return begun;
}

void CObjectList::AddObject(const tagOBJECTRECORD* record)
{
    if (record)
        m_records.push_back(*record);
}

void CObjectList::AddObject(int32_t number, uint16_t generation, uint8_t type)
{
    m_records.push_back({number, generation, type});
}

// Adds to the records already present. `[ 3 0 R 4 0 R ]` has 8 tokens; without the brackets, the
// groups at index 1 and 4 give two records.
bool CObjectList::Parse(const CParamArray* tokens)
{
    if (!tokens || tokens->GetCount() < 3)
        return false;
    unsigned long first = 0;
    unsigned long end = tokens->GetCount();
    if (tokens->Compare(0ul, "["))
        first = 1;
    if (tokens->Compare(end - 1, "]"))
        --end;
    // One or two tokens left over at the end make no record, and the result is still true.
    for (; first + 3 <= end; first += 3) {
        const tagOBJECTRECORD record =
            MakeObjectRecord(tokens->GetParam(first), tokens->GetParam(first + 1), tokens->GetParam(first + 2));
        m_records.push_back(record);
    }
    return true;
}

const tagOBJECTRECORD* CObjectList::GetObject(int index) const
{
    // The pointer leads into the list itself, so it holds only while the list is not changed.
    return index >= 0 && index < GetCount() ? &m_records[static_cast<size_t>(index)] : nullptr;
}

} // namespace seekora
