/*
 * Counts, renders and writes PDF pages for the editor by handing file paths to the pdf layer.
 * Saving takes two passes: the whole page list is first read into PageEntry records, then one
 * composer takes them in list order and writes the target. A malformed list is therefore refused
 * before a composer exists. The first error ends the work and becomes the false result.
 */
#include "platform/foliamend/FoliaUtility.h"

#include "platform/emitra/pdf/PdfComposer.h"
#include "platform/emitra/pdf/PdfDocument.h"
#include "platform/ingesta/pdf/PdfPages.h"

#include <QLoggingCategory>
#include <QVariantMap>

Q_LOGGING_CATEGORY(lcFoliamend, "orvello.foliamend")

namespace platform {

int FoliaUtility::numOfPagesFromPDFFile(const QString& path)
{
    if (path.isEmpty())
        return 0;
    return pdf::getPDFNumOfPages(FileRef::fromPath(path));
}

QImage FoliaUtility::loadImage(const QString& path, int page, bool isThumbnail)
{
    QImage image;
    if (path.isEmpty())
        return image;
    pdf::RenderPdfPage(FileRef::fromPath(path), page, isThumbnail ? kThumbnailDpi : kFullPageDpi, &image);
    return image;
}

namespace {

struct PageEntry {
    std::filesystem::path path;
    int page = -1;
    int turnLeft = 0;
};

bool readEntry(const QVariant& item, PageEntry* entry)
{
    const QVariantMap map = item.toMap();
    const QString path = map.value(QStringLiteral("path")).toString();
    bool pageOk = false;
    const int page = map.value(QStringLiteral("page"), -1).toInt(&pageOk);
    // An entry without "page" falls back to -1 and counts as a picture file; 0, -2 or a value that
    // does not convert to a number is refused.
    if (path.isEmpty() || !pageOk || (page != -1 && page < 1))
        return false;
    entry->path = std::filesystem::path(path.toStdString());
    entry->page = page;
    entry->turnLeft = pdf::QuarterTurnDegrees(map.value(QStringLiteral("rotate"), 0.0).toDouble());
    return true;
}

} // namespace

bool FoliaUtility::SavePDF(
    const QString& path, const QVariantList& imgList, int complessionMode, int correction, bool searchable, int regCode)
{
    if (path.isEmpty() || imgList.isEmpty())
        return false;
    std::vector<PageEntry> entries(size_t(imgList.size()));
    for (qsizetype i = 0; i < imgList.size(); ++i) {
        if (!readEntry(imgList.at(i), &entries[size_t(i)])) {
            qCWarning(lcFoliamend) << "page list entry" << i << "is not a page";
            return false;
        }
    }

    pdf::PdfExportSettings settings = pdf::CurrentPdfExportSettings();
    // Any mode other than 1 becomes 0, and correction bits other than these two are dropped.
    settings.compressionMode = complessionMode == 1 ? 1 : 0;
    settings.correctionBits = correction & (pdf::kCorrectTilt | pdf::kCorrectTextDirection);
    pdf::ComposeOptions options;
    options.searchable = searchable;
    options.regionCode = regCode;
    options.encoding = pdf::CurrentSearchTextEncoding();

    const std::filesystem::path target(path.toStdString());
    OSErr error = noErr;
    auto composer = pdf::PdfComposer::create(target.parent_path(), options, &error);
    for (const PageEntry& entry : entries) {
        // Checked before the composer is used, because create reports its failure through the same
        // variable; later it stops the loop at the first page that failed, so writeNew is not
        // reached.
        if (error != noErr)
            break;
        error = entry.page == -1 ? composer->addPicture(entry.path, settings, entry.turnLeft, false)
                                 : composer->addPdfPages(entry.path, entry.page, entry.turnLeft);
    }
    if (error == noErr)
        error = composer->writeNew(target);
    if (error != noErr)
        qCWarning(lcFoliamend) << "writing" << path << "failed with" << error;
    return error == noErr;
}

} // namespace platform
