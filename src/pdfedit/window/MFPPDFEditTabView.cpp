/*
 * Runs the two forms of the page editor: a thumbnail grid at index 0, and at index 1 a strip of
 * cells above a large photo view. The pages sit in the grid of the chosen tab;
 * selectTabViewItemAtIndex hands them across and empties the other grid, and the page, move and
 * save calls reach the filled one through currentPageView. Changes in a grid arrive at
 * changedImageSelection, which updates the photo view and the kept file list and then tells the
 * listeners.
 */
#include "pdfedit/window/MFPPDFEditTabView.h"

#include "pdfedit/grid/QECImagePage.h"
#include "pdfedit/grid/QECImagePageTableWidget.h"
#include "pdfedit/window/MFPPDFEditPhotoView.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace pdfedit {
namespace {

constexpr QSizeF kCellSize(MFPPDFEditTabView::kCellWidth, MFPPDFEditTabView::kCellHeight);

} // namespace

// The photo view's constructor uses the scroller, so the class has to declare m_photoScroller
// before m_photoView: members are set up in the order of declaration, not of this list.
MFPPDFEditTabView::MFPPDFEditTabView(QWidget* parent)
    : QStackedWidget(parent)
    , m_thumbnail(new QECImagePageTableWidget(false))
    , m_previewItem(new QWidget)
    , m_preview(new QECImagePageTableWidget(true))
    , m_photoScroller(new QScrollArea)
    , m_photoView(new MFPPDFEditPhotoView(m_photoScroller))
{
    setObjectName(QStringLiteral("oTabView"));
    m_thumbnail->setObjectName(QStringLiteral("oThumbnailPageView"));
    m_preview->setObjectName(QStringLiteral("oPreviewPageView"));
    for (QECImagePageTableWidget* widget : {m_thumbnail, m_preview}) {
        widget->grid().setCellSize(kCellSize, kCellMargin);
        QECImagePageTableView* grid = &widget->grid();
        // The sending grid is passed along so that changedImageSelection can tell the current grid
        // from the one being emptied.
        connect(grid, &QECTableView::selectionChanged, this, [this, grid] { changedImageSelection(grid); });
        connect(grid, &QECTableView::cellsAddedOrRemoved, this, [this, grid] { changedImageSelection(grid); });
    }
    connect(&m_thumbnail->grid(), &QECTableView::doubleClicked, this, [this] {
        if (m_selectedIndex == 0)
            Q_EMIT previewRequested();
    });
    connect(m_photoView, &MFPPDFEditPhotoView::requireThumbnailMode, this, &MFPPDFEditTabView::thumbnailRequested);
    m_photoView->setTableView(&m_preview->grid());

    // The strip: one row of cells and its scroll bar.
    const int stripHeight =
        int(kCellHeight) + m_preview->horizontalScrollBar()->sizeHint().height() + 2 * m_preview->frameWidth() + 2;
    // With the strip's height fixed, the photo scroller, which has the stretch factor, takes all
    // the remaining height.
    m_preview->setFixedHeight(stripHeight);
    m_photoScroller->setBackgroundRole(QPalette::Dark);
    auto* layout = new QVBoxLayout(m_previewItem);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_preview);
    layout->addWidget(m_photoScroller, 1);
    addWidget(m_thumbnail);
    addWidget(m_previewItem);
}

MFPPDFEditTabView::~MFPPDFEditTabView() = default;

void MFPPDFEditTabView::initContents()
{
    m_files.clear();
    m_thumbnail->grid().setFiles({});
    m_preview->grid().setFiles({});
}

// Null for an index other than 0 and 1, which selectTabViewItemAtIndex stores as well; callers
// therefore test the result before using it.
QECImagePageTableView* MFPPDFEditTabView::currentPageView() const
{
    switch (m_selectedIndex) {
    case 0: return &m_thumbnail->grid();
    case 1: return &m_preview->grid();
    default: return nullptr;
    }
}

void MFPPDFEditTabView::selectPageAtIndex(int index)
{
    QECImagePageTableView* grid = currentPageView();
    // An index outside the grid is ignored, which also covers an empty grid.
    if (!grid || index < 0 || index >= grid->numOfCells())
        return;
    grid->cellClicked(grid->index2cell(index));
}

std::vector<std::shared_ptr<QECImagePage>> MFPPDFEditTabView::selectedPages() const
{
    const QECImagePageTableView* grid = currentPageView();
    return grid ? grid->selectedImagePages() : std::vector<std::shared_ptr<QECImagePage>> {};
}

std::vector<std::shared_ptr<QECImagePage>> MFPPDFEditTabView::allPages() const
{
    const QECImagePageTableView* grid = currentPageView();
    return grid ? grid->imagePages() : std::vector<std::shared_ptr<QECImagePage>> {};
}

void MFPPDFEditTabView::setNeedsRotate(bool right)
{
    if (QECImagePageTableView* grid = currentPageView())
        grid->setSelectedCellRotate(right);
}

bool MFPPDFEditTabView::setPhotoZoom(bool zoomIn)
{
    return zoomIn ? m_photoView->setZoomIn() : m_photoView->setZoomOut();
}

void MFPPDFEditTabView::setPhotoFit(bool fit)
{
    m_photoView->setPhotoFit(fit);
}

void MFPPDFEditTabView::reloadFiles(const QStringList& files)
{
    // Both grids must be empty before the tab is selected again, or the old cells would be carried
    // across instead of the new files being loaded. m_files is set after the clearing because a
    // change reported by the current grid rewrites it.
    m_thumbnail->grid().removeAllCells();
    m_preview->grid().removeAllCells();
    m_files = files;
    selectTabViewItemAtIndex(m_selectedIndex);
}

