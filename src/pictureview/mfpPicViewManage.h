#pragma once

#include "pictureview/save/SaveEngine.h"

// Placeholder awaiting the picture view subsystem: the picture-view manager
// with exactly the services the application core calls. It shows no panels
// and holds no pictures, so every mode starts and the program may quit.

namespace core {
class mfpProgressSheetDelegate;
}

namespace pictureview {

class mfpPicViewManage {
public:
    static mfpPicViewManage& shared();

    void mInitialySetUp() { }
    void mChangeCurrentMode() { }
    // Media modes 1 to 4 start; 0 or any other number does not.
    bool mModeStart(int mediaMode, int adfMode) const;
    void mShowInit(int /*adfMode*/) { }
    void mHideEnd() { }
    bool mModeEnd(int /*adfMode*/) { return true; }
    void mIdle() { }
    bool mQuitEnd() { return true; }

    // Saving, PDF and mail
    save::SaveEngine& saveEngine() { return mSaveEngine; }
    void mAct_SaveStd(PicGridModel* view);
    void mAct_SavePDF(PicGridModel* view);
    void mAct_Mail(PicGridModel* view);
    void mSaveOrSendMailFiles();
    void addItemToHistory(const QString& path, bool forSendMail, bool forSendApp, std::int32_t mediaMode);
    void mSetOpenDirAfterSaveAction(const platform::FSRef& folder);
    platform::FSRef mGetOpenDirAfterSaveAction() const;
    void mSetSaveFileKind(std::int32_t kind);
    void mSetHasDialog(bool hasDialog);
    bool mGetHasDialog() const;
    platform::OSErr mExe_SaveJPEG(const QString& source, platform::FSSpec& dest);
    platform::OSErr mExe_SaveTIFF(const QString& source, platform::FSSpec& dest);
    platform::OSErr mExe_SavePICT(const QString& source, platform::FSSpec& dest);
    platform::OSErr mExe_SavePDF(const QString& source, platform::FSSpec& dest, bool searchable, std::int32_t regCode);
    platform::OSErr mExe_SaveMultiPDF(const std::vector<platform::FSSpec>& sources, platform::FSSpec& dest,
        bool searchable, std::int32_t regCode, const platform::FSSpec* addFileSpec);
    bool mValidateImageSize(
        PicGridModel* view, std::int32_t fileKind, QWidget* dialog, bool* pdfHighCompression, bool* pdfDetailSetting);
    void mSavingProgressSheet_Start(std::int32_t steps);
    void mSavingProgressSheet_FileStart(const QString& fileName, const QString& destDir);
    bool mSavingProgressSheet_FileEnd();
    void mSavingProgressSheet_End();
    void mOpenSaveCompleteDialog(bool showDialog, bool openSubView = true);
    void openFinder();
    core::mfpProgressSheetDelegate* mGetProgressSheetDelegate() const;

private:
    save::SaveEngine mSaveEngine;
};

} // namespace pictureview
