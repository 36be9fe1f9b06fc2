/*
 * Builds a picture grid on top of QECTableView: cells come from a folder or a drop, are toggled
 * one by one, are walked with the keys and leave as drags. Selection lives in the cells, while the
 * base keeps the focus twice, as a position and as a list index, and methods here often have to
 * set both. A drag goes out through dragRequested as identity texts and comes in through
 * performDragOperation, where QECObjectRegistry turns the texts back into live files. Code that
 * swaps the cell list with replaceCells must call adjustSize afterwards, because rows and columns
 * are stale until then.
 */
#include "pdfedit/grid/QECImageTableView.h"

#include "pdfedit/grid/QECImageFile.h"
#include "pdfedit/grid/QECImageFileCell.h"
#include "pdfedit/grid/QECObjectRegistry.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <algorithm>

namespace pdfedit {

QECImageTableView::QECImageTableView(bool singleRow, QObject* parent)
    : QECTableView(singleRow, parent)
{
    m_multiSelect = true;
    auto& center = platform::NotificationCenter::defaultCenter();
    // Both callbacks capture a raw this, so their ids are kept for the destructor to remove; a
    // callback left registered would run on a destroyed grid.
    m_observers.push_back(center.addObserver(
        this, kQECImageFilePrepared, nullptr, [this](const platform::Notification&) { Q_EMIT needsDisplay(); }));
    m_observers.push_back(center.addObserver(
        this, kQECMovedImageFiles, nullptr, [this](const platform::Notification&) { unselectAll(); }));
}

QECImageTableView::~QECImageTableView()
{
    for (const auto id : m_observers)
        platform::NotificationCenter::defaultCenter().removeObserver(id);
}

// Gives null both for an index outside the list and for a cell of another type, so callers test
// one result for both cases.
QECImageFileCell* QECImageTableView::imageCellAt(int index) const
{
    if (index < 0 || index >= numOfCells())
        return nullptr;
    return dynamic_cast<QECImageFileCell*>(cells()[std::size_t(index)].get());
}

void QECImageTableView::removeSelectedImage()
{
    const int focused = selectedCellIndex();
    const int n = numOfCells();
    // The successor is the first unselected cell after the focus, or else the nearest unselected
    // one before it. With cells 0 to 4, focus 2 and cells 2 and 3 selected, it is cell 4, which
    // ends up at index 2. The raw pointer stays valid because an unselected cell is among those
    // kept.
    QECTableCell* successor = nullptr;
    for (int i = focused + 1; i < n && !successor; ++i)
        if (i >= 0 && !cells()[std::size_t(i)]->isSelected())
            successor = cells()[std::size_t(i)].get();
    for (int i = std::min(focused, n) - 1; i >= 0 && !successor; --i)
        if (!cells()[std::size_t(i)]->isSelected())
            successor = cells()[std::size_t(i)].get();
    std::vector<CellPtr> kept;
    std::copy_if(cells().begin(), cells().end(), std::back_inserter(kept),
        [](const CellPtr& cell) { return !cell->isSelected(); });
    replaceCells(std::move(kept));
    // The old index means nothing in the shortened list, so the focus index is none unless a
    // successor is found below.
    setFocusIndex(-1);
    if (successor) {
        for (int i = 0; i < numOfCells(); ++i) {
            QECTableCell* cell = cells()[std::size_t(i)].get();
            cell->setSelected(cell == successor);
            if (cell == successor)
                setFocusIndex(i);
        }
    }
    adjustSize();
    Q_EMIT selectionChanged();
    Q_EMIT cellsAddedOrRemoved();
}

void QECImageTableView::removeCellAtImageFile(const QECImageFile* file)
{
    std::vector<CellPtr> kept;
    for (const CellPtr& cell : cells()) {
        auto* imageCell = dynamic_cast<QECImageFileCell*>(cell.get());
        // Files are matched by object, not by path, so another cell showing the same file on disk
        // stays. Cells of other types stay too.
        if (!imageCell || imageCell->imageFile().get() != file)
            kept.push_back(cell);
    }
    replaceCells(std::move(kept));
    adjustSize();
    Q_EMIT selectionChanged();
    Q_EMIT cellsAddedOrRemoved();
}

void QECImageTableView::setFolderPath(const QString& path)
{
    if (path == m_folderPath)
        return;
    m_folderPath = path;
    removeAllCells();
    if (path.isEmpty())
        return;
    bool added = false;
    const QDir folder(path);
    for (const QString& entry :
        folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted)) {
        if (auto file = QECImageFile::imageFileAtPath(folder.filePath(entry))) {
            addCell(std::make_shared<QECImageFileCell>(std::move(file)));
            added = true;
        }
    }
    if (added)
        Q_EMIT needsDisplay();
    // Each addCell may lay the grid out again, and that derives the focus position from the focus
    // index. Clearing the position only after the loop leaves the filled grid without a focused
    // cell.
    unSelectFocusedCell();
    adjustSize();
}

