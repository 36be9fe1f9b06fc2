#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

// One in-memory file reused for every input, reached through its /proc path.
struct MemoryFile {
    explicit MemoryFile(const char* name)
        : fd(memfd_create(name, 0))
        , path("/proc/self/fd/" + std::to_string(fd))
    {
    }
    // False when the file is missing or the bytes could not be written.
    bool fill(const uint8_t* data, size_t size)
    {
        return fd >= 0 && ftruncate(fd, 0) == 0 && pwrite(fd, data, size, 0) == static_cast<ssize_t>(size);
    }
    int fd;
    std::string path;
};
