/*
 * Keeps the state shown on the device-button tab in step with the stored record of the selected
 * push-scan operation. Opening the tab lists the enabled operations, and selecting one fills the
 * file, application and scan areas from its record. Later choices are checked against the PICT
 * limit and the linked application, then either written straight into that record or taken back in
 * the pop-up. Pop-up positions are not stored values in general, so parallel lists translate them.
 * current() follows the selected operation, so names and settings of the old operation must be
 * saved before the selection moves.
 */
#include "preferences/DeviceButtonTab.h"

#include "core/alerts/Alerts.h"
#include "core/alerts/MessageDlg.h"
#include "core/settings/FileNaming.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/PathChecks.h"
#include "core/settings/SaveFolders.h"
#include "core/settings/Titles.h"
#include "dialogs/mfpJPEGSettingDlogDelegate.h"
#include "dialogs/mfpPDFSettingDlogDelegate.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/FileUtil.h"
#include "platform/kickora/Kickora.h"
#include "preferences/FileKinds.h"

#include <QApplication>
#include <QCoreApplication>
#include <algorithm>

namespace preferences {

namespace {

using platform::FourCharCode;
using platform::LocalizedString;

// The application with this creator code gets the extra conditions in chkLinkJpeg and chkAppLink.
constexpr platform::OSType kDiscLabelCreator = FourCharCode("ZWTA");
// An entry with this code takes its name from the program itself instead of the launcher.
constexpr platform::OSType kOwnCreator = FourCharCode("mfpA");
// Position of the last entry of the mail size pop-up, which leaves the size unchanged. Positions 0
// to 2 reduce it, so the order of titles in mSetLimitSizePop must match.
constexpr int kNoReductionPosition = 3;

} // namespace

// Order in which operations appear in the pop-up. It puts operations of one kind together: 8, 4, 0
// are kind 0, then 9, 5, 1 kind 1, and so on, with 12 at the end. Each number from 0 to 12 occurs
// once.
const std::array<int, 13>& DeviceButtonTab::operationOrder()
{
    static const std::array<int, 13> order {8, 4, 0, 9, 5, 1, 10, 6, 2, 11, 7, 3, 12};
    return order;
}

// Operations repeat in groups of four, so the remainder gives the kind: 2, 6 and 10 are all kind
// 2, the mail kind, and 3, 7 and 11 the application kind. Film is handled first because it shares
// the save column of kind 0 whatever its number.
int DeviceButtonTab::operationKind(int operation)
{
    return operation == core::kFilmPushOperation ? 0 : operation % 4;
}

// Gives the menu title for a file type code. Codes are four characters long, so plain PDF is
// written with a trailing space. An unknown code gives an empty string.
QString DeviceButtonTab::mGetFileTypeString(platform::OSType code)
{
    if (code == FourCharCode("JPEG"))
        return LocalizedString(QStringLiteral("IDS_DLG6_MSG_2"));
    if (code == FourCharCode("TIFF"))
        return LocalizedString(QStringLiteral("IDS_KEEP1_MSG_10"));
    if (code == FourCharCode("PICT"))
        return LocalizedString(QStringLiteral("IDS_KEEP1_MSG_14"));
    if (code == FourCharCode("PDF "))
        return LocalizedString(QStringLiteral("IDS_KEEP1_MSG_11"));
    if (code == FourCharCode("PDFM"))
        return LocalizedString(QStringLiteral("IDS_KEEP1_MSG_12"));
    return QString();
}

DeviceButtonTab::DeviceButtonTab(PrefSession& session)
    : m_session(session)
{
}

// A stored number out of range counts as operation 0, so the result can index the record array
// directly.
int DeviceButtonTab::currentOperation() const
{
    const int operation = m_session.pushScanPref.curPushScanOperationID[0];
    return operation >= 0 && operation < core::kNumPushOperations ? operation : 0;
}

// Gives the live record of the selected operation, not a copy: what the handlers write here is the
// stored setting. The same call means another record as soon as curPushScanOperationID changes.
core::ScanActionInfo& DeviceButtonTab::current()
{
    return m_session.pushScanPref.pushScanInfo[0][std::size_t(currentOperation())];
}

core::ScanTypeInfo& DeviceButtonTab::currentTypeInfo()
{
    core::ScanPref& scan = current().scanInfo;
    return scan.typeInfo[std::size_t(ValidSheetType(scan.sheetType))];
}

// Fills the whole tab when it opens: the list of enabled operations, the high-speed box, then both
// areas for the selected operation.
void DeviceButtonTab::mInitPushButtonSettingTab()
{
    eventPopup.clear();
    pushScanPopToBtnEvent.clear();
    eventPopup.toolTip = LocalizedString(QStringLiteral("IDS_SET3_MSG_1"));
    // Indexed by operation number, not by position in the pop-up. Operation 8 comes first in the
    // list but takes the ninth title here.
    static const std::array<const char*, 13> titles {"IDS_SET1_MSG_42", "IDS_SET1_MSG_43", "IDS_SET1_MSG_44",
        "IDS_SET1_MSG_45", "IDS_SET1_MSG_461", "IDS_SET1_MSG_463", "IDS_SET1_MSG_465", "IDS_SET1_MSG_467",
        "IDS_SET1_MSG_462", "IDS_SET1_MSG_464", "IDS_SET1_MSG_466", "IDS_SET1_MSG_468", "IDS_SET1_MSG_46"};
    const auto& records = m_session.pushScanPref.pushScanInfo[0];
    for (const int operation : operationOrder()) {
        if (records[std::size_t(operation)].enable != 1)
            continue;
        eventPopup.add(LocalizedString(QLatin1String(titles[std::size_t(operation)])));
        pushScanPopToBtnEvent.push_back(operation);
    }

    // Must be settled before mInitScanSetting below, which picks the resolution list by this tick.
    highSpeedCrop.visible = m_session.pushScanPref.numHighSpeedCrops >= 1;
    if (highSpeedCrop.visible)
        highSpeedCrop.checked = m_session.pushScanPref.highSpeedCrop != 0;

    // The stored operation is shown again while it is listed (so that OK without a
    // change stores what was there), else the first listed one.
    const int stored = m_session.pushScanPref.curPushScanOperationID[0];
    const auto listed = std::find(pushScanPopToBtnEvent.begin(), pushScanPopToBtnEvent.end(), stored);
    // With operations 4, 0 and 1 listed and 1 stored, position 2 is selected; with 9 stored,
    // position 0 is selected and operation 4 is stored instead. An empty list selects nothing and
    // stores 0.
    eventPopup.selected = listed != pushScanPopToBtnEvent.end() ? int(listed - pushScanPopToBtnEvent.begin())
        : eventPopup.count() > 0                                ? 0
                                                                : -1;
    m_session.pushScanPref.curPushScanOperationID[0] =
        eventPopup.selected >= 0 ? pushScanPopToBtnEvent[std::size_t(eventPopup.selected)] : 0;
    mInitOperationSetting(currentOperation());
    mInitScanSetting(currentOperation());
}

// Moves the tab to another operation after putting away the file names of the one shown. Returns
// false, with the selection unchanged, if the position is not listed or if the operation shown
// saves automatically and its file name is refused.
bool DeviceButtonTab::mAct_SelectBtnEventPop(int position)
{
    if (position < 0 || position >= int(pushScanPopToBtnEvent.size()))
        return false;
    const int shown = currentOperation();
    if (current().autoSave && !mCheckSavePath()) {
        // The pop-up may already show the new choice, so the operation still in force is looked up
        // and selected again.
        for (std::size_t i = 0; i < pushScanPopToBtnEvent.size(); ++i) {
            if (pushScanPopToBtnEvent[i] == shown)
                eventPopup.selected = int(i);
        }
        return false;
    }
    // Names are stored under the old operation while its number is still the current one.
    // mGetFileNameList also moves the typed name to the front of the combo, so the next line finds
    // it as entry 0.
    m_session.fileNames.setNamesFor(shown, mGetFileNameList());
    current().fileName = nameCombo.has(0) ? nameCombo.items[0].title : QString();
    // From here on current() is the new record, and the two calls below read from it.
    m_session.pushScanPref.curPushScanOperationID[0] = pushScanPopToBtnEvent[std::size_t(position)];
    eventPopup.selected = position;
    mInitOperationSetting(currentOperation());
    mInitScanSetting(currentOperation());
    return true;
}

// Every operation gets the area of its own kind, from its own record: the
// save column for saving, PDF and film, the mail column, the application column.
void DeviceButtonTab::mInitOperationSetting(int operation)
{
    if (operation < 0 || operation >= core::kNumPushOperations)
        return;
    core::ScanActionInfo& record = m_session.pushScanPref.pushScanInfo[0][std::size_t(operation)];
    const int kind = operationKind(operation);

    operationTitle.text = LocalizedString(QStringLiteral("IDS_SET1_MSG_23"));
    settingsButton.visible = true;
    settingsButton.title = LocalizedString(QStringLiteral("IDS_ONECLICK_DLG_MSG_80"));
    settingsButton.toolTip = LocalizedString(QStringLiteral("IDS_ORVEX_MSG_90"));
    // Mail and application operations have no choice of save mode on the tab, so automatic saving
    // is forced in the record itself.
    if (kind == 2 || kind == 3)
        record.autoSave = 1;
    saveModeRow = record.autoSave ? 0 : 1;
    saveModeSpacing = 118;
    saveModeVisible = kind < 2;
    fileSettingsY = kind == 3 ? 95 : 68;

    appTitle.visible = appHeading.visible = appPopup.visible = kind >= 2;
    mailLimitTitle.visible = mailSizePopup.visible = kind == 2;
    if (kind == 2) {
        appTitle.text = LocalizedString(QStringLiteral("IDS_SET1_MSG_49"));
        appHeading.text = LocalizedString(QStringLiteral("IDS_SET1_MSG_33"));
        appPopup.toolTip = LocalizedString(QStringLiteral("IDS_SET3_MSG_6"));
        mailLimitTitle.text = LocalizedString(QStringLiteral("IDS_ONECLICK_DLG_MSG_39"));
        // The application list may correct curApplicationID in the record. It therefore comes
        // before mGetSupportTypes, whose check of the file type depends on the linked application.
        fillMailApplications(record);
        mSetLimitSizePop(record);
    } else if (kind == 3) {
        appTitle.text = LocalizedString(QStringLiteral("IDS_SET1_MSG_39"));
        appHeading.text = LocalizedString(QStringLiteral("IDS_SET1_MSG_38"));
        appPopup.toolTip = LocalizedString(QStringLiteral("IDS_SET3_MSG_6"));
        fillApplications(record);
    }

    static const std::array<const char*, 3> labels {"IDS_SET1_MSG_240", "IDS_SET1_MSG_241", "IDS_SET1_MSG_242"};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        fileLabels[i].text = LocalizedString(QLatin1String(labels[i]));
        fileLabels[i].visible = true;
    }
    // This and the name, file type and folder steps work on current() rather than on the record
    // above, so the operation passed in must be the selected one.
    showDestination();
    mInitSaveName();
    todayCheck.checked = record.makeTodayDir != 0;
    todayCheck.title = LocalizedString(QStringLiteral("IDS_KEEP1_MSG_16"));
    todayCheck.toolTip = LocalizedString(QStringLiteral("IDS_ORVEX_MSG_85"));
    referButton.title = LocalizedString(QStringLiteral("IDS_PREFERNCE_MSG_13"));
    referButton.toolTip = LocalizedString(QStringLiteral("IDS_ORVEX_MSG_91"));
    mGetSupportTypes(record);
    // Comes after mGetSupportTypes for two reasons: it reads the selected file type, and in ask
    // mode it has to switch off the settings button that choosing a file type may have enabled.
    mSetManualSaveMode(kind < 2 ? !record.autoSave : false);
}

