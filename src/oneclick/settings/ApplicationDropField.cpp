/*
 * Lets the user drop a single application onto a read-only line edit. droppedApplication is the
 * one test for a usable drag: dragEnterEvent stores its result in m_dragging, which then steers
 * the move events and the frame drawn by paintEvent. The drop tests its data again and announces
 * the path by signal; the field does not change its own text.
 */
#include "oneclick/settings/ApplicationDropField.h"

#include <QDragEnterEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>
#include <QUrl>

namespace oneclick::settings {

bool IsApplicationFile(const QString& path)
{
    const QFileInfo file(path);
    // Directories often carry the execute bit too, so they are ruled out before isExecutable is
    // asked.
    if (!file.isFile())
        return false;
    return file.suffix() == QLatin1String("desktop") || file.isExecutable();
}

ApplicationDropField::ApplicationDropField(QWidget* parent)
    : QLineEdit(parent)
{
    setReadOnly(true);
    setAcceptDrops(true);
}

QString ApplicationDropField::droppedApplication(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    // Two files, or a single web address, give an empty path, which callers read as a refusal.
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return {};
    const QString path = QFileInfo(urls.first().toLocalFile()).absoluteFilePath();
    return IsApplicationFile(path) ? path : QString();
}

void ApplicationDropField::dragEnterEvent(QDragEnterEvent* event)
{
    m_dragging = !droppedApplication(event->mimeData()).isEmpty();
    if (m_dragging)
        event->acceptProposedAction();
    else
        event->ignore();
    update();
}

void ApplicationDropField::dragMoveEvent(QDragMoveEvent* event)
{
    // Reuses the answer from the enter event, so the file system is not asked again on each mouse
    // move.
    if (m_dragging)
        event->acceptProposedAction();
    else
        event->ignore();
}

void ApplicationDropField::dragLeaveEvent(QDragLeaveEvent* event)
{
    m_dragging = false;
    update();
    event->accept();
}

void ApplicationDropField::dropEvent(QDropEvent* event)
{
    // The frame goes away first, so a refused drop clears it as well.
    m_dragging = false;
    update();
    const QString application = droppedApplication(event->mimeData());
    if (application.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    Q_EMIT applicationDropped(application);
}

void ApplicationDropField::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (!m_dragging)
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    // The pen is 2 wide and centred on the line, so an inset of 1 keeps the whole frame inside the
    // widget.
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

} // namespace oneclick::settings
