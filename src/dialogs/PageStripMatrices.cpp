/*
 * Handles selection and drag and drop for the thumbnail rows without touching a widget. A drag
 * begins with mouseDown, which sets selectedColumn; mouseDragged then remembers that column,
 * draggingUpdated moves the insertion line, and concludeDragOperation posts the move. The cells
 * are not reordered here: that is left to whoever receives the notification.
 */
#include "dialogs/PageStripMatrices.h"

#include "dialogs/PageStripGeometry.h"
#include "platform/foundation/NotificationCenter.h"

namespace dialogs {

double ThumbnailRow::width() const
{
    return numberOfColumns() * (strip::kCellWidth + strip::kCellSpacing);
}

int ThumbnailRow::mouseDown(double x)
{
    const int column = strip::ColumnAt(x, numberOfColumns());
    // A click that misses keeps the earlier selection. The cells' own selected flags are not
    // changed here.
    if (column >= 0)
        selectedColumn = column;
    return column;
}

bool mfpSavePDFImageMatrix::mouseDragged()
{
    // Copied so that the drag keeps its source column even if selectedColumn changes before the
    // drop.
    _selectedColumn = selectedColumn;
    const mfpSavePDFThumbnailCell* cell = cellAt(_selectedColumn);
    if (!cell || cell->isPrepare() || cell->isInvalid())
        return false;
    _isDragging = true;
    return true;
}

int mfpSavePDFImageMatrix::draggingUpdated(double x, double boundsWidth, bool fromThisRow, bool hasMarker)
{
    const int gap = fromThisRow && hasMarker ? strip::GapAt(x) : -1;
    if (gap < 0) {
        clearLine();
        return 0;
    }
    drawLine(strip::InsertionLineX(gap, boundsWidth));
    return 8;
}

void mfpSavePDFImageMatrix::concludeDragOperation(double x, bool fromThisRow, bool hasMarker)
{
    const int gap = fromThisRow && hasMarker ? strip::GapAt(x) : -1;
    if (gap < 0)
        return;
    // The drag state is cleared before posting, so a receiver that rearranges or redraws the row
    // finds no line and no running drag.
    const int dragged = _selectedColumn;
    clearLine();
    _isDragging = false;
    platform::NotificationCenter::defaultCenter().post(
        m_arranged, this, {{QStringLiteral("oldPosition"), dragged}, {QStringLiteral("newPosition"), gap}});
}

void mfpSavePDFImageMatrix::draggingExited()
{
    clearLine();
    _isDragging = false;
}

} // namespace dialogs
