#pragma once

#include "pdf/ParamArray.h"
#include "stream/IOStream.h"

#include <cstdint>
#include <string>
#include <vector>

namespace seekora {

// Where the scan of a bracketed array that is still arriving line by line stands.
struct ArrayScan {
    unsigned long next = 0;
    unsigned long depth = 0;
};

// The base of the PDF structure parsers. Parse() reads the stream line by line
// from its position and hands the growing token queue to ParseLine() after each
// line; ParseLine() consumes tokens from the front, leaves a key whose values
// have not all arrived, and clears `more` when its structure is complete.
class SEEKORA_EXPORT CPDFSection {
public:
    CPDFSection() = default;
    virtual ~CPDFSection() = default;
    CPDFSection(const CPDFSection&) = delete;
    CPDFSection& operator=(const CPDFSection&) = delete;

    virtual bool ParseLine(CParamArray* queue, char* more, void* unused);
    virtual bool Parse(CIOStream* stream);
    virtual void Release() { ReleaseParse(); }
    virtual void ReleaseParse() { m_inside = false; }

    // Backward search for a keyword as a whole token over `length` bytes from the
    // stream's position. `position` gets the file position of the hit, or -1.
    static bool FindKeyWordRev(CIOStream* stream, long length, const unsigned char* keyword, long* position);

protected:
    struct LineHook {
        virtual ~LineHook() = default;
        // Called for every line with its text (comments cut, blanks trimmed) and the text's file position.
        virtual void Line(const char* text, unsigned long size, long position) = 0;
    };
    // The shared line reader. After it ends the stream stands just after the last line read.
    // `stopped` tells whether ParseLine() ended the parse before the end of the file.
    bool ReadLines(CIOStream* stream, bool keepComments, LineHook* hook, bool* stopped = nullptr);

    bool m_inside = false;
};

class SEEKORA_EXPORT CPDFXRefTable : public CPDFSection {
public:
    bool ParseLine(CParamArray* queue, char* more, void* unused) override;
    bool Parse(CIOStream* stream) override;
    void Release() override;
    void ReleaseParse() override;
    // Empties the table and takes the declared count of objects (0 or less: none);
    // subsections starting beyond it end the parse. Nothing is set aside for them:
    // the table grows as entries are read.
    virtual void SetTableSize(int size);
    // Entries beyond the table grow it, but never past this many.
    void SetTableLimit(long limit) { m_limit = limit; }
    // False when the object number is beyond the limit, or so far ahead of the
    // entries read that storing it would take far more memory than the file's table.
    bool SetRefTable(int index, unsigned long offset, unsigned short generation, unsigned char type);
    // The stored offset of the object, or 0 when the object is unknown or its generation differs.
    unsigned long GetOffset(tagOBJECTRECORD record) const;
    // One more than the highest object number read.
    int GetTableSize() const { return static_cast<int>(m_entries.size()); }

private:
    struct Entry {
        unsigned long offset = 0;
        unsigned short generation = 0;
        unsigned char type = 0;
    };
    std::vector<Entry> m_entries;
    long m_declared = 0;
    long m_read = 0;
    long m_limit = 1L << 20;
    long m_next = 0;
    long m_left = 0;
    bool m_expectHeader = true;
};

class SEEKORA_EXPORT CPDFTrailer : public CPDFSection {
public:
    bool ParseLine(CParamArray* queue, char* more, void* unused) override;
    void ReleaseParse() override;

    bool GetXRefKeySize(int64_t* size) const;
    void SetXRefKeySize(int64_t size);
    bool GetRootInfo(tagOBJECTRECORD* record) const;
    void SetRootInfo(const tagOBJECTRECORD* record);
    int64_t GetXRefOffset() const { return m_xrefOffset; }

    // Puts the stream at the first character of the last "trailer" keyword within
    // the file's tail, where PDF writers put the trailer.
    static bool Move1stTrailer(CIOStream* stream);
    // Puts the stream at the next line that begins with "trailer", or at the end of the file.
    static bool MoveNextTrailer(CIOStream* stream);

private:
    bool m_hasSize = false;
    int64_t m_size = 0;
    bool m_hasRoot = false;
    tagOBJECTRECORD m_root;
    int64_t m_xrefOffset = 0;
};

class SEEKORA_EXPORT CPDFCatalog : public CPDFSection {
public:
    bool ParseLine(CParamArray* queue, char* more, void* unused) override;
    void ReleaseParse() override;
    bool GetPagesInfo(tagOBJECTRECORD* record) const;

private:
    bool m_hasPages = false;
    tagOBJECTRECORD m_pages;
};

class SEEKORA_EXPORT CPDFPages : public CPDFSection {
public:
    bool ParseLine(CParamArray* queue, char* more, void* unused) override;
    void ReleaseParse() override;
    // The /Count value.
    int GetKidsCount() const { return m_count; }
    const tagOBJECTRECORD* GetKidsInfo(int index) const { return m_kids.GetObject(index); }
    int GetKidsListCount() const { return m_kids.GetCount(); }

private:
    int m_count = 0;
    CObjectList m_kids;
    ArrayScan m_scan;
};

// One page object.
class SEEKORA_EXPORT CPDFKids : public CPDFSection {
public:
    bool ParseLine(CParamArray* queue, char* more, void* unused) override;
    void ReleaseParse() override;
    int GeContentsCount() const { return m_contents.GetCount(); }
    const tagOBJECTRECORD* GetContentsInfo(int index) const { return m_contents.GetObject(index); }

private:
    CObjectList m_contents;
    ArrayScan m_scan;
};

// The text of a content stream: the hexadecimal operands of Tj inside BT ... ET.
class SEEKORA_EXPORT CPDFContents : public CPDFSection {
public:
    bool ParseLine(CParamArray* queue, char* more, void* unused) override;
    void ReleaseParse() override;
    unsigned long GetTextLength() const;
    bool GetTextString(unsigned char* buffer, unsigned long* size) const;

private:
    bool m_inStream = false;
    bool m_inText = false;
    std::vector<std::string> m_pieces;
    unsigned long m_textSize = 0;
};

// Tells whether a content stream begins with the product family's marker comment.
class SEEKORA_EXPORT CPDFStrmObjTamix : public CPDFSection {
public:
    bool ParseLine(CParamArray* queue, char* more, void* unused) override;
    bool Parse(CIOStream* stream) override;
    void ReleaseParse() override;
    bool IsTamix() const { return m_found; }

private:
    bool m_found = false;
    bool m_inStream = false;
};

} // namespace seekora
