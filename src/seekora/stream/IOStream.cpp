/*
 * Implements byte streams over a file and over memory, and a copy between any two streams. A
 * create or attach call first resets the object through Release(); Open() then chooses the mode
 * that the later reads, writes and seeks are checked against. CFileStream has two paths: a file
 * opened for reading only keeps its own position and window, marked by m_readSize being zero or
 * more, while other modes use the stdio position. CMemStream works on its own block or the
 * caller's, and m_attached decides whether it may free or grow it.
 */
#include "stream/IOStream.h"

#include "stream/RegularFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace seekora {

bool CIOStream::Open(unsigned short)
{
    return false;
}

bool CIOStream::Close()
{
    return false;
}

bool CIOStream::Read(void*, long, long* done)
{
    if (done)
        *done = 0;
    return false;
}

bool CIOStream::Write(const void*, long, long* done)
{
    if (done)
        *done = 0;
    return false;
}

bool CIOStream::Seek(long, unsigned short)
{
    return false;
}

long CIOStream::Tell()
{
    return 0;
}

long CIOStream::GetSize()
{
    return 0;
}

// Kind 0 reports nothing and lets the work go on, kind 1 calls back at 100 percent, kind 2 calls
// back for every value. The callback's answer is passed on to the caller; a missing callback gives
// false for kinds 1 and 2.
bool CIOStream::Progress(unsigned char percent)
{
    switch (m_progressKind) {
    case 0: return true;
    case 1:
        if (!m_progress)
            return false;
        return percent == 100 ? m_progress(100) : true;
    case 2: return m_progress ? m_progress(percent) : false;
    default: return false;
    }
}

bool CIOStream::Release()
{
    m_mode = 0;
    m_progressKind = 0;
    m_progress = nullptr;
    return true;
}

// ---- CFileStream

CFileStream::~CFileStream()
{
    CFileStream::Release();
}

bool CFileStream::CreateFileStream(const char* path, unsigned short progressKind, ProgressProc callback)
{
    // This also clears the cancel flag pointer, so SetCancel() has to come after this call.
    Release();
    if (!path || !*path)
        return false;
    m_path = path;
    SetProgress(progressKind, callback);
    return true;
}

bool CFileStream::Open(unsigned short mode)
{
    if (m_path.empty())
        return false;
    if (m_file)
        Close();
    struct Access {
        const char* how;
        int flags;
    };
    // Indexed by the mode bits less one: 1 reads, 2 creates or empties the file, 3 reads and
    // writes without asking for creation.
    static const Access kAccess[] = {{"rb", O_RDONLY}, {"wb", O_WRONLY | O_CREAT | O_TRUNC}, {"r+b", O_RDWR}};
    if ((mode & 3) == 0)
        return false;
    const auto [how, flags] = kAccess[(mode & 3) - 1];
    const int fd = OpenRegularFile(AT_FDCWD, m_path.c_str(), flags);
    if (fd < 0)
        return false;
    m_file = ::fdopen(fd, how);
    // Until fdopen() succeeds the descriptor is still ours to close; afterwards fclose() closes it
    // too.
    if (!m_file) {
        ::close(fd);
        return false;
    }
    m_mode = mode;
    // GetSize() returns m_readSize as soon as it is not negative, so it must be -1 here for the
    // size to be measured. The result then stays fixed until Close().
    m_readSize = -1;
    if ((mode & 3) == kStreamRead) {
        m_readSize = GetSize();
        m_readPosition = 0;
        m_windowStart = 0;
        m_windowSize = 0;
    }
    return true;
}

bool CFileStream::Close()
{
    if (!m_file)
        return false;
    std::fclose(m_file);
    m_file = nullptr;
    m_mode = 0;
    m_readSize = -1;
    m_window = {};
    m_windowSize = 0;
    return true;
}

