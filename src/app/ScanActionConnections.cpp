/*
 * Connects scan actions and one-click tasks to the program's dialogs, print manager and windows.
 * Each scan run asks a callback for its neighbours, which makes the task settings if they are not
 * there yet. The settings, their records and the run objects are built together at first need;
 * calls that come earlier are either held and replayed or cause the building. Disconnecting clears
 * the callback before the objects it hands out are destroyed.
 */
#include "app/ScanActionConnections.h"

#include "app/AppController.h"
#include "app/AppDelegate.h"
#include "app/AppDelegateBridge.h"
#include "app/FirstFrame.h"
#include "app/ProgramLaunchLink.h"
#include "app/ProgramScanActionHost.h"
#include "app/ProgramStitchWindow.h"
#include "core/settings/MFPGlobal.h"
#include "dialogs/ExifSettingDlogController.h"
#include "dialogs/MFPSaveFilesDlog.h"
#include "dialogs/mfpMailSendDlogDelegate.h"
#include "dialogs/mfpSavePCDlog.h"
#include "oneclick/TaskRecords.h"
#include "oneclick/run/OneClickActionController.h"
#include "oneclick/run/OneClickRuns.h"
#include "oneclick/run/ScanInfoPanelController.h"
#include "oneclick/settings/ApplicationFinder.h"
#include "oneclick/settings/SFSContinueScan.h"
#include "oneclick/settings/SFSTipsDialog.h"
#include "oneclick/settings/TaskSettingsDialog.h"
#include "oneclick/settings/oneClickController.h"
#include "pdfedit/PdfEditServices.h"
#include "pdfedit/print/MFPPrintDialog.h"
#include "pdfedit/print/MFPPrintManager.h"
#include "pictureview/mfpPicViewManage.h"
#include "pictureview/save/MFPExifListManager.h"
#include "platform/kickora/Kickora.h"
#include "platform/setora/PreferenceManager.h"
#include "scanning/ADFDirectionDlog.h"
#include "scanning/action/ScanActionNeighbours.h"
#include "scanning/action/SharedPageExifList.h"

#include <QPrinterInfo>
#include <QTimer>
#include <memory>

