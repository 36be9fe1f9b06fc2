// The PDF operations of the export layer: the picture corrections of the
// writer come from this layer's own straightening.
#include "platform/emitra/CEmitra.h"

#include "platform/emitra/pdf/PdfExport.h"
#include "platform/emitra/pdf/PdfExportSettings.h"
#include "platform/foundation/SafeFile.h"
#include "platform/ingesta/ImageFormat.h"

#include <fstream>
#include <iterator>
#include <mutex>

namespace platform {
namespace {

// Hands the PDF writer a callback that corrects a page copy in place through CompensateImageSpin.
// The once flag registers it a single time, even when exports start on several threads.
void connectPageCorrection()
{
    static std::once_flag once;
    std::call_once(once, [] {
        pdf::SetPDFPagePreparer([](const std::filesystem::path& copy, int regionCode, int correctionBits) {
            return CEmitra::CompensateImageSpin(FileRef::fromPath(copy), static_cast<std::int16_t>(regionCode),
                static_cast<std::int16_t>(correctionBits));
        });
    });
}

} // namespace

OSErr CEmitra::ConvertToPDF(const FSSpec& source, const FSSpec& destination)
{
    // Any other picture becomes a PDF without searchable text, with region code 0.
    if (ingesta::FormatOfFile(source.path()) != ingesta::ImageFormat::PDF)
        return ExportToPDF({source}, destination, false, 0);
    // A PDF stays as it is: copied whole.
    std::ifstream in(source.path(), std::ios::binary);
    if (!in)
        return fnfErr;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reaching the end of the file does not set bad(), so this catches real read errors only.
    // Nothing has been written yet, and the destination stays as it was.
    if (in.bad())
        return ioErr;
    return WriteFileReplacing(destination.path(), bytes);
}

OSErr CEmitra::ExportToPDF(
    const std::vector<FSSpec>& sources, const FSSpec& destination, bool searchable, int regionCode)
{
    // Registered before the export starts, so that the callback is in place when the first page is
    // prepared.
    connectPageCorrection();
    return pdf::ExportToPDF(sources, destination, searchable, regionCode);
}

OSErr CEmitra::ExportToMultiPDFOpen(const FSSpec& destination, bool searchable, int regionCode)
{
    // The opening call registers the correction for the whole run; the body and close calls below
    // rely on that and only pass on.
    connectPageCorrection();
    return pdf::ExportToMultiPDFOpen(destination, searchable, regionCode);
}

OSErr CEmitra::ExportToMultiPDFBody(const FSSpec& source)
{
    return pdf::ExportToMultiPDFBody(source);
}

OSErr CEmitra::ExportToMultiPDFClose()
{
    return pdf::ExportToMultiPDFClose();
}

OSErr CEmitra::ExportToMultiPDFDiscard()
{
    return pdf::ExportToMultiPDFDiscard();
}

OSErr CEmitra::AddToPDF(const FSSpec& pdfFile, const FSSpec& newPages)
{
    return pdf::AddToPDF(pdfFile, newPages);
}

OSErr CEmitra::AddToPDF(const FSSpec& pdfFile, const FSSpec& newPages, const FSSpec& destination)
{
    return pdf::AddToPDF(pdfFile, newPages, destination);
}

void CEmitra::SetPDFCompressionMode(std::int16_t mode)
{
    pdf::SetPDFCompressionMode(mode);
}

void CEmitra::SetPDFExportOption(std::int16_t correctionBits)
{
    // The bits are those of CompensateImageSpin: 2 straightens, 4 turns by the text, 6 does both.
    pdf::SetPDFExportOption(correctionBits);
}

} // namespace platform
