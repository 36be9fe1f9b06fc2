/*
 * Moves settings between the program's shared state record and a working session on which the
 * window's tabs are built. mInitDialog loads the session, snapshots the device-button settings of
 * the printers in use and notes which printer was current; ok and cancel depend on that, so it has
 * to run first. Picking another printer in the pop-up stores the old one's settings and switches
 * the shared record at once, which is why cancel must restore the snapshot and switch back. The
 * scanner selector runs as a separate process, and its result goes through the pop-up path while a
 * snapshot exists, or straight to the shared record otherwise.
 */
#include "preferences/mfpApplPrefDelegate.h"

#include "core/alerts/Alerts.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/PathChecks.h"
#include "core/settings/PrinterSettings.h"
#include "core/settings/StateStore.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/FileUtil.h"
#include "platform/fundora/Strings.h"
#include "platform/kickora/Kickora.h"
#include "platform/setora/ModelDescription.h"
#include "platform/setora/PreferenceManager.h"

#include <QFileInfo>
#include <QProcess>
#include <algorithm>

namespace preferences {

// ok clears this only once its checks have passed, so a refused OK or a Cancel leaves the value of
// the previous run.
std::uint8_t changePrinter = 0;

// m_session is declared ahead of the tabs, so it exists when they are built from it, but its host
// and program are filled in only in the body: the tab constructors cannot rely on them.
mfpApplPrefDelegate::mfpApplPrefDelegate(PrefHost host, PrefProgram& program, QObject* parent)
    : QObject(parent)
    , m_basic(m_session)
    , m_button(m_session)
    , m_links(m_session)
{
    m_session.host = std::move(host);
    m_session.program = &program;
    // The other methods use global without a null test, so a host that brings no state record gets
    // the program-wide one.
    if (!m_session.host.global)
        m_session.host.global = &core::gMFPGlobal;
    m_session.fileNames.load(m_session.host.prefs);
    // ok stores this check box even for a printer without the link tab, where fillLinkTab does not
    // run, so it has to start from the stored value.
    m_links.closeMainCheck.checked = closeMainStored();
    m_linkObserver =
        platform::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("MFPLinkButtonChanged"), nullptr,
            [this](const platform::Notification& notification) { changeLinkButton(notification.userInfo); });
}

mfpApplPrefDelegate::~mfpApplPrefDelegate()
{
    // The observer's callback captures this, so it must be gone before the object is.
    platform::NotificationCenter::defaultCenter().removeObserver(m_linkObserver);
}

bool mfpApplPrefDelegate::isSFSPrinter() const
{
    // Without a model database printerButtonNum answers 2, so a missing database counts as no SFS
    // printer and hides the link tab.
    return printerButtonNum() != 2;
}

int mfpApplPrefDelegate::printerButtonNum() const
{
    const platform::ModelDescription* database = m_session.host.global->modelDesc;
    return database ? database->isSFS() : 2;
}

bool mfpApplPrefDelegate::closeMainStored() const
{
    // Without preferences the answer is false; any stored number other than 0 counts as on.
    return m_session.host.prefs && m_session.host.prefs->prefObjectForKey(LinkTab::closeMainKey()).toInt() != 0;
}

bool mfpApplPrefDelegate::mInitDialog()
{
    core::MFPGlobal& global = *m_session.host.global;
    m_session.links = global.linkSetting;
    // Taken before the tabs can change anything. Its existence also tells followScannerSelection,
    // through hasSavedCopy, that the window is open.
    mSetTemporaryScanPref();
    m_basic.mInitBaseSettingTab();
    // Cleared first so that nothing from an earlier opening remains if no printer settings are
    // there to load.
    m_session.pushScanPref = core::PushScanPref {};
    if (m_session.host.printerSettings)
        m_session.host.printerSettings->mGetCurrentPushScanPref(m_session.pushScanPref, global.currentPrinterName);
    // A stored file name joins a path later: one that fails the name rules is not kept.
    for (auto& records : m_session.pushScanPref.pushScanInfo) {
        for (core::ScanActionInfo& record : records) {
            // An empty name stays empty; only a name that is present and refused becomes IMG.
            if (!record.fileName.empty() && !IsUsableStoredFileName(record.fileName.toQString()))
                record.fileName = QStringLiteral("IMG");
        }
    }
    m_button.highSpeedCrop.checked = m_session.pushScanPref.highSpeedCrop != 0;
    // Has to follow the loading above, because the button tab's visibility is read from the loaded
    // pushScanEnable. The scan types are then corrected before the button tab is filled from them.
    mInitTabView();
    mInitScanTypes();
    if (pushScanEnabled())
        m_button.mInitPushButtonSettingTab();
    if (m_showLinkTab)
        fillLinkTab();
    mCurrentTabIndex = 0;
    // The printer to which cancel returns, and against which ok decides whether the printer
    // changed.
    mFirstPrinterName = global.currentPrinterName;
    mFirstDatabaseName = global.currentDBFileName;
    return true;
}

