#include "scanning/media/PushScanQuestionServer.h"

#include "core/launch/ProcessInfo.h"
#include "platform/foundation/PrivateFolder.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <filesystem>
#include <sys/socket.h>

namespace scanning::media {

namespace {

constexpr qint64 kMaxLine = 64 * 1024;

QByteArray reply(bool yes)
{
    const QJsonObject info {
        {QStringLiteral("ORVNotificationReplyKey"), yes ? QStringLiteral("YES") : QStringLiteral("NO")}};
    const QJsonObject message {{QStringLiteral("name"), QStringLiteral("ORVNotificationReplyName")},
        {QStringLiteral("object"), QStringLiteral("ORVNotificationReplyObjectName")},
        {QStringLiteral("userInfo"), info}};
    return QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
}

pid_t peerOf(const QLocalSocket& socket)
{
    struct ucred credentials { };
    socklen_t size = sizeof credentials;
    if (::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return 0;
    return credentials.uid == ::getuid() ? credentials.pid : 0;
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
    close();
    // Only in this user's private folder.
    const std::filesystem::path folder =
        std::filesystem::path(QFile::encodeName(socketPath).toStdString()).parent_path();
    if (platform::EnsurePrivateSharedFolder(folder) != platform::noErr)
        return false;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(socketPath)) {
        QLocalServer::removeServer(socketPath);
        if (!m_server->listen(socketPath)) {
            close();
            return false;
        }
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection())
            serve(socket);
    });
    return true;
}

void PushScanQuestionServer::close()
{
    if (!m_server)
        return;
    m_server->close();
    delete m_server;
    m_server = nullptr;
}

bool PushScanQuestionServer::isPushScanCopy(pid_t peer)
{
    if (peer <= 0 || !core::IsRunningCopy(peer))
        return false;
    std::int32_t userInterface = 0, pushScan = 0;
    if (core::mfp_Util_ReadPID_INFO(&userInterface, &pushScan) != platform::noErr)
        return false;
    return pushScan == peer;
}

QByteArray PushScanQuestionServer::answer(const QByteArray& line) const
{
    const QJsonObject message = QJsonDocument::fromJson(line).object();
    if (message.value(QStringLiteral("name")).toString() != QStringLiteral("ORVNotificationName") ||
        message.value(QStringLiteral("object")).toString() != QStringLiteral("ORVNotificationObjectName"))
        return reply(false);
    const QString folder =
        message.value(QStringLiteral("userInfo")).toObject().value(QStringLiteral("ORVSavePathForPushScan")).toString();
    return reply(m_question && m_question(folder));
}

void PushScanQuestionServer::serve(QLocalSocket* socket)
{
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    const bool trusted = isPushScanCopy(peerOf(*socket));
    connect(socket, &QLocalSocket::readyRead, socket, [this, socket, trusted] {
        if (!socket->canReadLine()) {
            if (socket->bytesAvailable() > kMaxLine)
                socket->abort();
            return;
        }
        const QByteArray line = socket->readLine(kMaxLine);
        socket->write(trusted ? answer(line) : reply(false));
        socket->flush();
        socket->disconnectFromServer();
    });
}

} // namespace scanning::media
