/*
 * Works out which parts of the second half's picture to draw, and how opaque, while it is dragged
 * over the first.
 */
#include "scanning/merge/OverlapDrawing.h"

namespace scanning::merge {

std::vector<DrawPiece> overlapDrawPieces(const QSizeF& view, const QSizeF& image, const QRectF& overlap, bool rotated)
{
    const qreal w = view.width();
    const qreal h = view.height();
    // An empty view has nothing to draw and would make the scale factors below divide by zero.
    if (w <= 0 || h <= 0)
        return {};
    const qreal sx = image.width() / w;
    const qreal sy = image.height() / h;
    const qreal ow = overlap.width();
    const qreal oh = overlap.height();
    const qreal oy = overlap.y();

    std::vector<DrawPiece> pieces;
    // The faint picture must come first, as the opaque pieces paint over it. For a 100 by 80 view
    // with an overlap 40 wide, 60 high and y 0, unturned, columns 40 to 100 and rows 60 to 80
    // become opaque.
    pieces.push_back({QRectF(0, 0, w, h), QRectF(QPointF(0, 0), image), 0.5});
    // The columns right of the overlap (left of it once turned).
    if (rotated)
        pieces.push_back({QRectF(0, 0, w - ow, h), QRectF(0, 0, sx * (w - ow), sy * h), 1.0});
    else
        pieces.push_back({QRectF(ow, 0, w - ow, h), QRectF(sx * ow, 0, sx * (w - ow), sy * h), 1.0});
    // The rows above or below the overlap.
    if (oy == 0) {
        if (rotated)
            pieces.push_back({QRectF(0, 0, w, h - oh), QRectF(0, 0, sx * w, sy * (h - oh)), 1.0});
        else
            pieces.push_back({QRectF(0, oh, w, h - oh), QRectF(0, sy * oh, sx * w, sy * (h - oh)), 1.0});
    } else {
        // An overlap starting at y 20 leaves rows 0 to 20 opaque, or 60 to 80 of an 80-high view
        // when turned.
        if (rotated)
            pieces.push_back({QRectF(0, h - oy, w, oy), QRectF(0, sy * (h - oy), sx * w, sy * oy), 1.0});
        else
            pieces.push_back({QRectF(0, 0, w, oy), QRectF(0, 0, sx * w, sy * oy), 1.0});
    }
    return pieces;
}

} // namespace scanning::merge
