// startup_watch PROGRAM [ARGUMENT...]
//
// Starts PROGRAM (an argument vector, no shell) on the X server of $DISPLAY
// and prints, on one line, the milliseconds from just before its start to the
// first top-level window it maps ("first_window_ms=…"); then asks it to end
// with SIGTERM (SIGKILL after 15 s) and adds how it ended ("exit=N" or
// "signal=N") and how long that took ("end_ms=…"). Exits 1 when no window
// comes within 60 s.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

// The process that made the window, as it says in _NET_WM_PID (0 when it does not say).
pid_t ownerOf(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t pidAtom)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    pid_t pid = 0;
    if (reply && xcb_get_property_value_length(reply) >= 4)
        pid = pid_t(*static_cast<const std::uint32_t*>(xcb_get_property_value(reply)));
    std::free(reply);
    return pid;
}

// Waits for the child's end up to `milliseconds`; true when it ended.
bool reap(pid_t child, int milliseconds, int& status)
{
    const auto start = Clock::now();
    while (msSince(start) < milliseconds) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child)
            return true;
        if (done < 0 && errno != EINTR)
            return false;
        ::usleep(2000);
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_watch PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "startup_watch: cannot reach the X server of DISPLAY\n");
        return 2;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t pidAtom = atom(connection, "_NET_WM_PID");
    xcb_flush(connection);

    const auto started = Clock::now();
    const pid_t child = ::fork();
    if (child < 0)
        return 2;
    if (child == 0) {
        ::close(xcb_get_file_descriptor(connection));
        ::execvp(argv[1], argv + 1);
        std::fprintf(stderr, "startup_watch: cannot start %s: %s\n", argv[1], std::strerror(errno));
        ::_exit(127);
    }

    double firstWindowMs = -1;
    pollfd watch {xcb_get_file_descriptor(connection), POLLIN, 0};
    while (firstWindowMs < 0 && msSince(started) < 60000) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (!event) {
            int status = 0;
            if (::waitpid(child, &status, WNOHANG) == child) {
                std::printf("error=the program ended before it showed a window (status %d)\n", status);
                return 1;
            }
            ::poll(&watch, 1, 5);
            continue;
        }
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (!map->override_redirect) {
                const double at = msSince(started);
                const pid_t owner = ownerOf(connection, map->window, pidAtom);
                if (owner == 0 || owner == child)
                    firstWindowMs = at;
            }
        }
        std::free(event);
    }
    if (firstWindowMs < 0) {
        std::printf("error=no window within 60 s\n");
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        return 1;
    }

    const auto ending = Clock::now();
    ::kill(child, SIGTERM);
    int status = 0;
    if (!reap(child, 15000, status)) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    std::printf("first_window_ms=%.1f ", firstWindowMs);
    if (WIFEXITED(status))
        std::printf("exit=%d", WEXITSTATUS(status));
    else
        std::printf("signal=%d", WTERMSIG(status));
    std::printf(" end_ms=%.1f\n", msSince(ending));
    xcb_disconnect(connection);
    return 0;
}
