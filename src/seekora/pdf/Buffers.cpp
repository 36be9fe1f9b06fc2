/*
 * Keeps bytes in storage that grows in whole steps, and builds a zero-terminated string on top of
 * it. Adding, inserting and setting go through Reserve, which allocates the new block before it
 * lets go of the old one, so a failed allocation leaves the buffer's content as it was.
 */
#include "pdf/Buffers.h"

#include <cstring>
#include <new>

namespace seekora {

CResizeBuffer::CResizeBuffer(unsigned long step)
    : m_step(step ? step : 1024)
{
}

bool CResizeBuffer::Reserve(unsigned long size, bool keep)
{
    if (size <= m_capacity)
        return true;
    unsigned long capacity = 0;
    if (__builtin_add_overflow(size, m_step - 1, &capacity))
        return false;
    // Rounds up to a whole step: with a step of 64, a size of 65 becomes 128 / 64 * 64 = 128.
    capacity = capacity / m_step * m_step;
    std::unique_ptr<char[]> data(new (std::nothrow) char[capacity]);
    if (!data)
        return false;
    if (keep && m_size)
        std::memcpy(data.get(), m_data.get(), m_size);
    m_data = std::move(data);
    m_capacity = capacity;
    return true;
}

bool CResizeBuffer::AddData(const char* data, unsigned long size)
{
    return InsertData(m_size, data, size);
}

bool CResizeBuffer::InsertData(unsigned long position, const char* data, unsigned long size)
{
    unsigned long total = 0;
    if (position > m_size || (size && !data) || __builtin_add_overflow(m_size, size, &total) || !Reserve(total, true))
        return false;
    if (size == 0)
        return true;
    // Moves the tail up to open the gap; source and target overlap, hence memmove.
    std::memmove(m_data.get() + position + size, m_data.get() + position, m_size - position);
    std::memcpy(m_data.get() + position, data, size);
    m_size = total;
    return true;
}

bool CResizeBuffer::SetData(const char* data, unsigned long size)
{
    if ((size && !data) || !Reserve(size, false))
        return false;
    if (size)
        std::memmove(m_data.get(), data, size);
    m_size = size;
    return true;
}

char* CResizeBuffer::GetData(unsigned long* size) const
{
    if (size)
        *size = m_size;
    return m_size ? m_data.get() : nullptr;
}

void CResizeBuffer::Release()
{
    m_data.reset();
    m_size = 0;
    m_capacity = 0;
    m_step = 1024;
}

bool CStringBuffer::SetString(const char* text, int length)
{
    if (!text)
        return false;
    const unsigned long n = length < 0 ? std::strlen(text) : ::strnlen(text, static_cast<size_t>(length));
    // The literal's own zero byte is the terminator, so "abc" is stored with a data size of 4.
    if (!m_buffer.SetData(text, n) || !m_buffer.AddData("", 1)) {
        m_buffer.Reset();
        return false;
    }
    return true;
}

CStringBuffer& CStringBuffer::operator=(const char* text)
{
    SetString(text);
    return *this;
}

CStringBuffer& CStringBuffer::operator+=(const char* text)
{
    if (!text)
        return *this;
    // An empty buffer has no terminating zero to insert before, so the text is set afresh.
    if (m_buffer.GetDataSize() == 0) {
        SetString(text);
        return *this;
    }
    // Inserting before the last byte keeps the terminating zero at the end.
    m_buffer.InsertData(m_buffer.GetDataSize() - 1, text, std::strlen(text));
    return *this;
}

} // namespace seekora