// Lists the mail applications known to the launcher, followed by an entry for none. The map holds
// the index in the launcher's list, and -1 for none: two applications give 0, 1, -1.
void DeviceButtonTab::fillMailApplications(core::ScanActionInfo& record)
{
    appPopup.clear();
    kindPopIndex2AppOSType.clear();
    platform::Kickora* launcher = m_session.host.global->launcher;
    if (launcher) {
        // The launcher's list is brought up to date before it is read, so the indexes below refer
        // to the new list.
        launcher->updateMailApplInfo(m_session.host.global->modelDesc);
        if (const platform::MailApplList* list = launcher->mailApplH()) {
            for (std::size_t i = 0; i < list->size(); ++i) {
                const platform::MailApplEntry& entry = (*list)[i];
                platform::Str255 name;
                core::mfp_Util_GetDisplatNameFromFS(entry.file, name);
                const int position = appPopup.add(name.toQString());
                kindPopIndex2AppOSType.push_back(int(i));
                // An application that is not marked preselectable still appears in the list, but a
                // stored choice of it is not restored.
                if (entry.preselectable && int(i) == record.curApplicationID)
                    appPopup.selected = position;
            }
        }
    }
    const int none = appPopup.add(LocalizedString(QStringLiteral("IDS_CUSTOM1_MSG_9")));
    kindPopIndex2AppOSType.push_back(-1);
    // If the stored application is gone or may not be preselected, the record is changed to -1 as
    // well, so it agrees with the entry shown.
    if (record.curApplicationID == -1 || appPopup.selected < 0) {
        appPopup.selected = none;
        record.curApplicationID = -1;
    }
    currentOPAppPopIndex = appPopup.selected;
}

