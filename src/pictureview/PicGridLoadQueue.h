#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

class QTimer;

namespace pictureview {

// The grid loader's requests and its tick: the pictures whose thumbnails
// are to be shown, oldest first, each with the list age it was asked under,
// and the timer whose every tick shows one of them. The timer starts with
// the first request (and only where there is an event loop); it knows
// nothing of the records.
class PicGridLoadQueue {
public:
    using Request = std::pair<std::int32_t, std::uint32_t>; // record index, list age
    static constexpr int kTickMs = 100;

    // `tick` runs at every tick of the timer.
    explicit PicGridLoadQueue(std::function<void()> tick);
    ~PicGridLoadQueue();
    PicGridLoadQueue(const PicGridLoadQueue&) = delete;
    PicGridLoadQueue& operator=(const PicGridLoadQueue&) = delete;

    // Queues a request behind the others; the first one starts the timer.
    void request(std::int32_t index, std::uint32_t age);
    // The oldest request, taken off the queue; none when it is empty.
    bool takeNext(Request& next);
    // A request that could not be served on this tick goes first on the next.
    void putBack(const Request& request) { m_requests.push_front(request); }
    const std::deque<Request>& requests() const { return m_requests; }
    bool empty() const { return m_requests.empty(); }
    bool started() const { return m_started; }

private:
    std::function<void()> m_tick;
    std::deque<Request> m_requests;
    std::unique_ptr<QTimer> m_timer;
    bool m_started = false;
};

} // namespace pictureview