// Copies out of the window and refills it from the read position when that lies outside. In a
// large file a first read at 100000 loads bytes 100000 to 165535; a seek back to 120000 is then
// served from memory, while one to 90000 loads again from there.
bool CFileStream::ReadWindow(void* data, long count, long* done)
{
    constexpr long kWindow = 64 * 1024;
    auto* out = static_cast<unsigned char*>(data);
    long copied = 0;
    while (copied < count && m_readPosition < m_readSize) {
        if (m_readPosition < m_windowStart || m_readPosition >= m_windowStart + m_windowSize) {
            if (m_window.empty())
                m_window.resize(kWindow);
            const ssize_t got = ::pread(fileno(m_file), m_window.data(), kWindow, m_readPosition);
            // End of file or an error ends the loop; done still reports the bytes copied before
            // it.
            if (got <= 0)
                break;
            m_windowStart = m_readPosition;
            m_windowSize = got;
        }
        const long offset = m_readPosition - m_windowStart;
        const long piece = std::min(count - copied, m_windowSize - offset);
        std::memcpy(out + copied, m_window.data() + offset, static_cast<size_t>(piece));
        copied += piece;
        m_readPosition += piece;
    }
    if (done)
        *done = copied;
    return copied == count;
}

bool CFileStream::Read(void* data, long count, long* done)
{
    if (done)
        *done = 0;
    // The cancel flag is looked at once per call, so a read already under way runs to its end.
    if (!m_file || !data || count < 0 || !(m_mode & kStreamRead) || Cancelled())
        return false;
    if (m_readSize >= 0)
        return ReadWindow(data, count, done);
    const size_t got = std::fread(data, 1, static_cast<size_t>(count), m_file);
    if (done)
        *done = static_cast<long>(got);
    return got == static_cast<size_t>(count);
}

bool CFileStream::Write(const void* data, long count, long* done)
{
    if (done)
        *done = 0;
    if (!m_file || count < 0 || (count > 0 && !data) || !(m_mode & kStreamWrite))
        return false;
    const size_t put = std::fwrite(data, 1, static_cast<size_t>(count), m_file);
    if (done)
        *done = static_cast<long>(put);
    return put == static_cast<size_t>(count);
}

long CFileStream::Tell()
{
    if (!m_file)
        return 0;
    if (m_readSize >= 0)
        return m_readPosition;
    const off_t at = ftello(m_file);
    return at < 0 ? 0 : static_cast<long>(at);
}

long CFileStream::GetSize()
{
    if (!m_file)
        return 0;
    if (m_readSize >= 0)
        return m_readSize;
    const off_t at = ftello(m_file);
    // Measures by going to the end and coming back to the old position. fseeko() flushes pending
    // writes, so these are counted too.
    if (at < 0 || fseeko(m_file, 0, SEEK_END) != 0)
        return 0;
    const off_t size = ftello(m_file);
    fseeko(m_file, at, SEEK_SET);
    return size < 0 ? 0 : static_cast<long>(size);
}

// Appends zeros until the file is target bytes long. From 100000 to 200000 it writes 65536 and
// then 34464 bytes. The stdio position is left at the end; Seek() sets the final one.
bool CFileStream::ExtendTo(long target)
{
    if (fseeko(m_file, 0, SEEK_END) != 0)
        return false;
    const std::vector<char> zeros(64 * 1024, 0);
    long left = target - GetSize();
    while (left > 0) {
        const long piece = std::min<long>(left, static_cast<long>(zeros.size()));
        if (std::fwrite(zeros.data(), 1, static_cast<size_t>(piece), m_file) != static_cast<size_t>(piece))
            return false;
        left -= piece;
    }
    return true;
}

bool CFileStream::Seek(long offset, unsigned short origin)
{
    if (!m_file)
        return false;
    long base = 0;
    switch (origin) {
    case kSeekFromStart: base = 0; break;
    case kSeekFromCurrent: base = Tell(); break;
    case kSeekFromEnd: base = GetSize(); break;
    default: return false;
    }
    long target = 0;
    if (__builtin_add_overflow(base, offset, &target) || target < 0)
        return false;
    // The end itself is a valid position in every mode. Going past it lengthens a writable file
    // and fails for one opened for reading.
    if (target > GetSize()) {
        if (!(m_mode & kStreamWrite) || !ExtendTo(target))
            return false;
    }
    if (m_readSize >= 0) {
        m_readPosition = target;
        return true;
    }
    return fseeko(m_file, target, SEEK_SET) == 0;
}

