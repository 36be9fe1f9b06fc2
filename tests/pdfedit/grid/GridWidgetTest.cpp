/*
 * Drives the page grid through its widget with synthetic key, mouse and drop events, which covers
 * the way from a window event to the resulting page order. The fixture loads A, B and C into an
 * active, focused window, and order() reads the result back as a string of file base names. Mouse
 * positions are computed in grid coordinates from the cell frames and mapped by toViewport,
 * because mouse and drop events go to the viewport while keys go to the widget itself.
 */
#include "PageFixtures.h"

#include "pdfedit/grid/QECImagePageTableWidget.h"

#include <QAction>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QVBoxLayout>

using namespace pdfedit;
using namespace pdfedit::test;

namespace {

// A window holding a page grid of A, B, C and a Ctrl+W action of its own.
class GridWidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&m_window);
        m_widget = new QECImagePageTableWidget(false, &m_window);
        layout->addWidget(m_widget);
        m_widget->grid().setCellSize(QSizeF(102, 144), 6);
        auto* close = new QAction(&m_window);
        close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
        QObject::connect(close, &QAction::triggered, [this] { ++m_closeShortcuts; });
        m_window.addAction(close);
        // Ctrl+A is bound on the window as well, so the counter tells whether the grid or the
        // window got the key.
        auto* selectAll = new QAction(&m_window);
        selectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
        QObject::connect(selectAll, &QAction::triggered, [this] { ++m_windowSelectAll; });
        m_window.addAction(selectAll);
        m_window.resize(600, 400);
        QStringList paths;
        for (const char* name : {"A", "B", "C"})
            paths.push_back(writeJpeg(m_dir, std::string(name) + ".jpg", 40, 20));
        m_widget->grid().setFiles(paths);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        // The window's shortcuts fire only while it is active, and the grid needs the focus to
        // receive keys, so both are settled before a test begins.
        m_window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        m_widget->setFocus();
        // Select-all takes only pages whose thumbnails have arrived, so loading has to be finished
        // first.
        ASSERT_TRUE(waitForPrepared(m_widget->grid().imagePages()));
    }

    QString order() const
    {
        QString names;
        for (const auto& page : m_widget->grid().imagePages())
            names += QFileInfo(page->path()).completeBaseName();
        return names;
    }

    orvello::test::TempDir m_dir;
    QWidget m_window;
    QECImagePageTableWidget* m_widget = nullptr;
    int m_closeShortcuts = 0;
    int m_windowSelectAll = 0;
};

TEST_F(GridWidgetTest, TheGridTakesItsKeysAndLeavesTheOthersToTheWindow)
{
    QTest::keyClick(m_widget, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(m_widget->grid().selectedImagePages().size(), 3u);
    EXPECT_EQ(m_windowSelectAll, 0);
    QTest::keyClick(m_widget, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(m_closeShortcuts, 1);
}

TEST_F(GridWidgetTest, DraggingAPageWithTheMouseMovesItWhereTheMarkShows)
{
    auto& grid = m_widget->grid();
    // dx chooses the half of the card: left of the middle means insertion before that page, right
    // of it means insertion after.
    auto middle = [&](int index, qreal dx) {
        const QPointF at = QECImagePageCell::frameArea(grid.cellFrameAtCell(grid.index2cell(index))).center();
        return m_widget->toViewport(at + QPointF(dx, 0)).toPoint();
    };
    QWidget* surface = m_widget->viewport();
    QTest::mousePress(surface, Qt::LeftButton, {}, middle(2, 0));
    QTest::mouseMove(surface, middle(2, 0) + QPoint(0, 90)); // out of the card: the drag begins
    ASSERT_TRUE(m_widget->isDragging());
    QTest::mouseMove(surface, middle(0, -20));
    EXPECT_EQ(grid.dropDest(), 0);
    EXPECT_FALSE(grid.dropDestRect(0, 2).isEmpty());
    QTest::mouseMove(surface, middle(1, 20)); // right after the page itself: refused
    EXPECT_EQ(grid.dropDest(), -1);
    // The refusal left no place to drop at, so the pointer goes back to place 0 before the
    // release. Moving C from 2 to 0 turns ABC into CAB.
    QTest::mouseMove(surface, middle(0, -20));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, middle(0, -20));
    EXPECT_FALSE(m_widget->isDragging());
    EXPECT_EQ(order(), "CAB");
    EXPECT_EQ(grid.dropDest(), -1);
}

TEST_F(GridWidgetTest, EscapeCancelsADrag)
{
    auto& grid = m_widget->grid();
    const QPoint start =
        m_widget->toViewport(QECImagePageCell::frameArea(grid.cellFrameAtCell({0, 2})).center()).toPoint();
    QWidget* surface = m_widget->viewport();
    QTest::mousePress(surface, Qt::LeftButton, {}, start);
    QTest::mouseMove(surface, start + QPoint(0, 90));
    QTest::mouseMove(surface, QPoint(20, start.y()));
    ASSERT_TRUE(m_widget->isDragging());
    // Escape comes while the button is still down, so the release that follows must not be taken
    // as a drop.
    QTest::keyClick(m_widget, Qt::Key_Escape);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(20, start.y()));
    EXPECT_FALSE(m_widget->isDragging());
    EXPECT_EQ(order(), "ABC");
}

TEST_F(GridWidgetTest, DropsFromOutsideTheGridMoveNothing)
{
    auto& grid = m_widget->grid();
    // With A selected, a drop that was wrongly taken would show: the point lies in C's right half,
    // place 3, and the order would become BCA.
    grid.selectCellAtIndex(0);
    auto* mime = new QMimeData;
    QStringList identities;
    for (const auto& page : grid.imagePages())
        identities.push_back(page->identity());
    // The data names live pages of this very grid, so the refusal rests on where the drag came
    // from and not on unknown content.
    mime->setData(kQECImageFilePasteboardType, identities.join('\n').toUtf8());
    const QPointF at =
        m_widget->toViewport(QECImagePageCell::frameArea(grid.cellFrameAtCell({0, 2})).center() + QPointF(10, 0));
    QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, mime, Qt::LeftButton, {});
    QApplication::sendEvent(m_widget->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDragMoveEvent move(at.toPoint(), Qt::MoveAction, mime, Qt::LeftButton, {});
    QApplication::sendEvent(m_widget->viewport(), &move);
    EXPECT_FALSE(move.isAccepted());
    QDropEvent drop(at, Qt::MoveAction, mime, Qt::LeftButton, {});
    QApplication::sendEvent(m_widget->viewport(), &drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(order(), "ABC");
    EXPECT_EQ(grid.dropDest(), -1);
    // The events only point to the MIME data without owning it, so it is freed after the last one.
    delete mime;
}

} // namespace
