#pragma once

#include "search/FolderJob.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace seekora {

// The folders waiting for a walk thread and the threads that take them. A
// thread takes the next folder itself as soon as it is done with one; threads
// are started as folders queue up, at most `maxThreads`, and all of them end
// when the pool has drained: nothing queued and no thread at work.
class WalkPool {
public:
    using Work = std::function<void(const FolderJob&)>; // on a walk thread; may push
    using Drained = std::function<void()>; // once, on the thread that drained the pool

    explicit WalkPool(int maxThreads)
        : m_maxThreads(maxThreads)
    {
    }
    // Drops what is queued and waits for the threads.
    ~WalkPool();
    WalkPool(const WalkPool&) = delete;
    WalkPool& operator=(const WalkPool&) = delete;

    void start(FolderJob first, Work work, Drained drained);
    void push(FolderJob job);
    // Drops what is queued and whatever is pushed from now on.
    void clear();
    // Waits for the threads to end, once the pool has drained.
    void join();

private:
    void spawnLocked();
    // Marks the pool drained and tells so; `lock` is released.
    void drain(std::unique_lock<std::mutex>& lock);
    void run();

    const int m_maxThreads;
    Work m_work;
    Drained m_drained;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<FolderJob> m_dirPool;
    std::vector<std::thread> m_threads;
    size_t m_idle = 0;
    int m_busy = 0;
    bool m_closed = false;
    bool m_isDrained = false;
};

} // namespace seekora
