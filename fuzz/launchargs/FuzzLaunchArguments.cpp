// The program's arguments come from whoever starts it: desktop files, the
// scanner-button daemon, other programs. The input is split at zero bytes
// into the argument vector.
#include "core/launch/LaunchArguments.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> arguments {"orvello"};
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            arguments.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    arguments.push_back(current);
    (void)core::EvaluateLaunchArguments(arguments);
    (void)core::EvaluateLaunchArguments(core::ArgumentsForLaunch(arguments, std::nullopt));
    return 0;
}