void mfpApplPrefDelegate::fillLinkTab()
{
    const std::vector<int> offered = m_session.program->oneClickTabButtons();
    m_links.mInitSFSSettingTab(offered, printerButtonNum(), closeMainStored());
}

void mfpApplPrefDelegate::mSetTemporaryScanPref()
{
    // emplace discards any older snapshot and starts with an empty list.
    m_saved.emplace();
    for (const core::PrinterPrefRecord& record : m_session.host.global->usedPrinterPrefs())
        m_saved->push_back({record.printerName, record.macAddress, record.pushScanPref});
}

void mfpApplPrefDelegate::mRestorePushScanPref()
{
    if (m_saved) {
        core::MFPGlobal& global = *m_session.host.global;
        const std::size_t used = global.usedPrinterPrefs().size();
        for (std::size_t i = 0; i < used; ++i) {
            core::PrinterPrefRecord& record = global.printerPrefs[i];
            if (!record.valid)
                continue;
            // Records are matched by printer name and address, not by position, because
            // mAct_PrinterPop reads the table in again while the window is open. A record without
            // a match keeps its present settings.
            for (const SavedPushScanPref& saved : *m_saved) {
                if (platform::mfp_Str_PStrEqual(saved.printerName, record.printerName, 1) &&
                    platform::mfp_Str_PStrEqual(saved.macAddress, record.macAddress, 1))
                    record.pushScanPref = saved.pushScanPref;
            }
        }
    }
    // Dropping the snapshot marks the window as closed for followScannerSelection. Reading the
    // file names again then discards names edited in the session.
    m_saved.reset();
    m_session.fileNames.load(m_session.host.prefs);
}

void mfpApplPrefDelegate::mInitTabView()
{
    // One flag comes from the model database and the other from the loaded push-scan settings, so
    // both must already belong to the printer being shown.
    m_showLinkTab = isSFSPrinter();
    m_showButtonTab = pushScanEnabled();
}

// An operation keeps its document type while the tab still offers it; only a
// type the printer no longer offers falls back to the database's default.
void mfpApplPrefDelegate::mInitScanTypes()
{
    const platform::ModelDescription* database = m_session.host.global->modelDesc;
    if (!database)
        return;
    for (int operation = 0; operation <= core::kFilmPushOperation; ++operation) {
        core::ScanPref& scan = m_session.pushScanPref.pushScanInfo[0][std::size_t(operation)].scanInfo;
        int defaultType = -1;
        const std::vector<int> offered = OfferedDocumentTypes(*database, operation, &defaultType);
        // A default still at -1 means the database named none, and the stored type is then left
        // alone. For example, with types 0 and 1 offered and default 1, a stored 0 stays while a
        // stored 3 becomes 1.
        if (defaultType < 0 || std::find(offered.begin(), offered.end(), scan.sheetType) != offered.end())
            continue;
        // The clamp keeps a default from the database within the known sheet types.
        scan.sheetType = std::clamp(defaultType, 0, core::kNumSheetTypes - 1);
    }
}

