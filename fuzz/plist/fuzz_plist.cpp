// Property lists come from files anyone may have damaged: preferences,
// device and model databases, button lists, requests.
#include "platform/foundation/PropertyList.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto result = platform::plist::parse(bytes);
    if (result.ok())
        (void)platform::plist::serialize(result.value, platform::plist::Format::Binary);
    return 0;
}
