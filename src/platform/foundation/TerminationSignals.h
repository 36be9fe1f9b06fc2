#pragma once

namespace platform {

// The program's own handling of SIGTERM and SIGHUP, set up in one place.
// SANE backends that feed pages from a reader thread put the default back
// for SIGTERM in that thread (on every page), and signal handling is the
// process's, not the thread's: whoever calls into such a library keeps the
// program's handler by calling KeepTerminationHandler once the call returns.
using TerminationHandler = void (*)(int);

// Installs `handler` for SIGTERM and SIGHUP (restarting interrupted calls);
// SIG_DFL gives both back to their default and keeps nothing.
void InstallTerminationHandler(TerminationHandler handler);

// Puts the installed handler back wherever something has replaced it; does
// nothing before one is installed. Safe on any thread.
void KeepTerminationHandler();

} // namespace platform
