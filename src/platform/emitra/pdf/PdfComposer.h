#pragma once

#include "platform/classic/ResultCodes.h"
#include "platform/emitra/pdf/DirectPdfWriter.h"
#include "platform/emitra/pdf/PdfExportSettings.h"
#include "platform/emitra/pdf/SearchTextEncoding.h"

#include <filesystem>
#include <memory>
#include <sys/types.h>

namespace platform::pdf {

class ByteStore;
class OcrEngine;
class PdfDocument;

struct ComposeOptions {
    bool searchable = false;
    int regionCode = 0; // OCR language
    SearchTextEncoding encoding = SearchTextEncoding::MacRoman;
};

// Puts one PDF together page by page in a folder (where its scratch data
// lives and where it is written), then writes it there through a temporary
// file. Shared by the export and PDF-editing layers.
class PdfComposer {
public:
    // A new, empty PDF to be written into `folder`.
    static std::unique_ptr<PdfComposer> create(
        const std::filesystem::path& folder, const ComposeOptions& options, OSErr* error);
    // Pages added to the existing `pdf`, written back over it.
    static std::unique_ptr<PdfComposer> appendingTo(
        const std::filesystem::path& pdf, const ComposeOptions& options, OSErr* error);
    // Pages added to the existing `pdf`, which is only read, to be written
    // into `folder` as a new file.
    static std::unique_ptr<PdfComposer> appendingTo(const std::filesystem::path& pdf,
        const std::filesystem::path& folder, const ComposeOptions& options, OSErr* error);
    ~PdfComposer();

    // A page from a picture file: corrected first when `correctionBits` ask
    // for it and a preparer is set, turned by `turnLeftDegrees`, with an
    // invisible text layer when searchable. `copyUnchangedJpeg`: take a
    // copy of a JPEG now rather than read it from its file when writing.
    OSErr addPicture(const std::filesystem::path& picture, const PdfExportSettings& settings, int turnLeftDegrees,
        bool copyUnchangedJpeg);
    // Page `pageNumber` (from 1; 0 = all) of another PDF, copied unchanged but for its turn.
    OSErr addPdfPages(const std::filesystem::path& pdf, int pageNumber, int turnLeftDegrees);

    int pageCount() const;

    // Writes the PDF to `destination`, which must not exist (dupFNErr).
    // Either writer fails with ioErr, leaving nothing, when the file written
    // does not hold every page.
    OSErr writeNew(const std::filesystem::path& destination);
    // Writes the PDF over `destination` (which keeps its permissions; a
    // symbolic link is written through to its target); on failure, and with
    // permErr when the user may not write it, `destination` is left as it was.
    OSErr writeReplacing(const std::filesystem::path& destination);

private:
    PdfComposer(std::filesystem::path folder, const ComposeOptions& options);
    OSErr writeThroughTemp(const std::filesystem::path& destination, bool replace);
    OSErr switchToQpdf();

    std::filesystem::path m_folder;
    ComposeOptions m_options;
    // Picture pages go straight to the file when the PDF holds nothing
    // else; qpdf builds the PDF once pages of other PDFs are involved.
    std::vector<PicturePage> m_pictures;
    std::unique_ptr<PdfDocument> m_document;
    std::shared_ptr<ByteStore> m_store;
    std::unique_ptr<OcrEngine> m_ocr;
};

} // namespace platform::pdf
