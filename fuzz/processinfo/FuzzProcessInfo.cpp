// The process-info file lives in a folder of the user's: a copy reads any
// bytes there, checks the process IDs it finds, and writes its own slot.
#include "ScratchFile.h"
#include "core/launch/ProcessInfo.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ScratchFile info("process info");
    if (!info.fill(data, size))
        return 0;
    std::int32_t userInterface = 0;
    std::int32_t pushScan = 0;
    if (core::mfp_Util_ReadPID_INFO(&userInterface, &pushScan, info.path) == platform::noErr) {
        (void)core::IsRunningCopy(userInterface);
        (void)core::IsRunningCopy(pushScan);
    }
    const int launchMode = size > 0 ? data[0] % 3 : 0;
    (void)core::mfp_Util_OverwritePID_INFO(12345, launchMode, info.path);
    (void)core::mfp_Util_OverwritePID_INFO(0, launchMode, info.path);
    info.removeOthers();
    return 0;
}
