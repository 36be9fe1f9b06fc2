#pragma once

#include "core/settings/MFPGlobal.h"

#include <QFile>
#include <QImage>
#include <QRectF>
#include <cstdint>

// What the grid's drawing and its loader share: the load states of a
// record's thumbnail, the two kinds of grid, and row-image coordinates.
namespace pictureview::gridstate {

inline constexpr std::int32_t kNone = 0; // no thumbnail
inline constexpr std::int32_t kPlaceholder = 1; // a placeholder was drawn in this pass
inline constexpr std::int32_t kQueued = 2;
inline constexpr std::int32_t kDone = 3; // drawn, or found unreadable

// Grids over an import object (memory cards, folders), whose thumbnails the loader fetches.
inline bool isFileMode(std::int32_t mode)
{
    return mode == core::kMediaMemoryCard || mode == core::kMediaDisk;
}
// Grids of scanned pages and film.
inline bool isScanMode(std::int32_t mode)
{
    return mode == core::kMediaDocument || mode == core::kMediaFilm;
}

// A rectangle of a row image (y up, the image `height` high) in the image's pixel rows.
inline QRectF inRowImage(const QRectF& rect, double height)
{
    return QRectF(rect.x(), height - rect.y() - rect.height(), rect.width(), rect.height());
}

// A row image read from its file in one piece (the TIFF reader would
// otherwise go to the file once per strip); null when it cannot be read.
inline QImage readRowImage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QImage::fromData(file.readAll(), "TIFF");
}

} // namespace pictureview::gridstate
