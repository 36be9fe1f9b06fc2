#pragma once

#include <QRectF>

namespace core {

// A stored window position: top, left, bottom, right in pixels from the main
// screen's top-left corner (y grows downwards). All zero is empty: the
// window is then centred.
struct WinPosRect {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;

    bool isEmpty() const { return bottom <= top || right <= left; }
    friend bool operator==(const WinPosRect&, const WinPosRect&) = default;
};

// Window frames here are in screen coordinates with y growing upwards from
// the bottom of the main screen, `screenHeight` high.
WinPosRect mGetWinPosAsScreenRelativeRect(const QRectF& frame, double screenHeight);
QRectF mConvertWinPosRect2AsScreenRelativeNSRect(const WinPosRect& position, double screenHeight);

// Whether the frame's top-left and bottom-right corners lie in `visible`.
bool mCheckMainWinFrameInScreen(const QRectF& frame, const QRectF& visible);
// Pulls the frame into `visible` without resizing it, or, with `sizeCheck`,
// also shrinks it to fit.
void mAdjustMainWinFrameInScreen(QRectF& frame, const QRectF& visible, bool sizeCheck = false);

// Converts between the frames above and Qt's top-down screen geometry.
QRectF FlipFrame(const QRectF& frame, double screenHeight);

} // namespace core
