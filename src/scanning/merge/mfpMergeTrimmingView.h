#pragma once

#include "scanning/merge/TrimmingGeometry.h"

#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

namespace scanning::merge {

class mfpMergeWorkingView;

// The crop frame: eight handles and four edge strips over a plain frame
// view, moved and sized within the limit and above the minimum size. Its
// coordinates are y-up, like the working view it lies in.
class mfpMergeTrimmingView : public QWidget {
public:
    explicit mfpMergeTrimmingView(QWidget* parent = nullptr);

    void setWorkingView(mfpMergeWorkingView* view) { _workingView = view; }
    // The crop frame itself, a child of this view.
    void setTestView(QWidget* view);
    QWidget* testView() const { return _testView; }

    // Limit L, minimum size S and default crop D, in working-view coordinates.
    void setLimitRect(const QRectF& limit, const QSizeF& minSize, const QRectF& defaultRect);
    // Sets the crop frame's frame (this view's coordinates).
    void mSelectFrameInit(const QRectF& frame);
    const QRectF& testFrame() const { return m_testFrame; }
    void mMakeFrameInfo();
    TrimmingHit mAnalizeClickPos(const QPointF& p);
    const TrimmingFrameInfo& frameInfo() const { return m_info; }
    // This view's frame in the working view, y-up.
    const QRectF& viewFrame() const { return m_viewFrame; }
    // The crop rectangle in the working view's coordinates.
    QRectF trimmingResultRect() const;

    // The press, drag and release in this view's y-up coordinates (what the
    // mouse events feed in).
    void pressAt(const QPointF& p);
    void dragTo(const QPointF& p);
    void release();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointF upward(const QPointF& widgetPoint) const { return {widgetPoint.x(), height() - widgetPoint.y()}; }

    TrimmingFrameInfo m_info;
    TrimmingHit m_hit;
    QPointF mClickPrev;
    bool m_tracking = false;
    QPointer<mfpMergeWorkingView> _workingView;
    QPointer<QWidget> _testView;
    QSizeF _minLimitSize;
    QRectF m_viewFrame;
    QRectF m_testFrame;
};

} // namespace scanning::merge
