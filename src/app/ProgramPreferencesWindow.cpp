/*
 * Builds the preferences controller and wires its signals to the parts of the program that a
 * changed setting touches. The window asks its questions through one small object and reports
 * changes through signals, so it needs no knowledge of the main menu or the application
 * controller.
 */
#include "app/ProgramPreferencesWindow.h"

#include "app/AppController.h"
#include "app/AppDelegate.h"
#include "app/AppDelegateBridge.h"
#include "core/alerts/MainWindow.h"
#include "core/card/MemCardVolume.h"
#include "platform/ingesta/CIngesta.h"
#include "preferences/mfpApplPrefDelegate.h"

namespace core {
namespace {

// Keeps no data: each question goes to the bridge or the platform when it is asked, so one object
// can serve any number of windows.
class PreferencesProgram final : public preferences::PrefProgram {
public:
    std::vector<int> oneClickTabButtons() override
    {
        return AppDelegateBridge::sharedAppDelegateBridge().availableMainWindowButtons().oneClickTabButtons;
    }
    QWidget* mainWindow() override { return AppDelegateBridge::sharedAppDelegateBridge().mainWindow(); }
    QString ownApplicationName() override { return platform::CIngesta::GetOwnApplicationName().toQString(); }
};

} // namespace

std::unique_ptr<preferences::mfpApplPrefDelegate> MakePreferencesWindow(
    preferences::PrefHost host, mfpAppDelegate& application)
{
    // The window's controller lives as long as the application controller; this answers for the process.
    static PreferencesProgram program;
    auto window = std::make_unique<preferences::mfpApplPrefDelegate>(std::move(host), program);
    using preferences::mfpApplPrefDelegate;
    // The window is both sender and context of the connections below, so they end with it. The
    // application is captured by reference and has to outlive the window.
    mfpApplPrefDelegate* made = window.get();
    QObject::connect(made, &mfpApplPrefDelegate::linkButtonsReset, made, [] {
        // Looked up when the signal arrives, because the main menu may not exist then; the change
        // is not passed on in that case.
        if (AppDelegate* mainMenu = AppDelegate::sharedAppDelegate())
            mainMenu->resetLinkButtonSetting();
    });
    QObject::connect(made, &mfpApplPrefDelegate::linkButtonSet, made, [](int taskButton, int linkType) {
        if (AppDelegate* mainMenu = AppDelegate::sharedAppDelegate())
            mainMenu->setLinkButtonSetting(taskButton, linkType);
    });
    // A switch to another printer ends and restarts first the application search and then the scan
    // object; each is ended before it is started again.
    QObject::connect(made, &mfpApplPrefDelegate::printerSwitched, made, [&application] {
        application.mApplEnd_CoApplicationSearch();
        application.mApplInit_CoApplicationSearch();
        application.mApplEnd_ScanObj();
        application.mApplInit_ScanObj();
    });
    QObject::connect(made, &mfpApplPrefDelegate::printerChanged, made, [&application] {
        application.mCheckScanGuidance();
        application.mSetWindowTitle();
    });
    QObject::connect(made, &mfpApplPrefDelegate::memCardIdentifiersChanged, made, [] { mfp_Util_MemCardUpdate(); });
    QObject::connect(made, &mfpApplPrefDelegate::mainMenuTabsOutdated, made,
        [] { AppDelegateBridge::sharedAppDelegateBridge().updateMainWindowTabView(); });
    return window;
}

} // namespace core
