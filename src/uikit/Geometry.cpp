/*
 * Pure functions that compute where the drawing code places rectangles, images, tiles and
 * stretched pieces. They keep no state, and results depend on the arguments alone. The packed row
 * helpers build on each other: packedRowSource() finds a row in y-up coordinates and flipRect()
 * turns it over for the painter.
 */
#include "uikit/Geometry.h"

#include <algorithm>
#include <cmath>

namespace uikit {

// Nothing is clamped: a negative d widens the rectangle, and a d above the width leaves a negative
// width.
QRectF moveRectLeft(const QRectF& r, qreal d)
{
    return {r.x() + d, r.y(), r.width() - d, r.height()};
}

QRectF moveRectTop(const QRectF& r, qreal d)
{
    return {r.x(), r.y() + d, r.width(), r.height() - d};
}

QRectF moveRectBottom(const QRectF& r, qreal d)
{
    return {r.x(), r.y(), r.width(), r.height() + d};
}

QRectF moveRectTopToHeight(const QRectF& r, qreal height)
{
    // With y = 10 and height 50 the far edge is 60, so a new height of 20 starts at y = 40.
    return {r.x(), r.y() + r.height() - height, r.width(), height};
}

QPointF leftBottomOfRect(const QRectF& r)
{
    return {r.x(), r.y() + r.height()};
}

QRectF insetRect(const QRectF& r, qreal dx, qreal dy)
{
    return {r.x() + dx, r.y() + dy, r.width() - 2 * dx, r.height() - 2 * dy};
}

QRectF fitRect(const QSizeF& container, const QSizeF& content)
{
    // Written as a negated test so that NaN sizes are refused along with zero ones, which would
    // divide by zero below.
    if (!(container.width() > 0 && container.height() > 0 && content.width() > 0 && content.height() > 0))
        return {};
    // The tighter direction decides. Content 40 x 40 in a container 100 x 50 gives max(0.4, 0.8) =
    // 0.8, hence 50 x 50 at (25, 0).
    const qreal scale = std::max(content.width() / container.width(), content.height() / container.height());
    const qreal width = content.width() / scale;
    const qreal height = content.height() / scale;
    return {(container.width() - width) * 0.5, (container.height() - height) * 0.5, width, height};
}

QPointF centeredImageOrigin(const QRectF& r, const QSizeF& image, bool flipped)
{
    const qreal x = r.x() + (r.width() - image.width()) * 0.5;
    qreal y = r.y() + (r.height() - image.height()) * 0.5;
    if (flipped)
        y += image.height();
    // Truncated last, after the image height is added: an image 15 high in a rectangle 20 high at
    // y = 0 gives 2 (from 2.5), or 17 (from 17.5) when flipped.
    return {truncated(x), truncated(y)};
}

std::vector<QPointF> verticalTileOrigins(const QRectF& r, qreal imageHeight)
{
    std::vector<QPointF> origins;
    qreal y = r.y();
    do {
        origins.emplace_back(r.x(), y);
        // The height test in the loop condition stops an image without height from looping
        // forever. From y = 0, height 50 and tiles of 20 give 0, 20 and 40.
        y += imageHeight;
    } while (imageHeight > 0 && y < r.height());
    return origins;
}

std::array<ImagePiece, 3> tripartition(const QRectF& r, const QSizeF& image, qreal endWidth)
{
    const qreal e = endWidth;
    const qreal iw = image.width();
    const qreal ih = image.height();
    // With ends of 10, an image 30 wide stretched to 100 has a middle of 10 drawn 80 wide.
    const qreal middleSource = std::max<qreal>(0, iw - 2 * e);
    const qreal middleTarget = std::max<qreal>(0, r.width() - 2 * e);
    return {{
        {QRectF(0, 0, e, ih), QRectF(r.x(), r.y(), e, r.height())},
        {QRectF(e, 0, middleSource, ih), QRectF(r.x() + e, r.y(), middleTarget, r.height())},
        {QRectF(iw - e, 0, e, ih), QRectF(r.x() + r.width() - e, r.y(), e, r.height())},
    }};
}

QRectF packedRowSource(const QSizeF& image, int rows, int row)
{
    if (rows <= 0 || row < 1 || row > rows)
        return {};
    const qreal rowHeight = image.height() / rows;
    // Row 1 is topmost and so has the largest y: in a picture 60 high with three rows it starts at
    // 40, which flips to 0.
    return {0, rowHeight * (rows - row), image.width(), rowHeight};
}

QRectF packedRowSourceTopDown(const QSizeF& image, int rows, int row)
{
    return flipRect(packedRowSource(image, rows, row), image.height());
}

QRectF flipRect(const QRectF& r, qreal viewHeight)
{
    // The null rectangle of a row out of range stays null instead of being moved to y =
    // viewHeight.
    if (r.isNull())
        return r;
    return {r.x(), viewHeight - r.y() - r.height(), r.width(), r.height()};
}

} // namespace uikit
