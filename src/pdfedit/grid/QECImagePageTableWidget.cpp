/*
 * Connects a scroll area to the page grid it owns: events are shifted by the scroll position and
 * passed in, and the grid's signals come back as repaints, scrolling, focus changes and drag
 * requests. A drag lives as long as m_dragData: startDrag creates it, followDrag tracks the
 * pointer, and endDrag drops or cancels. While it lasts, mouse moves, releases and keys go to the
 * drag instead of the grid's ordinary handling. Showing and hiding the widget decides whether the
 * grid answers add and delete requests.
 */
#include "pdfedit/grid/QECImagePageTableWidget.h"

#include "pdfedit/grid/QECObjectRegistry.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>

namespace pdfedit {

namespace {

// Newline is the separator, so an identity must not contain one or decodeIdentities would split it
// in two.
QByteArray encodeIdentities(const QStringList& identities)
{
    return identities.join(QLatin1Char('\n')).toUtf8();
}

// Skipping empty parts makes empty data decode to an empty list rather than a list holding one
// empty string.
QStringList decodeIdentities(const QByteArray& data)
{
    return QString::fromUtf8(data).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The keys the grid answers itself, before any shortcut of the window sees them.
bool isGridKey(const QKeyEvent& event)
{
    const bool control = event.modifiers() & Qt::ControlModifier;
    return event.key() == Qt::Key_Space || (control && event.key() == Qt::Key_A);
}

} // namespace

QECImagePageTableWidget::QECImagePageTableWidget(bool singleRow, QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_grid(singleRow)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    // A single row scrolls sideways only and a full grid up and down only, so the other bar stays
    // hidden.
    setHorizontalScrollBarPolicy(singleRow ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(singleRow ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    connect(&m_grid, &QECTableView::needsDisplay, viewport(), qOverload<>(&QWidget::update));
    connect(&m_grid, &QECTableView::frameSizeChanged, this, [this] { updateGeometryOfGrid(); });
    connect(&m_grid, &QECTableView::scrollRequested, this, [this](QPointF origin) {
        horizontalScrollBar()->setValue(int(origin.x()));
        verticalScrollBar()->setValue(int(origin.y()));
    });
    connect(&m_grid, &QECTableView::focusRequested, this, [this] { setFocus(Qt::OtherFocusReason); });
    connect(&m_grid, &QECImageTableView::dragRequested, this, &QECImagePageTableWidget::startDrag);
}

// With the vertical bar at 300 and the horizontal one at 0, the viewport point (10, 20) is the
// grid point (10, 320).
QPointF QECImagePageTableWidget::toGrid(const QPointF& p) const
{
    return p + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QPointF QECImagePageTableWidget::toViewport(const QPointF& p) const
{
    return p - QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void QECImagePageTableWidget::updateGeometryOfGrid()
{
    const QSize shown = viewport()->size();
    const QSizeF frame = m_grid.frameSize();
    horizontalScrollBar()->setPageStep(shown.width());
    verticalScrollBar()->setPageStep(shown.height());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    // The range is the part of the grid that doesn't fit: a height of 1000.4 rounds up to 1001
    // and, in a viewport 600 high, gives 0 to 401. A grid smaller than the viewport gives 0 to 0.
    horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(frame.width())) - shown.width()));
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(frame.height())) - shown.height()));
    // Comes after the ranges, since setRange may pull the scroll values back and toGrid reads
    // them.
    m_grid.setVisibleRect(QRectF(toGrid(QPointF(0, 0)), QSizeF(shown)));
    viewport()->update();
}

bool QECImagePageTableWidget::event(QEvent* event)
{
    // Accepting the override makes Qt deliver the key as an ordinary key press, which reaches
    // keyPressEvent, instead of firing a shortcut.
    if (event->type() == QEvent::ShortcutOverride && isGridKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

void QECImagePageTableWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    // The painter moves by the negative offset so the grid can draw in its own coordinates; the
    // dirty rectangle moves the opposite way to match.
    const QPointF offset = toGrid(QPointF(0, 0));
    painter.translate(-offset);
    m_grid.draw(painter, QRectF(event->rect()).translated(offset));
    if (isDragging()) {
        // The mark stays visible over the dragged image.
        const QPointF corner = toGrid(m_pointer) - QPointF(m_dragImage.width() / 2.0, m_dragImage.height() / 2.0);
        painter.drawImage(corner, m_dragImage);
        m_grid.drawDropMark(painter);
    }
}
void QECImagePageTableWidget::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateGeometryOfGrid();
}

// Repaints the whole viewport rather than shifting its pixels, so a dragged image stays under the
// pointer while the pages move beneath it.
void QECImagePageTableWidget::scrollContentsBy(int, int)
{
    m_grid.setVisibleRect(QRectF(toGrid(QPointF(0, 0)), QSizeF(viewport()->size())));
    viewport()->update();
}

