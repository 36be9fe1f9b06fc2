#include "dialogs/PageStripImages.h"

#include "dialogs/PageStripGeometry.h"
#include "platform/ingesta/NSImageImporter.h"

namespace dialogs::strip {

QImage FitIntoCell(const QImage& image)
{
    if (image.isNull())
        return {};
    return image.scaled(FitSize(image.size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage PdfPageThumbnail(const QString& pdf, int page)
{
    // Rendered within the limit at once: the picture a full-size rendering
    // shrunk to 240 gives, without the full-size work.
    QImage image;
    if (platform::NSImageImporter::getNSImageFromPDFFSSpec(
            platform::FSSpec::fromPath(pdf), image, page, kPdfPageLimit) != platform::noErr)
        return {};
    return FitIntoCell(platform::NSImageImporter::scaleDownImageWithQuality(image, kPdfPageLimit));
}

} // namespace dialogs::strip
