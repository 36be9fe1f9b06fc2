#pragma once

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <unistd.h>
#include <vector>

namespace platform::pdf {

// Reads exactly `length` bytes of `fd` at `offset` and hands them to `sink`
// (bool(const unsigned char*, size_t): false stops) in chunks; false when the
// file ends early, cannot be read or the sink stopped.
template <typename Sink> bool ReadFileRange(int fd, std::uint64_t offset, std::uint64_t length, Sink sink)
{
    // One buffer per thread, reused for every picture of every PDF.
    thread_local std::vector<unsigned char> buffer(256 * 1024);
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

} // namespace platform::pdf
