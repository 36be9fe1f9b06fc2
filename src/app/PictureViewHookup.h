#pragma once

// The start-up's connections to the picture view: the detail window that
// the picture-view manager makes at start, and the browser services the
// manager asks for.

namespace browser {
class BrowserController;
} // namespace browser

namespace core {

// Whether the detail window exists and is shown.
bool DetailWindowVisible();
// The detail window's tick, given while it is shown.
void IdleDetailWindow();
// Connects the picture-view manager to the browser window.
void ConnectPictureViewToBrowser();
// Hands a browser window, as it is made, the detail window its dropped clicks bring forward.
void ConnectDetailWindowToBrowser(browser::BrowserController& browser);

} // namespace core
