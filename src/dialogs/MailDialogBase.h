#pragma once

#include "dialogs/DialogBase.h"
#include "uikit/PanelControls.h"

namespace dialogs {

// MailSizeIndex: 0 640x480, 1 800x600, 2 1024x768; -1 for kinds other than JPEG.
inline constexpr int kMailSizeCount = 3;
inline constexpr int kDefaultMailSize = 1;

// What the two mail dialogs share: the attachment name and folder (the
// attachments always go into today's subfolder of it), the reduce-size
// choice and the mail application (MailerKind: the id of an entry of the
// launch layer's mail list, -1 for none).
class MailDialogBase : public DialogBase, public DetailOptions {
public:
    MailDialogBase(Slot slot, QObject* parent);

    QString mGetFileName() const { return mName; }
    QString mGetDestPath() const;
    int mGetChangeFileSize() const { return mChangeFileSize; }
    int mGetFileSize() const { return mFileSize; }
    int mGetMailerKind() const { return mMailAppl; }

    void mAct_SelectDestDir();
    void mAct_SelectMailAppl() { }
    void mAct_JPEGSetting() { runJPEGQuality(panel()); }
    void cancel() { host().stopModal(0); }
    int mStartDialog() { return host().runModal(nullptr); }

    struct Controls {
        QString title;
        QString name;
        QString destPath; // the destination text, also its tool tip
        uikit::CheckControl changeSizeBox;
        uikit::PopupState sizePop;
        bool sizeTitleBlack = true;
        uikit::PopupState mailPop;
        uikit::OptionButtonState jpegButton;
    } controls;

protected:
    // The general preferences' reduce-size flag, size index and mail application.
    struct MailPrefs {
        int changeFileSize = 1;
        int fileSize = kDefaultMailSize;
        int mailer = -1;
    };
    static MailPrefs storedMailPrefs();
    // A stored size index outside the pop-up selects the default one.
    static int checkedSizeIndex(int index);
    // The stem of a scanned file's name ("IMG_" of "IMG_0012.jpg"), which the name field shows.
    static QString nameStem(const QString& name);

    // The launch layer refreshes its list; an item per entry and a last item
    // for none. The entry with `wantedId` that may be preselected is selected.
    void buildMailPopup(int wantedId);
    // The folder becomes the automatic save folder.
    void takeAutoSaveFolder();
    void setDestDir(const QString& folder);
    // The folder, today's subfolder and the destination text.
    bool checkFolders();
    bool checkDestinationText();
    // The name rules on the name field, the focus going to it on failure.
    bool checkName();
    // MailerKind of the selected item: the entry's id, -1 beyond the list.
    int selectedMailer() const;

    QString mDestDir;
    QString mName;
    int mFileSize = 0;
    int mMailAppl = -1;
    int mChangeFileSize = 0;
};

} // namespace dialogs
