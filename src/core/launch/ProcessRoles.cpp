/*
 * Settles what happens when the program is started while copies of it already run: a running copy
 * takes the start over, or a new copy is spawned. OfferReopen sends "reopen" to the recorded
 * copies, and ReopenService in the receiving copy answers it through ProcessReopenEvent, which
 * carries out or queues a pending request, raises a window or starts a copy. Recorded IDs are
 * checked against the running program before a message goes out. The callbacks given to
 * SetReopenActions are shared by the whole process.
 */
#include "core/launch/ProcessRoles.h"

#include "core/launch/CopyChannel.h"
#include "core/launch/ProcessInfo.h"
#include "core/launch/PushScanQueue.h"
#include "core/launch/PushScanRequest.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QProcess>
#include <QTimer>
#include <unistd.h>

namespace core {
namespace {

Q_LOGGING_CATEGORY(lcRoles, "orvello.launch.roles")

const QString kReopen = QStringLiteral("reopen");
const QString kRaise = QStringLiteral("raise");
const QString kAcceptedKey = QStringLiteral("accepted");
constexpr int kAskMilliseconds = 5000;

ReopenActions& actions()
{
    static ReopenActions current;
    return current;
}

// Repeats the name of the message it answers and says "YES" or "NO" as text; accepted() tests for
// exactly that, so the two must change together.
CopyMessage reply(const QString& name, bool accepted)
{
    return {name, {}, QJsonObject {{kAcceptedKey, accepted ? QStringLiteral("YES") : QStringLiteral("NO")}}};
}

// No answer, an answer to another message and a missing key all count as a refusal.
bool accepted(const std::optional<CopyMessage>& answer, const QString& name)
{
    return answer && answer->name == name && answer->userInfo.value(kAcceptedKey).toString() == QStringLiteral("YES");
}

// The recorded copy of a role, when it runs `program`.
pid_t recordedCopy(bool userInterfaceRole, const std::filesystem::path& program)
{
    std::int32_t userInterface = 0, pushScan = 0;
    if (mfp_Util_ReadPID_INFO(&userInterface, &pushScan) != platform::noErr)
        return 0;
    const pid_t pid = userInterfaceRole ? userInterface : pushScan;
    return pid > 0 && IsRunningProgram(pid, program) ? pid : 0;
}

} // namespace

std::filesystem::path OwnExecutable()
{
    std::error_code ec;
    // An unreadable link gives an empty path instead of an exception; StartOwnCopy tests for that.
    return std::filesystem::read_symlink("/proc/self/exe", ec);
}

pid_t StarterCopy()
{
    // The variable is removed as it is read, so the value is kept in a static for later calls.
    static const pid_t starter = [] {
        bool ok = false;
        const pid_t pid = qEnvironmentVariableIntValue(kStarterVariable, &ok);
        // Not handed on to what this copy starts.
        qunsetenv(kStarterVariable);
        return ok ? pid : 0;
    }();
    // Checked anew at each call, since the starter may have ended after the value was read.
    return starter > 0 && starter != ::getpid() && IsRunningCopy(starter) ? starter : 0;
}

void SetReopenActions(ReopenActions newActions)
{
    actions() = std::move(newActions);
}

bool StartOwnCopy(const QStringList& arguments)
{
    const std::filesystem::path program = OwnExecutable();
    if (program.empty())
        return false;
    QProcess process;
    process.setProgram(QString::fromStdString(program.string()));
    process.setArguments(arguments);
    // A copy of the environment is changed, so the two marks reach the new process and not this
    // one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kSpawnedVariable), QStringLiteral("1"));
    environment.insert(QString::fromLatin1(kStarterVariable), QString::number(::getpid()));
    process.setProcessEnvironment(environment);
    // No standard input from us; the output goes where ours goes.
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}

int CanLaunchProcess(int userInterfaceRole)
{
    const pid_t copy = recordedCopy(userInterfaceRole != 0, OwnExecutable());
    if (copy == 0)
        return 1;
    // This copy holds the role itself, so its own callback runs and no message is sent.
    if (copy == ::getpid()) {
        if (actions().raiseSelf)
            actions().raiseSelf();
        return 0;
    }
    const auto answer = AskCopy(
        RoleSocketPath(userInterfaceRole != 0), CopyMessage {kRaise, {}, {}},
        [copy](pid_t peer) { return peer == copy; }, kAskMilliseconds);
    // A copy that runs but does not confirm still counts as running: the caller gets 0 and starts
    // no second one for the role.
    if (!accepted(answer, kRaise))
        qCWarning(lcRoles) << "the running copy" << copy << "did not come to the front";
    return 0;
}

int ProcessReopenEvent()
{
    const auto now = QDateTime::currentDateTime();
    auto request = GetPushScanFile(DefaultRequestFolder(), DefaultDeviceDatabaseFolder(), now);
    // The first call only looks; the second takes the request. Its result is tested because
    // another process may have taken the request in between, and then nothing runs here.
    if (request && request->scanType == 0) {
        // Carried out here: taken, so that no later start carries it out again.
        if (auto taken = TakePushScanFile(DefaultRequestFolder(), DefaultDeviceDatabaseFolder(), now)) {
            DiscardTakenPushScanFile(taken->path, DefaultRequestFolder());
            // Copied out because the timer fires after `taken` is gone. The callback is looked up
            // when the timer fires, so one set in the meantime counts.
            const int event = taken->event;
            QTimer::singleShot(100, [event] {
                if (actions().deviceButtonTask)
                    actions().deviceButtonTask(event);
            });
        }
        return 0;
    }
    // Both branches give a temporary std::function, which the const reference keeps alive to the
    // end of the function.
    const auto& start =
        actions().startCopy ? actions().startCopy : std::function<bool(const QStringList&)>(StartOwnCopy);
    // Asking also brings a running copy to the front. With a request the push-scan role (0) is
    // asked, without one the user-interface role (1).
    const bool running = CanLaunchProcess(request ? 0 : 1) != 1;
    if (request) {
        // The press waits for the push-scan copy, taken at once so that no
        // later start takes it up. When none runs (or the one running ended
        // meanwhile), a copy is started on the waiting presses: a copy started
        // plainly would have to find the press among those of the last
        // seconds, which a slow start misses.
        auto taken = TakePushScanFile(DefaultRequestFolder(), DefaultDeviceDatabaseFolder(), now);
        // Nothing is left to do when the request has already gone, or when a running push-scan
        // copy will find it in the queue.
        if (!taken || QueuePushScanRequest(*taken, DefaultRequestFolder()))
            return 0;
        if (!start({QString::fromLatin1(kQueuedPressArgument)})) {
            qCWarning(lcRoles) << "could not start a copy on the waiting presses";
            return 0;
        }
        return running ? 0 : 1;
    }
    if (running)
        return 0;
    if (!start({})) {
        qCWarning(lcRoles) << "could not start a new copy of the program";
        return 0;
    }
    return 1;
}

ReopenService::ReopenService(bool userInterfaceRole)
    : m_server(CopyChannelServer::shared(RoleSocketPath(userInterfaceRole)))
{
    // Without a server no handler is added, listening() is false and the destructor has nothing to
    // remove.
    if (!m_server)
        return;
    m_reopen = m_server->addHandler(kReopen, [](const CopyMessage&, pid_t peer) -> std::optional<CopyMessage> {
        if (peer <= 0)
            return std::nullopt;
        ProcessReopenEvent();
        // Says YES whatever ProcessReopenEvent answered: the start was dealt with here, and
        // OfferReopen on the other side reports it as taken over.
        return reply(kReopen, true);
    });
    m_raise = m_server->addHandler(kRaise, [](const CopyMessage&, pid_t peer) -> std::optional<CopyMessage> {
        // Only a recorded copy of this program asks this one to come to the front.
        std::int32_t userInterface = 0, pushScan = 0;
        // The result needs no test: a failed read leaves both IDs at 0, which no peer above 0 can
        // match.
        mfp_Util_ReadPID_INFO(&userInterface, &pushScan);
        if (peer <= 0 || (peer != userInterface && peer != pushScan) || !IsRunningCopy(peer))
            return std::nullopt;
        if (actions().raiseSelf)
            actions().raiseSelf();
        return reply(kRaise, true);
    });
}

ReopenService::~ReopenService()
{
    // The server is shared and may outlive this object, so its two handlers are taken off by their
    // IDs.
    if (m_server) {
        m_server->removeHandler(m_reopen);
        m_server->removeHandler(m_raise);
    }
}

bool OfferReopen(const std::filesystem::path& program)
{
    for (const bool userInterfaceRole : {true, false}) {
        const pid_t copy = recordedCopy(userInterfaceRole, program);
        // An unused role, or one recorded for this very process, has nobody to ask.
        if (copy == 0 || copy == ::getpid())
            continue;
        const auto answer = AskCopy(
            RoleSocketPath(userInterfaceRole), CopyMessage {kReopen, {}, {}},
            [copy](pid_t peer) { return peer == copy; }, kAskMilliseconds);
        // A refusal or silence moves on to the next role. If the user-interface copy does not
        // answer but the push-scan copy says YES, the result is still true; false means the caller
        // has to go on by itself.
        if (accepted(answer, kReopen))
            return true;
    }
    return false;
}

} // namespace core
