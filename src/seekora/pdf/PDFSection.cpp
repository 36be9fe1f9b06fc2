/*
 * Parses the parts of a PDF that lead to its page text: cross-reference table, trailer, catalog,
 * page list, page and content stream. Each parser is a state machine over a token queue. The
 * shared reader appends the tokens of one line, calls the parser's own ParseLine() and stops once
 * that clears `more` or the file ends. State must therefore survive between lines, and
 * ReleaseParse() resets it before a parse. Parsing starts where the stream stands, so the caller
 * has to position it first, for a trailer with the two trailer searches.
 */
#include "pdf/PDFSection.h"

#include "pdf/LineText.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace seekora {

namespace {

// Size of one read in a line walk, and the smallest window of the backward search.
constexpr long kPieceSize = 1024;
// A line longer than this keeps only its first bytes: no structure we read needs more.
constexpr size_t kMaxLineBytes = 1u << 20;
// Tokens waiting in the queue; more means the file is not laid out the way we read.
constexpr unsigned long kMaxQueuedTokens = 1ul << 18;
// Text collected from one run of content objects.
constexpr unsigned long kMaxTextBytes = 16ul << 20;
// How far object numbers in the cross-reference table may run ahead of the
// entries read: a table of this many entries takes 16 MB.
constexpr long kEntriesAhead = 1L << 20;
// The trailer and startxref stand in this many bytes at the end of the file.
constexpr long kTrailerTail = 4096;
// Zero bytes a line walk passes before it gives up: the structure of a PDF is
// text, and a long run of zeros is a hole in a file that only looks like one.
constexpr long kMaxZeroBytes = 64 * 1024;

// A visitor's answer to a line: go on, end the walk here, or give up with an error. WalkLines()
// also returns Next when it runs out of file, so reaching the end is not an error.
enum class Visit { Next, Stop, Fail };

// Reads the stream line by line from its position in 1024-byte pieces, joining
// lines cut by a piece border. `visit` gets each line (without its line break),
// the file position of its first byte and the position after its line break.
template <typename Visitor> Visit WalkLines(CIOStream* stream, Visitor visit, long* stopAt)
{
    // `stopAt` is written only when the visitor ends the walk. By then the stream may have been
    // read ahead to the end of the piece, so a caller that wants to go on after the line must seek
    // there itself.
    const long size = stream->GetSize();
    long position = stream->Tell();
    unsigned char piece[kPieceSize];
    std::string line;
    long lineStart = position;
    bool afterCR = false;
    long zeros = 0;
    while (position < size) {
        const long count = std::min(kPieceSize, size - position);
        long got = 0;
        if (!stream->Read(piece, count, &got) || got != count)
            return Visit::Fail;
        // The count covers the whole walk and is not set back between pieces, so scattered zeros
        // add up too.
        zeros += std::count(piece, piece + count, 0);
        if (zeros > kMaxZeroBytes)
            return Visit::Fail;
        long i = 0;
        // This LF belongs to the CR that ended the previous piece. Unless it is skipped, an empty
        // line that is not in the file would be reported.
        if (afterCR && piece[0] == '\n') {
            lineStart = position + 1;
            i = 1;
        }
        afterCR = false;
        while (i < count) {
            long end = i;
            while (end < count && piece[end] != '\r' && piece[end] != '\n')
                ++end;
            // Once the line is full, nothing more is appended, but the search for its line break
            // goes on, so the positions of later lines stay right.
            const size_t room = kMaxLineBytes - std::min(kMaxLineBytes, line.size());
            line.append(reinterpret_cast<const char*>(piece) + i, std::min<size_t>(room, static_cast<size_t>(end - i)));
            // The piece ended inside a line: its start stays in `line` and `lineStart` is left
            // alone until the rest arrives.
            if (end == count)
                break;
            // A line break: CR LF counts as one, also when the LF starts the next piece.
            long next = end + 1;
            if (piece[end] == '\r') {
                if (next < count && piece[next] == '\n')
                    ++next;
                else if (next == count)
                    afterCR = true;
            }
            // For `abc` with CR LF at file position 1000, the visitor gets 1000 and 1005.
            const Visit result = visit(line, lineStart, position + next);
            if (result != Visit::Next) {
                *stopAt = position + next;
                return result;
            }
            line.clear();
            lineStart = position + next;
            i = next;
        }
        position += count;
    }
    // The last line may lack a line break; it is handed over with the file size as the position
    // after it.
    if (!line.empty()) {
        const Visit result = visit(line, lineStart, size);
        if (result != Visit::Next) {
            *stopAt = size;
            return result;
        }
    }
    return Visit::Next;
}

bool IsWord(const char* text, unsigned long size, const char* word)
{
    // Matches a whole word at the start of the text: what follows must be the end of the text or a
    // byte that IsTrim() accepts.
    const size_t n = std::strlen(word);
    return size >= n && std::memcmp(text, word, n) == 0 && (size == n || IsTrim(text[n]));
}

// Takes the references after the key at the front of the queue: a bracketed
// array of more than four tokens, or else exactly three tokens. False while the
// values have not all arrived.
bool TakeReferences(CParamArray* queue, CObjectList* list, ArrayScan* scan)
{
    const unsigned long count = queue->GetCount();
    if (count < 2)
        return false;
    unsigned long take = 3;
    if (queue->Compare(1ul, "[")) {
        // Resumes where the last call stopped, so an array spread over many lines is not scanned
        // from its start again after each one. The saved index counts from the key at the front,
        // so nothing may leave the queue while the array is still open.
        unsigned long i = std::max(scan->next, 1ul);
        unsigned long length = 0;
        // The depth makes an inner bracket pair pass without ending the array; only the bracket
        // that brings it back to 0 does.
        for (; i < count && length == 0; ++i) {
            if (queue->Compare(i, "["))
                ++scan->depth;
            else if (queue->Compare(i, "]") && scan->depth > 0 && --scan->depth == 0)
                length = i;
        }
        if (length == 0) {
            scan->next = i;
            return false;
        }
        *scan = {};
        // The key has index 0, so the index of the closing bracket is also the array's token
        // count: in `/Kids [ 3 0 R ]` it is 5, and five tokens are taken after the key.
        if (length > 4)
            take = length;
    }
    // The key stays at the front and is tried again when the next line has come.
    if (count - 1 < take)
        return false;
    CParamArray values;
    // The count is capped before the cast because CopyParam() takes an int and reads a negative
    // one as "all the rest".
    values.CopyParam(queue, 1, static_cast<int>(std::min<unsigned long>(take, std::numeric_limits<int>::max())));
    // Parse() adds to the list, so it is emptied first; a repeated key then replaces the earlier
    // references.
    list->Release();
    list->Parse(&values);
    queue->DeleteParam(0, take + 1);
    *scan = {};
    return true;
}

int ClampToInt(int64_t value)
{
    // Negative values become 0 and large ones the greatest int: -5 gives 0, 3000000000 gives
    // 2147483647.
    return static_cast<int>(std::clamp<int64_t>(value, 0, std::numeric_limits<int>::max()));
}

// What a key reader made of the token at the front of the queue.
enum class KeyRead { NotKey, Taken, Waiting };

// Walks the tokens of one "obj ... endobj" object. Inside it, `readKey` is offered
// the front token first: it takes a key with its values, waits for values that
// have not yet arrived, or leaves the token to be skipped.
template <typename KeyReader> bool ParseObjectTokens(CParamArray* queue, char* more, bool& inside, KeyReader readKey)
{
    // The tokens before `obj` are dropped one by one, so in `7 0 obj` the object's own number and
    // generation are not kept. An emptied queue returns true with `more` untouched, which asks for
    // another line.
    while (queue->GetCount() > 0) {
        if (!inside) {
            inside = queue->Compare(0ul, "obj");
        } else if (const KeyRead read = readKey(); read != KeyRead::NotKey) {
            // Returning at once keeps the key and its first values at the front of the queue for
            // the next call.
            if (read == KeyRead::Waiting)
                return true;
            continue;
        } else if (queue->Compare(0ul, "endobj")) {
            // `inside` stays set after the object ends, so a parser must go through ReleaseParse()
            // before it reads another one.
            queue->DeleteParam(0, 1);
            *more = 0;
            return true;
        }
        queue->DeleteParam(0, 1);
    }
    return true;
}

} // namespace

