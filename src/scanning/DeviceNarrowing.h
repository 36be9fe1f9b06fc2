#pragma once

#include "platform/acquira/ScannerCapabilities.h"

#include <optional>
#include <vector>

// The model database lists what a model can do; the device that is really
// connected may do less. The dialogs offer only what the device can do, so
// that a choice is never changed to another one when the scan starts.
namespace scanning {

// The resolutions of `listed` the device offers (all of them without capabilities).
std::vector<int> NarrowResolutions(
    const std::vector<int>& listed, const std::optional<platform::acquira::ScannerCapabilities>& caps);

// The size codes of `listed` that fit the scan area of the scan type's source.
// Codes without a fixed size (the whole area, the custom rectangle) stay.
std::vector<int> NarrowSizes(
    const std::vector<int>& listed, int scanType, const std::optional<platform::acquira::ScannerCapabilities>& caps);

} // namespace scanning
