#pragma once

#include "platform/classic/FileRef.h"
#include "platform/classic/FourCharCode.h"
#include "platform/classic/ResultCodes.h"

#include <QString>

namespace core {

// Opens an item as a double click in the file manager would: a folder is
// shown in the file manager, a document opens in its application, and the
// scanner selector of the printer database is started. Other programs are
// never started. noErr when it was handed over; fnfErr for a missing item,
// paramErr for an executable that is not the scanner selector.
platform::OSErr mfp_Util_OpenSelectionByFinder_FSSpec(const platform::FSSpec& item);
platform::OSErr mfp_Util_OpenSelectionByFinder_FSRef(const platform::FSRef& item);
// The same for a path.
platform::OSErr OpenSelectionByPath(const QString& path, const QString& allowedProgram);

// Whether the process with that creator runs. The file manager ('MACS') is
// not watched here: the answer is NO.
bool mfp_Util_FindProcess(platform::OSType signature);

} // namespace core
