#pragma once

#include "pdfedit/grid/QECImagePageTableView.h"

#include <QAbstractScrollArea>

namespace pdfedit {

// Shows a page grid in a scroll area: paints it, hands it the pointer and the
// keys in the grid's coordinates, and runs the drags it asks for.
class QECImagePageTableWidget : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit QECImagePageTableWidget(bool singleRow, QWidget* parent = nullptr);

    QECImagePageTableView& grid() { return m_grid; }
    // The grid's point under `widgetPoint` of the viewport, and back.
    QPointF toGrid(const QPointF& viewportPoint) const;
    QPointF toViewport(const QPointF& gridPoint) const;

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
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void updateGeometryOfGrid();
    void runDrag(const QECDragRequest& request);
    bool isOwnDrag(const QDropEvent* event) const;
    void autoScroll(const QPointF& viewportPoint);

    QECImagePageTableView m_grid;
    bool m_dragRunning = false;
};

} // namespace pdfedit
