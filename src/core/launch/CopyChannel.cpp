/*
 * Exchanges one request and at most one reply, each a line of JSON, over a local socket. On the
 * server side the listener hands each accepted descriptor to serve, which wraps it in a socket and
 * lists it in m_connections; answer then reads the line, runs a handler, writes the reply and
 * closes. The list is in order of arrival, and its busy flags keep a connection from being dropped
 * while its handler runs. On the client side AskCopy blocks and AskCopyLater works through
 * signals; both judge the peer before they send.
 */
#include "core/launch/CopyChannel.h"

#include "core/launch/SocketListener.h"
#include "platform/foundation/PrivateFolder.h"

#include <QFile>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <sys/socket.h>
#include <unistd.h>

namespace core {

namespace {

QString socketName(const std::filesystem::path& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

// Holds weak pointers, so being listed here does not keep a server alive; its users do.
std::map<std::filesystem::path, std::weak_ptr<CopyChannelServer>>& servers()
{
    static std::map<std::filesystem::path, std::weak_ptr<CopyChannelServer>> all;
    return all;
}

} // namespace

// Compact JSON has no line breaks and escapes those inside strings, so the newline added here is
// the only one and marks the end of the message.
QByteArray EncodeCopyMessage(const CopyMessage& message)
{
    const QJsonObject object {{QStringLiteral("name"), message.name}, {QStringLiteral("object"), message.object},
        {QStringLiteral("userInfo"), message.userInfo}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<CopyMessage> DecodeCopyMessage(const QByteArray& line)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line.trimmed(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    // Only the name is required. A missing "object" or "userInfo" turns into an empty string or an
    // empty object.
    const QJsonObject object = document.object();
    if (!object.value(QStringLiteral("name")).isString())
        return std::nullopt;
    return CopyMessage {object.value(QStringLiteral("name")).toString(),
        object.value(QStringLiteral("object")).toString(), object.value(QStringLiteral("userInfo")).toObject()};
}

// The kernel recorded these credentials when the connection was set up; they are not data the peer
// sends. A failed query gives 0, the same as a peer of another user.
pid_t PeerProcessOf(const QLocalSocket& socket)
{
    struct ucred credentials { };
    socklen_t size = sizeof credentials;
    if (::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return 0;
    return credentials.uid == ::getuid() ? credentials.pid : 0;
}

std::filesystem::path RoleSocketPath(bool userInterface)
{
    return platform::RuntimeFolder() / (userInterface ? "ui.sock" : "push.sock");
}

std::shared_ptr<CopyChannelServer> CopyChannelServer::shared(const std::filesystem::path& socketPath)
{
    if (auto existing = servers()[socketPath].lock())
        return existing;
    // The constructor is private, so make_shared cannot be used. If listening fails, the server is
    // destroyed on return, and its destructor removes the empty entry that the lookup above
    // created.
    std::shared_ptr<CopyChannelServer> server(new CopyChannelServer(socketPath));
    if (!server->listen())
        return nullptr;
    servers()[socketPath] = server;
    return server;
}

CopyChannelServer::CopyChannelServer(const std::filesystem::path& socketPath)
    : m_path(socketPath)
{
}

CopyChannelServer::~CopyChannelServer()
{
    // The sockets are cut off from this object before they are deleted. Otherwise a disconnected
    // signal during deletion could run the forget function of serve on an object that is being
    // destroyed.
    const std::list<Connection> connections = std::move(m_connections);
    m_connections.clear();
    for (const Connection& connection : connections) {
        disconnect(connection.socket, nullptr, this, nullptr);
        delete connection.socket;
    }
    delete m_listener;
    auto& all = servers();
    // Only an expired entry is removed; a live one belongs to a newer server for the same path.
    if (auto found = all.find(m_path); found != all.end() && found->second.expired())
        all.erase(found);
}

bool CopyChannelServer::listen()
{
    // Only in this user's private folder.
    if (platform::EnsurePrivateSharedFolder(m_path.parent_path()) != platform::noErr)
        return false;
    // The listener gets dropOldestIdle, so that it too can have an idle connection closed.
    m_listener = new SocketListener([this] { return dropOldestIdle(); }, this);
    if (!m_listener->listen(m_path)) {
        delete m_listener;
        m_listener = nullptr;
        return false;
    }
    connect(m_listener, &SocketListener::accepted, this, &CopyChannelServer::serve);
    return true;
}

int CopyChannelServer::addHandler(const QString& name, Handler handler)
{
    // Ids only grow, so the map's order is the order of registration. The backward search in
    // answer relies on that to find the latest handler first, and removing it brings the earlier
    // one back.
    const int id = m_nextId++;
    m_handlers[id] = Entry {name, std::move(handler)};
    return id;
}

void CopyChannelServer::removeHandler(int id)
{
    m_handlers.erase(id);
}

bool CopyChannelServer::dropOldestIdle()
{
    for (auto it = m_connections.begin(); it != m_connections.end(); ++it) {
        if (!it->busy) {
            QLocalSocket* socket = it->socket;
            // The entry goes before the abort, because abort can emit disconnected. The forget
            // function then finds no entry and returns, which leaves deleteLater to be called here
            // alone.
            m_connections.erase(it);
            // Closed now, not later: its descriptor is what the next connection needs.
            socket->abort();
            socket->deleteLater();
            return true;
        }
    }
    return false;
}

// Owns the descriptor from here on, so each early return closes it. With 32 connections listed, a
// new one pushes out the oldest idle one; if all 32 are busy, the new one is closed instead.
void CopyChannelServer::serve(int descriptor)
{
    // A flood of connections that never speak must not use up the
    // descriptors: the oldest idle one makes room.
    while (int(m_connections.size()) >= kMaxCopyConnections) {
        if (!dropOldestIdle()) {
            ::close(descriptor);
            return;
        }
    }
    auto* socket = new QLocalSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        ::close(descriptor);
        delete socket;
        return;
    }
    m_connections.push_back({socket, false});
    const pid_t peer = PeerProcessOf(*socket);
    // Runs when the peer goes away or the socket is aborted. The deletion is put off because this
    // is called from the socket's own signal.
    const auto forget = [this, socket] {
        const auto it = std::find_if(m_connections.begin(), m_connections.end(),
            [socket](const Connection& connection) { return connection.socket == socket; });
        if (it == m_connections.end())
            return;
        m_connections.erase(it);
        socket->deleteLater();
    };
    connect(socket, &QLocalSocket::disconnected, this, forget);
    // A connection that neither finishes its line nor goes away is closed.
    QTimer::singleShot(kCopyConnectionLifeMs, socket, [socket] { socket->abort(); });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, peer] { answer(socket, peer); });
}

void CopyChannelServer::answer(QLocalSocket* socket, pid_t peer)
{
    const auto entry = std::find_if(m_connections.begin(), m_connections.end(),
        [socket](const Connection& connection) { return connection.socket == socket; });
    if (entry == m_connections.end() || entry->busy)
        return;
    // A line can arrive in several pieces, so this waits for the next readyRead. More than 65536
    // bytes without a line end closes the connection.
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kMaxCopyMessageBytes)
            socket->abort();
        return;
    }
    const std::optional<CopyMessage> message = DecodeCopyMessage(socket->readLine(kMaxCopyMessageBytes));
    // One message per connection: whatever follows it is not read.
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    // A copy, so the handler stays usable even if it removes itself from the map while it runs.
    Handler handler;
    if (message) {
        // The latest handler of the name answers; one without a name answers the rest.
        for (const QString& name : {message->name, QString()}) {
            // The first pass looks for the message's name, the second for the empty name. Once a
            // handler is found, the remaining steps do nothing.
            for (auto it = m_handlers.rbegin(); it != m_handlers.rend() && !handler; ++it) {
                if (it->second.name == name)
                    handler = it->second.handler;
            }
        }
    }
    // The handler may run an event loop. The flag stops dropOldestIdle and a second answer from
    // touching this connection meanwhile, and the guard notices if the socket was deleted all the
    // same.
    entry->busy = true;
    const QPointer<QLocalSocket> guard(socket);
    const std::optional<CopyMessage> reply = handler ? handler(*message, peer) : std::nullopt;
    if (!guard)
        return;
    // The entry is looked up again instead of reusing the iterator: a disconnect during the
    // handler can have erased it while the socket still awaits its deletion.
    for (Connection& connection : m_connections) {
        if (connection.socket == socket)
            connection.busy = false;
    }
    if (reply) {
        socket->write(EncodeCopyMessage(*reply));
        socket->flush();
    }
    // Closes after any pending output has been written, so the reply is not cut off.
    socket->disconnectFromServer();
}

