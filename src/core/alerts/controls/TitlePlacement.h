#pragma once

#include <QRectF>

namespace core {

// Where a text-on-image button draws its title, in the button's coordinates
// (y down). The title is centred vertically and raised by `topOffset`;
// centred horizontally, or `leftOffset` from the left edge. While pressed it
// moves right and down by `stroke`; while hovered, left and up by
// `hiliteOffset`. The answer is the text's top-left corner.
struct TitleLayout {
    bool alignCenter = false;
    qreal leftOffset = 0;
    qreal topOffset = 0;
    qreal stroke = 1.0;
    int hiliteOffset = 0;
};

QPointF TitleOrigin(
    const QRectF& bounds, const QSizeF& titleSize, const TitleLayout& layout, bool pressed, bool hovered);

} // namespace core