// Lists the applications of the record that can be found. Those missing are left out, so a
// position is not the slot number: with slot 1 missing, positions 0 and 1 map to slots 0 and 2.
void DeviceButtonTab::fillApplications(core::ScanActionInfo& record)
{
    appPopup.clear();
    kindPopIndex2AppOSType.clear();
    const bool validCurrent = record.curApplicationID >= 0 && record.curApplicationID < core::kNumApplications;
    // The stored application is matched by creator code. An invalid index gives 0, which cannot
    // match, because the loop ends at the first zero entry.
    const platform::OSType wanted = validCurrent ? record.applicationList[std::size_t(record.curApplicationID)] : 0;
    platform::Kickora* launcher = m_session.host.global->launcher;
    for (int slot = 0; slot < core::kNumApplications; ++slot) {
        const platform::OSType creator = record.applicationList[std::size_t(slot)];
        if (creator == 0)
            break;
        QString name;
        if (creator == kOwnCreator) {
            name = m_session.program->ownApplicationName();
            if (name.isEmpty())
                continue;
        } else {
            platform::ApplInfo info;
            if (!launcher || !launcher->getApplInfoByCreator(creator, &info))
                continue;
            name = launcher->getLaunchAppl_Code2InstallName(launcher->getPurposeIDFromCreator(info.creator));
        }
        const int position = appPopup.add(name);
        kindPopIndex2AppOSType.push_back(slot);
        if (creator == wanted && appPopup.selected < 0)
            appPopup.selected = position;
    }
    // Without a match the record goes back to slot 0, but the pop-up selects an entry only if slot
    // 0 is really the first one listed. Otherwise it stays without a selection.
    if (appPopup.selected < 0) {
        record.curApplicationID = 0;
        if (!kindPopIndex2AppOSType.empty() && kindPopIndex2AppOSType[0] == 0)
            appPopup.selected = 0;
    }
    currentOPAppPopIndex = appPopup.selected;
}

