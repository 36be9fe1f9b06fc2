#pragma once

#include "platform/classic/DateTime.h"

#include <QRectF>
#include <QString>
#include <array>
#include <cstdint>

namespace pictureview {

inline constexpr int kMaxColumns = 50;

// One row of a thumbnail grid: up to 50 cells of record indexes, or a
// 22-point separator row that opens a group.
struct ViewKeepEntry {
    std::uint8_t imageComplete = 0;
    std::int32_t rowIndex = 0;
    QString imagePath; // the cached row image; null none
    std::array<std::int32_t, kMaxColumns> items {}; // -1 empty; only the first column-count cells are used
    std::array<std::int32_t, kMaxColumns> itemDrawn {};
    std::uint8_t separator = 0;
    platform::DateTimeRec groupDate {0, 0, 0, 0, 0, 0, 0};
    QRectF rowRect;
    std::int32_t drawnCount = 0;
    std::int32_t loadedCount = 0;
    std::int32_t separatorKind = 0; // history category of the group; 5 the search-result label

    static constexpr std::int32_t kSearchResultLabel = 5;
};

} // namespace pictureview
