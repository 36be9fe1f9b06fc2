#pragma once

#include "platform/classic/ResultCodes.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace platform::ingesta {

// A file opened for reading, closed when this goes out of scope.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::filesystem::path& path)
        : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
        , m_openErrno(m_fd < 0 ? errno : 0)
    {
    }
    ~ReadOnlyFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    int fd() const { return m_fd; }
    // noErr, or why the file could not be opened.
    OSErr openError() const { return m_fd < 0 ? ToOSErr(m_openErrno) : noErr; }

private:
    int m_fd;
    int m_openErrno;
};

// Reads from the current position into `bytes` until it is full or the file
// ends; `bytes` is cut to what was read.
inline OSErr ReadIntoBuffer(int fd, std::vector<std::uint8_t>& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return ToOSErr(errno);
        }
        if (n == 0)
            break;
        done += std::size_t(n);
    }
    bytes.resize(done);
    return noErr;
}

} // namespace platform::ingesta
