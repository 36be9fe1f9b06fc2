/*
 * Fills the models of the basic settings tab from the global state, the launcher, the printer
 * database and the stored preferences, and takes the user's picks back as working values.
 * mInitBaseSettingTab loads everything; later calls replace single parts. Picked folders go into
 * the session and an edited mail list into m_applH, and nothing here writes them to the
 * preferences. Pop-up positions are turned back into data through two parallel lists, printers and
 * m_mailPopupToEntry, which must be rebuilt together with their pop-ups.
 */
#include "preferences/BasicTab.h"

#include "core/settings/FileNaming.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/PathChecks.h"
#include "core/settings/SaveFolders.h"
#include "dialogs/SharedDialogs.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/FileUtil.h"
#include "platform/fundora/Strings.h"
#include "platform/setora/PreferenceManager.h"

#include <QFileInfo>

namespace preferences {

namespace {

using platform::LocalizedString;

// Purpose code per row, in ApplRowIndex order. The first two rows share purpose 1, so the codes
// are not row numbers; they also serve as indexes into the database's application list.
constexpr std::array<int, kNumPurposeRows> kRowPurposes {1, 1, 2, 3, 4};
constexpr std::array<const char*, kNumPurposeRows> kRowTitles {
    "IDS_SET1_MSG_7", "IDS_SET1_MSG_8", "IDS_SET1_MSG_9", "IDS_SET1_MSG_10", "IDS_SET1_MSG_11"};

// canonicalFilePath answers an empty string for a path that does not exist, so such a path is kept
// as it was instead of being lost.
QString withLinksResolved(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

QString noApplication()
{
    return LocalizedString(QStringLiteral("IDS_CUSTOM1_MSG_1"));
}

} // namespace

BasicTab::BasicTab(PrefSession& session)
    : m_session(session)
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].title.text = LocalizedString(QLatin1String(kRowTitles[i]));
    mailRow.title.text = LocalizedString(QStringLiteral("IDS_SET1_MSG_12"));
    pdfRow.title.text = LocalizedString(QStringLiteral("IDS_SET1_MSG_120"));
}

bool BasicTab::mInitBaseSettingTab()
{
    core::MFPGlobal& global = *m_session.host.global;
    if (m_session.host.saveFolders)
        m_session.host.saveFolders->mResolveOrvelloDir(false);
    mNowSelectingMailApp = false;
    m_session.newDestDir =
        global.autoSaveDir.pathNSStr.isEmpty() ? QString() : withLinksResolved(global.autoSaveDir.pathNSStr);
    mSetDestPathText(m_session.newDestDir);
    m_session.newTempDir = platform::mfp_File_MakePathNSStrFromFSSpec(global.scanTempDir.fs);
    mSetTempPathText(m_session.newTempDir);
    fillPrinters();
    mSetUpApplItemsInfo();
    fillMailPopup();
    scannerSelectorButton.title = LocalizedString(QStringLiteral("IDS_SET1_MSG_300"));
    scannerSelectorButton.visible = global.modelDesc && global.modelDesc->isNetworkDriveAvailable();
    return true;
}

void BasicTab::fillPrinters()
{
    core::MFPGlobal& global = *m_session.host.global;
    printerPopup.clear();
    printerPopup.toolTip = LocalizedString(QStringLiteral("IDS_SET2_MSG_1"));
    printers.clear();
    platform::ModelDescription* database = global.modelDesc;
    const int count = database ? database->getNumberOfAvailablePrinters() : 0;
    // Refreshes the current printer's name before the loop compares each entry with it.
    if (database)
        database->getCurrentPrinterName(global.currentPrinterName);
    for (int i = 0; i < count; ++i) {
        PrinterChoice choice;
        platform::Str255 menuTitle;
        platform::Str255 address;
        bool network = false;
        // Stopping at the first failed read, before anything is added, keeps pop-up positions and
        // the printers list aligned.
        if (database->getAvailablePrinterName(i, choice.printerName, &menuTitle, choice.dbFileName, network, address) !=
            platform::noErr)
            break;
        // Equal titles are told apart by trailing blanks, one more each time.
        QString title = menuTitle.toQString();
        // The added runs pile up: three printers titled "A" get 0, 1 and 3 blanks, since the third
        // first tries one blank, finds it taken and adds two more. Unique titles let
        // curPrinterName identify one item.
        for (int run = 1; printerPopup.indexOfTitle(title) >= 0; ++run)
            title += QString(run, QLatin1Char(' '));
        const int position = printerPopup.add(title);
        // Both the printer name and the database file name must match for an entry to count as the
        // current printer.
        if (platform::mfp_Str_PStrEqual(choice.printerName, global.currentPrinterName, 1) &&
            platform::mfp_Str_PStrEqual(choice.dbFileName, global.currentDBFileName, 1)) {
            printerPopup.selected = position;
            curPrinterName = title;
        }
        printers.push_back(choice);
    }
    // The reported count decides between pop-up and plain label, even if the loop above stopped
    // early.
    if (count >= 2) {
        printerName.visible = false;
        printerPopup.visible = true;
        return;
    }
    printerPopup.visible = false;
    printerName.visible = true;
    // With no printer the label stays a single blank and curPrinterName is left alone. With one
    // printer, a failed read or an empty title leaves the blank in both.
    printerName.text = QStringLiteral(" ");
    if (count == 1) {
        PrinterChoice choice;
        platform::Str255 menuTitle;
        platform::Str255 address;
        bool network = false;
        if (database->getAvailablePrinterName(0, choice.printerName, &menuTitle, choice.dbFileName, network, address) ==
                platform::noErr &&
            !menuTitle.empty())
            printerName.text = menuTitle.toQString();
        curPrinterName = printerName.text;
    }
}

