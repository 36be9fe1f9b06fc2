#pragma once

class QGuiApplication;

namespace core {

class mfpAppDelegate;

// What the desktop session's manager lets the program do when the session
// is about to end (QSessionManager in the running program).
class SessionEndRequest {
public:
    virtual ~SessionEndRequest() = default;
    // Asks the session manager for leave to show a question; false when it gives none.
    virtual bool allowsInteraction() = 0;
    // Asks the session manager not to end the session.
    virtual void cancel() = 0;
};

// The session is about to end: unsaved scans get the quit question when the
// session manager lets the program ask, and Cancel asks it not to end the
// session; OK, or no leave to ask, gives the scans up as Quit's OK does.
void CommitDataAtSessionEnd(mfpAppDelegate& controller, SessionEndRequest& request);

// Takes part in the desktop session's end (QGuiApplication::commitDataRequest).
void TakePartInSessionEnd(QGuiApplication& application, mfpAppDelegate& controller);

} // namespace core