bool mfpApplPrefDelegate::ok()
{
    // Whatever the OK stores reaches the file in one write.
    const platform::PreferenceManager::ChangeBatch batch(m_session.host.prefs);
    core::MFPGlobal& global = *m_session.host.global;
    // Remembered before mChangePrinter can reload the identifiers, for the comparison near the
    // end.
    const std::int32_t memCardCount = global.numMemCardProductIDs;
    // The checks that can refuse stand ahead of the first change to the state record, so returning
    // false leaves the window open with nothing half stored.
    if (!core::mfp_Util_ValidateFilePathLen(m_session.newDestDir)) {
        core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR13_MSG_1"), {}, m_session.panel);
        return false;
    }
    // An empty folder means none was chosen, and there is nothing to check.
    if (!m_session.newDestDir.isEmpty() && !core::mfp_Util_CheckFilePath(m_session.newDestDir, true, m_session.panel))
        return false;
    if (pushScanEnabled()) {
        const bool autoSave = m_button.current().autoSave != 0;
        // The save path matters only when the current operation saves automatically; otherwise it
        // is not checked.
        if (autoSave && !m_button.mCheckSavePath())
            return false;
        m_button.mSaveFileNames(!autoSave);
    }

    changePrinter = 0;
    platform::Str255 chosenPrinter = global.currentPrinterName;
    if (const auto printer = m_basic.selectedPrinter()) {
        chosenPrinter = printer->printerName;
        // Compared with the printer at opening, not the current one: the pop-up may have switched
        // the shared record already, and the caller must still learn of the change.
        if (!platform::mfp_Str_PStrEqual(printer->printerName, mFirstPrinterName, 1) ||
            !platform::mfp_Str_PStrEqual(printer->dbFileName, mFirstDatabaseName, 1)) {
            mChangePrinter(printer->printerName, printer->dbFileName);
            changePrinter = 1;
        }
    }

    platform::GeneralPref pref;
    // Read first so that the fields not set below keep their stored values when the record is
    // written back.
    if (m_session.host.prefs)
        m_session.host.prefs->getPref(pref);
    if (platform::Kickora* launcher = global.launcher) {
        if (const auto& working = m_basic.workingMailList()) {
            // The launcher receives a copy of the working list, and only if the copy could be
            // made.
            if (auto copy = launcher->copyMailApplInfo(&*working))
                launcher->setNewMailApplH(*copy, m_basic.mailApplEntry());
        }
        // Asked after the new list was handed over, so the choice is kept only if the launcher now
        // has a list; -1 stands for no choice.
        pref.mailApplication = launcher->mailApplH() ? m_basic.chosenMailApplication() : -1;
    } else {
        pref.mailApplication = -1;
    }
    // mChangePrinter has run by now, so this asks about the chosen printer. Where it has no
    // network drive, the loaded value stays instead of the check box's.
    if (global.modelDesc && global.modelDesc->isNetworkDriveAvailable())
        m_session.pushScanPref.highSpeedCrop = m_button.highSpeedCrop.checked ? 1 : 0;
    if (isSFSPrinter()) {
        m_links.reloadSfsSetting();
        Q_EMIT linkButtonsReset();
        // Link types count from 1 but the array from 0, and stored buttons also count from 0. Link
        // type 4 reads links[3]; a stored 0 is sent as button 1, and a stored 8 as 9, meaning
        // none.
        for (int linkType = 1; linkType <= 4; ++linkType)
            Q_EMIT linkButtonSet(m_session.links[std::size_t(linkType - 1)] + 1, linkType);
        m_links.announceLinks();
        global.linkSetting = m_session.links;
    }
    if (!m_session.newTempDir.isEmpty()) {
        platform::DirInfo tempDir;
        // If the folder cannot be resolved, the previous temporary folder stays in use.
        if (platform::mfp_File_MakeDirInfo(platform::FSSpec::fromPath(m_session.newTempDir), false, tempDir) ==
            platform::noErr)
            global.scanTempDir = tempDir;
    }
    if (m_session.host.prefs)
        m_session.host.prefs->setPref(pref);
    // Stored under the chosen printer's name before writePref, so that the written state record
    // includes it.
    if (m_session.host.printerSettings)
        m_session.host.printerSettings->mSetCurrentPushScanPref(m_session.pushScanPref, chosenPrinter);
    if (m_session.host.prefs)
        core::writePref(*m_session.host.prefs, global);

    if (global.numMemCardProductIDs != memCardCount) {
        // Both slots are reset before the signal, so a receiver that binds the card again does not
        // find the old indexes.
        global.memCardSlot[0].slotIndex = -1;
        global.memCardSlot[1].slotIndex = -1;
        Q_EMIT memCardIdentifiersChanged();
    }
    Q_EMIT printerChanged();
    // The new settings are now final, so there is nothing left to restore.
    m_saved.reset();
    if (m_session.host.prefs)
        m_session.host.prefs->setPrefObject(m_links.closeMainCheck.checked ? 1 : 0, LinkTab::closeMainKey());
    return true;
}

