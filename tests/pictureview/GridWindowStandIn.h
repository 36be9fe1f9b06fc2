#pragma once

#include "pictureview/PicGridWindow.h"

#include <QDrag>
#include <QMenu>
#include <functional>
#include <vector>

namespace orvello::test {

// The window of a grid under test: it counts what the grid asks of it and
// answers from its fields. Drags and menus are dropped unless a test sets
// `drag` or `menu`; the clock is the steady one unless it sets `clock`.
class GridWindowStandIn final : public pictureview::PicGridWindow {
public:
    int displays = 0;
    int beeps = 0;
    std::vector<std::int32_t> removedTips;
    bool drawable = true;
    std::function<std::uint32_t()> clock;
    std::function<void(QDrag&)> drag;
    std::function<QAction*(QMenu&, const QPoint&)> menu;

    void display() override { ++displays; }
    void setNeedsDisplay(const QRectF&) override { }
    std::int32_t addToolTip(const QRectF&, const QString&) override { return ++m_lastTag; }
    void removeToolTip(std::int32_t tag) override { removedTips.push_back(tag); }
    void removeAllToolTips() override { }
    std::uint32_t tickCount() override { return clock ? clock() : steadyTicks(); }
    void beep() override { ++beeps; }
    bool canDraw() override { return drawable; }
    bool isWindowVisible() override { return false; }
    bool isFlushWindowDisabled() override { return true; }
    void setFlushWindowDisabled(bool) override { }
    void runLater(int, std::function<void()>) override { }
    void runDrag(QDrag& d) override
    {
        if (drag)
            drag(d);
    }
    QAction* runMenu(QMenu& m, const QPoint& at) override { return menu ? menu(m, at) : nullptr; }

private:
    std::int32_t m_lastTag = 0;
};

} // namespace orvello::test
