#pragma once

#include "scanning/merge/MergeStitch.h"
#include "scanning/merge/mfpMergeAcquira.h"

#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

namespace scanning::merge {

class MergeWindow;
class mfpMergeFixedImageView;

// The stitch window's controller: leads the user through the four steps
// (first half, second half, positioning, crop), scans each half through its
// scanning object, merges the two page files and hands the merged page to
// the opener. One per opener, for the life of the program; each showWindow
// starts a new stitch.
class mfpMergeWindowController : public QObject {
    Q_OBJECT
public:
    explicit mfpMergeWindowController(QObject* parent = nullptr);
    ~mfpMergeWindowController() override;

    // The controller whose window loaded last; null before any.
    static mfpMergeWindowController* sharedInstance();

    // The window, loaded (windowDidLoad) on first use.
    MergeWindow* window();
    bool isWindowLoaded() const { return m_window != nullptr; }

    // Starts a stitch (the opener calls it before handing over its details
    // to mergeAcquira()).
    void showWindow(QObject* sender = nullptr);
    int currentStep() const { return m_stitch.currentStep(); }
    mfpMergeAcquira& mergeAcquira() { return *acquira; }
    // YES only while the window reports that the user gave the stitch up.
    bool isMergeWindowCanceling() const { return _isMergeWindowCanceling; }
    bool isFixedImageViewFront() const { return m_stitch.isFixedImageViewFront(); }

    // The buttons.
    void next();
    void back();
    void cancel();
    void rotate();
    // Asked before the window closes; NO keeps it open.
    bool windowShouldClose();

    // The notifications of the scanning object.
    void scanComplete();
    void closeScanner();

    // For the views: the halves' overlap in `view`'s coordinates (empty when
    // they do not overlap), the move limit, the second half's frame and its move.
    QRectF convertedOverlapRectToView(const QWidget* view) const;
    QRectF correctMoveRect(const QRectF& frame) const;
    QRectF movableFrame() const { return m_stitch.movableFrame(); }
    void moveMovableImageView(const QRectF& frame);
    // A click on a half while positioning brings it in front of the other.
    void bringHalfToFront(mfpMergeFixedImageView* view);

    void updateUI();
    void clearImage(mfpMergeFixedImageView* view);
    void setAllButtonsEnabled(bool enabled);
    void performDisplay();
    // The crop set-up; the stitch keeps its bounding box for the merge and moves on to the crop step.
    void getTrimmingLimitRect(QRectF& limit, QSizeF& minSize, QRectF& defaultRect);

    const MergeStitch& stitch() const { return m_stitch; }
    // The printer's origin type; the current printer's by default.
    std::function<int()> originType;
    // The height pictures of the halves are scaled down to; the main
    // screen's available height by default.
    std::function<double()> pictureLimit;

Q_SIGNALS:
    // A stitch began (true) or ended (false): while one runs, the browser and
    // the main menu take no clicks.
    void stitchRunning(bool running);

private:
    void windowDidLoad();
    void mergeHalves();
    void endStitch();
    void deleteHeld(const std::optional<platform::FSSpec>& page);
    int currentOriginType() const;

    std::unique_ptr<MergeWindow> m_window;
    mfpMergeAcquira* acquira;
    MergeStitch m_stitch;
    bool _isMergeWindowCanceling = false;
};

} // namespace scanning::merge
