#pragma once

#include "seekora/Seekora.h"

#include <memory>

namespace seekora {

// Bytes in storage that grows in whole steps; the buffer owns its storage.
class SEEKORA_EXPORT CResizeBuffer {
public:
    explicit CResizeBuffer(unsigned long step = 1024);

    bool AddData(const char* data, unsigned long size);
    bool InsertData(unsigned long position, const char* data, unsigned long size);
    bool SetData(const char* data, unsigned long size);
    // Null when empty.
    char* GetData(unsigned long* size = nullptr) const;
    unsigned long GetDataSize() const { return m_size; }
    unsigned long GetCapacity() const { return m_capacity; }
    void Reset() { m_size = 0; }
    void Release();

private:
    bool Reserve(unsigned long size, bool keep);

    std::unique_ptr<char[]> m_data;
    unsigned long m_size = 0;
    unsigned long m_capacity = 0;
    unsigned long m_step;
};

// A zero-terminated string; the data size counts the terminating zero.
class SEEKORA_EXPORT CStringBuffer {
public:
    CStringBuffer()
        : m_buffer(64)
    {
    }

    bool SetString(const char* text, int length = -1);
    CStringBuffer& operator=(const char* text);
    CStringBuffer& operator+=(const char* text);
    operator const char*() const { return m_buffer.GetData(); }
    unsigned long GetLength() const { return m_buffer.GetDataSize() ? m_buffer.GetDataSize() - 1 : 0; }
    void Reset() { SetString(""); }
    void Release() { m_buffer.Release(); }

private:
    CResizeBuffer m_buffer;
};

} // namespace seekora
