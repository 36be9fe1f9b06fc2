/*
 * Maps an error code to the alert to show, a number and a message identifier, or to nothing for
 * noErr. Codes without a case of their own get the general failure alert. One code depends on free
 * disk space, which the mapping learns from a function passed in. The check in use for the whole
 * process is kept here behind a mutex, and SetFreeSpaceCheck can replace it.
 */
#include "core/alerts/WriteFileAlert.h"

#include "core/settings/PathChecks.h"

#include <filesystem>
#include <mutex>

namespace core {
namespace {

constexpr platform::OSErr kOpenMemFullErr = -41;
constexpr platform::OSErr kMemSizeErr = -116;
constexpr platform::OSErr kFileBusyForWriteErr = -49;
constexpr platform::OSErr kNoRoomErr = -1002;
constexpr platform::OSErr kNoSpaceErr = -1003;
constexpr platform::OSErr kDependsOnFreeSpaceErr = -8966;

const QString kDiskFull = QStringLiteral("IDS_ERROR4_MSG_7");
const QString kBadName = QStringLiteral("IDS_ERROR4_MSG_11");
const QString kNoMemory = QStringLiteral("IDS_ERROR1_MSG_2");
const QString kNotFound = QStringLiteral("IDS_ERROR8_MSG_1");
const QString kLocked = QStringLiteral("IDS_ERROR4_MSG_8");
const QString kNoPermission = QStringLiteral("IDS_ERROR4_MSG_3");
const QString kFailed = QStringLiteral("IDS_ERROR1_MSG_4");
const QString kEncryptedPDF = QStringLiteral("ERR_MSG_PDF_ENCRYPTED");

std::mutex& checkMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Touch the slot only with checkMutex() held, since the reference itself gives no protection.
std::function<bool()>& checkSlot()
{
    static std::function<bool()> check = mfp_Util_validateFreeBytesForMFP;
    return check;
}

} // namespace

std::optional<WriteFileAlert> WriteFileAlertFor(platform::OSErr code, const std::function<bool()>& enoughFreeSpace)
{
    switch (code) {
    case platform::noErr: return std::nullopt;
    case platform::dskFulErr:
    case kNoSpaceErr: return WriteFileAlert {2, kDiskFull};
    case platform::bdNamErr:
    case platform::dupFNErr: return WriteFileAlert {2, kBadName};
    case kOpenMemFullErr:
    case platform::memFullErr:
    case kMemSizeErr:
    case kNoRoomErr: return WriteFileAlert {2, kNoMemory};
    case platform::fnfErr: return WriteFileAlert {0, kNotFound};
    case platform::wPrErr:
    case platform::vLckdErr: return WriteFileAlert {2, kLocked};
    case kFileBusyForWriteErr:
    case platform::permErr:
    case platform::afpAccessDenied: return WriteFileAlert {2, kNoPermission};
    case platform::pdfEncryptedErr: return WriteFileAlert {2, kEncryptedPDF};
    // Only this code runs the check. If it answers true, space is not the cause and the general
    // failure is reported; false or an empty function means a full disk.
    case kDependsOnFreeSpaceErr: return WriteFileAlert {0, enoughFreeSpace && enoughFreeSpace() ? kFailed : kDiskFull};
    default: return WriteFileAlert {0, kFailed};
    }
}

void SetFreeSpaceCheck(std::function<bool()> check)
{
    std::lock_guard lock(checkMutex());
    // An empty function brings back the default check, so the slot always holds something
    // callable.
    checkSlot() = check ? std::move(check) : std::function<bool()>(mfp_Util_validateFreeBytesForMFP);
}

std::function<bool()> FreeSpaceCheck()
{
    std::lock_guard lock(checkMutex());
    // Returns a copy, so the caller runs the check after the lock is released and a replacement in
    // the meantime does not disturb it.
    return checkSlot();
}

} // namespace core