bool QECImageTableView::performDragOperation(QECImageTableView* source, const QStringList& identities)
{
    // These shared pointers keep the files alive while the source drops its cells below.
    const std::vector<std::shared_ptr<QECImageFile>> dragged = QECObjectRegistry::shared().lookup(identities);
    bool posted = false;
    if (isSingleRow()) {
        for (const auto& file : dragged) {
            // A new file object is made from the path, so the source can remove its own object
            // without touching the cell added here.
            if (auto copy = QECImageFile::imageFileAtPath(file->path())) {
                addCell(std::make_shared<QECImageFileCell>(std::move(copy)));
                Q_EMIT cellsAddedOrRemoved();
            }
        }
        adjustSize();
        platform::NotificationCenter::defaultCenter().post(kQECMovedImageFiles, this);
        posted = true;
    }
    if (source && source != this && source->isSingleRow()) {
        for (const auto& file : dragged)
            source->removeCellAtImageFile(file.get());
        // Posted here only if the single-row branch has not done so, which limits a drop to one
        // notification.
        if (!posted)
            platform::NotificationCenter::defaultCenter().post(kQECMovedImageFiles, this);
    }
    return true;
}

void QECImageTableView::removeAllImages()
{
    removeAllCells();
    Q_EMIT selectionChanged();
}

void QECImageTableView::selectCell(CellPos pos)
{
    // Nothing happens for the position already focused, so the focus index is not refreshed in
    // that case.
    if (pos == focusedPosition())
        return;
    setFocusPosition(pos);
    if (isValidCell(pos)) {
        setFocusIndex(cell2index(pos));
        scrollAtCell(pos);
    }
    Q_EMIT needsDisplay();
}

void QECImageTableView::cellClicked(CellPos pos)
{
    QECTableCell* cell = tableCellAtCell(pos);
    if (!cell)
        return;
    cell->setSelected(!cell->isSelected());
    selectCell(pos);
    // Repeated because selectCell returns early when this position already has the focus, and the
    // index could then still name another cell.
    setFocusIndex(cell2index(pos));
    Q_EMIT needsDisplay();
    Q_EMIT selectionChanged();
}

void QECImageTableView::setCellSelected(CellPos pos)
{
    // The rubber band calls this when it enters and when it leaves a cell, so each crossing
    // toggles the selection and also moves the focus.
    cellClicked(pos);
}

void QECImageTableView::selectAll()
{
    if (!isFirstResponder())
        Q_EMIT focusRequested();
    // Pictures without a thumbnail yet are passed over, as they are by the arrow keys.
    for (int i = 0; i < numOfCells(); ++i)
        if (QECImageFileCell* cell = imageCellAt(i); cell && cell->imageFile()->hasThumbnail())
            cell->setSelected(true);
    Q_EMIT needsDisplay();
    Q_EMIT selectionChanged();
}

void QECImageTableView::unselectAll()
{
    for (const CellPtr& cell : cells())
        cell->setSelected(false);
    Q_EMIT needsDisplay();
    Q_EMIT selectionChanged();
}

std::shared_ptr<QECImageFile> QECImageTableView::focusedImageFile() const
{
    const CellPos pos = focusedPosition();
    if (!isValidCell(pos))
        return nullptr;
    QECImageFileCell* cell = imageCellAt(cell2index(pos));
    return cell ? cell->imageFile() : nullptr;
}

bool QECImageTableView::becomeFirstResponder()
{
    if (numOfCells() == 0)
        return false;
    Q_EMIT selectionChanged();
    // Gives the arrow keys a starting point. Only the position is set; the base's draw brings the
    // index in line when it paints that cell.
    if (!isValidCell(focusedPosition()))
        setFocusPosition({0, 0});
    return QECTableView::becomeFirstResponder();
}

void QECImageTableView::resignFirstResponder()
{
    QECTableView::resignFirstResponder();
    unselectAll();
}

