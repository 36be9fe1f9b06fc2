/*
 * Forwards PDF creation, opening and page counting to a kit obtained from a separately loaded
 * module, and rounds page turns to quarter turns.
 */
#include "platform/emitra/pdf/PdfDocument.h"

#include "platform/classic/ProgramModule.h"
#include "platform/emitra/pdf/PdfWriting.h"

#include <cmath>

namespace platform::pdf {

const PdfWritingKit* PdfWriting()
{
    // Loaded once, on the first call; a failed load is remembered as null too, so later calls do
    // not try again.
    static const PdfWritingKit* const kit = [] {
        using Entry = const PdfWritingKit* (*)();
        const auto entry = reinterpret_cast<Entry>(
            LoadProgramModuleEntry("liborvello_pdfwriting.so", ORVELLO_PDF_WRITING_MODULE, "orvello_pdf_writing_kit"));
        return entry ? entry() : nullptr;
    }();
    return kit;
}

std::unique_ptr<PdfDocument> PdfDocument::create(OSErr* error)
{
    if (const PdfWritingKit* kit = PdfWriting())
        return kit->create(error);
    *error = ioErr;
    return nullptr;
}

std::unique_ptr<PdfDocument> PdfDocument::open(const std::filesystem::path& pdf, OSErr* error)
{
    if (const PdfWritingKit* kit = PdfWriting())
        return kit->open(pdf, error);
    *error = ioErr;
    return nullptr;
}

int PdfDocument::pagesWrittenTo(int fd)
{
    const PdfWritingKit* kit = PdfWriting();
    return kit ? kit->pagesWrittenTo(fd) : -1;
}

int QuarterTurnDegrees(double degrees)
{
    // The limit keeps the result within int. 100 gives 90; 45 gives 90 because lround rounds
    // halves away from zero; 450 stays 450.
    if (!std::isfinite(degrees) || std::abs(degrees) > 1e6)
        return 0;
    return int(std::lround(degrees / 90.0)) * 90;
}

} // namespace platform::pdf
