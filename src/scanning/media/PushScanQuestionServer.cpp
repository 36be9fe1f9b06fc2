/*
 * Answers the push-scan question over a shared local message channel. Each message passes two
 * checks, first that the peer is the recorded push-scan process and then that the message has the
 * expected name and object; only then is the question function called. The handler captures this
 * object, so it must be removed before the object goes, which close does from the destructor.
 */
#include "scanning/media/PushScanQuestionServer.h"

#include "core/launch/CopyChannel.h"
#include "core/launch/ProcessInfo.h"

#include <QFile>
#include <filesystem>

namespace scanning::media {

namespace {

core::CopyMessage reply(bool yes)
{
    return {QStringLiteral("ORVNotificationReplyName"), QStringLiteral("ORVNotificationReplyObjectName"),
        QJsonObject {{QStringLiteral("ORVNotificationReplyKey"), yes ? QStringLiteral("YES") : QStringLiteral("NO")}}};
}

} // namespace

PushScanQuestionServer::PushScanQuestionServer(std::function<bool(const QString&)> question, QObject* parent)
    : QObject(parent)
    , m_question(std::move(question))
{
}

PushScanQuestionServer::~PushScanQuestionServer()
{
    close();
}

bool PushScanQuestionServer::listen(const QString& socketPath)
{
    // Drops an earlier registration first, so a second call moves the handler and does not add
    // another.
    close();
    m_server = core::CopyChannelServer::shared(QFile::encodeName(socketPath).toStdString());
    if (!m_server)
        return false;
    // Any other message is answered "NO" too.
    m_handler = m_server->addHandler(
        QString(), [this](const core::CopyMessage& message, pid_t peer) -> std::optional<core::CopyMessage> {
            if (!isPushScanCopy(peer))
                return reply(false);
            return core::DecodeCopyMessage(answer(core::EncodeCopyMessage(message)));
        });
    return true;
}

void PushScanQuestionServer::close()
{
    // Makes close harmless when nothing is listened on, including after a failed listen.
    if (!m_server)
        return;
    m_server->removeHandler(m_handler);
    m_server.reset();
}

bool PushScanQuestionServer::isPushScanCopy(pid_t peer)
{
    // The process id must belong to a running copy and also equal the recorded one; a failed read
    // of the record counts as no.
    if (peer <= 0 || !core::IsRunningCopy(peer))
        return false;
    std::int32_t userInterface = 0, pushScan = 0;
    if (core::mfp_Util_ReadPID_INFO(&userInterface, &pushScan) != platform::noErr)
        return false;
    return pushScan == peer;
}

QByteArray PushScanQuestionServer::answer(const QByteArray& line) const
{
    const std::optional<core::CopyMessage> message = core::DecodeCopyMessage(line);
    if (!message || message->name != QStringLiteral("ORVNotificationName") ||
        message->object != QStringLiteral("ORVNotificationObjectName"))
        return core::EncodeCopyMessage(reply(false));
    const QString folder = message->userInfo.value(QStringLiteral("ORVSavePathForPushScan")).toString();
    // Without a question function the answer is NO. A message without a path asks about an empty
    // string.
    return core::EncodeCopyMessage(reply(m_question && m_question(folder)));
}

} // namespace scanning::media
