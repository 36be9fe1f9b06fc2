#include "stream/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace seekora {

int OpenRegularFile(int folder, const char* name, int flags, struct stat* info)
{
    if (!name || !*name) {
        errno = ENOENT;
        return -1;
    }
    // Opening a FIFO for reading blocks until a writer comes; without waiting it opens at once.
    const int fd = ::openat(folder, name, flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0)
        return -1;
    struct stat own { };
    struct stat* described = info ? info : &own;
    int status = -1;
    if (::fstat(fd, described) == 0) {
        if (S_ISREG(described->st_mode))
            status = ::fcntl(fd, F_GETFL);
        else
            errno = EINVAL;
    }
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

} // namespace seekora
