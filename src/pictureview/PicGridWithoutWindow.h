#pragma once

#include "pictureview/PicGridWindow.h"

#include <QObject>

namespace pictureview {

// The window of a grid that no window shows (the image list's record
// holder, benchmarks): nothing is drawn on screen and there are no tool
// tips, the clock is the steady one, flushing counts as off already (so
// nothing is put off to redraw later), and drags and menus run as Qt's.
class PicGridWithoutWindow final : public PicGridWindow {
public:
    void display() override { }
    void setNeedsDisplay(const QRectF&) override { }
    std::int32_t addToolTip(const QRectF&, const QString&) override { return ++m_lastTag; }
    void removeToolTip(std::int32_t) override { }
    void removeAllToolTips() override { }
    std::uint32_t tickCount() override { return steadyTicks(); }
    void beep() override;
    bool canDraw() override { return true; }
    bool isWindowVisible() override { return false; }
    bool isFlushWindowDisabled() override { return true; }
    void setFlushWindowDisabled(bool) override { }
    void runLater(int ms, std::function<void()> work) override;
    void runDrag(QDrag& drag) override;
    QAction* runMenu(QMenu& menu, const QPoint& at) override;

private:
    std::int32_t m_lastTag = 0;
    // Delayed work is dropped with this object.
    QObject m_context;
};

} // namespace pictureview
