#pragma once

#include "app/MainMenuRules.h"

#include <QVariantList>
#include <memory>

namespace platform {
class PreferenceManager;
}

namespace core {

class AppDelegate;
class MFPMainWindow;
class mfpAppDelegate;

// Joins the main-menu window and the other newer windows to the application
// controller and the state record: forwards actions and application events,
// answers the current printer's capabilities, exposes the start-up flags and
// keeps the chosen main-menu mode in the general preferences.
class AppDelegateBridge {
public:
    // The first use creates the application controller.
    static AppDelegateBridge& sharedAppDelegateBridge();
    // Ends the bridge and the controller (at the very end of the program, and between tests).
    static void destroySharedAppDelegateBridge();

    void setAppDelegate(AppDelegate* delegate) { m_appDelegate = delegate; }
    void setMainWindow(MFPMainWindow* window);
    MFPMainWindow* mainWindow() const { return m_mainWindow; }
    mfpAppDelegate& controller() { return *m_controller; }

    // Forwarded to the application controller.
    void preferenceAction();
    void raxelUIAction();
    void helpAction();
    bool returnMain();
    bool applicationDidFinishLaunching();
    bool applicationShouldTerminateAfterLastWindowClosed() const { return true; }
    bool applicationShouldTerminate();
    void applicationWillTerminate();

    // Forwarded to the main-menu window's controller.
    void updateMainWindowTabView();
    int currentMainMenuNo() const;
    void setHelpEnabled(bool enabled);

    // The current printer.
    bool queryAvaliableForScan(int feederType) const;
    bool isSFSPrinter() const;
    int printerButtonNum() const;
    bool isNetworkAvailable() const;
    PrinterAbilities printerAbilities() const;
    AvailableButtons availableMainWindowButtons() const;
    // Until the system has answered which scanners there are, nothing acts on a device.
    bool isAwaitingDevices() const;

    // Start-up flags of the state record.
    bool isOpenMainWindow() const;
    void setOpenMainWindow(bool open);
    bool isImmidiateScan() const;
    void setImmidiateScan(bool immediate);
    bool isFirstTime() const;
    void setSimpleMode(bool simple);
    int pushScanSFSButtonTaskEvent() const;
    void setSFSButtonTaskEvent(int event);
    void resetSFSButtonTaskEvent();
    // YES once after a start with a folder to show.
    bool mDidLaunchByPushScanModule();
    QVariantList savedLinkSetting() const;
    platform::PreferenceManager* preferenceManager() const;

    int savedMainMenuNo() const;
    void setMainMenuNoToPref();

    // Starts the one-click task of a task button; NO for other codes.
    bool oneClickAction(int oneClickButtonCode);

private:
    AppDelegateBridge();

    std::unique_ptr<mfpAppDelegate> m_controller;
    AppDelegate* m_appDelegate = nullptr;
    MFPMainWindow* m_mainWindow = nullptr;
};

} // namespace core
