#pragma once

#include "pdfedit/grid/QECImagePageTableView.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QMimeData>
#include <memory>

namespace pdfedit {

// Shows a page grid in a scroll area: paints it, hands it the pointer and the
// keys in the grid's coordinates, and carries the drags it asks for. Pages
// are only ever dropped into the grid they were dragged from, so a drag is
// followed here, with its image under the pointer, rather than handed to the
// desktop; drags from elsewhere are not taken.
class QECImagePageTableWidget : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit QECImagePageTableWidget(bool singleRow, QWidget* parent = nullptr);

    QECImagePageTableView& grid() { return m_grid; }
    // The grid's point under `widgetPoint` of the viewport, and back.
    QPointF toGrid(const QPointF& viewportPoint) const;
    QPointF toViewport(const QPointF& gridPoint) const;
    bool isDragging() const { return m_dragData != nullptr; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void updateGeometryOfGrid();
    void startDrag(const QECDragRequest& request);
    void followDrag(const QPointF& viewportPoint);
    void endDrag(const QPointF& viewportPoint, bool drop);
    void autoScroll(const QPointF& viewportPoint);

    QECImagePageTableView m_grid;
    // The drag under way: its data, as the drop side reads it, and its image at the pointer.
    std::unique_ptr<QMimeData> m_dragData;
    QImage m_dragImage;
    QPointF m_pointer;
};

} // namespace pdfedit
