#pragma once

#include "platform/classic/FileRef.h"
#include "platform/classic/ResultCodes.h"
#include "platform/ingesta/ImageGeometry.h"

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace platform {

class CIngesta;
class ThumbnailDecode;

// Pictures for the grids, the scan pages and the page strips. Every answer is
// a result code (0 success, memFullErr when the picture is too large to hold)
// and an upright image; a failure never comes with an image.
class NSImageImporter {
public:
    // Longer side of a grid thumbnail, and of the better one of size level 4.
    static constexpr int kThumbnailSide = 160;
    static constexpr int kQualityThumbnailSide = 320;

    // Thumbnail of the picture at a cache index of a picture list. A finished
    // decode `ahead` of the same file, still as it was, is used instead of
    // decoding again.
    static OSErr getNSImageThumbnailAt(
        const CIngesta& cache, std::int32_t index, QImage& image, const ThumbnailDecode* ahead = nullptr);
    // The better thumbnail: decoded at full quality and scaled smoothly.
    static OSErr getNSImageThumbnailRequiredQualityAt(
        const CIngesta& cache, std::int32_t index, QImage& image, const ThumbnailDecode* ahead = nullptr);
    // Starts decoding on a worker the thumbnail one of the calls above will
    // ask for; null when the list already holds it or the index names no file.
    static std::shared_ptr<ThumbnailDecode> startThumbnailDecodeAt(
        const CIngesta& cache, std::int32_t index, bool requiredQuality);
    // Whether `decode` is (or was) decoding that thumbnail: the same file and size.
    static bool decodesThumbnailAt(
        const ThumbnailDecode& decode, const CIngesta& cache, std::int32_t index, bool requiredQuality);
    // Thumbnail of a file.
    static OSErr getNSImageThumbnailFromFSSpec(const FSSpec& file, QImage& image);
    // The file's picture with trim and mirrors (in the source's orientation)
    // and clockwise quarter turns applied; a thumbnail when asked.
    static OSErr getRetouchedNSImage(const FSSpec& file, const TrimRatio& trim, bool thumbnail, int rotateKind,
        bool reverseH, bool reverseV, QImage& image);
    // The whole picture of a page file.
    static OSErr getNSImagePhotoFromFSSpec(const FSSpec& file, QImage& image);
    // Page `pageNumber` (from 1) of a PDF within `limitSize` (-1: none).
    static OSErr getNSImageFromPDFFSSpec(const FSSpec& pdf, QImage& image, int pageNumber, double limitSize);
    // Page count of a PDF; 0 when it cannot be read.
    static int getPDFNumOfPages(const FSSpec& pdf);
    // The larger side becomes `limitSize`; a smaller image is not enlarged.
    static QImage scaleDownImageWithQuality(const QImage& image, double limitSize);
};

// Picture-file helpers the outside frameworks added to the system's image class.
class NSImage {
public:
    // The shooting date from EXIF; invalid when the file has none.
    static QDateTime dateInExif(const std::filesystem::path& path);
    // Pixel size as stored; an empty size when unreadable.
    static QSize pixelSize(const std::filesystem::path& path);
    // Pixel size and resolution in dots per inch (0, 0 when the file gives none).
    static QSize pixelSize(const std::filesystem::path& path, double& resolutionX, double& resolutionY);
    // The picture within `limitSize` (-1: full size) and its pixel size; a null image when unreadable.
    static QImage imageAtPath(const std::filesystem::path& path, double limitSize, QSize* pixelSize);
    // A turned copy; positive angles turn to the left.
    static QImage rotateImage(const QImage& image, double angle);
};

} // namespace platform