// Closes the gaps left by rows without a text: each hidden row moves everything below it up by
// kApplRowHeight. With the second and fourth rows hidden, the third is raised 23, the fifth 46,
// and the mail row, the PDF row and boxShrink all get 46. A hidden row keeps its old text and
// raise.
void BasicTab::placeRows(const std::array<std::optional<QString>, kNumPurposeRows>& texts, bool setPdfText)
{
    int shift = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ApplRow& row = rows[i];
        row.visible = texts[i].has_value();
        if (!row.visible) {
            shift += kApplRowHeight;
            continue;
        }
        row.raise = shift;
        row.text.text = *texts[i];
    }
    mailRow.raise = shift;
    boxShrink = shift;
    pdfRow.raise = shift;
    if (setPdfText) {
        const QString pdfApplication = core::mfp_Util_GetAppNameByExtention("pdf");
        pdfRow.text.text = pdfApplication.isEmpty() ? noApplication() : pdfApplication;
    }
}

float BasicTab::mSetUpApplItemsInfo()
{
    std::array<std::optional<QString>, kNumPurposeRows> texts;
    const platform::Kickora* launcher = m_session.host.global->launcher;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        platform::ApplInfo info;
        // No launch information hides the row, whereas information with a zero alisH keeps it
        // visible with the "no application" text. Without a launcher all five rows vanish, a shift
        // of 115.
        if (!launcher || !launcher->getLaunchApplInfo(kRowPurposes[i], &info))
            continue;
        texts[i] = info.alisH == 0 ? noApplication() : launcher->getLaunchAppl_Code2InstallName(kRowPurposes[i]);
    }
    placeRows(texts, true);
    return float(boxShrink);
}

// The list is indexed by purpose code, so entry 0 is never read, and a list of three entries hides
// the rows of purposes 3 and 4. The PDF text does not come from this list and stays as it is.
void BasicTab::setUpApplItemsFromDatabase(std::span<const platform::DBApplInfo> appList)
{
    std::array<std::optional<QString>, kNumPurposeRows> texts;
    const platform::Kickora* launcher = m_session.host.global->launcher;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::size_t entry = std::size_t(kRowPurposes[i]);
        if (entry >= appList.size())
            continue;
        const platform::DBApplInfo& info = appList[entry];
        if (info.name.empty() || info.displayName.empty())
            continue;
        // Shares purpose 1 with the first row, but takes its name from the launcher instead of the
        // list's display name.
        if (i == kRowAlbum && launcher)
            texts[i] = launcher->getLaunchAppl_Code2InstallName(1);
        else
            texts[i] = info.appSpec.name.empty() ? noApplication() : info.displayName.toQString();
    }
    placeRows(texts, false);
}

// Rebuilds the pop-up and its position map together. Entries that are not preselectable are
// skipped, so three entries with the middle one skipped give the map 0, 2, -1. When nothing
// matches, the caller must set the selection, the row text and mMailApplKind.
bool BasicTab::addMailItems(int wanted)
{
    mailPopup.clear();
    m_mailPopupToEntry.clear();
    bool matched = false;
    if (m_applH) {
        for (std::size_t i = 0; i < m_applH->size(); ++i) {
            const platform::MailApplEntry& entry = (*m_applH)[i];
            if (!entry.preselectable)
                continue;
            platform::Str255 name;
            core::mfp_Util_GetDisplatNameFromFS(entry.file, name);
            const int position = mailPopup.add(name.toQString());
            // A missing application stays listed but disabled, and it can still be matched below.
            mailPopup.items[std::size_t(position)].enabled = !entry.missing;
            m_mailPopupToEntry.push_back(int(i));
            // Only the first entry with the wanted identifier is selected, should it occur twice.
            if (!matched && entry.id == wanted) {
                matched = true;
                mailPopup.selected = position;
                mailRow.text.text = name.toQString();
                mMailApplKind = entry.id;
            }
        }
    }
    // This closing item stands for no list entry, hence the -1; callers rely on it being last.
    mailPopup.add(LocalizedString(QStringLiteral("IDS_CUSTOM1_MSG_9")));
    m_mailPopupToEntry.push_back(-1);
    return matched;
}