bool MFPPDFEditTabView::canImagesMoveToFirst() const
{
    const QECImagePageTableView* grid = currentPageView();
    // The topmost selected cell decides: with cells 0 and 3 selected the answer is no, although
    // cell 3 has room above it.
    return grid && grid->indexOfTopSelectedCell() > 0;
}

bool MFPPDFEditTabView::canImagesMoveToPrevious() const
{
    return canImagesMoveToFirst();
}

bool MFPPDFEditTabView::canImagesMoveToNext() const
{
    const QECImagePageTableView* grid = currentPageView();
    if (!grid)
        return false;
    const int last = grid->indexOfLastSelectedCell();
    // -1 stands for no selection and needs its own test, since it would pass the comparison. In a
    // grid of 5 cells the answer is yes up to cell 3.
    return last != -1 && last < grid->numOfCells() - 1;
}

bool MFPPDFEditTabView::canImagesMoveToLast() const
{
    return canImagesMoveToNext();
}

void MFPPDFEditTabView::redisplayCurrent()
{
    if (QECImagePageTableView* grid = currentPageView())
        Q_EMIT grid->needsDisplay();
}

void MFPPDFEditTabView::moveImagesToFirst()
{
    if (!canImagesMoveToFirst())
        return;
    // The check above ensures a grid, so the pointer needs no test here; the other move methods
    // rely on the same rule.
    currentPageView()->insertSelectedCellsTo(0);
    redisplayCurrent();
}

void MFPPDFEditTabView::moveImagesToPrevious()
{
    if (!canImagesMoveToPrevious())
        return;
    QECImagePageTableView* grid = currentPageView();
    // The target is the place of the cell just before the selection: with cells 2 and 3 selected
    // it is 1. The check above keeps it from falling below 0.
    grid->insertSelectedCellsTo(grid->indexOfTopSelectedCell() - 1);
    redisplayCurrent();
}

void MFPPDFEditTabView::moveImagesToNext()
{
    if (!canImagesMoveToNext())
        return;
    QECImagePageTableView* grid = currentPageView();
    // The target is a gap counted in the present order. With cell 1 selected last, gap 2 is
    // directly behind it and gap 3 is behind the next cell, hence the 2. As the last selected cell
    // is not the grid's last, the target is at most numOfCells().
    grid->insertSelectedCellsTo(grid->indexOfLastSelectedCell() + 2);
    redisplayCurrent();
}

void MFPPDFEditTabView::moveImagesToLast()
{
    if (!canImagesMoveToLast())
        return;
    QECImagePageTableView* grid = currentPageView();
    grid->insertSelectedCellsTo(grid->numOfCells());
    redisplayCurrent();
}

bool MFPPDFEditTabView::canSaveSelectedImages() const
{
    const QECImagePageTableView* grid = currentPageView();
    return grid && grid->areSelectedCellsValid();
}

bool MFPPDFEditTabView::hasSavableImages() const
{
    const QECImagePageTableView* grid = currentPageView();
    return grid && grid->numOfValidImages() > 0;
}

void MFPPDFEditTabView::selectTabViewItemAtIndex(int index)
{
    // Set before any cell moves, because the grids' signals are checked against currentPageView:
    // the new grid's changes then count and the emptying of the old one does not. Another index is
    // stored too, but moves nothing.
    m_selectedIndex = index;
    if (index != 0 && index != 1)
        return;
    QECImagePageTableView& newGrid = index == 1 ? m_preview->grid() : m_thumbnail->grid();
    QECImagePageTableView& oldGrid = index == 1 ? m_thumbnail->grid() : m_preview->grid();
    newGrid.setCellSize(kCellSize, kCellMargin);
    if (oldGrid.numOfCells() > 0) {
        // The selection is read before the transfer, since selecting a cell in the new grid can
        // change it.
        const int selected = oldGrid.selectedCellIndex();
        const auto selection = oldGrid.selectedCells();
        // Pages already loaded go across as cells, not as file names, so they are not built again
        // from m_files.
        newGrid.setImagePageCells(oldGrid.imagePageCells());
        newGrid.selectCellAtIndex(selected);
        // Several selected pages stay selected.
        for (const auto& cell : selection)
            cell->setSelected(true);
    } else {
        // A copy: filling the grid reports each change, which rewrites m_files.
        const QStringList files = m_files;
        // Choosing the tab that is already shown also ends here, as the other grid is empty then.
        // reloadFiles depends on this to load its new list.
        newGrid.setFiles(files);
    }
    // Emptied only after the cells were taken over. The empty grid is also what lets the next
    // switch choose between carrying cells and loading files.
    oldGrid.removeAllCells();
    setCurrentIndex(index);
    // The selection was partly set on the cells themselves, so a closing call reports the finished
    // state once the tab is in place.
    changedImageSelection(&newGrid);
}

void MFPPDFEditTabView::changedImageSelection(QECImagePageTableView* grid)
{
    // Without this test the grid being emptied would overwrite m_files with its shrinking list and
    // report a selection nobody sees.
    if (grid != currentPageView())
        return;
    const QVariantMap info = grid->selectionInfo();
    // The photo view reads the picture from the strip's focused page, so it is updated only while
    // the strip holds the pages.
    if (m_selectedIndex == 1)
        m_photoView->setFilePath(info.value(QStringLiteral("path")).toString());
    // Kept in step with the grid, so that the list follows added, removed and moved pages when
    // they are reported.
    m_files = grid->files();
    Q_EMIT selectionInfoChanged(info);
}

} // namespace pdfedit
