#pragma once

#include "seekora/Seekora.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace seekora {

using ProgressProc = bool (*)(unsigned char percent);

// Open-mode bits and seek origins of every stream.
enum : unsigned short { kStreamRead = 1, kStreamWrite = 2 };
enum : unsigned short { kSeekFromStart = 1, kSeekFromCurrent = 2, kSeekFromEnd = 3 };

// The byte-stream interface of the readers. Work happens in explicit
// operations; Release() is the reset that creation and destruction both run.
class SEEKORA_EXPORT CIOStream {
public:
    CIOStream() = default;
    virtual ~CIOStream() = default;
    CIOStream(const CIOStream&) = delete;
    CIOStream& operator=(const CIOStream&) = delete;

    virtual bool Open(unsigned short mode);
    virtual bool Close();
    // Both answer true only when the whole count was moved; `done` gets the count moved.
    virtual bool Read(void* data, long count, long* done);
    virtual bool Write(const void* data, long count, long* done);
    virtual bool Seek(long offset, unsigned short origin);
    virtual long Tell();
    virtual long GetSize();
    virtual bool Progress(unsigned char percent);
    virtual bool Release();

protected:
    void SetProgress(unsigned short kind, ProgressProc callback)
    {
        m_progressKind = kind;
        m_progress = callback;
    }

    unsigned short m_mode = 0;
    unsigned short m_progressKind = 0;
    ProgressProc m_progress = nullptr;
};

// A file on disk, read and written through the standard buffered calls.
class SEEKORA_EXPORT CFileStream : public CIOStream {
public:
    CFileStream() = default;
    ~CFileStream() override;

    bool CreateFileStream(const char* path, unsigned short progressKind, ProgressProc callback);
    // Every read fails once the flag is set, so that a reader anywhere in a long
    // walk through the file ends soon after a cancel.
    void SetCancel(const std::atomic<bool>* cancel) { m_cancel = cancel; }
    // Only regular files open: a FIFO or device in a file's place is refused without waiting.
    bool Open(unsigned short mode) override;
    bool Close() override;
    bool Read(void* data, long count, long* done) override;
    bool Write(const void* data, long count, long* done) override;
    bool Seek(long offset, unsigned short origin) override;
    long Tell() override;
    long GetSize() override;
    bool Release() override;

private:
    bool ExtendTo(long target);

    bool Cancelled() const { return m_cancel && m_cancel->load(std::memory_order_relaxed); }

    std::FILE* m_file = nullptr;
    std::string m_path;
    const std::atomic<bool>* m_cancel = nullptr;
    // A file opened for reading only is read through a window of its own with
    // pread(), so that the readers' short seeks back and forth cost no system call.
    bool ReadWindow(void* data, long count, long* done);
    long m_readSize = -1;
    long m_readPosition = 0;
    std::vector<unsigned char> m_window;
    long m_windowStart = 0;
    long m_windowSize = 0;
};

// Bytes in memory: the stream's own growing memory, or the caller's fixed block.
class SEEKORA_EXPORT CMemStream : public CIOStream {
public:
    CMemStream() = default;
    ~CMemStream() override;

    bool CreateMemStream(long capacity, long growth, unsigned short progressKind, ProgressProc callback);
    bool Attach(unsigned char* memory, long size);
    unsigned char* GetMemory() const { return m_memory; }
    bool ReMakeBuffer(long size);
    void ReleaseBuffer();

    bool Open(unsigned short mode) override;
    bool Close() override;
    bool Read(void* data, long count, long* done) override;
    bool Write(const void* data, long count, long* done) override;
    bool Seek(long offset, unsigned short origin) override;
    long Tell() override;
    long GetSize() override;
    bool Release() override;

private:
    bool GrowTo(long size);

    bool m_attached = false;
    unsigned char* m_memory = nullptr;
    long m_capacity = 0;
    long m_dataSize = 0;
    long m_growth = 1024;
    bool m_opened = false;
    long m_position = 0;
};

// Copies the whole source into the destination in pieces of at most `chunk` bytes.
SEEKORA_EXPORT bool CopyStream(CIOStream* destination, CIOStream* source, long chunk);

} // namespace seekora
