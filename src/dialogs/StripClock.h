#pragma once

#include <QObject>
#include <functional>
#include <memory>

// The page strips' loading clock: a 0.1 s tick, and the loads each tick
// schedules, performed a moment later. Thumbnails load only while a modal
// panel runs (the save dialog, or the zoom panel over it). Tests drive a
// clock of their own.
namespace dialogs {

class StripClock {
public:
    virtual ~StripClock() = default;
    // Calls `tick` every 0.1 s until stopped.
    virtual void start(std::function<void()> tick) = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
    // Runs `work` 0.01 s from now, while `context` lives.
    virtual void defer(QObject* context, std::function<void()> work) = 0;
    // A modal panel is running.
    virtual bool modalPanelRunning() const = 0;
};

// The program's clock: Qt timers, and QApplication::activeModalWidget().
std::unique_ptr<StripClock> MakeQtStripClock();

} // namespace dialogs
