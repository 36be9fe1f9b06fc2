/*
 * Frameless boxes, two of which paint a colour while the third reports its resizes. The colour,
 * tile and corner setters store the value and schedule a repaint, so painting works from the
 * latest state. The third box adds no painting and only posts a notification.
 */
#include "uikit/Boxes.h"

#include "platform/foundation/NotificationCenter.h"
#include "uikit/BGView.h"
#include "uikit/Drawing.h"
#include "uikit/Paths.h"

#include <QPainter>

namespace uikit {

ColorBox::ColorBox(QWidget* parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
}

void ColorBox::setBackButtonViews(BGView* backBtnBG, BGView* backBtnAreaOverLine)
{
    // Either view may be null and is then skipped. The second keeps the colour it already has.
    if (backBtnBG) {
        backBtnBG->setFill(true);
        backBtnBG->setBackgroundColor(QColor(202, 204, 208));
    }
    if (backBtnAreaOverLine)
        backBtnAreaOverLine->setFill(true);
}

void ColorBox::setFillColor(const QColor& color)
{
    m_fillColor = color;
    update();
}

void ColorBox::setTileImage(const Image& image)
{
    m_tile = image;
    update();
}

void ColorBox::setCorner(qreal corner)
{
    m_corner = corner;
    update();
}

void ColorBox::paintEvent(QPaintEvent* event)
{
    // A default QColor is invalid, so a box whose colour was never set gets no fill.
    if (m_tile.isNull() && m_fillColor.isValid()) {
        QPainter painter(this);
        Canvas canvas(painter, /*flipped=*/false, height());
        const QRectF bounds(0, 0, width(), height());
        if (m_corner != 0)
            canvas.fillPath(roundRect(bounds, m_corner), m_fillColor);
        else
            canvas.fillRect(bounds, m_fillColor);
    }
    QFrame::paintEvent(event);
}

SeparatorBox::SeparatorBox(QWidget* parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
}

void SeparatorBox::setFillColor(const QColor& color)
{
    m_fillColor = color;
    update();
}

void SeparatorBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_fillColor);
}

MFPSubRightBox::MFPSubRightBox(QWidget* parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
}

void MFPSubRightBox::resizeEvent(QResizeEvent* event)
{
    // The base class handles the resize before the notification goes out.
    QFrame::resizeEvent(event);
    platform::NotificationCenter::defaultCenter().post(kRightSubViewResizedNotification, this);
}

} // namespace uikit
