#pragma once

namespace core {

// A scan action started in the running program reaches the program's shared
// turn-over guide, save and mail dialogs and the picture-view manager's save
// engine. Made once the dialogs and the manager exist; undone at the end.
void ConnectScanAction();
void DisconnectScanAction();

} // namespace core
