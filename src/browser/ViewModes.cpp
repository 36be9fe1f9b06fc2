/*
 * Translates view mode numbers into area types, tabs, list kinds and button tags, and area types
 * into media mode pairs. The functions are pure lookups with no shared state, and numbers without
 * an entry give an empty optional.
 */
#include "browser/ViewModes.h"

#include <array>

namespace browser {
namespace {

// The index is the view mode, so the order matters in both directions: mode 1 has tag 15, and
// ViewModeForScanTag(15) gives 1.
constexpr std::array<int, 4> kScanTags = {11, 15, 12, 13};

} // namespace

std::optional<ViewModeInfo> InfoForViewMode(int viewMode)
{
    switch (viewMode) {
    case 0:
    case 1:
    case 2: return ViewModeInfo {viewMode, std::nullopt, std::nullopt, kListScanner, kScanTags[viewMode]};
    case 3: return ViewModeInfo {kAreaMemCard, std::nullopt, std::nullopt, kListMemCard, kScanTags[3]};
    case 4:
    case 5:
    case 6: {
        // Tabs count from kFirstViewSideMode, so that mode itself is tab 0.
        const int tab = viewMode - kFirstViewSideMode;
        return ViewModeInfo {kAreaDisk, tab, tab, kListDisk, std::nullopt};
    }
    case kSearchResultsMode: return ViewModeInfo {std::nullopt, std::nullopt, 3, kListDisk, std::nullopt};
    default: return std::nullopt;
    }
}

bool IsScanSideMode(int viewMode)
{
    return viewMode >= 0 && viewMode < kFirstViewSideMode;
}

bool IsDiskMode(int viewMode)
{
    return viewMode >= kFirstViewSideMode && viewMode < kSearchResultsMode;
}

std::optional<int> ViewModeForScanTag(int tag)
{
    for (int mode = 0; mode < int(kScanTags.size()); ++mode)
        if (kScanTags[mode] == tag)
            return mode;
    return std::nullopt;
}

std::optional<MediaPair> MediaPairForAreaType(int areaType)
{
    switch (areaType) {
    case kAreaFlatbed: return MediaPair {1, 0};
    case kAreaFeeder: return MediaPair {1, 1};
    case kAreaFilm: return MediaPair {2, 2};
    case kAreaDisk: return MediaPair {4, 0};
    case kAreaMemCard: return MediaPair {3, 0};
    default: return std::nullopt;
    }
}

// The search results mode is left out, unlike in InfoForViewMode.
bool IsStorableViewMode(int viewMode)
{
    return viewMode >= 0 && viewMode < kSearchResultsMode;
}

} // namespace browser
