/*
 * Converts, shrinks, joins and straightens picture files. The usual path decodes the source to a
 * QImage, changes it, and hands it to the image writer with the source's resolution. ConvertFile
 * first tries shorter routes for JPEG and TIFF sources and falls back to the full decode. Quality
 * and EXIF sit in one shared, locked object, so they must be set before the conversion they are
 * meant for. Merging and straightening use a fixed quality instead and never touch that object.
 */
#include "platform/emitra/CEmitra.h"

#include "platform/emitra/ImageWriter.h"
#include "platform/emitra/JpegTranscode.h"
#include "platform/emitra/SpinCorrection.h"
#include "platform/ingesta/ExifMetadata.h"
#include "platform/ingesta/ImageDecoder.h"
#include "platform/ingesta/ImageInfo.h"
#include "platform/ingesta/PlainTiffRows.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <mutex>

namespace platform {

namespace {

// A page rewritten in place by the correction keeps this quality; the
// correction runs on a worker and does not read the shared settings.
constexpr int kInPlaceQuality = 95;

// The process-wide choices for later JPEGs; the mutex guards both the quality and the EXIF.
struct Settings {
    std::mutex mutex;
    int quality = CEmitra::kJPEGQualities[1];
    std::optional<Exiv2::ExifData> exif;
};

Settings& settings()
{
    // Built on first use, which C++ makes thread-safe.
    static Settings instance;
    return instance;
}

// Carries only the resolution over; the caller adds quality and EXIF.
emitra::WriteOptions optionsFor(const ingesta::ImageInfo& info)
{
    emitra::WriteOptions options;
    options.xResolution = info.xResolution;
    options.yResolution = info.yResolution;
    return options;
}

// Keeps a bilevel or grey picture so after painting or scaling.
QImage inFormatOf(const QImage& result, const QImage& source)
{
    // Greys that painting or smoothing brought in go to the nearer of black and white, without a
    // dither pattern.
    if (source.format() == QImage::Format_Mono || source.format() == QImage::Format_MonoLSB)
        return result.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    if (source.format() == QImage::Format_Grayscale8)
        return result.convertToFormat(QImage::Format_Grayscale8);
    return result;
}

} // namespace

int CEmitra::CurrentJPEGQuality()
{
    std::lock_guard lock(settings().mutex);
    return settings().quality;
}

void CEmitra::SetJPEGCompressionMode(std::int16_t mode)
{
    std::lock_guard lock(settings().mutex);
    // Mode 2 gives 95; -1 or 3 gives the middle level, 80.
    settings().quality = mode >= 0 && mode <= 2 ? kJPEGQualities[mode] : kJPEGQualities[1];
}

void CEmitra::SetUserData(std::optional<Exiv2::ExifData> exif)
{
    std::lock_guard lock(settings().mutex);
    settings().exif = std::move(exif);
}

OSErr CEmitra::ConvertFile(const FSSpec& source, const FSSpec& destination)
{
    const auto format = emitra::OutputFormatFor(destination.path());
    // Must come before the header is read below, because the source of this branch may itself be a
    // PDF.
    if (format == ingesta::ImageFormat::PDF)
        return ConvertToPDF(source, destination);
    if (format == ingesta::ImageFormat::Unknown)
        return paramErr;
    ingesta::ImageInfo info;
    if (const OSErr err = ingesta::ReadImageInfo(source.path(), info))
        return err;
    emitra::WriteOptions options = optionsFor(info);
    std::optional<Exiv2::ExifData> exif;
    {
        // Both values are copied under one lock, so they belong together, and the lock is free
        // again during the slow decoding and writing.
        std::lock_guard lock(settings().mutex);
        options.jpegQuality = settings().quality;
        exif = settings().exif;
    }
    // The options hold a pointer into the local copy, which therefore has to live until the
    // writers return.
    if (exif)
        options.exif = &*exif;
    std::vector<std::uint8_t> bytes;
    if (info.format == ingesta::ImageFormat::JPEG && format == ingesta::ImageFormat::JPEG && info.orientation == 1) {
        // An upright JPEG written again as JPEG keeps its colour planes.
        if (const OSErr err = ingesta::ReadWholeFile(source.path(), bytes))
            return err;
        const OSErr err = emitra::RewriteJpegFile(
            bytes.data(), bytes.size(), QSize(int(info.width), int(info.height)), destination.path(), options);
        // Success and real errors end here. Only a refusal goes on to the full decode, which
        // reuses the bytes already in memory.
        if (err != emitra::kTranscodeNotTaken)
            return err;
    }
    if (info.format == ingesta::ImageFormat::TIFF && format == ingesta::ImageFormat::JPEG) {
        // A scanned page goes to the JPEG writer row by row, never decoded
        // whole; a damaged one is decoded below, which saves what it can of it.
        ingesta::PlainTiffRows page;
        if (page.open(source.path())) {
            const OSErr err = emitra::WriteJpegFile(page, destination.path(), options);
            // Only a damaged picture falls through; a full disk, for instance, would fail again
            // after a decode.
            if (err != ingesta::kBadImageErr)
                return err;
        }
    }
    QImage image;
    // Bytes are present only when the JPEG route read the file and was then refused.
    const OSErr err = bytes.empty() ? ingesta::DecodeImage(source.path(), image, {}, &info)
                                    : ingesta::DecodeImage(bytes.data(), bytes.size(), image, {}, &info);
    if (err)
        return err;
    return emitra::WriteImageFile(image, destination.path(), format, options);
}

OSErr CEmitra::ResizeFile(const FSSpec& source, const FSSpec& destination, const PixelRect& rect)
{
    const auto format = emitra::OutputFormatFor(destination.path());
    if (format == ingesta::ImageFormat::Unknown || format == ingesta::ImageFormat::PDF)
        return paramErr;
    if (rect.width() <= 0 || rect.height() <= 0)
        return paramErr;
    QImage image;
    ingesta::ImageInfo info;
    if (const OSErr err = ingesta::DecodeImage(source.path(), image, {}, &info))
        return err;
    const QImage fitted = inFormatOf(ingesta::FitWithin(image, rect.width(), rect.height()), image);
    if (fitted.isNull())
        return memFullErr;
    emitra::WriteOptions options = optionsFor(info);
    options.jpegQuality = CurrentJPEGQuality();
    // A resized JPEG keeps the EXIF of its own source, not the pending one from SetUserData.
    const auto exif = info.format == ingesta::ImageFormat::JPEG ? ingesta::ReadExif(source.path()) : std::nullopt;
    if (exif)
        options.exif = &*exif;
    return emitra::WriteImageFile(fitted, destination.path(), format, options);
}

OSErr CEmitra::DoMergeFile(const FSSpec& first, const FSSpec& second, bool rotateFirst, bool rotateSecond,
    bool firstInFront, const float offset[2], const float crop[4])
{
    if (!offset || !crop)
        return paramErr;
    // The result goes back over the first file, so it is written in that file's format.
    const auto format = ingesta::FormatOfFile(first.path());
    QImage a, b;
    ingesta::ImageInfo infoA, infoB;
    if (const OSErr err = ingesta::DecodeImage(first.path(), a, {}, &infoA))
        return err;
    if (const OSErr err = ingesta::DecodeImage(second.path(), b, {}, &infoB))
        return err;
    if (rotateFirst)
        a = a.transformed(QTransform().rotate(180));
    if (rotateSecond)
        b = b.transformed(QTransform().rotate(180));
    // Both halves are shown in frames of the same size, so the second one is
    // matched to the first one's pixel size.
    const int w = a.width();
    const int h = a.height();
    if (b.size() != a.size())
        b = b.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // NaN and infinity count as 0, since clamp would let a NaN through into the rounding.
    auto finite = [](float value) { return std::isfinite(value) ? double(value) : 0.0; };
    const double ox = std::clamp(finite(offset[0]), -2.0, 2.0);
    const double oy = std::clamp(finite(offset[1]), -2.0, 2.0);
    // The first half lies at (0, 0). With w = 1000, h = 800 and offset (-0.1, 0.05), the second
    // lands at (900, -40): 100 pixels of overlap and 40 pixels higher. The joined area then runs
    // from -40 to 800 and measures 1900 x 840.
    const std::int64_t bx = std::llround(w + ox * w);
    const std::int64_t by = std::llround(-oy * h);
    const std::int64_t left = std::min<std::int64_t>(0, bx);
    const std::int64_t top = std::min<std::int64_t>(0, by);
    const std::int64_t right = std::max<std::int64_t>(w, bx + w);
    const std::int64_t bottom = std::max<std::int64_t>(h, by + h);
    const std::int64_t width = right - left;
    const std::int64_t height = bottom - top;
    // Checked in 64 bits before any narrowing to int and before the canvas is allocated.
    if (!ingesta::WithinDecodeLimits(width, height))
        return memFullErr;
    auto fraction = [&](float value) { return std::clamp(finite(value), 0.0, 1.0); };
    const int x0 = int(std::lround(fraction(crop[1]) * width));
    const int y0 = int(std::lround(fraction(crop[0]) * height));
    // Keeps at least one pixel when the crop edges coincide or are swapped.
    const int x1 = std::max(x0 + 1, int(std::lround(fraction(crop[3]) * width)));
    const int y1 = std::max(y0 + 1, int(std::lround(fraction(crop[2]) * height)));
    QImage merged(x1 - x0, y1 - y0, QImage::Format_RGB32);
    if (merged.isNull())
        return memFullErr;
    // A new QImage holds undefined pixels, and an offset leaves corners that neither half covers.
    merged.fill(Qt::white);
    {
        // The block ends the painter before the canvas is converted and written.
        QPainter painter(&merged);
        // Moves the crop's corner to the canvas origin: with top = -40 and y0 = 0, the first half
        // is drawn 40 pixels down and the second at the upper edge.
        painter.translate(double(-left - x0), double(-top - y0));
        const QImage& back = firstInFront ? b : a;
        const QImage& front = firstInFront ? a : b;
        const QPoint backAt = firstInFront ? QPoint(int(bx), int(by)) : QPoint(0, 0);
        const QPoint frontAt = firstInFront ? QPoint(0, 0) : QPoint(int(bx), int(by));
        painter.drawImage(backAt, back);
        painter.drawImage(frontAt, front);
    }
    emitra::WriteOptions options = optionsFor(infoA);
    options.jpegQuality = kInPlaceQuality;
    // The first half decides the pixel format, so a grey first half makes the whole page grey.
    return emitra::WriteImageFile(inFormatOf(merged, a), first.path(), format, options);
}

OSErr CEmitra::CompensateImageSpin(const FSSpec& page, std::int16_t /*region*/, std::int16_t bits)
{
    // With neither bit set the page is not even opened.
    if (!(bits & (kStraightenTilt | kTurnByTextDirection)))
        return noErr;
    QImage image;
    ingesta::ImageInfo info;
    if (const OSErr err = ingesta::DecodeImage(page.path(), image, {}, &info))
        return err;
    // Kept for its pixel format, which turning or straightening may change.
    const QImage original = image;
    bool changed = false;
    if (bits & kStraightenTilt) {
        // No tilt found, or one below 0.1, leaves the pixels alone.
        if (const auto tilt = emitra::FindTilt(image); tilt && std::abs(*tilt) >= 0.1) {
            image = emitra::Straighten(image, *tilt);
            changed = true;
        }
    }
    if (bits & kTurnByTextDirection) {
        // Runs on the straightened picture, so the order of the two steps matters. An answer of 3
        // turns the page by 270 degrees.
        if (const auto turns = emitra::FindTextQuarterTurns(image, info.xResolution); turns && *turns != 0) {
            image = image.transformed(QTransform().rotate(90.0 * *turns));
            changed = true;
        }
    }
    // Leaving an unchanged page unwritten spares a JPEG another lossy compression.
    if (!changed)
        return noErr;
    if (image.isNull())
        return memFullErr;
    emitra::WriteOptions options = optionsFor(info);
    options.jpegQuality = kInPlaceQuality;
    return emitra::WriteImageFile(inFormatOf(image, original), page.path(), info.format, options);
}

} // namespace platform
