#include "core/startup/DeviceProbe.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QMetaObject>
#include <atomic>
#include <mutex>
#include <thread>

namespace core {
namespace {

std::atomic<int> gRunning {0};

} // namespace

// What the thread shares with the probe, which may be gone when the answer comes.
struct DeviceProbe::Mailbox {
    std::mutex mutex;
    DeviceProbe* probe = nullptr;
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
            // Posted to the probe's own thread; a probe deleted meanwhile takes its posted events with it.
            const std::lock_guard lock(mailbox->mutex);
            if (DeviceProbe* probe = mailbox->probe) {
                QMetaObject::invokeMethod(
                    probe,
                    [probe, answer = std::move(answer)] {
                        probe->m_pending = false;
                        Q_EMIT probe->answered(answer);
                    },
                    Qt::QueuedConnection);
            }
        }
        --gRunning;
    }).detach();
}

void DeviceProbe::waitForAnswer()
{
    if (!m_pending)
        return;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    QEventLoop loop;
    connect(this, &DeviceProbe::answered, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    QApplication::restoreOverrideCursor();
}

bool DeviceProbe::anyRunning()
{
    return gRunning.load() > 0;
}

} // namespace core