void mfpApplPrefDelegate::cancel()
{
    // Settings go back before the printer does, so that receivers of printerSwitched meet the
    // restored records.
    mRestorePushScanPref();
    if (const auto printer = m_basic.selectedPrinter()) {
        if (!platform::mfp_Str_PStrEqual(printer->printerName, mFirstPrinterName, 1) ||
            !platform::mfp_Str_PStrEqual(printer->dbFileName, mFirstDatabaseName, 1))
            mChangePrinter(mFirstPrinterName, mFirstDatabaseName);
    }
}

QString mfpApplPrefDelegate::mGetSelectedDir() const
{
    // canonicalFilePath is empty for a folder that does not exist; the path is then returned as it
    // was chosen.
    const QString canonical = QFileInfo(m_session.newDestDir).canonicalFilePath();
    return canonical.isEmpty() ? m_session.newDestDir : canonical;
}

void mfpApplPrefDelegate::mAct_PrinterPop(int position)
{
    core::MFPGlobal& global = *m_session.host.global;
    // Relies on curPrinterName still naming the old printer, so it may be used only before that is
    // updated below.
    const auto backToShownPrinter = [this] {
        m_basic.printerPopup.selected = m_basic.printerPopup.indexOfTitle(m_basic.curPrinterName);
    };
    // The pop-up and the printer list are both tested, since the position indexes each of them.
    if (!m_basic.printerPopup.has(position) || position >= int(m_basic.printers.size()))
        return;
    if (pushScanEnabled()) {
        const bool autoSave = m_button.current().autoSave != 0;
        if (autoSave && !m_button.mCheckSavePath()) {
            backToShownPrinter();
            return;
        }
        m_button.mSaveFileNames(!autoSave);
    }
    // currentPrinterName still names the printer being left, so its edits are filed under the
    // right name before the session is overwritten.
    if (m_session.host.printerSettings)
        m_session.host.printerSettings->mSetCurrentPushScanPref(m_session.pushScanPref, global.currentPrinterName);
    if (m_session.host.prefs)
        core::writePref(*m_session.host.prefs, global);

    const PrinterChoice chosen = m_basic.printers[std::size_t(position)];
    std::array<platform::DBApplInfo, platform::ModelDescription::kNumDBApplications> applications {};
    // The last step that can fail comes before the switch: on an error the pop-up returns to the
    // old printer, which stays current.
    if (!global.modelDesc ||
        global.modelDesc->getApplicationListFromDBFile(chosen.dbFileName, chosen.printerName, applications) !=
            platform::noErr) {
        backToShownPrinter();
        return;
    }
    m_basic.printerPopup.selected = position;
    m_basic.curPrinterName = m_basic.printerPopup.selectedTitle();
    // Only the per-printer table and the links come back from the file: the
    // rest of the state record is live.
    if (m_session.host.prefs)
        core::readPrinterPrefs(*m_session.host.prefs, global);
    m_session.links = global.linkSetting;
    m_basic.setUpApplItemsFromDatabase(applications);

    // Loaded by the chosen name, because the state record names the old printer until
    // mChangePrinter runs.
    m_session.pushScanPref = core::PushScanPref {};
    if (m_session.host.printerSettings)
        m_session.host.printerSettings->mGetCurrentPushScanPref(m_session.pushScanPref, chosen.printerName);
    mChangePrinter(chosen.printerName, chosen.dbFileName);
    m_button.highSpeedCrop.checked = m_session.pushScanPref.highSpeedCrop != 0;
    // Needs both the new settings and the new database, hence its place after mChangePrinter.
    mInitTabView();
    if (pushScanEnabled())
        m_button.mInitPushButtonSettingTab();
    if (m_showLinkTab)
        fillLinkTab();
    m_basic.scannerSelectorButton.visible = global.modelDesc && global.modelDesc->isNetworkDriveAvailable();
}

