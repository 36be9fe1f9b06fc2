#pragma once

#include "platform/classic/ResultCodes.h"

#include <QString>

namespace platform {

// Shows a folder in the desktop's file manager, without waiting for it: the
// file manager's D-Bus service first (org.freedesktop.FileManager1), else
// the folder opened as a local URL. Only an existing folder is shown.
// noErr when it was handed over; fnfErr for a missing folder, ioErr when
// nothing could show it.
OSErr RevealFolder(const QString& folder);

} // namespace platform
