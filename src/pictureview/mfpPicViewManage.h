#pragma once

#include "pictureview/PicViewDetailState.h"
#include "pictureview/save/SaveEngine.h"
#include "platform/classic/FileRef.h"
#include "platform/classic/ResultCodes.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

class QRectF;

namespace platform {
struct ApplInfo;
class mfpInspektaDelegate;
struct Notification;
struct PicData;
} // namespace platform

namespace core {
class mfpProgressSheetDelegate;
}

namespace pictureview {

class ImageFileLink;
class PicGridModel;
class PicViewBrowser;
class mfpPicScrollView;
class PicViewControlLink;

// The hub between the application core and the four media-mode controllers:
// it owns the four mode panels and shows the one of the current media mode
// in the browser's thumbnail area, forwards the mode life cycle to the
// current mode's controller, runs the picture side's idle step and asks
// about unsaved scans before the program quits. One instance, reached
// through shared().
class mfpPicViewManage : public QObject {
    Q_OBJECT
public:
    static mfpPicViewManage& shared();

    // Makes the panels and the detail window's delegate.
    mfpPicViewManage();
    ~mfpPicViewManage() override;

    // The browser window, required once the panels are shown or the program
    // quits; the program hands it over as it starts (the manager is made first).
    void setBrowser(PicViewBrowser& browser) { m_browser = &browser; }

    // ---- Life cycle.
    void applicationDidFinishLaunching();
    void mInitialySetUp();
    void mFlushEnd();

    // ---- Panels.
    void mChangeCurrentMode();
    void mShowPanel(QWidget* panel, QPointer<QWidget>& savedSuperview);
    void mHidePanel(QWidget* panel, QPointer<QWidget>& savedSuperview);
    PicViewControlLink* mGetCurrentViewController() const { return mView_Current_Controller; }
    QWidget* mGetView_BOOK() const { return mView_BOOK; }
    QWidget* mGetView_FILM() const { return mView_FILM; }
    QWidget* mGetView_MEMCARD() const { return mView_MEMCARD; }
    QWidget* mGetView_DISK() const { return mView_DISK; }
    void mShowAndAdjustView(mfpPicScrollView* view);

    // ---- Mode life cycle.
    bool mModeStart(int mediaMode, int adfMode);
    void mShowInit(int adfMode);
    bool mModeEnd(int adfMode);
    void mHideEnd();
    // Asks before unsaved scans are given up; false when the user keeps them.
    bool mQuitEnd();
    // Gives up the unsaved scans and this run's page files as the quit
    // question's OK does, without asking (the session ends).
    void mQuitDiscardingScans();
    bool mHasUnsavedScans() const;
    void mMoveToPlatenView();
    void mIdle();
    void mSetItemEntryNum(std::int32_t numOfItems, std::int32_t numOfSelected);
    // A modal dialog of the picture actions runs: the idle step rests.
    bool mGetHasDialog() const;
    void mSetHasDialog(bool hasDialog);

    // ---- Forwards to the disk-mode controller, whatever the current mode.
    QStringList recentViewFiles() const;
    QStringList currentViewFiles() const;
    void resetSearchResult();

    // The controllers of media modes 1 to 4 (null: none); the manager does
    // not own them.
    void mSetViewController(int mediaMode, PicViewControlLink* controller);
    PicViewControlLink* mGetViewController(int mediaMode) const;
    // The detail window's delegate: the one made at start unless another was put in its place.
    platform::mfpInspektaDelegate* inspektaDelegate() const { return mInspekta; }
    // Puts `delegate` in place of the manager's own detail window; null puts the own one back.
    void setInspektaDelegate(platform::mfpInspektaDelegate* delegate);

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
    void mAct_DetailFromImageListView(const ImageFileLink& entry);
    void mAct_SelectListView(const ImageFileLink& entry);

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
    PicViewControlLink* controllerOfCurrentMode() const;
    PicViewBrowser& browser() const;

    QPointer<QWidget> mView_BOOK;
    QPointer<QWidget> mView_BOOKSavedSuperview;
    PicViewControlLink* mView_BOOK_Controller = nullptr;
    QPointer<QWidget> mView_FILM;
    QPointer<QWidget> mView_FILMSavedSuperview;
    PicViewControlLink* mView_FILM_Controller = nullptr;
    QPointer<QWidget> mView_MEMCARD;
    QPointer<QWidget> mView_MEMCARDSavedSuperview;
    PicViewControlLink* mView_MEMCARD_Controller = nullptr;
    QPointer<QWidget> mView_DISK;
    QPointer<QWidget> mView_DISKSavedSuperview;
    PicViewControlLink* mView_DISK_Controller = nullptr;
    PicViewControlLink* mView_Current_Controller = nullptr;
    platform::mfpInspektaDelegate* mOwnInspekta = nullptr; // a child of the manager
    platform::mfpInspektaDelegate* mInspekta = nullptr;
    PicViewBrowser* m_browser = nullptr;

    void detailEditHandOff(PicGridModel* view, std::int32_t purpose, std::int32_t controlType);
    bool detailPhotoPrintPaths(PicGridModel* view, const QString& applName, QStringList& paths) const;

    PicViewDetailState m_detail;
    save::SaveEngine mSaveEngine;
};

} // namespace pictureview
