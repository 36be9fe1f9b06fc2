/*
 * Takes events from any thread and passes them to the handler on the queue's own thread, one
 * posted call at a time; one mutex guards the list and both flags.
 */
#include "platform/acquira/ScanEventQueue.h"

#include <QMetaObject>

namespace platform::acquira {

ScanEventQueue::ScanEventQueue(Handler handler)
    : m_handler(std::move(handler))
{
}

void ScanEventQueue::postLocked()
{
    if (m_posted)
        return;
    m_posted = true;
    QMetaObject::invokeMethod(this, &ScanEventQueue::deliverNext, Qt::QueuedConnection);
}

void ScanEventQueue::push(QueuedEvent event)
{
    std::lock_guard lock(m_mutex);
    m_pending.push_back(std::move(event));
    postLocked();
}

std::deque<QueuedEvent> ScanEventQueue::drop()
{
    std::lock_guard lock(m_mutex);
    return std::exchange(m_pending, {});
}

void ScanEventQueue::deliverNext()
{
    QueuedEvent event;
    {
        std::lock_guard lock(m_mutex);
        m_posted = false;
        // A handler still running (inside its own dialog) gets the next event
        // only when it has returned.
        if (m_delivering || m_pending.empty())
            return;
        event = std::move(m_pending.front());
        m_pending.pop_front();
        m_delivering = true;
    }
    // Called without the lock, so the handler itself may use push() or drop() without deadlock.
    m_handler(event);
    std::lock_guard lock(m_mutex);
    m_delivering = false;
    // A call that ran during the handler left its event in the list, so another is posted here.
    if (!m_pending.empty())
        postLocked();
}

} // namespace platform::acquira
