#pragma once

#include "scanning/media/MediaJumps.h"
#include "scanning/media/mfpPicViewControl.h"

#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QWidget;

namespace platform {
class CIngesta;
struct Notification;
} // namespace platform

namespace pictureview {
class mfpPicScrollView;
}

namespace core {
struct DiskViewSlot;
}

namespace scanning::media {

// The controller of the disk mode: pictures in folders, in four sub-views
// (My Box, the chosen folder, the history, search results), each with its
// own grid, import object and sort kind.
class mfpPicViewControl_DISK : public mfpPicViewControl {
    Q_OBJECT
public:
    enum SubView : std::int32_t { kMyBox = 0, kFolder = 1, kHistory = 2, kSearch = 3 };

    // Builds its controls and grids into `panel`, the manager's disk panel.
    mfpPicViewControl_DISK(const MediaModeNeighbours& neighbours, QWidget* panel, QObject* parent = nullptr);
    ~mfpPicViewControl_DISK() override;

    // ---- Mode protocol.
    bool mModeStart(int adfMode) override;
    void mShowInit(int adfMode) override;
    bool mModeEnd(int /*adfMode*/) override { return true; }
    void mHideEnd() override;
    void mIdle() override;
    bool mGetHasImage() const override;
    void mInitialySetUp();
    void mExecute();

    // ---- Sub-view data.
    void mChangePicDirData(const QString& path);
    void mChangeSplDirData(const QString& path);
    void mChangeRecentFilesData();
    void mChangeSearchedFiles();
    void mAct_ChangeDirectory(const QString& path);
    void mFlushCache(std::int32_t subView);
    void mAct_FlushCache(QObject* sender) override;
    void mPrepareBrowserTabView();
    void mExecuteBrowserTabView();
    bool setInitFolderTree(bool init);
    void mSetSelectFirstItemFlag(bool flag) { mSelectFirstItem = flag; }

    // ---- Search results and easy search.
    void addFileToSearchedView(const QString& path);
    void setEasySearchEnabled(const platform::Notification& notification);
    void searchEnded();

    // ---- Lists for other parts.
    QStringList currentViewFiles() const override;
    QStringList recentViewFiles() const override;
    QStringList diskViewFiles(bool myBox) const;
    static QVariantList mCheckHistoryContainer(const QVariantList& container);
    void resetSearchResult() override;
    bool isSearchResultViewController() const { return mViewSplDir == kSearch; }
    platform::CIngesta* getCurrentCacheObj() const;

    // ---- Controls.
    void mAct_Sort(std::int32_t index) override;
    void mAct_DateJump(std::int32_t index);
    void mSetupDateJumpPop(std::int32_t kind);
    void mSetupHistoryJumpPop(std::int32_t kind);
    // Null strings stand for parts not given.
    void mAct_JumpToDate(const QString& year, const QString& month, const QString& day);
    void mAct_JumpToHistory(const QString& type, const QString& source, const QString& date);
    void mActSelectFolder(QObject* sender);
    // Shows the sub-view's folder in the file manager.
    void mAct_OpenSprFolder(QObject* sender);
    void mMaintainButtons();

    // The push-scan copy's folder: YES when the browser now shows it.
    bool mQueryRefreshViewArea(const QString& path);

    // ---- State, for the browser and tests.
    std::int32_t subView() const { return mViewSplDir; }
    void setSubView(std::int32_t subView);
    pictureview::mfpPicView* grid(std::int32_t subView) const;
    pictureview::mfpPicScrollView* scrollView(std::int32_t subView) const { return mScrollViews[std::size_t(subView)]; }
    std::int32_t sortKind(std::int32_t subView) const;
    std::int32_t separateModeMyBox() const { return mSeparateModeMyBox; }
    std::int32_t separateModeHistory() const { return mSeparateModeHistory; }
    const QStringList& dateJumpArray() const { return mDateJumpArray; }
    const QVariantList& historyJumpArray() const { return mHistoryJumpArray; }

    // The import object slot of a sub-view in the state record.
    static core::DiskViewSlot& slotOf(std::int32_t subView);

Q_SIGNALS:
    // The browser is to show the folder view, in front.
    void folderViewWanted();

protected:
    pictureview::mfpPicScrollView* currentScrollView() const override;

private:
    const MediaModeNeighbours m_neighbours;
    void buildPanel(QWidget* panel);
    void mPrepareContents();
    void showOnly(std::int32_t subView);
    void dropData(std::int32_t subView);
    void readFolder(std::int32_t subView, const QString& path, int mode, std::int32_t sortKind);
    void checkFolderAccess();
    void setSortKindOf(std::int32_t subView, std::int32_t kind);
    QVariantList historyContainer(std::int32_t sortKind, bool reload) const;

    std::array<pictureview::mfpPicScrollView*, 4> mScrollViews {};
    QLineEdit* mEasySearchField = nullptr;
    QPushButton* mEasySearchButton = nullptr;
    QPushButton* mSelectFolderButton = nullptr;

    std::int32_t mViewSplDir = kMyBox;
    std::int32_t mLastViewType = kMyBox;
    std::array<std::int32_t, 4> mSortKinds {};
    std::int32_t mSeparateModeMyBox = kGroupByDay;
    std::int32_t mSeparateModeHistory = kGroupByHistoryDate;
    bool mNeedFlushingCache = false;
    bool mInitFolderTree = true;
    bool mSelectFirstItem = false;
    QStringList mDateArray;
    QStringList mDateJumpArray;
    QVariantList mHistoryArray;
    QVariantList mHistoryJumpArray;
    std::uint64_t mSearchObserver = 0;
    std::uint64_t mEasySearchObserver = 0;
    std::uint64_t mSearchEndObserver = 0;
};

} // namespace scanning::media
