/*
 * Lists the devices SANE reports and reads what one of them can do: its sources with their areas,
 * its modes and its resolutions. Reading by name opens the device and passes it to the overload
 * for an open one. That overload selects each source in turn, because the area ranges belong to
 * the selected source, and then puts the first selection back. Modes and resolutions are read
 * after that, so they describe the device with its original source.
 */
#include "platform/acquira/ScannerCapabilities.h"

#include "platform/acquira/SaneApi.h"
#include "platform/acquira/SaneDevice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sane/sane.h>
#include <sane/saneopts.h>

namespace platform::acquira {

namespace {

constexpr std::array<int, 12> kCommonResolutions = {75, 100, 150, 200, 240, 300, 400, 600, 800, 1200, 2400, 4800};

// Measures whichever source is selected at the moment; `name` only labels and classifies the
// result. The caller must select the source first.
ScannerSource readArea(const SaneDevice& device, const std::string& name)
{
    ScannerSource source;
    source.name = name;
    source.kind = ClassifySource(name);
    const auto tlX = device.numberConstraint(SANE_NAME_SCAN_TL_X);
    const auto tlY = device.numberConstraint(SANE_NAME_SCAN_TL_Y);
    const auto brX = device.numberConstraint(SANE_NAME_SCAN_BR_X);
    const auto brY = device.numberConstraint(SANE_NAME_SCAN_BR_Y);
    // If either far edge has no constraint, all four sizes stay 0.
    if (brX && brY) {
        const double left = tlX ? tlX->min : 0;
        const double top = tlY ? tlY->min : 0;
        source.maxWidthMM = brX->max - left;
        source.maxHeightMM = brY->max - top;
        // The smallest area is one step of the geometry, at least a millimetre.
        source.minWidthMM = std::max({1.0, brX->quant, brX->min - left});
        source.minHeightMM = std::max({1.0, brY->quant, brY->min - top});
    }
    return source;
}

void readResolutions(const SaneDevice& device, ScannerCapabilities& caps)
{
    auto constraint = device.numberConstraint(SANE_NAME_SCAN_RESOLUTION);
    if (!constraint)
        constraint = device.numberConstraint(SANE_NAME_SCAN_X_RESOLUTION);
    if (!constraint)
        return;
    if (!constraint->values.empty()) {
        for (double value : constraint->values)
            caps.resolutions.push_back(static_cast<int>(std::lround(value)));
    } else {
        // A range would give too many values, so only common ones that NearestAllowed leaves
        // unchanged are kept. A range of 100 to 1200 drops 75 and 2400 at once.
        for (int value : kCommonResolutions) {
            if (value >= constraint->min && value <= constraint->max &&
                NearestAllowed(*constraint, value) == static_cast<double>(value))
                caps.resolutions.push_back(value);
        }
    }
    // Sorting comes first because std::unique removes only neighbouring duplicates, which rounding
    // can produce.
    std::sort(caps.resolutions.begin(), caps.resolutions.end());
    caps.resolutions.erase(std::unique(caps.resolutions.begin(), caps.resolutions.end()), caps.resolutions.end());
    // The limits come from the constraint and not from the list above: a range starting at 50
    // gives a minimum of 50 although the lowest listed value is 75.
    caps.minResolution = static_cast<int>(std::lround(constraint->min));
    caps.maxResolution = static_cast<int>(std::lround(constraint->max));
}

} // namespace

// The first source of the kind, or null. The pointer goes into `sources` and is invalid once that
// vector changes or is destroyed.
const ScannerSource* ScannerCapabilities::source(SourceKind kind) const
{
    for (const auto& candidate : sources) {
        if (candidate.kind == kind)
            return &candidate;
    }
    return nullptr;
}

std::vector<ScannerDevice> ListScanners()
{
    std::vector<ScannerDevice> result;
    const SANE_Device** devices = nullptr;
    // SANE_FALSE asks for network devices as well as local ones. A failed call gives an empty
    // list, just as finding no device does.
    if (Sane().getDevices(&devices, SANE_FALSE) != SANE_STATUS_GOOD || !devices)
        return result;
    // The array ends with a null pointer. The texts are copied because SANE's list is only valid
    // until the next such call.
    for (const SANE_Device** device = devices; *device; ++device) {
        const auto text = [](const char* value) { return std::string(value ? value : ""); };
        result.push_back(
            {text((*device)->name), text((*device)->vendor), text((*device)->model), text((*device)->type)});
    }
    return result;
}

ScannerCapabilities ReadCapabilities(SaneDevice& device)
{
    ScannerCapabilities caps;
    caps.device = device.name();
    const auto sources = device.stringChoices(SANE_NAME_SCAN_SOURCE);
    // Remembered before the loop below changes the selection.
    const auto current = device.getString(SANE_NAME_SCAN_SOURCE);
    if (sources.empty()) {
        ScannerSource only = readArea(device, "");
        // There is no source name to classify here, so the single entry is set to flatbed
        // directly.
        only.kind = SourceKind::Flatbed;
        caps.sources.push_back(only);
    }
    for (const auto& name : sources) {
        device.setString(SANE_NAME_SCAN_SOURCE, name);
        caps.sources.push_back(readArea(device, name));
    }
    if (current)
        device.setString(SANE_NAME_SCAN_SOURCE, *current);

    caps.modes = device.stringChoices(SANE_NAME_SCAN_MODE);
    for (const auto& mode : caps.modes) {
        // A mode name that cannot be placed counts as colour here, although applyMode would not
        // choose it for a colour pass.
        switch (ClassifyMode(mode).value_or(ColourKind::Colour)) {
        case ColourKind::Colour: caps.colour = true; break;
        case ColourKind::Grey: caps.grey = true; break;
        case ColourKind::Lineart: caps.lineart = true; break;
        }
    }
    // Matches the fallback in applyMode: grey at 1 bit serves as line art. Depths 1, 8 qualify; a
    // range of 8 to 16 does not.
    if (!caps.lineart && caps.grey) {
        if (const auto depths = device.numberConstraint(SANE_NAME_BIT_DEPTH))
            caps.lineart = depths->values.empty() ? depths->min <= 1
                                                  : std::count(depths->values.begin(), depths->values.end(), 1.0) > 0;
    }
    readResolutions(device, caps);
    return caps;
}

std::optional<ScannerCapabilities> ReadCapabilities(const std::string& name, OSErr* error)
{
    int result = 0;
    auto device = SaneDevice::open(name, &result);
    if (!device) {
        // Open result 1 means the device is busy; other failures are reported as not found.
        if (error)
            *error = result == 1 ? fBsyErr : fnfErr;
        return std::nullopt;
    }
    if (error)
        *error = noErr;
    return ReadCapabilities(*device);
}

} // namespace platform::acquira
