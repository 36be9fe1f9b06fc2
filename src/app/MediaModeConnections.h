#pragma once

namespace browser {
class MediaViewController;
}

namespace core {

// Makes the memory-card and disk mode controllers once, installs them in the
// picture-view manager and connects them to the browser.
void ConnectMediaModes();
void DisconnectMediaModes();

// The browser's view of the media-mode controller in charge; null when the
// current mode's controller is not one of these.
browser::MediaViewController* CurrentMediaViewController();

} // namespace core
