// main() of the tests of window places: on Qt's offscreen platform, or, with
// --window-manager, on a desktop of their own whose window manager frames
// every window (the xcb platform), as a user's desktop does.
#include "DesktopTestMain.h"

#include "support/VirtualDesktop.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

namespace {

std::string gUnframedReason;
bool gFramed = false;

// Whether the window manager frames a window shown now: only then do frame
// and window differ. A window shown before the manager was up may never
// learn its frame, so each try shows a new one.
bool WindowManagerFrames()
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000) {
        QWidget probe;
        probe.setGeometry(100, 100, 200, 100);
        probe.show();
        QElapsedTimer shown;
        shown.start();
        while (shown.elapsed() < 500) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            if (probe.frameGeometry().top() < probe.geometry().top())
                return true;
        }
    }
    return false;
}

} // namespace

namespace orvello::test {

bool UnderWindowManager()
{
    return gFramed;
}

const std::string& NoWindowManagerReason()
{
    return gUnframedReason;
}

} // namespace orvello::test

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    bool wanted = false;
    for (int i = 1; i < argc; ++i)
        wanted = wanted || std::strcmp(argv[i], "--window-manager") == 0;
    orvello::test::VirtualDesktop desktop;
    if (wanted && desktop.start()) {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        gFramed = true;
    } else {
        if (wanted)
            gUnframedReason = desktop.failure();
        // A screen as large as the desktop's, where the default one would be too small for the browser.
        const std::string offscreen = "offscreen:configfile=" ORVELLO_TEST_DATA_DIR "/offscreen-desktop.json";
        setenv("QT_QPA_PLATFORM", offscreen.c_str(), 1);
    }
    QApplication app(argc, argv);
    if (gFramed && !WindowManagerFrames()) {
        gFramed = false;
        gUnframedReason = "openbox frames no window on " + desktop.display();
    }
    return RUN_ALL_TESTS();
}
