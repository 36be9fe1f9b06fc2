#pragma once

#include <QImage>
#include <QString>

// The pictures of the page strips' cells.
namespace dialogs::strip {

// `image` fitted into a cell's picture area (72 × 88) by the smaller ratio,
// which may enlarge it; null for a null image.
QImage FitIntoCell(const QImage& image);
// Page `page` (from 1) of `pdf` shrunk to 240 and fitted into a cell; null
// when the page cannot be shown.
QImage PdfPageThumbnail(const QString& pdf, int page);

} // namespace dialogs::strip
