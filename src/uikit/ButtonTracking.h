#pragma once

#include <QPointF>
#include <QRectF>
#include <functional>

namespace uikit {

// The press-drag-release loop of hand-drawn buttons: it reports "inside" at
// the press, then every crossing of the rectangle's edge while the button is
// held, and answers at the release whether the pointer was inside.
class ButtonTracker {
public:
    using StateChanged = std::function<void(const QRectF& rect, bool mouseIsIn)>;

    explicit ButtonTracker(StateChanged stateChanged)
        : m_stateChanged(std::move(stateChanged))
    {
    }

    void begin(const QRectF& rect);
    void move(const QPointF& location);
    // Ends the loop; true when the release was inside.
    bool release(const QPointF& location);

    bool isTracking() const { return m_tracking; }
    const QRectF& rect() const { return m_rect; }

private:
    StateChanged m_stateChanged;
    QRectF m_rect;
    bool m_tracking = false;
    bool m_inside = false;
};

} // namespace uikit
