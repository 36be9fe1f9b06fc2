#pragma once

namespace core {

// A scan action started in the running program reaches the program's shared
// turn-over guide, save and mail dialogs and the picture-view manager's save
// engine, and the print manager, which also serves the picture view's photo
// print. Made once the dialogs and the manager exist; undone at the end.
void ConnectScanAction();
void DisconnectScanAction();

} // namespace core