// ---- CPDFSection

bool CPDFSection::ParseLine(CParamArray* queue, char* more, void*)
{
    // The base knows no keys: it only passes over one object, up to its `endobj`.
    return ParseObjectTokens(queue, more, m_inside, [] { return KeyRead::NotKey; });
}

// Joins WalkLines() to the virtual ParseLine(). The queue lives only for this call, so tokens
// still waiting when it ends are lost. On failure the stream is left wherever the last read ended.
bool CPDFSection::ReadLines(CIOStream* stream, bool keepComments, LineHook* hook, bool* stopped)
{
    if (stopped)
        *stopped = false;
    CParamArray queue;
    char more = 1;
    auto visit = [&](const std::string& line, long lineStart, long) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
        unsigned long offset = 0;
        unsigned long size = 0;
        if (keepComments)
            GetLineInfo_WithComment(bytes, line.size(), &offset, &size);
        else
            GetLineInfo(bytes, line.size(), &offset, &size);
        // The hook runs before the tokens are parsed, so it has already seen the line on which
        // ParseLine() ends the parse. It is also called for lines that hold no tokens.
        if (hook)
            hook->Line(line.data() + offset, size, lineStart + static_cast<long>(offset));
        const unsigned long before = queue.GetCount();
        queue.AppendText(line.data() + offset, size);
        // A blank line gives the parser nothing new to decide on.
        if (queue.GetCount() == before)
            return Visit::Next;
        // A key that waits for values that never come makes the queue grow with each line; the
        // limit turns that into a failure.
        if (queue.GetCount() > kMaxQueuedTokens || !ParseLine(&queue, &more, nullptr))
            return Visit::Fail;
        return more ? Visit::Next : Visit::Stop;
    };
    long stopAt = 0;
    switch (WalkLines(stream, visit, &stopAt)) {
    case Visit::Fail: return false;
    case Visit::Stop:
        if (stopped)
            *stopped = true;
        // The walk has read ahead, so the stream is set back to just after the last line used,
        // where a following parse can go on.
        return stream->Seek(stopAt, kSeekFromStart);
    case Visit::Next: return true;
    }
    return false;
}

