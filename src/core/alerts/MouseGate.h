#pragma once

#include <QPointer>
#include <QWidget>

namespace core {

// Whether a window lets mouse events through to its views. A window that
// ignores them drops clicks, moves, hovering and the scroll wheel; key input
// is not affected.
void SetIgnoresMouseEvents(QWidget* window, bool ignores);
bool IgnoresMouseEvents(const QWidget* window);

// Keeps up to two windows from mouse input while an alert is up. The second
// window is taken only when the first one was accepting mouse events (an
// alert already up over the first window covers the second too). On leaving
// the scope every window gets back exactly the state it had, so a window that
// was blocked for a running scan or save stays blocked.
class ScopedMouseGate {
public:
    explicit ScopedMouseGate(QWidget* window, QWidget* secondWindow = nullptr);
    ~ScopedMouseGate();
    ScopedMouseGate(const ScopedMouseGate&) = delete;
    ScopedMouseGate& operator=(const ScopedMouseGate&) = delete;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_secondWindow;
};

} // namespace core
