#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <array>
#include <vector>

// Rectangle arithmetic of the hand-drawn controls. Rectangles are (x, y,
// width, height); whether y grows up or down is the caller's view's business,
// these functions only move numbers. "Far edge" is the edge at maximum y.
namespace uikit {

// The left edge moves right by `d`, the right edge stays.
QRectF moveRectLeft(const QRectF& r, qreal d);
// The edge at y moves by `d`, the far edge stays.
QRectF moveRectTop(const QRectF& r, qreal d);
// The far edge moves out by `d`.
QRectF moveRectBottom(const QRectF& r, qreal d);
// Keeps the far edge and sets the height.
QRectF moveRectTopToHeight(const QRectF& r, qreal height);
// (x, y + height).
QPointF leftBottomOfRect(const QRectF& r);
// `r` with dx taken off the left and right, dy off the top and bottom.
QRectF insetRect(const QRectF& r, qreal dx, qreal dy);

// `content` scaled to fit `container` with its aspect ratio kept (enlarged as
// well as reduced) and centred, relative to the container's origin. An empty
// container or content gives an empty rectangle.
QRectF fitRect(const QSizeF& container, const QSizeF& content);

// Where an image of `image` size composited at its natural size lands when
// centred in `r`: the point it is composited at, truncated. In a flipped view
// that point is the image's lower-left corner as seen on screen, so it lies
// one image height below the top-left corner.
QPointF centeredImageOrigin(const QRectF& r, const QSizeF& image, bool flipped);

// The points of a vertical tiling of `r` by an image `imageHeight` high:
// (x, y), (x, y + imageHeight), ... while the next y is below r.height(). At
// least one tile; an image without height gives exactly one.
std::vector<QPointF> verticalTileOrigins(const QRectF& r, qreal imageHeight);

struct ImagePiece {
    QRectF source; // in the image, in points
    QRectF target; // in the view
    bool operator==(const ImagePiece&) const = default;
};

// Three-part stretch of an image of `image` size into `r`: the two ends keep
// `endWidth` and stretch vertically, the middle stretches both ways. A middle
// narrower than nothing (image or target too narrow) becomes empty.
std::array<ImagePiece, 3> tripartition(const QRectF& r, const QSizeF& image, qreal endWidth);

// Source rectangle of row `row` (1 = topmost) of a picture of `image` size
// cut into `rows` equal horizontal rows, in the picture's own y-up
// coordinates. Rows out of range, or no rows at all, give an empty rectangle.
QRectF packedRowSource(const QSizeF& image, int rows, int row);

// The same rectangle in y-down image coordinates (what a painter draws from).
QRectF packedRowSourceTopDown(const QSizeF& image, int rows, int row);

// A rectangle of a y-up view of height `viewHeight` in the painter's y-down
// coordinates, and back (the map is its own inverse).
QRectF flipRect(const QRectF& r, qreal viewHeight);

// Converts toward zero, as the drawing helpers place images on whole points.
inline qreal truncated(qreal v)
{
    return static_cast<qreal>(static_cast<long long>(v));
}

} // namespace uikit
