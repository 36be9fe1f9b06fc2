#pragma once

#include "platform/acquira/ScanSettings.h"
#include "platform/classic/ResultCodes.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::acquira {

// One device SANE reports.
struct ScannerDevice {
    std::string name; // what sane_open takes, e.g. "test:0"
    std::string vendor;
    std::string model;
    std::string type;
};

// Whether a SANE device name reaches the scanner over the network: network
// backends name the host in it ("escl:http://…", "net:host:…").
inline bool IsNetworkDeviceName(const std::string& name)
{
    return name.find("://") != std::string::npos || name.rfind("net:", 0) == 0;
}

// One scan source of a device with its scan area.
struct ScannerSource {
    std::string name; // as the device calls it ("" when it has no source option)
    SourceKind kind = SourceKind::Unknown;
    double minWidthMM = 0;
    double minHeightMM = 0;
    double maxWidthMM = 0;
    double maxHeightMM = 0;
};

// What a device can do, read from its SANE options, so that a model entry can
// be made for a device the model database does not know.
struct ScannerCapabilities {
    std::string device;
    std::vector<ScannerSource> sources;
    std::vector<std::string> modes;
    bool colour = false;
    bool grey = false;
    bool lineart = false; // a line-art mode, or 1-bit grey
    std::vector<int> resolutions; // offered values (a range gives its common steps)
    int minResolution = 0;
    int maxResolution = 0;

    const ScannerSource* source(SourceKind kind) const;
};

// The devices SANE finds now (the library must be initialised).
std::vector<ScannerDevice> ListScanners();

// Opens `device` briefly and reads its capabilities; the settings of the
// device are left as they were found. nullopt with `error` when it cannot be
// opened.
std::optional<ScannerCapabilities> ReadCapabilities(const std::string& device, OSErr* error = nullptr);

// The same from a device that is already open (its source is restored).
ScannerCapabilities ReadCapabilities(SaneDevice& device);

} // namespace platform::acquira
