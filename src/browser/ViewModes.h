#pragma once

#include <optional>

// The browser's view modes and what each one shows. The scan side holds modes
// 0 to 3 (flatbed, feeder, film, memory card), the view side modes 4 to 7
// (save folder by date, folder, history, search results).
namespace browser {

inline constexpr int kFirstViewSideMode = 4;
inline constexpr int kSearchResultsMode = 7;

// Thumbnail-area types.
enum AreaType { kAreaFlatbed = 0, kAreaFeeder = 1, kAreaFilm = 2, kAreaDisk = 3, kAreaMemCard = 4 };

// Image-list kinds.
enum ImageListKind { kListScanner = 0, kListMemCard = 1, kListDisk = 2 };

struct ViewModeInfo {
    std::optional<int> areaType; // none: the search results keep the area as it is
    std::optional<int> subType; // the view-side tab shown in the area
    std::optional<int> sideTab; // the side-pane tab
    int listKind = kListScanner;
    std::optional<int> scanTag; // the scan-source button
};

// None for a number that is no view mode.
std::optional<ViewModeInfo> InfoForViewMode(int viewMode);

bool IsScanSideMode(int viewMode);
bool IsDiskMode(int viewMode); // 4 to 6: the modes that are stored as the last view-side mode

// The view mode a scan-source button (11, 15, 12, 13) chooses.
std::optional<int> ViewModeForScanTag(int tag);

// The application's media mode and feeder mode of an area type.
struct MediaPair {
    int mediaMode = 0;
    int adfMode = 0;
    bool operator==(const MediaPair&) const = default;
};
std::optional<MediaPair> MediaPairForAreaType(int areaType);

// Whether a mode is kept as "BrowserViewMode": the search results never are.
bool IsStorableViewMode(int viewMode);

} // namespace browser
