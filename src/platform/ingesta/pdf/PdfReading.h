#pragma once

#include "platform/classic/FileRef.h"
#include "platform/classic/ResultCodes.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <string>
#include <string_view>

namespace platform::pdf {

// What the program asks of poppler and qpdf when it reads PDFs. Those
// libraries (and the twenty-odd they load in turn) live in a module of their
// own that is loaded at the first PDF read, not when the program starts.
// PdfPages.h and CPDFImport.h are the program's way in.
struct PdfReadingKit {
    int (*pageCount)(const FileRef& pdf);
    int (*pageCountOfData)(const QByteArray& bytes);
    OSErr (*pageSize)(const FileRef& pdf, int pageNumber, QSizeF& points);
    OSErr (*renderPage)(const FileRef& pdf, int pageNumber, double dpi, double limitSize, QImage* outImage);
    bool (*isEncrypted)(const std::string& path);
    bool (*firstPageHasFamilyMarker)(const std::string& path);
    bool (*firstPageHasFamilyMarkerInData)(std::string_view bytes);
};

// The module's functions, loaded once (thread-safe); null when the module
// cannot be loaded (then no PDF can be read).
const PdfReadingKit* PdfReading();

} // namespace platform::pdf

// The one symbol of the module.
extern "C" const platform::pdf::PdfReadingKit* orvello_pdf_reading_kit();
