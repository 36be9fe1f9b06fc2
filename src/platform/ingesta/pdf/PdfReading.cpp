/*
 * Loads the PDF module through its one entry function and keeps the kit it returns.
 */
#include "platform/ingesta/pdf/PdfReading.h"

#include "platform/classic/ProgramModule.h"

namespace platform::pdf {

const PdfReadingKit* PdfReading()
{
    // A failed load is kept too: later calls get null without another try.
    static const PdfReadingKit* const kit = [] {
        using Entry = const PdfReadingKit* (*)();
        const auto entry = reinterpret_cast<Entry>(
            LoadProgramModuleEntry("liborvello_pdfreading.so", ORVELLO_PDF_READING_MODULE, "orvello_pdf_reading_kit"));
        return entry ? entry() : nullptr;
    }();
    return kit;
}

} // namespace platform::pdf
