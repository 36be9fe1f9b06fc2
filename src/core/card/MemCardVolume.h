#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <optional>

namespace core {

// Binds the printer's memory-card volume to the two card slots of the state
// record: a local card by the card identifiers of the printer database (USB
// product IDs, found through sysfs and the mount table), a card the printer
// serves on the network by mounting its drive URL and finding the mounted
// share by host. Shows nothing; callers judge the slots' indexes.
void mfp_Util_MemCardUpdate();

// The host of a server URL or a mount source, in capitals, into `out` (at
// most 255 characters); `out` is left as it is when there is no host.
void GetServerNameFromInfoBuffer(const char* buffer, std::size_t length, char* out);

// The mounted network shares of a host (compared case-insensitively; an
// empty host matches nothing): kernel mounts of the mount table whose source
// names the host, then the desktop's user mounts below `userMounts`.
std::optional<std::filesystem::path> FindMountedShare(const QString& host,
    const std::filesystem::path& mountInfo = "/proc/self/mountinfo", const std::filesystem::path& userMounts = {});

// What the binding uses of the system; tests answer for it.
struct CardMountSystem {
    // Mounts a server URL; 0 when mounted, -55 when it was mounted already, else an error.
    std::function<int(const QString& url)> mount;
    std::filesystem::path mountInfo = "/proc/self/mountinfo";
    // The desktop's user mounts ($XDG_RUNTIME_DIR/gvfs).
    std::filesystem::path userMounts;
};
CardMountSystem SystemCardMounts();
void SetCardMountSystem(std::optional<CardMountSystem> system);

struct MemCardSlot;
// The network half of the binding: mounts `driveURL` (once more under the
// URL `rebuildURL` makes of it when that fails) and binds `slot` to the
// share found for its host. A URL that does not parse, or has no host, binds
// nothing; without a binding the slot is left as it was.
void BindNetworkCard(const QString& driveURL, const std::function<QString(const QString&)>& rebuildURL,
    const CardMountSystem& system, MemCardSlot& slot);

} // namespace core
