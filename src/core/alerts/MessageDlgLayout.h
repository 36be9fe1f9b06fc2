#pragma once

#include <QRect>
#include <optional>

namespace core {

// Where the two buttons of the message panel go. The right-hand button ends
// at x 452 and is at least 80 wide; the left-hand button, when it has a
// title, ends where the right-hand one begins. A button without a title of
// the caller keeps the frame it has. Fitted widths are those of the titles.
struct MessageDlgButtons {
    QRect ok;
    QRect cancel;
};

inline constexpr int kMessageDlgButtonRight = 452;
inline constexpr int kMessageDlgMinButtonWidth = 80;

MessageDlgButtons LayoutMessageDlgButtons(
    const MessageDlgButtons& current, std::optional<int> okFittedWidth, std::optional<int> cancelFittedWidth);

} // namespace core
