/*
 * Blocks mouse input to a window by marking it with a dynamic property that one application-wide
 * event filter reads. SetIgnoresMouseEvents puts the mark on the top-level window and sees to it
 * that the filter is installed; the filter then swallows mouse events for the widgets in that
 * window. ScopedMouseGate sets marks for a scope and clears the ones it set.
 */
#include "core/alerts/MouseGate.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>

namespace core {
namespace {

constexpr const char* kIgnoresMouseProperty = "orvelloIgnoresMouseEvents";

bool isMouseEvent(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove: return true;
    // A context menu can also be asked for from the keyboard, and that request must pass.
    case QEvent::ContextMenu: return static_cast<const QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse;
    default: return false;
    }
}

// One filter for the whole program: drops mouse events bound for a view of a
// window that ignores them.
class MouseGateFilter final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A filter on the application sees events for objects of every kind, so the type test has
        // to come before the cast to QWidget.
        if (!watched->isWidgetType() || !isMouseEvent(event))
            return false;
        const QWidget* window = static_cast<QWidget*>(watched)->window();
        return window && window->property(kIgnoresMouseProperty).toBool();
    }
};

void ensureFilter()
{
    // The filter belongs to the application and dies with it; the guarded pointer then turns null,
    // so a later application object gets a new filter.
    static QPointer<MouseGateFilter> filter;
    if (!filter && qApp) {
        filter = new MouseGateFilter(qApp);
        qApp->installEventFilter(filter);
    }
}

} // namespace

void SetIgnoresMouseEvents(QWidget* window, bool ignores)
{
    if (!window)
        return;
    ensureFilter();
    window->window()->setProperty(kIgnoresMouseProperty, ignores);
}

bool IgnoresMouseEvents(const QWidget* window)
{
    return window && window->window()->property(kIgnoresMouseProperty).toBool();
}

ScopedMouseGate::ScopedMouseGate(QWidget* window, QWidget* secondWindow)
{
    if (!window || IgnoresMouseEvents(window))
        return;
    SetIgnoresMouseEvents(window, true);
    m_window = window;
    // If both arguments lie in the same top-level window, it is already marked by now and is not
    // taken twice.
    if (secondWindow && !IgnoresMouseEvents(secondWindow)) {
        SetIgnoresMouseEvents(secondWindow, true);
        m_secondWindow = secondWindow;
    }
}

ScopedMouseGate::~ScopedMouseGate()
{
    // Only windows this gate blocked are let go; they were accepting before.
    SetIgnoresMouseEvents(m_window, false);
    // A pointer is null when the gate did not take that window or the window has since been
    // destroyed; the call then does nothing.
    SetIgnoresMouseEvents(m_secondWindow, false);
}

} // namespace core