// True means that nothing failed, not that the structure was found: the end of the file gives true
// as well. The getters tell what was read.
bool CPDFSection::Parse(CIOStream* stream)
{
    ReleaseParse();
    return stream && ReadLines(stream, false, nullptr);
}

// False means bad arguments or a failed read; a search that finds nothing returns true with
// `position` at -1, so callers must check both. The stream is not put back to where it stood.
bool CPDFSection::FindKeyWordRev(CIOStream* stream, long length, const unsigned char* keyword, long* position)
{
    if (position)
        *position = -1;
    if (!stream || !keyword || !position || length < 0)
        return false;
    const long keywordLength = static_cast<long>(std::strlen(reinterpret_cast<const char*>(keyword)));
    if (keywordLength == 0 || keywordLength > (1L << 16))
        return false;
    const long base = stream->Tell();
    long spanEnd = 0;
    if (__builtin_add_overflow(base, length, &spanEnd))
        return false;
    spanEnd = std::min(spanEnd, stream->GetSize());
    const long fullEnd = spanEnd;
    // Windows overlap by the keyword's length plus one byte, so a token cut by a
    // window border is seen whole, with the byte before it, in the next window.
    const long bufferSize = std::max(kPieceSize, 2 * (keywordLength + 1));
    std::vector<unsigned char> buffer(static_cast<size_t>(bufferSize));
    while (spanEnd > base) {
        // Windows run from the end towards `base`, so the first hit is the last one in the span.
        // For `trailer` in a span of 4096 bytes from 0, they cover 3072 to 4096, then 2056 to
        // 3080, then 1040 to 2064, and so on.
        const long windowStart = std::max(base, spanEnd - bufferSize);
        const long count = spanEnd - windowStart;
        long got = 0;
        if (!stream->Seek(windowStart, kSeekFromStart) || !stream->Read(buffer.data(), count, &got) || got != count)
            return false;
        const unsigned char* hit = nullptr;
        // The two flags tell whether the span goes on before and after this window, since a window
        // border is not a token border.
        FindKeyWordRevInWindow(
            buffer.data(), static_cast<unsigned long>(count), keyword, windowStart > base, spanEnd < fullEnd, &hit);
        if (hit) {
            *position = windowStart + (hit - buffer.data());
            return true;
        }
        // Without this exit the overlap would keep `spanEnd` above `base`, and the first window
        // would be read forever.
        if (windowStart == base)
            break;
        spanEnd = windowStart + keywordLength + 1;
    }
    return true;
}

