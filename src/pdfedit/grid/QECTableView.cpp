/*
 * Lays equal cells out in rows and columns and turns pointer events into clicks, cell drags or a
 * rubber band. Layout runs through adjustSize, which derives columns, rows and the frame from the
 * cell count, cell size and view size, and reports a new frame by signal. A press is only
 * remembered in mouseDown; mouseUp makes it a click, while leaving the cell's area makes it a
 * drag. Subclasses change what a click or crossing does through cellClicked, setCellSelected and
 * dragCell. Focus is held as both a position and an index, which adjustSize and draw bring
 * together.
 */
#include "pdfedit/grid/QECTableView.h"

#include "pdfedit/grid/QECImageFileCell.h"
#include "uikit/Paths.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>
#include <array>

namespace pdfedit {

namespace {

// Each step adds 19 to both sides, and each cell is 20 taller than it is wide.
constexpr std::array<QSizeF, 5> kCellSizes {
    QSizeF(98, 118), QSizeF(117, 137), QSizeF(136, 156), QSizeF(155, 175), QSizeF(174, 194)};

} // namespace

QECTableView::QECTableView(bool singleRow, QObject* parent)
    : QObject(parent)
    , m_singleRow(singleRow)
{
}

QECTableView::~QECTableView() = default;

void QECTableView::addCell(CellPtr cell)
{
    m_cells.push_back(std::move(cell));
    adjustSize();
    Q_EMIT cellsAddedOrRemoved();
}

void QECTableView::removeAllCells()
{
    m_cells.clear();
    // This list holds raw pointers into m_cells, so it must be emptied whenever cells are dropped.
    m_cellsInLastDragArea.clear();
    m_selectedCell = {};
    adjustSize();
    Q_EMIT cellsAddedOrRemoved();
}

// Swaps the list only: no layout and no signal. The caller must follow with adjustSize, since
// positions are still worked out from the old columns and rows.
void QECTableView::replaceCells(std::vector<CellPtr> cells)
{
    m_cells = std::move(cells);
    m_cellsInLastDragArea.clear();
}

QECTableCell* QECTableView::tableCellAtCell(CellPos pos) const
{
    return isValidCell(pos) ? m_cells[std::size_t(cell2index(pos))].get() : nullptr;
}

QRectF QECTableView::cellFrameAtCell(CellPos pos) const
{
    return QRectF(m_margin + pos.col * m_cellSize.width(), pos.row * m_cellSize.height(), m_cellSize.width(),
        m_cellSize.height());
}

CellPos QECTableView::index2cell(int index) const
{
    // Without columns there is no position, and the division below would be by zero. With 3
    // columns, index 7 is row 2, column 1. Index -1 gives a negative row or column, which
    // isValidCell rejects.
    if (m_numOfCols <= 0)
        return {};
    return {index / m_numOfCols, index % m_numOfCols};
}

bool QECTableView::isValidCell(CellPos pos) const
{
    // The last test covers a partly filled last row: with 7 cells in 3 columns, row 2, column 0 is
    // valid, but row 2, column 1 would be index 7.
    return pos.col >= 0 && pos.col < m_numOfCols && pos.row >= 0 && pos.row < m_numOfRows &&
        cell2index(pos) < numOfCells();
}

CellPos QECTableView::point2Cell(const QPointF& point) const
{
    if (m_cellSize.width() <= 0 || m_cellSize.height() <= 0)
        return {};
    const CellPos pos {int((point.y()) / m_cellSize.height()), int((point.x() - m_margin) / m_cellSize.width())};
    return isValidCell(pos) ? pos : CellPos {};
}

void QECTableView::setCellSize(const QSizeF& size)
{
    m_cellSize = size;
    adjustSize();
}

void QECTableView::setCellSize(const QSizeF& size, qreal leftRightViewMargin)
{
    m_cellSize = size;
    m_margin = leftRightViewMargin;
    adjustSize();
}

void QECTableView::changeCellSize(int value)
{
    // Values are counted from 1; one out of range keeps the current size, though the layout still
    // runs.
    if (value >= 1 && value <= int(kCellSizes.size()))
        m_cellSize = kCellSizes[std::size_t(value - 1)];
    adjustSize();
}

void QECTableView::setVisibleRect(const QRectF& visible)
{
    const bool resized = visible.size() != m_visible.size();
    m_visible = visible;
    // Plain scrolling changes only the origin, so no new layout is needed.
    if (!resized)
        return;
    // The view fixes the dimension that does not scroll: cell and frame height in a single row,
    // frame width otherwise.
    if (m_singleRow) {
        m_frame.setHeight(visible.height());
        m_cellSize.setHeight(visible.height());
    } else {
        m_frame.setWidth(visible.width());
    }
    adjustSize();
}

void QECTableView::adjustSize()
{
    const qreal width = m_frame.width();
    const qreal height = m_frame.height();
    const int n = numOfCells();
    // Not shown yet: the first visible size lays the grid out.
    if (!m_singleRow && width <= 0)
        return;
    // Only whole cells count: a width of 400 with margin 10 and cells 98 wide gives 380 / 98, so 3
    // columns.
    int cols = m_cellSize.width() > 0 ? int((width - 2 * m_margin) / m_cellSize.width()) : 0;
    if (cols <= 0 && !m_singleRow) {
        // Narrower than one cell: one column as wide as the view, until a size is set.
        m_cellSize.setWidth(width);
        cols = 1;
    }
    // A remainder adds a row: 7 cells in 3 columns make 2 + 1 = 3 rows.
    int rows = cols > 0 ? n / cols + (n % cols ? 1 : 0) : 0;
    if (m_singleRow) {
        rows = 1;
        cols = n;
    }
    const qreal shown = m_singleRow ? m_visible.width() - 2 : 0;
    QSizeF frame = m_frame;
    if (cols != m_numOfCols || rows != m_numOfRows) {
        m_numOfCols = cols;
        m_numOfRows = rows;
        // The focus follows its cell, not its place: index 4 is row 1, column 1 with 3 columns but
        // row 1, column 0 with 4. Without columns the position is left as it is.
        if (cols != 0)
            m_selectedCell = index2cell(m_selectedCellIndex);
        if (m_singleRow)
            frame = QSizeF(std::max(shown, cols * m_cellSize.width() + 2 * m_margin), height);
        else
            frame = QSizeF(width, rows * m_cellSize.height());
        // The frame fills at least the visible height, even when there are few cells.
        if (m_visible.height() > frame.height())
            frame.setHeight(m_visible.height());
    } else if (m_singleRow) {
        frame = QSizeF(std::max(shown, width), std::max(height, m_visible.height()));
    }
    if (frame != m_frame) {
        // Stored before the signal, so a slot that reads frameSize or triggers another layout
        // already sees the new extent.
        m_frame = frame;
        Q_EMIT frameSizeChanged(m_frame);
    }
    Q_EMIT needsDisplay();
}

void QECTableView::selectCellAtIndex(int index)
{
    if (index < 0 || index >= numOfCells())
        return;
    m_cells[std::size_t(index)]->setSelected(true);
    m_selectedCellIndex = index;
    m_selectedCell = index2cell(index);
    // With multiple selection on, earlier selected cells stay selected.
    if (!m_multiSelect)
        for (int i = 0; i < numOfCells(); ++i)
            if (i != index)
                m_cells[std::size_t(i)]->setSelected(false);
    Q_EMIT needsDisplay();
    Q_EMIT selectionChanged();
}

// Returns the cell at the focus index, whether or not it is marked selected; selectedCells goes by
// the marks.
QECTableCell* QECTableView::selectedCell() const
{
    if (m_selectedCellIndex < 0 || m_selectedCellIndex >= numOfCells())
        return nullptr;
    return m_cells[std::size_t(m_selectedCellIndex)].get();
}

std::vector<QECTableView::CellPtr> QECTableView::selectedCells() const
{
    std::vector<CellPtr> selected;
    std::copy_if(m_cells.begin(), m_cells.end(), std::back_inserter(selected),
        [](const CellPtr& cell) { return cell->isSelected(); });
    return selected;
}

void QECTableView::resetAllCellsSelection()
{
    for (const CellPtr& cell : m_cells)
        cell->setSelected(false);
    Q_EMIT needsDisplay();
    Q_EMIT selectionChanged();
}

void QECTableView::cellClicked(CellPos pos)
{
    selectCellAtIndex(cell2index(pos));
}

void QECTableView::scrollAtCell(CellPos pos)
{
    const QRectF cell(pos.col * m_cellSize.width() + m_margin, pos.row * m_cellSize.height(), m_cellSize.width(),
        m_cellSize.height());
    const QRectF& v = m_visible;
    if (v.contains(cell))
        return;
    // Scrolls just far enough, and only along the grid's own direction. If a single row shows 0 to
    // 300 and the cell spans 290 to 388, the origin moves right by 88; a cell off the left side is
    // aligned with its left edge.
    QPointF origin = v.topLeft();
    if (m_singleRow && (cell.left() < v.left() || cell.right() > v.right()))
        origin.setX(cell.right() >= v.right() ? v.x() + (cell.right() - v.right()) : cell.left());
    if (!m_singleRow && (cell.top() < v.top() || cell.bottom() > v.bottom()))
        origin.setY(cell.bottom() >= v.bottom() ? v.y() + (cell.bottom() - v.bottom()) : cell.top());
    if (origin != v.topLeft())
        Q_EMIT scrollRequested(origin);
}

bool QECTableView::becomeFirstResponder()
{
    m_firstResponder = true;
    return true;
}

void QECTableView::resignFirstResponder()
{
    m_firstResponder = false;
    Q_EMIT needsDisplay();
}

bool QECTableView::dragCell(CellPos, const QPointF&)
{
    return false;
}

void QECTableView::setCellSelected(CellPos)
{
}

void QECTableView::mouseDown(const QPointF& point, int clickCount, Qt::KeyboardModifiers modifiers)
{
    // A press that misses a cell's clickable area leaves tracking inactive, and a following drag
    // then starts a rubber band.
    m_tracking = {};
    m_dragging = false;
    const CellPos pos = point2Cell(point);
    if (!isValidCell(pos)) {
        Q_EMIT needsDisplay();
        return;
    }
    QECTableCell* cell = tableCellAtCell(pos);
    if (!cell)
        return;
    if (clickCount == 2) {
        // Returns before tracking is armed, so the release does not click the cell a second time.
        Q_EMIT doubleClicked();
        return;
    }
    const QRectF area = cell->clickableAreaInFrame(cellFrameAtCell(pos));
    if (!area.contains(point))
        return;
    // The modifiers of the press are stored because mouseUp receives none.
    m_tracking = {true, pos, area, modifiers, dynamic_cast<QECImageFileCell*>(cell) != nullptr};
}

void QECTableView::mouseDragged(const QPointF& point, Qt::KeyboardModifiers modifiers)
{
    if (m_tracking.active) {
        if (m_tracking.area.contains(point))
            return;
        // The pointer left the cell: a drag of the cell, selected first.
        m_tracking.active = false;
        QECTableCell* cell = tableCellAtCell(m_tracking.pos);
        // Only an unselected cell is clicked: where cellClicked toggles, as in the picture grid,
        // clicking a selected one would take it out of the drag.
        if (cell && !cell->isSelected())
            cellClicked(m_tracking.pos);
        // If the subclass starts no drag, m_dragging stays false and further moves draw a rubber
        // band.
        if (m_tracking.imageCell && dragCell(m_tracking.pos, point))
            m_dragging = true;
        return;
    }
    if (m_dragging)
        return;
    trackRubberBand(point, modifiers);
}

void QECTableView::mouseUp()
{
    if (m_tracking.active) {
        m_tracking.active = false;
        clickCell(m_tracking.pos, m_tracking.modifiers);
    }
    m_dragging = false;
    m_trackingStartPos = QPointF(-1, -1);
    // Either side is enough here, because a band with no width or no height is not painted but
    // must still be reset.
    if (m_trackingRect.width() > 0 || m_trackingRect.height() > 0) {
        m_trackingRect = QRectF();
        Q_EMIT needsDisplay();
    }
    m_cellsInLastDragArea.clear();
}

void QECTableView::clickCell(CellPos pos, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::ControlModifier) {
        cellClicked(pos);
    } else if (modifiers & Qt::ShiftModifier) {
        // Selects everything between the focus and the clicked cell, in either direction. With
        // focus 2 and a click on 5, cells 2 to 5 are selected and the focus moves to 5.
        const int clicked = cell2index(pos);
        const int from = std::min(m_selectedCellIndex, clicked);
        const int to = std::max(m_selectedCellIndex, clicked);
        for (int i = from; i <= to; ++i)
            if (i >= 0 && i < numOfCells())
                m_cells[std::size_t(i)]->setSelected(true);
        // Cleared first because cellClicked may toggle; otherwise the clicked end of the range
        // would end up unselected.
        m_cells[std::size_t(clicked)]->setSelected(false);
        cellClicked(pos);
    } else {
        // With everything unselected, a cellClicked that toggles is sure to select the cell.
        resetAllCellsSelection();
        cellClicked(pos);
    }
}

