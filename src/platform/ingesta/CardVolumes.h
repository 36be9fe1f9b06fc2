#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace platform::ingesta {

// Finds the mount point of a USB card reader's volume by the reader's USB
// product ID: each mount of /proc/self/mountinfo whose device (major:minor)
// sits below a USB device with that idProduct in sysfs.
std::optional<std::filesystem::path> FindCardVolume(std::uint32_t productID,
    const std::filesystem::path& mountInfo = "/proc/self/mountinfo", const std::filesystem::path& sysRoot = "/sys");

} // namespace platform::ingesta
