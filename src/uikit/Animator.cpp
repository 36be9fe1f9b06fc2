/*
 * Plays the frames of a picture strip forward or backward by the clock. setImage keeps the strip,
 * and frames() cuts it up when a picture is first asked for. After start(), timer ticks call
 * animate(), which gets the frame number from frameForElapsed and asks the view to repaint; the
 * view's paint code then calls draw(). The sign of m_step sets the direction and so must be set
 * before start() or reset(). The end of a run is announced through the notification center.
 */
#include "uikit/Animator.h"

#include "platform/foundation/NotificationCenter.h"
#include "uikit/Drawing.h"
#include "uikit/Geometry.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cmath>

namespace uikit {
namespace {

// A steady clock never goes back, so changing the system time cannot disturb a running animation.
double steadySeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The timer only needs to wake often enough to catch each frame; which frame
// shows is decided by the clock.
constexpr int kTickMilliseconds = 5;

} // namespace

// With 4 frames of 0.5 seconds, 1.2 seconds gives k = 2: frame 2 forward, or 4 - 1 - 2 = 1
// backward. At 2.0 seconds k is 4, or -1 backward, so the run is finished on frame 3 or 0. The
// last frame thus gets its full interval before the end is reported.
FrameChoice frameForElapsed(double elapsed, double interval, int numOfFrames, int step)
{
    if (interval <= 0 || numOfFrames <= 0)
        return {step > 0 ? std::max(numOfFrames - 1, 0) : 0, true};
    const double frames = std::floor(std::max(elapsed, 0.0) / interval);
    // Clamp before converting: a long pause must not overflow the frame number.
    int k = frames >= numOfFrames ? numOfFrames : int(frames);
    if (step < 0)
        k = numOfFrames - 1 - k;
    if (step > 0 && k >= numOfFrames)
        return {numOfFrames - 1, true};
    if (step <= 0 && k < 0)
        return {0, true};
    return {k, false};
}

Animator::Animator(QObject* parent)
    : QObject(parent)
    , m_clock(steadySeconds)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(kTickMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &Animator::animate);
}

Animator::~Animator() = default;

void Animator::setView(QWidget* view, const QRectF& area)
{
    m_view = view;
    m_area = area;
    m_pos = leftBottomOfRect(area);
}

void Animator::setImage(const QString& name, int frames)
{
    // Old frames and counts are dropped first, so a missing image or a frame count below 1 leaves
    // the animator empty. Clearing m_images also makes frames() cut the new strip.
    m_images.clear();
    m_strip = Image();
    m_frameCount = 0;
    m_frameSize = QSizeF(0, 0);
    const Image strip = Image::named(name);
    if (strip.isNull() || frames < 1)
        return;
    m_strip = strip;
    m_frameCount = frames;
    m_frameSize = QSizeF(strip.width(), strip.height() / frames);
    // A shorter strip could leave the current number past its end.
    m_seq = std::min(m_seq, m_frameCount - 1);
}

const std::vector<Image>& Animator::frames() const
{
    // Frames already cut are returned as they are, so they keep the raster scale of the first call
    // until setImage clears them.
    if (!m_images.empty() || m_strip.isNull())
        return m_images;
    // The strip is drawn once, when a frame is first needed, and cut into
    // its frames: drawing the main menu's hover art up front (a drawing per
    // frame) was the bulk of the window's start.
    const qreal scale = Image::rasterScale();
    const QImage whole = m_strip.rendered(scale);
    const int width = std::max(1, int(std::round(m_frameSize.width() * scale)));
    const int height = std::max(1, int(std::round(m_frameSize.height() * scale)));
    for (int k = 0; k < m_frameCount; ++k) {
        // Frame 0 is the topmost slice of the strip.
        const int top = int(std::round(k * m_frameSize.height() * scale));
        QImage frame = whole.copy(0, top, width, height);
        frame.setDevicePixelRatio(scale);
        m_images.push_back(Image::fromQImage(frame, m_strip.name()));
    }
    return m_images;
}

void Animator::setFps(int fps)
{
    m_fps = fps;
    // A rate of zero or less gives interval 0, which makes start() jump to the last frame.
    m_interval = fps > 0 ? 1.0f / float(fps) : 0.0;
}

Image Animator::currentImage() const
{
    if (m_seq < 0 || m_seq >= m_frameCount)
        return {};
    return frames()[std::size_t(m_seq)];
}

void Animator::reset()
{
    m_seq = m_step > 0 ? 0 : std::max(numOfFrames() - 1, 0);
    m_visible = true;
    // The start time is taken at the first tick, not here, so a delay before the event loop runs
    // does not skip frames.
    m_started = false;
    m_startTime = 0;
}

void Animator::start()
{
    // Nothing can be played, so the run ends within this call, and observers are notified before
    // start() returns.
    if (m_interval <= 0 || m_frameCount == 0) {
        m_working = false;
        m_timer.stop();
        m_visible = true;
        drawLastFrame();
        requestToDraw();
        return;
    }
    m_working = true;
    reset();
    m_timer.start();
}

void Animator::animate()
{
    if (!m_working) {
        m_timer.stop();
        return;
    }
    const double now = m_clock();
    if (!m_started) {
        m_started = true;
        m_startTime = now;
    }
    const FrameChoice choice = frameForElapsed(now - m_startTime, m_interval, numOfFrames(), m_step);
    // Ticks come more often than frames change, so repeats are dropped. A finished choice must
    // pass even with the same number, since the final frame is usually showing already.
    if (choice.seq == m_seq && !choice.finished)
        return;
    m_seq = choice.seq;
    requestToDraw();
    if (choice.finished) {
        // Cleared before the notification, as the timer is stopped before it, so an observer can
        // call start() and its new run is not undone.
        m_working = false;
        finishRun();
    }
}

void Animator::finishRun()
{
    m_timer.stop();
    platform::NotificationCenter::defaultCenter().post(kAnimationFinishedNotification, this);
}

void Animator::requestToDraw()
{
    // The area is widened by one unit on each side and rounded outward, so partly covered edge
    // pixels are repainted too.
    if (m_view)
        m_view->update(m_area.adjusted(-1, -1, 1, 1).toAlignedRect());
}

void Animator::draw(QPainter& painter)
{
    if (!m_visible)
        return;
    const Image frame = currentImage();
    if (frame.isNull())
        return;
    // The canvas is flipped to put its origin at the bottom, matching the bottom-left corner kept
    // in m_pos; the flip needs the view's height.
    Canvas canvas(painter, /*flipped=*/true, m_view ? m_view->height() : 0);
    canvas.composite(frame, m_pos);
}

bool Animator::drawIfAnimating(QPainter& painter)
{
    if (!m_visible || !m_working)
        return false;
    draw(painter);
    return true;
}

void Animator::stop()
{
    // Stopping keeps the current frame and posts no finished notification.
    m_working = false;
    m_timer.stop();
    requestToDraw();
}

void Animator::erase()
{
    // Hides the picture without stopping a run; reset() or start() shows it again.
    m_visible = false;
    requestToDraw();
}

void Animator::drawLastFrame()
{
    // The last frame depends on direction: with 10 frames it is 9 forward and 0 backward. No
    // repaint is requested here, so that is left to the caller or an observer.
    m_seq = m_step > 0 ? std::max(numOfFrames() - 1, 0) : 0;
    platform::NotificationCenter::defaultCenter().post(kAnimationFinishedNotification, this);
}

} // namespace uikit
