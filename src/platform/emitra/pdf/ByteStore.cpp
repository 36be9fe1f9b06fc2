#include "platform/emitra/pdf/ByteStore.h"

#include "platform/ingesta/FileReading.h"

#include <qpdf/Pipeline.hh>

#include <cerrno>
#include <unistd.h>
#include <vector>

namespace platform::pdf {

namespace {

constexpr size_t kChunk = 256 * 1024;

// Reads exactly `length` bytes at `offset` and hands them on in chunks.
template <typename Sink> bool readRange(int fd, std::uint64_t offset, std::uint64_t length, Sink sink)
{
    // One buffer per thread, reused for every picture of every PDF.
    thread_local std::vector<unsigned char> buffer(kChunk);
    while (length > 0) {
        const size_t want = size_t(std::min<std::uint64_t>(buffer.size(), length));
        const ssize_t got = ::pread(fd, buffer.data(), want, off_t(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        if (!sink(buffer.data(), size_t(got)))
            return false;
        offset += std::uint64_t(got);
        length -= std::uint64_t(got);
    }
    return true;
}

} // namespace

std::shared_ptr<ByteStore> ByteStore::create(const std::filesystem::path& folder, OSErr* error)
{
    auto file = TempFile::create(folder, error);
    if (!file)
        return nullptr;
    return std::shared_ptr<ByteStore>(new ByteStore(std::move(*file)));
}

ByteStore::ByteStore(TempFile file)
    : m_file(std::move(file))
{
}

OSErr ByteStore::append(std::string_view bytes, std::uint64_t* offset)
{
    *offset = m_size;
    if (const OSErr error = m_file.write(bytes); error != noErr)
        return error;
    m_size += bytes.size();
    return noErr;
}

OSErr ByteStore::appendFile(const std::filesystem::path& file, std::uint64_t length, std::uint64_t* offset)
{
    const ingesta::ReadOnlyFile source(file);
    if (const OSErr error = source.openError(); error != noErr)
        return error;
    *offset = m_size;
    OSErr error = noErr;
    const bool complete = readRange(source.fd(), 0, length, [&](const unsigned char* data, size_t size) {
        error = m_file.write(std::string_view(reinterpret_cast<const char*>(data), size));
        return error == noErr;
    });
    if (error != noErr)
        return error;
    if (!complete)
        return ioErr;
    m_size += length;
    return noErr;
}

bool ByteRange::pipeTo(Pipeline* pipeline) const
{
    auto sink = [&](const unsigned char* data, size_t size) {
        pipeline->write(data, size);
        return true;
    };
    bool complete = false;
    if (store) {
        complete = readRange(store->fd(), offset, length, sink);
    } else {
        const ingesta::ReadOnlyFile source(file);
        complete = source.fd() >= 0 && readRange(source.fd(), offset, length, sink);
    }
    pipeline->finish();
    return complete;
}

} // namespace platform::pdf