// ---- CPDFXRefTable

void CPDFXRefTable::ReleaseParse()
{
    // Only the reading state is reset. The entries and the declared size stay, so several tables
    // can be parsed one after another into the same object; Release() drops them too.
    CPDFSection::ReleaseParse();
    m_next = 0;
    m_left = 0;
    m_expectHeader = true;
}

void CPDFXRefTable::Release()
{
    ReleaseParse();
    m_entries = {};
    m_declared = 0;
    m_read = 0;
}

void CPDFXRefTable::SetTableSize(int size)
{
    m_entries = {};
    m_read = 0;
    // The limit is applied here, so SetTableLimit() has to come before this call to affect the
    // declared size.
    m_declared = size > 0 ? std::min<long>(size, m_limit) : 0;
}

bool CPDFXRefTable::SetRefTable(int index, unsigned long offset, unsigned short generation, unsigned char type)
{
    // Each stored entry lets the numbers run one further ahead: with 10 entries read, this last
    // check lets 1048585 through and refuses 1048586.
    if (index < 0 || index >= m_limit || index - m_read >= kEntriesAhead)
        return false;
    ++m_read;
    // Numbers skipped by the growth get empty entries with offset 0, which GetOffset() reports
    // just like unknown objects. A number stored twice keeps the later entry.
    if (static_cast<size_t>(index) >= m_entries.size())
        m_entries.resize(static_cast<size_t>(index) + 1);
    m_entries[static_cast<size_t>(index)] = {offset, generation, type};
    return true;
}

unsigned long CPDFXRefTable::GetOffset(tagOBJECTRECORD record) const
{
    // MakeObjectRecord() turns an unusable object number into -1, which ends here as "not found".
    if (record.number < 0 || static_cast<size_t>(record.number) >= m_entries.size())
        return 0;
    const Entry& entry = m_entries[static_cast<size_t>(record.number)];
    return entry.generation == record.generation ? entry.offset : 0;
}

