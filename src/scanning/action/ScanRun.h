#pragma once

#include "core/settings/ScanRecords.h"
#include "platform/classic/FileRef.h"
#include "scanning/action/PageCorrector.h"

#include <QObject>
#include <cstdint>
#include <memory>
#include <optional>

namespace scanning::action {

// One scan run as every caller has it: the document and film modes and the
// scan action (device buttons, push scan) drive it and decide only what
// their windows show. It counts the passes and the pages that arrived and
// were made ready, keeps the run within its page limit, corrects pages
// asking for it on a worker, one at a time, and reports each page back in
// the order it arrived; the end of a pass is reported only after every page
// before it. A page's thumbnail is read on the worker too, when its caller
// asks once the page is ready; the end of a pass waits for those as well.
class ScanRun : public QObject {
    Q_OBJECT
public:
    // The pages one run holds.
    static constexpr int kPageLimit = 1000;

    // Why a run ended.
    enum class End { Done, Cancelled, Failed, NoPages };
    Q_ENUM(End)

    // The correction of a page: option bits (4 turn by text direction, 2
    // straighten) and the region code of the text's language.
    struct Correction {
        std::int16_t region = 0;
        std::int16_t bits = 0;
    };
    // The one rule of every caller: text-direction detection reads the
    // type's language; tilt correction alone goes with the system's region.
    static Correction CorrectionFor(const core::ScanTypeInfo& type, int systemRegion);

    // `correct` rewrites a page file in place on the worker (tests and
    // benchmarks hand in their own; by default the page is corrected).
    explicit ScanRun(QObject* parent = nullptr, PageCorrector::CorrectFunc correct = {});
    ~ScanRun() override;

    // A new run: its passes, counts and limit start again.
    void start();
    // The next pass of the run.
    void startPass();
    // A page file the scanner wrote. Without a correction and with nothing
    // under way it is ready at once; otherwise it waits for the worker.
    void pageSaved(const platform::FSSpec& page, int imageID, Correction correction);
    // Reads the thumbnail of a ready page, at most `limit` points, on the
    // worker: it comes back through thumbnailReady. Pages arriving meanwhile
    // are still ready at once.
    void makeThumbnail(const platform::FSSpec& page, int imageID, double limit);
    // The scanner ended its pass with a scan event (and an error detail).
    void scannerEnded(int event, const std::int32_t* detail);
    // Whether a run holding `held` pages takes one more; the first refusal
    // after the run had room reports limitReached.
    bool roomFor(int held);
    // The run is over.
    void end(End reason);

    bool running() const { return m_running; }
    int pass() const { return m_pass; }
    int pagesArrived() const { return m_arrived; }
    int pagesReady() const { return m_ready; }
    // Pages handed to the worker and not yet ready.
    int correcting() const { return m_pagesOnWorker; }
    // Thumbnails asked for and not yet back.
    int thumbnailsPending() const { return m_corrector->pending() - m_pagesOnWorker; }
    bool limitHit() const { return m_limitHit; }
    // The end of pass held back for pages still being corrected.
    bool passEndWaiting() const { return m_waitingEnd.has_value(); }

Q_SIGNALS:
    // The worker begins and has finished the correction of one page.
    void correctionStarted(const platform::FSSpec& page, int imageID);
    void correctionFinished(const platform::FSSpec& page, int imageID);
    // A page is ready to be listed, in arrival order.
    void pageReady(const platform::FSSpec& page, int imageID);
    // The thumbnail of a ready page, in the order they were asked for; null
    // with the read's error when the page could not be read.
    void thumbnailReady(const platform::FSSpec& page, int imageID, const QImage& thumbnail, int readError);
    // The pass is over: its scan event and the error detail when there is one.
    void passEnded(int event, bool hasDetail, std::int32_t detail);
    void limitReached();
    void runEnded(ScanRun::End reason);

private:
    void deliverPassEnd();

    struct PassEnd {
        int event = 0;
        bool hasDetail = false;
        std::int32_t detail = 0;
    };
    std::unique_ptr<PageCorrector> m_corrector;
    std::optional<PassEnd> m_waitingEnd;
    bool m_running = false;
    bool m_limitHit = false;
    int m_pass = 0;
    int m_arrived = 0;
    int m_ready = 0;
    // Pages handed to the worker and not yet ready (thumbnail jobs aside).
    int m_pagesOnWorker = 0;
};

} // namespace scanning::action
