/*
 * Walks folders on a group of threads that grows with the queue and ends by itself. start() stores
 * the two callbacks and pushes the first job; run() takes jobs off m_dirPool, and the work it
 * calls may push more. The thread that finishes a job with nothing queued and no one busy calls
 * drain(), which wakes the waiting threads so that they return. m_mutex guards the queue, the
 * counters and the flags.
 */
#include "search/WalkPool.h"

#include <system_error>

namespace seekora {

WalkPool::~WalkPool()
{
    clear();
    join();
}

void WalkPool::start(FolderJob first, Work work, Drained drained)
{
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        m_work = std::move(work);
        m_drained = std::move(drained);
        m_closed = false;
        m_isDrained = false;
    }
    push(std::move(first));
}

void WalkPool::push(FolderJob job)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_closed)
        return;
    m_dirPool.push_back(std::move(job));
    // The new job is already counted here, so one idle thread and two queued folders start another
    // thread.
    if (m_idle < m_dirPool.size() && m_threads.size() < static_cast<size_t>(m_maxThreads))
        spawnLocked();
    else
        m_wake.notify_one();
    if (m_threads.empty()) {
        // Not even one thread could start: the walk ends here.
        m_dirPool.clear();
        drain(lock);
    }
}

void WalkPool::drain(std::unique_lock<std::mutex>& lock)
{
    m_isDrained = true;
    m_wake.notify_all();
    // Released first, so the callback can call back into the pool without locking m_mutex twice.
    lock.unlock();
    m_drained();
}

void WalkPool::spawnLocked()
{
    try {
        m_threads.emplace_back([this] { run(); });
    } catch (const std::system_error&) {
        // The threads already running take the folder.
    }
}

void WalkPool::clear()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_closed = true;
    m_dirPool.clear();
    // With no thread at work, none would see the pool drain.
    if (m_busy == 0 && !m_isDrained && !m_threads.empty())
        drain(lock);
}

void WalkPool::join()
{
    std::vector<std::thread> threads;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait(lock, [this] { return m_isDrained || m_threads.empty(); });
        // Joining happens without the lock, because ending threads still need it.
        threads.swap(m_threads);
    }
    for (std::thread& thread : threads) {
        if (thread.get_id() == std::this_thread::get_id())
            thread.detach();
        else
            thread.join();
    }
}

void WalkPool::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        while (m_dirPool.empty() && !m_isDrained) {
            ++m_idle;
            m_wake.wait(lock);
            --m_idle;
        }
        if (m_dirPool.empty())
            return;
        FolderJob job = std::move(m_dirPool.front());
        m_dirPool.pop_front();
        // Raised under the lock that took the job, so no other thread sees an empty queue with
        // nobody busy meanwhile.
        ++m_busy;
        lock.unlock();
        m_work(job);
        job = {}; // lets go of its held folder outside the lock
        lock.lock();
        --m_busy;
        if (m_busy == 0 && m_dirPool.empty()) {
            drain(lock);
            return;
        }
    }
}

} // namespace seekora
