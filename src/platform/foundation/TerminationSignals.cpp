/*
 * Keeps one handler in place for SIGTERM and SIGHUP, remembering it in an atomic so that any
 * thread can put it back.
 */
#include "platform/foundation/TerminationSignals.h"

#include <atomic>
#include <csignal>

namespace platform {
namespace {

std::atomic<TerminationHandler> gHandler {nullptr};

void installFor(int signal, TerminationHandler handler)
{
    struct sigaction current { };
    // Leaves the signal alone when the handler is already in place, which makes repeated calls
    // cheap.
    if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == handler)
        return;
    struct sigaction action { };
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

} // namespace

void InstallTerminationHandler(TerminationHandler handler)
{
    gHandler = handler;
    for (const int signal : {SIGTERM, SIGHUP})
        installFor(signal, handler);
}

void KeepTerminationHandler()
{
    const TerminationHandler handler = gHandler;
    // Null before any install, and after SIG_DFL, which is a null pointer on common platforms.
    if (!handler)
        return;
    for (const int signal : {SIGTERM, SIGHUP})
        installFor(signal, handler);
}

} // namespace platform
