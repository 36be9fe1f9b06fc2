#pragma once

#include "dialogs/MailDialogBase.h"

#include <vector>

namespace pictureview {
class PicGridModel;
}

// The mail dialog: the kind of the attachments (JPEG, one PDF per picture,
// one multi-page PDF), their name and folder, the reduced JPEG size, the
// mail application and the JPEG and PDF options.
namespace dialogs {

class mfpMailSendDlogDelegate final : public MailDialogBase {
public:
    explicit mfpMailSendDlogDelegate(QObject* parent = nullptr);

    static mfpMailSendDlogDelegate* shared();

    // The picture view's mail action: folder, size and mail application come
    // from the general preferences and the automatic save folder.
    void mInitDlog(const QString& name, const QString& destDir, int fileKind, bool noMultiPDF, bool noJpeg,
        int fileSize, bool saveTo, int changeFileSize, char searchablePDF, int pdfRegCode,
        pictureview::PicGridModel* view, const QString& titleName);
    // Every other caller passes its own values.
    void mInitDlogForPushScan(const QString& name, const QString& destDir, int fileKind, bool noMultiPDF, int fileSize,
        int mailer, bool saveTo, int changeFileSize, char searchablePDF, int pdfRegCode,
        pictureview::PicGridModel* view, const QString& titleName, bool noJpeg);

    int mGetFileKind() const { return mFileKind; }
    char mGetSearchable() const { return mSearchablePDF; }
    int mGetPDFRegCode() const { return mPDFRegCode; }

    void ok();
    void mAct_FileKindPop();
    void mAct_ChangeFileSize();
    void mAct_PDFSetting() { runPDFOptions(panel(), mSearchablePDF, mPDFRegCode); }

    int mCurrentFilePopKindIdx2FileKind() const;

    uikit::PopupState kindPop;
    uikit::OptionButtonState pdfButton;

protected:
    std::unique_ptr<DialogHost> makePanel() override;

private:
    void fillKindPop(bool noMultiPDF, bool noJpeg);
    int itemOfKind(int kind) const;

    int mFileKind = 0;
    char mSearchablePDF = 1;
    int mPDFRegCode = 0;
    bool mNoMultiPDF = false;
    bool mNoJpeg = false;
    pictureview::PicGridModel* mContentView = nullptr;
    std::vector<int> m_itemKinds;
};

} // namespace dialogs
