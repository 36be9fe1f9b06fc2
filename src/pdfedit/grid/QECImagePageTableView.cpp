/*
 * Edits a list of page cells: files come in as one cell per picture or PDF page, and the selected
 * cells can be moved, turned or removed. Add and delete requests arrive as notifications and act
 * only while the grid is in the window, whereas undo steps are replayed in a hidden grid too.
 * Sorting undo is stored before the list changes, rotation undo after the turn. A drag runs from
 * dragCell through draggingUpdated, which keeps the insertion index in m_dropDest, to
 * performDragOperation or draggingExited, and dragEnded closes it.
 */
#include "pdfedit/grid/QECImagePageTableView.h"

#include "pdfedit/grid/ORVPDFUndoManager.h"
#include "pdfedit/grid/QECImagePage.h"
#include "pdfedit/grid/QECImagePageCell.h"
#include "platform/foliamend/FoliaUtility.h"
#include "uikit/Color.h"

#include <QPainter>
#include <algorithm>

namespace pdfedit {

QECImagePageTableView::QECImagePageTableView(bool singleRow, QObject* parent)
    : QECImageTableView(singleRow, parent)
{
    // The callbacks below capture this, so the registrations kept in m_observers must not outlive
    // the grid.
    auto& center = platform::NotificationCenter::defaultCenter();
    m_observers.push_back(center.addObserver(this, kMFPDeleteSelectedImagesNotification, nullptr,
        [this](const platform::Notification&) { requiredDeletingImages(); }));
    m_observers.push_back(
        center.addObserver(this, kMFPAddImagesNotification, nullptr, [this](const platform::Notification& note) {
            requiredAddImage(note.userInfo.value(QStringLiteral("paths")).toStringList());
        }));
    m_observers.push_back(
        center.addObserver(this, kMFPPDFEditDoUndo, nullptr, [this](const platform::Notification& note) {
            // A note without a record gives an invalid QVariant, which fails canConvert, so
            // nothing is replayed for it.
            const QVariant record = note.userInfo.value(QStringLiteral("record"));
            if (record.canConvert<PDFUndoRecord>())
                undoNotified(record.value<PDFUndoRecord>());
        }));
}

// Gives null both for an index outside the list and for a cell of another type, so callers may
// pass any index but must test the result.
QECImagePageCell* QECImagePageTableView::pageCellAt(int index) const
{
    if (index < 0 || index >= numOfCells())
        return nullptr;
    return dynamic_cast<QECImagePageCell*>(cells()[std::size_t(index)].get());
}

bool QECImagePageTableView::hasThumbnailAt(int index) const
{
    const QECImagePageCell* cell = pageCellAt(index);
    return cell && cell->imagePage()->hasThumbnail();
}

// Appends to the list and stores no undo step; requiredAddImage stores one first. A PDF of three
// pages followed by one picture adds four cells, with page numbers 1, 2, 3 and -1. A PDF whose
// page count comes back as 0 adds none.
void QECImagePageTableView::addFiles(const QStringList& paths)
{
    for (const QString& path : paths) {
        if (QECImagePage::isPDFPath(path)) {
            const int pages = platform::FoliaUtility::numOfPagesFromPDFFile(path);
            for (int page = 1; page <= pages; ++page)
                addCell(QECImagePageCell::imagePageCellWithImagePage(QECImagePage::imagePageAtPath(path, page)));
        } else {
            addCell(QECImagePageCell::imagePageCellWithImagePage(QECImagePage::imagePageAtPath(path, -1)));
        }
    }
    adjustSize();
    Q_EMIT selectionChanged();
}

void QECImagePageTableView::setFiles(const QStringList& paths)
{
    replaceCells({});
    addFiles(paths);
}

// Gives one path per page cell, so a PDF of three pages appears three times. Handing this list
// back to setFiles would open that PDF three times and make nine cells; setImagePageCells takes
// over the cells themselves instead.
QStringList QECImagePageTableView::files() const
{
    QStringList paths;
    for (const auto& page : imagePages())
        paths.push_back(page->path());
    return paths;
}

void QECImagePageTableView::setImagePageCells(const std::vector<CellPtr>& newCells)
{
    replaceCells({});
    for (const CellPtr& cell : newCells)
        addCell(cell);
    adjustSize();
    Q_EMIT selectionChanged();
}

std::vector<std::shared_ptr<QECImagePage>> QECImagePageTableView::imagePages() const
{
    std::vector<std::shared_ptr<QECImagePage>> pages;
    for (int i = 0; i < numOfCells(); ++i)
        if (const QECImagePageCell* cell = pageCellAt(i))
            pages.push_back(cell->imagePage());
    return pages;
}

std::vector<std::shared_ptr<QECImagePage>> QECImagePageTableView::selectedImagePages() const
{
    std::vector<std::shared_ptr<QECImagePage>> pages;
    for (int i = 0; i < numOfCells(); ++i)
        if (const QECImagePageCell* cell = pageCellAt(i); cell && cell->isSelected())
            pages.push_back(cell->imagePage());
    return pages;
}

// Compares addresses, not contents, so two cells showing the same page stay distinct. The pointer
// is not dereferenced, and null or a cell that has left the list gives -1.
int QECImagePageTableView::indexOfCell(const QECTableCell* cell) const
{
    const auto it =
        std::find_if(cells().begin(), cells().end(), [cell](const CellPtr& each) { return each.get() == cell; });
    return it == cells().end() ? -1 : int(it - cells().begin());
}

std::shared_ptr<QECImagePage> QECImagePageTableView::focusedImagePage() const
{
    const CellPos pos = focusedPosition();
    if (!isValidCell(pos))
        return nullptr;
    const QECImagePageCell* cell = pageCellAt(cell2index(pos));
    return cell ? cell->imagePage() : nullptr;
}

float QECImagePageTableView::focusedImageAngle() const
{
    const auto page = focusedImagePage();
    return page ? page->angle() : 0.f;
}

int QECImagePageTableView::focusedPageNum() const
{
    const auto page = focusedImagePage();
    return page ? page->pageNo() : -1;
}

QImage QECImagePageTableView::focusedPhotoImage() const
{
    const auto page = focusedImagePage();
    return page ? page->image() : QImage();
}

// The path comes from the focused page but the count from the selection. Focus and selection are
// separate, so the count need not include the focused page.
QVariantMap QECImagePageTableView::selectionInfo() const
{
    const auto page = focusedImagePage();
    if (!page)
        return {};
    return {{QStringLiteral("path"), page->path()}, {QStringLiteral("numImages"), int(selectedCells().size())}};
}

int QECImagePageTableView::indexOfTopSelectedCell() const
{
    for (int i = 0; i < numOfCells(); ++i)
        if (cells()[std::size_t(i)]->isSelected())
            return i;
    return -1;
}

int QECImagePageTableView::indexOfLastSelectedCell() const
{
    for (int i = numOfCells() - 1; i >= 0; --i)
        if (cells()[std::size_t(i)]->isSelected())
            return i;
    return -1;
}

// An empty selection counts as not valid; none_of alone would answer true for it.
bool QECImagePageTableView::areSelectedCellsValid() const
{
    const auto pages = selectedImagePages();
    return !pages.empty() &&
        std::none_of(pages.begin(), pages.end(), [](const auto& page) { return page->isInvalid(); });
}

int QECImagePageTableView::numOfValidImages() const
{
    const auto pages = imagePages();
    return int(std::count_if(pages.begin(), pages.end(), [](const auto& page) { return !page->isInvalid(); }));
}

// Toggles the cell, and leaves it alone while its page has no thumbnail. keyDown selects the arrow
// target directly, so this thumbnail test does not apply there.
void QECImagePageTableView::setCellSelected(CellPos pos)
{
    if (!isValidCell(pos) || !hasThumbnailAt(cell2index(pos)))
        return;
    QECTableCell* cell = tableCellAtCell(pos);
    cell->setSelected(!cell->isSelected());
    Q_EMIT needsDisplay();
    Q_EMIT selectionChanged();
}

void QECImagePageTableView::unselectAll()
{
    for (const CellPtr& cell : cells())
        cell->setSelected(false);
    setFocusPosition({});
    Q_EMIT needsDisplay();
}

// Has to run before the list or the selection changes, because it hands over the present order and
// focus index. undoNotified gets that index back as record.number.
void QECImagePageTableView::storeSortingUndo()
{
    ORVPDFUndoManager::sharedManager().setUndoForSorting(cells(), selectedCellIndex());
}

// With A B C D E, B and D selected and index 3, the search starts at D, skips it as selected and
// takes E as the anchor. The list splits into the block B D and the rest A C E, and the block goes
// in before E: A C B D E. The selected cells keep their relative order even when they were apart.
void QECImagePageTableView::insertSelectedCellsTo(int index)
{
    storeSortingUndo();
    const std::vector<CellPtr>& list = cells();
    // The anchor is held as a pointer, since its index shifts once the selected cells are taken
    // out. A negative index starts at 0; an index at or past the count finds no anchor, and the
    // block goes to the end.
    QECTableCell* anchor = nullptr;
    for (int i = std::max(index, 0); i < numOfCells() && !anchor; ++i)
        if (!list[std::size_t(i)]->isSelected())
            anchor = list[std::size_t(i)].get();
    // The focus is remembered by cell too, because its index may name a different cell after the
    // move.
    const int focused = selectedCellIndex();
    const QECTableCell* focusedCell =
        focused >= 0 && focused < numOfCells() ? list[std::size_t(focused)].get() : nullptr;

    std::vector<CellPtr> block;
    std::vector<CellPtr> rest;
    for (const CellPtr& cell : list)
        (cell->isSelected() ? block : rest).push_back(cell);
    auto at = anchor ? std::find_if(rest.begin(), rest.end(), [anchor](const CellPtr& c) { return c.get() == anchor; })
                     : rest.end();
    rest.insert(at, block.begin(), block.end());
    replaceCells(std::move(rest));

    // The index must be looked up in the new list, so this follows replaceCells. The focus
    // position is then worked out again from the index.
    if (focusedCell)
        setFocusIndex(indexOfCell(focusedCell));
    setFocusPosition(index2cell(selectedCellIndex()));
    Q_EMIT selectionChanged();
}

// Turns the pages first and records only cells that really were page cells; with none turned, no
// undo step is stored. Listeners get selectionChanged only when the focused page is among them, as
// its angle is what focusedImageAngle reports.
void QECImagePageTableView::setSelectedCellRotate(bool right)
{
    PDFUndoRecord::Cells turned;
    const auto focused = focusedImagePage();
    for (const CellPtr& cell : selectedCells()) {
        auto* pageCell = dynamic_cast<QECImagePageCell*>(cell.get());
        if (!pageCell)
            continue;
        pageCell->imagePage()->setRotate(right);
        turned.push_back(cell);
        if (pageCell->imagePage() == focused)
            Q_EMIT selectionChanged();
    }
    // The number is the direction that undoes the turn, not the one just made: a right turn stores
    // 0, which undoNotified passes to setRotate as false, a left turn.
    if (!turned.empty())
        ORVPDFUndoManager::sharedManager().setUndo(turned, right ? 0 : 1, kPDFUndoRotation);
    Q_EMIT needsDisplay();
}

void QECImagePageTableView::requiredDeletingImages()
{
    if (!m_inWindow)
        return;
    storeSortingUndo();
    removeSelectedImage();
}

void QECImagePageTableView::requiredAddImage(const QStringList& paths)
{
    if (!m_inWindow)
        return;
    storeSortingUndo();
    addFiles(paths);
}

// Replays a step without storing a new one here. A record under another name leaves the grid
// untouched and sends no signal.
void QECImagePageTableView::undoNotified(const PDFUndoRecord& record)
{
    if (record.name == kPDFUndoSorting) {
        replaceCells(*record.cells);
        // The cells are shared objects that carry their own selection flag, so flags set since the
        // step was stored must be cleared before the recorded selection is put back.
        for (const CellPtr& cell : cells())
            cell->setSelected(false);
        setFocusIndex(record.number);
        for (const CellPtr& cell : *record.selected)
            cell->setSelected(true);
        adjustSize();
    } else if (record.name == kPDFUndoRotation) {
        if (!record.cells->empty()) {
            for (const CellPtr& cell : *record.cells)
                if (auto* pageCell = dynamic_cast<QECImagePageCell*>(cell.get()))
                    pageCell->imagePage()->setRotate(record.number != 0);
            // The other grid hears the same step: it must not turn the pages again.
            record.cells->clear();
        }
    } else {
        return;
    }
    Q_EMIT selectionChanged();
    Q_EMIT needsDisplay();
}

// The return value tells whether the key was used up; the widget passes unused keys on. An empty
// grid uses none, while an arrow with nowhere to go is still used up and changes nothing.
bool QECImagePageTableView::keyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (numOfCells() == 0)
        return false;
    if (key == Qt::Key_Space) {
        if (isValidCell(focusedPosition()))
            cellClicked(focusedPosition());
        return true;
    }
    if (key == Qt::Key_A && (modifiers & Qt::ControlModifier)) {
        selectAll();
        return true;
    }
    if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    // The target is worked out before unselectAll, which clears the focus.
    const int index = arrowTarget(key);
    if (index < 0)
        return true;
    // A plain arrow leaves just the target selected. With Control or Shift held, the earlier
    // selection stays and the target joins it.
    if (!(modifiers & (Qt::ControlModifier | Qt::ShiftModifier)))
        unselectAll();
    moveFocusTo(index);
    cells()[std::size_t(index)]->setSelected(true);
    Q_EMIT needsDisplay();
    Q_EMIT selectionChanged();
    return true;
}

