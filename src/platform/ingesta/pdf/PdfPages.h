#pragma once

#include "platform/classic/FileRef.h"
#include "platform/classic/ResultCodes.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>

namespace platform::pdf {

// Page count of a PDF; 0 when it cannot be read (missing, damaged, not a
// PDF, or locked by a password).
int getPDFNumOfPages(const FileRef& pdf);
int getPDFNumOfPagesFromData(const QByteArray& bytes);

// Size of page `pageNumber` (from 1) in points; the same codes as below.
OSErr getPDFPageSize(const FileRef& pdf, int pageNumber, QSizeF& points);

// Resolution of a page rendered without a size limit.
inline constexpr double kFullPageDpi = 150.0;

// Renders page `pageNumber` (from 1). With `limitSize` > 0 the larger side
// of the picture is at most that many pixels; -1 (or any value <= 0) renders
// at kFullPageDpi. noErr and the picture, or fnfErr (no such file), paramErr
// (no such page), permErr (locked), ioErr (unreadable), memFullErr.
OSErr getNSImageFromPDFFSSpec(const FileRef& pdf, QImage* outImage, int pageNumber, double limitSize);

// The same for a resolution chosen by the caller (page images of the editor).
OSErr RenderPdfPage(const FileRef& pdf, int pageNumber, double dpi, QImage* outImage);

} // namespace platform::pdf
