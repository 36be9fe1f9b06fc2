/*
 * Creates the application-wide dialogs once and wraps the mail-application list editor in a single
 * call that hands back a copy of the edited list.
 */
#include "dialogs/SharedDialogs.h"

#include "core/settings/MFPGlobal.h"
#include "dialogs/mfpJPEGSettingDlogDelegate.h"
#include "dialogs/mfpMailSendDlogDelegate.h"
#include "dialogs/mfpPDFSettingDlogDelegate.h"
#include "dialogs/mfpSavePCDlog.h"
#include "dialogs/mfpSelectMailApplDlogDelegate.h"

namespace dialogs {

void CreateSharedDialogs(QObject* owner)
{
    // The new pointer is not kept, because the dialog registers itself in its slot and belongs to
    // `owner`. The test before each `new` means that a dialog already registered is left in place
    // when this runs again.
    if (!mfpSavePCDlog::shared())
        new mfpSavePCDlog(owner);
    if (!mfpPDFSettingDlogDelegate::shared())
        new mfpPDFSettingDlogDelegate(owner);
    if (!mfpJPEGSettingDlogDelegate::shared())
        new mfpJPEGSettingDlogDelegate(owner);
    if (!mfpMailSendDlogDelegate::shared())
        new mfpMailSendDlogDelegate(owner);
    if (!mfpSelectMailApplDlogDelegate::shared())
        new mfpSelectMailApplDlogDelegate(owner);
}

int RunMailApplListEditor(QWidget* window, const platform::MailApplList* list, int count,
    std::optional<platform::MailApplList>& edited, int& editedCount)
{
    mfpSelectMailApplDlogDelegate* editor = mfpSelectMailApplDlogDelegate::shared();
    if (!editor)
        return 0;
    // The list must be handed over before the panel runs, since the panel edits what was set here.
    editor->mInitDialog(list, count);
    if (editor->runModalRelativeTo(window) != 1)
        return 0;
    int entries = 0;
    const platform::MailApplList* result = editor->mGetApplH(&entries);
    std::optional<platform::MailApplList> copy =
        core::gMFPGlobal.launcher ? core::gMFPGlobal.launcher->copyMailApplInfo(result) : std::nullopt;
    // Without a launcher, or when it yields no copy, both outputs keep the caller's values and the
    // answer is still 1. List and count are replaced together or not at all.
    if (copy) {
        edited = std::move(copy);
        editedCount = entries;
    }
    return 1;
}

} // namespace dialogs
