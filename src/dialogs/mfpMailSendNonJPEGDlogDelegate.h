#pragma once

#include "dialogs/MailDialogBase.h"

// The mail dialog of the memory-card and folder modes: the checked pictures
// already are JPEG or PDF files and go out as they are; JPEG files can be
// reduced to a standard size with a chosen quality.
namespace dialogs {

class mfpMailSendNonJPEGDlogDelegate final : public MailDialogBase {
public:
    explicit mfpMailSendNonJPEGDlogDelegate(QObject* parent = nullptr);

    // `changeFileSize` below 0: PDF files are among the pictures.
    void mInitDlog(const QString& name, const QString& destDir, int fileSize, bool saveTo, int changeFileSize);

    void ok();
    void mAct_ChangeFileSize();

protected:
    std::unique_ptr<DialogHost> makePanel() override;

private:
    char mContainPDFFiles = 0;
};

} // namespace dialogs
