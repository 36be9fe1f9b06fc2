/*
 * Answers the main-menu windows' questions by asking the owner of each fact at the moment of the
 * call; nothing is cached, so an answer may differ from one call to the next.
 */
#include "app/ProgramMainWindowNeighbours.h"

#include "app/AppDelegateBridge.h"
#include "app/PdfEditorConnections.h"
#include "app/ScanActionConnections.h"
#include "browser/BrowserController.h"
#include "browser/BrowserWindow.h"
#include "core/settings/MFPGlobal.h"

namespace core {

ProgramMainWindowNeighbours::ProgramMainWindowNeighbours(
    AppDelegateBridge& bridge, const ProgramTaskSettings& taskSettings)
    : m_bridge(bridge)
    , m_taskSettings(taskSettings)
{
}

QWidget* ProgramMainWindowNeighbours::browserWindow()
{
    return browser::BrowserController::sharedBrowserController().window();
}

QWidget* ProgramMainWindowNeighbours::pdfEditWindow()
{
    return PdfEditorWindowWidget();
}

QWidget* ProgramMainWindowNeighbours::oneClickSettingsWindow()
{
    // Asks without building the settings dialog, so the answer is null until something else has
    // made it.
    return m_taskSettings.windowIfMade();
}

bool ProgramMainWindowNeighbours::applicationCanQuit()
{
    return m_bridge.applicationShouldTerminate();
}

bool ProgramMainWindowNeighbours::isSimpleMode()
{
    // Any nonzero value counts as simple, while the setter below stores just 1 or 0.
    return gMFPGlobal.simpleMode != 0;
}

void ProgramMainWindowNeighbours::setSimpleMode(bool simple)
{
    gMFPGlobal.simpleMode = simple ? 1 : 0;
}

} // namespace core
