#pragma once

namespace core {

// Makes the image-correction controller with our correction window as its
// engine, installs it for the picture view and the application core, and
// lets each saved copy take its source's place in the tray and the grid.
void ConnectCorrection();
void DisconnectCorrection();

} // namespace core