void QECTableView::trackRubberBand(const QPointF& point, Qt::KeyboardModifiers modifiers)
{
    // A start of (-1, -1) means no band yet, so the first move only records where it begins. Ctrl
    // or Shift keeps the existing selection for the band to work on.
    if (m_trackingStartPos == QPointF(-1, -1)) {
        if (!(modifiers & (Qt::ControlModifier | Qt::ShiftModifier)))
            resetAllCellsSelection();
        m_cellsInLastDragArea.clear();
        m_trackingStartPos = point;
        return;
    }
    // Normalized so the band can be pulled in any direction, then clipped to the frame.
    QRectF band = QRectF(m_trackingStartPos, point).normalized();
    band.setLeft(std::max<qreal>(band.left(), 0));
    band.setTop(std::max<qreal>(band.top(), 0));
    band.setRight(std::min(band.right(), m_frame.width()));
    band.setBottom(std::min(band.bottom(), m_frame.height()));
    m_trackingRect = band;
    for (int i = 0; i < numOfCells(); ++i) {
        auto* cell = dynamic_cast<QECImageFileCell*>(m_cells[std::size_t(i)].get());
        if (!cell)
            continue;
        const CellPos pos = index2cell(i);
        const bool touched = cell->testHitImageRect(band, cellFrameAtCell(pos));
        const auto listed = std::find(m_cellsInLastDragArea.begin(), m_cellsInLastDragArea.end(), cell);
        // Acts only on a change between touched and untouched, not on every move. In a grid that
        // toggles, entering a selected cell unselects it and leaving it selects it again.
        if (touched && listed == m_cellsInLastDragArea.end()) {
            m_cellsInLastDragArea.push_back(cell);
            setCellSelected(pos);
        } else if (!touched && listed != m_cellsInLastDragArea.end()) {
            m_cellsInLastDragArea.erase(listed);
            setCellSelected(pos);
        }
    }
    Q_EMIT needsDisplay();
}

