/*
 * Tracks open sheets in a table keyed by the dialog's address, together with their end handlers.
 * BeginSheet adds the entry, shows the dialog and returns; EndSheet removes the entry, runs the
 * handler, then hides the dialog and detaches it from its window.
 */
#include "core/alerts/Sheet.h"

#include <QDialog>
#include <QHash>
#include <QPointer>

namespace core {
namespace {

struct Session {
    QPointer<QDialog> sheet;
    std::function<void()> didEnd;
};

QHash<const QDialog*, Session>& sessions()
{
    static QHash<const QDialog*, Session> open;
    return open;
}

} // namespace

void BeginSheet(QDialog* sheet, QWidget* window, std::function<void()> didEnd)
{
    if (!sheet)
        return;
    sessions().insert(sheet, Session {sheet, std::move(didEnd)});
    if (window) {
        sheet->setParent(window->window(), sheet->windowFlags() | Qt::Dialog);
        sheet->setWindowModality(Qt::WindowModal);
    } else {
        sheet->setWindowModality(Qt::ApplicationModal);
    }
    sheet->show();
    sheet->raise();
    sheet->activateWindow();
}

bool IsOpenSheet(const QWidget* widget)
{
    const auto* dialog = qobject_cast<const QDialog*>(widget);
    return dialog && sessions().contains(dialog);
}

void EndSheet(QDialog* sheet)
{
    if (!sheet)
        return;
    // Taking the entry out first means that a nested EndSheet from the handler cannot run it
    // again. A sheet that was not begun yields an empty session, and nothing happens.
    const Session session = sessions().take(sheet);
    if (session.didEnd)
        session.didEnd();
    // The handler may have destroyed the dialog, in which case the guarded pointer is null.
    if (session.sheet) {
        session.sheet->hide();
        session.sheet->setParent(nullptr, session.sheet->windowFlags());
    }
}

} // namespace core
