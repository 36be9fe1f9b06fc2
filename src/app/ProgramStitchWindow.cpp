/*
 * Makes the stitch controller on demand, connects its running signal to the browser and the main
 * menu, and deletes it when the application object goes down.
 */
#include "app/ProgramStitchWindow.h"

#include "app/AppController.h"
#include "app/AppDelegateBridge.h"
#include "browser/BrowserController.h"
#include "scanning/merge/mfpMergeWindowController.h"

#include <QCoreApplication>

namespace core {

scanning::merge::mfpMergeWindowController& ProgramStitchWindow()
{
    static scanning::merge::mfpMergeWindowController* stitch = nullptr;
    if (!stitch) {
        stitch = new scanning::merge::mfpMergeWindowController;
        // The signal's value is inverted: running true shuts both windows to clicks, and false
        // opens them again.
        QObject::connect(stitch, &scanning::merge::mfpMergeWindowController::stitchRunning, stitch, [](bool running) {
            browser::BrowserController::sharedBrowserController().setAcceptsLeftMouseEvent(!running);
            AppDelegateBridge::sharedAppDelegateBridge().controller().mSetMainMenuEnable(!running);
        });
        // Qt runs this while the application object is being destroyed, so the window does not
        // outlive it as a plain static would.
        qAddPostRoutine([] {
            delete stitch;
            stitch = nullptr;
        });
    }
    return *stitch;
}

} // namespace core