// Alternates between subsection headers and their entries. After `xref`, the header `0 6` sets the
// next number to 0 and six entries to go; `0000000017 00000 n` then stores offset 17, generation 0
// and type `n` for object 0.
bool CPDFXRefTable::ParseLine(CParamArray* queue, char* more, void*)
{
    while (queue->GetCount() > 0) {
        if (!m_inside) {
            m_inside = queue->Compare(0ul, "xref");
            queue->DeleteParam(0, 1);
            continue;
        }
        if (m_expectHeader) {
            // A subsection header is a line of exactly two numbers.
            if (queue->GetCount() != 2)
                return true;
            const int64_t first = ReadNumber(queue->GetParam(0));
            const int64_t entries = ReadNumber(queue->GetParam(1));
            queue->DeleteParam(0, 2);
            // This is also how the table normally ends: the lines `trailer` and `<<` give two
            // tokens that both read as 0, and a count of 0 stops the parse. With no declared size
            // every header stops it, so SetTableSize() must be called first.
            if (entries <= 0 || first < 0 || first >= m_declared) {
                *more = 0;
                return true;
            }
            m_next = static_cast<long>(first);
            m_left = static_cast<long>(std::min<int64_t>(entries, m_limit));
            m_expectHeader = false;
            continue;
        }
        // An entry may be spread over lines; it waits until its three tokens are there.
        if (queue->GetCount() < 3)
            return true;
        const int64_t offset = ReadNumber(queue->GetParam(0));
        // Used only to convert the generation and the type; the object number comes from `m_next`.
        const tagOBJECTRECORD entry = MakeObjectRecord("0", queue->GetParam(1), queue->GetParam(2));
        // The number is checked against int before the cast. An entry that the table refuses fails
        // the whole parse.
        if (m_next > std::numeric_limits<int>::max() ||
            !SetRefTable(static_cast<int>(m_next), offset < 0 ? 0 : static_cast<unsigned long>(offset),
                entry.generation, entry.type))
            return false;
        ++m_next;
        queue->DeleteParam(0, 3);
        if (--m_left == 0)
            m_expectHeader = true;
    }
    return true;
}

bool CPDFXRefTable::Parse(CIOStream* stream)
{
    ReleaseParse();
    if (!stream)
        return false;
    // A trailer that follows the table ends it: the stream is put back at its keyword.
    struct TrailerWatch : LineHook {
        long position = -1;
        void Line(const char* text, unsigned long size, long at) override
        {
            // A prefix is enough, so `trailer<<` counts too. A later match replaces an earlier
            // one.
            if (size >= 7 && std::memcmp(text, "trailer", 7) == 0)
                position = at;
        }
    } watch;
    bool stopped = false;
    // ParseLine() has by now consumed the trailer's first tokens. Seeking back to the noted
    // position lets CPDFTrailer read the keyword itself.
    if (!ReadLines(stream, false, &watch, &stopped))
        return false;
    if (stopped && watch.position >= 0)
        return stream->Seek(watch.position, kSeekFromStart);
    return true;
}

// ---- CPDFTrailer

void CPDFTrailer::ReleaseParse()
{
    // Parse() calls this first, so values given through the setters do not outlive the next parse.
    CPDFSection::ReleaseParse();
    m_hasSize = false;
    m_size = 0;
    m_hasRoot = false;
    m_root = {};
    m_xrefOffset = 0;
}

bool CPDFTrailer::GetXRefKeySize(int64_t* size) const
{
    // `size` may be null to ask only whether the key was there; without the key it is left
    // unchanged.
    if (size && m_hasSize)
        *size = m_size;
    return m_hasSize;
}

void CPDFTrailer::SetXRefKeySize(int64_t size)
{
    m_size = size;
    m_hasSize = true;
}

bool CPDFTrailer::GetRootInfo(tagOBJECTRECORD* record) const
{
    if (record && m_hasRoot)
        *record = m_root;
    return m_hasRoot;
}

void CPDFTrailer::SetRootInfo(const tagOBJECTRECORD* record)
{
    if (!record)
        return;
    m_root = *record;
    m_hasRoot = true;
}

