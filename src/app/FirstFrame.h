#pragma once

#include <QObject>
#include <functional>

namespace core {

// Runs `work` (while `context` lives) once the event loop runs and the window
// it shows has shown its first frame: work the first window does not need
// waits for it, so that the window comes up as soon as it can. With no window
// coming up it runs as the loop starts; at the latest half a second later.
void AfterFirstFrame(QObject* context, std::function<void()> work);

} // namespace core
