#include "app/DeviceProbe.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QMetaObject>
#include <QThread>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

namespace core {
namespace {

std::atomic<int> gRunning {0};

} // namespace

// What the thread shares with the probe, which may be gone when the answer comes.
struct DeviceProbe::Mailbox {
    std::mutex mutex;
    DeviceProbe* probe = nullptr;
    std::optional<platform::DeviceProbeAnswer> answer;
};

DeviceProbe::DeviceProbe(QObject* parent)
    : QObject(parent)
    , m_mailbox(std::make_shared<Mailbox>())
{
    m_mailbox->probe = this;
}

DeviceProbe::~DeviceProbe()
{
    const std::lock_guard lock(m_mailbox->mutex);
    m_mailbox->probe = nullptr;
}

void DeviceProbe::start(platform::DeviceProbeJob job)
{
    if (m_pending || !job)
        return;
    m_pending = true;
    ++gRunning;
    std::thread([job = std::move(job), mailbox = m_mailbox] {
        platform::DeviceProbeAnswer answer = job();
        {
            const std::lock_guard lock(mailbox->mutex);
            mailbox->answer = std::move(answer);
            // Posted to the probe's own thread; a probe deleted meanwhile takes its posted events with it.
            if (DeviceProbe* probe = mailbox->probe)
                QMetaObject::invokeMethod(probe, &DeviceProbe::deliver, Qt::QueuedConnection);
        }
        --gRunning;
    }).detach();
}

void DeviceProbe::deliver()
{
    std::optional<platform::DeviceProbeAnswer> answer;
    {
        const std::lock_guard lock(m_mailbox->mutex);
        answer.swap(m_mailbox->answer);
    }
    if (!answer || !m_pending)
        return;
    m_pending = false;
    Q_EMIT answered(*answer);
}

void DeviceProbe::waitForAnswer()
{
    if (!m_pending)
        return;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Polled: a loop nested in the handling of a posted event does not see newer posted events.
    while (m_pending) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        deliver();
        if (m_pending)
            QThread::msleep(10);
    }
    QApplication::restoreOverrideCursor();
}

bool DeviceProbe::anyRunning()
{
    return gRunning.load() > 0;
}

} // namespace core
