/*
 * Ties three signals of the controller to the scanning modes, the browser and the one-click
 * window. The controller is also the context of each connection, so they end with it.
 */
#include "app/DriverScanConnections.h"

#include "app/AppController.h"
#include "browser/BrowserController.h"
#include "scanning/modes/mfpPicViewControlScan.h"
#include "uikit/OneClickWindow.h"

namespace core {

void ConnectDriverScanWindows(mfpAppDelegate& controller)
{
    QObject::connect(&controller, &mfpAppDelegate::driverScanOpened, &controller,
        [] { scanning::modes::mfpPicViewControlScan::mClearScanedFilesOfAll(); });
    // The one-click window is looked up at each signal, since there may be none at that moment.
    QObject::connect(&controller, &mfpAppDelegate::driverScanRunning, &controller, [](bool running) {
        browser::BrowserController::sharedBrowserController().setAcceptsLeftMouseEvent(!running);
        if (uikit::OneClickWindow* window = uikit::OneClickWindow::currentWindow())
            window->setAcceptsLeftMouseEvent(!running);
    });
    QObject::connect(&controller, &mfpAppDelegate::driverScanFirstPageSaved, &controller,
        [] { browser::BrowserController::sharedBrowserController().showWindow(); });
}

} // namespace core