// Takes `/Size`, `/Root` and the offset after `startxref`, which ends the parse; other tokens are
// dropped. A key waits at the front until its values are in, so it may be split from them by a
// line break.
bool CPDFTrailer::ParseLine(CParamArray* queue, char* more, void*)
{
    while (queue->GetCount() > 0) {
        if (!m_inside) {
            m_inside = queue->Compare(0ul, "trailer");
            queue->DeleteParam(0, 1);
        } else if (queue->Compare(0ul, "/Size")) {
            if (queue->GetCount() < 2)
                return true;
            SetXRefKeySize(ReadNumber(queue->GetParam(1)));
            queue->DeleteParam(0, 2);
        } else if (queue->Compare(0ul, "/Root")) {
            if (queue->GetCount() < 4)
                return true;
            // In `/Root 1 0 R` the three values after the key become object 1, generation 0, type
            // `R`.
            const tagOBJECTRECORD root = MakeObjectRecord(queue->GetParam(1), queue->GetParam(2), queue->GetParam(3));
            SetRootInfo(&root);
            queue->DeleteParam(0, 4);
        } else if (queue->Compare(0ul, "startxref")) {
            if (queue->GetCount() < 2)
                return true;
            m_xrefOffset = ReadNumber(queue->GetParam(1));
            queue->DeleteParam(0, 2);
            *more = 0;
            return true;
        } else {
            queue->DeleteParam(0, 1);
        }
    }
    return true;
}

bool CPDFTrailer::Move1stTrailer(CIOStream* stream)
{
    if (!stream)
        return false;
    const long size = stream->GetSize();
    // A file shorter than the tail is searched from its first byte.
    const long tail = std::min(size, kTrailerTail);
    if (!stream->Seek(size - tail, kSeekFromStart))
        return false;
    long position = -1;
    // A search without a hit still returns true, so the position has to be checked as well.
    if (!CPDFSection::FindKeyWordRev(stream, tail, reinterpret_cast<const unsigned char*>("trailer"), &position) ||
        position < 0)
        return false;
    return stream->Seek(position, kSeekFromStart);
}

// The line at the current position counts too, so a stream standing on a `trailer` finds that same
// one again; the caller has to read past it first.
bool CPDFTrailer::MoveNextTrailer(CIOStream* stream)
{
    if (!stream)
        return false;
    long found = -1;
    auto visit = [&](const std::string& line, long lineStart, long) {
        unsigned long offset = 0;
        unsigned long size = 0;
        GetLineInfo(reinterpret_cast<const unsigned char*>(line.data()), line.size(), &offset, &size);
        if (!IsWord(line.data() + offset, size, "trailer"))
            return Visit::Next;
        found = lineStart + static_cast<long>(offset);
        return Visit::Stop;
    };
    long stopAt = 0;
    switch (WalkLines(stream, visit, &stopAt)) {
    case Visit::Fail: return false;
    case Visit::Stop: return stream->Seek(found, kSeekFromStart);
    // No further trailer: the walk has used up the file, so the stream already stands at its end.
    case Visit::Next: return true;
    }
    return false;
}

// ---- CPDFCatalog

void CPDFCatalog::ReleaseParse()
{
    CPDFSection::ReleaseParse();
    m_hasPages = false;
    m_pages = {};
}

bool CPDFCatalog::GetPagesInfo(tagOBJECTRECORD* record) const
{
    if (record && m_hasPages)
        *record = m_pages;
    return m_hasPages;
}

bool CPDFCatalog::ParseLine(CParamArray* queue, char* more, void*)
{
    return ParseObjectTokens(queue, more, m_inside, [&] {
        if (!queue->Compare(0ul, "/Pages"))
            return KeyRead::NotKey;
        // The key and its three reference tokens must all be there before any of them is taken.
        if (queue->GetCount() < 4)
            return KeyRead::Waiting;
        m_pages = MakeObjectRecord(queue->GetParam(1), queue->GetParam(2), queue->GetParam(3));
        m_hasPages = true;
        queue->DeleteParam(0, 4);
        return KeyRead::Taken;
    });
}

// ---- CPDFPages

void CPDFPages::ReleaseParse()
{
    CPDFSection::ReleaseParse();
    m_count = 0;
    m_kids.Release();
    m_scan = {};
}

