#pragma once

#include "platform/classic/ResultCodes.h"

#include <QString>
#include <functional>
#include <optional>

namespace core {

// The message that belongs to a file-system result code.
struct WriteFileAlert {
    int level = 0;
    QString key;

    friend bool operator==(const WriteFileAlert&, const WriteFileAlert&) = default;
};

// Code 0 has no message. `enoughFreeSpace` is asked only for the codes whose
// message depends on the free space of the system volume.
std::optional<WriteFileAlert> WriteFileAlertFor(platform::OSErr code, const std::function<bool()>& enoughFreeSpace);

// The free-space test used by mfp_Alert_ForWriteFile; null restores mfp_Util_validateFreeBytesForMFP.
void SetFreeSpaceCheck(std::function<bool()> check);
std::function<bool()> FreeSpaceCheck();

} // namespace core