QColor QECImagePageTableView::badgeColor() const
{
    QColor color = QColor::fromRgbF(1, 0, 0);
    color.setAlphaF(0.5f);
    return color;
}

// The flag is raised before the base call because draggingUpdated ignores a drag while it is
// false, and the widget's startDrag calls that at once. A refused drag lowers it again.
bool QECImagePageTableView::dragCell(CellPos pos, const QPointF& point)
{
    m_dragCellIndex = cell2index(pos);
    m_dragging = true;
    if (QECImageTableView::dragCell(pos, point))
        return true;
    m_dragging = false;
    return false;
}

void QECImagePageTableView::dragEnded()
{
    m_dragging = false;
    if (m_dropDest != -1) {
        m_dropDest = -1;
        Q_EMIT needsDisplay();
    }
}

// The right half of a cell means the gap after it, so over cell 2 the result is 2 up to and
// including the centre line and 3 beyond it. The result may still be no use as a drop place;
// canDropTo decides that.
int QECImagePageTableView::indexOfInsertionAtPos(const QPointF& point) const
{
    for (int row = 0; row < numOfRows(); ++row) {
        for (int col = 0; col < numOfCols(); ++col) {
            const QRectF frame = cellFrameAtCell({row, col});
            if (frame.contains(point))
                return cell2index({row, col}) + (point.x() > frame.center().x() ? 1 : 0);
        }
    }
    return -1;
}

