#pragma once

#include <QObject>
#include <filesystem>
#include <functional>
#include <sys/types.h>

class QSocketNotifier;

namespace core {

// What a socket file found at a path is.
enum class SocketState {
    Absent, // no file there
    Live, // a process listens on it (it may be too busy to answer)
    Stale, // nobody listens: left behind by a process that ended
    Unknown, // anything else (not a socket of ours, no permission): left alone
};

// Probes `path` with a connection attempt that never waits: only a refused
// connection makes the socket stale. A listener that is stopped or whose
// queue is full still counts as live.
SocketState ProbeSocket(const std::filesystem::path& path);

// A listening local socket at a path, served from the event loop. It replaces
// only a stale socket file, never one a live process listens on, and removes
// on close only the file it made itself. It keeps listening when the process
// runs out of descriptors: it asks its owner to make room, and refuses the
// connection it still cannot take.
class SocketListener : public QObject {
    Q_OBJECT
public:
    // `makeRoom` closes a connection of the owner's, answering false when it has none to close.
    explicit SocketListener(std::function<bool()> makeRoom, QObject* parent = nullptr);
    ~SocketListener() override;

    // False when another process listens at `path` or the socket cannot be made.
    bool listen(const std::filesystem::path& path);
    void close();
    bool isListening() const { return m_fd >= 0; }

Q_SIGNALS:
    // A new connection; the receiver owns `descriptor`.
    void accepted(int descriptor);

private:
    void acceptPending();

    std::filesystem::path m_path;
    int m_fd = -1;
    // Held back for the moment the process has no descriptor left.
    int m_reserve = -1;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    QSocketNotifier* m_notifier = nullptr;
    std::function<bool()> m_makeRoom;
};

} // namespace core
