/*
 * Does the geometry on decoded pictures: trimming, mirroring, turning and shrinking. Each function
 * returns a new QImage or the one it was given and keeps no state. Retouch combines TrimmedRect,
 * mirroring and turnedClockwise in a fixed order, while ScaleDownToFit takes its target from
 * ScaledDownSize, so a size computed beforehand matches the picture made later.
 */
#include "platform/ingesta/ImageGeometry.h"

#include <QTransform>
#include <algorithm>
#include <cmath>

namespace platform::ingesta {

namespace {

QImage turnedClockwise(const QImage& image, int quarters)
{
    // Brings negative and large counts into 0..3: -1 becomes 3, and 5 becomes 1.
    quarters = ((quarters % 4) + 4) % 4;
    if (quarters == 0)
        return image;
    return image.transformed(QTransform().rotate(90.0 * quarters));
}

} // namespace

PixelRect TrimmedRect(int width, int height, const TrimRatio& trim)
{
    // A trim value that isn't finite becomes 0, which also keeps NaN away from lround.
    auto clampUnit = [](float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; };
    const float x0 = clampUnit(trim.x);
    const float y0 = clampUnit(trim.y);
    const float x1 = clampUnit(trim.x + (std::isfinite(trim.width) ? trim.width : 1.0f));
    const float y1 = clampUnit(trim.y + (std::isfinite(trim.height) ? trim.height : 1.0f));
    PixelRect rect;
    rect.left = std::clamp(int(std::lround(x0 * width)), 0, std::max(0, width - 1));
    rect.top = std::clamp(int(std::lround(y0 * height)), 0, std::max(0, height - 1));
    // With a width of 100 and x = 1, left is clamped from 100 to 99 and right becomes 100, so one
    // column is left. Right and bottom build on the clamped left and top, which must be set first.
    rect.right = std::clamp(int(std::lround(x1 * width)), rect.left + 1, std::max(rect.left + 1, width));
    rect.bottom = std::clamp(int(std::lround(y1 * height)), rect.top + 1, std::max(rect.top + 1, height));
    return rect;
}

QImage ApplyExifOrientation(const QImage& image, int orientation)
{
    switch (orientation) {
    case 2: return image.mirrored(true, false);
    case 3: return turnedClockwise(image, 2);
    case 4: return image.mirrored(false, true);
    // A quarter turn followed by a horizontal mirror swaps rows and columns, which is orientation
    // 5; mirroring vertically instead gives 7.
    case 5: return turnedClockwise(image, 1).mirrored(true, false);
    case 6: return turnedClockwise(image, 1);
    case 7: return turnedClockwise(image, 1).mirrored(false, true);
    case 8: return turnedClockwise(image, 3);
    default: return image;
    }
}

QImage Retouch(const QImage& image, const TrimRatio& trim, int quarterTurns, bool mirrorH, bool mirrorV)
{
    QImage result = image;
    if (!trim.isFull()) {
        const PixelRect rect = TrimmedRect(image.width(), image.height(), trim);
        result = result.copy(rect.left, rect.top, rect.width(), rect.height());
    }
    // The mirrors must come before the turn: after a quarter turn, a horizontal mirror would flip
    // what was the picture's vertical axis.
    if (mirrorH || mirrorV)
        result = result.mirrored(mirrorH, mirrorV);
    return turnedClockwise(result, quarterTurns);
}

QSize ScaledDownSize(QSize size, double limit)
{
    const int longest = std::max(size.width(), size.height());
    if (limit <= 0 || longest <= limit)
        return size;
    // 4000 x 3000 with a limit of 1000 gives a factor of 0.25 and 1000 x 750. For very narrow
    // pictures the short side could round to 0, hence the minimum of 1.
    const double factor = limit / longest;
    return QSize(
        std::max(1, int(std::lround(size.width() * factor))), std::max(1, int(std::lround(size.height() * factor))));
}

QImage ScaleDownToFit(const QImage& image, double limit)
{
    if (image.isNull())
        return image;
    const QSize size = ScaledDownSize(image.size(), limit);
    if (size == image.size())
        return image;
    // The size already carries the proportions; letting Qt fit them again could differ from
    // ScaledDownSize by a pixel.
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage FitWithin(const QImage& image, int width, int height)
{
    if (image.isNull() || width <= 0 || height <= 0)
        return image;
    if (image.width() <= width && image.height() <= height)
        return image;
    return image.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage RotateLeft(const QImage& image, double degrees)
{
    const double normalised = std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0);
    if (normalised == 0)
        return image.copy();
    // QTransform turns clockwise for positive angles because y points down, so the angle is
    // negated. At slanted angles the result grows to hold the whole turned picture.
    return image.transformed(QTransform().rotate(-degrees), Qt::SmoothTransformation);
}

} // namespace platform::ingesta
