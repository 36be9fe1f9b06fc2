/*
 * Works out where a button's title starts from the bounds, the title's size and the layout; when a
 * button is both pressed and hovered, the pressed shift wins.
 */
#include "core/alerts/controls/TitlePlacement.h"

namespace core {

QPointF TitleOrigin(
    const QRectF& bounds, const QSizeF& titleSize, const TitleLayout& layout, bool pressed, bool hovered)
{
    qreal x = layout.alignCenter ? bounds.left() + (bounds.width() - titleSize.width()) / 2
                                 : bounds.left() + layout.leftOffset;
    // Bounds 40 high, a 16-high title and topOffset 2 give 24 / 2 - 2 = 10 below the top.
    qreal y = bounds.top() + (bounds.height() - titleSize.height()) / 2 - layout.topOffset;
    if (pressed) {
        x += layout.stroke;
        y += layout.stroke;
    } else if (hovered) {
        x -= layout.hiliteOffset;
        y -= layout.hiliteOffset;
    }
    return {x, y};
}

} // namespace core
