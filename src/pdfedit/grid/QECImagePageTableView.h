#pragma once

#include "pdfedit/grid/QECImageTableView.h"

#include <QVariantMap>

namespace pdfedit {

class QECImagePage;
class QECImagePageCell;
struct PDFUndoRecord;

// Asks the grid in the editor's window to delete its selected pages.
inline const QString kMFPDeleteSelectedImagesNotification = QStringLiteral("MFPDeleteSelectedImagesNotification");
// Asks the grid in the editor's window to add the files under "paths".
inline const QString kMFPAddImagesNotification = QStringLiteral("MFPAddImagesNotification");

// The PDF editor's page list: a grid of page cells, one per picture file or
// PDF page. Moves the selected pages (buttons, or dragging inside the grid
// with an insertion mark), turns them, and keeps one undo step of either
// through the editor's undo manager.
class QECImagePageTableView : public QECImageTableView {
    Q_OBJECT
public:
    explicit QECImagePageTableView(bool singleRow, QObject* parent = nullptr);

    // Whether the grid is the one the user sees: only it deletes and adds on request.
    void setInWindow(bool inWindow) { m_inWindow = inWindow; }

    // --- pages in and out
    void addFiles(const QStringList& paths);
    void setFiles(const QStringList& paths);
    QStringList files() const;
    std::vector<CellPtr> imagePageCells() const { return cells(); }
    void setImagePageCells(const std::vector<CellPtr>& cells);
    std::vector<std::shared_ptr<QECImagePage>> imagePages() const;
    std::vector<std::shared_ptr<QECImagePage>> selectedImagePages() const;
    int indexOfCell(const QECTableCell* cell) const;
    QECImagePageCell* pageCellAt(int index) const;

    // --- focus and selection
    std::shared_ptr<QECImagePage> focusedImagePage() const;
    float focusedImageAngle() const;
    int focusedPageNum() const;
    QImage focusedPhotoImage() const;
    // {"path", "numImages"} of the focused page; empty without one.
    QVariantMap selectionInfo() const;
    int indexOfTopSelectedCell() const;
    int indexOfLastSelectedCell() const;
    bool areSelectedCellsValid() const;
    int numOfValidImages() const;
    // Also clears the focus, and sends no selection message.
    void unselectAll() override;

    // --- editing
    // Moves the selected cells as one block before the first unselected cell
    // at `index` or later (at the end without one).
    void insertSelectedCellsTo(int index);
    // Turns the selected pages a quarter turn, right when `right`.
    void setSelectedCellRotate(bool right);
    void requiredDeletingImages();
    void requiredAddImage(const QStringList& paths);
    void undoNotified(const PDFUndoRecord& record);

    bool keyDown(int key, Qt::KeyboardModifiers modifiers) override;

    // --- dragging inside the grid; `fromThisGrid`: the drag began in this grid
    int dragCellIndex() const { return m_dragCellIndex; }
    int dropDest() const { return m_dropDest; }
    // The insertion index at `point`, -1 outside every place of the layout.
    int indexOfInsertionAtPos(const QPointF& point) const;
    bool canDropTo(int index, int dragCellIndex) const;
    QRectF dropDestRect(int index, int dragCellIndex) const;
    // True when the grid takes the drag at `point`.
    bool draggingUpdated(const QPointF& point, bool fromThisGrid);
    void draggingExited();
    // True when the drop moved the selected pages.
    bool performDragOperation(bool fromThisGrid);
    // The drag that began in this grid has ended, dropped or not.
    void dragEnded();
    // The insertion mark, where a drop would put the pages; nothing without one.
    void drawDropMark(QPainter& painter);

protected:
    void setCellSelected(CellPos pos) override;
    bool dragCell(CellPos pos, const QPointF& point) override;
    bool drawsSelectionOutline() const override { return true; }
    void drawOverlay(QPainter& painter) override;
    QColor badgeColor() const override;

private:
    void storeSortingUndo();
    bool hasThumbnailAt(int index) const;

    int m_dropDest = -1;
    int m_dragCellIndex = -1;
    bool m_dragging = false;
    bool m_inWindow = false;
};

} // namespace pdfedit
