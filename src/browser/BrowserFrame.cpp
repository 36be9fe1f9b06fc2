/*
 * Holds the browser window's rules for input and sizes as functions that keep no state: the input
 * gate builds on the main window's gate, and the others work out divider limits, pane widths,
 * window widths and divider colours from their arguments and fixed constants.
 */
#include "browser/BrowserFrame.h"

#include "uikit/Color.h"

#include <QMouseEvent>
#include <algorithm>

namespace browser {
namespace {

bool isKey(const QEvent& event)
{
    return event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease;
}

bool isLeftButton(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    // The cast is valid only because these three event types are carried by QMouseEvent.
    case QEvent::MouseButtonDblClick: return static_cast<const QMouseEvent&>(event).button() == Qt::LeftButton;
    default: return false;
    }
}

} // namespace

BrowserInputVerdict GateBrowserInput(const QEvent& event, const core::MainWindowInputState& state)
{
    const bool gated = !state.acceptsInput || state.pdfEditorVisible;
    // Unlike the main-menu window, the browser takes typed keys while it is open.
    if (!gated && isKey(event))
        return {};
    BrowserInputVerdict result {core::GateMainWindowInput(event, state), false};
    // Only a dropped left click while input is refused asks for the sub-windows to come forward;
    // an open PDF editor alone does not.
    result.orderFrontSubWindows =
        !state.acceptsInput && result.verdict == core::InputVerdict::Drop && isLeftButton(event);
    return result;
}

qreal DividerMinCoordinate()
{
    return kSidePaneMinWidth;
}

qreal DividerMaxCoordinate(qreal proposedMax)
{
    return proposedMax - kRightPaneReserve;
}

PaneFrames ConstrainPaneFrames(const PaneFrames& laidOut, qreal splitWidth)
{
    PaneFrames frames = laidOut;
    if (frames.left.width() < kSidePaneMinWidth) {
        frames.left.setWidth(kSidePaneMinWidth);
        // The right width is worked out afresh from the whole split width, since the laid-out one
        // no longer fits.
        frames.right.setWidth(splitWidth - kWidenedRightPaneInset);
    }
    return frames;
}

qreal WindowMinWidth(qreal windowMinSizeWidth, qreal sidePaneWidth, bool paneCollapsed)
{
    if (paneCollapsed)
        return windowMinSizeWidth;
    return std::max(windowMinSizeWidth, sidePaneWidth + kWindowWidthOverSidePane);
}

qreal ResizedWindowWidth(qreal proposedWidth, qreal minWidth)
{
    // With a minimum of 950, a proposed 900 becomes 950 and 1000 stays.
    return proposedWidth > minWidth ? proposedWidth : minWidth;
}

DividerColors BrowserDividerColors()
{
    return {uikit::colorWithHtml(u"E7EAEF"), uikit::colorWithHtml(u"FFFFFF"), uikit::colorWithHtml(u"96989E")};
}

} // namespace browser
