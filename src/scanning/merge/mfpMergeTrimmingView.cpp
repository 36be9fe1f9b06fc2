/*
 * Lets the user move and size the crop rectangle with the mouse and draws its handles. The caller
 * sets the limit first, which fixes the frame in the working view and the starting crop in this
 * view's own y-up coordinates. A press then records which part was hit, moves go through
 * draggedFrame, and the release forgets the hit. The crop frame, the child widget that shows it
 * and the derived handle data are updated together, and the result is read from the derived data.
 */
#include "scanning/merge/mfpMergeTrimmingView.h"

#include "scanning/merge/mfpMergeWorkingView.h"
#include "uikit/Drawing.h"
#include "uikit/Geometry.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace scanning::merge {

mfpMergeTrimmingView::mfpMergeTrimmingView(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

void mfpMergeTrimmingView::setTestView(QWidget* view)
{
    _testView = view;
    if (view) {
        // A plain frame: the presses are this view's.
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void mfpMergeTrimmingView::setLimitRect(const QRectF& limit, const QSizeF& minSize, const QRectF& defaultRect)
{
    const TrimmingPlacement placement = placeTrimming(limit, defaultRect);
    // The view frame has to be stored before mSelectFrameInit runs, because that turns the crop
    // frame over using the view frame's height.
    m_viewFrame = placement.viewFrame;
    if (_workingView)
        _workingView->placeChild(this, m_viewFrame);
    else
        resize(int(std::lround(m_viewFrame.width())), int(std::lround(m_viewFrame.height())));
    _minLimitSize = minSize;
    mSelectFrameInit(placement.frame);
    update();
}

void mfpMergeTrimmingView::mSelectFrameInit(const QRectF& frame)
{
    m_testFrame = frame;
    if (_testView) {
        // Widget geometry counts y downwards from the top while the crop frame counts upwards, so
        // it is flipped within this view's height before rounding to whole pixels.
        const QRectF g = uikit::flipRect(frame, m_viewFrame.height());
        _testView->setGeometry(int(std::lround(g.x())), int(std::lround(g.y())), int(std::lround(g.width())),
            int(std::lround(g.height())));
    }
    mMakeFrameInfo();
}

void mfpMergeTrimmingView::mMakeFrameInfo()
{
    // trimmingResultRect and the painting read m_info, so it has to be rebuilt after a change of
    // m_testFrame.
    m_info = makeFrameInfo(m_testFrame);
}

TrimmingHit mfpMergeTrimmingView::mAnalizeClickPos(const QPointF& p)
{
    mMakeFrameInfo();
    return analyzeClickPos(m_testFrame, p);
}

QRectF mfpMergeTrimmingView::trimmingResultRect() const
{
    // Shifts from this view's coordinates to the working view's: a selection at (20, 30) in a view
    // placed at (100, 50) is reported at (120, 80).
    return m_info.selectBounds.translated(m_viewFrame.topLeft());
}

void mfpMergeTrimmingView::pressAt(const QPointF& p)
{
    m_hit = mAnalizeClickPos(p);
    m_tracking = true;
    mClickPrev = p;
}

void mfpMergeTrimmingView::dragTo(const QPointF& pointer)
{
    if (!m_tracking)
        return;
    const QRectF bounds(0, 0, m_viewFrame.width(), m_viewFrame.height());
    // The pointer is clamped before the distance is measured, so pulling far outside the view
    // counts only up to its edge.
    const QPointF p = clampIntoBounds(pointer, bounds);
    const std::optional<QRectF> frame = draggedFrame(m_testFrame, m_hit, p - mClickPrev, bounds, _minLimitSize);
    // A refused change keeps the last accepted point, so the next one measures from there.
    if (!frame)
        return;
    mSelectFrameInit(*frame);
    // Repainted at once rather than through update(), so the picture around the frame keeps up
    // with the drag.
    if (_workingView)
        _workingView->repaint();
    repaint();
    mClickPrev = p;
}

void mfpMergeTrimmingView::release()
{
    m_hit = {};
    m_tracking = false;
    mMakeFrameInfo();
}

void mfpMergeTrimmingView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressAt(upward(event->position()));
}

void mfpMergeTrimmingView::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        dragTo(upward(event->position()));
    else
        mAnalizeClickPos(upward(event->position()));
}

void mfpMergeTrimmingView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        release();
}

void mfpMergeTrimmingView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    uikit::Canvas canvas(painter, false, height());
    mMakeFrameInfo();
    // The tint goes down first and the corner handles last, so the handles stay visible where they
    // cross the edge strips.
    canvas.fillRect(m_info.selectBounds, QColor::fromRgbF(0.5, 0.5, 0.5, 0.3));
    const QColor fill = QColor::fromRgbF(1, 1, 1, 0.5);
    const QColor stroke = QColor::fromRgbF(0, 0, 0, 0.7);
    auto mark = [&](const QRectF& r) {
        QPainterPath path;
        path.addRect(r);
        canvas.fillPath(path, fill);
        canvas.strokePath(path, stroke, 1.0);
    };
    for (const QRectF& line : m_info.lines)
        mark(line);
    for (const QRectF& corner : m_info.corners)
        mark(corner);
}

} // namespace scanning::merge
