/*
 * Builds the outlines of buttons and tabs from straight edges joined by cubic corners, working in
 * plain coordinates, so which end is the top depends on the caller's y direction.
 */
#include "uikit/Paths.h"

namespace uikit {

QPainterPath roundRect(const QRectF& r, qreal c)
{
    const qreal x = r.x(), y = r.y();
    const qreal R = r.x() + r.width(), B = r.y() + r.height();
    QPainterPath path;
    path.moveTo(x, y + 2 * c);
    path.lineTo(x, B - 2 * c);
    // For a rect 0, 0, 100, 20 and c = 3 this runs from (0, 14) to (6, 20) with control points (0,
    // 17) and (3, 20).
    path.cubicTo(x, B - c, x + c, B, x + 2 * c, B);
    path.lineTo(R - 2 * c, B);
    path.cubicTo(R - c, B, R, B - c, R, B - 2 * c);
    path.lineTo(R, y + 2 * c);
    path.cubicTo(R, y + c, R - c, y, R - 2 * c, y);
    path.lineTo(x + 2 * c, y);
    path.cubicTo(x + c, y, x, y + c, x, y + 2 * c);
    return path;
}

QPainterPath topTabFramePath(const QRectF& r, qreal c)
{
    const qreal x = r.x(), y = r.y();
    const qreal R = r.x() + r.width(), B = r.y() + r.height();
    QPainterPath path;
    path.moveTo(x, y);
    path.lineTo(x, B - 2 * c);
    path.cubicTo(x, B - c, x + c, B, x + 2 * c, B);
    path.lineTo(R - 2 * c, B);
    path.cubicTo(R - c, B, R, B - c, R, B - 2 * c);
    path.lineTo(R, y);
    return path;
}

} // namespace uikit