std::optional<CopyMessage> AskCopy(const std::filesystem::path& socketPath, const CopyMessage& message,
    const std::function<bool(pid_t)>& acceptPeer, int milliseconds)
{
    QLocalSocket socket;
    socket.connectToServer(socketName(socketPath));
    if (!socket.waitForConnected(milliseconds))
        return std::nullopt;
    // Comes before the write, so a refused process never sees the message. The check gets 0 for a
    // process of another user.
    if (acceptPeer && !acceptPeer(PeerProcessOf(socket)))
        return std::nullopt;
    socket.write(EncodeCopyMessage(message));
    if (!socket.waitForBytesWritten(milliseconds))
        return std::nullopt;
    // Keeps reading until a whole line is there. The wait fails on a timeout or when the server
    // closes, which ends the loop without a reply.
    while (!socket.canReadLine()) {
        if (socket.bytesAvailable() > kMaxCopyMessageBytes || !socket.waitForReadyRead(milliseconds))
            return std::nullopt;
    }
    return DecodeCopyMessage(socket.readLine(kMaxCopyMessageBytes));
}

void AskCopyLater(const std::filesystem::path& socketPath, const CopyMessage& message,
    std::function<bool(pid_t)> acceptPeer, int milliseconds, std::function<void(std::optional<CopyMessage>)> done,
    QObject* context)
{
    auto* socket = new QLocalSocket(context);
    auto* timer = new QTimer(socket);
    // Each lambda below holds its own copy of finish, so the flag has to be shared between them.
    auto finished = std::make_shared<bool>(false);
    auto finish = [socket, finished, done = std::move(done)](std::optional<CopyMessage> reply) {
        // The flag is set before abort, because abort can emit disconnected and enter this
        // function again. That second call returns here, and done runs once.
        if (*finished)
            return;
        *finished = true;
        socket->abort();
        socket->deleteLater();
        if (done)
            done(std::move(reply));
    };
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, socket, [finish] { finish(std::nullopt); });
    QObject::connect(socket, &QLocalSocket::connected, socket, [socket, message, acceptPeer, finish] {
        if (acceptPeer && !acceptPeer(PeerProcessOf(*socket))) {
            finish(std::nullopt);
            return;
        }
        socket->write(EncodeCopyMessage(message));
    });
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, finish] {
        if (socket->canReadLine())
            finish(DecodeCopyMessage(socket->readLine(kMaxCopyMessageBytes)));
        else if (socket->bytesAvailable() > kMaxCopyMessageBytes)
            finish(std::nullopt);
    });
    QObject::connect(socket, &QLocalSocket::errorOccurred, socket, [finish] { finish(std::nullopt); });
    // The server closes right after its reply, so a complete line may still be in the buffer and
    // is read before giving up.
    QObject::connect(socket, &QLocalSocket::disconnected, socket, [socket, finish] {
        if (socket->canReadLine())
            finish(DecodeCopyMessage(socket->readLine(kMaxCopyMessageBytes)));
        else
            finish(std::nullopt);
    });
    // Started before connecting, so the one limit covers both the connection and the reply. The
    // signals are connected by now, so no result is missed.
    timer->start(milliseconds);
    socket->connectToServer(socketName(socketPath));
}

} // namespace core
