/*
 * Paints a frame of named images behind the pages and announces page switches. Selecting a page
 * runs the optional search preparer, posts the notification and then hands the switch to TabView,
 * in that order. MFPModeTabView turns both off: its constructor passes false for the
 * announcements, and its paint handler is empty.
 */
#include "uikit/FramedTabView.h"

#include "platform/foundation/NotificationCenter.h"
#include "uikit/Drawing.h"
#include "uikit/Image.h"

#include <QPainter>

namespace uikit {

FramedTabView::FramedTabView(QWidget* parent)
    : FramedTabView(true, parent)
{
}

FramedTabView::FramedTabView(bool announcesSwitches, QWidget* parent)
    : TabView(parent)
    , m_announcesSwitches(announcesSwitches)
    , m_lineColor(Qt::gray)
{
}

void FramedTabView::setTopLineColor(const QColor& color)
{
    m_lineColor = color;
    update();
}

void FramedTabView::selectTabViewItemAtIndex(int index)
{
    if (m_announcesSwitches) {
        bool easySearchEnabled = true;
        if (index == 3) {
            // The preparer is optional, and calling an empty std::function would throw.
            if (m_prepareSearchView)
                m_prepareSearchView();
            easySearchEnabled = false;
        }
        // Posted at each call, even when the index is already selected, and before TabView changes
        // the page.
        platform::NotificationCenter::defaultCenter().post(
            kEasySearchEnabledNotification, this, {{"enabled", easySearchEnabled ? 1 : 0}});
    }
    TabView::selectTabViewItemAtIndex(index);
}

void FramedTabView::paintEvent(QPaintEvent* event)
{
    TabView::paintEvent(event);
    QPainter painter(this);
    Canvas canvas(painter, /*flipped=*/true, height());
    const qreal x = 0, y = 0, W = width(), H = height();

    // Later images cover earlier ones: the middle is stretched over the whole view, the sides go
    // over it, then the bottom strip, then its corners. An image that cannot be found has size 0
    // and draws nothing.
    canvas.drawInRect(Image::named("BackGround_Center_Middle"), QRectF(x, y, W, H));
    const Image centerLeft = Image::named("BackGround_Center_Left");
    canvas.drawInRect(centerLeft, QRectF(x, y, centerLeft.width(), H));
    const Image centerRight = Image::named("BackGround_Center_Right");
    canvas.drawInRect(centerRight, QRectF(x + W - centerRight.width(), y, centerRight.width(), H));

    const Image underMiddle = Image::named("BackGround_Under_Middle");
    const qreal u = underMiddle.height();
    // The bottom strip's height sets the top of both corners too: a view 200 high with a strip of
    // 20 puts them at y = 180.
    const qreal yu = y + H - u;
    canvas.drawInRect(underMiddle, QRectF(x, yu, W, u));
    const Image underLeft = Image::named("BackGround_Under_Left");
    canvas.drawInRect(underLeft, QRectF(QPointF(x, yu), underLeft.size()));
    const Image underRight = Image::named("BackGround_Under_Right");
    canvas.drawInRect(underRight, QRectF(QPointF(x + W - underRight.width(), yu), underRight.size()));

    canvas.fillRect(QRectF(x, y, W, 1), m_lineColor);
    canvas.fillRect(QRectF(x, y + 1, W, 1), Qt::white);
}

MFPModeTabView::MFPModeTabView(QWidget* parent)
    : FramedTabView(false, parent)
{
}

// Left empty on purpose of the override: calling the base class here would bring back the frame
// and the top lines.
void MFPModeTabView::paintEvent(QPaintEvent*)
{
}

} // namespace uikit
