/*
 * Turns the scanner's raw events into ordered signals for one run. Saved pages either become ready
 * at once or pass through the page corrector, whose callbacks lower the counters and emit the
 * results. The end of a pass is parked in m_waitingEnd until the corrector has no job left, so
 * listeners hear of it after the pages.
 */
#include "scanning/action/ScanRun.h"

#include "platform/emitra/CEmitra.h"

namespace scanning::action {

ScanRun::Correction ScanRun::CorrectionFor(const core::ScanTypeInfo& type, int systemRegion)
{
    Correction correction;
    correction.bits =
        static_cast<std::int16_t>((type.directionDetection ? platform::CEmitra::kTurnByTextDirection : 0) |
            (type.tiltCorrection ? platform::CEmitra::kStraightenTilt : 0));
    // The type's region code wins when both bits are set; with neither bit the region stays 0.
    if (correction.bits != 0) {
        correction.region = static_cast<std::int16_t>(
            (correction.bits & platform::CEmitra::kTurnByTextDirection) ? type.regCode : systemRegion);
    }
    return correction;
}

ScanRun::ScanRun(QObject* parent, PageCorrector::CorrectFunc correct)
    : QObject(parent)
{
    if (!correct) {
        correct = [](const PageCorrector::Job& job) {
            if (job.bits != 0)
                platform::CEmitra::CompensateImageSpin(job.page, job.region, job.bits);
        };
    }
    m_corrector = std::make_unique<PageCorrector>(
        this,
        [this](const PageCorrector::Job& job) {
            // A positive thumbnail limit is what tells a thumbnail job from a page job.
            if (job.thumbnailLimit > 0) {
                Q_EMIT thumbnailReady(job.page, job.imageID, job.thumbnail, job.readError);
            } else {
                if (job.bits != 0)
                    Q_EMIT correctionFinished(job.page, job.imageID);
                --m_pagesOnWorker;
                ++m_ready;
                Q_EMIT pageReady(job.page, job.imageID);
            }
            // Tested after the signals because a pageReady slot may ask for a thumbnail, which
            // then holds the end back too.
            if (m_corrector->pending() == 0 && m_waitingEnd)
                deliverPassEnd();
        },
        std::move(correct),
        [this](const PageCorrector::Job& job) {
            if (job.bits != 0)
                Q_EMIT correctionStarted(job.page, job.imageID);
        });
}

ScanRun::~ScanRun()
{
    // The corrector goes first because its callbacks use m_waitingEnd, which implicit destruction
    // would remove before it.
    m_corrector.reset();
}

void ScanRun::start()
{
    m_running = true;
    m_limitHit = false;
    m_pass = 0;
    m_arrived = 0;
    m_ready = 0;
    m_waitingEnd.reset();
}

void ScanRun::startPass()
{
    ++m_pass;
    m_waitingEnd.reset();
}

void ScanRun::pageSaved(const platform::FSSpec& page, int imageID, Correction correction)
{
    ++m_arrived;
    // A page behind one under correction queues up too, so pages keep their order.
    if (correction.bits != 0 || m_pagesOnWorker > 0) {
        ++m_pagesOnWorker;
        PageCorrector::Job job;
        job.page = page;
        job.region = correction.region;
        job.bits = correction.bits;
        job.imageID = imageID;
        m_corrector->submit(job);
        return;
    }
    ++m_ready;
    Q_EMIT pageReady(page, imageID);
}

// The limit must be above zero, or the finished job would be counted as a page.
void ScanRun::makeThumbnail(const platform::FSSpec& page, int imageID, double limit)
{
    PageCorrector::Job job;
    job.page = page;
    job.imageID = imageID;
    job.thumbnailLimit = limit;
    m_corrector->submit(job);
}

void ScanRun::scannerEnded(int event, const std::int32_t* detail)
{
    m_waitingEnd = PassEnd {event, detail != nullptr, detail ? *detail : 0};
    if (m_corrector->pending() == 0)
        deliverPassEnd();
}

void ScanRun::deliverPassEnd()
{
    // Taken out before the signal, since a slot may start the next pass, which resets
    // m_waitingEnd.
    const PassEnd end = *m_waitingEnd;
    m_waitingEnd.reset();
    Q_EMIT passEnded(end.event, end.hasDetail, end.detail);
}

// With 999 pages held one more fits; with 1000 it is refused.
bool ScanRun::roomFor(int held)
{
    if (held < kPageLimit) {
        m_limitHit = false; // room again (the pages were taken away): a new refusal is reported
        return true;
    }
    if (!m_limitHit) {
        m_limitHit = true;
        Q_EMIT limitReached();
    }
    return false;
}

// A repeated call does nothing, so each start yields at most one runEnded.
void ScanRun::end(End reason)
{
    if (!m_running)
        return;
    m_running = false;
    Q_EMIT runEnded(reason);
}

} // namespace scanning::action