// `/Count` and `/Kids` are read independently, so the stated count and the number of references
// collected may differ.
bool CPDFPages::ParseLine(CParamArray* queue, char* more, void*)
{
    return ParseObjectTokens(queue, more, m_inside, [&] {
        if (queue->Compare(0ul, "/Count")) {
            if (queue->GetCount() < 2)
                return KeyRead::Waiting;
            m_count = ClampToInt(ReadNumber(queue->GetParam(1)));
            queue->DeleteParam(0, 2);
            return KeyRead::Taken;
        }
        if (queue->Compare(0ul, "/Kids"))
            return TakeReferences(queue, &m_kids, &m_scan) ? KeyRead::Taken : KeyRead::Waiting;
        return KeyRead::NotKey;
    });
}

// ---- CPDFKids

void CPDFKids::ReleaseParse()
{
    CPDFSection::ReleaseParse();
    m_contents.Release();
    m_scan = {};
}

// `/Contents` may hold one reference or an array of them; TakeReferences() puts both into the same
// list.
bool CPDFKids::ParseLine(CParamArray* queue, char* more, void*)
{
    return ParseObjectTokens(queue, more, m_inside, [&] {
        if (!queue->Compare(0ul, "/Contents"))
            return KeyRead::NotKey;
        return TakeReferences(queue, &m_contents, &m_scan) ? KeyRead::Taken : KeyRead::Waiting;
    });
}

// ---- CPDFContents

namespace {

bool IsTextOperator(const char* token)
{
    static const char* const kOperators[] = {"Tc", "Tw", "Tz", "TL", "Tf", "Tr", "Ts", "Tm", "Tj", "TJ"};
    // Exactly two bytes starting with `T` can match, so most tokens are refused without a look at
    // the table.
    if (!token || token[0] != 'T' || !token[1] || token[2])
        return false;
    for (const char* op : kOperators) {
        if (op[1] == token[1])
            return true;
    }
    return false;
}

} // namespace

void CPDFContents::ReleaseParse()
{
    CPDFSection::ReleaseParse();
    m_inStream = false;
    m_inText = false;
    m_pieces = {};
    m_textSize = 0;
}

// Goes through nested states: object, stream, then text between `BT` and `ET`. Unlike the object
// parsers it does not stop at `endobj`, so the text of objects that follow one another is
// collected together.
bool CPDFContents::ParseLine(CParamArray* queue, char* more, void*)
{
    while (queue->GetCount() > 0) {
        if (!m_inside) {
            m_inside = queue->Compare(0ul, "obj");
            queue->DeleteParam(0, 1);
            continue;
        }
        if (!m_inStream) {
            if (queue->Compare(0ul, "stream"))
                m_inStream = true;
            else if (queue->Compare(0ul, "endobj"))
                m_inside = false;
            queue->DeleteParam(0, 1);
            continue;
        }
        if (!m_inText) {
            if (queue->Compare(0ul, "endstream")) {
                m_inStream = false;
            } else if (queue->Compare(0ul, "BT")) {
                // In a stream but outside text only `BT` or `endstream` may come next. Another
                // token ends the parse without an error, and the text collected so far stays.
                m_inText = true;
            } else {
                *more = 0;
                return true;
            }
            queue->DeleteParam(0, 1);
            continue;
        }
        if (queue->Compare(0ul, "ET")) {
            m_inText = false;
            queue->DeleteParam(0, 1);
            continue;
        }
        // Operators come after their operands, so the first one found closes the group at the
        // front. In `/F1 12 Tf <41> Tj`, `Tf` at index 2 removes three tokens, and then `<41> Tj`
        // stands at the front with its operator at index 1.
        long op = -1;
        for (unsigned long i = 0; i < queue->GetCount(); ++i) {
            if (IsTextOperator(queue->GetParam(i))) {
                op = static_cast<long>(i);
                break;
            }
        }
        if (op < 0) {
            // No operator: tokens go one by one until an "ET" comes to the front.
            const long end = queue->FindParam("ET", 0);
            // Nothing waits for the next line here: an operand is kept only if its operator is
            // already in the queue.
            queue->DeleteParam(0, end < 0 ? queue->GetCount() : static_cast<unsigned long>(end));
            continue;
        }
        // Only a `Tj` with a single operand gives text; other groups are dropped below.
        if (op == 1 && queue->Compare(1ul, "Tj")) {
            const auto* token = reinterpret_cast<const unsigned char*>(queue->GetParam(0));
            unsigned long size = 0;
            // The first call has no buffer and only asks for the size; the second fills the piece.
            if (!ConvertStringObjectToString(token, nullptr, &size))
                return false;
            std::string piece(size, '\0');
            if (!ConvertStringObjectToString(token, reinterpret_cast<unsigned char*>(piece.data()), &size))
                return false;
            // Cuts the piece at its first zero byte, so `m_textSize` counts only bytes that
            // GetTextString() will copy.
            piece.resize(std::strlen(piece.c_str()));
            m_textSize += piece.size();
            if (!piece.empty())
                m_pieces.push_back(std::move(piece));
            queue->DeleteParam(0, 2);
            // Checked after the piece is added, so the total may pass the limit by one piece. The
            // parse ends as a success with the text so far.
            if (m_textSize > kMaxTextBytes) {
                *more = 0;
                return true;
            }
            continue;
        }
        queue->DeleteParam(0, static_cast<unsigned long>(op) + 1);
    }
    return true;
}

