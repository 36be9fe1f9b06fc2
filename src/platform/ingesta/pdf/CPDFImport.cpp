#include "platform/ingesta/pdf/CPDFImport.h"

#include "platform/ingesta/pdf/QpdfEncryption.h"
#include "platform/ingesta/pdf/QpdfFamilyCheck.h"

#include <filesystem>

namespace platform {

bool CPDFImport::PDFQueryOriginal(const FileRef& pdf)
{
    std::error_code error;
    if (pdf.isNone() || pdf.name.empty() || !std::filesystem::is_regular_file(pdf.path(), error))
        return false;
    return pdf::QpdfFirstPageHasFamilyMarker(pdf.path().string());
}

bool CPDFImport::PDFQueryOriginalData(std::string_view bytes)
{
    return pdf::QpdfFirstPageHasFamilyMarkerInData(bytes);
}

bool CPDFImport::PDFQueryEncrypted(const FileRef& pdf)
{
    std::error_code error;
    if (pdf.isNone() || pdf.name.empty() || !std::filesystem::is_regular_file(pdf.path(), error))
        return false;
    return pdf::QpdfIsEncrypted(pdf.path().string());
}

} // namespace platform
