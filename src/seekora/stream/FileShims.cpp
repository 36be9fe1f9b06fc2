/*
 * Gives read-only file access through an opaque handle, plus two helpers for byte strings.
 * CreateFile() wraps a descriptor in a heap FileHandle, the size and read calls cast it back, and
 * CloseHandle() frees it, so a handle must be closed once and not used afterwards.
 */
#include "stream/FileShims.h"

#include "stream/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace seekora {

namespace {

struct FileHandle {
    int fd = -1;
};

} // namespace

HANDLE CreateFile(const char* path, uint32_t access)
{
    if (!path || !*path || access != GENERIC_READ)
        return nullptr;
    const int fd = OpenRegularFile(AT_FDCWD, path, O_RDONLY);
    return fd < 0 ? nullptr : new FileHandle {fd};
}

long FS_GetFileSize(HANDLE handle)
{
    if (!handle)
        return 0;
    struct stat info { };
    // A failed query and an empty file both give 0.
    if (::fstat(static_cast<FileHandle*>(handle)->fd, &info) != 0)
        return 0;
    return static_cast<long>(info.st_size);
}

bool ReadFile(HANDLE handle, void* buffer, long count)
{
    if (!handle || !buffer || count < 0)
        return false;
    auto* bytes = static_cast<char*>(buffer);
    long done = 0;
    // read() may deliver less than asked, so the loop goes on until count is reached. End of file
    // before that gives false, with the buffer partly filled.
    while (done < count) {
        const ssize_t got =
            ::read(static_cast<FileHandle*>(handle)->fd, bytes + done, static_cast<size_t>(count - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += got;
    }
    return true;
}

bool CloseHandle(HANDLE handle)
{
    if (!handle)
        return false;
    auto* file = static_cast<FileHandle*>(handle);
    const bool closed = file->fd >= 0 && ::close(file->fd) == 0;
    delete file;
    return closed;
}

char* lstrcpyn(char* destination, const char* source, long n)
{
    if (!destination || !source)
        return destination;
    for (long i = 0; i < n; ++i) {
        destination[i] = source[i];
        if (source[i] == '\0')
            break;
    }
    return destination;
}

namespace {

// A byte that cannot stand alone in Shift_JIS text: it starts a two-byte character.
bool IsLeadByte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

} // namespace

const char* _tcsdec(const char* start, const char* current)
{
    if (!start || !current || start >= current)
        return nullptr;
    // Scans forward, since a trail byte can have a lead byte's value. For 0x83 0x41 with current
    // two bytes on, the pair is taken as one step and start is returned.
    const char* at = start;
    const char* previous = start;
    while (at < current) {
        if (*at == '\0')
            break;
        previous = at;
        const bool pair = IsLeadByte(static_cast<unsigned char>(*at)) && at + 1 < current && at[1] != '\0';
        at += pair ? 2 : 1;
    }
    return previous;
}

} // namespace seekora