unsigned long CPDFContents::GetTextLength() const
{
    // Counts one byte for a closing zero, but gives 0 when there is no text.
    return m_textSize ? m_textSize + 1 : 0;
}

// `size` is the room on entry and the bytes copied, without a closing zero, on return. For the
// pieces `AB` and `CDE`, room for 6 gives 5 bytes and a zero left by the memset; room for 4 gives
// `ABCD` with no zero after it.
bool CPDFContents::GetTextString(unsigned char* buffer, unsigned long* size) const
{
    if (!buffer || !size)
        return false;
    const unsigned long room = *size;
    std::memset(buffer, 0, room);
    unsigned long written = 0;
    for (const std::string& piece : m_pieces) {
        const unsigned long n = std::min<unsigned long>(piece.size(), room - written);
        std::memcpy(buffer + written, piece.data(), n);
        written += n;
        if (written == room)
            break;
    }
    *size = written;
    return true;
}

// ---- CPDFStrmObjTamix

void CPDFStrmObjTamix::ReleaseParse()
{
    CPDFSection::ReleaseParse();
    m_found = false;
    m_inStream = false;
}

bool CPDFStrmObjTamix::Parse(CIOStream* stream)
{
    ReleaseParse();
    // The marker is itself a comment, so the lines must keep theirs here.
    return stream && ReadLines(stream, true, nullptr);
}

// The first token inside a stream decides, and the parse ends there either way. A stream with
// nothing before `endstream` decides nothing, and the search goes on with what follows.
bool CPDFStrmObjTamix::ParseLine(CParamArray* queue, char* more, void*)
{
    while (queue->GetCount() > 0) {
        if (!m_inside) {
            m_inside = queue->Compare(0ul, "obj");
        } else if (!m_inStream) {
            if (queue->Compare(0ul, "stream"))
                m_inStream = true;
            else if (queue->Compare(0ul, "endobj"))
                m_inside = false;
        } else if (queue->Compare(0ul, "endstream")) {
            m_inStream = false;
        } else {
            const char* second = queue->GetParam(1);
            // The count is tested before strncmp() because `second` is null when only one token is
            // there. The marker needs a blank after `%`; only its first 16 bytes are compared, so
            // the token may go on after them.
            m_found =
                queue->Compare(0ul, "%") && queue->GetCount() == 2 && std::strncmp(second, "TAMIX_PFINF_TYPE", 16) == 0;
            *more = 0;
            return true;
        }
        queue->DeleteParam(0, 1);
    }
    return true;
}

} // namespace seekora
