#pragma once

#include "uikit/Image.h"

#include <QPainter>
#include <QPointF>
#include <QRectF>

namespace uikit {

// Compositing operations of the hand-drawn controls.
enum class Operation {
    Copy, // replaces the destination, transparency included
    SourceOver, // blends over it
};

QPainter::CompositionMode compositionMode(Operation operation);

// A painter seen through a view's coordinates: flipped views (controls, tab
// views) have y growing down like the painter; plain views have y growing up
// from their lower edge, and are flipped here, once, on the way to the painter.
class Canvas {
public:
    Canvas(QPainter& painter, bool flipped, qreal viewHeight)
        : m_painter(painter)
        , m_flipped(flipped)
        , m_height(viewHeight)
    {
    }

    QPainter& painter() { return m_painter; }
    bool isFlipped() const { return m_flipped; }
    qreal height() const { return m_height; }

    // A rectangle of the view in the painter's coordinates.
    QRectF toPainter(const QRectF& r) const;

    // Draws the whole image at its natural size with its lower-left corner as
    // seen on screen at `p`.
    void composite(
        const Image& image, const QPointF& p, Operation operation = Operation::SourceOver, qreal fraction = 1.0);
    // Draws `source` (picture points, y down) of the image scaled into `r`.
    void drawImage(const Image& image, const QRectF& r, const QRectF& source = QRectF(),
        Operation operation = Operation::SourceOver, qreal fraction = 1.0);

    // The image fills `r`: composited at (trunc x, trunc(y + h)) at the size of `r`.
    void drawInRect(const Image& image, const QRectF& r);
    // Vertical tiling from (x, y), at least once (verticalTileOrigins).
    void drawTileInRect(const Image& image, const QRectF& r);
    // Natural size, centred, at a truncated position.
    void drawInCenter(const Image& image, const QRectF& r, Operation operation);
    // Scaled upright into the truncated rectangle.
    void drawInFlippedVeiw(const Image& image, const QRectF& r, Operation operation, qreal fraction);
    void drawFitInFlippedVeiw(const Image& image, const QRectF& r, Operation operation, qreal fraction);
    // Natural size with its top-left corner at the truncated point, full opacity.
    void drawInFlippedVeiw(const Image& image, const QPointF& p, Operation operation);
    // Three-part stretch, each piece with the copy operation.
    void drawWithTripartionInRect(const Image& image, const QRectF& r, qreal endWidth);

    void fillRect(const QRectF& r, const QColor& color);
    void fillPath(const QPainterPath& path, const QColor& color);
    void strokePath(const QPainterPath& path, const QColor& color, qreal width);
    void drawLine(const QPointF& from, const QPointF& to, const QColor& color, qreal width = 1.0);

private:
    QPointF toPainter(const QPointF& p) const { return m_flipped ? p : QPointF(p.x(), m_height - p.y()); }
    QPainterPath toPainter(const QPainterPath& path) const;

    QPainter& m_painter;
    bool m_flipped;
    qreal m_height;
};

// A picture holding several same-sized states stacked in rows, row 1 on top.
class PackedImage {
public:
    PackedImage() = default;
    PackedImage(Image image, int rows)
        : m_image(std::move(image))
        , m_numOfRow(rows)
    {
    }
    static PackedImage named(const QString& name, int rows) { return {Image::named(name), rows}; }

    void setNumOfRow(int rows) { m_numOfRow = rows; }
    int numOfRow() const { return m_numOfRow; }
    const Image& image() const { return m_image; }
    // Size of one row.
    QSizeF rowSize() const;

    void compositeRow(Canvas& canvas, int row, const QPointF& at, Operation operation) const;
    void drawRow(Canvas& canvas, int row, const QRectF& toRect, const QRectF& fromRect, Operation operation) const;

private:
    Image m_image;
    int m_numOfRow = 1;
};

} // namespace uikit
