#pragma once

#include "platform/kickora/Kickora.h"

#include <optional>

class QObject;
class QWidget;

// Making the shared dialogs and the openers their callers use. Each dialog
// is reached afterwards through its class's shared() (its slot in the state
// record): mfpSavePCDlog, mfpPDFSettingDlogDelegate,
// mfpJPEGSettingDlogDelegate, mfpMailSendDlogDelegate,
// mfpSelectMailApplDlogDelegate. The picture view's own save and mail
// dialogs are handed to it instead (PictureViewDialogs).
namespace dialogs {

// Makes every dialog that does not exist yet, owned by `owner`, each
// registering itself in its slot. The program calls it once at start-up.
void CreateSharedDialogs(QObject* owner);

// The preferences window's mail-application button: runs the list editor
// modally over `window` on a copy of `list` (`count` entries). On OK answers
// 1 with the launch layer's copy of the edited list in `edited` and its
// count in `editedCount`; on Cancel answers 0 and leaves both alone.
int RunMailApplListEditor(QWidget* window, const platform::MailApplList* list, int count,
    std::optional<platform::MailApplList>& edited, int& editedCount);

} // namespace dialogs
