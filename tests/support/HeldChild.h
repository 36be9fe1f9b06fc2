#pragma once

#include <fcntl.h>
#include <functional>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orvello::test {

// A second process: a forked child that does `work`, tells whether it
// succeeded and then waits, holding whatever it opened, until it is killed.
class HeldChild {
public:
    explicit HeldChild(const std::function<bool()>& work)
    {
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            const char succeeded = work() ? 1 : 0;
            if (::write(ready[1], &succeeded, 1) != 1)
                ::_exit(1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char succeeded = 0;
        m_ready = m_pid > 0 && ::read(ready[0], &succeeded, 1) == 1 && succeeded == 1;
        ::close(ready[0]);
    }
    ~HeldChild() { kill(); }
    HeldChild(const HeldChild&) = delete;
    HeldChild& operator=(const HeldChild&) = delete;

    bool ready() const { return m_ready; }
    void kill()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    bool m_ready = false;
};

} // namespace orvello::test
