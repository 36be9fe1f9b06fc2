/*
 * Checks the cell grids behind the editor without a window: tests set a cell size and a visible
 * rectangle, add cells and then call the mouse, drawing and drop methods directly. The first part
 * covers the arithmetic of columns, rows and frame size, the middle part selection by click and
 * rubber band, and the last part filling a grid from a folder and dropping pictures between grids.
 * The constructor flag chooses between a grid of many rows and a single-row strip, and several of
 * the rules differ between the two.
 */
#include "PageFixtures.h"

#include "pdfedit/grid/QECImageFileCell.h"
#include "pdfedit/grid/QECImagePageTableView.h"
#include "pdfedit/grid/QECImageTableView.h"
#include "pdfedit/grid/QECTableView.h"

#include <QPainter>
#include <QSignalSpy>
#include <filesystem>

using namespace pdfedit;
using namespace pdfedit::test;

namespace {

// Cells without a picture are enough where just the number of cells matters.
void addPlainCells(QECTableView& grid, int count)
{
    for (int i = 0; i < count; ++i)
        grid.addCell(std::make_shared<QECTableCell>());
}

// Indexes come out in ascending order, whatever order the cells were selected in, so tests can
// compare them with a plain list.
std::vector<int> selectedIndexes(const QECTableView& grid)
{
    std::vector<int> indexes;
    for (int i = 0; i < grid.numOfCells(); ++i)
        if (grid.cells()[std::size_t(i)]->isSelected())
            indexes.push_back(i);
    return indexes;
}

TEST(GridLayoutTest, TheFiveCellSizes)
{
    // Each step adds 19 to both sides, starting from 98 x 118: step 3 gives 98 + 38 = 136 by 118 +
    // 38 = 156.
    const std::pair<int, QSizeF> cases[] = {
        {1, {98, 118}}, {2, {117, 137}}, {3, {136, 156}}, {4, {155, 175}}, {5, {174, 194}}};
    QECTableView grid(false);
    grid.setVisibleRect(QRectF(0, 0, 600, 400));
    for (const auto& [value, size] : cases) {
        grid.changeCellSize(value);
        EXPECT_EQ(grid.cellSize(), size) << value;
    }
    // Six lies beyond the five sizes, and the grid stays at the fifth.
    grid.changeCellSize(6);
    EXPECT_EQ(grid.cellSize(), QSizeF(174, 194));
}

TEST(GridLayoutTest, CellsFillRowsOfTheColumnsThatFit)
{
    struct Case {
        int cells;
        qreal width;
        qreal margin;
        int cols;
        int rows;
    };
    // The margin counts on both sides: three cells of 100 with a margin of 10 need 320, so at 319
    // one column is lost and seven cells take four rows instead of three. An empty grid still has
    // its columns but no rows.
    const Case cases[] = {
        {7, 300, 0, 3, 3},
        {6, 300, 0, 3, 2},
        {7, 320, 10, 3, 3},
        {7, 319, 10, 2, 4},
        {0, 300, 0, 3, 0},
    };
    for (const Case& c : cases) {
        QECTableView grid(false);
        grid.setCellSize(QSizeF(100, 100), c.margin);
        grid.setVisibleRect(QRectF(0, 0, c.width, 150));
        addPlainCells(grid, c.cells);
        EXPECT_EQ(grid.numOfCols(), c.cols) << c.cells << " cells in " << c.width;
        EXPECT_EQ(grid.numOfRows(), c.rows) << c.cells << " cells in " << c.width;
        // The frame is at least as high as the visible part, so an empty grid measures 150, not 0.
        EXPECT_EQ(grid.frameSize().height(), std::max<qreal>(150, c.rows * 100));
    }
}

TEST(GridLayoutTest, ANarrowViewKeepsOneFullWidthColumnAfterWidening)
{
    QECTableView grid(false);
    grid.setCellSize(QSizeF(100, 100), 6);
    addPlainCells(grid, 4);
    // One cell of 100 with a margin of 6 on both sides needs 112, so 111 is just too narrow and
    // the cell takes the whole width.
    grid.setVisibleRect(QRectF(0, 0, 111, 300));
    EXPECT_EQ(grid.numOfCols(), 1);
    EXPECT_EQ(grid.cellSize().width(), 111);
    grid.setVisibleRect(QRectF(0, 0, 500, 300));
    // Widening does not bring back the old cell width. Four columns follow from (500 - 12) / 111,
    // rounded down.
    EXPECT_EQ(grid.cellSize().width(), 111);
    EXPECT_EQ(grid.numOfCols(), 4);
    // Setting the size again ends the widened state. Four columns still agree with the margin of
    // 6, since 488 holds four cells of 100, whereas the full 500 would hold five.
    grid.setCellSize(QSizeF(100, 100));
    EXPECT_EQ(grid.numOfCols(), 4);
    EXPECT_EQ(grid.cellSize().width(), 100);
}

TEST(GridLayoutTest, ASingleRowGridFillsTheVisibleWidth)
{
    QECTableView strip(true);
    strip.setCellSize(QSizeF(100, 100), 6);
    strip.setVisibleRect(QRectF(0, 0, 300, 120));
    // An empty strip is 2 narrower than the visible width and takes its full height.
    EXPECT_EQ(strip.frameSize(), QSizeF(298, 120));
    addPlainCells(strip, 5);
    EXPECT_EQ(strip.numOfRows(), 1);
    EXPECT_EQ(strip.numOfCols(), 5);
    // Five cells of 100 plus the margin of 6 at both ends. The strip grows past the visible 300
    // instead of starting a second row, and its cells take on the visible height of 120.
    EXPECT_EQ(strip.frameSize().width(), 512);
    EXPECT_EQ(strip.cellSize().height(), 120);
}

TEST(GridLayoutTest, PointsOutsideTheCellsNameNoCell)
{
    QECTableView grid(false);
    grid.setCellSize(QSizeF(100, 100), 10);
    grid.setVisibleRect(QRectF(0, 0, 320, 400));
    addPlainCells(grid, 4);
    // The side margin shifts the columns but not the rows: column 0 starts at x = 10, row 0 at y =
    // 0. Four cells in three columns leave just the first place of row 1 filled.
    EXPECT_EQ(grid.point2Cell({15, 5}), (CellPos {0, 0}));
    EXPECT_EQ(grid.point2Cell({15, 105}), (CellPos {1, 0}));
    EXPECT_EQ(grid.point2Cell({115, 105}), (CellPos {})); // a place after the last cell
    // The columns end at 10 + 300 = 310, so x = 315 is in the right margin.
    EXPECT_EQ(grid.point2Cell({315, 5}), (CellPos {}));
    EXPECT_EQ(grid.point2Cell({15, 305}), (CellPos {}));
    // Index 4 is one past the last cell; both it and -1 are ignored and leave the selection empty.
    grid.selectCellAtIndex(4);
    grid.selectCellAtIndex(-1);
    EXPECT_TRUE(selectedIndexes(grid).empty());
}

// A picture grid of `count` cells of 100 x 100, three to a row.
class GridClicks : public ::testing::Test {
protected:
    void fill(QECTableView& grid, int count)
    {
        grid.setCellSize(QSizeF(100, 100));
        grid.setVisibleRect(QRectF(0, 0, 300, 400));
        const QString jpeg = writeJpeg(m_dir, "a.jpg", 40, 20);
        // The cells share one file, but each gets a page object of its own.
        for (int i = 0; i < count; ++i)
            grid.addCell(std::make_shared<QECImageFileCell>(QECImagePage::imagePageAtPath(jpeg, -1)));
    }
    // Index 4, for example, is column 1 of row 1, so its middle is (150, 150). This holds just for
    // the three columns that fill sets up.
    static QPointF middleOf(int index) { return QPointF((index % 3) * 100 + 50, (index / 3) * 100 + 50); }
    static void click(QECTableView& grid, int index, Qt::KeyboardModifiers modifiers = {})
    {
        grid.mouseDown(middleOf(index), 1, modifiers);
        grid.mouseUp();
    }

