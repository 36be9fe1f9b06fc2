#pragma once

#include <functional>
#include <memory>

class QString;
class QWidget;

// Drives the running program as a user would, from inside its own event
// loop: waiting for what the program does on its timers, and acting on a
// modal window while it runs its own loop. Used by the screenshots and by the
// journey tests.
namespace app::driver {

// Points HOME, the XDG folders and SANE's configuration at a fresh home for
// the program (SANE's test scanner from `saneConfigFolder`) and picks Qt's
// offscreen platform; called before the QApplication is made.
void useFreshHome(const QString& home, const QString& saneConfigFolder);

// Lets the program run its timers and events for `milliseconds`.
void settle(int milliseconds);

// Lets the program run until `done` answers true; false after `milliseconds`.
bool waitUntil(const std::function<bool()>& done, int milliseconds);

// Runs `act` on the next modal window once it is on screen (its own event
// loop keeps running meanwhile); `act` is not run when none opens within
// `milliseconds`. Answers a flag that tells afterwards whether it ran.
std::shared_ptr<bool> onNextModal(std::function<void(QWidget*)> act, int milliseconds = 10000);

} // namespace app::driver
