/*
 * Paints a plain or textured rectangle with an optional outline, each setter asking for a repaint.
 */
#include "pdfedit/window/MFPSubView.h"

#include <QPainter>

namespace pdfedit {

MFPSubView::MFPSubView(QWidget* parent)
    : QWidget(parent)
{
}

void MFPSubView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void MFPSubView::setTexture(const uikit::Image& texture)
{
    m_texture = texture;
    update();
}

void MFPSubView::setBordered(bool bordered)
{
    m_bordered = bordered;
    update();
}

void MFPSubView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF bounds = rect();
    // An empty tile must not reach the loops: with a width of 0, x would never advance.
    if (!m_texture.isNull() && !m_texture.size().isEmpty()) {
        const QSizeF tile = m_texture.size();
        for (qreal y = 0; y < bounds.height(); y += tile.height())
            for (qreal x = 0; x < bounds.width(); x += tile.width())
                m_texture.draw(painter, QRectF(QPointF(x, y), tile));
    } else {
        painter.fillRect(bounds, m_backgroundColor);
    }
    if (m_bordered) {
        painter.setPen(Qt::black);
        // The one-pixel outline reaches one past the rectangle's size, so a width of 100 is drawn
        // as 99 to keep the right and bottom edges visible.
        painter.drawRect(bounds.adjusted(0, 0, -1, -1));
    }
}

} // namespace pdfedit
