#pragma once

#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>
#include <sys/types.h>

namespace core {

class CopyChannelServer;

// This process's own executable.
std::filesystem::path OwnExecutable();

// The environment variable that marks a copy started by another copy: it
// never offers itself to a running copy first.
inline constexpr const char* kSpawnedVariable = "ORVELLO_SPAWNED";

// The environment variable that names the copy that started this one.
inline constexpr const char* kStarterVariable = "ORVELLO_STARTER";

// The copy of this program that started this process (StartOwnCopy) while it
// still runs; 0 otherwise. It may be on its way out: a copy it starts does
// not count it as a third copy. Read once, at the first call.
pid_t StarterCopy();

// What the reopen handling does outside this part; tests replace it.
struct ReopenActions {
    // Brings this copy's window to the front.
    std::function<void()> raiseSelf;
    // Runs the device-button task of `event` (the one-click action).
    std::function<void(int event)> deviceButtonTask;
    // Starts a new copy of the program with `arguments`, without waiting.
    std::function<bool(const QStringList& arguments)> startCopy;
};
void SetReopenActions(ReopenActions actions);

// Starts this program's executable (from /proc/self/exe) with `arguments`
// handed over as they are, marked as started by this copy, without waiting.
bool StartOwnCopy(const QStringList& arguments);

// 0 when a running copy of the asked role was brought to the front, 1 when
// a new copy may be started. Non-zero `userInterfaceRole` asks for the
// user-interface copy, 0 for the push-scan copy.
int CanLaunchProcess(int userInterfaceRole);

// What a running copy does when the program is started again: a
// device-button request of the last seconds runs its task here 0.1 s later;
// a push-scan request of the last seconds waits for the push-scan copy, or
// for a copy started on the waiting presses when none runs; otherwise the
// user-interface copy comes to the front, or a new copy is started. Answers 1
// when it started a new copy.
int ProcessReopenEvent();

// Listens on this copy's role socket for "reopen" (from any process of this
// user: it only raises or starts a copy, and a new copy checks the request
// itself) and "raise" (only from a recorded copy of this program).
class ReopenService {
public:
    explicit ReopenService(bool userInterfaceRole);
    ~ReopenService();
    ReopenService(const ReopenService&) = delete;
    ReopenService& operator=(const ReopenService&) = delete;
    bool listening() const { return m_server != nullptr; }

private:
    std::shared_ptr<CopyChannelServer> m_server;
    int m_reopen = 0;
    int m_raise = 0;
};

// A start of the program offers itself to the running copies first (the
// user-interface copy, then the push-scan copy): true when one of them took
// the start over, so that this process ends. `program` is the executable the
// copies run.
bool OfferReopen(const std::filesystem::path& program);

} // namespace core