// Switches between automatic saving, row 0, and asking each time. Turning automatic saving on can
// run into the PICT limit; then the record goes back to asking at once, and the row follows a
// moment later.
void DeviceButtonTab::mAct_OPChangeRadioBtn(int row)
{
    core::ScanActionInfo& record = current();
    // Written before the check because mCheckPictLimit passes everything while autoSave is off.
    // Choosing to ask is thus never refused.
    record.autoSave = row == 0 ? 1 : 0;
    saveModeRow = row;
    const core::ScanTypeInfo& type = currentTypeInfo();
    if (mCheckPictLimit(type.sheetSize, type.resolution, fileTypePopup.selected)) {
        mSetManualSaveMode(!record.autoSave);
        return;
    }
    record.autoSave = 0;
    radioFallbackPending = true;
    // Tying the timer to m_timerContext means the call is dropped if that object is destroyed
    // first, so the captured pointer is not used after the tab is gone. radioFallbackPending stays
    // true until the call has run.
    QTimer::singleShot(100, &m_timerContext, [this] { cancelRadioButton(); });
}

// Runs from the timer and not from a click, so the window is told through onChanged that the row
// has moved. The callback is optional.
void DeviceButtonTab::cancelRadioButton()
{
    radioFallbackPending = false;
    saveModeRow = 1;
    if (onChanged)
        onChanged();
}

// Greys the file area when the user is to be asked at each scan, and opens it again otherwise. The
// settings button is the exception: leaving ask mode enables it for file kinds with a settings
// dialog and leaves it as it was for the rest.
void DeviceButtonTab::mSetManualSaveMode(bool ask)
{
    for (TextModel& label : fileLabels)
        label.grey = ask;
    folderText.grey = ask;
    nameCombo.enabled = fileTypePopup.enabled = !ask;
    referButton.enabled = todayCheck.enabled = !ask;
    if (ask) {
        settingsButton.enabled = false;
        return;
    }
    const int kind = fileKindAt(fileTypePopup.selected);
    if (kind == kKindJPEG || kind == kKindPDF || kind == kKindMultiPagePDF || kind == 5)
        settingsButton.enabled = true;
}

