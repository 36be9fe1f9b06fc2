/*
 * Builds the editor window once, hidden, and refills its one grid whenever files are opened. The
 * pages are counted before anything is touched, so a refused list leaves the shown pages and the
 * undo step as they were.
 */
#include "pdfedit/grid/PDFEditPlainWindow.h"

#include "core/alerts/Alerts.h"
#include "pdfedit/grid/ORVPDFUndoManager.h"
#include "pdfedit/grid/QECImagePage.h"
#include "pdfedit/grid/QECImagePageTableWidget.h"
#include "platform/foliamend/FoliaUtility.h"
#include "platform/foundation/StringTable.h"

#include <QVBoxLayout>

namespace pdfedit {

namespace {

constexpr QSizeF kEditorCellSize(102, 144);
constexpr qreal kEditorCellMargin = 6;

} // namespace

PDFEditPlainWindow::PDFEditPlainWindow()
    : m_window(new QWidget(nullptr, Qt::Window))
{
    m_window->setObjectName(QStringLiteral("MFPPDFEditWindow"));
    m_window->setWindowTitle(platform::LocalizedString("IDS_SUB_MSG_13"));
    auto* layout = new QVBoxLayout(m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    m_grid = new QECImagePageTableWidget(false, m_window);
    m_grid->setObjectName(QStringLiteral("pageGrid"));
    m_grid->grid().setCellSize(kEditorCellSize, kEditorCellMargin);
    layout->addWidget(m_grid);
    // Five cells across and three rows at first.
    m_window->resize(
        int(5 * kEditorCellSize.width() + 2 * kEditorCellMargin) + 20, int(3 * kEditorCellSize.height()) + 2);
}

PDFEditPlainWindow::~PDFEditPlainWindow()
{
    // The window has no parent, so it is deleted here and takes the grid, its child, along; the
    // pointer is null if the window went earlier.
    delete m_window;
}

bool PDFEditPlainWindow::isVisible() const
{
    return m_window && m_window->isVisible();
}

bool PDFEditPlainWindow::checkValidPageNum(const QStringList& files, int already)
{
    int total = already;
    for (const QString& path : files) {
        // A PDF counts with its pages, another file as one. With 95 already there, a picture makes
        // 96 and a PDF of 4 pages 100, which is over 99 and ends the count at once.
        total += QECImagePage::isPDFPath(path) ? platform::FoliaUtility::numOfPagesFromPDFFile(path) : 1;
        if (total > kMaxPages)
            return false;
    }
    return true;
}

void PDFEditPlainWindow::openWindowWithFiles(const QStringList& files)
{
    if (!checkValidPageNum(files, 0)) {
        core::mfp_Alert_StdOkAlert_NSStr(0, platform::LocalizedString("IDS_ERROR9_MSG_11"));
        return;
    }
    QECImagePageTableView& grid = m_grid->grid();
    grid.removeAllCells();
    grid.setFiles(files);
    // A step kept from the previous files would hold cells that are no longer in the grid.
    ORVPDFUndoManager::sharedManager().resetUndo();
    grid.selectCellAtIndex(0);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    m_grid->setFocus(Qt::OtherFocusReason);
}

} // namespace pdfedit
