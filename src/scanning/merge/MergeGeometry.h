#pragma once

#include <QRectF>
#include <QSizeF>
#include <array>

// The stitch window's geometry. Every rectangle is in the working view's
// coordinates, y growing upwards; G is the guide picture's rectangle.
namespace scanning::merge {

// How far the second half may lie above or below the guide picture.
inline constexpr qreal kMoveMargin = 12;

// The first half's frame: the left half of the guide picture.
QRectF fixedStartFrame(const QRectF& guide);
// The second half's frame before it is dragged: the right half.
QRectF movableStartFrame(const QRectF& guide);
// Where the second half may lie: across the guide's width, up to 12 points above or below it.
QRectF moveLimitRect(const QRectF& guide);

// `frame` moved inside `limit`, its size kept: the left and bottom edges are
// raised first, then the right and top edges pulled back.
QRectF correctMoveRect(const QRectF& frame, const QRectF& limit);

// The overlap of the two halves; the empty rectangle when they do not meet.
QRectF overlapRect(const QRectF& fixed, const QRectF& movable);

// What the crop frame starts with once both halves are in place.
struct TrimmingSetup {
    QRectF limit; // the bounding box of both halves
    QSizeF minSize; // a tenth of the guide picture
    QRectF defaultRect; // the full width and the height both halves share
};
TrimmingSetup trimmingSetup(const QRectF& fixed, const QRectF& movable, const QRectF& guide);

// The second half's top-right corner against the guide's, in units of the
// first half's size (positive is right and up).
std::array<float, 2> mergeOffset(const QRectF& fixed, const QRectF& movable, const QRectF& guide);

// The crop rectangle as top, left, bottom, right fractions of `mergeBase`,
// measured from its top-left corner.
std::array<float, 4> cropFractions(const QRectF& crop, const QRectF& mergeBase);

} // namespace scanning::merge