// Shows the folder of the current record, with the day's subfolder added when that option is on.
// The result is for display; folderSpec keeps the plain folder, so the date is not stored with it.
void DeviceButtonTab::showDestination()
{
    core::ScanActionInfo& record = current();
    QString path = platform::mfp_File_MakePathNSStrFromFSSpec(record.folderSpec);
    if (path.isEmpty()) {
        // The folder has gone: show the automatic save folder, keep the record's reference.
        if (m_session.host.saveFolders)
            m_session.host.saveFolders->mResolveOrvelloDir(false);
        path = m_session.host.global->autoSaveDir.pathNSStr;
    }
    if (record.makeTodayDir)
        path = platform::mfp_File_MakePathTodaySubDir(0, path);
    folderText.text = path;
    folderText.toolTip = path;
}

// Takes over a folder picked by the user. If the path check fails, the record and the text shown
// stay as they were and the result is false.
bool DeviceButtonTab::mAct_ReferButton(const QString& chosenFolder)
{
    if (!core::mfp_Util_CheckFilePath(chosenFolder, true, m_session.panel))
        return false;
    current().folderSpec = platform::FSSpec::fromPath(chosenFolder);
    showDestination();
    return true;
}

void DeviceButtonTab::mAct_SaveTodayFolderChk(bool on)
{
    // The record is changed first because showDestination reads the option from there.
    current().makeTodayDir = on ? 1 : 0;
    todayCheck.checked = on;
    showDestination();
}

// Checks the typed file name against the destination and shows the reason if it is refused.
// Callers must stop on false; the request for focus takes the user back to the name field.
bool DeviceButtonTab::mCheckSavePath()
{
    const auto refusal = CheckTypedFileName(nameText, m_session.newDestDir);
    if (!refusal)
        return true;
    // A refusal without an argument is shown by its key alone. With one, the text has a place to
    // fill, so it is looked up and completed here.
    if (refusal->argument.isEmpty())
        core::mfp_Alert_StdOkAlert_ResStr(2, refusal->key, {}, m_session.panel);
    else
        core::mfp_Alert_StdOkAlert_NSStr(2, LocalizedString(refusal->key).arg(refusal->argument), {}, m_session.panel);
    nameFocusRequested = true;
    return false;
}

// Loads the name history of the current operation and takes its first entry as the text, so the
// order of the history decides what is proposed.
void DeviceButtonTab::mInitSaveName()
{
    nameCombo.clear();
    nameCombo.toolTip = LocalizedString(QStringLiteral("IDS_ORVEX_MSG_83"));
    for (const QString& name : m_session.fileNames.namesFor(currentOperation()))
        nameCombo.add(name);
    nameCombo.selected = nameCombo.count() > 0 ? 0 : -1;
    nameText = nameCombo.selectedTitle();
}

// Returns the names with the typed one at the front. It is more than a getter: the combo is
// rebuilt in the same order, and callers rely on entry 0 being the typed name afterwards.
QStringList DeviceButtonTab::mGetFileNameList()
{
    QStringList names;
    for (const uikit::PopupItem& item : nameCombo.items)
        names.append(item.title);
    names = FileNameHistory::withTypedFirst(names, nameText);
    nameCombo.items.clear();
    for (const QString& name : names)
        nameCombo.add(name);
    nameCombo.selected = 0;
    return names;
}

// Puts the names into the preferences. With ask set, the typed name is not added to the history,
// though the history already collected is still stored. The record then takes the first entry as
// its file name.
void DeviceButtonTab::mSaveFileNames(bool ask)
{
    if (!ask)
        m_session.fileNames.setNamesFor(currentOperation(), mGetFileNameList());
    m_session.fileNames.store(m_session.host.prefs);
    if (nameCombo.has(0))
        current().fileName = nameCombo.items[0].title;
}

