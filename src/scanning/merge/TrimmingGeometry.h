#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <array>
#include <optional>

// The crop frame of the stitch window: its handles and edge strips, what a
// press hits and how a drag moves or sizes it. Coordinates are the crop-frame
// view's own, y growing upwards.
namespace scanning::merge {

// Handles: 0 top left, 1 middle left, 2 bottom left, 3 top right, 4 middle
// right, 5 bottom right, 6 top middle, 7 bottom middle. Strips: 0 left,
// 1 top, 2 right, 3 bottom.
struct TrimmingFrameInfo {
    QRectF selectBounds; // the crop rectangle: the frame inset by 4
    std::array<QRectF, 8> corners;
    std::array<QRectF, 4> lines;
};
TrimmingFrameInfo makeFrameInfo(const QRectF& frame);

enum TrimmingClickKind : int { kClickNothing = 0, kClickLine = 1, kClickCorner = 2, kClickInside = 3 };

struct TrimmingHit {
    int kind = kClickNothing;
    int part = -1; // handle or strip index, 4 inside, -1 nothing
    bool operator==(const TrimmingHit&) const = default;
};

// Containment with the far edges excluded.
bool pointInRect(const QPointF& p, const QRectF& r);

// Handles first, then strips, then the frame itself.
TrimmingHit analyzeClickPos(const QRectF& frame, const QPointF& p);

// The point moved into `bounds`, edges included.
QPointF clampIntoBounds(const QPointF& p, const QRectF& bounds);

// The frame after a drag by `delta` of what `hit` names, kept inside
// `bounds`; nothing when the drag is refused: no movement, nothing pressed,
// or a crop rectangle that would get as small as `minSize`.
std::optional<QRectF> draggedFrame(
    const QRectF& frame, const TrimmingHit& hit, const QPointF& delta, const QRectF& bounds, const QSizeF& minSize);

// Where the crop-frame view and its frame go for the limit L and the default
// crop D (working-view coordinates): the view covers L with 4 to spare, and
// the frame's crop rectangle lies exactly on D.
struct TrimmingPlacement {
    QRectF viewFrame; // in the working view
    QRectF frame; // in the crop-frame view
};
TrimmingPlacement placeTrimming(const QRectF& limit, const QRectF& defaultRect);

} // namespace scanning::merge
