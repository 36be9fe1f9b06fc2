/*
 * Filters lists of resolutions and paper sizes down to what the connected device reports, keeping
 * their order. Missing information removes nothing: without capabilities or a usable source, the
 * list comes back whole.
 */
#include "scanning/DeviceNarrowing.h"

#include "platform/acquira/SheetSizes.h"

#include <algorithm>

namespace scanning {

using platform::acquira::ScannerCapabilities;
using platform::acquira::ScannerSource;
using platform::acquira::SourceKind;

namespace {

// Paper sizes are given to a tenth of a millimetre; scan areas are often a hair smaller.
constexpr double kAreaToleranceMM = 1.0;

// Kinds are tried in the order listed, so a feeder wins over duplex. A source without a positive
// width is passed over.
const ScannerSource* sourceForScanType(const ScannerCapabilities& caps, int scanType)
{
    std::vector<SourceKind> kinds;
    switch (scanType) {
    case 0: kinds = {SourceKind::Flatbed}; break;
    case 1: kinds = {SourceKind::Feeder, SourceKind::Duplex}; break;
    case 2: kinds = {SourceKind::Film}; break;
    default: kinds = {SourceKind::Flatbed, SourceKind::Feeder, SourceKind::Duplex}; break;
    }
    for (SourceKind kind : kinds) {
        if (const ScannerSource* source = caps.source(kind); source && source->maxWidthMM > 0)
            return source;
    }
    return nullptr;
}

} // namespace

std::vector<int> NarrowResolutions(const std::vector<int>& listed, const std::optional<ScannerCapabilities>& caps)
{
    if (!caps)
        return listed;
    std::vector<int> offered;
    for (int dpi : listed) {
        bool ok = true;
        // An explicit list outranks the range. With no list and a range of 75 to 600, 300 stays
        // and 1200 goes; with neither, all stay. The result can be empty.
        if (!caps->resolutions.empty())
            ok = std::find(caps->resolutions.begin(), caps->resolutions.end(), dpi) != caps->resolutions.end();
        else if (caps->maxResolution > 0)
            ok = dpi >= caps->minResolution && dpi <= caps->maxResolution;
        if (ok)
            offered.push_back(dpi);
    }
    return offered;
}

std::vector<int> NarrowSizes(
    const std::vector<int>& listed, int scanType, const std::optional<ScannerCapabilities>& caps)
{
    if (!caps)
        return listed;
    const ScannerSource* source = sourceForScanType(*caps, scanType);
    if (!source)
        return listed;
    std::vector<int> offered;
    for (int code : listed) {
        const auto area =
            code == platform::acquira::kSheetSizeCustom ? std::nullopt : platform::acquira::SheetSizeArea(code);
        // Width is compared with width, without turning the sheet. A sheet 210 mm wide fits a
        // 209.5 mm source (limit 210.5) but not a 208.5 mm one (limit 209.5).
        if (!area ||
            (area->width() <= source->maxWidthMM + kAreaToleranceMM &&
                area->height() <= source->maxHeightMM + kAreaToleranceMM))
            offered.push_back(code);
    }
    return offered;
}

} // namespace scanning
