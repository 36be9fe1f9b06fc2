/*
 * Runs page jobs one by one on a thread the object owns. submit() appends a job under the mutex
 * and wakes run(), which takes the front job, works on it with the lock released and posts the
 * reports to the thread of the context object, where the pending count goes down again.
 */
#include "scanning/action/PageCorrector.h"

#include "platform/emitra/CEmitra.h"
#include "platform/ingesta/ImageDecoder.h"

#include <QMetaObject>
#include <memory>

namespace scanning::action {

PageCorrector::PageCorrector(QObject* context, ReadyFunc ready, CorrectFunc correct, ReadyFunc started)
    : m_context(context)
    , m_ready(std::move(ready))
    , m_correct(correct ? std::move(correct) : CorrectFunc([](const Job& job) {
        platform::CEmitra::CompensateImageSpin(job.page, job.region, job.bits);
    }))
    , m_started(std::move(started))
{
    // Started in the body, once the mutex, queue and stop flag exist, because run() uses them at
    // once.
    m_worker = std::thread([this] { run(); });
}

PageCorrector::~PageCorrector()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        // Waiting jobs are dropped; a job already taken is finished before join() returns.
        m_queue.clear();
    }
    m_wake.notify_all();
    m_worker.join();
}

void PageCorrector::submit(const Job& job)
{
    // A plain int that the ready report also changes, so submit() belongs on the context's thread.
    ++m_pending;
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(job);
    }
    m_wake.notify_one();
}

void PageCorrector::run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            // The predicate covers spurious wake-ups and a job queued before the wait began.
            m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            if (m_stop)
                return;
            job = m_queue.front();
            m_queue.pop_front();
        }
        // Queued reports keep the order in which they were posted.
        QObject* context = m_context;
        if (context && m_started && job.thumbnailLimit <= 0) {
            QMetaObject::invokeMethod(
                context,
                [this, job, guard = QPointer<QObject>(context)] {
                    if (guard)
                        m_started(job);
                },
                Qt::QueuedConnection);
        }
        if (job.thumbnailLimit > 0)
            job.readError = platform::ingesta::DecodeScaledDown(job.page.path(), job.thumbnailLimit, job.thumbnail);
        else
            m_correct(job);
        if (!context)
            continue;
        QMetaObject::invokeMethod(
            context,
            [this, job, guard = QPointer<QObject>(context)] {
                if (!guard)
                    return;
                // Lowered before the callback, so m_ready sees 0 pending after the last page.
                --m_pending;
                m_ready(job);
            },
            Qt::QueuedConnection);
    }
}

} // namespace scanning::action
