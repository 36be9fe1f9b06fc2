/*
 * Carries the steps the mail dialogs share: loading stored choices, filling the pop-ups, setting
 * the folder, and checking folder and name. The results go into plain control state, which the
 * panel displays on refresh. The mail pop-up and the launch layer's list are tied by position:
 * buildMailPopup adds the items in list order, and selectedMailer turns the selected position back
 * into an ID.
 */
#include "dialogs/MailDialogBase.h"

#include "core/settings/FileNaming.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/PathChecks.h"
#include "dialogs/SaveRules.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/Strings.h"
#include "platform/kickora/Kickora.h"
#include "platform/setora/GeneralPref.h"
#include "platform/setora/PreferenceManager.h"

namespace dialogs {

MailDialogBase::MailDialogBase(Slot slot, QObject* parent)
    : DialogBase(slot, parent)
{
    controls.title = platform::LocalizedString(QStringLiteral("IDS_MAIL1_MSG_1"));
    // The order matters, as an item's position is the size index.
    for (const char* key : {"IDS_MAIL1_MSG_15", "IDS_MAIL1_MSG_16", "IDS_MAIL1_MSG_17"})
        controls.sizePop.add(platform::LocalizedString(QString::fromLatin1(key)));
    controls.jpegButton.toolTip = platform::LocalizedString(QStringLiteral("IDS_KEEP2_MSG_7"));
}

QString MailDialogBase::nameStem(const QString& name)
{
    // The splitter works on Pascal strings and fills all the parts; only the stem is converted
    // back.
    platform::Str255 whole;
    platform::Str255 stem;
    platform::Str255 number;
    platform::Str255 extension;
    platform::mfp_Str_NSStr2PStr(name, whole);
    platform::mfp_Str_SplitScanFileName(whole, stem, number, extension);
    return stem.toQString();
}

QString MailDialogBase::mGetDestPath() const
{
    return ResolvedFolder(mDestDir);
}

MailDialogBase::MailPrefs MailDialogBase::storedMailPrefs()
{
    platform::GeneralPref pref;
    // Without a manager the values of a newly made GeneralPref are used.
    if (platform::PreferenceManager* manager = platform::PreferenceManager::sharedManager())
        manager->getPref(pref);
    return {pref.mailChangeFileSize ? 1 : 0, pref.mailSizeIndex, pref.mailApplication};
}

int MailDialogBase::checkedSizeIndex(int index)
{
    // 2 stays 2, while 3 or -1 becomes 1.
    return index >= 0 && index < kMailSizeCount ? index : kDefaultMailSize;
}

void MailDialogBase::buildMailPopup(int wantedId)
{
    platform::Kickora* launcher = core::gMFPGlobal.launcher;
    // The list is brought up to date before it is read below.
    if (launcher)
        launcher->updateMailApplInfo(core::gMFPGlobal.modelDesc);
    mMailAppl = -1;
    controls.mailPop = uikit::PopupState {};
    if (const platform::MailApplList* list = launcher ? launcher->mailApplH() : nullptr) {
        for (const platform::MailApplEntry& entry : *list) {
            platform::Str255 name;
            core::mfp_Util_GetDisplatNameFromFS(entry.file, name);
            if (entry.preselectable && entry.id == wantedId) {
                // count() is taken before the item is added, so it is the position this entry is
                // about to get.
                controls.mailPop.selected = controls.mailPop.count();
                mMailAppl = entry.id;
            }
            controls.mailPop.add(name.toQString());
        }
    }
    controls.mailPop.add(platform::LocalizedString(QStringLiteral("IDS_CUSTOM1_MSG_9")));
    // With two entries the "none" item sits at position 2, and is selected if neither entry
    // matched.
    if (mMailAppl == -1)
        controls.mailPop.selected = controls.mailPop.count() - 1;
}

int MailDialogBase::selectedMailer() const
{
    const platform::Kickora* launcher = core::gMFPGlobal.launcher;
    const platform::MailApplList* list = launcher ? launcher->mailApplH() : nullptr;
    const int index = controls.mailPop.selected;
    // The "none" item lies one past the end of the list, so it falls out here as -1.
    if (!list || index < 0 || index >= int(list->size()))
        return -1;
    return (*list)[std::size_t(index)].id;
}

void MailDialogBase::takeAutoSaveFolder()
{
    setDestDir(core::gMFPGlobal.autoSaveDir.pathNSStr);
}

void MailDialogBase::setDestDir(const QString& folder)
{
    mDestDir = ResolvedFolder(folder);
    controls.destPath = DestinationText(mDestDir, true, kTodayMail);
    refresh();
}

void MailDialogBase::mAct_SelectDestDir()
{
    // The chooser works on a copy, so mDestDir changes only through setDestDir, which also updates
    // the text and the panel.
    QString folder = mDestDir;
    if (chooseFolder(folder))
        setDestDir(folder);
}

bool MailDialogBase::checkFolders()
{
    return CheckDestinationFolder(mDestDir, true, kTodayMail, panel());
}

bool MailDialogBase::checkDestinationText()
{
    return CheckDestinationText(controls.destPath, panel());
}

bool MailDialogBase::checkName()
{
    // mName takes the field's text before the check and keeps it even if a rule fails.
    mName = controls.name;
    const NameRule rule = CheckNameRules(mName, mDestDir, panel());
    // Only a failure that concerns the name moves the focus; the result is false for other
    // failures too.
    if (RuleConcernsName(rule))
        host().focusNameField();
    return rule == NameRule::Passed;
}

} // namespace dialogs
