#pragma once

#include "platform/classic/FileRef.h"
#include "platform/classic/ResultCodes.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>

// Reading PDF pages with poppler, inside the PDF reading module; the program
// reaches these through PdfPages.h.
namespace platform::pdf::poppler {

int PageCount(const FileRef& pdf);
int PageCountOfData(const QByteArray& bytes);
OSErr PageSize(const FileRef& pdf, int pageNumber, QSizeF& points);
// With `limitSize` > 0 the larger side is at most that many pixels.
OSErr RenderPage(const FileRef& pdf, int pageNumber, double dpi, double limitSize, QImage* outImage);

} // namespace platform::pdf::poppler
