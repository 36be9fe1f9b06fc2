#pragma once

#include "seekora/Seekora.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace seekora {

// An object reference (number, generation, type "R"), or in the cross-reference
// table an entry (offset, generation, type "n" or "f").
struct tagOBJECTRECORD {
    int32_t number = 0;
    uint16_t generation = 0;
    uint8_t type = 0;
};

// Decimal number from the leading digits of a token (an optional sign first);
// text that is not a number gives 0. Saturates instead of overflowing.
SEEKORA_EXPORT int64_t ReadNumber(const char* token);

// The blank-separated tokens of PDF lines; the token queue of the section parsers.
class SEEKORA_EXPORT CParamArray {
public:
    // Replace the contents with the tokens of the first line of a buffer; false when it has none.
    bool Parse(const char* buffer, unsigned long length);
    bool Parse_WithComment(const char* buffer, unsigned long length);
    // Appends the tokens of the first line of a buffer; answers how many were added.
    unsigned long AppendLine(const char* buffer, unsigned long length, bool keepComments);
    // Appends the blank-separated tokens of a line's text (already cut and trimmed).
    void AppendText(const char* text, unsigned long size);

    void AddParam(const char* text);
    void AddParam(const CParamArray* other);
    bool InsertParam(unsigned long index, const char* text);
    bool SetParam(unsigned long index, const char* text);
    bool DeleteParam(unsigned long first, unsigned long count);
    bool CopyParam(const CParamArray* source, unsigned long first, int count);
    // The token text, or null beyond the end.
    const char* GetParam(unsigned long index) const;
    unsigned long GetCount() const { return m_tokens.size(); }
    static bool Compare(const char* a, const char* b);
    bool Compare(unsigned long index, const char* text) const;
    long FindParam(const char* text, unsigned long start) const;
    // Collects the tokens of a buffer's lines from the first `begin` token up to the next `end` token.
    bool ParseObject(const char* buffer, unsigned long length, const char* begin, const char* end);
    void Reset() { m_tokens.clear(); }
    void Release() { m_tokens = {}; }

private:
    std::deque<std::string> m_tokens;
};

// Object references read three tokens at a time.
class SEEKORA_EXPORT CObjectList {
public:
    void AddObject(const tagOBJECTRECORD* record);
    void AddObject(int32_t number, uint16_t generation, uint8_t type);
    // Needs at least three tokens; a leading "[" and a trailing "]" are skipped.
    bool Parse(const CParamArray* tokens);
    const tagOBJECTRECORD* GetObject(int index) const;
    int GetCount() const { return static_cast<int>(m_records.size()); }
    void Release() { m_records = {}; }

private:
    std::vector<tagOBJECTRECORD> m_records;
};

// A reference from three tokens; a number outside the 32-bit range gives -1 (no such object).
SEEKORA_EXPORT tagOBJECTRECORD MakeObjectRecord(const char* number, const char* generation, const char* type);

} // namespace seekora
