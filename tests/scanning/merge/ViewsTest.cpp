// The stitch window's views offscreen: the turned half, the half-transparent
// overlap, the cursor over the overlap, dragging the second half and the
// crop frame with the pointer outside.
#include "StitchFixture.h"

#include "scanning/merge/MergeWindow.h"
#include "scanning/merge/mfpMergeImageViews.h"
#include "scanning/merge/mfpMergeTrimmingView.h"
#include "scanning/merge/mfpMergeWorkingView.h"

#include <QApplication>
#include <QMouseEvent>

namespace orvello::test {

using namespace scanning::merge;

namespace {

void SendMouse(
    QWidget* widget, QEvent::Type type, const QPointF& global, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    const QPointF local = widget->mapFromGlobal(global);
    QMouseEvent event(type, local, global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

bool Near(QRgb actual, int r, int g, int b)
{
    return std::abs(qRed(actual) - r) < 24 && std::abs(qGreen(actual) - g) < 24 && std::abs(qBlue(actual) - b) < 24;
}

// A picture whose left half is red and right half green.
QImage TwoColours()
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::green);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

} // namespace

TEST(MergeImageViews, ATurnedHalfIsDrawnTurnedInTheSameFrame)
{
    mfpMergeFixedImageView view;
    view.resize(100, 50);
    view.setImage(TwoColours());
    const QImage upright = view.grab().toImage();
    EXPECT_TRUE(Near(upright.pixel(10, 25), 255, 0, 0));
    view.setImageRotated(true);
    const QImage turned = view.grab().toImage();
    EXPECT_TRUE(Near(turned.pixel(10, 25), 0, 255, 0));
    EXPECT_TRUE(Near(turned.pixel(90, 25), 255, 0, 0));
    EXPECT_EQ(view.size(), QSize(100, 50)) << "the flag does not change the frame";
}

class MergeViewsTest : public StitchWindowTest {
protected:
    void SetUp() override
    {
        StitchWindowTest::SetUp();
        open();
        scanBothHalves();
        w = m_window->window();
    }
    // The second half 60 points into the first and 10 up.
    void overlapHalves() { m_window->moveMovableImageView(m_window->movableFrame().translated(-60, 10)); }
    MergeWindow* w = nullptr;
};

TEST_F(MergeViewsTest, WhileDraggedTheOverlapIsHalfTransparentAndTheRestOpaque)
{
    overlapHalves();
    const QRectF overlap = m_window->convertedOverlapRectToView(w->movableImageView);
    EXPECT_EQ(overlap, QRectF(0, 0, 60, 270));
    w->movableImageView->setTransparent(true);
    const QImage working = w->workingView->grab().toImage();
    const QRect movable = w->movableImageView->geometry();
    // Inside the overlap (near the movable's left edge, low down): blue over red.
    const QRgb mixed = working.pixel(movable.x() + 30, movable.bottom() - 100);
    EXPECT_TRUE(Near(mixed, 128, 0, 127)) << std::hex << mixed;
    // Right of the overlap and in the rows above it: blue.
    EXPECT_TRUE(Near(working.pixel(movable.x() + 120, movable.bottom() - 100), 0, 0, 255));
    EXPECT_TRUE(Near(working.pixel(movable.x() + 30, movable.y() + 4), 0, 0, 255));

    w->movableImageView->setTransparent(false);
    const QImage opaque = w->workingView->grab().toImage();
    EXPECT_TRUE(Near(opaque.pixel(movable.x() + 30, movable.bottom() - 100), 0, 0, 255));
}

TEST_F(MergeViewsTest, WithTheFirstHalfInFrontTheCursorIsTheArrowOverTheOverlap)
{
    overlapHalves();
    auto* movable = w->movableImageView;
    const QPoint overOverlap = movable->mapToGlobal(QPoint(30, movable->height() - 100));
    const QPoint beside = movable->mapToGlobal(QPoint(120, movable->height() - 100));

    movable->updateCursor(overOverlap);
    EXPECT_TRUE(movable->showsOpenHandCursor()) << "the second half in front";

    SendMouse(w->fixedImageView, QEvent::MouseButtonPress, QPointF(w->fixedImageView->mapToGlobal(QPoint(10, 10))),
        Qt::LeftButton, Qt::LeftButton);
    ASSERT_TRUE(m_window->isFixedImageViewFront());
    EXPECT_GT(
        w->workingView->children().indexOf(w->fixedImageView), w->workingView->children().indexOf(w->movableImageView))
        << "the clicked half comes after the other";
    movable->updateCursor(overOverlap);
    EXPECT_FALSE(movable->showsOpenHandCursor());
    movable->updateCursor(beside);
    EXPECT_TRUE(movable->showsOpenHandCursor());
    movable->updateCursor(movable->mapToGlobal(QPoint(-20, 10)));
    EXPECT_FALSE(movable->showsOpenHandCursor()) << "outside the view";
}

TEST_F(MergeViewsTest, DraggingFollowsThePointerOnlyAlongAnAxisOverTheHalf)
{
    auto* movable = w->movableImageView;
    const QRectF start = m_window->movableFrame();
    QPointF pointer = movable->mapToGlobal(QPointF(100, 140));
    SendMouse(movable, QEvent::MouseButtonPress, pointer, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(movable->isTransparent());

    // Left and up, the pointer over the half: both axes follow.
    pointer += QPointF(-30, -5);
    SendMouse(movable, QEvent::MouseMove, pointer, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(m_window->movableFrame(), start.translated(-30, 5));

    // The pointer far below the half: only the x movement counts.
    const QRectF before = m_window->movableFrame();
    pointer += QPointF(-10, 400);
    SendMouse(movable, QEvent::MouseMove, pointer, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(m_window->movableFrame(), before.translated(-10, 0));

    // Dragged as far as it goes: at most 12 points above the guide.
    for (int i = 0; i < 10; ++i) {
        const QPointF over = movable->mapToGlobal(QPointF(100, 140));
        SendMouse(movable, QEvent::MouseMove, over, Qt::NoButton, Qt::LeftButton);
        pointer = over + QPointF(0, -20);
        SendMouse(movable, QEvent::MouseMove, pointer, Qt::NoButton, Qt::LeftButton);
    }
    const QRectF guide = w->workingView->abcImageRect();
    EXPECT_DOUBLE_EQ(m_window->movableFrame().y() + m_window->movableFrame().height(), guide.y() + guide.height() + 12);

    SendMouse(movable, QEvent::MouseButtonRelease, pointer, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(movable->isTransparent());
}

TEST_F(MergeViewsTest, TheCropFrameActsAtTheViewEdgeAndRefusesToShrinkBelowTheMinimum)
{
    m_window->next();
    auto* trimming = w->trimmingView;
    const QRectF limit = w->workingView->abcImageRect();
    EXPECT_EQ(trimming->trimmingResultRect(), limit);

    // The right middle handle dragged far outside: the frame ends at the view's edge.
    const QRectF frame = trimming->testFrame();
    const QPointF handle(frame.x() + frame.width() - 4, frame.y() + frame.height() * 0.5);
    trimming->pressAt(handle);
    trimming->dragTo(handle + QPointF(-100, 0));
    EXPECT_DOUBLE_EQ(trimming->trimmingResultRect().width(), limit.width() - 100);
    trimming->dragTo(handle + QPointF(5000, 30));
    EXPECT_EQ(trimming->testFrame(), frame) << "the pointer outside acts at the edge";

    // Too narrow: refused, and the next drag measures from the last accepted point.
    trimming->dragTo(QPointF(frame.x() + 20, handle.y()));
    EXPECT_EQ(trimming->testFrame(), frame);
    trimming->dragTo(handle + QPointF(-10, 0));
    EXPECT_DOUBLE_EQ(trimming->trimmingResultRect().width(), limit.width() - 14) << "measured from the edge";
    trimming->release();
    EXPECT_GT(trimming->trimmingResultRect().width(), limit.width() / 10);

    // A press outside the frame starts nothing.
    const QRectF kept = trimming->testFrame();
    trimming->pressAt(QPointF(-1, -1));
    trimming->dragTo(QPointF(50, 50));
    EXPECT_EQ(trimming->testFrame(), kept);
}

TEST_F(MergeViewsTest, TheCropFrameFollowsTheMouse)
{
    m_window->next();
    auto* trimming = w->trimmingView;
    const QRectF before = trimming->trimmingResultRect();
    const QRectF frame = trimming->testFrame();
    // The right middle handle, y up in the view.
    const QPointF handle(frame.x() + frame.width() - 4, frame.y() + frame.height() * 0.5);
    const QPointF global = trimming->mapToGlobal(QPointF(handle.x(), trimming->height() - handle.y()));
    SendMouse(trimming, QEvent::MouseButtonPress, global, Qt::LeftButton, Qt::LeftButton);
    SendMouse(trimming, QEvent::MouseMove, global + QPointF(-30, 0), Qt::NoButton, Qt::LeftButton);
    SendMouse(trimming, QEvent::MouseButtonRelease, global + QPointF(-30, 0), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(trimming->trimmingResultRect(), before.adjusted(0, 0, -30, 0));

    // Inside the smaller frame: it moves, upwards on screen is up in the view.
    const QPointF inside = trimming->mapToGlobal(QPointF(trimming->width() / 2.0, trimming->height() / 2.0));
    SendMouse(trimming, QEvent::MouseButtonPress, inside, Qt::LeftButton, Qt::LeftButton);
    SendMouse(trimming, QEvent::MouseMove, inside + QPointF(10, 0), Qt::NoButton, Qt::LeftButton);
    SendMouse(trimming, QEvent::MouseButtonRelease, inside + QPointF(10, 0), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(trimming->trimmingResultRect(), before.adjusted(10, 0, -20, 0));
}

} // namespace orvello::test
