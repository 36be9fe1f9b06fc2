#pragma once

#include "core/alerts/MainWindowInputGate.h"

#include <QColor>
#include <QRectF>

class QEvent;

// The rules of the browser window's frame: its input gate and the geometry
// of the split between the side pane and the right-hand pane.
namespace browser {

struct BrowserInputVerdict {
    core::InputVerdict verdict = core::InputVerdict::Pass;
    bool orderFrontSubWindows = false; // a dropped click brings the working windows forward
    bool operator==(const BrowserInputVerdict&) const = default;
};

// While the program is busy (gate closed) or the PDF editor is open, mouse
// buttons, moves, hovering and keys are dropped and the wheel passes; a left
// click into the inactive program only activates it. A left click dropped
// because the gate is closed brings the detail and stitch windows forward.
// Otherwise everything passes, hovering only while the window is key.
BrowserInputVerdict GateBrowserInput(const QEvent& event, const core::MainWindowInputState& state);

inline constexpr qreal kSidePaneMinWidth = 256;
inline constexpr qreal kWidenedRightPaneInset = 260;
inline constexpr qreal kRightPaneReserve = 614;
inline constexpr qreal kWindowWidthOverSidePane = 622;
inline constexpr qreal kDividerThickness = 3;

// The divider's limits for a proposed maximum position.
qreal DividerMinCoordinate();
qreal DividerMaxCoordinate(qreal proposedMax);

struct PaneFrames {
    QRectF left;
    QRectF right;
    bool operator==(const PaneFrames&) const = default;
};
// After the standard layout of a split view `splitWidth` wide: a side pane
// narrower than the least width is widened, the right pane takes the rest.
PaneFrames ConstrainPaneFrames(const PaneFrames& laidOut, qreal splitWidth);

// The least window width: the window's own minimum, or the side pane's width
// plus the room the right pane needs while neither pane is collapsed.
qreal WindowMinWidth(qreal windowMinSizeWidth, qreal sidePaneWidth, bool paneCollapsed);
// The width a resize ends at.
qreal ResizedWindowWidth(qreal proposedWidth, qreal minWidth);

// The divider: a fill with a light edge on the left and a dark one on the right.
struct DividerColors {
    QColor fill;
    QColor leftEdge;
    QColor rightEdge;
};
DividerColors BrowserDividerColors();

} // namespace browser
