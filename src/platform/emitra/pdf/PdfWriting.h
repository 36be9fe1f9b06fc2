#pragma once

#include "platform/classic/ResultCodes.h"
#include "platform/emitra/pdf/PdfDocument.h"

#include <filesystem>
#include <memory>

namespace platform::pdf {

// What the program asks of qpdf when it writes PDFs. qpdf (and the libraries
// it loads in turn) lives in a module of its own that is loaded at the first
// PDF written, not when the program starts. PdfDocument is the program's way
// in.
struct PdfWritingKit {
    std::unique_ptr<PdfDocument> (*create)(OSErr* error);
    std::unique_ptr<PdfDocument> (*open)(const std::filesystem::path& pdf, OSErr* error);
    int (*pagesWrittenTo)(int fd);
};

// The module's functions, loaded once (thread-safe); null when the module
// cannot be loaded (then no PDF can be written).
const PdfWritingKit* PdfWriting();

} // namespace platform::pdf

// The one symbol of the module.
extern "C" const platform::pdf::PdfWritingKit* orvello_pdf_writing_kit();
