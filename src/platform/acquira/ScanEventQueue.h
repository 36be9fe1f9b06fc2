#pragma once

#include "platform/classic/FileRef.h"

#include <QObject>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace platform::acquira {

// One event of a pass, as the worker reports it.
struct QueuedEvent {
    int imageID = 0;
    int event = 0;
    std::optional<FileRef> page; // ScanEventPageSaved
    std::optional<std::int32_t> detail; // ScanEventError with a detail
};

// Hands the events of the pass's worker to the GUI thread, in order and one
// at a time: the next is delivered only after the handler of the previous one
// has returned, also when that handler runs a modal dialog (which spins a
// nested event loop).
class ScanEventQueue : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const QueuedEvent&)>;

    explicit ScanEventQueue(Handler handler);

    // Any thread.
    void push(QueuedEvent event);
    // GUI thread: forgets the events not yet delivered and answers them.
    std::deque<QueuedEvent> drop();

private:
    void deliverNext();
    void postLocked();

    Handler m_handler;
    std::mutex m_mutex;
    std::deque<QueuedEvent> m_pending;
    bool m_posted = false;
    bool m_delivering = false;
};

} // namespace platform::acquira
