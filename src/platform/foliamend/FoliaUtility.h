#pragma once

#include <QImage>
#include <QString>
#include <QVariantList>

namespace platform {

// The PDF-editing layer: page counts, page pictures and the writer of the
// PDF editor. Main thread.
class FoliaUtility {
public:
    // Resolutions of page pictures: thumbnails and full pages.
    static constexpr double kThumbnailDpi = 40.0;
    static constexpr double kFullPageDpi = 150.0;

    // Page count of a PDF; 0 when it cannot be read.
    static int numOfPagesFromPDFFile(const QString& path);

    // Page `page` (from 1) as a picture, small for thumbnails; a null image
    // when the page cannot be rendered.
    static QImage loadImage(const QString& path, int page, bool isThumbnail);

    // Writes one PDF at `path` (which must not exist yet) from `imgList`, in
    // order: each entry a map {"path": file, "page": -1 for a picture file or
    // 1..n for a page of a PDF, "rotate": degrees, positive = to the left}.
    // PDF pages are copied unchanged but for their turn; pictures become
    // pages as the export layer makes them (compression mode 0 or 1,
    // correction bits 2 and 4, searchable text in the region's language).
    // NO, with nothing left at `path`, on any failure.
    static bool SavePDF(const QString& path, const QVariantList& imgList, int complessionMode, int correction,
        bool searchable, int regCode);
};

} // namespace platform