// Dropping cell 2 at 2 or 3 is refused, as both gaps touch the dragged cell. An index equal to the
// count is allowed and means the end of the list.
bool QECImagePageTableView::canDropTo(int index, int dragCellIndex) const
{
    return index >= 0 && index <= numOfCells() && index != dragCellIndex && index != dragCellIndex + 1;
}

// The mark sits on the far side of the neighbour in the direction of the move. Dragging cell 1 to
// index 4 marks the right edge of cell 3; dragging cell 3 to index 1 marks the left edge of cell
// 1. It is 4 wide, centred on that edge, and 4 shorter than the card at either end.
QRectF QECImagePageTableView::dropDestRect(int index, int dragCellIndex) const
{
    if (index > numOfCells())
        return QRectF();
    const bool after = index > dragCellIndex;
    const int cellIndex = after ? index - 1 : index;
    if (cellIndex < 0 || cellIndex >= numOfCells())
        return QRectF();
    const QRectF area = QECImagePageCell::frameArea(cellFrameAtCell(index2cell(cellIndex)));
    const qreal x = after ? area.right() : area.left();
    return QRectF(x - 2, area.y() + 4, 4, area.height() - 8);
}

bool QECImagePageTableView::draggingUpdated(const QPointF& point, bool fromThisGrid)
{
    int index = -1;
    if (fromThisGrid && m_dragging) {
        index = indexOfInsertionAtPos(point);
        if (!canDropTo(index, m_dragCellIndex))
            index = -1;
    }
    // Repaints only when the insertion index changes, not on every pointer move.
    if (index != m_dropDest) {
        m_dropDest = index;
        Q_EMIT needsDisplay();
    }
    return index >= 0;
}

