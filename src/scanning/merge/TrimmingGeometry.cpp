/*
 * Computes the crop frame's geometry from plain values, keeping no state between calls. The frame
 * is 4 points larger on each side than the crop rectangle it stands for, which leaves room for
 * handles and strips around the crop edges. A press is classified by analyzeClickPos, and its
 * result tells draggedFrame which edges follow the mouse. placeTrimming supplies the starting view
 * and frame in matching coordinates.
 */
#include "scanning/merge/TrimmingGeometry.h"

#include <algorithm>

namespace scanning::merge {

namespace {

// makeFrameInfo takes this inset off, placeTrimming adds it and draggedFrame counts it in the
// minimum size, so all three must use the same value.
constexpr qreal kInset = 4;
constexpr qreal kHandle = 8;
constexpr qreal kStrip = 4;

} // namespace

TrimmingFrameInfo makeFrameInfo(const QRectF& frame)
{
    const qreal x = frame.x();
    const qreal y = frame.y();
    const qreal w = frame.width();
    const qreal h = frame.height();
    TrimmingFrameInfo info;
    info.selectBounds = frame.adjusted(kInset, kInset, -kInset, -kInset);
    const QSizeF handle(kHandle, kHandle);
    // The order is fixed: analyzeClickPos returns the index as the part, and edgesOf turns that
    // index into edges.
    info.corners = {
        QRectF(QPointF(x, y + h - kHandle), handle),
        QRectF(QPointF(x, y + h * 0.5 - kHandle / 2), handle),
        QRectF(QPointF(x, y), handle),
        QRectF(QPointF(x + w - kHandle, y + h - kHandle), handle),
        QRectF(QPointF(x + w - kHandle, y + h * 0.5 - kHandle / 2), handle),
        QRectF(QPointF(x + w - kHandle, y), handle),
        QRectF(QPointF(x + w * 0.5 - kHandle / 2, y + h - kHandle), handle),
        QRectF(QPointF(x + w * 0.5 - kHandle / 2, y), handle),
    };
    // Each strip is 4 thick and centred on a crop edge: the left one spans x + 2 to x + 6 around
    // the edge at x + 4.
    info.lines = {
        QRectF(x + 2, y, kStrip, h),
        QRectF(x, y + h - 6, w, kStrip),
        QRectF(x + w - 6, y, kStrip, h),
        QRectF(x, y + 2, w, kStrip),
    };
    return info;
}

bool pointInRect(const QPointF& p, const QRectF& r)
{
    return p.x() >= r.x() && p.x() < r.x() + r.width() && p.y() >= r.y() && p.y() < r.y() + r.height();
}

TrimmingHit analyzeClickPos(const QRectF& frame, const QPointF& p)
{
    const TrimmingFrameInfo info = makeFrameInfo(frame);
    // Handles lie over the strips, so they must be tested first. In a frame at 0, 0 sized 100 by
    // 80, the point (5, 5) is in the bottom left handle and in two strips, and counts as corner 2.
    for (int i = 0; i < int(info.corners.size()); ++i) {
        if (pointInRect(p, info.corners[std::size_t(i)]))
            return {kClickCorner, i};
    }
    for (int i = 0; i < int(info.lines.size()); ++i) {
        if (pointInRect(p, info.lines[std::size_t(i)]))
            return {kClickLine, i};
    }
    // This also catches the outer 2 points beyond the strips, so a press there moves the frame.
    if (pointInRect(p, frame))
        return {kClickInside, 4};
    return {};
}

QPointF clampIntoBounds(const QPointF& p, const QRectF& bounds)
{
    // A point clamped to the far edge lies on it, and pointInRect with the same rectangle then
    // says no.
    return {std::min(bounds.x() + bounds.width(), std::max(bounds.x(), p.x())),
        std::min(bounds.y() + bounds.height(), std::max(bounds.y(), p.y()))};
}

namespace {

// The edges a handle or strip moves: left, right, bottom, top.
struct Edges {
    bool left = false;
    bool right = false;
    bool bottom = false;
    bool top = false;
};

// Corner handles move two edges; middle handles and strips move one. An index outside the tables
// gives nothing, which draggedFrame treats as a refused drag.
std::optional<Edges> edgesOf(const TrimmingHit& hit)
{
    if (hit.kind == kClickCorner) {
        switch (hit.part) {
        case 0: return Edges {true, false, false, true};
        case 1: return Edges {true, false, false, false};
        case 2: return Edges {true, false, true, false};
        case 3: return Edges {false, true, false, true};
        case 4: return Edges {false, true, false, false};
        case 5: return Edges {false, true, true, false};
        case 6: return Edges {false, false, false, true};
        case 7: return Edges {false, false, true, false};
        default: return std::nullopt;
        }
    }
    if (hit.kind == kClickLine) {
        switch (hit.part) {
        case 0: return Edges {true, false, false, false};
        case 1: return Edges {false, false, false, true};
        case 2: return Edges {false, true, false, false};
        case 3: return Edges {false, false, true, false};
        default: return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<QRectF> draggedFrame(
    const QRectF& frame, const TrimmingHit& hit, const QPointF& delta, const QRectF& bounds, const QSizeF& minSize)
{
    const qreal dx = delta.x();
    const qreal dy = delta.y();
    if (dx == 0 && dy == 0)
        return std::nullopt;
    qreal x = frame.x();
    qreal y = frame.y();
    qreal w = frame.width();
    qreal h = frame.height();
    if (hit.kind == kClickInside) {
        x += dx;
        y += dy;
        // Moving keeps the size: the frame stops at the bounds instead of being cut by them.
        if (x < bounds.x())
            x = bounds.x();
        if (x + w > bounds.x() + bounds.width())
            x = bounds.x() + bounds.width() - w;
        if (y < bounds.y())
            y = bounds.y();
        if (y + h > bounds.y() + bounds.height())
            y = bounds.y() + bounds.height() - h;
    } else if (const auto edges = edgesOf(hit)) {
        // Moving the left or bottom edge shifts the origin and takes the same amount off the size,
        // so the opposite edge stays put.
        if (edges->left) {
            x += dx;
            w -= dx;
        }
        if (edges->right)
            w += dx;
        if (edges->bottom) {
            y += dy;
            h -= dy;
        }
        if (edges->top)
            h += dy;
    } else {
        return std::nullopt;
    }
    // A negative size is no rectangle at all (and is refused below).
    if (w <= 0 || h <= 0)
        return std::nullopt;
    // An edge pulled past the bounds is cut off there, so the drag still counts.
    const QRectF r = QRectF(x, y, w, h).intersected(bounds);
    // The size compared includes the inset on both sides. With a minimum width of 20, a frame 28
    // wide is refused and one 29 wide passes. A refusal drops the whole drag; it does not stop at
    // the smallest size.
    if (r.isEmpty() || r.width() <= minSize.width() + 2 * kInset || r.height() <= minSize.height() + 2 * kInset)
        return std::nullopt;
    return r;
}

TrimmingPlacement placeTrimming(const QRectF& limit, const QRectF& defaultRect)
{
    TrimmingPlacement placement;
    placement.viewFrame = limit.adjusted(-kInset, -kInset, kInset, kInset);
    // The frame is shifted by the view's origin. A limit at (100, 50) sized 200 by 100 puts the
    // view at (96, 46); a default crop at (100, 60) sized 200 by 80 then gives a frame at (0, 10)
    // sized 208 by 88, whose inset lands back on the crop.
    placement.frame =
        defaultRect.adjusted(-kInset, -kInset, kInset, kInset).translated(-(limit.x() - kInset), -(limit.y() - kInset));
    return placement;
}

} // namespace scanning::merge
