#pragma once

#include <QRectF>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>

class QAction;
class QDrag;
class QMenu;
class QPoint;

namespace pictureview {

// What the grid asks of the window that shows it: drawing, tool-tip
// rectangles, the clock, the bell, the window's state and flushing, delayed
// work, and running a drag or a context menu. Rectangles are in the grid's
// own coordinates (y up).
class PicGridWindow {
public:
    virtual ~PicGridWindow() = default;

    // Draws the whole grid at once, as its records now are.
    virtual void display() = 0;
    // Marks a part of the grid for redrawing.
    virtual void setNeedsDisplay(const QRectF& rect) = 0;
    // Adds a tool-tip rectangle with its text; answers its tag (not 0).
    virtual std::int32_t addToolTip(const QRectF& rect, const QString& text) = 0;
    virtual void removeToolTip(std::int32_t tag) = 0;
    virtual void removeAllToolTips() = 0;
    // 60 Hz ticks.
    virtual std::uint32_t tickCount() = 0;
    // Sounds the bell when a paste or trash fails.
    virtual void beep() = 0;
    // Whether the grid can draw (it is in a shown window).
    virtual bool canDraw() = 0;
    virtual bool isWindowVisible() = 0;
    // The window's flushing, off during a burst of search results.
    virtual bool isFlushWindowDisabled() = 0;
    virtual void setFlushWindowDisabled(bool disabled) = 0;
    // Runs `work` after `ms` unless the window has gone by then.
    virtual void runLater(int ms, std::function<void()> work) = 0;
    // Runs a prepared drag of the grid's pictures.
    virtual void runDrag(QDrag& drag) = 0;
    // Shows the menu at a global point and answers the chosen item (null none).
    virtual QAction* runMenu(QMenu& menu, const QPoint& at) = 0;

    // The steady clock in 60 Hz ticks, for windows that keep real time.
    static std::uint32_t steadyTicks()
    {
        using namespace std::chrono;
        return std::uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() * 60 / 1000);
    }
};

} // namespace pictureview
