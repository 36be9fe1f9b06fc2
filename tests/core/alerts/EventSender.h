#pragma once

#include <QApplication>
#include <QPointingDevice>
#include <QWheelEvent>
#include <QWidget>

namespace orvello::test {

// Sends a scroll-wheel turn to `widget` as the window system would.
inline bool sendWheel(QWidget* widget, int delta = 120)
{
    const QPointF local = widget->rect().center();
    QWheelEvent wheel(local, widget->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false, Qt::MouseEventNotSynthesized, QPointingDevice::primaryPointingDevice());
    return QApplication::sendEvent(widget, &wheel);
}

// Sends the mouse entering `widget`.
inline void sendEnter(QWidget* widget)
{
    const QPointF local = widget->rect().center();
    QEnterEvent enter(local, local, widget->mapToGlobal(local));
    QApplication::sendEvent(widget, &enter);
}

} // namespace orvello::test
