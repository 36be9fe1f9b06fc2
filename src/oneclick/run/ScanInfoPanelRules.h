#pragma once

#include "platform/classic/Rect.h"

#include <QString>
#include <array>
#include <optional>

namespace oneclick::run {

// The rows of the scan-information panel in their order.
enum ScanInfoRow : int { kRowMode = 0, kRowResolution, kRowSize, kRowSaveType, kRowFileName, kRowFolder, kRowCount };

// What the panel shows: per row the value text, or nothing when the row is hidden.
struct ScanInfoRows {
    std::array<std::optional<QString>, kRowCount> values;
    int shownCount() const;
};

// The rows for a task's values; `customRect` is the running type's custom
// rectangle (none until one was set).
ScanInfoRows MakeScanInfoRows(int sheetType, int scanResolution, int scanSize, int saveType, const QString& saveName,
    const QString& saveFolder, const std::optional<platform::Rect>& customRect, int customFilter);

// The panel's layout in points, y growing upward from the content's bottom.
struct ScanInfoLayout {
    int height = 0;
    // y of each row's fields; hidden rows have none.
    std::array<std::optional<int>, kRowCount> rowY;
    // How far below the screen's centre the panel's centre goes.
    int belowCentre = 0;
};
ScanInfoLayout LayoutScanInfo(const ScanInfoRows& rows);

} // namespace oneclick::run
