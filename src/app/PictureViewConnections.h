#pragma once

#include <memory>

namespace browser {
class PicViewLink;
}

namespace dialogs {
struct PictureViewDialogs;
}

namespace core {

class AppDelegateBridge;

// Connects the picture view to what lies above it: the application
// controller's main-menu switch and image checks, the browser's folder view
// and history tree, and the program's save, memory-card save and mail
// dialogs (each action prepares its dialog, the real one is run with the same
// values and its answers are taken back). Disconnect before the bridge and
// the dialogs go.
void ConnectPictureView(AppDelegateBridge& bridge, dialogs::PictureViewDialogs& dialogs);
void DisconnectPictureView();
// The dialogs the picture view was connected to, while it is; null otherwise.
dialogs::PictureViewDialogs* ConnectedPictureViewDialogs();

// The picture-view manager as the browser asks for it.
std::shared_ptr<browser::PicViewLink> PictureViewLinkForBrowser();

} // namespace core
