/*
 * Collects the pages of one PDF and writes them out through a temporary file. Picture pages wait
 * in a list and are written directly, until pages of another PDF are added or when the composer
 * starts from an existing PDF; then a PdfDocument holds the pages instead. Encoded picture bytes
 * go to a ByteStore in the working folder on both routes. Pages keep the order of the add calls,
 * and a write must come after at least one page exists, since an empty composer is refused.
 */
#include "platform/emitra/pdf/PdfComposer.h"

#include "platform/emitra/pdf/ByteStore.h"
#include "platform/emitra/pdf/OcrWords.h"
#include "platform/emitra/pdf/PagePicture.h"
#include "platform/emitra/pdf/PdfDocument.h"
#include "platform/emitra/pdf/TextLayer.h"
#include "platform/foundation/TempItems.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPdfExport, "orvello.emitra.pdf")

namespace platform::pdf {

namespace {

// A bare name such as "out.pdf" has an empty parent path, which names no folder; it becomes ".",
// the current one.
std::filesystem::path folderOf(const std::filesystem::path& file)
{
    const auto parent = file.parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

// A private copy of a page picture in a temporary folder beside the PDF
// being made, with the picture's extension so that the correction reads and
// writes the same format. Removed when dropped.
class ScratchCopy {
public:
    static std::unique_ptr<ScratchCopy> make(
        const std::filesystem::path& picture, const std::filesystem::path& folder, OSErr* error)
    {
        auto scratch = TempFolder::create(folder, error);
        if (!scratch)
            return nullptr;
        std::unique_ptr<ScratchCopy> copy(new ScratchCopy(std::move(*scratch), picture.extension()));
        std::error_code status;
        // Permissions are touched only after a successful copy, so `status` keeps the first
        // failure. On failure the return drops `copy`, and with it the temporary folder.
        std::filesystem::copy_file(picture, copy->m_path, status);
        // The correction rewrites the copy, whatever the picture's own permissions.
        if (!status)
            std::filesystem::permissions(copy->m_path, std::filesystem::perms(0600), status);
        *error = status ? ToOSErr(status.value()) : noErr;
        return *error == noErr ? std::move(copy) : nullptr;
    }
    const std::filesystem::path& path() const { return m_path; }

private:
    ScratchCopy(TempFolder folder, const std::filesystem::path& extension)
        : m_folder(std::move(folder))
        , m_path(m_folder.path() / ("page" + extension.string()))
    {
    }
    // Declared before m_path because the constructor builds m_path from m_folder.path(), and
    // members are initialised in declaration order. A picture "scan.jpg" becomes "page.jpg" inside
    // the folder.
    TempFolder m_folder;
    std::filesystem::path m_path;
};

} // namespace

PdfComposer::PdfComposer(std::filesystem::path folder, const ComposeOptions& options)
    : m_folder(std::move(folder))
    , m_options(options)
{
}

// Defined here, where the types held by unique_ptr are complete; the header only declares them.
PdfComposer::~PdfComposer() = default;

std::unique_ptr<PdfComposer> PdfComposer::create(
    const std::filesystem::path& folder, const ComposeOptions& options, OSErr* error)
{
    std::unique_ptr<PdfComposer> composer(new PdfComposer(folder.empty() ? "." : folder, options));
    composer->m_store = ByteStore::create(composer->m_folder, error);
    return composer->m_store ? std::move(composer) : nullptr;
}

std::unique_ptr<PdfComposer> PdfComposer::appendingTo(
    const std::filesystem::path& pdf, const ComposeOptions& options, OSErr* error)
{
    return appendingTo(pdf, folderOf(pdf), options, error);
}

std::unique_ptr<PdfComposer> PdfComposer::appendingTo(
    const std::filesystem::path& pdf, const std::filesystem::path& folder, const ComposeOptions& options, OSErr* error)
{
    std::unique_ptr<PdfComposer> composer(new PdfComposer(folder.empty() ? "." : folder, options));
    // With m_document set from the start, later pictures and PDF pages go straight to the
    // document, and m_pictures stays empty.
    composer->m_document = PdfDocument::open(pdf, error);
    if (!composer->m_document)
        return nullptr;
    composer->m_store = ByteStore::create(composer->m_folder, error);
    return composer->m_store ? std::move(composer) : nullptr;
}

int PdfComposer::pageCount() const
{
    return m_document ? m_document->pageCount() : int(m_pictures.size());
}

// Moves the waiting picture pages into a PdfDocument, in the order they were added, so that pages
// of another PDF can follow them. When a document is already there, it does nothing.
OSErr PdfComposer::switchToQpdf()
{
    if (m_document)
        return noErr;
    OSErr error = noErr;
    m_document = PdfDocument::create(&error);
    if (!m_document)
        return error;
    for (const PicturePage& page : m_pictures) {
        if (error = m_document->addPicturePage(page.picture, page.textLayer, page.encoding, page.turnLeftDegrees);
            error != noErr)
            return error;
    }
    m_pictures.clear();
    return noErr;
}

OSErr PdfComposer::addPicture(const std::filesystem::path& picture, const PdfExportSettings& settings,
    int turnLeftDegrees, bool copyUnchangedJpeg)
{
    std::error_code status;
    if (!std::filesystem::exists(picture, status))
        return fnfErr;

    std::unique_ptr<ScratchCopy> corrected;
    if (settings.correctionBits != 0 && settings.preparer) {
        OSErr error = noErr;
        corrected = ScratchCopy::make(picture, m_folder, &error);
        if (!corrected)
            return error;
        if (const OSErr failed = settings.preparer(corrected->path(), m_options.regionCode, settings.correctionBits);
            failed != noErr) {
            // The page goes in as scanned rather than not at all.
            qCWarning(lcPdfExport) << "page correction failed with" << failed << "; the page is kept as it is";
            // Dropping the copy makes the steps below read the original picture, since a failed
            // correction may have left the copy half changed.
            corrected.reset();
        }
    }

    PagePictureOptions options;
    options.compressionMode = settings.compressionMode;
    options.keepPicture = m_options.searchable;
    // The corrected copy disappears when this method returns, before the PDF is written, so an
    // unchanged JPEG from it must be stored now, whatever the caller asked for.
    options.copyUnchangedJpeg = copyUnchangedJpeg || corrected;
    PagePicture page;
    if (const OSErr error = MakePagePicture(corrected ? corrected->path() : picture, options, m_store, &page);
        error != noErr)
        return error;

    std::string textLayer;
    if (m_options.searchable) {
        if (!m_ocr)
            m_ocr = std::make_unique<OcrEngine>(m_options.regionCode);
        std::vector<OcrWord> words;
        // Unlike a failed correction, a failed recognition rejects the page; it has not been added
        // to the PDF yet.
        if (const OSErr error = m_ocr->recognize(page.picture, page.pictureDpi, &words); error != noErr)
            return error;
        textLayer =
            TextLayerStream(words, page.picture.size(), page.widthPoints, page.heightPoints, m_options.encoding);
        // The decoded picture is released once its size has been used above; otherwise every
        // waiting page would keep its full pixels in memory.
        page.picture = QImage();
    }
    if (m_document)
        return m_document->addPicturePage(page, textLayer, m_options.encoding, turnLeftDegrees);
    m_pictures.push_back({std::move(page), std::move(textLayer), m_options.encoding, turnLeftDegrees});
    return noErr;
}

OSErr PdfComposer::addPdfPages(const std::filesystem::path& pdf, int pageNumber, int turnLeftDegrees)
{
    if (const OSErr error = switchToQpdf(); error != noErr)
        return error;
    return m_document->addPagesOf(pdf, pageNumber, turnLeftDegrees);
}

OSErr PdfComposer::writeThroughTemp(const std::filesystem::path& destination, bool replace)
{
    if (pageCount() == 0)
        return paramErr;
    OSErr error = noErr;
    auto file = replace ? TempFile::replacing(destination, &error) : TempFile::create(folderOf(destination), &error);
    if (!file)
        return error;
    error = m_document ? m_document->writeTo(*file) : WritePicturePdf(m_pictures, file->fd());
    if (error != noErr)
        return error;
    // Pages put into a page tree that qpdf repaired may not reach the file:
    // what is written must hold them all.
    if (m_document && PdfDocument::pagesWrittenTo(file->fd()) != pageCount())
        return ioErr;
    // The result takes its final name only here, after the checks. If 3 old and 2 added pages make
    // pageCount() 5 but the file shows 3, or cannot be read and gives -1, ioErr is returned before
    // this line.
    return replace ? file->commitReplacing() : file->commitNoReplace(destination);
}

OSErr PdfComposer::writeNew(const std::filesystem::path& destination)
{
    return writeThroughTemp(destination, false);
}

OSErr PdfComposer::writeReplacing(const std::filesystem::path& destination)
{
    return writeThroughTemp(destination, true);
}

} // namespace platform::pdf
