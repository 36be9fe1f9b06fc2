/*
 * Exercises the page grid without a window: the tests click, drag, press keys and post
 * notifications directly, then read back order, selection and drop place as short strings and
 * indexes. Pages are told apart by their file names A to E, so a result such as "BDACE" shows a
 * whole move at once. A drag runs through dragFrom, draggingUpdated and performDragOperation or
 * dragEnded, in that order. The undo manager and the notification center are shared by the whole
 * process, so the fixture clears the undo state for each test.
 */
#include "PageFixtures.h"

#include "pdfedit/grid/ORVPDFUndoManager.h"
#include "pdfedit/grid/QECImagePageTableView.h"
#include "pdfedit/grid/QECObjectRegistry.h"

#include <QFileInfo>
#include <QPainter>
#include <QSignalSpy>

using namespace pdfedit;
using namespace pdfedit::test;

namespace {

// A page grid of the editor's cells holding the pictures A to E, five to a row.
class PageGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Five cells need 5 * 102 + 4 * 6 = 534 of the 600 available, and a sixth would need 642.
        // The tests rely on this when they address cells by row and column.
        m_grid.setCellSize(QSizeF(102, 144), 6);
        m_grid.setVisibleRect(QRectF(0, 0, 600, 400));
        for (const char* name : {"A", "B", "C", "D", "E"})
            m_paths.push_back(writeJpeg(m_dir, std::string(name) + ".jpg", 40, 20));
        m_grid.setFiles(m_paths);
        // Undo information from an earlier test would otherwise still be there.
        ORVPDFUndoManager::sharedManager().resetUndo();
    }

    QString order() const { return order(m_grid); }
    static QString order(const QECImagePageTableView& grid)
    {
        QString names;
        for (const auto& page : grid.imagePages())
            names += QFileInfo(page->path()).completeBaseName();
        return names;
    }
    QString selection() const
    {
        QString names;
        for (const auto& page : m_grid.selectedImagePages())
            names += QFileInfo(page->path()).completeBaseName();
        return names;
    }
    // Letters are turned into indexes, so this works only while the grid stands in its initial
    // order; after a move to BDACE, "B" would click D. Each click toggles a cell and focuses it,
    // so the last letter in grid order ends up focused.
    void select(const QString& names)
    {
        m_grid.unselectAll();
        for (int i = 0; i < m_grid.numOfCells(); ++i)
            if (names.contains(QChar('A' + i)))
                m_grid.cellClicked(m_grid.index2cell(i));
    }
    void waitForThumbnails() { ASSERT_TRUE(waitForPrepared(m_grid.imagePages())); }
    QPointF middleOf(int index, qreal dx = 0) const
    {
        return QECImagePageCell::frameArea(m_grid.cellFrameAtCell(m_grid.index2cell(index))).center() + QPointF(dx, 0);
    }
    // Draws the grid once, as the window would, so that the cells know their size.
    void paint()
    {
        QImage canvas(600, 400, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&canvas);
        m_grid.draw(painter, QRectF(0, 0, 600, 400));
    }
    // Presses on the cell at `index` and drags out of it; answers what the grid asked to drag.
    std::optional<QECDragRequest> dragFrom(int index)
    {
        paint();
        std::optional<QECDragRequest> request;
        auto connection = QObject::connect(
            &m_grid, &QECImageTableView::dragRequested, [&](const QECDragRequest& asked) { request = asked; });
        m_grid.mouseDown(middleOf(index), 1, {});
        m_grid.mouseDragged(middleOf(index) + QPointF(0, 100), {});
        // The lambda writes to a local variable, so the connection must not outlive this call.
        QObject::disconnect(connection);
        return request;
    }

    orvello::test::TempDir m_dir;
    QStringList m_paths;
    QECImagePageTableView m_grid {false};
};

