/*
 * Holds the state behind the one-click settings dialog and carries edits between the view and the
 * stored task records. initDialog loads the records and lists and picks the task kind; the setters
 * then change the current task in memory, and setCurrentSetting checks and optionally stores it.
 * The application methods share curApplicationID, whose meaning depends on the kind: a position in
 * the mailer list for Mail, a position in the creator list for OCR, and a simple choice for
 * others, with -1 for none. Missing applications are checked on disk, so what is shown can differ
 * from what was stored.
 */
#include "oneclick/settings/OneclickSettingController.h"

#include "core/alerts/Alerts.h"
#include "core/settings/DesktopEntry.h"
#include "dialogs/SaveRules.h"
#include "oneclick/SavePaneRules.h"
#include "oneclick/ScanPaneRules.h"
#include "oneclick/settings/ApplicationFinder.h"
#include "platform/foundation/StringTable.h"
#include "platform/setora/PreferenceManager.h"

#include <QFileInfo>

namespace oneclick::settings {

namespace {

// The height of the PDF tab view of a seven-button device.
constexpr int kPdfTabViewHeight = 392;

QString DisplayName(const QString& path)
{
    // A desktop entry is shown under the name it declares; without one it falls back to the file
    // name, such as "viewer.desktop".
    if (path.endsWith(QStringLiteral(".desktop"))) {
        const QString name = core::DesktopEntryName(path);
        if (!name.isEmpty())
            return name;
    }
    return QFileInfo(path).fileName();
}

bool HasApplication(const platform::FSSpec& spec)
{
    // A stored application that has since been removed from disk counts as no application.
    return !spec.isNone() && !spec.name.empty() && spec.exists();
}

} // namespace

OneclickSettingController::OneclickSettingController(TaskRecordStore& records, platform::PreferenceManager* prefs,
    const ApplicationFinder& applications, QString autoSaveFolder, QObject* parent)
    : QObject(parent)
    , m_records(records)
    , m_prefs(prefs)
    , m_applications(applications)
    , m_autoSaveFolder(std::move(autoSaveFolder))
{
}

bool OneclickSettingController::initDialog(int code, int isSFS, QWidget* alertWindow)
{
    // Uses the PDF tab left by setPDFTabSelection or selectPdfTab, so a panel event must be
    // handled before the dialog is opened.
    const std::optional<TaskLayout> layout = TaskLayoutForCode(code, isSFS, m_pdfTab, kPdfTabViewHeight);
    if (!layout) {
        m_currentDialogMode = 0;
        return false;
    }
    // Loading goes into local copies, so a failed fetch leaves the current tasks and application
    // untouched.
    TaskTable tasks = m_tasks;
    platform::FSSpec app;
    if (!m_records.fetch(tasks, app)) {
        core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR1_MSG_4"), {}, alertWindow);
        m_currentDialogMode = 0;
        return false;
    }
    m_buttonNum = isSFS;
    m_layout = *layout;
    m_kindID = layout->kind;
    m_fileNames.load(m_prefs);
    // Loaded ahead of the record clean-up below, which needs the number of mailers. Without
    // preferences an empty value is converted instead.
    m_mailers = MailerListFromStored(m_prefs ? m_prefs->prefObjectForKey(MailerListKey()) : QVariant());
    m_tasks = tasks;
    m_launchAppSpec = app;
    for (int kind = 0; kind < kNumKinds; ++kind)
        SanitizeTaskRecord(m_tasks[std::size_t(kind)], kind, int(m_mailers.size()));
    m_typedName = current().fileName.toQString();
    // A task with no folder of its own gets the automatic save folder, provided there is one.
    if (current().folderSpec.name.empty() && !m_autoSaveFolder.isEmpty())
        current().folderSpec = platform::FSSpec::fromPath(m_autoSaveFolder);
    if (m_layout.applicationArea)
        openAppSettingAtKindID();
    // Set once everything is loaded, so that listeners to opened() find complete state.
    m_currentDialogMode = code;
    Q_EMIT opened();
    return true;
}

void OneclickSettingController::setPDFTabSelection(int panelEvent)
{
    m_pushedKxButton = PushedKxButtonForPanelEvent(panelEvent);
    // An event that belongs to no PDF tab leaves the previous tab in place, though the pushed
    // button is still recorded.
    if (const std::optional<int> tab = PdfTabForPanelEvent(panelEvent))
        m_pdfTab = *tab;
}

void OneclickSettingController::selectPdfTab(int tab)
{
    if (tab == m_pdfTab || !isOpen() || !IsPDFKind(m_kindID))
        return;
    // Puts the edits of the tab being left into its record without storing them. If they are
    // refused the tab does not change, except when a pushed button is recorded (0 or above), which
    // lets the switch go on.
    if (!setCurrentSetting(false) && m_pushedKxButton < 0)
        return;
    m_pdfTab = tab;
    m_kindID = KindForPdfTab(tab);
    // The typed name is a single field for all tabs, so it is reloaded from the newly current
    // task.
    m_typedName = current().fileName.toQString();
    openAppSettingAtKindID();
}

bool OneclickSettingController::isKXButton() const
{
    const core::ScanPref& scan = current().scanInfo;
    // The stored type is clamped because it indexes the array; a value of -1 would read entry 0.
    const int type = std::clamp(scan.sheetType, 0, core::kNumSheetTypes - 1);
    return m_pushedKxButton != -1 && scan.typeInfo[std::size_t(type)].uiscan != 0;
}

core::ScanTypeInfo& OneclickSettingController::currentType()
{
    core::ScanPref& scan = current().scanInfo;
    return scan.typeInfo[std::size_t(std::clamp(scan.sheetType, 0, core::kNumSheetTypes - 1))];
}

QString OneclickSettingController::destinationFolder() const
{
    const platform::FSSpec& folder = current().folderSpec;
    // A task without a folder saves to the automatic folder, which is also the result of passing
    // an empty string to setSaveDir.
    return folder.isNone() ? m_autoSaveFolder : folder.qpath();
}

void OneclickSettingController::setAutoSave(bool on)
{
    current().autoSave = on ? 1 : 0;
}

void OneclickSettingController::setMakeTodaydir(bool on)
{
    current().makeTodayDir = on ? 1 : 0;
}

void OneclickSettingController::setSaveDir(const QString& folder)
{
    current().folderSpec = folder.isEmpty() ? platform::FSSpec {} : platform::FSSpec::fromPath(folder);
}

void OneclickSettingController::setSaveKind(int slot)
{
    // A slot outside the table is ignored and the previous format stays selected.
    if (slot >= 0 && slot < core::kNumSupportFiles)
        current().curSpportFileID = std::int16_t(slot);
}

void OneclickSettingController::setMailLimit(int item)
{
    ApplyMailSizeItem(current(), item);
}

void OneclickSettingController::setJpegDetails(int quality)
{
    current().jpegQuality = std::int16_t(quality);
}

void OneclickSettingController::setPdfDetails(int regCode, int quality, bool searchable, int correction)
{
    core::ScanActionInfo& task = current();
    task.pdfRegCode = std::int16_t(regCode);
    task.pdfQuality = std::int16_t(quality);
    task.pdfSearchable = searchable ? 1 : 0;
    task.pdfCorrection = std::int16_t(correction);
}

void OneclickSettingController::setSheetType(int sheetType)
{
    if (sheetType >= 0 && sheetType < core::kNumSheetTypes)
        current().scanInfo.sheetType = sheetType;
}

void OneclickSettingController::setColorMode(int color)
{
    currentType().color = color;
}

void OneclickSettingController::setSheetSize(int sizeCode)
{
    core::ScanTypeInfo& type = currentType();
    type.sheetSize = sizeCode;
    const std::optional<int> merged = StitchSizeFor(sizeCode);
    // Both merge fields are rewritten each time, so going from a stitch size back to a plain one
    // clears them.
    type.sheetSize_Merge = merged.value_or(0);
    type.nowMerge = merged ? 1 : 0;
}

void OneclickSettingController::setRezType(int resolution)
{
    currentType().resolution = resolution;
}

void OneclickSettingController::setZoomInfo(int item)
{
    currentType().copyZoom = item;
}

void OneclickSettingController::setCustomZoom(int percent)
{
    // The percentage is held once for the task, unlike the zoom item, which each sheet type keeps
    // for itself.
    current().scanInfo.copyZoomCustom = percent;
}

void OneclickSettingController::setUIScan(bool on)
{
    currentType().uiscan = on ? 1 : 0;
}

QStringList OneclickSettingController::applicationItems() const
{
    if (m_kindID == kKindSave || m_kindID == kKindFilm)
        return {platform::LocalizedString("IDS_ONECLICK_DLG_MSG_37"),
            platform::LocalizedString("IDS_ONECLICK_FILEMANAGER")};
    if (m_kindID != kKindMail)
        return {};
    QStringList items;
    for (const MailerEntry& entry : m_mailers) {
        // Mailers that are gone from disk stay in m_mailers but are not listed, so pop-up rows and
        // list positions can differ.
        if (QFileInfo::exists(entry.path))
            items.append(DisplayName(entry.path));
    }
    // mailerPopup recognises the last two items by counting from the end, so their order must
    // match its tests.
    items.append(platform::LocalizedString("IDS_CUSTOM1_MSG_9"));
    items.append(platform::LocalizedString("IDS_MAIL_ADD_1"));
    return items;
}

int OneclickSettingController::applicationItem() const
{
    const int chosen = current().curApplicationID;
    if (m_kindID != kKindMail)
        return chosen == 1 ? 1 : 0;
    // Converts a list position to a pop-up row by counting only the mailers that exist. With A
    // present, B gone and C present, position 2 gives row 1; position 1 or -1 gives row 2, the
    // "none" item.
    int item = 0;
    for (int index = 0; index < int(m_mailers.size()); ++index) {
        if (!QFileInfo::exists(m_mailers[std::size_t(index)].path))
            continue;
        if (index == chosen)
            return item;
        ++item;
    }
    return item; // the "none" item
}

QString OneclickSettingController::applicationText() const
{
    return m_applicationText;
}

void OneclickSettingController::fillApplicationFromCreator()
{
    core::ScanActionInfo& task = current();
    // A stored application that still exists wins over a search.
    if (HasApplication(task.launchAppSpec)) {
        m_applicationText = DisplayName(task.launchAppSpec.qpath());
        return;
    }
    // An ID of -1 stands for a deliberate "none", so no search is made; otherwise only the first
    // creator in the list is tried.
    const std::optional<QString> found =
        task.curApplicationID != -1 ? m_applications.applicationForCreator(task.applicationList[0]) : std::nullopt;
    if (found) {
        task.launchAppSpec = platform::FSSpec::fromPath(*found);
        task.curApplicationID = 1;
        m_applicationText = DisplayName(*found);
        return;
    }
    task.launchAppSpec = {};
    task.curApplicationID = -1;
    m_applicationText = platform::LocalizedString("IDS_ONECLICK_MSG_9");
}

void OneclickSettingController::openAppSettingAtKindID()
{
    core::ScanActionInfo& task = current();
    m_applicationText.clear();
    switch (m_kindID) {
    case kKindPDF:
    case kKindMonoPDF:
    case kKindFavoritePDF:
        if (HasApplication(task.launchAppSpec)) {
            m_applicationText = DisplayName(task.launchAppSpec.qpath());
        } else {
            task.launchAppSpec = {};
            task.curApplicationID = -1;
            m_applicationText = platform::LocalizedString("IDS_ONECLICK_DLG_MSG_37");
        }
        break;
    case kKindMail: {
        QStringList found;
        for (platform::OSType creator : task.applicationList) {
            // For mailers a zero creator ends the list.
            if (creator == 0)
                break;
            if (const std::optional<QString> path = m_applications.applicationForCreator(creator))
                found.append(*path);
        }
        m_mailers = MergeFoundMailers(m_mailers, found);
        // Merging can change the number of mailers, so the chosen position is checked again
        // against the new count.
        SanitizeTaskRecord(task, m_kindID, int(m_mailers.size()));
        break;
    }
    case kKindOCR:
        // With an application chosen by path the search is skipped and m_foundOCR keeps its
        // earlier value.
        if (HasApplication(task.launchAppSpec)) {
            m_applicationText = DisplayName(task.launchAppSpec.qpath());
            break;
        }
        task.launchAppSpec = {};
        m_foundOCR = false;
        m_applicationText = platform::LocalizedString("IDS_ONECLICK_MSG_9");
        // A negative ID means no application, so the text stays at the one set above and nothing
        // is searched.
        if (task.curApplicationID < 0)
            break;
        for (int index = 0; index < core::kNumApplications; ++index) {
            const std::optional<QString> path =
                m_applications.applicationForCreator(task.applicationList[std::size_t(index)]);
            if (path) {
                // The first creator with an installed application wins, and its position is kept.
                // launchAppSpec stays empty, so m_foundOCR is what tells needsApplication that one
                // is available.
                task.curApplicationID = std::int16_t(index);
                m_foundOCR = true;
                m_applicationText =
                    m_applications.installNameForCreator(task.applicationList[std::size_t(index)]);
                if (m_applicationText.isEmpty())
                    m_applicationText = DisplayName(*path);
                break;
            }
        }
        break;
    case kKindCustom:
    case kKindPhoto1:
    case kKindPhoto2: fillApplicationFromCreator(); break;
    default: break;
    }
}

// Returns true only for the last Mail item, which changes nothing here and leaves the next step to
// the caller. With two mailers present there are four items: 3 returns true, 2 selects none, and 0
// and 1 select a mailer.
bool OneclickSettingController::mailerPopup(int item)
{
    if (m_kindID == kKindSave || m_kindID == kKindFilm) {
        current().curApplicationID = item == 1 ? 1 : 0;
        return false;
    }
    if (m_kindID != kKindMail)
        return false;
    const int items = int(applicationItems().size());
    if (item == items - 1)
        return true;
    if (item == items - 2) {
        current().curApplicationID = -1;
        return false;
    }
    // The item stands for the item-th entry whose application exists.
    int seen = 0;
    for (int index = 0; index < int(m_mailers.size()); ++index) {
        if (!QFileInfo::exists(m_mailers[std::size_t(index)].path))
            continue;
        // Counts existing mailers until the chosen row is reached, the reverse of
        // applicationItem().
        if (seen++ == item) {
            current().curApplicationID = std::int16_t(index);
            break;
        }
    }
    return false;
}

void OneclickSettingController::setMailerSetting(const std::optional<MailerList>& list, int row)
{
    // No list means that nothing was decided, so both the mailers and the choice stay.
    if (!list)
        return;
    m_mailers = *list;
    if (!m_mailers.empty())
        m_mailers.pop_back(); // the closing "none" entry
    // Tested after the closing entry is removed: a list of three with row 2 leaves two mailers, so
    // picking that entry becomes -1.
    if (row >= int(m_mailers.size()) || row < 0) {
        current().curApplicationID = -1;
        return;
    }
    current().curApplicationID = std::int16_t(row);
}

void OneclickSettingController::chooseApplication(const QString& path)
{
    current().launchAppSpec = platform::FSSpec::fromPath(path);
    // If the path does not exist, a non-negative ID still lets the OCR search below run, even
    // after "none" was chosen.
    if (m_kindID == kKindOCR)
        current().curApplicationID = 0;
    openAppSettingAtKindID();
}

void OneclickSettingController::resetApplication(bool fromDialog)
{
    core::ScanActionInfo& task = current();
    task.launchAppSpec = {};
    // An ID of 0 lets openAppSettingAtKindID search again, where -1 would suppress it. The path
    // further down sets -1 to end with no application.
    task.curApplicationID = 0;
    if (fromDialog || m_kindID == kKindSave || m_kindID == kKindMail || m_kindID == kKindFilm) {
        openAppSettingAtKindID();
        return;
    }
    task.curApplicationID = -1;
    if (IsPDFKind(m_kindID)) {
        m_applicationText = platform::LocalizedString("IDS_ONECLICK_DLG_MSG_37");
        return;
    }
    if (m_kindID == kKindOCR)
        m_foundOCR = false;
    m_applicationText = platform::LocalizedString("IDS_ONECLICK_MSG_9");
}

bool OneclickSettingController::needsApplication() const
{
    // OCR is satisfied by a search result alone; the kinds in the mask need a stored application
    // that exists.
    const bool required = KindInMask(m_kindID, kKindsNeedingApplication) || (m_kindID == kKindOCR && !m_foundOCR);
    return required && !HasApplication(current().launchAppSpec);
}

// Moves the dialog's values into the current task and returns false if the typed name is refused.
// With store false the change stays in memory, which selectPdfTab uses when leaving a tab.
bool OneclickSettingController::setCurrentSetting(bool store, QWidget* alertWindow)
{
    core::ScanActionInfo& task = current();
    if (m_kindID == kKindCopy || m_kindID == kKindPrint) {
        core::ScanTypeInfo& type = currentType();
        // Color 2 is controlled by the threshold and other colors by the brightness; the field not
        // in use keeps its value.
        if (type.color == 2)
            type.threshold = BrightnessValueAt(m_brightnessPosition, 2);
        else
            type.brightness = BrightnessValueAt(m_brightnessPosition, 0);
    } else {
        // Tasks other than Copy and Print have their brightness and threshold set to fixed values
        // for each sheet type.
        for (core::ScanTypeInfo& type : task.scanInfo.typeInfo) {
            type.brightness = 0;
            type.threshold = 72;
        }
        // The rules involving the destination folder apply only when the task saves automatically;
        // the usability test below applies in either case.
        if (task.autoSave &&
            dialogs::CheckNameRules(m_typedName, destinationFolder(), alertWindow) != dialogs::NameRule::Passed)
            return false;
        if (!IsUsableTaskFileName(m_typedName))
            return false;
        const QStringList names = TaskFileNames::withTypedFirst(m_fileNames.namesFor(m_kindID), m_typedName);
        m_fileNames.setNamesFor(m_kindID, names);
        // The name is taken from the front of the updated list, so the task and the name history
        // agree.
        task.fileName = platform::Str255(names.first());
        if (store)
            m_fileNames.store(m_prefs);
    }
    // On a seven-button device the three PDF kinds share one application, so a choice made on one
    // tab is copied to the others.
    if (IsPDFKind(m_kindID) && m_buttonNum == kSevenPanelButtons) {
        for (int kind : {kKindPDF, kKindMonoPDF, kKindFavoritePDF})
            m_tasks[std::size_t(kind)].launchAppSpec = task.launchAppSpec;
    }
    if (!store)
        return true;
    if (m_kindID == kKindMail && m_prefs)
        m_prefs->setPrefObject(MailerListToStored(m_mailers), MailerListKey());
    if (!m_records.store(m_tasks, m_launchAppSpec))
        return false;
    // Sent only after the records were stored, so listeners do not act on a setting that was
    // refused or only kept in memory.
    Q_EMIT immediateScanChanged(m_immediateScan);
    return true;
}

void OneclickSettingController::cancel()
{
    // Keeps closed() from being sent for a dialog that is not open.
    if (!isOpen())
        return;
    m_currentDialogMode = 0;
    Q_EMIT closed();
}

void OneclickSettingController::setDefault()
{
    core::ScanActionInfo& task = current();
    // Leaves before the end of the method, so immediate scanning also keeps its value in this
    // case.
    if (IsPDFKind(m_kindID) && m_buttonNum == kSevenPanelButtons)
        return;
    switch (m_kindID) {
    case kKindOCR:
        task.launchAppSpec = {};
        // A non-negative ID makes the call below search the creator list from its start.
        task.curApplicationID = 0;
        openAppSettingAtKindID();
        break;
    case kKindCopy:
    case kKindPrint: Q_EMIT printSettingsReset(); break;
    case kKindSave:
    case kKindMail:
    case kKindFilm: task.curApplicationID = 0; break;
    // Clears the application and, because true is passed, runs the usual search for the kind
    // instead of ending at "none".
    default: resetApplication(true); break;
    }
    m_immediateScan = false;
    Q_EMIT immediateScanChanged(false);
}

} // namespace oneclick::settings
