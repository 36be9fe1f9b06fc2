/*
 * Drives the mail dialog for pictures that already are files. mInitDlog fills the controls and
 * settles through mAct_ChangeFileSize which of them are usable; ok() checks the folder, text and
 * name, then stores the size and mailer choices.
 */
#include "dialogs/mfpMailSendNonJPEGDlogDelegate.h"

#include "core/settings/MFPGlobal.h"
#include "dialogs/Panels.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/Strings.h"

namespace dialogs {

// The null slot means this dialog is not registered in the state record, so its creator has to
// keep the pointer.
mfpMailSendNonJPEGDlogDelegate::mfpMailSendNonJPEGDlogDelegate(QObject* parent)
    : MailDialogBase(nullptr, parent)
{
}

std::unique_ptr<DialogHost> mfpMailSendNonJPEGDlogDelegate::makePanel()
{
    return MakeMailSendNonJPEGPanel(*this);
}

void mfpMailSendNonJPEGDlogDelegate::mInitDlog(
    const QString& name, const QString& /*destDir*/, int fileSize, bool /*saveTo*/, int changeFileSize)
{
    // A negative value is a marker, not a setting: -1 sets mContainPDFFiles, disables the box and
    // stores 0, so the reduction starts switched off.
    mContainPDFFiles = changeFileSize < 0 ? 1 : 0;
    controls.changeSizeBox.enabled = !mContainPDFFiles;
    mChangeFileSize = mContainPDFFiles ? 0 : changeFileSize;
    mFileSize = fileSize;

    controls.name = nameStem(name);

    controls.changeSizeBox.on = mChangeFileSize == 1;
    controls.sizePop.selected = checkedSizeIndex(mFileSize);
    mAct_ChangeFileSize();
    takeAutoSaveFolder();
    buildMailPopup(storedMailPrefs().mailer);
    refresh();
}

void mfpMailSendNonJPEGDlogDelegate::mAct_ChangeFileSize()
{
    mChangeFileSize = controls.changeSizeBox.on ? 1 : 0;
    const bool on = controls.changeSizeBox.on;
    controls.sizePop.enabled = on;
    controls.sizeTitleBlack = on;
    // The JPEG button follows the box. While the box is off, the button disappears if PDF files
    // are present, as the box cannot be switched on; otherwise it stays visible but disabled.
    if (on) {
        controls.jpegButton.show();
        controls.jpegButton.enabled = true;
    } else if (mContainPDFFiles) {
        controls.jpegButton.hide();
    } else {
        controls.jpegButton.show();
        controls.jpegButton.enabled = false;
    }
    refresh();
}

void mfpMailSendNonJPEGDlogDelegate::ok()
{
    if (!checkFolders() || !checkDestinationText() || !checkName())
        return;
    mChangeFileSize = controls.changeSizeBox.on ? 1 : 0;
    mFileSize = controls.sizePop.selected;
    mMailAppl = selectedMailer();
    host().stopModal(1);
}

} // namespace dialogs
