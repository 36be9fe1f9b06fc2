// Push-scan request files come from a folder other programs of the user can
// write to: their contents must never crash the program.
#include "core/launch/PushScanRequest.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::vector<core::DeviceRecord> devices {
        {"test", std::string("Orvello Test Scanner"), false},
        {core::kEventFirstDevice, std::string("K2"), false},
        {"Tamix Basement", std::nullopt, false},
    };
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    (void)core::ParsePushScanRequest(bytes, devices);
    return 0;
}