namespace core {

namespace {

std::unique_ptr<pdfedit::MFPPrintManager> gPrintManager;
std::unique_ptr<oneclick::run::ScanInfoPanelController> gScanInfoPanel;
// Set by the settings object itself while it lives and not owned here; the neighbours callback
// checks it for null.
ProgramTaskSettings* gTaskSettings = nullptr;

// The launcher's applications by creator code (the launcher of the state record at each call).
class LauncherApplications final : public oneclick::settings::ApplicationFinder {
public:
    std::optional<QString> applicationForCreator(platform::OSType creator) const override
    {
        platform::ApplInfo info;
        // The order matters: a creator of 0 or a missing launcher ends the test before the
        // launcher is called, and the record is read only after a successful lookup. An
        // application that is disabled, has no file or whose file is gone gives no value.
        if (creator == 0 || !gMFPGlobal.launcher || !gMFPGlobal.launcher->getApplInfoByCreator(creator, &info) ||
            !info.enable || info.spec.isNone() || !info.spec.exists())
            return std::nullopt;
        return info.spec.qpath();
    }
    QString installNameForCreator(platform::OSType creator) const override
    {
        if (!gMFPGlobal.launcher)
            return {};
        // Takes two steps, from creator to purpose and from purpose to install name, both through
        // the launcher.
        return gMFPGlobal.launcher->getLaunchAppl_Code2InstallName(
            gMFPGlobal.launcher->getPurposeIDFromCreator(creator));
    }
};

} // namespace

// The bridge is captured by reference in the callback, so it has to live until the scan action is
// disconnected.
void ConnectScanAction(AppDelegateBridge& bridge)
{
    // One print manager behind photo print and the print and copy steps.
    gPrintManager = std::make_unique<pdfedit::MFPPrintManager>([] { return !QPrinterInfo::defaultPrinter().isNull(); });
    pdfedit::PrintPanelService::install(gPrintManager.get());
    gScanInfoPanel = std::make_unique<oneclick::run::ScanInfoPanelController>();
    // Looked up when a run starts: the dialogs live in their slots of the state record.
    scanning::action::SetProgramNeighbours([&bridge] {
        scanning::action::ScanActionNeighbours program;
        program.duplexGuide = qobject_cast<scanning::mfpScanADFDuplexDlogDelegate*>(gMFPGlobal.sharedScanADFDuplexDlog);
        program.saveDialog = dialogs::mfpSavePCDlog::shared();
        program.mailDialog = dialogs::mfpMailSendDlogDelegate::shared();
        program.saveEngine = &pictureview::mfpPicViewManage::shared().saveEngine();
        // One host serves all runs, so a correction sheet opened through it can still be closed
        // through it later.
        static scanning::action::ProgramScanActionHost host;
        program.host = &host;
        program.printManager = gPrintManager.get();
        program.launchController = bridge.controller().launchLink();
        // The first run may build the whole settings dialog here; the sheet on the next line then
        // comes from the same set of parts.
        program.oneClickSettings = gTaskSettings ? &gTaskSettings->dialog() : nullptr;
        program.continueSheet = gTaskSettings ? &gTaskSettings->continueSheet() : nullptr;
        static scanning::action::SharedPageExifList exifList;
        program.exifList = &exifList;
        program.scanInfoPanel = gScanInfoPanel.get();
        program.mergeWindow = &ProgramStitchWindow();
        return program;
    });
}

void DisconnectScanAction()
{
    // Cleared first, so that no new run is handed pointers to the manager and panel deleted below;
    // the print service likewise lets go of the manager before it is destroyed.
    scanning::action::SetProgramNeighbours(nullptr);
    pdfedit::PrintPanelService::install(nullptr);
    gPrintManager.reset();
    gScanInfoPanel.reset();
}

// Everything the task settings need, made and destroyed as one. Members are built in the order
// they are declared, whatever the initialiser list says: the applications and records come before
// the dialogs that are handed them, and the runs come last because they point to the records and
// the save dialog. Destruction goes the other way round, so keep this order when adding a member.
struct ProgramTaskSettings::Parts {
    Parts(AppDelegateBridge& bridge, scanning::mfpScanADFDirectionDlogDelegate& direction)
        : records(bridge.controller().printerSettings(), gMFPGlobal, platform::PreferenceManager::sharedManager())
        , dialog(records, platform::PreferenceManager::sharedManager(), applications, gMFPGlobal, direction)
        , legacy(records, applications, platform::PreferenceManager::sharedManager(), gMFPGlobal,
              [&bridge] { return bridge.availableMainWindowButtons().oneClickTabButtons; })
        , exifSettings(pictureview::save::MFPExifListManager::sharedMFPExifListManager(),
              platform::PreferenceManager::sharedManager())
        , saveFiles(exifSettings)
        , runs(oneclick::run::OneClickRunLinks {&records, platform::PreferenceManager::sharedManager(), &saveFiles, {}})
    {
    }
    LauncherApplications applications;
    oneclick::PrinterTaskRecords records;
    oneclick::settings::TaskSettingsDialog dialog;
    oneclick::settings::oneClickController legacy;
    oneclick::SFSContinueScan continueSheet;
    // The shared preference manager is dereferenced here, so it has to exist before the parts are
    // made.
    oneclick::SFSTipsDialog tips {*platform::PreferenceManager::sharedManager()};
    dialogs::ExifSettingDlogController exifSettings;
    dialogs::MFPSaveFilesDlog saveFiles;
    oneclick::run::OneClickRuns runs;
};

ProgramTaskSettings::ProgramTaskSettings(
    AppDelegateBridge& bridge, scanning::mfpScanADFDirectionDlogDelegate& direction)
    : m_bridge(bridge)
    , m_direction(direction)
{
    // Only the pointer is set at construction; the dialogs wait for the first call that needs
    // them.
    gTaskSettings = this;
}

ProgramTaskSettings::~ProgramTaskSettings()
{
    // The check leaves the pointer alone if a newer object has taken it over. The parts are
    // destroyed after this body, when the callback can no longer reach them.
    if (gTaskSettings == this)
        gTaskSettings = nullptr;
}

// The one place where the parts are made, so other methods call it even when they just want a
// member of the set. Later calls return the same dialog and connect nothing again.
oneclick::settings::TaskSettingsDialog& ProgramTaskSettings::dialog() const
{
    if (m_parts)
        return m_parts->dialog;
    // The pointer is set only when all parts are built, so their constructors must not call back
    // into this method: it would start a second set.
    m_parts = std::make_unique<Parts>(m_bridge, m_direction);
    using oneclick::settings::TaskSettingsDialog;
    TaskSettingsDialog& dialog = m_parts->dialog;
    AppDelegateBridge& bridge = m_bridge;
    QObject::connect(&dialog, &TaskSettingsDialog::mainMenuEnabled, &dialog,
        [&bridge](bool enabled) { bridge.controller().mSetMainMenuEnable(enabled); });
    // Closing drops the pending button event first and then has the scan guidance checked.
    QObject::connect(&dialog, &TaskSettingsDialog::closed, &dialog, [&bridge] {
        bridge.resetSFSButtonTaskEvent();
        bridge.controller().mCheckScanGuidance();
    });
    QObject::connect(&dialog, &TaskSettingsDialog::immediateScanChanged, &dialog, [](bool on) {
        if (AppDelegate* mainMenu = AppDelegate::sharedAppDelegate())
            mainMenu->setOpenOneclickDialog(on);
    });
    // The Copy task's print settings are the print manager's, made when the scan action is connected.
    QObject::connect(&dialog, &TaskSettingsDialog::printSettingsReset, &dialog, [] {
        if (gPrintManager)
            gPrintManager->resetPrintInfo();
    });
    QObject::connect(&dialog, &TaskSettingsDialog::pageSetupRequested, &dialog, [](QWidget* parent) {
        if (gPrintManager) {
            // The parent goes in before the dialog opens, so that the dialog belongs to the window
            // that asked for it.
            gPrintManager->setParrentWindow(parent);
            gPrintManager->openPageSettingDialog();
        }
    });
    QObject::connect(&dialog, &TaskSettingsDialog::printSettingsRequested, &dialog, [](QWidget* parent) {
        if (gPrintManager) {
            gPrintManager->setParrentWindow(parent);
            gPrintManager->openPrintSettingDialog();
        }
    });
    QObject::connect(&dialog, &TaskSettingsDialog::scanRequested, &dialog,
        [](int kind) { oneclick::run::OneClickActionController::oneClickAction(kind); });
    QObject::connect(&m_parts->runs, &oneclick::run::OneClickRuns::printPicturesSaved, &dialog, [] {
        if (pdfedit::MFPPrintDialog* print = pdfedit::MFPPrintDialog::sharedDialog())
            print->setSavedImage();
    });
    oneclick::SFSTipsDialog& tips = m_parts->tips;
    QObject::connect(&dialog, &TaskSettingsDialog::tipsPanelsReenabled, &tips, [&tips] {
        tips.resetSFSTipDlgOpenState();
        tips.resetSFSFavoriteTipDlgOpenState();
    });
    // Applied after the connections are made, so a change signal caused by it reaches the main
    // menu. With no value held, the dialog keeps its own setting.
    if (m_immediateScan)
        dialog.setImmediateScanChk(*m_immediateScan);
    // Hands over the buttons and tool tips that came in before the legacy controller existed.
    m_legacy.takeHeldButtons(m_parts->legacy);
    return dialog;
}

bool ProgramTaskSettings::initDialog(int oneClickButtonCode)
{
    return dialog().initDialog(oneClickButtonCode);
}

// Calls the dialog getter for its side effect, which fills the parts; without it the next line
// could dereference a null pointer.
oneclick::LegacyOneClickLink& ProgramTaskSettings::LegacyLink::made()
{
    m_owner.dialog();
    return m_owner.m_parts->legacy;
}

void ProgramTaskSettings::LegacyLink::makeSoon()
{
    // Nothing is queued once the parts exist. The delayed call goes through the same getter, so if
    // the dialog was made in the meantime it just finds it.
    if (!m_owner.m_parts)
        AfterFirstFrame(&m_soon, [this] { made(); });
}

bool ProgramTaskSettings::LegacyLink::initDialog()
{
    return made().initDialog();
}

int ProgramTaskSettings::LegacyLink::runModal()
{
    return made().runModal();
}

void ProgramTaskSettings::LegacyLink::setOneClickButtons(const std::vector<QWidget*>& buttons, int count)
{
    if (m_owner.m_parts) {
        m_owner.m_parts->legacy.setOneClickButtons(buttons, count);
        return;
    }
    // Kept as guarded pointers, since a button may be destroyed before the controller is made. A
    // second early call replaces the first, so the last set wins.
    m_heldButtons.emplace(std::vector<QPointer<QWidget>>(buttons.begin(), buttons.end()), count);
    makeSoon();
}

void ProgramTaskSettings::LegacyLink::setMainButtonsToolTip()
{
    if (m_owner.m_parts)
        m_owner.m_parts->legacy.setMainButtonsToolTip();
    else
        m_toolTipsHeld = true;
    // Does nothing if the parts were there already; otherwise it arranges the making that replays
    // the held flag.
    makeSoon();
}

void ProgramTaskSettings::LegacyLink::setButtonsToolTip(const std::vector<QWidget*>& buttons)
{
    if (m_owner.m_parts)
        m_owner.m_parts->legacy.setButtonsToolTip(buttons);
    else
        m_heldRow.emplace(buttons.begin(), buttons.end());
    makeSoon();
}

namespace {
// Drops the widgets destroyed while they were held and keeps the order of the rest: of A, B and C
// with B gone, A and C are returned.
std::vector<QWidget*> stillThere(const std::vector<QPointer<QWidget>>& widgets)
{
    std::vector<QWidget*> there;
    for (const QPointer<QWidget>& widget : widgets) {
        if (widget)
            there.push_back(widget);
    }
    return there;
}
} // namespace

// Replays what was held in a fixed order: the buttons first, then their tool tips, then the
// separate row. Each held value is cleared as it is handed over, so a second call would pass
// nothing on.
void ProgramTaskSettings::LegacyLink::takeHeldButtons(oneclick::LegacyOneClickLink& made)
{
    if (m_heldButtons)
        made.setOneClickButtons(stillThere(m_heldButtons->first), m_heldButtons->second);
    m_heldButtons.reset();
    // Reads the flag and clears it in one step.
    if (std::exchange(m_toolTipsHeld, false))
        made.setMainButtonsToolTip();
    if (m_heldRow)
        made.setButtonsToolTip(stillThere(*m_heldRow));
    m_heldRow.reset();
}

oneclick::SFSContinueScan& ProgramTaskSettings::continueSheet()
{
    // Makes the parts if need be, so the pointer below is not null.
    dialog();
    return m_parts->continueSheet;
}

void ProgramTaskSettings::scanButton()
{
    dialog().scanButton();
}

bool ProgramTaskSettings::isKXButton() const
{
    return dialog().isKXButton();
}

bool ProgramTaskSettings::isPDF() const
{
    return dialog().isPDF();
}

bool ProgramTaskSettings::isVisible() const
{
    // Does not build the dialog: one that was never made counts as not visible.
    return m_parts && m_parts->dialog.isVisible();
}

void ProgramTaskSettings::setImmediateScanChk(bool on)
{
    // Setting the check does not build the dialog. Until it exists the last value is kept and
    // applied when it is made, so on followed by off ends as off.
    if (m_parts)
        m_parts->dialog.setImmediateScanChk(on);
    else
        m_immediateScan = on;
}

QWidget* ProgramTaskSettings::windowIfMade() const
{
    return m_parts ? m_parts->dialog.window() : nullptr;
}

void ProgramTaskSettings::setPDFTabSelection(int panelEvent)
{
    // Builds the dialog if it is not there yet, so the selection is not lost and needs no holding.
    dialog().setPDFTabSelection(panelEvent);
}

} // namespace core