bool CFileStream::Release()
{
    CIOStream::Release();
    Close();
    m_path.clear();
    m_cancel = nullptr;
    return true;
}

// ---- CMemStream

CMemStream::~CMemStream()
{
    CMemStream::Release();
}

bool CMemStream::CreateMemStream(long capacity, long growth, unsigned short progressKind, ProgressProc callback)
{
    Release();
    if (growth <= 0 || capacity < 0)
        return false;
    // ReMakeBuffer() rounds to multiples of m_growth, so it has to be set first, and the check
    // above keeps it from being zero.
    m_growth = growth;
    if (!ReMakeBuffer(capacity)) {
        Release();
        return false;
    }
    SetProgress(progressKind, callback);
    return true;
}

// Takes over the caller's block without owning it. The whole block counts as data at once, so it
// can be read right after opening; opening for writing alone clears it.
bool CMemStream::Attach(unsigned char* memory, long size)
{
    Release();
    if (!memory || size <= 0)
        return false;
    m_attached = true;
    m_memory = memory;
    m_capacity = size;
    m_dataSize = size;
    return true;
}

bool CMemStream::ReMakeBuffer(long size)
{
    if (size < 0)
        return false;
    long capacity = 0;
    if (__builtin_add_overflow(size, m_growth - 1, &capacity))
        return false;
    // Rounds up to a whole number of growth steps: 2500 bytes with a growth of 1024 become 3072.
    capacity = capacity / m_growth * m_growth;
    // A block that is large enough is kept, and a smaller request just cuts the data. With 5000
    // data bytes and a new limit of 3072, bytes 3072 to 4999 are zeroed, which keeps the stream's
    // own memory zero beyond the data.
    if (m_capacity >= capacity && m_memory) {
        if (m_dataSize > capacity) {
            std::memset(m_memory + capacity, 0, static_cast<size_t>(m_dataSize - capacity));
            m_dataSize = capacity;
        }
        m_position = std::min(m_position, m_dataSize);
        return true;
    }
    if (capacity == 0)
        return true;
    // The old block stays untouched until the new one exists, so a failed allocation loses
    // nothing. After success, a pointer taken earlier from GetMemory() no longer points to the
    // stream's block.
    auto* memory = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(capacity), 1));
    if (!memory)
        return false;
    if (m_memory && m_dataSize > 0)
        std::memcpy(memory, m_memory, static_cast<size_t>(m_dataSize));
    // An attached block goes back to its owner unfreed; from here on the stream owns its copy.
    if (!m_attached)
        std::free(m_memory);
    m_attached = false;
    m_memory = memory;
    m_capacity = capacity;
    return true;
}

void CMemStream::ReleaseBuffer()
{
    if (!m_attached)
        std::free(m_memory);
    m_memory = nullptr;
    m_attached = false;
    m_capacity = 0;
    m_dataSize = 0;
    m_position = 0;
}

bool CMemStream::Open(unsigned short mode)
{
    if (!(mode & 3))
        return false;
    m_mode = mode;
    // Writing alone starts from an empty, zeroed block. Mode 3 keeps the data, so it can be
    // changed in place.
    if ((mode & 3) == kStreamWrite) {
        if (m_memory)
            std::memset(m_memory, 0, static_cast<size_t>(m_capacity));
        m_dataSize = 0;
    }
    m_position = 0;
    m_opened = true;
    return true;
}

bool CMemStream::Close()
{
    // The data survives closing, so what was written can be opened again for reading.
    m_position = 0;
    m_opened = false;
    return true;
}

