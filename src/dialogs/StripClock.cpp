/*
 * Implements the strip clock with one repeating Qt timer for the tick and independent single-shot
 * timers for the deferred loads.
 */
#include "dialogs/StripClock.h"

#include <QApplication>
#include <QTimer>

namespace dialogs {
namespace {

constexpr int kTickMs = 100;
constexpr int kDeferMs = 10;

class QtStripClock final : public StripClock {
public:
    QtStripClock() { m_timer.setInterval(kTickMs); }

    void start(std::function<void()> tick) override
    {
        // The earlier tick is dropped first; otherwise a second start() would leave two callbacks
        // firing on each timeout.
        QObject::disconnect(m_connection);
        m_connection = QObject::connect(&m_timer, &QTimer::timeout, [tick = std::move(tick)] { tick(); });
        m_timer.start();
    }
    void stop() override
    {
        m_timer.stop();
        QObject::disconnect(m_connection);
    }
    bool isRunning() const override { return m_timer.isActive(); }
    void defer(QObject* context, std::function<void()> work) override
    {
        // This timer is separate from m_timer, so stop() does not cancel work already deferred.
        // Only the destruction of `context` does.
        QTimer::singleShot(kDeferMs, context, std::move(work));
    }
    bool modalPanelRunning() const override { return QApplication::activeModalWidget() != nullptr; }

private:
    QTimer m_timer;
    QMetaObject::Connection m_connection;
};

} // namespace

std::unique_ptr<StripClock> MakeQtStripClock()
{
    return std::make_unique<QtStripClock>();
}

} // namespace dialogs
