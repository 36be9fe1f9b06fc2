// Appending to a PDF opens the user's file with qpdf, copies its pages (and
// those of the PDFs added to it) and writes the result: damaged or hostile
// PDFs must end in a result code, never in a crash or a hang.
#include "ScratchFile.h"
#include "platform/emitra/pdf/PdfDocument.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace platform;
    static const ScratchFile input("input.pdf");
    if (!input.fill(data, size))
        return 0;
    OSErr error = noErr;
    auto document = pdf::PdfDocument::open(input.path, &error);
    if (!document)
        return 0;
    (void)document->pageCount();
    if (document->addPagesOf(input.path, 0, 90) != noErr)
        return 0;
    if (auto out = TempFile::create(input.folder))
        (void)document->writeTo(*out);
    return 0;
}
