/*
 * Shows the grid model in a widget and gives the model the window services it asks for, such as
 * repaints, tool tips, delayed work, menus and drags. The model counts y upwards from the bottom
 * and Qt downwards from the top, so rectangles and points are flipped with the model's frame
 * height where they cross. A model change goes out through syncFromModel() before repainting, and
 * scrolling comes back through syncToModel(); m_syncing keeps the first from setting off the
 * second.
 */
#include "pictureview/mfpPicView.h"

#include "pictureview/PicGridArtwork.h"
#include "pictureview/PicGridInput.h"
#include "pictureview/mfpPicScrollView.h"

#include <QApplication>
#include <QDrag>
#include <QHelpEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <cmath>

namespace pictureview {

mfpPicView::mfpPicView(QWidget* parent)
    : QWidget(parent)
{
    // Qt then skips clearing the background; this holds because render() fills the whole painted
    // area with white first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (const QSizeF box = PicGridArtwork::checkBoxSize(); !box.isEmpty())
        m_model.setCheckBoxSize(box);
    m_model.initWithFrame(QRectF(0, 0, 100, 100));
    m_model.setInScrollView(false);

    m_input = PicGridInput::attach(this, m_model);
}

mfpPicView::~mfpPicView()
{
    // From here on the model's calls to draw do nothing, as the members are destroyed after this
    // body has run.
    m_closing = true;
}

void mfpPicView::display()
{
    if (m_closing)
        return;
    syncFromModel();
    repaint();
}

void mfpPicView::setNeedsDisplay(const QRectF& rect)
{
    if (m_closing)
        return;
    syncFromModel();
    update(toWidgetRect(rect));
}

std::int32_t mfpPicView::addToolTip(const QRectF& rect, const QString& text)
{
    return m_toolTips.add(rect, text);
}

void mfpPicView::removeToolTip(std::int32_t tag)
{
    m_toolTips.remove(tag);
}

void mfpPicView::removeAllToolTips()
{
    m_toolTips.clear();
}

void mfpPicView::beep()
{
    QApplication::beep();
}

bool mfpPicView::canDraw()
{
    return !m_closing && isVisible() && window() && window()->isVisible();
}

bool mfpPicView::isWindowVisible()
{
    return !m_closing && window() && window()->isVisible();
}

bool mfpPicView::isFlushWindowDisabled()
{
    return window() && !window()->updatesEnabled();
}

void mfpPicView::setFlushWindowDisabled(bool disabled)
{
    if (window())
        window()->setUpdatesEnabled(!disabled);
}

void mfpPicView::runLater(int ms, std::function<void()> work)
{
    // With this widget as context, Qt drops the pending work if the widget is destroyed first.
    QTimer::singleShot(ms, this, std::move(work));
}

void mfpPicView::runDrag(QDrag& drag)
{
    drag.exec(Qt::CopyAction);
}

QAction* mfpPicView::runMenu(QMenu& menu, const QPoint& at)
{
    return menu.exec(at);
}

mfpPicScrollView* mfpPicView::scrollView() const
{
    // A scroll area's widget sits in its viewport.
    QWidget* viewport = parentWidget();
    return viewport ? qobject_cast<mfpPicScrollView*>(viewport->parentWidget()) : nullptr;
}

QRect mfpPicView::toWidgetRect(const QRectF& r) const
{
    // With a frame 500 high, a grid rectangle at y 100 of height 50 gets the widget y 500 - 100 -
    // 50 = 350. Rounding goes outwards, so no partly covered pixel is left out.
    const double height = m_model.frame().height();
    return QRectF(r.x(), height - r.y() - r.height(), r.width(), r.height()).toAlignedRect();
}

void mfpPicView::syncFromModel()
{
    if (m_syncing)
        return;
    // setValue() below can scroll the area, which calls syncToModel(); the flag makes that call
    // return before it overwrites the visible part being applied.
    m_syncing = true;
    const QSize size(int(std::ceil(m_model.frame().width())), int(std::ceil(m_model.frame().height())));
    if (this->size() != size)
        resize(size);
    if (mfpPicScrollView* scroll = scrollView()) {
        const QRectF visible = m_model.visibleRect();
        const int top = int(std::lround(m_model.frame().height() - visible.y() - visible.height()));
        scroll->verticalScrollBar()->setValue(top);
    }
    m_syncing = false;
}

void mfpPicView::syncToModel()
{
    if (m_syncing)
        return;
    mfpPicScrollView* scroll = scrollView();
    if (!scroll)
        return;
    const QSize viewport = scroll->viewport()->size();
    const double height = m_model.frame().height();
    const double top = scroll->verticalScrollBar()->value();
    // The reverse of syncFromModel: height 1000, scroll value 300 and a viewport 400 high give a y
    // of 300.
    m_model.setVisibleRect(QRectF(0, height - top - viewport.height(), viewport.width(), viewport.height()));
}

QImage mfpPicView::render(const QRect& widgetRect)
{
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels: a 100 by 50 area at ratio 2 gives a 200 by 100 image, still drawn in
    // widget units.
    QImage canvas(widgetRect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.translate(-widgetRect.topLeft());
    const double height = m_model.frame().height();
    const QRectF dirty(
        widgetRect.x(), height - widgetRect.y() - widgetRect.height(), widgetRect.width(), widgetRect.height());
    m_model.drawRect(painter, dirty);
    return canvas;
}

void mfpPicView::paintEvent(QPaintEvent* event)
{
    const QRect area = event->rect();
    const QImage canvas = render(area);
    QPainter(this).drawImage(area.topLeft(), canvas);
}

bool mfpPicView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QPointF point(help->pos().x(), m_model.frame().height() - help->pos().y());
        if (const auto tip = m_toolTips.at(point)) {
            QToolTip::showText(help->globalPos(), tip->second, this, toWidgetRect(tip->first));
            return true;
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

} // namespace pictureview
