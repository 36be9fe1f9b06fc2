#pragma once

namespace core {

class mfpAppDelegate;

// While a scan through the scanner driver's own dialog runs, the main-menu
// window, the browser and the one-click panel take no clicks, as during any
// other scan; the controller frees them when the scan ends.
void ConnectDriverScan(mfpAppDelegate& controller);

} // namespace core
