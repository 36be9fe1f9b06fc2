#pragma once

#include "platform/classic/ResultCodes.h"

#include <cstdint>

namespace platform {

// Events of a scan pass, the second argument of the scan callback.
enum ScanEvent : int {
    ScanEventPageSaved = 3, // data: the FSSpec of the page file just written
    ScanEventDone = 4,
    ScanEventCancelled = 5,
    ScanEventError = 6, // data: pointer to a 32-bit detail code, or null
    ScanEventNoPaper = 7, // the paper alert
};

// Details of ScanEventError; the same values answer OpenScanner.
inline constexpr std::int32_t kScanDetailPaperJam = 7;
inline constexpr std::int32_t kScanDetailCoverOpen = 16;

// A page that could not be written ends the pass with ScanEventError and the
// file-system result code as its detail: negative, where the scanner's own
// details are positive. Answers that code for such an end, noErr otherwise.
inline OSErr ScanWriteError(int event, const std::int32_t* detail)
{
    if (event != ScanEventError || !detail || *detail >= 0 || *detail < INT16_MIN)
        return noErr;
    return static_cast<OSErr>(*detail);
}

// Answers of OpenScanner and Scan (0: open / the pass runs).
inline constexpr std::int16_t kScanResultBusy = 1;
inline constexpr std::int16_t kScanResultFailed = 2;
inline constexpr std::int16_t kScanResultNoDevice = 3;

// int callback(imageID, event, data, context): called on the GUI thread.
using ScanCallbackProc = int (*)(int imageID, int event, void* data, void* context);

} // namespace platform