// Changes the state record in memory only; a caller that wants the switch kept has to write it.
// Without a database the names change, but the model name and card identifiers stay as they were.
void mfpApplPrefDelegate::mChangePrinter(const platform::Str255& printerName, const platform::Str255& databaseName)
{
    core::MFPGlobal& global = *m_session.host.global;
    global.currentPrinterName = printerName;
    global.currentDBFileName = databaseName;
    if (platform::ModelDescription* database = global.modelDesc) {
        // The database must be moved to the new printer first, as the two queries below answer for
        // the printer it is set to.
        database->setDatabaseByPrinterName(printerName, databaseName);
        database->getModelName(global.currentModelName);
        global.numMemCardProductIDs = database->getMemCardProductIDList(global.memCardProductIDs);
    }
    Q_EMIT printerSwitched();
}

void mfpApplPrefDelegate::mAct_LaunchScannerSelector()
{
    platform::ModelDescription* database = m_session.host.global->modelDesc;
    const QString path = database ? database->getScannerSelectorPath() : QString();
    // m_selector is a QPointer and turns null once the process object is deleted, so a finished
    // run does not block a new one.
    if (m_selector && m_selector->state() != QProcess::NotRunning)
        return; // its window is up already
    if (path.isEmpty()) {
        core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR7_MSG_2"));
        return;
    }
    auto* selector = new QProcess(this);
    selector->setProcessChannelMode(QProcess::ForwardedChannels);
    connect(selector, &QProcess::finished, this, [this, selector](int exitCode, QProcess::ExitStatus status) {
        // The object is still emitting its own signal here, so its deletion waits for the event
        // loop.
        selector->deleteLater();
        // A crash or a non-zero exit code leaves the current printer alone.
        if (status == QProcess::NormalExit && exitCode == 0)
            followScannerSelection();
    });
    // A non-empty path can only have come from a database, so database is not null here.
    selector->start(path, {QStringLiteral("--record"), QString::fromStdString(database->scanSelectFile().string())});
    if (!selector->waitForStarted()) {
        // A process that failed to start does not emit finished, so the handler above would not
        // free it.
        delete selector;
        core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR7_MSG_2"));
        return;
    }
    m_selector = selector;
}

void mfpApplPrefDelegate::followScannerSelection()
{
    core::MFPGlobal& global = *m_session.host.global;
    platform::Str255 printerName;
    platform::Str255 dbFileName;
    if (!global.modelDesc ||
        global.modelDesc->getPrinterNameByScanSelectPlist(printerName, dbFileName) != platform::noErr)
        return;
    // A snapshot means the window is open: the choice goes through the pop-up, so that OK or
    // Cancel still decides on it.
    if (hasSavedCopy()) {
        const auto chosen = std::find_if(m_basic.printers.begin(), m_basic.printers.end(),
            [&](const PrinterChoice& p) { return p.printerName == printerName && p.dbFileName == dbFileName; });
        // A printer missing from the window's list cannot be selected, and the choice is dropped.
        if (chosen == m_basic.printers.end())
            return;
        const int position = int(chosen - m_basic.printers.begin());
        if (position != m_basic.printerPopup.selected)
            mAct_PrinterPop(position);
        Q_EMIT modelsChanged();
        return;
    }
    if (printerName == global.currentPrinterName && dbFileName == global.currentDBFileName)
        return;
    // With the window closed no OK will follow, so the switch is written at once and then
    // announced.
    mChangePrinter(printerName, dbFileName);
    if (m_session.host.prefs)
        core::writePref(*m_session.host.prefs, global);
    Q_EMIT printerChanged();
    Q_EMIT mainMenuTabsOutdated();
}

void mfpApplPrefDelegate::changeLinkButton(const QVariantMap& info)
{
    // Passes both the session and the shared links, as a link can be made on the main menu while
    // this window holds its own working links.
    LinkTab::changeLinkButton(info, &m_session, m_session.host.global->linkSetting);
}

} // namespace preferences
