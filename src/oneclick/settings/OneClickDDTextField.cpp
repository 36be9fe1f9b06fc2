/*
 * Shows an application in a read-only line edit and replaces it when another one is dropped. Drag
 * events reduce their data to local paths and test them with IsOneApplication; m_dragging keeps
 * the result for the move events and the frame. A drop goes through performDrop, which writes the
 * optional target, changes the text and then emits the signal.
 */
#include "oneclick/settings/OneClickDDTextField.h"

#include "core/settings/DesktopEntry.h"

#include <QDragEnterEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>

namespace oneclick::settings {
namespace {

QStringList localPaths(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    // A non-local address adds an empty string instead of being skipped. One file dropped with one
    // web link therefore counts as two paths and is refused, not taken for a single file.
    for (const QUrl& url : data->urls())
        paths << (url.isLocalFile() ? url.toLocalFile() : QString());
    return paths;
}

} // namespace

bool IsOneApplication(const QStringList& paths)
{
    if (paths.size() != 1 || paths.first().isEmpty())
        return false;
    const QFileInfo file(paths.first());
    if (!file.isFile())
        return false;
    return file.suffix() == QLatin1String("desktop") || file.isExecutable();
}

QString ApplicationDisplayName(const QString& path)
{
    if (path.endsWith(QLatin1String(".desktop"))) {
        const QString name = core::DesktopEntryName(path);
        // An entry without a readable name falls through to the file name, so the field does not
        // go blank.
        if (!name.isEmpty())
            return name;
    }
    return QFileInfo(path).fileName();
}

OneClickDDTextField::OneClickDDTextField(QWidget* parent)
    : QLineEdit(parent)
{
    setReadOnly(true);
    initDragging(nullptr);
}

// The target is kept as a plain pointer and not owned, so it has to stay valid while drops can
// arrive, or be replaced by null.
void OneClickDDTextField::initDragging(platform::FSSpec* target)
{
    setAcceptDrops(true);
    m_target = target;
}

bool OneClickDDTextField::performDrop(const QStringList& paths)
{
    if (!IsOneApplication(paths))
        return false;
    // Nothing has been changed up to here, which is what lets a refused drop leave the old
    // application in place.
    const QString path = QFileInfo(paths.first()).absoluteFilePath();
    if (m_target)
        *m_target = platform::FSSpec::fromPath(path);
    setText(ApplicationDisplayName(path));
    // Emitted last, so receivers already find the new target and text.
    Q_EMIT applicationDropped(path);
    return true;
}

void OneClickDDTextField::dragEnterEvent(QDragEnterEvent* event)
{
    const bool acceptable = IsOneApplication(localPaths(event->mimeData()));
    setDragging(acceptable);
    if (acceptable)
        event->acceptProposedAction();
    else
        event->ignore();
}

void OneClickDDTextField::dragMoveEvent(QDragMoveEvent* event)
{
    if (m_dragging)
        event->acceptProposedAction();
    else
        event->ignore();
}

void OneClickDDTextField::dragLeaveEvent(QDragLeaveEvent*)
{
    setDragging(false);
}

void OneClickDDTextField::dropEvent(QDropEvent* event)
{
    // Cleared before the paths are tested, so the frame disappears whether or not the drop is
    // taken.
    setDragging(false);
    if (performDrop(localPaths(event->mimeData())))
        event->acceptProposedAction();
    else
        event->ignore();
}

void OneClickDDTextField::setDragging(bool dragging)
{
    m_dragging = dragging;
    // The frame is drawn only in paintEvent, so each change of the flag needs a repaint.
    update();
}

void OneClickDDTextField::paintEvent(QPaintEvent* event)
{
    // The base class paints first, so the frame lies on top of the text and background.
    QLineEdit::paintEvent(event);
    if (!m_dragging)
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

} // namespace oneclick::settings
