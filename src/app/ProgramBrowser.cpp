/*
 * Supplies the maker that builds the program's browser on demand and ties it to the application.
 * Each browser it makes is given adapters for the application controller, the other windows and
 * the picture view, then the detail window, and its signals are routed to application actions. The
 * adapters and signal handlers fetch the bridge when they are called, so installing the maker
 * needs no bridge.
 */
#include "app/ProgramBrowser.h"

#include "app/AppController.h"
#include "app/AppDelegateBridge.h"
#include "app/PictureViewConnections.h"
#include "app/PictureViewHookup.h"
#include "app/ProgramStitchWindow.h"
#include "app/ScanActionConnections.h"
#include "browser/BrowserController.h"
#include "browser/BrowserNeighbours.h"
#include "browser/PicViewLink.h"
#include "core/alerts/MainWindow.h"
#include "core/card/MemCardVolume.h"
#include "pdfedit/PdfEditServices.h"
#include "preferences/mfpApplPrefDelegate.h"
#include "scanning/merge/MergeWindow.h"
#include "scanning/merge/mfpMergeWindowController.h"

namespace core {
namespace {

AppDelegateBridge& bridge()
{
    return AppDelegateBridge::sharedAppDelegateBridge();
}

// The application controller as the browser asks it; reached through the
// bridge of the moment, since the browser outlives a run in tests.
class BrowserApplicationSide final : public browser::BrowserApplication {
public:
    bool returnMain() override { return bridge().returnMain(); }
    bool changeMediaMode(int mediaMode, int adfMode) override
    {
        return bridge().controller().mChangeMediaMode(mediaMode, adfMode);
    }
    std::vector<int> readTabButtons() override { return bridge().availableMainWindowButtons().readTabButtons; }
    bool checkMACAddress() override
    {
        // The wait for devices comes first, so that the address check runs on printer settings
        // that the device search has finished with.
        bridge().controller().mWaitForDevices();
        return bridge().controller().printerSettings().mCheckMACAddress();
    }
    void memCardUpdate() override { mfp_Util_MemCardUpdate(); }
    bool applCanQuit() override { return bridge().controller().mApplCanQuit(); }
};

class BrowserOtherWindowsSide final : public browser::BrowserOtherWindows {
public:
    QWidget* mainWindow() override { return bridge().mainWindow(); }
    QWidget* stitchWindow() override
    {
        scanning::merge::mfpMergeWindowController& stitch = ProgramStitchWindow();
        // The stitch window is asked for only once it is loaded; until then the browser gets null,
        // as for a window that does not exist.
        return stitch.isWindowLoaded() ? stitch.window() : nullptr;
    }
    // Null covers two cases: no task settings were installed, or their window has not been made
    // yet.
    QWidget* oneClickSettingsWindow() override { return taskSettings ? taskSettings->windowIfMade() : nullptr; }
    bool pdfEditorVisible() override
    {
        const auto* editor = pdfedit::MFPPDFEditWindow::sharedPDFEditWindow();
        return editor && editor->isVisible();
    }

    // Not owned. It is set by InstallProgramBrowser and read at each question, so the object has
    // to stay alive as long as the browser may ask.
    const ProgramTaskSettings* taskSettings = nullptr;
};

class ProgramBrowserMaker final : public browser::BrowserMaker {
public:
    std::unique_ptr<browser::BrowserController> makeBrowser() override
    {
        // The browser is built on this maker's own members, so the maker must outlive every
        // browser it makes.
        auto browser = std::make_unique<browser::BrowserController>(
            browser::BrowserNeighbours {m_application, windows, *m_picView});
        browser::BrowserController* made = browser.get();
        ConnectDetailWindowToBrowser(*made);
        // The browser is also the context object of these connections, so they end by themselves
        // when it is destroyed.
        QObject::connect(
            made, &browser::BrowserController::helpRequested, made, [] { bridge().controller().mOpenGuidance(); });
        QObject::connect(made, &browser::BrowserController::preferencesRequested, made,
            [] { bridge().controller().mApplPrefDlog(); });
        QObject::connect(made, &browser::BrowserController::titleButtonsSetUp, made,
            [] { bridge().controller().mCheckScanGuidance(); });
        QObject::connect(
            made, &browser::BrowserController::driverScanRequested, made, [] { bridge().raxelUIAction(); });
        QObject::connect(made, &browser::BrowserController::scanPanelEnabled, made,
            [](bool enable) { bridge().controller().mSetMainMenuEnable(enable); });
        QObject::connect(made, &browser::BrowserController::scannerSelectorRequested, made,
            [] { bridge().controller().preferencesWindow().mAct_LaunchScannerSelector(); });
        return browser;
    }

    BrowserOtherWindowsSide windows;

private:
    BrowserApplicationSide m_application;
    // Kept here because the browser is handed only the object behind the pointer, not a share in
    // it.
    std::shared_ptr<browser::PicViewLink> m_picView = PictureViewLinkForBrowser();
};

ProgramBrowserMaker& maker()
{
    // Allocated once and never deleted, so the adapters are still there for a browser that is
    // destroyed late in the program's exit.
    static ProgramBrowserMaker* instance = new ProgramBrowserMaker;
    return *instance;
}

} // namespace

void InstallProgramBrowser(const ProgramTaskSettings* taskSettings)
{
    // The settings are stored before the maker is installed, so that the first browser made
    // through it can already find them. Another call replaces the pointer for browsers that exist
    // too, since they share this one object.
    maker().windows.taskSettings = taskSettings;
    browser::BrowserController::setSharedMaker(&maker());
}

} // namespace core