    orvello::test::TempDir m_dir;
};

TEST_F(GridClicks, ShiftClickWithoutFocusRangesFromTheFirstCell)
{
    QECImageTableView grid(false);
    fill(grid, 6);
    click(grid, 3, Qt::ShiftModifier);
    EXPECT_EQ(selectedIndexes(grid), (std::vector<int> {0, 1, 2, 3}));
    // The selected cell index is the one clicked, not the start of the range.
    EXPECT_EQ(grid.selectedCellIndex(), 3);
}

TEST_F(GridClicks, ClicksReplaceControlClicksToggle)
{
    QECImageTableView grid(false);
    fill(grid, 6);
    click(grid, 1);
    click(grid, 4);
    EXPECT_EQ(selectedIndexes(grid), (std::vector<int> {4}));
    click(grid, 2, Qt::ControlModifier);
    EXPECT_EQ(selectedIndexes(grid), (std::vector<int> {2, 4}));
    click(grid, 4, Qt::ControlModifier);
    EXPECT_EQ(selectedIndexes(grid), (std::vector<int> {2}));
    // The range from 4 to 5 is added to the selection: 2 stays, and 4, just taken out, comes back.
    click(grid, 5, Qt::ShiftModifier); // from the focus, which the last click left on 4
    EXPECT_EQ(selectedIndexes(grid), (std::vector<int> {2, 4, 5}));
}

TEST_F(GridClicks, ARubberBandCrossingACellTwiceRestoresIt)
{
    QECImageTableView grid(false);
    fill(grid, 6);
    click(grid, 0);
    // With Control held, the press on empty ground keeps cell 0 selected, which gives the band a
    // selection to work against.
    grid.mouseDown({299, 399}, 1, Qt::ControlModifier); // below the cells
    grid.mouseDragged({290, 390}, Qt::ControlModifier); // the band starts here
    grid.mouseDragged({150, 150}, Qt::ControlModifier); // over cells 4 and 5
    EXPECT_EQ(selectedIndexes(grid), (std::vector<int> {0, 4, 5}));
    // The band now covers the six cells and flips each against the selection it started from, so
    // cell 0 goes off and the others come on. Cells that the band leaves again go back to their
    // earlier state, as the next steps show.
    grid.mouseDragged({20, 20}, Qt::ControlModifier); // over everything
    EXPECT_EQ(selectedIndexes(grid), (std::vector<int> {1, 2, 3, 4, 5}));
    grid.mouseDragged({150, 150}, Qt::ControlModifier); // back
    EXPECT_EQ(selectedIndexes(grid), (std::vector<int> {0, 4, 5}));
    // From (290, 390) to (280, 380) the band lies below both rows and touches no cell, so the
    // starting selection is back.
    grid.mouseDragged({280, 380}, Qt::ControlModifier);
    EXPECT_EQ(selectedIndexes(grid), (std::vector<int> {0}));
    grid.mouseUp();
    EXPECT_TRUE(grid.trackingRect().isEmpty());
}

TEST_F(GridClicks, ADoubleClickIsOneClickThenTheDoubleClickMessage)
{
    QECImageTableView grid(false);
    fill(grid, 6);
    QSignalSpy selection(&grid, &QECTableView::selectionChanged);
    QSignalSpy doubles(&grid, &QECTableView::doubleClicked);
    grid.mouseDown(middleOf(2), 1, {});
    grid.mouseUp();
    // How many signals a click sends is left open; what matters is that the second press adds
    // none.
    const qsizetype afterClick = selection.count();
    grid.mouseDown(middleOf(2), 2, {});
    grid.mouseUp();
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_EQ(selection.count(), afterClick);
    EXPECT_EQ(selectedIndexes(grid), (std::vector<int> {2}));
}

TEST_F(GridClicks, SelectedPagesCarryTheOutline)
{
    QECImagePageTableView grid(false);
    grid.setCellSize(QSizeF(102, 144), 6);
    grid.setVisibleRect(QRectF(0, 0, 330, 300));
    const QString jpeg = writeJpeg(m_dir, "a.jpg", 40, 20);
    grid.addFiles({jpeg, jpeg});
    grid.selectCellAtIndex(1);
    QImage canvas(330, 300, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    grid.draw(painter, QRectF(0, 0, 330, 300));
    painter.end();
    // The second cell's card runs from x = 108 + 6; the outline is 2 inside it, 3 wide.
    const QRectF card = QECImagePageCell::frameArea(grid.cellFrameAtCell({0, 1}));
    // The outline covers 2 to 5 from the card's left edge, so a sample at 2 falls on it and the
    // later one at 5 lies just past its inner side. Sampling at half height keeps clear of the
    // corners.
    const QColor outline = canvas.pixelColor(int(card.left() + 2), int(card.center().y()));
    EXPECT_EQ(outline.rgb(), QECTableView::selectionOutlineColor().rgb());
    // The fractions are 255, 202 and 30 divided by 256, not by 255, so a colour built from those
    // integers would not compare equal.
    EXPECT_EQ(QECTableView::selectionOutlineColor(), QColor::fromRgbF(0.99609375, 0.7890625, 0.1171875));
    const QRectF first = QECImagePageCell::frameArea(grid.cellFrameAtCell({0, 0}));
    EXPECT_EQ(canvas.pixelColor(int(first.left() + 2), int(first.center().y())).rgb(),
        QECImagePageCell::cardColor(false).rgb());
    EXPECT_NE(canvas.pixelColor(int(card.left() + 5), int(card.center().y())).rgb(),
        QECTableView::selectionOutlineColor().rgb());
}

} // namespace

namespace {

// Cells that are not picture cells are skipped, and the paths are sorted so that a comparison does
// not depend on the order in which the grid holds them.
QStringList cellPaths(const QECTableView& grid)
{
    QStringList paths;
    for (int i = 0; i < grid.numOfCells(); ++i) {
        if (const auto* cell = dynamic_cast<const QECImageFileCell*>(grid.tableCellAtCell(grid.index2cell(i))))
            paths << cell->imageFile()->path();
    }
    paths.sort();
    return paths;
}

} // namespace

// A folder fills the grid with its pictures only; the same folder again
// changes nothing, and no folder leaves the grid empty.
TEST(ImageGridTest, AFolderFillsTheGridWithItsPictures)
{
    orvello::test::TempDir dir;
    const QString a = writeJpeg(dir, "a.jpg", 40, 20, Qt::red);
    const QString b = writeJpeg(dir, "b.jpg", 40, 20, Qt::blue);
    // Neither the text file nor the subfolder may turn into a cell.
    writeBroken(dir, "notes.txt");
    std::filesystem::create_directories(dir / "inner");
    QECImageTableView grid(false);
    grid.setVisibleRect({0, 0, 600, 400});
    const QString folder = QString::fromStdString(dir.path().string());

    grid.setFolderPath(folder);
    EXPECT_EQ(cellPaths(grid), (QStringList {a, b}));
    EXPECT_EQ(grid.folderPath(), folder);
    // Filling the grid leaves no cell focused.
    EXPECT_FALSE(grid.isValidCell(grid.focusedPosition()));

    // Emptying the grid first makes a reload visible: had the equal path been read again, both
    // pictures would be back. The grid still remembers its folder after the pictures are removed.
    grid.removeAllImages();
    grid.setFolderPath(folder);
    EXPECT_EQ(grid.numOfCells(), 0) << "the same folder again changes nothing";

    grid.setFolderPath(QString());
    EXPECT_EQ(grid.numOfCells(), 0);
}

// A drop into a strip copies the pictures in; a drop out of a strip takes
// them out of it; a grid refuses its own drags; every drop is announced once.
TEST(ImageGridTest, DropsCopyIntoAStripAndTakeOutOfIt)
{
    orvello::test::TempDir dir;
    const QString a = writeJpeg(dir, "a.jpg", 40, 20, Qt::red);
    const QString b = writeJpeg(dir, "b.jpg", 40, 20, Qt::blue);
    QECImageTableView folderGrid(false), strip(true), otherStrip(true);
    for (auto* grid : {&folderGrid, &strip, &otherStrip})
        grid->setVisibleRect({0, 0, 600, 400});
    folderGrid.setFolderPath(QString::fromStdString(dir.path().string()));
    // A drag names its pictures by identity, and the receiving grid looks them up in the source
    // grid.
    QStringList identities;
    for (int i = 0; i < folderGrid.numOfCells(); ++i)
        identities << dynamic_cast<QECImageFileCell*>(folderGrid.tableCellAtCell(folderGrid.index2cell(i)))
                          ->imageFile()
                          ->identity();
    int announced = 0;
    // The address of the counter serves as the observer's key, and the lambda writes to this local
    // variable. The notification centre is shared, so the observer must be removed before the
    // function returns.
    const auto observer = platform::NotificationCenter::defaultCenter().addObserver(
        &announced, kQECMovedImageFiles, nullptr, [&](const platform::Notification&) { ++announced; });

    EXPECT_FALSE(strip.acceptsDragFrom(&strip));
    EXPECT_TRUE(strip.acceptsDragFrom(&folderGrid));
    EXPECT_TRUE(strip.performDragOperation(&folderGrid, identities + QStringList {QStringLiteral("999999")}));
    EXPECT_EQ(cellPaths(strip), (QStringList {a, b})) << "copies; the unknown identity is ignored";
    EXPECT_EQ(folderGrid.numOfCells(), 2) << "a many-row grid keeps what was dragged out of it";
    EXPECT_EQ(announced, 1);

    QStringList fromStrip;
    // The identity has to be read now, because the drop below takes the first cell out of the
    // strip.
    fromStrip << dynamic_cast<QECImageFileCell*>(strip.tableCellAtCell(strip.index2cell(0)))->imageFile()->identity();
    EXPECT_TRUE(folderGrid.performDragOperation(&strip, fromStrip));
    EXPECT_EQ(strip.numOfCells(), 1) << "a strip gives up what was dragged out of it";
    EXPECT_EQ(folderGrid.numOfCells(), 2) << "a many-row grid takes no copies";
    EXPECT_EQ(announced, 2);

    // The drop still reports success although the strip no longer holds that identity, so a true
    // result does not mean that a picture was copied.
    EXPECT_TRUE(otherStrip.performDragOperation(&strip, fromStrip));
    EXPECT_EQ(otherStrip.numOfCells(), 0) << "the picture already left the strip";
    platform::NotificationCenter::defaultCenter().removeObserver(observer);
}
