#pragma once

namespace browser {

class BrowserController;

// Connects the picture-view manager and the browser both ways: what the
// detail window, the correction and the hand-off ask of the browser's window,
// image list and status bar, and what the image list asks of the manager.
// The links live as long as the browser.
void InstallPictureViewLinks(BrowserController& browser);

} // namespace browser
