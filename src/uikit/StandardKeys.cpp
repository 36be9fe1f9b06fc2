/*
 * Asks Qt for the platform's own bindings first and uses a small fixed table only when there are
 * none, so the desktop's choice wins.
 */
#include "uikit/StandardKeys.h"

namespace uikit {

QList<QKeySequence> StandardKeys(QKeySequence::StandardKey key)
{
    const QList<QKeySequence> desktop = QKeySequence::keyBindings(key);
    if (!desktop.isEmpty())
        return desktop;
    switch (key) {
    case QKeySequence::Quit: return {QKeySequence(Qt::CTRL | Qt::Key_Q)};
    case QKeySequence::Close: return {QKeySequence(Qt::CTRL | Qt::Key_W)};
    case QKeySequence::HelpContents: return {QKeySequence(Qt::Key_F1)};
    case QKeySequence::SelectAll: return {QKeySequence(Qt::CTRL | Qt::Key_A)};
    // An empty list means no shortcut.
    default: return {};
    }
}

} // namespace uikit
