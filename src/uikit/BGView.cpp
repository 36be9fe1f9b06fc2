/*
 * Paints a backdrop either from three pictures side by side or from a stack of fill, tile and
 * single picture. The setters store what they accept and schedule a repaint, and paintEvent picks
 * the mode each time from what is then set. threePartBackground only computes rectangles;
 * paintEvent pairs them with pictures by position, so their order matters.
 */
#include "uikit/BGView.h"

#include "uikit/Drawing.h"
#include "uikit/Geometry.h"

#include <QPainter>

namespace uikit {

std::vector<QRectF> threePartBackground(
    qreal viewWidth, qreal viewHeight, qreal leftWidth, qreal centerWidth, qreal rightWidth)
{
    std::vector<QRectF> pieces;
    pieces.emplace_back(0, 0, leftWidth, viewHeight);
    qreal x = truncated(leftWidth);
    if (centerWidth > 0) {
        while (viewWidth - rightWidth > x) {
            // Centre pieces are not clipped. With a view of 100, sides of 10 and a centre of 30
            // they start at 10, 40 and 70; the last runs on under the right piece at 90, which
            // comes later in the list and so is drawn over it.
            pieces.emplace_back(x, 0, centerWidth, viewHeight);
            x = truncated(x + centerWidth);
        }
    }
    pieces.emplace_back(viewWidth - rightWidth, 0, rightWidth, viewHeight);
    return pieces;
}

BGView::BGView(QWidget* parent)
    : QWidget(parent)
{
}

void BGView::setImage(const Image& image)
{
    m_image = image;
    update();
}

void BGView::setImageLeft(const Image& left, const Image& center, const Image& right)
{
    m_leftImage = left;
    m_centerImage = center;
    m_rightImage = right;
    update();
}

void BGView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void BGView::setTileImage(const Image& image)
{
    if (image.isNull())
        return;
    m_tileImage = image;
    update();
}

void BGView::setFill(bool fill)
{
    m_bFill = fill;
    update();
}

void BGView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Canvas canvas(painter, /*flipped=*/false, height());
    const QRectF bounds(0, 0, width(), height());
    if (!m_leftImage.isNull() && !m_centerImage.isNull() && !m_rightImage.isNull()) {
        const auto pieces =
            threePartBackground(width(), height(), m_leftImage.width(), m_centerImage.width(), m_rightImage.width());
        for (size_t i = 0; i < pieces.size(); ++i) {
            const Image& image = i == 0 ? m_leftImage : i + 1 == pieces.size() ? m_rightImage : m_centerImage;
            canvas.drawImage(image, pieces[i], QRectF(), Operation::Copy);
        }
        // Fill, tile and single picture belong to the other mode and are not drawn here.
        return;
    }
    if (m_bFill)
        canvas.fillRect(bounds, m_backgroundColor);
    if (!m_tileImage.isNull())
        canvas.drawTileInRect(m_tileImage, bounds);
    if (!m_image.isNull())
        canvas.composite(m_image, QPointF(0, 0), Operation::Copy);
}

} // namespace uikit
