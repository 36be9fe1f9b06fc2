#pragma once

#include "platform/classic/FileRef.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace scanning::action {

// Corrects page files, or reads their thumbnails, one at a time, in the
// order they were handed in, on one worker thread, and reports each finished
// job back on the GUI thread in the same order. The worker only rewrites the
// page file or reads it; whoever gets the report registers the page.
class PageCorrector {
public:
    struct Job {
        platform::FSSpec page;
        std::int16_t region = 0;
        std::int16_t bits = 0;
        int imageID = 0;
        // A thumbnail job reads the page at most this size instead of
        // correcting it, into `thumbnail` (and `readError`).
        double thumbnailLimit = 0;
        QImage thumbnail;
        std::int16_t readError = 0;
    };
    // Rewrites the page file in place; the result is not looked at.
    using CorrectFunc = std::function<void(const Job&)>;
    // Runs on the GUI thread for each corrected page (and, for `started`,
    // for each page whose correction the worker begins, before its `ready`).
    using ReadyFunc = std::function<void(const Job&)>;

    // `context` is the GUI-thread object the reports are delivered through.
    PageCorrector(QObject* context, ReadyFunc ready, CorrectFunc correct = {}, ReadyFunc started = {});
    ~PageCorrector();
    PageCorrector(const PageCorrector&) = delete;
    PageCorrector& operator=(const PageCorrector&) = delete;

    void submit(const Job& job);
    // Pages handed in and not yet reported back.
    int pending() const { return m_pending; }

private:
    void run();

    QObject* const m_context;
    ReadyFunc m_ready;
    CorrectFunc m_correct;
    ReadyFunc m_started;
    int m_pending = 0; // GUI thread only

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_queue;
    bool m_stop = false;
    std::thread m_worker;
};

} // namespace scanning::action
