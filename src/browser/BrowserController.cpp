#include "browser/BrowserController.h"

namespace browser {

BrowserController& BrowserController::sharedBrowserController()
{
    static BrowserController controller;
    return controller;
}

MFPSimplifiedMainWindow& MFPSimplifiedMainWindow::sharedSimplifiedWindow()
{
    static MFPSimplifiedMainWindow window;
    return window;
}

} // namespace browser
