/*
 * Shows the table view's focused page inside a scroll area, at the zoom held by the
 * PhotoZoomModel. A new page, a zoom step and a resized viewport all go through setZoom, which
 * sizes the widget and places the scroll bars, while scheduleRedraw gathers the repaints. redraw
 * also switches the drag mode that the mouse handlers test. setTableView has to be called before
 * setFilePath, which does nothing without a table.
 */
#include "pdfedit/window/MFPPDFEditPhotoView.h"

#include "pdfedit/grid/QECImagePageTableView.h"
#include "pdfedit/window/MFPCursorManager.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace pdfedit {

MFPPDFEditPhotoView::MFPPDFEditPhotoView(QScrollArea* scroller)
    : m_scroller(scroller)
{
    setObjectName(QStringLiteral("oPhotoView"));
    m_scroller->setWidgetResizable(false);
    m_scroller->setAlignment(Qt::AlignCenter);
    // From here on the scroll area owns this widget and deletes it with itself.
    m_scroller->setWidget(this);
    // A new size of the visible part lays the page out again at its zoom.
    m_scroller->viewport()->installEventFilter(this);
}

QRectF MFPPDFEditPhotoView::visibleRect() const
{
    const QPointF origin(m_scroller->horizontalScrollBar()->value(), m_scroller->verticalScrollBar()->value());
    // In the widget's coordinates, cut to its own rectangle because the viewport can be larger
    // than the page.
    return QRectF(origin, QSizeF(m_scroller->viewport()->size())).intersected(QRectF(rect()));
}

void MFPPDFEditPhotoView::setFilePath(const QString& path)
{
    if (!m_tableView)
        return;
    const float angle = m_tableView->focusedImageAngle();
    const int page = m_tableView->focusedPageNum();
    // The path alone is not enough: after a turn it is the same while the angle differs, and the
    // old picture would stay.
    if (path == m_path && angle == m_angle && page == m_page)
        return;
    m_path = path;
    m_angle = angle;
    m_page = page;
    m_photo = path.isEmpty() ? QImage() : m_tableView->focusedPhotoImage();
    m_model.setPictureSize(m_photo.isNull() ? QSizeF() : QSizeF(m_photo.size()));
    // The zoom carries over from page to page; only the layout is worked out again for the new
    // picture.
    setZoom(m_model.zoom(), true);
    m_model.forgetDrawSize();
}

bool MFPPDFEditPhotoView::setZoomIn()
{
    // changed tells whether this step altered the zoom, further whether another step that way
    // remains.
    const PhotoZoomModel::Step step = m_model.zoomIn(rect());
    if (step.changed)
        setZoom(m_model.zoom(), true);
    return step.further;
}

bool MFPPDFEditPhotoView::setZoomOut()
{
    const PhotoZoomModel::Step step = m_model.zoomOut(rect());
    if (step.changed)
        setZoom(m_model.zoom(), true);
    return step.further;
}

void MFPPDFEditPhotoView::setPhotoFit(bool fit)
{
    if (fit) {
        // The resize comes first because rect() in the next call must already have the viewport's
        // size.
        resize(m_scroller->viewport()->size());
        m_model.setFit(true, rect());
        scheduleRedraw();
        return;
    }
    m_model.setFit(false, rect());
}

void MFPPDFEditPhotoView::setZoom(float zoom, bool needsDisplay)
{
    // The visible part and the old size are read before the resize, which changes the values both
    // come from.
    const QRectF visible = visibleRect();
    const QSizeF oldSize = size();
    const QSizeF newSize = m_model.layout(zoom, visible.size(), QSizeF(m_scroller->viewport()->size()));
    resize(newSize.toSize());
    const QPointF scroll = centreKeepingOrigin(visible.topLeft(), oldSize, newSize);
    // The bars are set after the resize, since their ranges follow the widget's size and setValue
    // cuts a value to the range.
    m_scroller->horizontalScrollBar()->setValue(int(scroll.x()));
    m_scroller->verticalScrollBar()->setValue(int(scroll.y()));
    if (needsDisplay)
        scheduleRedraw();
}

void MFPPDFEditPhotoView::scheduleRedraw()
{
    // Requests made while one is waiting share its redraw, so a burst of changes repaints once.
    if (m_redrawPending)
        return;
    m_redrawPending = true;
    QTimer::singleShot(10, this, [this] {
        // A direct call of redraw clears the flag in the meantime, and the timer then has nothing
        // left to do.
        if (m_redrawPending)
            redraw();
    });
}

void MFPPDFEditPhotoView::redraw()
{
    m_redrawPending = false;
    update();
    // A range above 0 means that part of the page lies outside the viewport and can be dragged
    // into view.
    const bool scrollers =
        m_scroller->horizontalScrollBar()->maximum() > 0 || m_scroller->verticalScrollBar()->maximum() > 0;
    MFPCursorManager& cursors = MFPCursorManager::sharedManager();
    if (scrollers) {
        m_grabMode = true;
        // The arrow comes back only on leaving the drag mode, so a page that always fitted never
        // touches the cursor.
        cursors.setCursor(MFPCursorManager::kGrabCursor, this);
    } else if (m_grabMode) {
        m_grabMode = false;
        cursors.setCursor(0, this);
    }
}

void MFPPDFEditPhotoView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::gray);
    if (m_photo.isNull())
        return;
    m_lastDrawRect = m_model.drawRect(rect());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(m_lastDrawRect, m_photo);
}

void MFPPDFEditPhotoView::mousePressEvent(QMouseEvent* event)
{
    m_dragStart = event->globalPosition();
    if (m_grabMode)
        MFPCursorManager::sharedManager().setCursor(MFPCursorManager::kGrabbingCursor, this);
}

void MFPPDFEditPhotoView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_grabMode || !(event->buttons() & Qt::LeftButton))
        return;
    // Global positions are needed because scrolling moves this widget under the pointer, which
    // would distort local ones.
    const QPointF delta = event->globalPosition() - m_dragStart;
    m_dragStart = event->globalPosition();
    QScrollBar* horizontal = m_scroller->horizontalScrollBar();
    QScrollBar* vertical = m_scroller->verticalScrollBar();
    // The bar runs against the pointer: a move of 10 to the right takes it from 50 to 40, and the
    // page follows the hand.
    horizontal->setValue(horizontal->value() - int(delta.x()));
    vertical->setValue(vertical->value() - int(delta.y()));
}

void MFPPDFEditPhotoView::mouseReleaseEvent(QMouseEvent*)
{
    if (m_grabMode)
        MFPCursorManager::sharedManager().setCursor(MFPCursorManager::kGrabCursor, this);
}

void MFPPDFEditPhotoView::mouseDoubleClickEvent(QMouseEvent*)
{
    // The signal leaves after this handler has returned. With this view as the timer's context, it
    // is dropped if the view is gone by then.
    QTimer::singleShot(100, this, [this] { Q_EMIT requireThumbnailMode(); });
}

bool MFPPDFEditPhotoView::eventFilter(QObject* watched, QEvent* event)
{
    // The layout uses the viewport's size at the time the timer fires. The filter returns false,
    // so the scroll area still handles the resize itself.
    if (watched == m_scroller->viewport() && event->type() == QEvent::Resize && isVisible())
        QTimer::singleShot(100, this, [this] { setZoom(m_model.zoom(), true); });
    return false;
}

} // namespace pdfedit
