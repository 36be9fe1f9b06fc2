/*
 * Rectangle arithmetic for joining two halves laid over a guide: their start frames, the limits
 * for moving one of them, the trimming area, and the final offset and crop as fractions. The
 * functions keep no state.
 */
#include "scanning/merge/MergeGeometry.h"

#include <algorithm>

namespace scanning::merge {

QRectF fixedStartFrame(const QRectF& guide)
{
    return {guide.x(), guide.y(), guide.width() * 0.5, guide.height()};
}

QRectF movableStartFrame(const QRectF& guide)
{
    return {guide.x() + guide.width() * 0.5, guide.y(), guide.width() * 0.5, guide.height()};
}

QRectF moveLimitRect(const QRectF& guide)
{
    return {guide.x(), guide.y() - kMoveMargin, guide.width(), guide.height() + 2 * kMoveMargin};
}

// Pushes the frame back inside the limit without resizing it: with a limit from 0 to 100, a frame
// 40 wide at x = 80 moves to 60. The far edges are checked last, so they win when the frame is
// larger than the limit.
QRectF correctMoveRect(const QRectF& frame, const QRectF& limit)
{
    qreal x = std::max(frame.x(), limit.x());
    qreal y = std::max(frame.y(), limit.y());
    if (x + frame.width() > limit.x() + limit.width())
        x = limit.x() + limit.width() - frame.width();
    if (y + frame.height() > limit.y() + limit.height())
        y = limit.y() + limit.height() - frame.height();
    return {x, y, frame.width(), frame.height()};
}

QRectF overlapRect(const QRectF& fixed, const QRectF& movable)
{
    const QRectF overlap = fixed.intersected(movable);
    return overlap.isEmpty() ? QRectF() : overlap;
}

// The limit spans the height of both halves together, the default just their common part. Halves
// at y 0 to 100 and 10 to 110 give 0 to 110 and 10 to 100.
TrimmingSetup trimmingSetup(const QRectF& fixed, const QRectF& movable, const QRectF& guide)
{
    const QRectF& f = fixed;
    const QRectF& m = movable;
    const qreal right = m.x() + m.width();
    TrimmingSetup setup;
    const qreal low = std::min(f.y(), m.y());
    const qreal high = std::max(f.y() + f.height(), m.y() + m.height());
    setup.limit = QRectF(f.x(), low, right - f.x(), high - low);
    const qreal commonLow = std::max(f.y(), m.y());
    const qreal commonHigh = std::min(f.y() + f.height(), m.y() + m.height());
    setup.defaultRect = QRectF(f.x(), commonLow, right - f.x(), commonHigh - commonLow);
    setup.minSize = QSizeF(guide.width() / 10, guide.height() / 10);
    return setup;
}

std::array<float, 2> mergeOffset(const QRectF& fixed, const QRectF& movable, const QRectF& guide)
{
    // Without a guide picture both halves have no size: nothing to move.
    if (fixed.width() <= 0 || fixed.height() <= 0)
        return {0.0F, 0.0F};
    // Zero at the start position. With a guide from 0 to 100 and a fixed half 50 wide, a movable
    // right edge at 90 gives -0.2.
    const qreal x = (movable.x() + movable.width() - (guide.x() + guide.width())) / fixed.width();
    const qreal y = (movable.y() + movable.height() - (guide.y() + guide.height())) / fixed.height();
    return {float(x), float(y)};
}

std::array<float, 4> cropFractions(const QRectF& crop, const QRectF& mergeBase)
{
    const qreal w = mergeBase.width();
    const qreal h = mergeBase.height();
    if (w <= 0 || h <= 0)
        return {0.0F, 0.0F, 1.0F, 1.0F};
    // The result is ordered y, x, y, x, with y counted from the opposite edge: in a base 100 high,
    // a crop from 20 to 90 gives 0.1 and 0.8.
    const QRectF t = crop.translated(-mergeBase.x(), -mergeBase.y());
    return {float((h - (t.y() + t.height())) / h), float(t.x() / w), float((h - t.y()) / h),
        float((t.x() + t.width()) / w)};
}

} // namespace scanning::merge
