#pragma once

namespace core {

class mfpAppDelegate;

// What a scan through the driver's own dialog does to the other windows:
// the scanning modes drop their earlier files, the browser and the one-click
// window take no clicks while the dialog runs, and the first page brings the
// browser forward.
void ConnectDriverScanWindows(mfpAppDelegate& controller);

} // namespace core
