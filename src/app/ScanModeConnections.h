#pragma once

namespace browser {
class MediaViewController;
}

namespace core {

// Makes the documents-and-photos controller once, installs it in the
// picture-view manager for media mode 1 and connects it to the browser's
// scan panel, image-list strip and task panel.
void ConnectScanModes();
void DisconnectScanModes();

// The browser's view of the scanning controller in charge; null when the
// current mode's controller is not a scanning one.
browser::MediaViewController* CurrentScanModeViewController();

} // namespace core
