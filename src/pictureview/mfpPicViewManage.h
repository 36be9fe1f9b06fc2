#pragma once

#include "pictureview/PicViewDetailState.h"
#include "pictureview/save/SaveEngine.h"
#include "platform/classic/FileRef.h"
#include "platform/classic/ResultCodes.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class QRectF;

namespace platform {
struct ApplInfo;
struct Notification;
struct PicData;
} // namespace platform

// Placeholder awaiting the picture view subsystem: the picture-view manager
// with exactly the services the application core calls. It shows no panels
// and holds no pictures, so every mode starts and the program may quit.

namespace core {
class mfpProgressSheetDelegate;
}

namespace pictureview {

class ImageFile;
class PicGridModel;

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
    void mIdle();
    bool mQuitEnd() { return true; }

    // Detail window, image correction and hand-off
public:
    // Observes the detail window's and the correction's notifications (the
    // detail window's only when its delegate exists); once, at start.
    void mRegisterDetailNotifications();
    void mUnregisterDetailNotifications();

    // Opens the detail window on record `item` of the current list. Answers
    // NO in every case and writes neither rectangle: the results come back
    // through the notifications.
    bool mAct_Detail(
        PicGridModel* sender, std::int32_t item, bool trimmingMode, const QRectF* srcBounds, const QRectF* trimBounds);
    void mAct_DetailFromImageListView(const ImageFile& entry);
    void mAct_SelectListView(const ImageFile& entry);

    void inspektaRetouchUpdate(const platform::Notification& notification);
    void inspektaPrev(const platform::Notification& notification);
    void inspektaNext(const platform::Notification& notification);
    void inspektaSelect(const platform::Notification& notification);
    void inspektaClose(const platform::Notification& notification);
    void inspektaInvalidImage(const platform::Notification& notification);
    void inspektaColorCorrect(const platform::Notification& notification);

    bool isColorCorrectAvailableByPicData(platform::PicData* data);
    bool isColorCorrectAvailable(const platform::FSSpec& file) const;
    bool mAct_Mendora(PicGridModel* sender, bool taskBtn);
    bool mAct_ColorCorrect(
        PicGridModel* sender, std::int32_t item, bool trimmingMode, const QRectF* srcBounds, const QRectF* trimBounds);
    void mRefreshAfterColorCorrection(const QString& path);

    bool mGetAndValidateApplication(
        PicGridModel* view, platform::ApplInfo* applInfomation, std::int32_t purposeID, bool needsAllInfo = false);
    void mAct_EditEdit(PicGridModel* view);
    void mAct_EditRetouch(PicGridModel* view);
    void mAct_EditOCR(PicGridModel* view);
    void mAct_EditPDF(PicGridModel* view);
    void mAct_PrintCDR(PicGridModel* view);
    void mAct_PrintYaki(PicGridModel* view, const void* cCasheObj = nullptr);
    void mAct_PrintAlbum(PicGridModel* view);
    platform::OSErr mSendOpenDocumentToFinder(const std::vector<platform::FSSpec>& docs, std::int32_t numDocs);
    void mAct_AllSelect(PicGridModel* view);
    void mAct_AllUnselect(PicGridModel* view);

    PicViewDetailState& detailState() { return m_detail; }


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
    void detailEditHandOff(PicGridModel* view, std::int32_t purpose, std::int32_t controlType);
    bool detailPhotoPrintPaths(PicGridModel* view, const QString& applName, QStringList& paths) const;

    PicViewDetailState m_detail;
    save::SaveEngine mSaveEngine;
};

} // namespace pictureview
