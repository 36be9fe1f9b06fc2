/*
 * Gives window tests an X display of their own: Xvfb as the server and openbox as the window
 * manager. start() checks that both programs exist, starts the server, learns its display number
 * through a pipe and sets DISPLAY, and only then starts openbox, which finds the server through
 * that variable. A failing step leaves its reason in m_failure.
 */
#include "support/VirtualDesktop.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace orvello::test {
namespace {

constexpr int kStartTimeoutMs = 10000;

bool OnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        // The last folder has no colon after it, so the end is capped at the length.
        // "/usr/bin:/bin" gives 0 to 8, then 9 to 13, and start becomes 14, which ends the loop.
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / program;
        if (::access(candidate.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// Starts `argv` with its output thrown away; `keep` (or -1) is handed to it as descriptor 3.
pid_t Spawn(const std::vector<std::string>& argv, int keep)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (keep >= 0)
        posix_spawn_file_actions_adddup2(&actions, keep, 3);
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    // The argument array must end with a null pointer.
    args.push_back(nullptr);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

// Takes the PID by reference and resets it to -1, so ending the same process twice does nothing.
void End(pid_t& pid)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    pid = -1;
}

} // namespace

VirtualDesktop::~VirtualDesktop()
{
    // The window manager goes first, while the server it is connected to still runs.
    End(m_windowManager);
    End(m_server);
}

bool VirtualDesktop::start(int width, int height)
{
    for (const char* program : {"Xvfb", "openbox"}) {
        if (!OnPath(program)) {
            m_failure = std::string(program) + " is not installed (scripts/setup installs it)";
            return false;
        }
    }
    return startServer(width, height) && startWindowManager();
}

bool VirtualDesktop::startServer(int width, int height)
{
    // The server picks a free display number and writes it to descriptor 3 once it takes connections.
    int pipe[2];
    // Close-on-exec keeps both pipe ends out of spawned programs; only the copy made as descriptor
    // 3 survives in Xvfb.
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        m_failure = std::string("no pipe: ") + std::strerror(errno);
        return false;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    m_server = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"}, pipe[1]);
    ::close(pipe[1]);
    std::string number;
    pollfd wait {pipe[0], POLLIN, 0};
    // Our copy of the write end is closed by now, so if Xvfb dies the read returns 0 and the loop
    // ends. The timeout applies to each wait for a byte, not to the whole number. Reading "99" and
    // a newline gives display ":99".
    while (m_server > 0 && ::poll(&wait, 1, kStartTimeoutMs) > 0) {
        char c = 0;
        if (::read(pipe[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    ::close(pipe[0]);
    if (m_server <= 0 || number.empty()) {
        m_failure = "Xvfb did not start";
        // The server may still be running without having reported a number, so it is ended here.
        End(m_server);
        return false;
    }
    m_display = ":" + number;
    ::setenv("DISPLAY", m_display.c_str(), 1);
    return true;
}

bool VirtualDesktop::startWindowManager()
{
    // The -1 hands over no descriptor. Success means only that the process was spawned, not that
    // it already manages windows.
    m_windowManager = Spawn({"openbox", "--sm-disable"}, -1);
    if (m_windowManager <= 0) {
        m_failure = "openbox did not start";
        return false;
    }
    return true;
}

} // namespace orvello::test
