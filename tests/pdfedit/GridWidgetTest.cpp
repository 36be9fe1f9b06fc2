/*
 * Sends Qt key and drag events to a page grid widget inside an active window and checks which of
 * them the grid takes. The window has Ctrl+W and Ctrl+A actions that only count, so a test can
 * tell whether a key reached the window. The pages come from files named A, B and C, which lets
 * order() give the page order as a short string.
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
        // Shortcuts and keyboard focus need an active window, so the window is shown, exposed and
        // activated before the grid gets the focus. The last wait lets the pages finish preparing
        // before a test touches them.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        m_window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        m_widget->setFocus();
        ASSERT_TRUE(waitForPrepared(m_widget->grid().imagePages()));
    }

    QString order() const
    {
        QString names;
        for (const auto& page : m_widget->grid().imagePages())
            names += QFileInfo(page->path()).completeBaseName();
        return names;
    }

    // Declared before the window and therefore destroyed after it, so the picture files outlast
    // the grid that shows them.
    orvello::test::TempDir m_dir;
    QWidget m_window;
    // Owned by m_window through Qt's parent link; it must not be deleted here.
    QECImagePageTableWidget* m_widget = nullptr;
    int m_closeShortcuts = 0;
    int m_windowSelectAll = 0;
};

TEST_F(GridWidgetTest, TheGridTakesItsKeysAndLeavesTheOthersToTheWindow)
{
    QTest::keyClick(m_widget, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(m_widget->grid().selectedImagePages().size(), 3u);
    // Qt runs a matching shortcut unless the focused widget claims the key first, so a zero count
    // shows that the grid claimed Ctrl+A.
    EXPECT_EQ(m_windowSelectAll, 0);
    QTest::keyClick(m_widget, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(m_closeShortcuts, 1);
}

TEST_F(GridWidgetTest, DropsFromOutsideTheGridMoveNothing)
{
    auto& grid = m_widget->grid();
    grid.selectCellAtIndex(0);
    auto* mime = new QMimeData;
    QStringList identities;
    for (const auto& page : grid.imagePages())
        identities.push_back(page->identity());
    // The data carries the right type and the identities of real pages, so a refusal cannot be put
    // down to the content. Events sent by hand have no drag in progress behind them and thus no
    // source widget.
    mime->setData(kQECImageFilePasteboardType, identities.join('\n').toUtf8());
    // A point 10 to the right of the middle of the third page's card, well inside the grid.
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
    // The events merely point at the mime data and do not take ownership of it.
    delete mime;
}

} // namespace
