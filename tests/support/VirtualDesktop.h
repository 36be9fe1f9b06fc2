// A desktop of the test's own: an X server without a screen (Xvfb) and a
// small window manager (openbox) that frames every window with a title bar,
// as a user's desktop does. Window places behave there as on a real desktop,
// unlike on Qt's offscreen platform, where a window has no frame.
#pragma once

#include <string>
#include <sys/types.h>

namespace orvello::test {

class VirtualDesktop {
public:
    VirtualDesktop() = default;
    VirtualDesktop(const VirtualDesktop&) = delete;
    VirtualDesktop& operator=(const VirtualDesktop&) = delete;
    // Ends the window manager and the server.
    ~VirtualDesktop();

    // Starts the server on a free display number and the window manager on
    // it, and points DISPLAY at it; false, with failure() telling why, when
    // either program is missing or does not start. Called before the
    // QApplication is made.
    bool start(int width = 1280, int height = 1024);

    const std::string& failure() const { return m_failure; }
    // ":<number>" once started.
    const std::string& display() const { return m_display; }

private:
    bool startServer(int width, int height);
    bool startWindowManager();

    pid_t m_server = -1;
    pid_t m_windowManager = -1;
    std::string m_display;
    std::string m_failure;
};

} // namespace orvello::test
