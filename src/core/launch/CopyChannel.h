#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <sys/types.h>

class QLocalSocket;

namespace core {

class SocketListener;

// The channel between the copies of the program: each copy listens on the
// socket of its role in the private runtime folder ("ui.sock" for the
// user-interface copy, "push.sock" for the push-scan copy). A caller
// connects, sends one message as a line of JSON {"name", "object",
// "userInfo"} and reads at most one such line back.
struct CopyMessage {
    QString name;
    QString object;
    QJsonObject userInfo;
};

inline constexpr qint64 kMaxCopyMessageBytes = 64 * 1024;
// A server keeps at most this many connections: a new one drops the oldest
// that is not being answered. Each is closed after kCopyConnectionLifeMs.
inline constexpr int kMaxCopyConnections = 32;
inline constexpr int kCopyConnectionLifeMs = 15000;

QByteArray EncodeCopyMessage(const CopyMessage& message);
// Nothing for a line that is not a JSON object with a string "name".
std::optional<CopyMessage> DecodeCopyMessage(const QByteArray& line);

// The process at the other end of a connected local socket when it runs as
// this user; 0 otherwise.
pid_t PeerProcessOf(const QLocalSocket& socket);

// "ui.sock" or "push.sock" in the private runtime folder.
std::filesystem::path RoleSocketPath(bool userInterface);

// One listening socket of this process, shared by everything that answers
// messages on it. A handler gets the message and the peer (0 when it is not
// this user's) and gives the reply, or nothing to close without one.
// Messages without a handler are dropped.
class CopyChannelServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<std::optional<CopyMessage>(const CopyMessage& message, pid_t peer)>;

    // The server of `socketPath`, listening while anyone holds it; null when
    // the socket cannot be made (its folder is not this user's private one)
    // or another process listens there. A socket file nobody listens on is
    // replaced; one of a live process, however busy, is left alone.
    static std::shared_ptr<CopyChannelServer> shared(const std::filesystem::path& socketPath);
    ~CopyChannelServer() override;

    // Returns an id for removeHandler. A later handler of the same name replaces an earlier one
    // until it is removed; a handler with an empty name answers the names nobody else answers.
    int addHandler(const QString& name, Handler handler);
    void removeHandler(int id);

private:
    explicit CopyChannelServer(const std::filesystem::path& socketPath);
    bool listen();
    void serve(int descriptor);
    void answer(QLocalSocket* socket, pid_t peer);
    bool dropOldestIdle();

    std::filesystem::path m_path;
    SocketListener* m_listener = nullptr;
    // Oldest first; a connection is busy while its message is being answered.
    struct Connection {
        QLocalSocket* socket;
        bool busy;
    };
    std::list<Connection> m_connections;
    struct Entry {
        QString name;
        Handler handler;
    };
    std::map<int, Entry> m_handlers;
    int m_nextId = 1;
};

// Sends one message to the socket of a role and waits for one line back.
// `acceptPeer` judges the listening process before anything is sent.
// Nothing when nobody listens, the peer is refused, or no well-formed reply
// comes within `milliseconds`.
std::optional<CopyMessage> AskCopy(const std::filesystem::path& socketPath, const CopyMessage& message,
    const std::function<bool(pid_t)>& acceptPeer, int milliseconds);

// The same without blocking: `done` is called once, from the event loop,
// with the reply or nothing (also after `milliseconds` without a reply).
void AskCopyLater(const std::filesystem::path& socketPath, const CopyMessage& message,
    std::function<bool(pid_t)> acceptPeer, int milliseconds, std::function<void(std::optional<CopyMessage>)> done,
    QObject* context);

} // namespace core
