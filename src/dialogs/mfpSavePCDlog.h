#pragma once

#include "dialogs/DialogBase.h"
#include "uikit/PanelControls.h"

#include <algorithm>
#include <span>
#include <vector>

namespace pictureview {
class PicGridModel;
}

// The save-to-computer dialog: file kind (from the caller's list), name
// prefix, folder, today's subfolder, open afterwards, and the JPEG and PDF
// options. It writes nothing; the caller reads the answers after OK.
namespace dialogs {

class mfpSavePCDlog final : public DialogBase, public DetailOptions {
public:
    explicit mfpSavePCDlog(QObject* parent = nullptr);

    static mfpSavePCDlog* shared();

    void mInitDlog(const QString& name, const QString& destDir, int numFileKinds, std::span<const int> fileKindList,
        int fileKind, bool saveTo, bool launchDoc, char searchablePDF, int pdfRegCode, pictureview::PicGridModel* view,
        const QString& titleName);
    // The same with the kinds as a counted array.
    void mInitDlog(const QString& name, const QString& destDir, int numFileKinds, const int* fileKindList, int fileKind,
        bool saveTo, bool launchDoc, char searchablePDF, int pdfRegCode, pictureview::PicGridModel* view,
        const QString& titleName)
    {
        const std::size_t count = fileKindList ? std::size_t(std::max(numFileKinds, 0)) : 0;
        mInitDlog(name, destDir, numFileKinds, std::span<const int>(fileKindList, count), fileKind, saveTo, launchDoc,
            searchablePDF, pdfRegCode, view, titleName);
    }
    void mSetPictLimit(char limit) { mPictLimit = limit; }
    void mChangeSaveButtonString(bool save);
    void mSetShowExifAlert(char show) { mIsShowExifAlert = show; }
    void setShowNoSaveAlert(char show) { _isShowNoSaveAlert = show; }
    // Application-modal run: 1 OK, 0 Cancel. The PICT limit ends with the run.
    int mStartDialog();

    QString mGetSigName() const { return mName; }
    QString mGetDestPath() const;
    int mGetKind() const { return mFileKind; }
    bool mGetCreateTodayDirFlag() const { return mCreateTodayDir; }
    bool mGetLaunchApplCBFlag() const { return mLaunchAppl; }
    char mGetSearchable() const { return mSearchablePDF; }
    int mGetPDFRegCode() const { return mPDFRegCode; }

    // Panel actions.
    void ok();
    void cancel();
    void mAct_ChangeFileKindPop();
    void mAct_SelectDestDir();
    void mAct_TodayDirCB();
    void mAct_SettingPDF();
    void mAct_SettingJPEG();

    int mCurrentFilePopKindIdx2FileKind() const;

    struct Controls {
        QString title;
        QString headInfo;
        QString okTitle;
        uikit::PopupState kindPop;
        QString name;
        QString destPath; // the destination text, also its tool tip
        uikit::CheckControl todayBox;
        uikit::CheckControl launchBox;
        uikit::OptionButtonState jpegButton;
        uikit::OptionButtonState pdfButton;
    } controls;

protected:
    std::unique_ptr<DialogHost> makePanel() override;

private:
    void mSetDestPathText(const QString& path);

    QString mDestDir;
    QString mName;
    int mFileKind = 0;
    bool mCreateTodayDir = false;
    bool mLaunchAppl = false;
    char mSearchablePDF = 1;
    int mPDFRegCode = 0;
    std::vector<int> mPopToKindTable;
    pictureview::PicGridModel* mContentView = nullptr;
    char mIsShowExifAlert = 0;
    int mCurrentFileKindPopIndex = 0;
    char mPictLimit = 0;
    char _isShowNoSaveAlert = 0;
};

} // namespace dialogs
