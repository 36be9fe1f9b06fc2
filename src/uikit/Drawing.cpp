/*
 * Draws images, fills and lines given in a view's coordinates onto a QPainter whose y grows down.
 * Most Canvas methods work out a rectangle in the view, pass it through toPainter() and leave the
 * pixels to Image::draw(); the drawInFlippedVeiw() pair skips that mapping and takes painter
 * coordinates directly. PackedImage picks one row out of a stacked picture with the Geometry
 * helpers and draws it through a Canvas.
 */
#include "uikit/Drawing.h"

#include "uikit/Geometry.h"

#include <QPainterPath>

namespace uikit {

QPainter::CompositionMode compositionMode(Operation operation)
{
    return operation == Operation::Copy ? QPainter::CompositionMode_Source : QPainter::CompositionMode_SourceOver;
}

QRectF Canvas::toPainter(const QRectF& r) const
{
    return m_flipped ? r : flipRect(r, m_height);
}

QPainterPath Canvas::toPainter(const QPainterPath& path) const
{
    if (m_flipped)
        return path;
    // QTransform applies the last added operation to a point first, so y is negated and then
    // shifted: in a view 100 high, y = 10 becomes 90. Swapping the two calls would give -110.
    QTransform flip;
    flip.translate(0, m_height);
    flip.scale(1, -1);
    return flip.map(path);
}

void Canvas::composite(const Image& image, const QPointF& p, Operation operation, qreal fraction)
{
    // In a flipped view an image 16 high at p.y = 40 covers y 24 to 40. The empty source rectangle
    // passed below stands for the whole image.
    const QSizeF size = image.size();
    // The lower-left corner on screen is at p: y - h in a flipped view, y + h upward otherwise.
    const QRectF r = m_flipped ? QRectF(p.x(), p.y() - size.height(), size.width(), size.height())
                               : QRectF(p.x(), p.y(), size.width(), size.height());
    image.draw(m_painter, toPainter(r), QRectF(), fraction, compositionMode(operation));
}

void Canvas::drawImage(const Image& image, const QRectF& r, const QRectF& source, Operation operation, qreal fraction)
{
    image.draw(m_painter, toPainter(r), source, fraction, compositionMode(operation));
}

void Canvas::drawInRect(const Image& image, const QRectF& r)
{
    // Only the position is truncated, the size stays as given. In a flipped view y = 0.5 with
    // height 10 has its lower edge at 10.5, cut to 10, so the image covers 0 to 10.
    const qreal x = truncated(r.x());
    const qreal lowerLeft = truncated(r.y() + r.height());
    const QRectF target = m_flipped ? QRectF(x, lowerLeft - r.height(), r.width(), r.height())
                                    : QRectF(x, lowerLeft, r.width(), r.height());
    drawImage(image, target);
}

void Canvas::drawTileInRect(const Image& image, const QRectF& r)
{
    for (const QPointF& origin : verticalTileOrigins(r, image.height()))
        composite(image, origin);
}

void Canvas::drawInCenter(const Image& image, const QRectF& r, Operation operation)
{
    // The origin has to be computed for the same orientation as the canvas, because composite()
    // takes the lower-left corner on screen.
    composite(image, centeredImageOrigin(r, image.size(), m_flipped), operation);
}

void Canvas::drawInFlippedVeiw(const Image& image, const QRectF& r, Operation operation, qreal fraction)
{
    // Each number is truncated by itself, so a width or height below 1 becomes 0 and Image::draw()
    // then draws nothing.
    const QRectF target(truncated(r.x()), truncated(r.y()), truncated(r.width()), truncated(r.height()));
    image.draw(m_painter, target, QRectF(), fraction, compositionMode(operation));
}

void Canvas::drawFitInFlippedVeiw(const Image& image, const QRectF& r, Operation operation, qreal fraction)
{
    // fitRect() answers relative to the container's origin, so the result is moved to where r
    // lies.
    const QRectF fitted = fitRect(r.size(), image.size()).translated(r.topLeft());
    if (!fitted.isEmpty())
        drawInFlippedVeiw(image, fitted, operation, fraction);
}

void Canvas::drawInFlippedVeiw(const Image& image, const QPointF& p, Operation operation)
{
    const QRectF target(QPointF(truncated(p.x()), truncated(p.y())), image.size());
    image.draw(m_painter, target, QRectF(), 1.0, compositionMode(operation));
}

void Canvas::drawWithTripartionInRect(const Image& image, const QRectF& r, qreal endWidth)
{
    // A middle piece whose target has no width is dropped by Image::draw().
    for (const ImagePiece& piece : tripartition(r, image.size(), endWidth))
        drawImage(image, piece.target, piece.source, Operation::Copy);
}

void Canvas::fillRect(const QRectF& r, const QColor& color)
{
    m_painter.fillRect(toPainter(r), color);
}

void Canvas::fillPath(const QPainterPath& path, const QColor& color)
{
    // Saving and restoring keeps the antialiasing hint from reaching later drawing with the same
    // painter.
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.fillPath(toPainter(path), color);
    m_painter.restore();
}

void Canvas::strokePath(const QPainterPath& path, const QColor& color, qreal width)
{
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.strokePath(toPainter(path), QPen(color, width));
    m_painter.restore();
}

void Canvas::drawLine(const QPointF& from, const QPointF& to, const QColor& color, qreal width)
{
    m_painter.save();
    // The flat cap ends the line exactly at its end points; a square cap would lengthen it by half
    // the width at both ends.
    m_painter.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap));
    m_painter.drawLine(toPainter(from), toPainter(to));
    m_painter.restore();
}

QSizeF PackedImage::rowSize() const
{
    if (m_numOfRow <= 0)
        return {};
    return {m_image.width(), m_image.height() / m_numOfRow};
}

void PackedImage::compositeRow(Canvas& canvas, int row, const QPointF& at, Operation operation) const
{
    const QRectF source = packedRowSourceTopDown(m_image.size(), m_numOfRow, row);
    if (source.isEmpty())
        return;
    const QRectF lowerLeftAt = canvas.isFlipped()
        ? QRectF(at.x(), at.y() - source.height(), source.width(), source.height())
        : QRectF(at.x(), at.y(), source.width(), source.height());
    canvas.drawImage(m_image, lowerLeftAt, source, operation);
}

void PackedImage::drawRow(
    Canvas& canvas, int row, const QRectF& toRect, const QRectF& fromRect, Operation operation) const
{
    const QRectF whole = packedRowSourceTopDown(fromRect.size(), m_numOfRow, row);
    // A row out of range must stop here: Image::draw() takes an empty source for the whole image
    // and would paint all rows into toRect.
    if (whole.isEmpty())
        return;
    // fromRect.height() is the height of all rows together: 60 with three rows makes row 2 the
    // strip from y = 20 to 40.
    canvas.drawImage(m_image, toRect, QRectF(fromRect.x(), whole.y(), fromRect.width(), whole.height()), operation);
}

} // namespace uikit
