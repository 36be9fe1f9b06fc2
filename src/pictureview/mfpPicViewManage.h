#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>

namespace platform {
class mfpInspektaDelegate;
}

namespace pictureview {

class mfpPicScrollView;
class mfpPicViewControl;

// The hub between the application core and the four media-mode controllers:
// it owns the four mode panels and shows the one of the current media mode
// in the browser's thumbnail area, forwards the mode life cycle to the
// current mode's controller, runs the picture side's idle step and asks
// about unsaved scans before the program quits. One instance, reached
// through shared(); it registers itself as gMFPGlobal.sharedPicViewManage.
class mfpPicViewManage : public QObject {
    Q_OBJECT
public:
    static mfpPicViewManage& shared();

    // Makes the panels, the detail window's delegate (kept in the state
    // record) and registers itself.
    mfpPicViewManage();
    ~mfpPicViewManage() override;

    // ---- Life cycle.
    void applicationDidFinishLaunching();
    void mInitialySetUp();
    void mFlushEnd();

    // ---- Panels.
    void mChangeCurrentMode();
    void mShowPanel(QWidget* panel, QPointer<QWidget>& savedSuperview);
    void mHidePanel(QWidget* panel, QPointer<QWidget>& savedSuperview);
    mfpPicViewControl* mGetCurrentViewController() const { return mView_Current_Controller; }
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
    bool mQuitEnd();
    void mMoveToPlatenView();
    void mIdle();
    void mSetItemEntryNum(std::int32_t numOfItems, std::int32_t numOfSelected);
    // A modal dialog of the picture actions runs: the idle step rests.
    bool mGetHasDialog() const { return mHasDialog; }
    void mSetHasDialog(bool hasDialog) { mHasDialog = hasDialog; }

    // ---- Forwards to the disk-mode controller, whatever the current mode.
    QStringList recentViewFiles() const;
    QStringList currentViewFiles() const;
    void resetSearchResult();

    // The controllers of media modes 1 to 4 (null: none); the manager does
    // not own them.
    void mSetViewController(int mediaMode, mfpPicViewControl* controller);
    mfpPicViewControl* mGetViewController(int mediaMode) const;
    // The detail window's delegate made at start.
    platform::mfpInspektaDelegate* inspektaDelegate() const;

private:
    mfpPicViewControl* controllerOfCurrentMode() const;

    QPointer<QWidget> mView_BOOK;
    QPointer<QWidget> mView_BOOKSavedSuperview;
    mfpPicViewControl* mView_BOOK_Controller = nullptr;
    QPointer<QWidget> mView_FILM;
    QPointer<QWidget> mView_FILMSavedSuperview;
    mfpPicViewControl* mView_FILM_Controller = nullptr;
    QPointer<QWidget> mView_MEMCARD;
    QPointer<QWidget> mView_MEMCARDSavedSuperview;
    mfpPicViewControl* mView_MEMCARD_Controller = nullptr;
    QPointer<QWidget> mView_DISK;
    QPointer<QWidget> mView_DISKSavedSuperview;
    mfpPicViewControl* mView_DISK_Controller = nullptr;
    mfpPicViewControl* mView_Current_Controller = nullptr;
    bool mHasDialog = false;
    bool mOwnsInspekta = false;

    // Blocks of the other picture-view areas follow.
};

} // namespace pictureview
