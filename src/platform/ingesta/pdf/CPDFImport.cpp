/*
 * Answers yes-or-no questions about PDFs by screening the file reference and passing the path or
 * the bytes to the reading kit; a kit that cannot be loaded answers false.
 */
#include "platform/ingesta/pdf/CPDFImport.h"

#include "platform/ingesta/pdf/PdfReading.h"

#include <filesystem>

namespace platform {

bool CPDFImport::PDFQueryOriginal(const FileRef& pdf)
{
    std::error_code error;
    // The error_code overload turns a failed status lookup into false instead of an exception, and
    // such a reference does not cause the module to be loaded.
    if (pdf.isNone() || pdf.name.empty() || !std::filesystem::is_regular_file(pdf.path(), error))
        return false;
    const pdf::PdfReadingKit* kit = pdf::PdfReading();
    return kit && kit->firstPageHasFamilyMarker(pdf.path().string());
}

bool CPDFImport::PDFQueryOriginalData(std::string_view bytes)
{
    const pdf::PdfReadingKit* kit = pdf::PdfReading();
    return kit && kit->firstPageHasFamilyMarkerInData(bytes);
}

bool CPDFImport::PDFQueryEncrypted(const FileRef& pdf)
{
    std::error_code error;
    if (pdf.isNone() || pdf.name.empty() || !std::filesystem::is_regular_file(pdf.path(), error))
        return false;
    const pdf::PdfReadingKit* kit = pdf::PdfReading();
    return kit && kit->isEncrypted(pdf.path().string());
}

} // namespace platform
