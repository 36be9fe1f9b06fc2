/*
 * Computes button frames from right to left as plain geometry, without touching a widget.
 */
#include "core/alerts/MessageDlgLayout.h"

#include <algorithm>

namespace core {

MessageDlgButtons LayoutMessageDlgButtons(
    const MessageDlgButtons& current, std::optional<int> okFittedWidth, std::optional<int> cancelFittedWidth)
{
    MessageDlgButtons placed = current;
    int okLeft = kMessageDlgButtonRight;
    if (okFittedWidth) {
        // With fitted widths of 100 and 60, the right-hand button starts at 452 - 100 = 352; the
        // left-hand one is raised to 80 and starts at 352 - 80 = 272.
        const int width = std::max(*okFittedWidth, kMessageDlgMinButtonWidth);
        placed.ok.setWidth(width);
        placed.ok.moveLeft(kMessageDlgButtonRight - width);
        okLeft = placed.ok.left();
    }
    if (cancelFittedWidth) {
        const int width = std::max(*cancelFittedWidth, kMessageDlgMinButtonWidth);
        placed.cancel.setWidth(width);
        placed.cancel.moveLeft(okLeft - width);
    }
    return placed;
}

} // namespace core