int QECImageTableView::arrowTarget(int key) const
{
    CellPos pos = focusedPosition();
    int step = 0;
    switch (key) {
    case Qt::Key_Left:
        --pos.col;
        step = -1;
        break;
    case Qt::Key_Right:
        ++pos.col;
        step = 1;
        break;
    case Qt::Key_Up:
        if (isSingleRow())
            return -1;
        --pos.row;
        step = -1;
        break;
    case Qt::Key_Down:
        if (isSingleRow())
            return -1;
        ++pos.row;
        step = 1;
        break;
    default: return -1;
    }
    // Left and right run on across row ends because only the index is checked. With 3 columns,
    // Left from row 1, column 0 gives 3 - 1 = 2, the last cell of row 0. Up from row 0 gives a
    // negative index and is refused.
    const int index = cell2index(pos);
    if (index < 0 || index >= numOfCells())
        return -1;
    // From the target on, the search goes cell by cell in list order, for Up and Down too, until
    // it meets a picture with a thumbnail.
    for (int i = index; i >= 0 && i < numOfCells(); i += step)
        if (QECImageFileCell* cell = imageCellAt(i); cell && cell->imageFile()->hasThumbnail())
            return i;
    // No loaded picture lies that way, so the focus stays; returning its own index still makes
    // moveFocusTo scroll it into view.
    const int own = cell2index(focusedPosition());
    return own >= 0 && own < numOfCells() ? own : -1;
}

// Moves the focus only and leaves the selection alone; Space toggles the focused cell. The index
// must be valid, as arrowTarget ensures for keyDown.
void QECImageTableView::moveFocusTo(int index)
{
    setFocusIndex(index);
    setFocusPosition(index2cell(index));
    scrollAtCell(index2cell(index));
    Q_EMIT needsDisplay();
}

bool QECImageTableView::keyDown(int key, Qt::KeyboardModifiers)
{
    if (numOfCells() == 0)
        return false;
    if (key == Qt::Key_Space) {
        if (isValidCell(focusedPosition()))
            cellClicked(focusedPosition());
        return true;
    }
    if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    const int index = arrowTarget(key);
    if (index >= 0)
        moveFocusTo(index);
    // An arrow key counts as used even when the focus cannot move.
    return true;
}

QColor QECImageTableView::badgeColor() const
{
    QColor color = QColor::fromRgbF(0, 0, 1);
    color.setAlphaF(0.2f);
    return color;
}

QString QECImageTableView::dragIdentity(const QECTableCell& cell) const
{
    const auto* imageCell = dynamic_cast<const QECImageFileCell*>(&cell);
    return imageCell ? imageCell->imageFile()->identity() : QString();
}

QImage QECImageTableView::paintCountBadge(const QImage& image, int count, const QColor& fill)
{
    QImage badged = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&badged);
    painter.setRenderHint(QPainter::Antialiasing);
    // The circle is 30 pixels wide and ends 2 pixels from the right and bottom edges: in a 100 by
    // 80 image it spans 68 to 98 across and 48 to 78 down.
    const QRectF circle(badged.width() - 32, badged.height() - 32, 30, 30);
    painter.setBrush(fill);
    painter.setPen(QPen(Qt::white, 2));
    painter.drawEllipse(circle);
    QFont font = QApplication::font();
    font.setPixelSize(13);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(circle, Qt::AlignCenter, QString::number(count));
    return badged;
}

bool QECImageTableView::dragCell(CellPos pos, const QPointF&)
{
    if (!m_supportDragAndDrop)
        return false;
    QECTableCell* cell = tableCellAtCell(pos);
    auto* imageCell = dynamic_cast<QECImageFileCell*>(cell);
    if (!imageCell)
        return false;
    // The base cell returns a null image here, which means the cell cannot be dragged.
    QImage image = cell->draggingImage(imageCell->imageArea(cellFrameAtCell(pos)));
    if (image.isNull())
        return false;
    QECDragRequest request;
    // The drag carries the whole selection in list order, not just the cell under the pointer; the
    // base's mouseDragged has made sure that cell is selected.
    for (const CellPtr& selected : selectedCells())
        request.identities.push_back(dragIdentity(*selected));
    if (request.identities.size() > 1)
        image = paintCountBadge(image, int(request.identities.size()), badgeColor());
    request.image = image;
    Q_EMIT dragRequested(request);
    return true;
}

} // namespace pdfedit