QColor QECTableView::selectionOutlineColor()
{
    return QColor::fromRgbF(0.99609375, 0.7890625, 0.1171875);
}

void QECTableView::draw(QPainter& painter, const QRectF& dirty)
{
    painter.fillRect(dirty, Qt::white);
    if (m_cells.empty()) {
        if (!m_nothingMessage.isEmpty()) {
            QFont font = QApplication::font();
            font.setPixelSize(15);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QRectF(QPointF(0, 0), m_frame), Qt::AlignCenter, m_nothingMessage);
        }
        return;
    }
    for (int i = 0; i < numOfCells(); ++i) {
        const CellPos pos = index2cell(i);
        const QRectF frame = cellFrameAtCell(pos);
        // Cells outside the dirty area are skipped, which also means the index below is updated
        // only when the focused cell is painted.
        if (!frame.intersects(dirty))
            continue;
        QECTableCell& cell = *m_cells[std::size_t(i)];
        cell.drawInFrame(painter, frame, i);
        // Brings the index in line with a focus that was set by position alone, as
        // becomeFirstResponder does in the picture grid.
        if (pos == m_selectedCell)
            m_selectedCellIndex = i;
        if (drawsSelectionOutline() && cell.isSelected()) {
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(selectionOutlineColor(), 3));
            painter.drawPath(uikit::roundRect(cell.selectedFrameRect(frame).adjusted(2, 2, -2, -2), 2));
            painter.restore();
        }
    }
    if (m_trackingRect.width() > 0 && m_trackingRect.height() > 0) {
        painter.save();
        painter.fillRect(m_trackingRect, QColor(255, 255, 255, int(0.2 * 255)));
        painter.setPen(QPen(QColor(255, 255, 255, int(0.9 * 255)), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(m_trackingRect);
        painter.restore();
    }
    // Comes last so that marks lie above cells and band; an empty grid has returned before this
    // point.
    drawOverlay(painter);
}

} // namespace pdfedit