TEST_F(PageGridTest, MovingTheSelectedPagesAsOneBlock)
{
    struct Case {
        const char* selected;
        int to;
        const char* order;
    };
    // The target counts places in the order before the move. For "AE" to 2, the block goes before
    // C: B stays in front, A and E follow, then C and D. A target past the end, such as 99, means
    // the end, and "DE" to 5 keeps the order but still counts as a move.
    const Case cases[] = {
        {"BD", 0, "BDACE"},
        {"BD", 5, "ACEBD"},
        {"B", 3, "ACBDE"},
        {"DE", 5, "ABCDE"},
        {"AE", 2, "BAECD"},
        {"C", 99, "ABDEC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected + std::string(" to ") + std::to_string(c.to));
        m_grid.setFiles(m_paths);
        select(c.selected);
        // Created after select(), so that the clicks are not counted and the move alone accounts
        // for the one message.
        QSignalSpy selectionMessages(&m_grid, &QECTableView::selectionChanged);
        m_grid.insertSelectedCellsTo(c.to);
        EXPECT_EQ(order(), c.order);
        EXPECT_EQ(selection().size(), qsizetype(std::strlen(c.selected)));
        EXPECT_EQ(selectionMessages.count(), 1);
        EXPECT_TRUE(ORVPDFUndoManager::sharedManager().hasUndoInfo());
    }
}

TEST_F(PageGridTest, UndoOfAMoveRestoresOrderAndSelection)
{
    select("BD"); // D is focused, at 3
    ASSERT_EQ(m_grid.selectedCellIndex(), 3);
    m_grid.insertSelectedCellsTo(0);
    EXPECT_EQ(order(), "BDACE");
    // The index follows the page: D is second in BDACE, so it goes from 3 to 1.
    EXPECT_EQ(m_grid.selectedCellIndex(), 1);
    EXPECT_EQ(m_grid.focusedPosition(), (CellPos {0, 1}));
    ORVPDFUndoManager::sharedManager().doUndo();
    EXPECT_EQ(order(), "ABCDE");
    EXPECT_EQ(selection(), "BD");
    EXPECT_EQ(m_grid.selectedCellIndex(), 3);
    // The layout did not change: the focus stays on the second place, now B.
    EXPECT_EQ(m_grid.focusedPosition(), (CellPos {0, 1}));
}

TEST_F(PageGridTest, DroppingNextToThePageDraggedIsRefused)
{
    select("B");
    const auto request = dragFrom(1);
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(m_grid.dragCellIndex(), 1);
    // B stands at 1, so places 1 and 2 would both leave it where it is. C's left half means place
    // 2 and is refused; C's right half means 3 and is accepted.
    EXPECT_FALSE(m_grid.draggingUpdated(middleOf(2, -10), true)); // C's left half
    EXPECT_EQ(m_grid.dropDest(), -1);
    EXPECT_FALSE(m_grid.draggingUpdated(middleOf(1, 10), true)); // its own right half
    EXPECT_TRUE(m_grid.draggingUpdated(middleOf(2, 10), true)); // C's right half
    EXPECT_EQ(m_grid.dropDest(), 3);
    // The mark for place 3 is centred on the right edge of C's card, the page it would follow.
    EXPECT_EQ(
        m_grid.dropDestRect(3, 1).center().x(), QECImagePageCell::frameArea(m_grid.cellFrameAtCell({0, 2})).right());
    EXPECT_TRUE(m_grid.performDragOperation(true));
    EXPECT_EQ(order(), "ACBDE");
    EXPECT_EQ(m_grid.dropDest(), -1);
}

TEST_F(PageGridTest, ADropThatDidNotStartInThisGridMovesNothing)
{
    select("B");
    QECImagePageTableView other(false);
    other.setCellSize(QSizeF(102, 144), 6);
    other.setVisibleRect(QRectF(0, 0, 600, 400));
    // The second argument tells whether the drag began in this grid; with false, even a good place
    // is refused.
    EXPECT_FALSE(m_grid.draggingUpdated(middleOf(3, 10), false));
    EXPECT_FALSE(m_grid.performDragOperation(false));
    // Nor does a drop after the grid's own drag has ended.
    ASSERT_TRUE(dragFrom(1).has_value());
    // Ending the drag forgets the page being dragged, so true alone is not enough afterwards.
    m_grid.dragEnded();
    EXPECT_FALSE(m_grid.draggingUpdated(middleOf(3, 10), true));
    EXPECT_FALSE(m_grid.performDragOperation(true));
    EXPECT_EQ(order(), "ABCDE");
}

TEST_F(PageGridTest, InsertionPlacesOfAShortRow)
{
    m_grid.setFiles(QStringList(m_paths.mid(0, 3)));
    ASSERT_EQ(m_grid.numOfCols(), 5);
    select("A");
    ASSERT_TRUE(dragFrom(0).has_value());
    const QRectF third = m_grid.cellFrameAtCell({0, 2});
    const QRectF fourth = m_grid.cellFrameAtCell({0, 3});
    struct Case {
        QPointF at;
        int dest;
    };
    // Three pages leave two of the five columns empty. Place 3, after the last page, is reached
    // from the right half of the third cell and from the left half of the empty fourth one;
    // farther right there is no place.
    const Case cases[] = {
        {third.center() + QPointF(10, 0), 3},
        {fourth.center() - QPointF(10, 0), 3},
        {fourth.center() + QPointF(10, 0), -1},
        {m_grid.cellFrameAtCell({0, 4}).center(), -1},
        {QPointF(2, 20), -1},
    };
    for (const Case& c : cases) {
        m_grid.draggingUpdated(c.at, true);
        EXPECT_EQ(m_grid.dropDest(), c.dest) << c.at.x();
    }
    // A mark exists up to the place after the last page, here 3, and is empty beyond it.
    EXPECT_FALSE(m_grid.dropDestRect(3, 0).isEmpty());
    EXPECT_TRUE(m_grid.dropDestRect(4, 0).isEmpty());
}

TEST_F(PageGridTest, TheDragNamesTheSelectedPagesAndCountsThem)
{
    // A thumbnail arriving between the drag and the images built below could change the cell's
    // picture and spoil the comparison.
    waitForThumbnails();
    select("BCE");
    const auto request = dragFrom(2);
    ASSERT_TRUE(request.has_value());
    // The request carries identities as text, and the registry turns them back into the same page
    // objects in grid order.
    const auto dragged = QECObjectRegistry::shared().lookup(request->identities);
    const auto selected = m_grid.selectedImagePages();
    ASSERT_EQ(dragged.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(dragged[i], selected[i]);
    // The image is the cell's own with "3" in its badge.
    auto* cell = m_grid.pageCellAt(2);
    const QImage plain = cell->draggingImage(QRectF());
    QColor fill = QColor::fromRgbF(1, 0, 0);
    fill.setAlphaF(0.5f);
    EXPECT_EQ(request->image, QECImageTableView::paintCountBadge(plain, 3, fill));
    // A badge with another count has to give a different picture, or the equality above would say
    // nothing about the number.
    EXPECT_NE(request->image, QECImageTableView::paintCountBadge(plain, 2, fill));

    m_grid.mouseUp();
    m_grid.dragEnded();
    select("C");
    const auto single = dragFrom(2);
    ASSERT_TRUE(single.has_value());
    // A single page is dragged without a badge, so the image is the cell's plain one.
    EXPECT_EQ(single->image, cell->draggingImage(QRectF()));
}

TEST_F(PageGridTest, TurningThreePagesAndUndoingTurnsThemBackOnce)
{
    QECImagePageTableView shownElsewhere(false); // the editor's other grid hears every undo too
    // Both grids hold the same cells. If each of them turned the pages back on undo, the angles
    // would go from 90 past 0 to -90.
    shownElsewhere.setImagePageCells(m_grid.imagePageCells());
    select("ACE");
    m_grid.setSelectedCellRotate(false);
    for (const auto& page : m_grid.selectedImagePages())
        EXPECT_EQ(page->angle(), 90);
    ORVPDFUndoManager::sharedManager().doUndo();
    for (const auto& page : m_grid.imagePages())
        EXPECT_EQ(page->angle(), 0);
}

TEST_F(PageGridTest, APdfAddsOnePagePerPageAndAPictureOne)
{
    const QString pdf = writeProgramPdf(m_dir, "three.pdf", 3);
    const QString jpeg = writeJpeg(m_dir, "photo.jpg", 40, 20);
    // An unreadable PDF has no pages to add, so it leaves no cell at all, while the readable one
    // appears in files() once for each page.
    m_grid.setFiles({pdf, jpeg, writeBroken(m_dir, "broken.pdf")});
    std::vector<int> numbers;
    for (const auto& page : m_grid.imagePages())
        numbers.push_back(page->pageNo());
    EXPECT_EQ(numbers, (std::vector<int> {1, 2, 3, -1}));
    EXPECT_EQ(m_grid.files(), (QStringList {pdf, pdf, pdf, jpeg}));
    waitForThumbnails();
    EXPECT_EQ(m_grid.numOfValidImages(), 4);
}

TEST_F(PageGridTest, SelectAllTakesOnlyLoadedPages)
{
    m_grid.setFiles({m_paths[0], writeBroken(m_dir, "broken.jpg"), m_paths[1]});
    waitForThumbnails();
    m_grid.addFiles({m_paths[2]}); // still loading
    EXPECT_TRUE(m_grid.keyDown(Qt::Key_A, Qt::ControlModifier));
    // The broken page and the one still loading are left out, so two of the four pages are
    // selected.
    EXPECT_EQ(selection(), "AB");
    EXPECT_TRUE(m_grid.areSelectedCellsValid());
    // A click, unlike select-all, can take the broken page into the selection, which then no
    // longer counts as valid.
    m_grid.cellClicked({0, 1});
    EXPECT_FALSE(m_grid.areSelectedCellsValid());
    // Only the broken page is left out of the count; the one added last counts without its
    // thumbnail being awaited.
    EXPECT_EQ(m_grid.numOfValidImages(), 3);
}

TEST_F(PageGridTest, ArrowKeysMoveOrExtendTheSelection)
{
    waitForThumbnails();
    select("B");
    EXPECT_TRUE(m_grid.keyDown(Qt::Key_Right, Qt::ShiftModifier));
    EXPECT_EQ(selection(), "BC");
    // A plain arrow drops the old selection and goes on from the focused cell, here from C to D.
    EXPECT_TRUE(m_grid.keyDown(Qt::Key_Right, {}));
    EXPECT_EQ(selection(), "D");
    EXPECT_EQ(m_grid.selectedCellIndex(), 3);
    EXPECT_TRUE(m_grid.keyDown(Qt::Key_Right, {}));
    EXPECT_TRUE(m_grid.keyDown(Qt::Key_Right, {})); // past the last page: nothing
    EXPECT_EQ(selection(), "E");
    EXPECT_TRUE(m_grid.keyDown(Qt::Key_Space, {}));
    EXPECT_EQ(selection(), "");
    // A false answer leaves the key to others, which is how the window gets its own shortcut.
    EXPECT_FALSE(m_grid.keyDown(Qt::Key_W, Qt::ControlModifier));
}

TEST_F(PageGridTest, RemovalSelectsTheNextUnselectedPageElseTheOneBefore)
{
    struct Case {
        const char* selected;
        const char* focused;
        const char* left;
        const char* successor;
    };
    // The search starts at the focused page. With B and D selected and D focused, the successor is
    // E and not C; with D and E there is nothing after, so C before them is taken.
    const Case cases[] = {
        {"BC", "B", "ADE", "D"},
        {"DE", "E", "ABC", "C"},
        {"ABCDE", "C", "", ""},
        {"BD", "D", "ACE", "E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        m_grid.setFiles(m_paths);
        select(c.selected);
        // The first click takes the cell out of the selection and the second puts it back, which
        // leaves it focused without changing what is selected.
        m_grid.cellClicked(m_grid.index2cell(c.focused[0] - 'A'));
        m_grid.cellClicked(m_grid.index2cell(c.focused[0] - 'A')); // focused and still selected
        // Grids outside the window ignore the delete notification.
        m_grid.setInWindow(true);
        platform::NotificationCenter::defaultCenter().post(kMFPDeleteSelectedImagesNotification);
        EXPECT_EQ(order(), c.left);
        EXPECT_EQ(selection(), c.successor);
        if (!*c.successor) {
            EXPECT_EQ(m_grid.selectedCellIndex(), -1);
        }
    }
}

TEST_F(PageGridTest, OnlyTheGridInTheWindowDeletesAndAdds)
{
    select("A");
    m_grid.setInWindow(false);
    auto& center = platform::NotificationCenter::defaultCenter();
    center.post(kMFPDeleteSelectedImagesNotification);
    // The page to add is sent as a list of paths in the notification's data, the same way as
    // further down, so the window state is the only difference.
    center.post(kMFPAddImagesNotification, nullptr, {{"paths", QStringList {m_paths[0]}}});
    EXPECT_EQ(order(), "ABCDE");
    m_grid.setInWindow(true);
    center.post(kMFPAddImagesNotification, nullptr, {{"paths", QStringList {m_paths[0]}}});
    EXPECT_EQ(order(), "ABCDEA");
    ORVPDFUndoManager::sharedManager().doUndo();
    EXPECT_EQ(order(), "ABCDE");
}

} // namespace
