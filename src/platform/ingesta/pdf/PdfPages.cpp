/*
 * Forwards page queries to the reading kit and turns a missing kit into 0 pages or ioErr.
 */
#include "platform/ingesta/pdf/PdfPages.h"

#include "platform/ingesta/pdf/PdfReading.h"

namespace platform::pdf {

int getPDFNumOfPages(const FileRef& pdf)
{
    const PdfReadingKit* kit = PdfReading();
    return kit ? kit->pageCount(pdf) : 0;
}

int getPDFNumOfPagesFromData(const QByteArray& bytes)
{
    const PdfReadingKit* kit = PdfReading();
    return kit ? kit->pageCountOfData(bytes) : 0;
}

OSErr getPDFPageSize(const FileRef& pdf, int pageNumber, QSizeF& points)
{
    // Cleared here so that a missing kit does not leave the caller's old size in place.
    points = QSizeF();
    const PdfReadingKit* kit = PdfReading();
    return kit ? kit->pageSize(pdf, pageNumber, points) : ioErr;
}

OSErr getNSImageFromPDFFSSpec(const FileRef& pdf, QImage* outImage, int pageNumber, double limitSize)
{
    const PdfReadingKit* kit = PdfReading();
    return kit ? kit->renderPage(pdf, pageNumber, kFullPageDpi, limitSize, outImage) : ioErr;
}

OSErr RenderPdfPage(const FileRef& pdf, int pageNumber, double dpi, QImage* outImage)
{
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(dpi > 0.0))
        return paramErr;
    const PdfReadingKit* kit = PdfReading();
    // -1 switches off the caller's pixel limit; RenderPage still lowers the resolution for huge
    // pages.
    return kit ? kit->renderPage(pdf, pageNumber, dpi, -1.0, outImage) : ioErr;
}

} // namespace platform::pdf
