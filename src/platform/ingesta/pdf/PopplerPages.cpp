#include "platform/ingesta/pdf/PopplerPages.h"

#include <poppler-qt6.h>

#include <QFile>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

namespace platform::pdf::poppler {

namespace {

// Bounds a page picture: no side above this many pixels, and no more pixels
// than a 600-dpi A3 page, whatever size the file claims for the page.
constexpr double kMaxSide = 16384.0;
constexpr double kMaxPixels = 7016.0 * 9921.0;

// Damaged files make poppler complain on stderr; the caller gets a result code instead.
void quietPoppler()
{
    static const bool once = [] {
        Poppler::setDebugErrorFunction([](const QString&, const QVariant&) {}, QVariant());
        return true;
    }();
    (void)once;
}

std::unique_ptr<Poppler::Document> openDocument(const FileRef& pdf, OSErr* error)
{
    quietPoppler();
    const QString path = pdf.qpath();
    std::error_code status;
    if (pdf.isNone() || !std::filesystem::exists(pdf.path(), status)) {
        *error = fnfErr;
        return nullptr;
    }
    if (!std::filesystem::is_regular_file(pdf.path(), status)) {
        *error = ioErr;
        return nullptr;
    }
    if (!QFile::exists(path)) {
        *error = fnfErr;
        return nullptr;
    }
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    if (!document) {
        *error = ioErr;
        return nullptr;
    }
    if (document->isLocked()) {
        *error = permErr;
        return nullptr;
    }
    *error = noErr;
    return document;
}

int countPages(Poppler::Document* document)
{
    if (!document || document->isLocked())
        return 0;
    return std::max(0, document->numPages());
}

// A page of a readable document; the page needs its document alive.
struct OpenPage {
    std::unique_ptr<Poppler::Document> document;
    std::unique_ptr<Poppler::Page> page;
};

// noErr and page `pageNumber` (from 1), or the codes of openDocument,
// paramErr for no such page and ioErr for a page poppler cannot give.
OSErr openPage(const FileRef& pdf, int pageNumber, OpenPage* open)
{
    OSErr error = noErr;
    open->document = openDocument(pdf, &error);
    if (!open->document)
        return error;
    if (pageNumber < 1 || pageNumber > countPages(open->document.get()))
        return paramErr;
    open->page = open->document->page(pageNumber - 1);
    return open->page ? noErr : ioErr;
}

// The resolution that renders `points` within the limits (and within
// `limitSize` pixels on the larger side when it is positive).
double fittingDpi(QSizeF points, double wantedDpi, double limitSize)
{
    const double longest = std::max(points.width(), points.height());
    if (!(longest > 0.0))
        return 0.0;
    double dpi = wantedDpi;
    if (limitSize > 0.0)
        dpi = std::min(dpi, limitSize * 72.0 / longest);
    dpi = std::min(dpi, kMaxSide * 72.0 / longest);
    const double area = points.width() * points.height();
    if (area > 0.0)
        dpi = std::min(dpi, std::sqrt(kMaxPixels / area) * 72.0);
    return dpi;
}

} // namespace

OSErr RenderPage(const FileRef& pdf, int pageNumber, double dpi, double limitSize, QImage* outImage)
{
    if (!outImage)
        return paramErr;
    *outImage = QImage();
    OpenPage open;
    if (const OSErr error = openPage(pdf, pageNumber, &open); error != noErr)
        return error;
    open.document->setRenderHint(Poppler::Document::Antialiasing);
    open.document->setRenderHint(Poppler::Document::TextAntialiasing);
    const double resolution = fittingDpi(open.page->pageSizeF(), dpi, limitSize);
    if (!(resolution > 0.0))
        return ioErr;
    QImage image = open.page->renderToImage(resolution, resolution);
    if (image.isNull())
        return memFullErr;
    *outImage = std::move(image);
    return noErr;
}

OSErr PageSize(const FileRef& pdf, int pageNumber, QSizeF& points)
{
    points = QSizeF();
    OpenPage open;
    if (const OSErr error = openPage(pdf, pageNumber, &open); error != noErr)
        return error;
    points = open.page->pageSizeF();
    return noErr;
}

int PageCount(const FileRef& pdf)
{
    OSErr error = noErr;
    auto document = openDocument(pdf, &error);
    return countPages(document.get());
}

int PageCountOfData(const QByteArray& bytes)
{
    quietPoppler();
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(bytes);
    return countPages(document.get());
}

} // namespace platform::pdf::poppler
