/*
 * Feeds synthetic input to widgets and reads back signals and pixels. Events go through
 * QApplication::sendEvent, which delivers them before returning, so results can be checked at
 * once. Positions are in the widget's own coordinates.
 */
#pragma once

#include "uikit/Image.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>

namespace orvello::test {

inline void sendEnter(QWidget* widget, QPointF at)
{
    QEnterEvent event(at, widget->mapTo(widget->window(), at), widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
}

inline void sendLeave(QWidget* widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

inline void sendMouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButtons buttons = Qt::LeftButton)
{
    // A move is caused by no button; held ones travel in buttons, whose default makes a move a
    // drag.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Counts the emissions of one signal.
class SignalCounter {
public:
    template <typename Object, typename Signal> SignalCounter(Object* sender, Signal signal)
    {
        // The lambda keeps this, so the counter must stay alive while the sender can emit.
        QObject::connect(sender, signal, [this] { ++m_count; });
    }
    SignalCounter(const SignalCounter&) = delete;
    int count() const { return m_count; }

private:
    int m_count = 0;
};

// A picture of one colour.
inline uikit::Image solid(QSize size, QColor color)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return uikit::Image::fromQImage(image);
}

inline QImage snapshot(QWidget* widget)
{
    // A fixed, non-premultiplied format keeps pixel comparisons independent of what grab()
    // returns.
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace orvello::test
