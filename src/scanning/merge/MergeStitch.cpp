/*
 * Carries one stitch from the first scan to the crop by keeping the step, both pages, their frames
 * and their turns together. The guide rectangle has to be set first, because the start frames and
 * the move limit are computed from it. After that the arrivals and beginCropping advance the step,
 * while dropping a page leaves the step to the caller.
 */
#include "scanning/merge/MergeStitch.h"

namespace scanning::merge {

void MergeStitch::setGuideRect(const QRectF& guide)
{
    m_guide = guide;
    m_fixedFrame = fixedStartFrame(guide);
    m_movableFrame = movableStartFrame(guide);
    m_moveLimit = merge::moveLimitRect(guide);
}

void MergeStitch::start(int originType)
{
    // Frames and the front flag survive a new start; the movable frame returns to its start when
    // the second half arrives.
    m_step = kStepFirstHalf;
    m_originType = originType;
    m_fixedPage = {};
    m_movablePage = {};
    m_fixedRotated = false;
    m_movableRotated = false;
}

void MergeStitch::firstHalfArrived(const platform::FSSpec& page, int imageID)
{
    m_fixedRotated = firstHalfRotated(m_originType).value_or(false);
    m_fixedPage = {page, imageID, true};
    m_step = kStepSecondHalf;
}

void MergeStitch::secondHalfArrived(const platform::FSSpec& page, int imageID)
{
    resetMovableFrame();
    m_movableRotated = secondHalfRotated(m_originType).value_or(false);
    m_movablePage = {page, imageID, true};
    m_step = kStepPositioning;
}

std::optional<platform::FSSpec> MergeStitch::dropFirstHalf()
{
    // Emptying the half while taking its old value makes a second drop return nothing, so the same
    // file is not handed out twice for deletion.
    const HalfPage page = std::exchange(m_fixedPage, {});
    m_fixedRotated = false;
    return page.held ? std::optional(page.spec) : std::nullopt;
}

std::optional<platform::FSSpec> MergeStitch::dropSecondHalf()
{
    const HalfPage page = std::exchange(m_movablePage, {});
    m_movableRotated = false;
    return page.held ? std::optional(page.spec) : std::nullopt;
}

QRectF MergeStitch::moveMovable(const QRectF& frame)
{
    m_movableFrame = correctMoveRect(frame, m_moveLimit);
    return m_movableFrame;
}

bool MergeStitch::rotate()
{
    if (m_step == kStepSecondHalf) {
        m_fixedRotated = !m_fixedRotated;
        return true;
    }
    if (m_step == kStepPositioning) {
        resetMovableFrame();
        m_movableRotated = !m_movableRotated;
        return true;
    }
    return false;
}

TrimmingSetup MergeStitch::beginCropping()
{
    const TrimmingSetup setup = trimmingSetup(m_fixedFrame, m_movableFrame, m_guide);
    // crop() measures its fractions against this box, so it has to be stored before any crop
    // rectangle is converted.
    m_mergeBase = setup.limit;
    m_step = kStepCropping;
    return setup;
}

} // namespace scanning::merge
