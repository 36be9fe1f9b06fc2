// Outside PDFs reach the import layer through the page count and the
// family check; both must answer for any bytes without crashing.
#include "platform/ingesta/pdf/CPDFImport.h"
#include "platform/ingesta/pdf/PdfPages.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)platform::CPDFImport::PDFQueryOriginalData(bytes);
    (void)platform::pdf::getPDFNumOfPagesFromData(QByteArray(bytes.data(), qsizetype(bytes.size())));
    return 0;
}
