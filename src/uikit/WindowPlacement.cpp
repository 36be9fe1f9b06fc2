/*
 * Converts window frames between bottom-up and top-down coordinates and fits them into a visible
 * area. The two platform::Rect conversions undo each other for whole numbers within 16 bits, given
 * the same screen height. The check and the adjustment expect the frame and the visible area in
 * the same bottom-up coordinates.
 */
#include "uikit/WindowPlacement.h"

namespace uikit {

platform::Rect mGetWinPosAsScreenRelativeRect(const QRectF& frame, double screenHeight)
{
    const auto left = static_cast<int>(frame.x());
    // On a screen 1000 high, a frame at y 200 with height 300 gets top 500 and bottom 800.
    const auto top = static_cast<int>(screenHeight - (frame.y() + frame.height()));
    platform::Rect position;
    position.left = static_cast<std::int16_t>(left);
    position.top = static_cast<std::int16_t>(top);
    // The width is truncated on its own, so a fraction in x cannot change it: x 10.6 and width
    // 100.6 give 10 and 110, not 111.
    position.right = static_cast<std::int16_t>(static_cast<int>(frame.width()) + left);
    position.bottom = static_cast<std::int16_t>(static_cast<int>(frame.height()) + top);
    return position;
}

QRectF mConvertWinPosRect2AsScreenRelativeNSRect(const platform::Rect& position, double screenHeight)
{
    const double width = position.right - position.left;
    const double height = position.bottom - position.top;
    return {double(position.left), screenHeight - position.top - height, width, height};
}

bool mCheckMainWinFrameInScreen(const QRectF& frame, const QRectF& visible)
{
    // Corners inclusive of the visible area's far edges.
    const auto inside = [&](double x, double y) {
        return x >= visible.x() && x <= visible.x() + visible.width() && y >= visible.y() &&
            y <= visible.y() + visible.height();
    };
    return inside(frame.x(), frame.y() + frame.height()) && inside(frame.x() + frame.width(), frame.y());
}

void mAdjustMainWinFrameInScreen(QRectF& frame, const QRectF& visible, bool sizeCheck)
{
    double x = frame.x();
    double y = frame.y();
    double w = frame.width();
    double h = frame.height();
    if (x + w > visible.x() + visible.width())
        x = visible.x() + visible.width() - w;
    if (visible.x() > x)
        x = visible.x();
    if (visible.y() > y)
        y = visible.y();
    // With y upwards this is the upper edge, settled last so that a frame too tall keeps its top
    // in view; likewise the left edge wins over the right.
    if (y + h > visible.y() + visible.height())
        y = visible.y() + visible.height() - h;
    if (sizeCheck) {
        if (w > visible.width()) {
            x = visible.x();
            w = visible.width();
        }
        if (h > visible.height()) {
            // A frame too tall was left starting below the visible area, so its origin is reset
            // along with its height.
            y = visible.y();
            h = visible.height();
        }
    }
    frame = QRectF(x, y, w, h);
}

// Applying the flip twice with the same height gives the frame back, so one function serves both
// directions.
QRectF FlipFrame(const QRectF& frame, double screenHeight)
{
    return {frame.x(), screenHeight - frame.y() - frame.height(), frame.width(), frame.height()};
}

} // namespace uikit
