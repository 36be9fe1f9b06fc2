#include "core/startup/DriverScanConnections.h"

#include "core/startup/AppController.h"
#include "scanning/action/ProgramScanActionHost.h"

namespace core {

void ConnectDriverScan(mfpAppDelegate& controller)
{
    mfpAppDelegate::DriverScanLinks links;
    links.setWindowsAcceptMouse = [](bool accepts) {
        // The same windows a scan action keeps from the mouse.
        scanning::action::ProgramScanActionHost windows;
        windows.setMainWindowAcceptsLeftMouse(accepts);
        windows.setPanelsAcceptLeftMouse(accepts);
    };
    controller.setDriverScanLinks(std::move(links));
}

} // namespace core