// Collects the file types a record offers and, if asked, the kind now stored. Each choice carries
// its slot because positions shift when one is left out: with a multi-page PDF in slot 1 and a
// sheet type other than 3 or 4, the choices have slots 0 and 2. currentKind is written only when a
// valid kind is found, so callers set it to -1 beforehand.
std::vector<FileTypeChoice> DeviceButtonTab::mGetSupportFiles(const core::ScanActionInfo& record, int* currentKind)
{
    const int sheetType = record.scanInfo.sheetType;
    std::vector<FileTypeChoice> choices;
    for (int slot = 0; slot < 3; ++slot) {
        const platform::OSType code = record.supportFileTypes[std::size_t(slot)];
        if (code == FourCharCode("PDFM") && sheetType != 3 && sheetType != 4)
            continue;
        // The list is classified as for sheet type 3, while the stored file type below is
        // classified with the record's own sheet type.
        const int kind = FileKindOfCode(code, 3);
        if (kind >= 0)
            choices.push_back({kind, slot});
    }
    if (currentKind) {
        const int slot = IsFeederSheetType(sheetType) ? record.curSpportFileID_ADF : record.curSpportFileID;
        if (slot >= 0 && slot < core::kNumSupportFiles) {
            const int kind = FileKindOfCode(record.supportFileTypes[std::size_t(slot)], sheetType);
            if (kind >= 0)
                *currentKind = kind;
        }
    }
    return choices;
}

// Gives the file type slot for the record's sheet type, feeder or not. A slot out of range counts
// as 0, so the result can index supportFileTypes.
int DeviceButtonTab::storedFileTypeSlot(const core::ScanActionInfo& record) const
{
    const int slot = IsFeederSheetType(record.scanInfo.sheetType) ? record.curSpportFileID_ADF : record.curSpportFileID;
    return slot >= 0 && slot < core::kNumSupportFiles ? slot : 0;
}

int DeviceButtonTab::fileKindAt(int position) const
{
    return position >= 0 && position < int(extPopList.size()) ? extPopList[std::size_t(position)].kind : -1;
}

// Fills the file type pop-up and then runs the selected entry through fileTypeChosen, as if the
// user had picked it. That call sets the buttons and writes the slot to the record, so a first
// entry taken for want of a match becomes the stored one if it is allowed.
void DeviceButtonTab::mGetSupportTypes(core::ScanActionInfo& record)
{
    fileTypePopup.clear();
    fileTypePopup.toolTip = LocalizedString(QStringLiteral("IDS_ORVEX_MSG_84"));
    int currentKind = -1;
    extPopList = mGetSupportFiles(record, &currentKind);
    for (const FileTypeChoice& choice : extPopList) {
        const int position = fileTypePopup.add(mGetFileTypeString(record.supportFileTypes[std::size_t(choice.slot)]));
        if (choice.kind == currentKind && fileTypePopup.selected < 0)
            fileTypePopup.selected = position;
    }
    // These settings last when the list is empty or fileTypeChosen refuses the entry; when it
    // accepts, it sets both again.
    const bool pdf = currentKind == kKindPDF || currentKind == kKindMultiPagePDF;
    mailLimitTitle.grey = pdf;
    mailSizePopup.enabled = !pdf;
    if (fileTypePopup.selected < 0 && fileTypePopup.count() > 0)
        fileTypePopup.selected = 0;
    if (fileTypePopup.selected >= 0)
        fileTypeChosen(fileTypePopup.selected);
}

// Accepts or refuses a file type and adjusts the controls that depend on it. It is used for clicks
// and also while the tab is filled.
void DeviceButtonTab::fileTypeChosen(int position)
{
    core::ScanActionInfo& record = current();
    const core::ScanTypeInfo& type = currentTypeInfo();
    // The bounds come first because extPopList is indexed last. The two checks each show their own
    // alert, and since the chain stops at the first failure the user sees one at most.
    const bool allowed = fileTypePopup.has(position) && position < int(extPopList.size()) &&
        mCheckPictLimit(type.sheetSize, type.resolution, position) &&
        chkLinkJpeg(record.curApplicationID, extPopList[std::size_t(position)].kind);
    if (!allowed) {
        // The slot in the record was not touched, so the entry that carries it is selected again.
        const int stored = storedFileTypeSlot(record);
        for (std::size_t i = 0; i < extPopList.size(); ++i) {
            if (extPopList[i].slot == stored)
                fileTypePopup.selected = int(i);
        }
        return;
    }
    const int slot = extPopList[std::size_t(position)].slot;
    // Feeder and other sheet types remember separate slots, so a multi-page PDF chosen for the
    // feeder does not replace the choice for the glass.
    if (IsFeederSheetType(record.scanInfo.sheetType))
        record.curSpportFileID_ADF = std::int16_t(slot);
    else
        record.curSpportFileID = std::int16_t(slot);
    fileTypePopup.selected = position;
    const platform::OSType code = record.supportFileTypes[std::size_t(slot)];
    // JPEG allows both a mail size limit and the settings dialog, PDF the dialog alone, and the
    // remaining types the size limit alone.
    if (code == FourCharCode("JPEG")) {
        mailLimitTitle.grey = false;
        mailSizePopup.enabled = settingsButton.enabled = true;
    } else if (code == FourCharCode("PDF ") || code == FourCharCode("PDFM")) {
        mailLimitTitle.grey = true;
        mailSizePopup.enabled = false;
        settingsButton.enabled = true;
    } else {
        mailLimitTitle.grey = false;
        mailSizePopup.enabled = true;
        settingsButton.enabled = false;
    }
}

