#pragma once

#include <QPainterPath>
#include <QRectF>

namespace uikit {

// Outline with four rounded corners: each corner starts and ends 2c from the
// corner along its edges and is a cubic curve with its control points on those
// edges at c from the corner. The path ends where it started.
QPainterPath roundRect(const QRectF& r, qreal corner);

// Open tab outline: up the edge at x from y, the two corners at maximum y
// rounded as in roundRect, down the far side to y; the edge at y stays open.
QPainterPath topTabFramePath(const QRectF& r, qreal corner);

} // namespace uikit
