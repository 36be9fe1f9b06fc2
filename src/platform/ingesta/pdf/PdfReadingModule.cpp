// The module that holds everything of the program that reads PDFs with
// poppler or qpdf: loaded at the first PDF read, so that the program starts
// without those libraries.
#include "platform/ingesta/pdf/PdfReading.h"
#include "platform/ingesta/pdf/PopplerPages.h"
#include "platform/ingesta/pdf/QpdfEncryption.h"
#include "platform/ingesta/pdf/QpdfFamilyCheck.h"

extern "C" __attribute__((visibility("default"))) const platform::pdf::PdfReadingKit* orvello_pdf_reading_kit()
{
    using namespace platform::pdf;
    static const PdfReadingKit kit {
        poppler::PageCount,
        poppler::PageCountOfData,
        poppler::PageSize,
        poppler::RenderPage,
        QpdfIsEncrypted,
        QpdfFirstPageHasFamilyMarker,
        QpdfFirstPageHasFamilyMarkerInData,
    };
    return &kit;
}
