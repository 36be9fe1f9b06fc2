#pragma once

#include <QRectF>
#include <QSizeF>
#include <vector>

namespace scanning::merge {

// One drawing of (part of) a half's picture into its view.
struct DrawPiece {
    QRectF target; // in the view, y up, before the 180-degree turn
    QRectF source; // in the picture, y up
    qreal fraction = 1.0; // opacity
    bool operator==(const DrawPiece&) const = default;
};

// The second half while it is being dragged: the whole picture at half
// opacity, then everything outside `overlap` (in the view's coordinates)
// again at full opacity, so that the first half shows through only where
// the two overlap. `rotated`: the view turns its drawing by 180 degrees.
std::vector<DrawPiece> overlapDrawPieces(const QSizeF& view, const QSizeF& image, const QRectF& overlap, bool rotated);

} // namespace scanning::merge
