#pragma once

#include <QImage>

namespace platform {

// A trimming rectangle as fractions of the picture as stored: x and y from
// its top-left corner, then width and height. (0, 0, 1, 1) is untrimmed.
struct TrimRatio {
    float x = 0;
    float y = 0;
    float width = 1;
    float height = 1;
    bool isFull() const { return x == 0 && y == 0 && width == 1 && height == 1; }
};

// Pixel rectangle as the callers keep it: top, left, bottom, right.
struct PixelRect {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

} // namespace platform

namespace platform::ingesta {

// The part of a width x height picture that a trim keeps, clamped to the
// picture and at least one pixel in each direction.
PixelRect TrimmedRect(int width, int height, const TrimRatio& trim);

// Turns an image the way its EXIF orientation (1..8) says, so it shows upright.
QImage ApplyExifOrientation(const QImage& image, int orientation);

// Trim and mirrors in the source's orientation, then clockwise quarter
// turns (4 and 0 leave it as it is).
QImage Retouch(const QImage& image, const TrimRatio& trim, int quarterTurns, bool mirrorH, bool mirrorV);

// Scales so that the larger side becomes `limit`; a smaller image is returned unchanged.
QImage ScaleDownToFit(const QImage& image, double limit);
// The size ScaleDownToFit gives a picture of `size`.
QSize ScaledDownSize(QSize size, double limit);

// Scales so that the image fits width x height keeping its aspect ratio,
// never enlarging it.
QImage FitWithin(const QImage& image, int width, int height);

// A copy turned by `degrees`, positive to the left (counter-clockwise).
QImage RotateLeft(const QImage& image, double degrees);

} // namespace platform::ingesta
