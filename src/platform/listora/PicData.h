#pragma once

#include "platform/classic/FileRef.h"
#include "platform/ingesta/ImageGeometry.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <cstdint>

namespace platform {

// The record of one picture of a list. Lists copy records whole (the image
// list keeps copies of the grid's records), so every list uses this one
// layout. A null string stands for "none".
struct PicData {
    // Status values; any value other than kValid makes the entry invalid.
    static constexpr std::int32_t kValid = 0;
    static constexpr std::int32_t kFileGone = -43;
    static constexpr std::int32_t kPathUnavailable = -37;
    static constexpr std::int32_t kThumbnailUnreadable = 1100;

    std::int32_t itemID = 0; // given by the list; copies keep it
    std::int32_t status = kValid;
    QString pathNSStr; // null for a page still being scanned, or not yet resolved
    FSSpec fileSpec;
    QString displayName; // null until sorting or drawing fills it
    FSSpec altFileSpec;
    std::uint8_t sizeKnown = 0; // pixelSize is valid
    QSizeF pixelSize;
    QSizeF labelSize;
    std::uint32_t dateSecs = 0; // seconds since 1904, local time; 0 not read yet
    std::int32_t cacheIndex = 0; // picture number in the grid's import object
    std::uint8_t picPressed = 0;
    std::uint8_t checkBoxPressed = 0;
    std::uint8_t selected = 0; // highlighted in the grid
    std::uint8_t checked = 0; // in the image list; the task actions work on these
    QImage itemImage; // finished cell picture of a scanned page
    std::int32_t scanImageID = -1; // -1 once bound to its file
    std::int32_t toolTipTag = 0; // 0 none
    QString toolTipText;
    TrimRatio trimRect;
    TrimRatio prevTrimRect;
    std::uint8_t visibleTask = 0;
    std::int32_t thumbState = 0; // 0 none, 1 placeholder drawn, 2 queued, 3 drawn or unreadable
    std::uintptr_t loadTaskID = 0;
    QImage thumbImage; // loaded, not yet drawn
    QRectF itemRect; // the entry's cell in grid coordinates (y up)
    std::int32_t pdfKind = 0; // 0 not a PDF, 1 one page, 2 several pages
    std::int32_t qualityFlags = 0; // kQualityWanted, kQualityLoaded
    std::int32_t historyCategory = 0; // 1 scan, 2 memory card, 3 mail, 4 sent to an application
    std::int32_t quarterTurns = 0; // clockwise, 0 to 3
    std::uint8_t mirrorH = 0;
    std::uint8_t mirrorV = 0;
    std::int32_t imageDepth = 0; // -1 unreadable
    std::uint8_t saved = 0;

    static constexpr std::int32_t kQualityLoaded = 0x01;
    static constexpr std::int32_t kQualityWanted = 0x10;

    bool isValid() const { return status == kValid; }
};

} // namespace platform
