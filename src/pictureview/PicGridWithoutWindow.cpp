/*
 * Passes the bell, delayed work, drags and menus of a windowless grid straight to Qt.
 */
#include "pictureview/PicGridWithoutWindow.h"

#include <QApplication>
#include <QDrag>
#include <QMenu>
#include <QTimer>

namespace pictureview {

void PicGridWithoutWindow::beep()
{
    QApplication::beep();
}

void PicGridWithoutWindow::runLater(int ms, std::function<void()> work)
{
    QTimer::singleShot(ms, &m_context, std::move(work));
}

void PicGridWithoutWindow::runDrag(QDrag& drag)
{
    // Copy is the only action offered, so a drop target cannot ask for a move.
    drag.exec(Qt::CopyAction);
}

QAction* PicGridWithoutWindow::runMenu(QMenu& menu, const QPoint& at)
{
    return menu.exec(at);
}

} // namespace pictureview
