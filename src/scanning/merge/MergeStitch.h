#pragma once

#include "platform/classic/FileRef.h"
#include "scanning/merge/MergeGeometry.h"
#include "scanning/merge/MergeSteps.h"

#include <QRectF>
#include <array>
#include <optional>

namespace scanning::merge {

// The page file of one half, once it is held.
struct HalfPage {
    platform::FSSpec spec;
    int imageID = 0;
    bool held = false;
};

// One stitch without its window: the step, the two halves with their frames,
// order and 180-degree flags, and the crop set-up. Rectangles are in the
// working view's coordinates, y up.
class MergeStitch {
public:
    // The guide picture's rectangle G: the halves' start frames and the move limit derive from it.
    void setGuideRect(const QRectF& guide);
    const QRectF& guideRect() const { return m_guide; }
    const QRectF& moveLimitRect() const { return m_moveLimit; }

    // A new stitch: step 0, no page held.
    void start(int originType);
    int currentStep() const { return m_step; }
    void setCurrentStep(int step) { m_step = step; }
    int originType() const { return m_originType; }

    // A half arrived from the scanner: kept with its flag from the origin type, next step.
    void firstHalfArrived(const platform::FSSpec& page, int imageID);
    void secondHalfArrived(const platform::FSSpec& page, int imageID);
    // Gives up a half's page (nothing when none is held); the page to delete, if any.
    std::optional<platform::FSSpec> dropFirstHalf();
    std::optional<platform::FSSpec> dropSecondHalf();
    const HalfPage& fixedPage() const { return m_fixedPage; }
    const HalfPage& movablePage() const { return m_movablePage; }

    const QRectF& fixedFrame() const { return m_fixedFrame; }
    const QRectF& movableFrame() const { return m_movableFrame; }
    // The second half goes to `frame` as far as the move limit allows; the frame it took.
    QRectF moveMovable(const QRectF& frame);
    void resetMovableFrame() { m_movableFrame = movableStartFrame(m_guide); }
    QRectF overlap() const { return overlapRect(m_fixedFrame, m_movableFrame); }

    bool isFixedImageViewFront() const { return m_fixedInFront; }
    void bringToFront(bool fixedHalf) { m_fixedInFront = fixedHalf; }
    bool fixedRotated() const { return m_fixedRotated; }
    bool movableRotated() const { return m_movableRotated; }
    void clearFixedRotation() { m_fixedRotated = false; }
    void clearMovableRotation() { m_movableRotated = false; }

    // Rotate: in step 1 the first half turns; in step 2 the second half goes
    // back to its start and turns. Whether anything turned.
    bool rotate();

    // Next in step 2: the crop set-up, kept as the merge's bounding box; step 3.
    TrimmingSetup beginCropping();
    const QRectF& mergeBaseRect() const { return m_mergeBase; }

    // What the merge is given for the crop rectangle `crop` (working view).
    std::array<float, 2> offset() const { return mergeOffset(m_fixedFrame, m_movableFrame, m_guide); }
    std::array<float, 4> crop(const QRectF& crop) const { return cropFractions(crop, m_mergeBase); }

private:
    QRectF m_guide;
    QRectF m_moveLimit;
    QRectF m_fixedFrame;
    QRectF m_movableFrame;
    QRectF m_mergeBase;
    int m_step = kStepFirstHalf;
    int m_originType = 0;
    bool m_fixedInFront = false;
    bool m_fixedRotated = false;
    bool m_movableRotated = false;
    HalfPage m_fixedPage;
    HalfPage m_movablePage;
};

} // namespace scanning::merge
