// The picture-view manager's saving, PDF and mail services.

#include "core/alerts/ProgressSheet.h"
#include "pictureview/mfpPicViewManage.h"

namespace pictureview {

// Like nearly all methods here this forwards to mSaveEngine with its arguments unchanged. The
// manager adds no checks or alerts of its own, so a null view reaches the engine as null, and
// rules on saving belong in the engine.
void mfpPicViewManage::mAct_SaveStd(PicGridModel* view)
{
    mSaveEngine.mAct_SaveStd(view);
}

void mfpPicViewManage::mAct_SavePDF(PicGridModel* view)
{
    mSaveEngine.mAct_SavePDF(view);
}

void mfpPicViewManage::mAct_Mail(PicGridModel* view)
{
    mSaveEngine.mAct_Mail(view);
}

void mfpPicViewManage::mSaveOrSendMailFiles()
{
    mSaveEngine.mSaveOrSendMailFiles();
}

void mfpPicViewManage::addItemToHistory(const QString& path, bool forSendMail, bool forSendApp, std::int32_t mediaMode)
{
    mSaveEngine.addItemToHistory(path, forSendMail, forSendApp, mediaMode);
}

void mfpPicViewManage::mSetOpenDirAfterSaveAction(const platform::FSRef& folder)
{
    mSaveEngine.mSetOpenDirAfterSaveAction(folder);
}

// Reads from the same engine that mSetOpenDirAfterSaveAction writes to; the manager keeps no
// second copy that could fall out of step.
platform::FSRef mfpPicViewManage::mGetOpenDirAfterSaveAction() const
{
    return mSaveEngine.mGetOpenDirAfterSaveAction();
}

void mfpPicViewManage::mSetSaveFileKind(std::int32_t kind)
{
    mSaveEngine.mSetSaveFileKind(kind);
}

void mfpPicViewManage::mSetHasDialog(bool hasDialog)
{
    mSaveEngine.mSetHasDialog(hasDialog);
}

bool mfpPicViewManage::mGetHasDialog() const
{
    return mSaveEngine.mGetHasDialog();
}

// The destination is a mutable reference here and in the other mExe_ methods. The engine may
// change it, so callers should read it after the call and not rely on a copy taken before.
platform::OSErr mfpPicViewManage::mExe_SaveJPEG(const QString& source, platform::FSSpec& dest)
{
    return mSaveEngine.mExe_SaveJPEG(source, dest);
}

platform::OSErr mfpPicViewManage::mExe_SaveTIFF(const QString& source, platform::FSSpec& dest)
{
    return mSaveEngine.mExe_SaveTIFF(source, dest);
}

platform::OSErr mfpPicViewManage::mExe_SavePICT(const QString& source, platform::FSSpec& dest)
{
    return mSaveEngine.mExe_SavePICT(source, dest);
}

platform::OSErr mfpPicViewManage::mExe_SavePDF(
    const QString& source, platform::FSSpec& dest, bool searchable, std::int32_t regCode)
{
    return mSaveEngine.mExe_SavePDF(source, dest, searchable, regCode);
}

// The additional file is a pointer and is passed on untested, null included.
platform::OSErr mfpPicViewManage::mExe_SaveMultiPDF(const std::vector<platform::FSSpec>& sources,
    platform::FSSpec& dest, bool searchable, std::int32_t regCode, const platform::FSSpec* addFileSpec)
{
    return mSaveEngine.mExe_SaveMultiPDF(sources, dest, searchable, regCode, addFileSpec);
}

bool mfpPicViewManage::mValidateImageSize(
    PicGridModel* view, std::int32_t fileKind, QWidget* dialog, bool* pdfHighCompression, bool* pdfDetailSetting)
{
    return mSaveEngine.mValidateImageSize(view, fileKind, dialog, pdfHighCompression, pdfDetailSetting);
}

void mfpPicViewManage::mSavingProgressSheet_Start(std::int32_t steps)
{
    mSaveEngine.mSavingProgressSheet_Start(steps);
}

void mfpPicViewManage::mSavingProgressSheet_FileStart(const QString& fileName, const QString& destDir)
{
    mSaveEngine.mSavingProgressSheet_FileStart(fileName, destDir);
}

// The only one of the four progress calls with an answer, which goes back to the caller unchanged.
bool mfpPicViewManage::mSavingProgressSheet_FileEnd()
{
    return mSaveEngine.mSavingProgressSheet_FileEnd();
}

void mfpPicViewManage::mSavingProgressSheet_End()
{
    mSaveEngine.mSavingProgressSheet_End();
}

void mfpPicViewManage::mOpenSaveCompleteDialog(bool showDialog, bool openSubView)
{
    mSaveEngine.mOpenSaveCompleteDialog(showDialog, openSubView);
}

void mfpPicViewManage::openFinder()
{
    mSaveEngine.openFinder();
}

// Does not ask mSaveEngine: it answers with whichever sheet delegate is current at the moment of
// the call, so two calls can give different pointers.
core::mfpProgressSheetDelegate* mfpPicViewManage::mGetProgressSheetDelegate() const
{
    return core::mfpProgressSheetDelegate::currentSheetDelegate();
}

} // namespace pictureview
