#include "platform/acquira/SaneLibrary.h"

#include "platform/acquira/Logging.h"
#include "platform/acquira/SaneApi.h"
#include "platform/foundation/ResourcePaths.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace platform::acquira {

namespace {

constexpr int kProbeLimitMs = 30000;
constexpr int kProbeStepMs = 20;

// SANE is started once and stays started for the process: the look for
// scanners and the scan sessions come and go, and each sane_exit would unload
// the backends (with what they never freed) only to load them again.
std::mutex s_mutex;
bool s_started = false;
bool s_ready = false;

void* endThisThread(void*)
{
    pthread_exit(nullptr);
}

// Backends that feed pages from a reader thread (SANE's test backend among
// them) let that thread be cancelled asynchronously, even while it ends itself
// through pthread_exit. The first pthread_exit of a process loads the C
// library's unwinder (a dlopen, under the loader's locks); a reader cancelled
// there dies holding those locks, and the next thread start (the reader of the
// next page) waits for them forever. One thread that ends before SANE starts
// loads the unwinder where nothing can cancel it.
void loadThreadExitUnwinder()
{
    pthread_t thread;
    if (pthread_create(&thread, nullptr, endThisThread, nullptr) == 0)
        pthread_join(thread, nullptr);
}

bool initialise()
{
    loadThreadExitUnwinder();
    SANE_Int version = 0;
    const SANE_Status status = Sane().init(&version, nullptr);
    if (status != SANE_STATUS_GOOD) {
        qCWarning(lcAcquira) << "sane_init failed:" << Sane().strstatus(status);
        return false;
    }
    return true;
}

// SANE reads its configuration folders once per process, so whether the
// user's configuration finds a device is asked in a child process, before
// this one starts SANE. A child that does not answer in time counts as
// "devices found": the user's configuration is then kept.
bool userConfigurationFindsDevices()
{
    const pid_t child = ::fork();
    if (child < 0)
        return true;
    if (child == 0) {
        SANE_Int version = 0;
        const SANE_Device** devices = nullptr;
        const bool found = Sane().init(&version, nullptr) == SANE_STATUS_GOOD &&
            Sane().getDevices(&devices, SANE_FALSE) == SANE_STATUS_GOOD && devices && devices[0];
        ::_exit(found ? 0 : 1);
    }
    for (int waited = 0; waited < kProbeLimitMs; waited += kProbeStepMs) {
        int status = 0;
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child)
            return !(WIFEXITED(status) && WEXITSTATUS(status) == 1);
        if (done < 0 && errno != EINTR)
            return true;
        ::usleep(kProbeStepMs * 1000);
    }
    qCWarning(lcAcquira) << "looking for scanners takes too long; keeping the user's configuration";
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return true;
}

} // namespace

std::filesystem::path SaneLibrary::BuiltInConfigFolder()
{
    return ResourceDir() / "sane";
}

SaneLibrary::SaneLibrary()
{
    std::lock_guard lock(s_mutex);
    if (std::exchange(s_started, true)) {
        m_ready = s_ready;
        return;
    }
    if (!LoadSane())
        return;
    if (!std::getenv("SANE_CONFIG_DIR") && !userConfigurationFindsDevices()) {
        const auto folder = BuiltInConfigFolder();
        qCInfo(lcAcquira) << "no scanner configured; using the built-in test scanner from" << folder.c_str();
        ::setenv("SANE_CONFIG_DIR", folder.c_str(), 1);
    }
    s_ready = initialise();
    m_ready = s_ready;
}

} // namespace platform::acquira
