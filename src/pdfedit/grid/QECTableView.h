#pragma once

#include "pdfedit/grid/QECTableCell.h"

#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

class QPainter;

namespace pdfedit {

// A place in a cell grid; {-1, -1} is none.
struct CellPos {
    int row = -1;
    int col = -1;
    bool operator==(const CellPos&) const = default;
};

// The bottom layer of the page lists: lays equal cells out in a grid (or in
// one row), keeps the focused cell and the selection, and follows clicks,
// drags and a rubber band. It is no widget: the widget that shows it hands it
// the visible part of the grid and the pointer's events, in the grid's
// coordinates (y down), and paints it; the grid reports back by signals.
class QECTableView : public QObject {
    Q_OBJECT
public:
    using CellPtr = std::shared_ptr<QECTableCell>;

    // A single-row grid puts every cell in one row and scrolls sideways.
    explicit QECTableView(bool singleRow, QObject* parent = nullptr);
    ~QECTableView() override;

    // --- cells and layout
    void addCell(CellPtr cell);
    void removeAllCells();
    int numOfCells() const { return int(m_cells.size()); }
    const std::vector<CellPtr>& cells() const { return m_cells; }
    QECTableCell* tableCellAtCell(CellPos pos) const;
    QRectF cellFrameAtCell(CellPos pos) const;
    CellPos index2cell(int index) const;
    int cell2index(CellPos pos) const { return pos.col + pos.row * m_numOfCols; }
    bool isValidCell(CellPos pos) const;
    CellPos point2Cell(const QPointF& point) const;

    void setCellSize(const QSizeF& size);
    void setCellSize(const QSizeF& size, qreal leftRightViewMargin);
    QSizeF cellSize() const { return m_cellSize; }
    qreal leftRightViewMargin() const { return m_margin; }
    // One of the five sizes, 1 (smallest) to 5.
    void changeCellSize(int value);
    int numOfCols() const { return m_numOfCols; }
    int numOfRows() const { return m_numOfRows; }
    bool isSingleRow() const { return m_singleRow; }
    void setMultipleSelect(bool on) { m_multiSelect = on; }
    void setNothingMessage(const QString& text) { m_nothingMessage = text; }

    // The part of the grid the scroll area shows. A new size lays the grid out again.
    void setVisibleRect(const QRectF& visible);
    QRectF visibleRect() const { return m_visible; }
    // The grid's whole extent, which the scroll area scrolls over.
    QSizeF frameSize() const { return m_frame; }
    void adjustSize();

    // --- focus and selection
    void selectCellAtIndex(int index);
    int selectedCellIndex() const { return m_selectedCellIndex; }
    CellPos focusedPosition() const { return m_selectedCell; }
    QECTableCell* selectedCell() const;
    bool hasSelectedCell() const { return selectedCell() != nullptr; }
    std::vector<CellPtr> selectedCells() const;
    void resetAllCellsSelection();
    void unSelectFocusedCell() { m_selectedCell = {}; }
    virtual void cellClicked(CellPos pos);
    void scrollAtCell(CellPos pos);

    // --- responder
    virtual bool becomeFirstResponder();
    virtual void resignFirstResponder();
    bool isFirstResponder() const { return m_firstResponder; }

    // --- the pointer, in grid coordinates
    void mouseDown(const QPointF& point, int clickCount, Qt::KeyboardModifiers modifiers);
    void mouseDragged(const QPointF& point, Qt::KeyboardModifiers modifiers);
    void mouseUp();
    QRectF trackingRect() const { return m_trackingRect; }

    // Paints the cells that meet `dirty` (grid coordinates).
    void draw(QPainter& painter, const QRectF& dirty);
    static QColor selectionOutlineColor();

Q_SIGNALS:
    void selectionChanged();
    void cellsAddedOrRemoved();
    void doubleClicked();
    void needsDisplay();
    void frameSizeChanged(QSizeF size);
    // The grid wants its visible part to start at `origin`.
    void scrollRequested(QPointF origin);
    // The grid wants the keyboard focus.
    void focusRequested();

protected:
    // A drag of the cell at `pos` begins at `point`; true when the subclass started one.
    virtual bool dragCell(CellPos pos, const QPointF& point);
    // Flips the cell's selection when the rubber band crosses it.
    virtual void setCellSelected(CellPos pos);
    // Selected cells of page grids carry an outline.
    virtual bool drawsSelectionOutline() const { return false; }
    // Drawn over the cells (insertion marks).
    virtual void drawOverlay(QPainter&) { }

    void replaceCells(std::vector<CellPtr> cells);
    void setFocusIndex(int index) { m_selectedCellIndex = index; }
    void setFocusPosition(CellPos pos) { m_selectedCell = pos; }

    bool m_multiSelect = false;
    bool m_firstResponder = false;

private:
    void clickCell(CellPos pos, Qt::KeyboardModifiers modifiers);
    void trackRubberBand(const QPointF& point, Qt::KeyboardModifiers modifiers);

    bool m_singleRow;
    QSizeF m_cellSize {175, 195};
    qreal m_margin = 0;
    int m_numOfCols = 0;
    int m_numOfRows = 0;
    std::vector<CellPtr> m_cells;
    std::vector<QECTableCell*> m_cellsInLastDragArea;
    CellPos m_selectedCell;
    int m_selectedCellIndex = 0;
    QString m_nothingMessage;
    QRectF m_trackingRect;
    QPointF m_trackingStartPos {-1, -1};
    QSizeF m_frame;
    QRectF m_visible;

    // A press on a cell's clickable area, until release or the pointer leaves it.
    struct Tracking {
        bool active = false;
        CellPos pos;
        QRectF area;
        Qt::KeyboardModifiers modifiers;
        bool imageCell = false;
    } m_tracking;
    bool m_dragging = false;
};

} // namespace pdfedit
