#include "pdfedit/grid/QECImagePageTableWidget.h"

#include "pdfedit/grid/QECObjectRegistry.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>

namespace pdfedit {

namespace {

QByteArray encodeIdentities(const QStringList& identities)
{
    return identities.join(QLatin1Char('\n')).toUtf8();
}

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
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->setAutoFillBackground(false);
    setHorizontalScrollBarPolicy(singleRow ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(singleRow ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    connect(&m_grid, &QECTableView::needsDisplay, viewport(), qOverload<>(&QWidget::update));
    connect(&m_grid, &QECTableView::frameSizeChanged, this, [this] { updateGeometryOfGrid(); });
    connect(&m_grid, &QECTableView::scrollRequested, this, [this](QPointF origin) {
        horizontalScrollBar()->setValue(int(origin.x()));
        verticalScrollBar()->setValue(int(origin.y()));
    });
    connect(&m_grid, &QECTableView::focusRequested, this, [this] { setFocus(Qt::OtherFocusReason); });
    connect(&m_grid, &QECImageTableView::dragRequested, this, &QECImagePageTableWidget::runDrag);
}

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
    horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(frame.width())) - shown.width()));
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(frame.height())) - shown.height()));
    m_grid.setVisibleRect(QRectF(toGrid(QPointF(0, 0)), QSizeF(shown)));
    viewport()->update();
}

bool QECImagePageTableWidget::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && isGridKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

void QECImagePageTableWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QPointF offset = toGrid(QPointF(0, 0));
    painter.translate(-offset);
    m_grid.draw(painter, QRectF(event->rect()).translated(offset));
}

void QECImagePageTableWidget::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateGeometryOfGrid();
}

void QECImagePageTableWidget::scrollContentsBy(int, int)
{
    m_grid.setVisibleRect(QRectF(toGrid(QPointF(0, 0)), QSizeF(viewport()->size())));
    viewport()->update();
}

void QECImagePageTableWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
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
    if (!(event->buttons() & Qt::LeftButton) || m_dragRunning)
        return;
    autoScroll(event->position());
    m_grid.mouseDragged(toGrid(event->position()), event->modifiers());
}

void QECImagePageTableWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_grid.mouseUp();
}

void QECImagePageTableWidget::keyPressEvent(QKeyEvent* event)
{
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
    QAbstractScrollArea::focusOutEvent(event);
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

void QECImagePageTableWidget::runDrag(const QECDragRequest& request)
{
    auto* mime = new QMimeData;
    mime->setData(kQECImageFilePasteboardType, encodeIdentities(request.identities));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(QPixmap::fromImage(request.image));
    drag->setHotSpot(QPoint(request.image.width() / 2, request.image.height() / 2));
    m_dragRunning = true;
    drag->exec(Qt::MoveAction);
    m_dragRunning = false;
    m_grid.dragEnded();
    m_grid.mouseUp();
}

bool QECImagePageTableWidget::isOwnDrag(const QDropEvent* event) const
{
    // Only drags that began in this very grid move its pages.
    const QObject* source = event->source();
    if (source != this && source != viewport())
        return false;
    const QByteArray data = event->mimeData()->data(kQECImageFilePasteboardType);
    return !QECObjectRegistry::shared().lookup(decodeIdentities(data)).empty();
}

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

void QECImagePageTableWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (!isOwnDrag(event)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void QECImagePageTableWidget::dragMoveEvent(QDragMoveEvent* event)
{
    autoScroll(event->position());
    if (m_grid.draggingUpdated(toGrid(event->position()), isOwnDrag(event))) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void QECImagePageTableWidget::dragLeaveEvent(QDragLeaveEvent*)
{
    m_grid.draggingExited();
}

void QECImagePageTableWidget::dropEvent(QDropEvent* event)
{
    if (m_grid.performDragOperation(isOwnDrag(event))) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace pdfedit
