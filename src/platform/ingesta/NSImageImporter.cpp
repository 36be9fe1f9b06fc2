/*
 * Supplies thumbnails, full pictures, retouched pictures and PDF pages as QImages, joining the
 * thumbnail cache of CIngesta with the decoders. A thumbnail asked for by index comes from the
 * cache, else from a matching decode started ahead, else from decoding on the spot, and a success
 * is stored back. startThumbnailDecodeAt begins such a decode and the caller hands it back later
 * as `ahead`. The remaining functions work on a file or an image directly and leave the cache
 * alone.
 */
#include "platform/ingesta/NSImageImporter.h"

#include "platform/ingesta/pdf/PdfPages.h"

#include "platform/ingesta/CIngesta.h"
#include "platform/ingesta/ExifMetadata.h"
#include "platform/ingesta/ImageDecoder.h"
#include "platform/ingesta/ImageFormat.h"
#include "platform/ingesta/ThumbnailDecode.h"

#include <cmath>

namespace platform {

namespace {

OSErr thumbnailOf(const std::filesystem::path& path, int side, bool quality, QImage& image)
{
    const OSErr err = ThumbnailDecode::decodePicture(path, side, quality, image);
    // A PDF shows its first page. Only what the picture decoders refuse is
    // looked at again, so pictures cost no extra read.
    if (err == ingesta::kBadImageErr && ingesta::FormatOfFile(path) == ingesta::ImageFormat::PDF)
        return pdf::getNSImageFromPDFFSSpec(FileRef::fromPath(path), &image, 1, side);
    return err;
}

OSErr pathAt(const CIngesta& cache, std::int32_t index, std::filesystem::path& path)
{
    FSSpec file;
    if (const OSErr err = cache.GetFSSpecAt(index, 0, 1, file))
        return err;
    path = file.path();
    return noErr;
}

// Path, side and quality must all agree: the small and the required-quality thumbnails of one file
// are different decodes.
bool decodesThumbnail(const ThumbnailDecode& decode, const std::filesystem::path& path, int side, bool quality)
{
    return decode.path() == path && decode.side() == side && decode.quality() == quality;
}

OSErr cachedThumbnailAt(
    const CIngesta& cache, std::int32_t index, int side, bool quality, QImage& image, const ThumbnailDecode* ahead)
{
    // Emptied first, so that a failure to find the file can't leave the caller's previous picture
    // in place.
    image = QImage();
    if (cache.CachedThumbnail(index, side, image))
        return noErr;
    std::filesystem::path path;
    if (const OSErr err = pathAt(cache, index, path))
        return err;
    OSErr err;
    // `ahead` is optional and used only if it belongs to this very request, still answers for the
    // file and hasn't left the work to the caller. Otherwise the picture is decoded here.
    if (ahead && decodesThumbnail(*ahead, path, side, quality) && ahead->answersForFileNow() &&
        !ahead->leftToCaller()) {
        // A failed result is taken over as well, without a second decode in this call.
        err = ahead->result();
        image = ahead->image();
    } else {
        err = thumbnailOf(path, side, quality, image);
    }
    // Only successes are stored, so a file that failed is tried again at the next request.
    if (err == noErr)
        cache.StoreThumbnail(index, side, image);
    return err;
}

} // namespace

OSErr NSImageImporter::getNSImageThumbnailAt(
    const CIngesta& cache, std::int32_t index, QImage& image, const ThumbnailDecode* ahead)
{
    return cachedThumbnailAt(cache, index, kThumbnailSide, false, image, ahead);
}

OSErr NSImageImporter::getNSImageThumbnailRequiredQualityAt(
    const CIngesta& cache, std::int32_t index, QImage& image, const ThumbnailDecode* ahead)
{
    return cachedThumbnailAt(cache, index, kQualityThumbnailSide, true, image, ahead);
}

std::shared_ptr<ThumbnailDecode> NSImageImporter::startThumbnailDecodeAt(
    const CIngesta& cache, std::int32_t index, bool requiredQuality)
{
    QImage cached;
    const int side = requiredQuality ? kQualityThumbnailSide : kThumbnailSide;
    std::filesystem::path path;
    // Null means there is nothing to start: the thumbnail is cached already or the index gives no
    // file.
    if (cache.CachedThumbnail(index, side, cached) || pathAt(cache, index, path) != noErr)
        return nullptr;
    return ThumbnailDecode::start(std::move(path), side, requiredQuality);
}

bool NSImageImporter::decodesThumbnailAt(
    const ThumbnailDecode& decode, const CIngesta& cache, std::int32_t index, bool requiredQuality)
{
    std::filesystem::path path;
    // The path is looked up afresh, so a decode stops matching once another file stands at that
    // index.
    return pathAt(cache, index, path) == noErr &&
        decodesThumbnail(decode, path, requiredQuality ? kQualityThumbnailSide : kThumbnailSide, requiredQuality);
}

OSErr NSImageImporter::getNSImageThumbnailFromFSSpec(const FSSpec& file, QImage& image)
{
    return thumbnailOf(file.path(), kThumbnailSide, false, image);
}

// Trims, mirrors and turns through Retouch, with rotateKind as the number of clockwise quarter
// turns. A thumbnail is decoded at a reduced size where possible and fitted only after the
// retouching.
OSErr NSImageImporter::getRetouchedNSImage(const FSSpec& file, const TrimRatio& trim, bool thumbnail, int rotateKind,
    bool reverseH, bool reverseV, QImage& image)
{
    image = QImage();
    QImage source;
    if (thumbnail) {
        // A trimmed thumbnail needs more pixels than the fitted one.
        ingesta::DecodeRequest request;
        // Keeping half of a side asks for twice the thumbnail side, so enough pixels remain after
        // the trim. The floor of 0.05 caps the request at 20 times the side and prevents division
        // by zero.
        const float kept = std::max(0.05f, std::min(trim.width, trim.height));
        request.atLeast = trim.isFull() ? kThumbnailSide : int(kThumbnailSide / kept);
        if (const OSErr err = ingesta::DecodeImage(file.path(), source, request))
            return err;
    } else if (const OSErr err = ingesta::DecodeImage(file.path(), source)) {
        return err;
    }
    QImage retouched = ingesta::Retouch(source, trim, rotateKind, reverseH, reverseV);
    image = thumbnail ? ingesta::ScaleDownToFit(retouched, kThumbnailSide) : retouched;
    // QImage operations return a null image when they can't allocate, so an empty result after a
    // successful decode is reported as a lack of memory.
    return image.isNull() ? memFullErr : noErr;
}

OSErr NSImageImporter::getNSImagePhotoFromFSSpec(const FSSpec& file, QImage& image)
{
    return ingesta::DecodeImage(file.path(), image);
}

QImage NSImageImporter::scaleDownImageWithQuality(const QImage& image, double limitSize)
{
    return ingesta::ScaleDownToFit(image, limitSize);
}

QDateTime NSImage::dateInExif(const std::filesystem::path& path)
{
    // Without a shooting date the result is a null QDateTime, which callers can tell by isValid().
    return ingesta::ShootingDate(path).value_or(QDateTime());
}

QSize NSImage::pixelSize(const std::filesystem::path& path)
{
    double x = 0, y = 0;
    return pixelSize(path, x, y);
}

QSize NSImage::pixelSize(const std::filesystem::path& path, double& resolutionX, double& resolutionY)
{
    ingesta::ImageInfo info;
    // The header's 64-bit sides must fit QSize's int. On failure the size is invalid and both
    // resolutions keep the caller's values.
    if (ingesta::ReadImageInfo(path, info) != noErr || info.width > INT32_MAX || info.height > INT32_MAX)
        return {};
    resolutionX = info.xResolution;
    resolutionY = info.yResolution;
    // This is the size as stored; imageAtPath reports it with the EXIF orientation applied, so the
    // sides may be swapped between the two.
    return QSize(int(info.width), int(info.height));
}

QImage NSImage::imageAtPath(const std::filesystem::path& path, double limitSize, QSize* pixelSize)
{
    ingesta::DecodeRequest request;
    // Rounded up so that the reduced picture isn't smaller than a fractional limit: 99.5 asks for
    // at least 100. Without a limit, 0 asks for full size.
    request.atLeast = limitSize > 0 ? int(std::ceil(limitSize)) : 0;
    QImage image;
    ingesta::ImageInfo info;
    if (ingesta::DecodeImage(path, image, request, &info) != noErr)
        return {};
    // Taken from the header, so it is the full size even when a reduced picture was decoded. It
    // isn't written on failure.
    if (pixelSize)
        *pixelSize = QSize(int(info.shownWidth()), int(info.shownHeight()));
    // The decoder may return more than was asked for, so the exact limit is applied here.
    return limitSize > 0 ? ingesta::ScaleDownToFit(image, limitSize) : image;
}

QImage NSImage::rotateImage(const QImage& image, double angle)
{
    return ingesta::RotateLeft(image, angle);
}

OSErr NSImageImporter::getNSImageFromPDFFSSpec(const FSSpec& pdf, QImage& image, int pageNumber, double limitSize)
{
    return pdf::getNSImageFromPDFFSSpec(pdf, &image, pageNumber, limitSize);
}

int NSImageImporter::getPDFNumOfPages(const FSSpec& pdf)
{
    return pdf::getPDFNumOfPages(pdf);
}

} // namespace platform
