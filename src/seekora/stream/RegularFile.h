#pragma once

#include "seekora/Seekora.h"

#include <sys/stat.h>

namespace seekora {

// Opens `name` (relative to the folder descriptor `folder`, or AT_FDCWD) with
// the access `flags` of open(2), never waiting: a FIFO, socket or device found
// where a file was expected is refused at once rather than holding the thread.
// Answers a blocking, close-on-exec descriptor of a regular file, with its
// description in `info` when asked, or -1 with errno set.
SEEKORA_EXPORT int OpenRegularFile(int folder, const char* name, int flags, struct stat* info = nullptr);

} // namespace seekora