void BasicTab::fillMailPopup()
{
    mailPopup.toolTip = LocalizedString(QStringLiteral("IDS_SET2_MSG_3"));
    platform::Kickora* launcher = m_session.host.global->launcher;
    if (launcher) {
        // The old working list is released before the launcher refreshes its own, from which the
        // new one is then taken.
        launcher->diaposeMailApplInfo(m_applH, true);
        launcher->updateMailApplInfo(m_session.host.global->modelDesc);
        if (!launcher->mailApplH())
            launcher->createMailApplH();
        m_applH = launcher->copyMailApplInfo(launcher->mailApplH());
    }
    mMailApplKind = -1;
    platform::GeneralPref pref;
    if (m_session.host.prefs)
        m_session.host.prefs->getPref(pref);
    // A stored identifier that is not in the list falls back to the closing item, with -1 as the
    // kind.
    if (!addMailItems(pref.mailApplication)) {
        mailPopup.selected = mailPopup.count() - 1;
        mailRow.text.text = mailPopup.selectedTitle();
        mMailApplKind = -1;
    }
}

void BasicTab::mAct_SelectMailAppl()
{
    platform::Kickora* launcher = m_session.host.global->launcher;
    if (!launcher)
        return;
    std::optional<platform::MailApplList> edited;
    int editedCount = 0;
    // Any result but 1, or no returned list, leaves the working list and the pop-up untouched.
    if (dialogs::RunMailApplListEditor(
            m_session.panel, m_applH ? &*m_applH : nullptr, mailApplEntry(), edited, editedCount) != 1 ||
        !edited)
        return;
    launcher->diaposeMailApplInfo(m_applH, true);
    m_applH = std::move(edited);
    // The previous choice is looked up again by identifier, because its position may have changed
    // in the edited list.
    if (addMailItems(mMailApplKind))
        return;
    // The closing item is taken when no application was chosen before or when it is the only item
    // left.
    if (mMailApplKind == -1 || mailPopup.count() == 1) {
        mailPopup.selected = mailPopup.count() - 1;
        mailRow.text.text = mailPopup.selectedTitle();
        mMailApplKind = -1;
        return;
    }
    // At least one real entry precedes the closing item here, so position 0 maps to a valid index.
    mailPopup.selected = 0;
    mailRow.text.text = mailPopup.selectedTitle();
    mMailApplKind = (*m_applH)[std::size_t(m_mailPopupToEntry[0])].id;
}

// Goes from pop-up position to list entry to identifier, reading the live selection and not
// mMailApplKind. The closing item, no selection and no list all give -1.
int BasicTab::chosenMailApplication() const
{
    if (!m_applH || !mailPopup.has(mailPopup.selected) || mailPopup.selected >= int(m_mailPopupToEntry.size()))
        return -1;
    const int entry = m_mailPopupToEntry[std::size_t(mailPopup.selected)];
    return entry >= 0 && entry < int(m_applH->size()) ? (*m_applH)[std::size_t(entry)].id : -1;
}

std::optional<PrinterChoice> BasicTab::selectedPrinter() const
{
    if (printerPopup.selected < 0 || printerPopup.selected >= int(printers.size()))
        return std::nullopt;
    return printers[std::size_t(printerPopup.selected)];
}

// A refused folder changes neither the working path nor the shown text. An accepted one is stored
// as picked, without the link resolving done at loading.
bool BasicTab::takeFolder(const QString& chosenFolder, QString& workingPath, TextModel& shown)
{
    if (!core::mfp_Util_CheckFilePath(chosenFolder, true, m_session.panel))
        return false;
    workingPath = chosenFolder;
    shown.text = chosenFolder;
    shown.toolTip = chosenFolder;
    return true;
}

bool BasicTab::mAct_SelectFolder(const QString& chosenFolder)
{
    return takeFolder(chosenFolder, m_session.newDestDir, destPath);
}

bool BasicTab::mAct_SelectTempFolder(const QString& chosenFolder)
{
    return takeFolder(chosenFolder, m_session.newTempDir, tempPath);
}

// Changes only what is shown; the caller keeps the session's newDestDir in step.
void BasicTab::mSetDestPathText(const QString& path)
{
    destPath.text = path;
    destPath.toolTip = path;
}

void BasicTab::mSetTempPathText(const QString& path)
{
    tempPath.text = path;
    tempPath.toolTip = path;
}

} // namespace preferences