// Fills the mail size pop-up and selects the stored limit. A stored size counts only while
// changeSendFileSize is set and it lies in 0 to 2: flag 1 with size 1 selects position 1, flag 0
// with size 1 selects the last entry.
void DeviceButtonTab::mSetLimitSizePop(const core::ScanActionInfo& record)
{
    mailSizePopup.clear();
    mailSizePopup.toolTip = LocalizedString(QStringLiteral("IDS_ORVEX_MSG_96"));
    for (const char* key : {"IDS_MAIL1_MSG_15", "IDS_MAIL1_MSG_16", "IDS_MAIL1_MSG_17", "IDS_ONECLICK_DLG_MSG_40"})
        mailSizePopup.add(LocalizedString(QLatin1String(key)));
    const bool reduced =
        record.changeSendFileSize && record.sendMailFileSize >= 0 && record.sendMailFileSize < kNoReductionPosition;
    mailSizePopup.selected = reduced
        ? record.sendMailFileSize
        : mailSizePopup.indexOfTitle(LocalizedString(QStringLiteral("IDS_ONECLICK_DLG_MSG_40")));
}

// Stores the position itself and derives the flag from it. Position 2 stores size 2 with the flag
// on, position 3 stores size 3 with it off, which mSetLimitSizePop reads back as the last entry.
void DeviceButtonTab::mailSizeChosen(int position)
{
    if (!mailSizePopup.has(position))
        return;
    core::ScanActionInfo& record = current();
    record.changeSendFileSize = position != kNoReductionPosition ? 1 : 0;
    record.sendMailFileSize = std::int16_t(position);
    mailSizePopup.selected = position;
}

// Opens the settings dialog of the selected file kind and copies the values back on an answer of
// 1. Other answers leave the record unchanged, and kinds without a dialog do nothing.
void DeviceButtonTab::mAct_OPChangeSetting()
{
    core::ScanActionInfo& record = current();
    const int kind = fileKindAt(fileTypePopup.selected);
    if (kind == kKindJPEG) {
        auto* dialog = dialogs::mfpJPEGSettingDlogDelegate::shared();
        if (dialog && dialog->mStartDlog(m_session.panel, record.jpegQuality) == 1)
            record.jpegQuality = std::int16_t(dialog->mGetQuality());
    } else if (kind >= kKindPDF && kind <= 5) {
        auto* dialog = dialogs::mfpPDFSettingDlogDelegate::shared();
        if (!dialog)
            return;
        dialog->mSetNewOption(record.pdfQuality, record.pdfCorrection, 1);
        if (dialog->mStartDlog(m_session.panel, char(record.pdfSearchable ? 1 : 0), record.pdfRegCode, 1) == 1) {
            record.pdfRegCode = std::int16_t(dialog->mGetPDFRegCode());
            record.pdfQuality = std::int16_t(dialog->mGetCompressType());
            record.pdfSearchable = dialog->mGetSearchable() ? 1 : 0;
            // Two choices are packed into one number: 2 for tilt correction and 4 for rotation, so
            // both together give 6 and neither gives 0.
            record.pdfCorrection = std::int16_t((dialog->mGetTiltCorrect() ? 2 : 0) + (dialog->mGetRotate() ? 4 : 0));
        }
    }
}

