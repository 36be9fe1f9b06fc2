/*
 * Passes calls between the windows and the application controller it owns, and reads or writes the
 * start-up flags in the global record gMFPGlobal. Actions and application events go to the
 * controller; tab, help and menu-number calls go to the registered AppDelegate, and do nothing or
 * give 0 while none is set. Questions about the printer are answered from gMFPGlobal.modelDesc,
 * with fixed answers while it is null. One shared instance serves the process, made at first use
 * and kept until it is destroyed explicitly.
 */
#include "app/AppDelegateBridge.h"

#include "app/AppController.h"
#include "app/AppDelegate.h"
#include "app/DriverScanConnections.h"
#include "app/StartupLogging.h"
#include "core/alerts/MainWindow.h"
#include "core/settings/MFPGlobal.h"
#include "oneclick/OneClick.h"
#include "oneclick/run/OneClickActionController.h"
#include "platform/setora/GeneralPref.h"
#include "platform/setora/ModelDescription.h"
#include "platform/setora/PreferenceManager.h"

#include <QApplication>

namespace core {
namespace {

// Both the accessor and the destroy call work on this one slot, so an access after a destroy
// builds a fresh bridge with a new controller.
std::unique_ptr<AppDelegateBridge>& bridgeSlot()
{
    static std::unique_ptr<AppDelegateBridge> bridge;
    return bridge;
}

} // namespace

AppDelegateBridge& AppDelegateBridge::sharedAppDelegateBridge()
{
    auto& slot = bridgeSlot();
    if (!slot)
        slot.reset(new AppDelegateBridge());
    return *slot;
}

void AppDelegateBridge::destroySharedAppDelegateBridge()
{
    bridgeSlot().reset();
}

AppDelegateBridge::AppDelegateBridge()
    : m_controller(std::make_unique<mfpAppDelegate>())
{
    // Done here so that each controller is connected exactly once; a second call would run every
    // reaction twice.
    ConnectDriverScanWindows(*m_controller);
}

void AppDelegateBridge::setMainWindow(MFPMainWindow* window)
{
    // The window is not owned. Bridge and controller each keep the pointer, so a change, also to
    // null, has to come through here to keep them in step.
    m_mainWindow = window;
    m_controller->setMainWindow(window);
}

void AppDelegateBridge::preferenceAction()
{
    m_controller->mApplPrefDlog();
}

void AppDelegateBridge::raxelUIAction()
{
    m_controller->mLanchRaxel();
}

void AppDelegateBridge::helpAction()
{
    m_controller->mOpenGuidance();
}

bool AppDelegateBridge::returnMain()
{
    return m_controller->mReturnMain();
}

bool AppDelegateBridge::applicationDidFinishLaunching()
{
    return m_controller->applicationDidFinishLaunching();
}

bool AppDelegateBridge::applicationShouldTerminate()
{
    return m_controller->applicationShouldTerminate();
}

void AppDelegateBridge::applicationWillTerminate()
{
    m_controller->applicationWillTerminate();
}

void AppDelegateBridge::updateMainWindowTabView()
{
    if (m_appDelegate)
        m_appDelegate->updateTabView();
}

int AppDelegateBridge::currentMainMenuNo() const
{
    return m_appDelegate ? m_appDelegate->currentTabNo() : 0;
}

void AppDelegateBridge::setHelpEnabled(bool enabled)
{
    if (m_appDelegate)
        m_appDelegate->setHelpEnabled(enabled);
}

bool AppDelegateBridge::queryAvaliableForScan(int feederType) const
{
    return gMFPGlobal.modelDesc && gMFPGlobal.modelDesc->queryAvaliableForScan(feederType);
}

bool AppDelegateBridge::isSFSPrinter() const
{
    // Any number but 2 counts as SFS. Without a model printerButtonNum gives 2, so the answer is
    // then false.
    return printerButtonNum() != 2;
}

int AppDelegateBridge::printerButtonNum() const
{
    return gMFPGlobal.modelDesc ? gMFPGlobal.modelDesc->isSFS() : 2;
}

bool AppDelegateBridge::isNetworkAvailable() const
{
    return gMFPGlobal.modelDesc && gMFPGlobal.modelDesc->isNetworkDriveAvailable();
}

PrinterAbilities AppDelegateBridge::printerAbilities() const
{
    // The feeder types 0, 1 and 2 fill the first three fields in that order. Without a model the
    // result is false three times and button number 2, while the card-reader count still comes
    // from the record.
    return {queryAvaliableForScan(0), queryAvaliableForScan(1), queryAvaliableForScan(2),
        gMFPGlobal.numMemCardProductIDs, printerButtonNum()};
}

AvailableButtons AppDelegateBridge::availableMainWindowButtons() const
{
    return AvailableMainWindowButtons(printerAbilities());
}

bool AppDelegateBridge::isAwaitingDevices() const
{
    return m_controller->isAwaitingDevices();
}

bool AppDelegateBridge::isOpenMainWindow() const
{
    return gMFPGlobal.openMainWindowAtStart != 0;
}

void AppDelegateBridge::setOpenMainWindow(bool open)
{
    gMFPGlobal.openMainWindowAtStart = open ? 1 : 0;
}

bool AppDelegateBridge::isImmidiateScan() const
{
    return gMFPGlobal.immediateScan != 0;
}

void AppDelegateBridge::setImmidiateScan(bool immediate)
{
    gMFPGlobal.immediateScan = immediate ? 1 : 0;
}

bool AppDelegateBridge::isFirstTime() const
{
    return gMFPGlobal.firstTime != 0;
}

void AppDelegateBridge::setSimpleMode(bool simple)
{
    gMFPGlobal.simpleMode = simple ? 1 : 0;
}

int AppDelegateBridge::pushScanSFSButtonTaskEvent() const
{
    return gMFPGlobal.deviceButtonTaskEvent;
}

void AppDelegateBridge::setSFSButtonTaskEvent(int event)
{
    gMFPGlobal.deviceButtonTaskEvent = event;
}

void AppDelegateBridge::resetSFSButtonTaskEvent()
{
    gMFPGlobal.deviceButtonTaskEvent = 0;
}

bool AppDelegateBridge::mDidLaunchByPushScanModule()
{
    // Asking uses the answer up: the mode goes back to normal, so a second call gives false. A
    // caller that needs the answer twice has to keep it.
    if (gMFPGlobal.launchMode != kLaunchWithFolder)
        return false;
    gMFPGlobal.launchMode = kLaunchNormal;
    return true;
}

QVariantList AppDelegateBridge::savedLinkSetting() const
{
    QVariantList links;
    // The array's order is kept, so an index into the list is also the index into linkSetting.
    for (const std::int32_t link : gMFPGlobal.linkSetting)
        links.append(link);
    return links;
}

platform::PreferenceManager* AppDelegateBridge::preferenceManager() const
{
    return platform::PreferenceManager::sharedManager();
}

int AppDelegateBridge::savedMainMenuNo() const
{
    platform::GeneralPref pref;
    // With no preference manager the number stays at the default of a fresh GeneralPref.
    if (const auto* manager = m_controller->mGetPrefManager())
        manager->getPref(pref);
    return pref.mainMenuNo;
}

void AppDelegateBridge::setMainMenuNoToPref()
{
    auto* manager = m_controller->mGetPrefManager();
    if (!manager)
        return;
    // The whole record is written back, so the stored one is loaded first; otherwise the other
    // preferences would be replaced by defaults.
    platform::GeneralPref pref;
    manager->getPref(pref);
    pref.mainMenuNo = currentMainMenuNo();
    manager->setPref(pref);
}

bool AppDelegateBridge::oneClickAction(int oneClickButtonCode)
{
    // A code that belongs to no task gives an empty kind, and the test stops there without
    // starting anything.
    const auto kind = OneClickKindForButton(oneClickButtonCode);
    return kind && oneclick::run::OneClickActionController::oneClickAction(*kind);
}

} // namespace core
