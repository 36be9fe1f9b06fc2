#pragma once

#include "platform/classic/Rect.h"

#include <QRectF>

namespace uikit {

// Window frames here are in screen coordinates with y growing upwards from
// the bottom of the main screen, `screenHeight` high.
// Stored window positions are platform::Rect: top, left, bottom, right in
// pixels from the main screen's top-left corner (y downwards); an empty one
// means "centre the window".
platform::Rect mGetWinPosAsScreenRelativeRect(const QRectF& frame, double screenHeight);
QRectF mConvertWinPosRect2AsScreenRelativeNSRect(const platform::Rect& position, double screenHeight);

// Whether the frame's top-left and bottom-right corners lie in `visible`.
bool mCheckMainWinFrameInScreen(const QRectF& frame, const QRectF& visible);
// Pulls the frame into `visible` without resizing it, or, with `sizeCheck`,
// also shrinks it to fit.
void mAdjustMainWinFrameInScreen(QRectF& frame, const QRectF& visible, bool sizeCheck = false);

// Converts between the frames above and Qt's top-down screen geometry.
QRectF FlipFrame(const QRectF& frame, double screenHeight);

} // namespace uikit
