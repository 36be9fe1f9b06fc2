/*
 * A first-in, first-out list of requests beside a repeating timer that goes on ticking while the
 * list is empty.
 */
#include "pictureview/PicGridLoadQueue.h"

#include <QCoreApplication>
#include <QTimer>

namespace pictureview {

PicGridLoadQueue::PicGridLoadQueue(std::function<void()> tick)
    : m_tick(std::move(tick))
{
}

// Defined here, where QTimer is a complete type, as the unique_ptr needs to delete it.
PicGridLoadQueue::~PicGridLoadQueue() = default;

void PicGridLoadQueue::request(std::int32_t index, std::uint32_t age)
{
    if (!m_started) {
        m_started = true;
        // Without an application object no timer is made, and later requests do not try again.
        if (QCoreApplication::instance()) {
            m_timer = std::make_unique<QTimer>();
            m_timer->setInterval(kTickMs);
            QObject::connect(m_timer.get(), &QTimer::timeout, [this] { m_tick(); });
            m_timer->start();
        }
    }
    m_requests.emplace_back(index, age);
}

bool PicGridLoadQueue::takeNext(Request& next)
{
    if (m_requests.empty())
        return false;
    next = m_requests.front();
    m_requests.pop_front();
    return true;
}

} // namespace pictureview
