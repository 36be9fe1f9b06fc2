#pragma once

#include "uikit/Image.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

class QPainter;

namespace uikit {

inline constexpr const char* kAnimationFinishedNotification = "dAnimationFinished";

// The frame a run shows `elapsed` seconds after its start, and whether the
// run is over. Frames follow elapsed time, so a slow event loop skips frames
// rather than slowing the run down.
struct FrameChoice {
    int seq = 0;
    bool finished = false;
    bool operator==(const FrameChoice&) const = default;
};
FrameChoice frameForElapsed(double elapsed, double interval, int numOfFrames, int step);

// A flip-book animation played inside a rectangle of a (flipped) view: one
// named strip holds the frames stacked from the top, and a timer shows the
// frame that belongs to the time elapsed since the start, forward (step +1)
// or backward (step -1). A finished run posts "dAnimationFinished" (object:
// the animator) on the default notification centre. The animator draws only
// when its owner's painting asks it to.
class Animator : public QObject {
    Q_OBJECT
public:
    // Seconds on a monotonic clock.
    using Clock = std::function<double()>;

    explicit Animator(QObject* parent = nullptr);
    ~Animator() override;

    // Tests replace the clock to step through a run.
    void setClock(Clock clock) { m_clock = std::move(clock); }

    void setView(QWidget* view, const QRectF& area);
    // Cuts the strip `name` into `frames` frames; a missing strip or a frame
    // count below 1 leaves no frames.
    void setImage(const QString& name, int frames);
    void setFps(int fps);
    void setStep(int step) { m_step = step; }

    int step() const { return m_step; }
    int fps() const { return m_fps; }
    int numOfFrames() const { return m_frameCount; }
    int seq() const { return m_seq; }
    QSizeF imageSize() const { return m_frameSize; }
    bool isAnimating() const { return m_working; }
    bool isVisible() const { return m_visible; }
    QRectF area() const { return m_area; }
    QWidget* view() const { return m_view; }
    Image currentImage() const;

    void reset();
    // Starts a run. Without a frame rate or without frames there is nothing
    // to play: the run ends at once on its last frame (drawLastFrame).
    void start();
    // One tick of the timer.
    void animate();
    void requestToDraw();
    void draw(QPainter& painter);
    bool drawIfAnimating(QPainter& painter);
    void stop();
    void erase();
    void drawLastFrame();

private:
    void finishRun();
    // The strip's frames, cut from it when one is first needed.
    const std::vector<Image>& frames() const;

    QPointer<QWidget> m_view;
    QRectF m_area;
    QPointF m_pos;
    QSizeF m_frameSize {0, 0};
    int m_seq = 0;
    int m_step = 1;
    double m_interval = 0;
    bool m_working = false;
    bool m_visible = true;
    int m_fps = 0;
    double m_startTime = 0;
    bool m_started = false;
    Image m_strip;
    int m_frameCount = 0;
    mutable std::vector<Image> m_images;
    QTimer m_timer;
    Clock m_clock;
};

} // namespace uikit