bool CMemStream::Read(void* data, long count, long* done)
{
    if (done)
        *done = 0;
    if (!m_opened || !(m_mode & kStreamRead) || !data || count < 0)
        return false;
    // With 10 data bytes and the position at 7, a request for 8 moves 3.
    const long n = std::min(count, m_dataSize - m_position);
    if (n <= 0)
        return false;
    std::memcpy(data, m_memory + m_position, static_cast<size_t>(n));
    m_position += n;
    if (done)
        *done = n;
    return true;
}

bool CMemStream::GrowTo(long size)
{
    if (size <= m_capacity)
        return true;
    if (m_attached)
        return false;
    return ReMakeBuffer(size);
}

bool CMemStream::Write(const void* data, long count, long* done)
{
    if (done)
        *done = 0;
    if (!m_opened || !(m_mode & kStreamWrite) || count < 0)
        return false;
    if (count == 0)
        return true;
    if (!data)
        return false;
    long end = 0;
    if (__builtin_add_overflow(m_position, count, &end))
        return false;
    long n = count;
    // A fixed block takes what fits: with capacity 10 and position 8, a write of 5 copies 2, sets
    // done to 2 and returns false. Own memory grows first, and nothing is copied if that fails.
    if (m_attached)
        n = std::max(0L, std::min(count, m_capacity - m_position));
    else if (!GrowTo(end))
        return false;
    if (n > 0)
        std::memcpy(m_memory + m_position, data, static_cast<size_t>(n));
    m_position += n;
    // Overwriting earlier bytes does not shorten the data.
    m_dataSize = std::max(m_dataSize, m_position);
    if (done)
        *done = n;
    return n == count;
}

bool CMemStream::Seek(long offset, unsigned short origin)
{
    if (!m_opened)
        return false;
    long base = 0;
    switch (origin) {
    case kSeekFromStart: base = 0; break;
    case kSeekFromCurrent: base = m_position; break;
    case kSeekFromEnd: base = m_dataSize; break;
    default: return false;
    }
    long target = 0;
    if (__builtin_add_overflow(base, offset, &target) || target < 0)
        return false;
    if (target > m_dataSize) {
        if (!(m_mode & kStreamWrite) || m_attached || !GrowTo(target))
            return false;
        // The skipped bytes become data and read as zeros, because own memory is kept zeroed past
        // the data size.
        m_dataSize = target;
    }
    m_position = target;
    return true;
}

long CMemStream::Tell()
{
    return m_position;
}

long CMemStream::GetSize()
{
    return m_dataSize;
}

bool CMemStream::Release()
{
    CIOStream::Release();
    Close();
    ReleaseBuffer();
    // Gives ReMakeBuffer() a usable divisor even before the next create call.
    m_growth = 1024;
    return true;
}

// ---- CopyStream

bool CopyStream(CIOStream* destination, CIOStream* source, long chunk)
{
    if (!destination || !source || chunk <= 0)
        return false;
    // The source is opened first, so a source that cannot be opened does not cost the destination
    // its content, which opening for writing empties.
    if (!source->Open(kStreamRead))
        return false;
    if (!destination->Open(kStreamWrite)) {
        source->Close();
        return false;
    }
    // Asked after Open(), because a closed file stream reports 0. An empty source leaves an empty
    // destination and counts as success.
    const long size = source->GetSize();
    bool ok = size >= 0;
    if (ok && size > 0) {
        std::vector<unsigned char> buffer(static_cast<size_t>(std::min(chunk, size)));
        long left = size;
        while (ok && left > 0) {
            const long piece = std::min(left, static_cast<long>(buffer.size()));
            long moved = 0;
            // The write runs just when the read filled the whole piece; moved is then reused for
            // the written count. Any shortfall ends the loop.
            ok = source->Read(buffer.data(), piece, &moved) && moved == piece &&
                destination->Write(buffer.data(), piece, &moved) && moved == piece;
            left -= piece;
        }
    }
    source->Close();
    destination->Close();
    return ok;
}

} // namespace seekora
