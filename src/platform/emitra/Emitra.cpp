/*
 * Turns a picture, read from a file or handed in, into a copy on disk with the source file's
 * resolution and, for JPEG, its EXIF record. The retouch path decodes the file, trims, mirrors and
 * turns it, may shrink it to a thumbnail, and keeps the file's format. The export path takes an
 * image already in memory, may stretch its levels, and lets the caller choose TIFF or JPEG. Both
 * fill a WriteOptions and end in WriteImageFile.
 */
#include "platform/emitra/Emitra.h"

#include "platform/emitra/ImageWriter.h"
#include "platform/foundation/LevelStretch.h"
#include "platform/ingesta/ExifMetadata.h"
#include "platform/ingesta/ImageDecoder.h"
#include "platform/ingesta/ImageInfo.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

// Working copies keep nearly all of the source's detail.
constexpr int kCopyQuality = 95;
constexpr int kThumbnailSide = 160;

// Stretches each channel so that its darkest and lightest 0.5 % become 0 and 255.
QImage autoLevel(const QImage& image)
{
    // Four-byte QRgb pixels let the loops below index a row by x; an alpha channel is dropped
    // here.
    QImage out = image.convertToFormat(QImage::Format_RGB32);
    ChannelHistograms histogram {};
    for (int y = 0; y < out.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(out.constScanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            ++histogram[0][qRed(line[x])];
            ++histogram[1][qGreen(line[x])];
            ++histogram[2][qBlue(line[x])];
        }
    }
    // The width is widened before multiplying: 50000 by 50000 pixels are 2,500,000,000, more than
    // a 32-bit int holds.
    const ChannelTables table = LevelStretchTables(histogram, std::int64_t(out.width()) * out.height());
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = qRgb(table[0][qRed(line[x])], table[1][qGreen(line[x])], table[2][qBlue(line[x])]);
    }
    return out;
}

} // namespace

OSErr Emitra::exportRetouchedFileFromFSSpec(const FSSpec& source, const TrimRatio& trim, bool thumbnail, int rotateKind,
    bool reverseH, bool reverseV, const FSSpec& output)
{
    QImage image;
    ingesta::ImageInfo info;
    if (const OSErr err = ingesta::DecodeImage(source.path(), image, {}, &info))
        return err;
    QImage retouched = ingesta::Retouch(image, trim, rotateKind, reverseH, reverseV);
    if (thumbnail)
        retouched = ingesta::ScaleDownToFit(retouched, kThumbnailSide);
    if (retouched.isNull())
        return memFullErr;
    emitra::WriteOptions options;
    options.jpegQuality = kCopyQuality;
    // An odd number of quarter turns exchanges the axes, so a 300 by 200 dpi source turned once is
    // written as 200 by 300.
    const bool turned = (rotateKind % 2) != 0;
    options.xResolution = turned ? info.yResolution : info.xResolution;
    options.yResolution = turned ? info.xResolution : info.yResolution;
    const auto exif = info.format == ingesta::ImageFormat::JPEG ? ingesta::ReadExif(source.path()) : std::nullopt;
    // options keeps just a pointer, so exif has to stay in scope until WriteImageFile returns.
    if (exif)
        options.exif = &*exif;
    return emitra::WriteImageFile(retouched, output.path(), info.format, options);
}

bool imageExportToPath(const QImage& image, const std::filesystem::path& path, OSType fileType, bool autoCorrect,
    const std::filesystem::path& sourcePath)
{
    ingesta::ImageFormat format;
    if (fileType == kTypeTIFF)
        format = ingesta::ImageFormat::TIFF;
    else if (fileType == kTypeJPEG)
        format = ingesta::ImageFormat::JPEG;
    else
        return false;
    if (image.isNull())
        return false;
    emitra::WriteOptions options;
    options.jpegQuality = kCopyQuality;
    ingesta::ImageInfo info;
    // An unreadable source does not stop the export; the resolution then stays 0 and none is
    // written.
    if (ingesta::ReadImageInfo(sourcePath, info) == noErr) {
        options.xResolution = info.xResolution;
        options.yResolution = info.yResolution;
    }
    const auto exif = format == ingesta::ImageFormat::JPEG ? ingesta::ReadExif(sourcePath) : std::nullopt;
    if (exif)
        options.exif = &*exif;
    return emitra::WriteImageFile(autoCorrect ? autoLevel(image) : image, path, format, options) == noErr;
}

} // namespace platform
