/*
 * Translates errno values into the 16-bit result codes that callers branch on, with ioErr for
 * values that have no code of their own.
 */
#include "platform/classic/ResultCodes.h"

#include <cerrno>

namespace platform {

OSErr ToOSErr(int errnoValue)
{
    switch (errnoValue) {
    case 0: return noErr;
    case ENOENT: return fnfErr;
    case EEXIST: return dupFNErr;
    case ENOSPC:
    case EDQUOT: return dskFulErr;
    case EROFS: return wPrErr;
    case EACCES:
    case EPERM: return permErr;
    case ENAMETOOLONG: return bdNamErr;
    case ENOMEM: return memFullErr;
    case ENOTDIR: return dirNFErr;
    case EBUSY: return fBsyErr;
    case EINVAL: return paramErr;
    default: return ioErr;
    }
}

OSErr ToFailureErr(int errnoValue)
{
    // ToOSErr would turn 0 into noErr and report the failed call as a success.
    return errnoValue == 0 ? ioErr : ToOSErr(errnoValue);
}

} // namespace platform
