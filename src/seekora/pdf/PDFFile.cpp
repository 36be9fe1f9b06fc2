/*
 * Opens a PDF from its end: the last trailer leads to the cross-reference sections, these fill one
 * object table, and the table leads through the catalog to the page list. Open must succeed before
 * FindText or IsTamixPDF can work. Both look up objects in the table and parse them from the one
 * shared stream, so a seek has to come right before the parse that depends on it.
 */
#include "pdf/PDFFile.h"

#include "pdf/TextMatch.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

namespace seekora {

namespace {

// A cross-reference entry takes 20 bytes, so a file cannot list more objects than this.
long MaxObjects(long fileSize)
{
    return fileSize / 20 + 1;
}

// Incremental updates chain trailers; a longer chain is not one of ours.
constexpr size_t kMaxTableSections = 64;

} // namespace

// Closes the stream only; the table and the pages stay until Release, but the searches refuse to
// run once `m_opened` is false.
bool CPDFFile::Close()
{
    if (m_opened) {
        m_stream.Close();
        m_opened = false;
    }
    return true;
}

void CPDFFile::Release()
{
    Close();
    m_stream.Release();
    m_table.Release();
    m_pages.Release();
}

bool CPDFFile::SeekObject(const tagOBJECTRECORD& record)
{
    const unsigned long offset = m_table.GetOffset(record);
    // Compared before the cast to long, so an offset beyond the file is never used as a position.
    if (offset > static_cast<unsigned long>(m_stream.GetSize()))
        return false;
    return m_stream.Seek(static_cast<long>(offset), kSeekFromStart);
}

bool CPDFFile::Open(const char* path, const std::atomic<bool>* cancel)
{
    // Drops the previous file first, so one object can open several files in turn.
    Release();
    if (!path || !m_stream.CreateFileStream(path, 0, nullptr)) {
        Release();
        return false;
    }
    m_stream.SetCancel(cancel);
    if (!m_stream.Open(kStreamRead)) {
        Release();
        return false;
    }
    m_opened = true;
    if (!OpenTable()) {
        Release();
        return false;
    }
    return true;
}

bool CPDFFile::OpenTable()
{
    char head[8];
    long got = 0;
    if (!m_stream.Read(head, sizeof head, &got) || std::memcmp(head, "%PDF-", 5) != 0)
        return false;
    const long size = m_stream.GetSize();

    if (!CPDFTrailer::Move1stTrailer(&m_stream))
        return false;
    const long lastTrailer = m_stream.Tell();
    CPDFTrailer last;
    if (!last.Parse(&m_stream))
        return false;
    const int64_t xref = last.GetXRefOffset();
    if (xref < 0 || xref > size || !m_stream.Seek(static_cast<long>(xref), kSeekFromStart) ||
        !CPDFTrailer::MoveNextTrailer(&m_stream))
        return false;
    // The trailer that follows the section need not be the last one in the file. The larger of
    // both sizes counts, so 50 and 120 give 120, while the other root is used only if the last
    // trailer has none.
    if (m_stream.Tell() != lastTrailer) {
        CPDFTrailer other;
        if (!other.Parse(&m_stream))
            return false;
        int64_t lastSize = 0;
        int64_t otherSize = 0;
        const bool hasSize = last.GetXRefKeySize(&lastSize);
        if (other.GetXRefKeySize(&otherSize) && (!hasSize || otherSize > lastSize))
            last.SetXRefKeySize(otherSize);
        tagOBJECTRECORD root;
        if (!last.GetRootInfo(nullptr) && other.GetRootInfo(&root))
            last.SetRootInfo(&root);
    }

    int64_t tableSize = 0;
    // Checked before the value sizes the table: a file of 2000 bytes may claim at most 2000 / 20 +
    // 1 = 101 objects.
    if (!last.GetXRefKeySize(&tableSize) || tableSize > MaxObjects(size))
        return false;
    m_table.SetTableLimit(MaxObjects(size));
    m_table.SetTableSize(static_cast<int>(tableSize));

    std::set<int64_t> visited;
    for (int64_t offset = xref; offset != 0;) {
        // An offset met twice means the chain loops; this or a 65th section fails the open instead
        // of reading on.
        if (offset < 0 || offset > size || !visited.insert(offset).second || visited.size() > kMaxTableSections)
            return false;
        if (!m_stream.Seek(static_cast<long>(offset), kSeekFromStart) || !m_table.Parse(&m_stream))
            return false;
        // Relies on the table's Parse stopping at the section's trailer, which is also where
        // `next` is read from.
        if (m_stream.Tell() == lastTrailer)
            break;
        CPDFTrailer next;
        if (!next.Parse(&m_stream))
            return false;
        tagOBJECTRECORD root;
        // The first root found stays; later trailers only fill a gap.
        if (!last.GetRootInfo(nullptr) && next.GetRootInfo(&root))
            last.SetRootInfo(&root);
        offset = next.GetXRefOffset();
    }

    tagOBJECTRECORD root;
    if (!last.GetRootInfo(&root) || !SeekObject(root))
        return false;
    CPDFCatalog catalog;
    tagOBJECTRECORD pages;
    if (!catalog.Parse(&m_stream) || !catalog.GetPagesInfo(&pages) || !SeekObject(pages))
        return false;
    return m_pages.Parse(&m_stream);
}

bool CPDFFile::FindText(const char* keyword, int isDistinct, unsigned long encoding)
{
    if (!keyword || !m_opened)
        return false;
    const auto wanted = DecodeUtf8(keyword);
    if (!wanted)
        return false;
    // The declared count and the listed kids may differ; the smaller one keeps the index within
    // both.
    const int pages = std::min(m_pages.GetKidsCount(), m_pages.GetKidsListCount());
    std::vector<unsigned char> buffer;
    for (int i = 0; i < pages; ++i) {
        const tagOBJECTRECORD* kid = m_pages.GetKidsInfo(i);
        CPDFKids page;
        // One unreadable page ends the whole search as not found, even if later pages are intact.
        if (!kid || !SeekObject(*kid) || !page.Parse(&m_stream))
            return false;
        for (int j = 0; j < page.GeContentsCount(); ++j) {
            CPDFContents contents;
            if (!SeekObject(*page.GetContentsInfo(j)) || !contents.Parse(&m_stream))
                return false;
            const unsigned long length = contents.GetTextLength();
            if (length == 0)
                continue;
            if (buffer.size() < length + 1)
                buffer.resize(length + 1);
            // `written` goes in as the room, which may exceed this text since the buffer is reused
            // and only grows, and comes back as the count.
            unsigned long written = static_cast<unsigned long>(buffer.size());
            contents.GetTextString(buffer.data(), &written);
            const std::string_view bytes(reinterpret_cast<const char*>(buffer.data()), written);
            auto text = DecodeText(bytes, encoding);
            // Only Mac Japanese gets a second try with another encoding; text that still cannot be
            // decoded is skipped, not treated as an error.
            if (!text && encoding == kSearchEncodingMacJapanese)
                text = DecodeText(bytes, kSearchEncodingShiftJISX0213);
            // Each content stream is matched by itself, so a keyword split across two is not
            // found.
            if (text && ContainsText(*text, *wanted, isDistinct != 0))
                return true;
        }
    }
    return false;
}

bool CPDFFile::IsTamixPDF()
{
    if (!m_opened || m_pages.GetKidsCount() <= 0 || !m_pages.GetKidsInfo(0))
        return false;
    CPDFKids page;
    if (!SeekObject(*m_pages.GetKidsInfo(0)) || !page.Parse(&m_stream))
        return false;
    for (int j = 0; j < page.GeContentsCount(); ++j) {
        CPDFStrmObjTamix marker;
        // A stream that cannot be read ends the check, even if a later one carries the marker.
        if (!SeekObject(*page.GetContentsInfo(j)) || !marker.Parse(&m_stream))
            return false;
        if (marker.IsTamix())
            return true;
    }
    return false;
}

} // namespace seekora
