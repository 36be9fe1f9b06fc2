/*
 * Decides whether an input event for the main-menu window passes, is dropped or merely activates
 * the window. The decision depends only on the event type and the given state; the caller carries
 * it out.
 */
#include "core/alerts/MainWindowInputGate.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

namespace core {
namespace {

bool isLeftMouseDown(const QEvent& event)
{
    const QEvent::Type type = event.type();
    // Qt reports the second press of a double click as its own type, so both types count as a
    // press.
    return (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
        static_cast<const QMouseEvent&>(event).button() == Qt::LeftButton;
}

bool isKey(const QEvent& event)
{
    return event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease;
}

bool isEnterOrExit(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave: return true;
    default: return false;
    }
}

// Mouse buttons (any), moves, drags, entering and leaving, and keys; not the wheel.
bool isBlockedWhileBusy(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::HoverMove: return true;
    // Only a context menu asked for by mouse is blocked; one from the keyboard is not.
    case QEvent::ContextMenu: return static_cast<const QContextMenuEvent&>(event).reason() == QContextMenuEvent::Mouse;
    default: return isKey(event) || isEnterOrExit(event);
    }
}

} // namespace

InputVerdict GateMainWindowInput(const QEvent& event, const MainWindowInputState& state)
{
    // Being busy and having the PDF editor open follow the same rules, and either one is enough.
    for (const bool blocked : {!state.acceptsInput, state.pdfEditorVisible}) {
        if (!blocked)
            continue;
        // Must come before the general block, which also covers left presses and would drop the
        // click without activating the window.
        if (!state.applicationActive && isLeftMouseDown(event))
            return InputVerdict::ActivateOnly;
        if (isBlockedWhileBusy(event))
            return InputVerdict::Drop;
    }
    // Reached by keys only when nothing blocks, so they are dropped in the idle state too.
    if (isKey(event))
        return InputVerdict::Drop;
    if (!state.isKeyWindow && isEnterOrExit(event))
        return InputVerdict::Drop;
    return InputVerdict::Pass;
}

} // namespace core
