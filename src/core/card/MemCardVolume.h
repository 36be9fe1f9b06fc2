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
// serves on the network by mounting its drive URL and finding the mount of
// that host's share. Shows nothing; callers judge the slots' indexes.
void mfp_Util_MemCardUpdate();

// The host of a server URL or a mount source, in capitals, into `out` (at
// most 255 characters); `out` is left as it is when there is no host.
void GetServerNameFromInfoBuffer(const char* buffer, std::size_t length, char* out);

// Where the folder of a card's drive URL (smb://host/share/... or
// nfs://host/export/...) is mounted: kernel mounts of the mount table, then
// the desktop's user mounts below `userMounts`. The host must be the URL's
// (names in any case, IPv6 addresses as addresses) and the mount must show
// the URL's share and folder (SMB names in any case, NFS paths exactly) or a
// folder above it; a URL without a host matches nothing.
std::optional<std::filesystem::path> FindMountedShare(const QString& url,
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
// mounted share that serves the URL. A URL that does not parse, or has no host, binds
// nothing; without a binding the slot is left as it was.
void BindNetworkCard(const QString& driveURL, const std::function<QString(const QString&)>& rebuildURL,
    const CardMountSystem& system, MemCardSlot& slot);

} // namespace core
