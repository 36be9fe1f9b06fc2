#pragma once

#include "pdf/PDFSection.h"
#include "stream/IOStream.h"

#include <atomic>

namespace seekora {

// Opens a PDF laid out the classic way (cross-reference table, trailer, catalog,
// one flat page tree, uncompressed content streams) and looks for a keyword in
// the hexadecimal Tj text of its pages. Every malformed file is simply "not found".
class SEEKORA_EXPORT CPDFFile {
public:
    CPDFFile() = default;
    ~CPDFFile() { Release(); }
    CPDFFile(const CPDFFile&) = delete;
    CPDFFile& operator=(const CPDFFile&) = delete;

    // Reading ends, as for a malformed file, once `cancel` is set.
    bool Open(const char* path, const std::atomic<bool>* cancel = nullptr);
    // `keyword` is UTF-8; `isDistinct` makes the match case-sensitive; `encoding` is the page text's.
    bool FindText(const char* keyword, int isDistinct, unsigned long encoding);
    // Whether a content stream of the first page begins with the product family's marker comment.
    bool IsTamixPDF();
    bool Close();
    void Release();

private:
    bool OpenTable();
    bool SeekObject(const tagOBJECTRECORD& record);

    CFileStream m_stream;
    bool m_opened = false;
    CPDFXRefTable m_table;
    CPDFPages m_pages;
};

} // namespace seekora