void QECImagePageTableView::draggingExited()
{
    m_dropDest = -1;
    Q_EMIT needsDisplay();
}

// Uses the place found by the last draggingUpdated, so that call must come first, and dragEnded
// must come after, since it lowers m_dragging.
bool QECImagePageTableView::performDragOperation(bool fromThisGrid)
{
    const int dest = m_dropDest;
    m_dropDest = -1;
    const bool moved = fromThisGrid && m_dragging && dest >= 0;
    if (moved)
        insertSelectedCellsTo(dest);
    Q_EMIT needsDisplay();
    return moved;
}

void QECImagePageTableView::drawOverlay(QPainter& painter)
{
    drawDropMark(painter);
}

void QECImagePageTableView::drawDropMark(QPainter& painter)
{
    if (m_dropDest < 0)
        return;
    const QRectF rect = dropDestRect(m_dropDest, m_dragCellIndex);
    // Without a cell to sit on, the mark is given up here, and a drop with no further
    // draggingUpdated moves nothing.
    if (rect.isEmpty()) {
        m_dropDest = -1;
        return;
    }
    painter.save();
    painter.setPen(QPen(uikit::pdfInsertColor(), 4));
    painter.drawLine(QPointF(rect.center().x(), rect.top()), QPointF(rect.center().x(), rect.bottom()));
    painter.restore();
}

} // namespace pdfedit
