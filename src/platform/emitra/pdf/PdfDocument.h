#pragma once

#include "platform/classic/ResultCodes.h"
#include "platform/emitra/pdf/PagePicture.h"
#include "platform/emitra/pdf/SearchTextEncoding.h"
#include "platform/foundation/SafeFile.h"

#include <filesystem>
#include <memory>
#include <string>

namespace platform::pdf {

// A PDF being put together and written in the shape every PDF of ours has:
// PDF 1.4, a classic cross-reference table, one trailer whose first line is
// "trailer <<", a flat page tree, uncompressed content streams and the
// family marker on page 1. Every operation answers a result code. The
// documents are made with qpdf in the PDF writing module, loaded at the
// first use (PdfWriting.h).
class PdfDocument {
public:
    // A document without pages.
    static std::unique_ptr<PdfDocument> create(OSErr* error);
    // An existing PDF, to add pages to. pdfEncryptedErr for an encrypted
    // file, ioErr for a damaged one (also when its page tree holds no page or
    // fewer than it counts) or a file that is no PDF, fnfErr when missing.
    static std::unique_ptr<PdfDocument> open(const std::filesystem::path& pdf, OSErr* error);

    virtual ~PdfDocument() = default;
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    virtual int pageCount() const = 0;

    // A page showing `page`'s picture over its whole area, with `textLayer`
    // (a content stream from TextLayerStream, or empty) on top. The page is
    // turned by `turnLeftDegrees` (multiples of 90; positive = to the left).
    virtual OSErr addPicturePage(const PagePicture& page, const std::string& textLayer, SearchTextEncoding encoding,
        int turnLeftDegrees = 0) = 0;

    // Copies page `pageNumber` (from 1; 0 = every page) of another PDF,
    // unchanged but for its turn: /Rotate becomes (old - turnLeftDegrees)
    // mod 360.
    virtual OSErr addPagesOf(const std::filesystem::path& pdf, int pageNumber, int turnLeftDegrees) = 0;

    // Writes the document into `out` (which the caller commits).
    virtual OSErr writeTo(TempFile& out) = 0;

    // The pages a reader finds in the PDF written to the file open as `fd`
    // (read from its start; the position is shared); -1 when it cannot be read.
    static int pagesWrittenTo(int fd);

protected:
    PdfDocument() = default;
};

// A page turn given in degrees as the nearest whole quarter turn, in degrees.
int QuarterTurnDegrees(double degrees);

} // namespace platform::pdf