// Links another application if the stored file type and size suit it, else selects the old one
// again. Choosing the entry already selected ends early, so its checks and their messages are not
// repeated.
void DeviceButtonTab::mAct_OPAppPop(int position)
{
    if (!appPopup.has(position) || position >= int(kindPopIndex2AppOSType.size()))
        return;
    if (position == currentOPAppPopIndex)
        return;
    core::ScanActionInfo& record = current();
    // The entry for no application maps to -1. Both checks let an index out of range pass, so
    // unlinking is not refused.
    const int application = kindPopIndex2AppOSType[std::size_t(position)];
    const int kind =
        FileKindOfCode(record.supportFileTypes[std::size_t(storedFileTypeSlot(record))], record.scanInfo.sheetType);
    if (chkLinkJpeg(application, kind) && chkAppLink(application, currentTypeInfo().sheetSize)) {
        record.curApplicationID = std::int16_t(application);
        currentOPAppPopIndex = position;
        appPopup.selected = position;
        return;
    }
    appPopup.selected = currentOPAppPopIndex;
}

// Name for use in the messages below; empty when there is no launcher or it does not find the
// application.
QString DeviceButtonTab::discLabelName() const
{
    platform::ApplInfo info;
    platform::Kickora* launcher = m_session.host.global->launcher;
    if (!launcher || !launcher->getApplInfoByCreator(kDiscLabelCreator, &info))
        return QString();
    platform::Str255 name;
    core::mfp_Util_GetDisplatNameFromFS(info.spec, name);
    return name.toQString();
}

// The disc label application takes JPEG files alone; any other kind is refused with an alert,
// including -1 for an unknown kind. Other applications and an index out of range pass.
bool DeviceButtonTab::chkLinkJpeg(int applicationIndex, int fileKind)
{
    const core::ScanActionInfo& record = current();
    if (applicationIndex < 0 || applicationIndex >= core::kNumApplications)
        return true;
    if (record.applicationList[std::size_t(applicationIndex)] != kDiscLabelCreator || fileKind == kKindJPEG)
        return true;
    core::mfp_Alert_StdOkAlert_NSStr(2, LocalizedString(QStringLiteral("IDS_ERROR9_MSG_4")).arg(discLabelName()));
    return false;
}

// Asks before the disc label application is linked with size code 0 or with sheet types 3 and 4.
// Unlike chkLinkJpeg this is a question: the answer 1 lets the combination through. The sheet type
// comes from the current record, so a caller trying a new type must store it first.
bool DeviceButtonTab::chkAppLink(int applicationIndex, int sizeCode)
{
    const core::ScanActionInfo& record = current();
    if (applicationIndex < 0 || applicationIndex >= core::kNumApplications)
        return true;
    const int sheetType = record.scanInfo.sheetType;
    // For that application, size 5 with sheet type 0 passes without a question, while size 5 with
    // type 3, or size 0 with type 0, leads on to it.
    if (record.applicationList[std::size_t(applicationIndex)] != kDiscLabelCreator ||
        (sizeCode != 0 && sheetType != 3 && sheetType != 4))
        return true;
    QApplication::beep();
    const QString name = discLabelName();
    // Both places are filled in one call, so a percent sign inside the name is not taken for
    // another place to fill.
    const QString message = LocalizedString(QStringLiteral("IDS_ERROR12_MSG_8")).arg(name, name);
    core::mfpMessageDlgDelegate* panel = core::mfpMessageDlgDelegate::sharedMessageDlg();
    // Without a panel the user cannot agree, so the combination counts as refused.
    if (!panel)
        return false;
    return panel->mStart(nullptr, message, LocalizedString(QStringLiteral("IDS_READ1_MSG_41")),
               LocalizedString(QStringLiteral("IDS_READ1_MSG_42"))) == 1;
}

// Tests a size, resolution and file type before they are stored, so callers pass the proposed
// value together with the two that stay. The limit applies to PICT with automatic saving;
// everything else passes, as does a position outside the list. On failure the alert is shown here,
// and callers have only to put the old selection back.
bool DeviceButtonTab::mCheckPictLimit(int sizeCode, int resolution, int fileTypePosition)
{
    const core::ScanActionInfo& record = current();
    if (!record.autoSave || fileTypePosition < 0 || fileTypePosition >= int(extPopList.size()))
        return true;
    const int slot = extPopList[std::size_t(fileTypePosition)].slot;
    if (record.supportFileTypes[std::size_t(slot)] != FourCharCode("PICT"))
        return true;
    // Sheet type 2 is judged by resolution alone, with 4799 the highest value allowed. For the
    // other types size and resolution are weighed together.
    const bool allowed = record.scanInfo.sheetType == 2
        ? resolution <= 4799
        : core::mfp_Util_AvailableToSelectPictWithScan(sizeCode, resolution);
    if (!allowed)
        core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR13_MSG_2"), {}, m_session.panel);
    return allowed;
}

} // namespace preferences