void QECImagePageTableWidget::mousePressEvent(QMouseEvent* event)
{
    // Stored even when the press is then ignored. startDrag has no position of its own and begins
    // at m_pointer.
    m_pointer = event->position();
    if (event->button() != Qt::LeftButton || isDragging())
        return;
    m_grid.mouseDown(toGrid(event->position()), 1, event->modifiers());
}

void QECImagePageTableWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_grid.mouseDown(toGrid(event->position()), 2, event->modifiers());
}

void QECImagePageTableWidget::mouseMoveEvent(QMouseEvent* event)
{
    m_pointer = event->position();
    if (isDragging()) {
        followDrag(event->position());
        return;
    }
    if (!(event->buttons() & Qt::LeftButton))
        return;
    autoScroll(event->position());
    m_grid.mouseDragged(toGrid(event->position()), event->modifiers());
}

void QECImagePageTableWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (isDragging())
        endDrag(event->position(), true);
    else
        m_grid.mouseUp();
}

void QECImagePageTableWidget::keyPressEvent(QKeyEvent* event)
{
    // A drag swallows all keys, so the selection can't change under it; Escape cancels without
    // moving anything.
    if (isDragging()) {
        if (event->key() == Qt::Key_Escape)
            endDrag(m_pointer, false);
        return;
    }
    if (m_grid.keyDown(event->key(), event->modifiers()))
        event->accept();
    else
        event->ignore();
}

void QECImagePageTableWidget::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    m_grid.becomeFirstResponder();
}

void QECImagePageTableWidget::focusOutEvent(QFocusEvent* event)
{
    // A drag can't go on without the focus, whatever the reason for losing it: it is cancelled
    // where the pointer last was.
    QAbstractScrollArea::focusOutEvent(event);
    if (isDragging())
        endDrag(m_pointer, false);
    // Another window coming to the front or a menu opening leaves the selection alone;
    // moving to another control of the window clears it.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
        m_grid.resignFirstResponder();
}

void QECImagePageTableWidget::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    m_grid.setInWindow(true);
    updateGeometryOfGrid();
}

void QECImagePageTableWidget::hideEvent(QHideEvent* event)
{
    QAbstractScrollArea::hideEvent(event);
    m_grid.setInWindow(false);
}

// Setting m_dragData is what makes isDragging true. The first followDrag shows the image at once,
// without waiting for the pointer to move.
void QECImagePageTableWidget::startDrag(const QECDragRequest& request)
{
    m_dragData = std::make_unique<QMimeData>();
    m_dragData->setData(kQECImageFilePasteboardType, encodeIdentities(request.identities));
    m_dragImage = request.image;
    followDrag(m_pointer);
}

void QECImagePageTableWidget::followDrag(const QPointF& p)
{
    m_pointer = p;
    // Scrolls first, so that toGrid then finds the cell that is under the pointer after the
    // scroll.
    autoScroll(p);
    m_grid.draggingUpdated(toGrid(p), true);
    viewport()->update();
}

// Needs a drag under way, as m_dragData is read without a test; callers check isDragging first.
void QECImagePageTableWidget::endDrag(const QPointF& p, bool drop)
{
    // The data names the pages by identity: pages that are gone by now are not moved.
    const QStringList identities = decodeIdentities(m_dragData->data(kQECImageFilePasteboardType));
    // One page that can still be found is enough for the drop to go ahead.
    const bool known = !QECObjectRegistry::shared().lookup(identities).empty();
    m_dragData.reset();
    m_dragImage = QImage();
    // The insertion place is worked out again at the release point, because performDragOperation
    // takes whatever the last update left. A cancelled drag, or a point where nothing can go, only
    // clears the mark.
    if (drop && known && m_grid.draggingUpdated(toGrid(p), true))
        m_grid.performDragOperation(true);
    else
        m_grid.draggingExited();
    // Must follow the drop, which does nothing once the grid's dragging flag is down. The mouseUp
    // then closes the press that started the drag, since mouseReleaseEvent doesn't pass it on.
    m_grid.dragEnded();
    m_grid.mouseUp();
    viewport()->update();
}

// Moves one step of 10 per call, so scrolling goes on only while calls keep coming. In a viewport
// 600 high, y below 16 scrolls up and y above 584 scrolls down. The two axes are tested apart, so
// a corner scrolls both ways, and the bars clamp the values at their ends.
void QECImagePageTableWidget::autoScroll(const QPointF& p)
{
    constexpr int kEdge = 16;
    const QSize shown = viewport()->size();
    if (p.y() < kEdge)
        verticalScrollBar()->setValue(verticalScrollBar()->value() - 10);
    else if (p.y() > shown.height() - kEdge)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + 10);
    if (p.x() < kEdge)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - 10);
    else if (p.x() > shown.width() - kEdge)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + 10);
}

} // namespace pdfedit
