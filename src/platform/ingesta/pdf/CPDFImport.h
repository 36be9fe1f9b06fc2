#pragma once

#include "platform/classic/FileRef.h"

#include <string_view>

namespace platform {

// The import layer's PDF queries.
class CPDFImport {
public:
    // True for a PDF the program wrote: the first page of its flat page tree
    // has a content stream whose raw bytes begin with the family marker.
    // Missing, damaged, encrypted and foreign files answer false.
    static bool PDFQueryOriginal(const FileRef& pdf);
    // The same for a PDF held in memory.
    static bool PDFQueryOriginalData(std::string_view bytes);
    // True for an encrypted PDF (no pages can be added to it).
    static bool PDFQueryEncrypted(const FileRef& pdf);
};

} // namespace platform
