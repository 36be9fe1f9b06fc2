/*
 * Runs the disk mode over four sub-views: the automatic save folder, a chosen folder, the history
 * and the search results. Every sub-view has its own scroll view with a grid, a sort kind, and a
 * slot in the global state that owns a heap-allocated picture cache and its item count. A reload
 * goes in two steps: mPrepareContents picks the sub-view from the browser's tab and drops old
 * data, then mExecute reads into the slot, hands the cache to the grid, sorts it and updates the
 * side trees. The grid works on the slot's cache by raw pointer, so dropping data clears the grid
 * first. mInitFolderTree tells a full set-up from a reload that must leave the trees' state alone.
 */
#include "scanning/media/mfpPicViewControl_DISK.h"

#include "core/alerts/Alerts.h"
#include "core/settings/MFPGlobal.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicScrollView.h"
#include "pictureview/mfpPicView.h"
#include "pictureview/mfpPicViewManage.h"
#include "platform/classic/DateTime.h"
#include "platform/foundation/FolderReveal.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/FileUtil.h"
#include "platform/ingesta/CIngesta.h"
#include "platform/inspekta/mfpInspektaDelegate.h"
#include "platform/setora/PreferenceManager.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace scanning::media {

namespace {

pictureview::mfpPicViewManage& manager()
{
    return pictureview::mfpPicViewManage::shared();
}

platform::PreferenceManager* prefs()
{
    return platform::PreferenceManager::sharedManager();
}

// A part of a tree pick; a null or empty string is not given.
std::int32_t pickPart(const QString& part)
{
    // Text that is not a number also gives 0, since toInt answers 0 on failure, so callers can
    // read 0 as "not given" in both cases.
    return part.isEmpty() ? 0 : part.toInt();
}

} // namespace

// The slots live in the global state, not in the controller, so what they own must be released
// explicitly. Any value outside the first three lands in the fourth slot; range checks are up to
// the caller.
core::DiskViewSlot& mfpPicViewControl_DISK::slotOf(std::int32_t subView)
{
    switch (subView) {
    case kMyBox: return core::gMFPGlobal.diskViewSlot1;
    case kFolder: return core::gMFPGlobal.diskViewSlot2;
    case kHistory: return core::gMFPGlobal.diskViewSlot3;
    default: return core::gMFPGlobal.diskViewSlot4;
    }
}

mfpPicViewControl_DISK::mfpPicViewControl_DISK(const MediaModeNeighbours& neighbours, QWidget* panel, QObject* parent)
    : mfpPicViewControl(neighbours.imageList, parent)
    , m_neighbours(neighbours)
{
    // The panel comes first: grid() answers null until the scroll views exist.
    buildPanel(panel);
    mContentViewCurrent = grid(kMyBox);
    Q_EMIT filePathCleared();

    // The handlers capture this, so the returned observers are kept for the destructor to remove.
    auto& center = platform::NotificationCenter::defaultCenter();
    mSearchObserver = center.addObserver(
        this, QStringLiteral("MFPFileSearchedNotification"), nullptr, [this](const platform::Notification& n) {
            addFileToSearchedView(n.userInfo.value(QStringLiteral("path")).toString());
        });
    mSearchEndObserver = center.addObserver(this, QStringLiteral("MFPFileSearchEndedNotification"), nullptr,
        [this](const platform::Notification&) { searchEnded(); });
    mEasySearchObserver = center.addObserver(this, QStringLiteral("MFPEasySearchEnabledNotification"), nullptr,
        [this](const platform::Notification& n) { setEasySearchEnabled(n); });
}

mfpPicViewControl_DISK::~mfpPicViewControl_DISK()
{
    // The observers go first, so that no search notification can reach a controller whose grids
    // and caches are being taken down.
    auto& center = platform::NotificationCenter::defaultCenter();
    center.removeObserver(mSearchObserver);
    center.removeObserver(mEasySearchObserver);
    center.removeObserver(mSearchEndObserver);
    for (std::int32_t subView = kMyBox; subView <= kSearch; ++subView) {
        core::DiskViewSlot& slot = slotOf(subView);
        // The grid may already be gone with its scroll view, hence the null check. Where it exists
        // it lets go of its content before the cache it was given is deleted. The slot is then
        // reset, because it outlives this object and would otherwise keep a dangling pointer.
        if (pictureview::mfpPicView* view = grid(subView))
            view->model().mClearContent();
        delete slot.cache;
        slot = {};
    }
}

void mfpPicViewControl_DISK::buildPanel(QWidget* panel)
{
    // buildControls must run before the rest, as it creates mStrip, the parent of the widgets
    // added here.
    QHBoxLayout* row = buildControls(panel);
    mSelectFolderButton = new QPushButton(QStringLiteral("…"), mStrip);
    fitToSymbol(mSelectFolderButton);
    mSelectFolderButton->hide();
    // Position 5 counts the items buildControls has already put into the row; a change to that
    // strip's order moves this button too.
    row->insertWidget(5, mSelectFolderButton);
    QObject::connect(
        mSelectFolderButton, &QPushButton::clicked, this, [this] { mActSelectFolder(mSelectFolderButton); });
    mEasySearchField = new QLineEdit(mStrip);
    mEasySearchField->setMinimumWidth(60);
    mEasySearchField->setMaximumWidth(180);
    row->addWidget(mEasySearchField, 1);
    mEasySearchButton = new QPushButton(QStringLiteral("⌕"), mStrip);
    fitToSymbol(mEasySearchButton);
    row->addWidget(mEasySearchButton);
    // No search runs here. The text goes out as a notification, and hits come back one path at a
    // time through addFileToSearchedView.
    QObject::connect(mEasySearchButton, &QPushButton::clicked, this, [this] {
        platform::NotificationCenter::defaultCenter().post(QStringLiteral("MFPDoEasySearchNotification"),
            mEasySearchField, {{QStringLiteral("text"), mEasySearchField->text()}});
    });
    for (auto& view : mScrollViews)
        view = makeScrollView(panel);
}

pictureview::mfpPicScrollView* mfpPicViewControl_DISK::currentScrollView() const
{
    return mScrollViews[std::size_t(mViewSplDir)];
}

// Answers null for a sub-view out of range and for a scroll view that does not exist.
pictureview::mfpPicView* mfpPicViewControl_DISK::grid(std::int32_t subView) const
{
    if (subView < kMyBox || subView > kSearch || !mScrollViews[std::size_t(subView)])
        return nullptr;
    return mScrollViews[std::size_t(subView)]->picView();
}

std::int32_t mfpPicViewControl_DISK::sortKind(std::int32_t subView) const
{
    return subView >= kMyBox && subView <= kSearch ? mSortKinds[std::size_t(subView)] : 0;
}

void mfpPicViewControl_DISK::setSubView(std::int32_t subView)
{
    // A value out of range leaves the current sub-view as it is; mModeStart relies on this.
    // Switching here changes only which grid is current, while showOnly makes it visible.
    if (subView < kMyBox || subView > kSearch)
        return;
    mViewSplDir = subView;
    mContentViewCurrent = grid(subView);
    // The task actions and the detail window work on the shown grid's list.
    mContentViewCurrent->model().reLoadListora();
}

bool mfpPicViewControl_DISK::mGetHasImage() const
{
    const pictureview::PicGridModel* view = mGetCurrentContentView();
    return view && view->mGetNumOfItem() > 0;
}

// ---- Mode protocol.

bool mfpPicViewControl_DISK::mModeStart(int /*adfMode*/)
{
    becomeDetailController();
    auto& global = core::gMFPGlobal;
    // The automatic save folder must exist.
    const bool ready = global.autoSaveDir.ok && QFileInfo(global.autoSaveDir.pathNSStr).isDir();
    // Sets a valid starting point: if the remembered diskViewKind turns out to be out of range,
    // the later setSubView ignores it and the save folder's view stays.
    setSubView(kMyBox);
    // When the given folder cannot be resolved, pictureDir keeps its former value, but the folder
    // view is opened all the same.
    if (global.launchMode == core::kLaunchWithFolder && !global.folderArgPath.isEmpty()) {
        platform::DirInfo folder;
        if (platform::mfp_File_GetDirInfoFromNSStrPath(global.folderArgPath, folder) == platform::noErr)
            global.pictureDir = folder;
        global.diskViewKind = kFolder;
    }
    // The search results have no stored order of their own, so only three sort kinds are loaded.
    // Without preferences the members keep the values they have.
    if (platform::PreferenceManager* p = prefs()) {
        mSortKinds[kMyBox] = StoredSortKind(p->sortKind_MyBox());
        mSortKinds[kFolder] = StoredSortKind(p->sortKind_Folder());
        mSortKinds[kHistory] = StoredSortKind(p->sortKind_History());
        mSeparateModeMyBox = StoredDateGrouping(p->separateMode_MyBox());
        mSeparateModeHistory = StoredHistoryGrouping(p->separateMode_History());
    }
    setSubView(global.diskViewKind);
    showOnly(mViewSplDir);
    fillSortPopUp(mViewSplDir == kFolder || mViewSplDir == kSearch, sortKind(mViewSplDir));
    // A missing save folder does not stop the set-up above; it is only reported to the caller.
    return ready;
}

void mfpPicViewControl_DISK::mShowInit(int /*adfMode*/)
{
    mSelectFirstItem = true;
    // This prepares the view without reading any pictures; the reading is done by mExecute.
    mPrepareContents();
    mSetupDateJumpPop(sortKind(mViewSplDir));
}

void mfpPicViewControl_DISK::mInitialySetUp()
{
    // The full reload used by refresh and by folder changes. mPrepareContents has to come before
    // mExecute, since it settles the sub-view that mExecute reads.
    m_neighbours.imageList.validateAllImages();
    mPrepareContents();
    mExecute();
    Q_EMIT selectionCountChanged();
}

void mfpPicViewControl_DISK::mHideEnd()
{
    // Only the two folder views give up their caches when the mode is hidden. The history's slot
    // stays filled, and recentViewFiles can still answer from it.
    dropData(kMyBox);
    dropData(kFolder);
}

void mfpPicViewControl_DISK::mIdle()
{
    if (pictureview::PicGridModel* view = mGetCurrentContentView())
        view->mIdle();
    mMaintainButtons();
    // A wanted refresh waits until no dialog is open. The flag is cleared before the timer starts,
    // so that further idle calls within the 500 ms do not queue a second refresh. With this as the
    // timer's context, nothing fires once the controller is gone.
    if (mNeedFlushingCache && !manager().mGetHasDialog()) {
        mNeedFlushingCache = false;
        QTimer::singleShot(500, this, [this] { mAct_FlushCache(nullptr); });
    }
}

void mfpPicViewControl_DISK::showOnly(std::int32_t subView)
{
    for (std::int32_t i = kMyBox; i <= kSearch; ++i) {
        if (i != subView)
            mScrollViews[std::size_t(i)]->mHide();
    }
    manager().mShowAndAdjustView(mScrollViews[std::size_t(subView)]);
}

void mfpPicViewControl_DISK::mPrepareContents()
{
    grid(kMyBox)->model().mSetEnabledLabel(true);
    grid(kHistory)->model().mSetEnabledLabel(true);
    grid(kFolder)->model().mSetEnabledLabel(false);
    mCurrentFocusedItem = -1;
    prepareControls();
    mPrepareBrowserTabView();
    // Filled last, because mPrepareBrowserTabView may have changed the sub-view, and with it both
    // the offered orders and the selected one. Name orders are offered for the folder and search
    // views only.
    fillSortPopUp(mViewSplDir == kFolder || mViewSplDir == kSearch, sortKind(mViewSplDir));
}

void mfpPicViewControl_DISK::mPrepareBrowserTabView()
{
    const int tab = m_neighbours.browser.browserTab();
    // While the trees are not to be initialised, only the sub-view follows the tab: no cache is
    // dropped and the remembered view kind is not touched.
    if (!mInitFolderTree) {
        if (tab >= kMyBox && tab <= kSearch)
            setSubView(tab);
        return;
    }
    // Remembers the view being left, so that currentViewFiles has a list to give while the search
    // results are shown.
    if (mViewSplDir != kSearch)
        mLastViewType = mViewSplDir;
    auto& global = core::gMFPGlobal;
    switch (tab) {
    case kMyBox:
        setSubView(kMyBox);
        // Stays up during the reading; mExecuteBrowserTabView takes it down once the tree has its
        // dates.
        m_neighbours.trees.showRetrievingView(true);
        mChangePicDirData(global.autoSaveDir.pathNSStr);
        break;
    case kFolder:
        setSubView(kFolder);
        mChangeSplDirData(global.pictureDir.pathNSStr);
        break;
    case kHistory:
        setSubView(kHistory);
        mChangeRecentFilesData();
        break;
    case kSearch:
        setSubView(kSearch);
        mChangeSearchedFiles();
        break;
    default: break;
    }
    global.diskViewKind = mViewSplDir;
}

// ---- Sub-view data.

void mfpPicViewControl_DISK::dropData(std::int32_t subView)
{
    core::DiskViewSlot& slot = slotOf(subView);
    // The grid is cleared before the delete because mInitPicData gave it this very cache. Calling
    // this on an empty slot does no harm: deleting null is a no-op.
    if (pictureview::mfpPicView* view = grid(subView))
        view->model().mClearContent();
    delete slot.cache;
    slot = {};
}

void mfpPicViewControl_DISK::mChangePicDirData(const QString& path)
{
    platform::DirInfo folder;
    // An unresolvable path changes nothing here: the save folder and the data already read both
    // stay.
    if (platform::mfp_File_GetDirInfoFromNSStrPath(path, folder) != platform::noErr)
        return;
    core::gMFPGlobal.autoSaveDir = folder;
    dropData(kMyBox);
}

void mfpPicViewControl_DISK::mChangeSplDirData(const QString& path)
{
    platform::DirInfo folder;
    // Unlike mChangePicDirData, an empty or unresolvable path still drops the data, so the next
    // read lists the former pictureDir afresh.
    if (!path.isEmpty() && platform::mfp_File_GetDirInfoFromNSStrPath(path, folder) == platform::noErr)
        core::gMFPGlobal.pictureDir = folder;
    dropData(kFolder);
}

void mfpPicViewControl_DISK::mChangeRecentFilesData()
{
    dropData(kHistory);
}

void mfpPicViewControl_DISK::mChangeSearchedFiles()
{
    dropData(kSearch);
}

void mfpPicViewControl_DISK::mAct_ChangeDirectory(const QString& path)
{
    // With the flag off, the reload lists the new folder without rebuilding the folder tree. It is
    // set to true again at the end, whatever it was before.
    mInitFolderTree = false;
    mChangeSplDirData(path);
    mInitialySetUp();
    if (pictureview::mfpPicView* view = grid(kFolder))
        view->update();
    mInitFolderTree = true;
}

bool mfpPicViewControl_DISK::setInitFolderTree(bool init)
{
    // The former value is returned so that a caller can put it back afterwards.
    const bool previous = mInitFolderTree;
    mInitFolderTree = init;
    return previous;
}

// ---- Reading.

void mfpPicViewControl_DISK::readFolder(std::int32_t subView, const QString& path, int mode, std::int32_t sortKind)
{
    core::DiskViewSlot& slot = slotOf(subView);
    // The slot owns its cache, so the old one is deleted before it is replaced. An empty path
    // still gets a new cache, just with a count of 0, so the grid has an object to work on.
    delete slot.cache;
    slot.cache = new platform::CIngesta;
    const std::int32_t found =
        path.isEmpty() ? 0 : slot.cache->CardInit(platform::FSSpec::fromPath(path), -1, 0, mode, nullptr, nullptr, 0);
    // A folder that cannot be read lists nothing.
    slot.index = std::max(found, 0);
    // The order matters: the grid first gets its cache and count, then the date grouping, which
    // only the save folder's view has here, and is sorted last.
    pictureview::PicGridModel& model = grid(subView)->model();
    model.mInitPicData(core::kMediaDisk, slot.cache, slot.index);
    if (subView == kMyBox)
        model.mChangeSeparateMode(mSeparateModeMyBox);
    model.mSort(sortKind, false);
}

QVariantList mfpPicViewControl_DISK::historyContainer(std::int32_t sortKind, bool reload) const
{
    return mCheckHistoryContainer(m_neighbours.trees.sortedHistoryContainer(sortKind, reload));
}

void mfpPicViewControl_DISK::mExecute()
{
    auto& global = core::gMFPGlobal;
    showOnly(mViewSplDir);
    switch (mViewSplDir) {
    case kMyBox:
        readFolder(kMyBox, global.autoSaveDir.pathNSStr, platform::CIngesta::kModeWithSubfolders, mSortKinds[kMyBox]);
        break;
    case kFolder:
        readFolder(kFolder, global.pictureDir.pathNSStr, platform::CIngesta::kModeFolderOnly, mSortKinds[kFolder]);
        mSelectFirstItem = true;
        break;
    case kHistory: {
        // Kept in a member rather than a local, because the grid is given its address below and
        // uses it after this method has returned.
        mHistoryArray = historyContainer(-1, true);
        core::DiskViewSlot& slot = slotOf(kHistory);
        delete slot.cache;
        slot.cache = new platform::CIngesta;
        slot.index = std::max(slot.cache->InitWithHistoryContainer(mHistoryArray, 0), 0);
        pictureview::PicGridModel& model = grid(kHistory)->model();
        model.mInitPicData(core::kMediaDisk, slot.cache, slot.index);
        model.mSetHistoryContainer(&mHistoryArray, 0);
        model.mChangeSeparateMode(mSeparateModeHistory);
        model.mSort(mSortKinds[kHistory], false);
        break;
    }
    case kSearch: {
        core::DiskViewSlot& slot = slotOf(kSearch);
        delete slot.cache;
        slot.cache = new platform::CIngesta;
        // The results start out empty with a count of 0; paths are added later as
        // addFileToSearchedView receives them.
        slot.index = 0;
        pictureview::PicGridModel& model = grid(kSearch)->model();
        model.setSearchResultLabel(true);
        model.mInitPicData(core::kMediaDisk, slot.cache, 0);
        model.mSort(mSortKinds[kSearch], false);
        model.mSetLastSearchedFiles(mSortKinds[kSearch]);
        mSelectFirstItem = true;
        break;
    }
    default: break;
    }
    hideReading();
    // Must precede mExecuteBrowserTabView: for the date orders it refreshes mDateArray, which the
    // save folder's tree is built from.
    mSetupDateJumpPop(sortKind(mViewSplDir));
    mExecuteBrowserTabView();

    pictureview::PicGridModel& model = grid(mViewSplDir)->model();
    showReadGrid(mSelectFirstItem);

    // hideReading has run by now, so an empty view brings the message area back with its own text.
    // The search view is left out, since its hits may still be on their way; searchEnded tells the
    // user if none came.
    if (model.mGetNumOfItem() == 0) {
        mReadingKey = QStringLiteral("IDS_ERROR9_MSG_51");
        if (mViewSplDir != kSearch)
            showReading(mReadingKey);
        enableGridControls(false);
    } else {
        enableGridControls(true);
    }
    // Refresh stays available for an empty view too, so that pictures added to the folder later
    // can be read.
    mSButtonFlushCache->setEnabled(true);
    checkFolderAccess();
}

void mfpPicViewControl_DISK::checkFolderAccess()
{
    // Only these two views stand for a single folder. A missing folder passes without an alert;
    // one that exists but cannot be read raises it, since its list would otherwise just look
    // empty.
    if (mViewSplDir != kMyBox && mViewSplDir != kFolder)
        return;
    const QString path =
        mViewSplDir == kMyBox ? core::gMFPGlobal.autoSaveDir.pathNSStr : core::gMFPGlobal.pictureDir.pathNSStr;
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return;
    if (!FolderReadable(path))
        core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR4_MSG_3"));
}

void mfpPicViewControl_DISK::mExecuteBrowserTabView()
{
    // Goes by the browser's tab rather than by mViewSplDir. The search tab has no tree to fill and
    // falls to the default.
    switch (m_neighbours.browser.browserTab()) {
    case kMyBox:
        m_neighbours.trees.setMyBoxTree(mInitFolderTree, mDateArray);
        m_neighbours.trees.showRetrievingView(false);
        break;
    case kFolder:
        if (mInitFolderTree)
            m_neighbours.trees.setFolderTree(true, core::gMFPGlobal.pictureDir.pathNSStr);
        break;
    case kHistory:
        // Sort kind 1 asks for order 1, while kinds 0, 2 and 3 all ask for -1. No reload is
        // requested here, unlike in mExecute.
        m_neighbours.trees.setHistoryTree(mInitFolderTree, historyContainer(mSortKinds[kHistory] == 1 ? 1 : -1, false));
        break;
    default: break;
    }
}

// ---- Refresh.

void mfpPicViewControl_DISK::mAct_FlushCache(QObject* /*sender*/)
{
    mCurrentFocusedItem = -1;
    mFlushCache(mViewSplDir);
    // Needed for the search view, where mFlushCache returns before mInitialySetUp, which sends
    // this signal for the other views.
    Q_EMIT selectionCountChanged();
}

void mfpPicViewControl_DISK::mFlushCache(std::int32_t subView)
{
    mSelectFirstItem = true;
    setSubView(subView);
    core::gMFPGlobal.diskViewKind = mViewSplDir;
    // Search results do not come from a folder that could be read again, so they are kept as they
    // are.
    if (subView == kSearch)
        return;
    // The view's own cache is replaced during the reload. Dropping the other folder view's data as
    // well keeps it from showing a list older than this refresh.
    if (subView == kMyBox)
        dropData(kFolder);
    else if (subView == kFolder)
        dropData(kMyBox);
    else if (subView == kHistory)
        dropData(kHistory);
    else
        return;
    mInitialySetUp();
    showOnly(subView);
    fillSortPopUp(subView == kFolder || subView == kSearch, sortKind(subView));
    mMaintainButtons();
}

// ---- Search results.

void mfpPicViewControl_DISK::addFileToSearchedView(const QString& path)
{
    // Hits that arrive after the user has left the search view are discarded.
    if (path.isEmpty() || mViewSplDir != kSearch)
        return;
    pictureview::PicGridModel& model = grid(kSearch)->model();
    // Only the first hit swaps the message for the grid and turns the controls on; later hits are
    // just added in the current order.
    if (model.mGetNumOfItem() == 0) {
        enableGridControls(true);
        mSButtonFlushCache->setEnabled(true);
        mScrollViews[kSearch]->mShow();
        hideReading();
    }
    model.mAddFiles(QStringList {path}, mSortKinds[kSearch]);
}

// A search that found nothing says so where its results would be.
void mfpPicViewControl_DISK::searchEnded()
{
    if (mViewSplDir == kSearch && grid(kSearch)->model().mGetNumOfItem() == 0)
        showReading(QStringLiteral("IDS_SEARCH_NO_PICTURES_FOUND"));
}

void mfpPicViewControl_DISK::setEasySearchEnabled(const platform::Notification& notification)
{
    // A notification without the "enabled" entry reads as 0 and so disables the search controls.
    const bool enabled = notification.userInfo.value(QStringLiteral("enabled")).toInt() != 0;
    mEasySearchField->setEnabled(enabled);
    mEasySearchButton->setEnabled(enabled);
}

void mfpPicViewControl_DISK::resetSearchResult()
{
    grid(kSearch)->model().mResetSearchResult();
}

platform::CIngesta* mfpPicViewControl_DISK::getCurrentCacheObj() const
{
    // The slot keeps ownership. The pointer is null after dropData and goes stale at the next
    // read, so callers should not hold on to it.
    return slotOf(mViewSplDir).cache;
}

// ---- Lists for other parts.

namespace {

QStringList pathsOf(const platform::CIngesta& cache, std::int32_t count)
{
    QStringList paths;
    // Cache items count from 1, so the last index equals count. Items that give no file are
    // skipped: with a count of 3 and item 2 failing, two paths come back.
    for (std::int32_t index = 1; index <= count; ++index) {
        platform::FSSpec file;
        if (cache.GetFileAt(index, nullptr, 1, file) == platform::noErr)
            paths.push_back(platform::mfp_File_MakePathNSStrFromFSSpec(file));
    }
    return paths;
}

} // namespace

QStringList mfpPicViewControl_DISK::diskViewFiles(bool myBox) const
{
    const auto& global = core::gMFPGlobal;
    const QString path = myBox ? global.autoSaveDir.pathNSStr : global.pictureDir.pathNSStr;
    if (path.isEmpty())
        return {};
    // Reads into a temporary cache, so neither the slot nor the grid is disturbed. The modes match
    // those of mExecute, with subfolders for the save folder only, but the grid's sort order is
    // not applied.
    platform::CIngesta cache;
    const std::int32_t count = cache.CardInit(platform::FSSpec::fromPath(path), -1, 0,
        myBox ? platform::CIngesta::kModeWithSubfolders : platform::CIngesta::kModeFolderOnly, nullptr, nullptr, 0);
    return count > 0 ? pathsOf(cache, count) : QStringList {};
}

QStringList mfpPicViewControl_DISK::recentViewFiles() const
{
    const core::DiskViewSlot& slot = slotOf(kHistory);
    // The list already read is preferred; only when the slot is empty is the history read into a
    // temporary cache.
    if (slot.cache)
        return pathsOf(*slot.cache, slot.index);
    platform::CIngesta cache;
    const std::int32_t count = cache.InitWithHistoryContainer(historyContainer(-1, true), 0);
    return count > 0 ? pathsOf(cache, count) : QStringList {};
}

QStringList mfpPicViewControl_DISK::currentViewFiles() const
{
    // While the search is shown, the view open before it answers: going from the folder view to
    // the search still lists the folder's files.
    const std::int32_t subView = mViewSplDir == kSearch ? mLastViewType : mViewSplDir;
    switch (subView) {
    case kMyBox: return diskViewFiles(true);
    case kFolder: return diskViewFiles(false);
    case kHistory: return recentViewFiles();
    default: return {};
    }
}

QVariantList mfpPicViewControl_DISK::mCheckHistoryContainer(const QVariantList& container)
{
    return CheckHistoryContainer(container, core::gMFPGlobal.numMemCardProductIDs);
}

// ---- Controls.

void mfpPicViewControl_DISK::setSortKindOf(std::int32_t subView, std::int32_t kind)
{
    // The member is set even without preferences, so the order holds for this session. Choosing
    // kind 2 in the search view stores 2 for the folder view, which picks it up at the next
    // mModeStart; its order in memory stays as it was.
    mSortKinds[std::size_t(subView)] = kind;
    platform::PreferenceManager* p = prefs();
    if (!p)
        return;
    switch (subView) {
    case kMyBox: p->setSortKind_MyBox(kind); break;
    case kHistory: p->setSortKind_History(kind); break;
    // The search results' order is stored as the folder view's.
    default: p->setSortKind_Folder(kind); break;
    }
}

void mfpPicViewControl_DISK::mAct_Sort(std::int32_t index)
{
    // A combo box without a current item reports -1, which must not be used as a sort kind.
    if (index < 0 || index > 3)
        return;
    mCurrentFocusedItem = -1;
    // The selection is taken before the trees are filled again below and put back at the end; only
    // the save folder's and the history's trees need this.
    std::optional<QVariantMap> treeSelection;
    if (mViewSplDir == kMyBox || mViewSplDir == kHistory)
        treeSelection = m_neighbours.trees.treeSelection(
            mViewSplDir == kMyBox ? MediaSideTrees::kTreeMyBox : MediaSideTrees::kTreeHistory);
    setSortKindOf(mViewSplDir, index);
    if (pictureview::PicGridModel* model = mGetCurrentContentView())
        model->mSort(index, true);
    // Before the trees again, as they take their dates from mDateArray. The flag is off meanwhile,
    // so the folder tree is not rebuilt for a mere change of order.
    mSetupDateJumpPop(index);
    mInitFolderTree = false;
    mExecuteBrowserTabView();
    mInitFolderTree = true;
    if (treeSelection)
        m_neighbours.trees.reselectTree(
            mViewSplDir == kMyBox ? MediaSideTrees::kTreeMyBox : MediaSideTrees::kTreeHistory, *treeSelection);
}

void mfpPicViewControl_DISK::mAct_DateJump(std::int32_t index)
{
    if (pictureview::PicGridModel* model = mGetCurrentContentView())
        model->mDateJump(index);
}

void mfpPicViewControl_DISK::mSetupDateJumpPop(std::int32_t kind)
{
    if (mViewSplDir == kHistory) {
        mSetupHistoryJumpPop(kind);
        return;
    }
    mDateJumpArray.clear();
    // Only kinds 0 and 1 are date orders. For the name orders the jump list stays empty and
    // mDateArray keeps its former content.
    if (kind != 0 && kind != 1)
        return;
    pictureview::PicGridModel& model = grid(mViewSplDir)->model();
    mDateArray = model.mGetDateArrayForTreeView();
    // The texts follow the grid's own date list entry by entry, so a position in mDateJumpArray
    // can be passed to mDateJump.
    for (const platform::DateTimeRec& date : model.mGetDateList())
        mDateJumpArray.push_back(JumpDateText(platform::QDateFromDateTimeRec(date)));
}

void mfpPicViewControl_DISK::mSetupHistoryJumpPop(std::int32_t kind)
{
    mHistoryJumpArray.clear();
    if (kind != 0 && kind != 1)
        return;
    std::int32_t count = 0;
    mHistoryJumpArray = grid(kHistory)->model().mGetHistoryList(&count);
}

void mfpPicViewControl_DISK::mAct_JumpToDate(const QString& year, const QString& month, const QString& day)
{
    pictureview::PicGridModel& model = grid(mViewSplDir)->model();
    const std::int32_t y = pickPart(year);
    // Without a year the pick means no particular date: the grid goes to its first position and
    // the grouping stays as it is.
    if (y <= 0) {
        model.mDateJump(0);
        return;
    }
    const std::int32_t m = pickPart(month);
    const std::int32_t d = pickPart(day);
    // The grouping follows how much was picked. For "2024", "5" and an empty day, y is 2024, m is
    // 5 and d is 0, so DateGrouping sees a month but no day.
    mSeparateModeMyBox = DateGrouping(m, d);
    if (platform::PreferenceManager* p = prefs())
        p->setSeparateMode_MyBox(std::int16_t(mSeparateModeMyBox));
    model.mChangeSeparateMode(mSeparateModeMyBox);
    model.mSizeSliderAct(std::nullopt, true, true);
    // Changing the grouping changes the grid's date list, so the jump list is rebuilt before the
    // index is looked up; an index from the old list could point to another date.
    mSetupDateJumpPop(mSortKinds[kMyBox]);
    model.mDateJump(DateJumpIndex(mDateJumpArray, mSortKinds[kMyBox], y, m, d));
}

void mfpPicViewControl_DISK::mAct_JumpToHistory(const QString& type, const QString& source, const QString& date)
{
    pictureview::PicGridModel& model = grid(mViewSplDir)->model();
    if (type.isEmpty()) {
        model.mDateJump(0);
        return;
    }
    // Same order as in mAct_JumpToDate: the grouping first, then the rebuilt jump list, and only
    // then the index, which here also depends on the grouping.
    mSeparateModeHistory = HistoryGrouping(source, date);
    if (platform::PreferenceManager* p = prefs())
        p->setSeparateMode_History(std::int16_t(mSeparateModeHistory));
    model.mChangeSeparateMode(mSeparateModeHistory);
    model.mSizeSliderAct(std::nullopt, true, true);
    mSetupHistoryJumpPop(mSortKinds[kHistory]);
    model.mDateJump(HistoryJumpIndex(mHistoryJumpArray, type, source, date, mSeparateModeHistory));
}

void mfpPicViewControl_DISK::mMaintainButtons()
{
    maintainSelectButtons();
    mSelectFolderButton->setVisible(mViewSplDir == kFolder);
}

void mfpPicViewControl_DISK::mActSelectFolder(QObject* /*sender*/)
{
    if (mViewSplDir != kFolder) {
        QApplication::beep();
        return;
    }
    const auto& global = core::gMFPGlobal;
    const QString start = global.pictureDir.ok && !global.pictureDir.pathNSStr.isEmpty() ? global.pictureDir.pathNSStr
                                                                                         : global.autoSaveDir.pathNSStr;
    // The directory dialog runs its own event loop, so idle calls and refresh requests can arrive
    // while it is open. The flag makes mIdle put off its refresh and mQueryRefreshViewArea refuse.
    manager().mSetHasDialog(true);
    const QString chosen = QFileDialog::getExistingDirectory(mPanel, QString(), start);
    manager().mSetHasDialog(false);
    if (chosen.isEmpty())
        return;
    // Checked before anything is changed, so after the alert the former folder and its pictures
    // are still in place.
    if (!FolderReadable(chosen)) {
        core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR4_MSG_3"));
        return;
    }
    mChangeSplDirData(chosen);
    // Set before the reload so that the new folder is read in order 0. Writing the member
    // directly, not through setSortKindOf, leaves the stored order alone.
    mSortKinds[kFolder] = 0;
    mInitialySetUp();
    mSetupDateJumpPop(0);
    mSortPopUp->setCurrentIndex(0);
}

void mfpPicViewControl_DISK::mAct_OpenSprFolder(QObject* /*sender*/)
{
    // The history and the search results have no folder of their own.
    QString folder;
    if (mViewSplDir == kMyBox)
        folder = core::gMFPGlobal.autoSaveDir.pathNSStr;
    else if (mViewSplDir == kFolder)
        folder = core::gMFPGlobal.pictureDir.pathNSStr;
    // The remembered folder may have been removed since, so it is looked up again before it is
    // revealed.
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        platform::RevealFolder(folder);
}

// ---- Push scan.

bool mfpPicViewControl_DISK::mQueryRefreshViewArea(const QString& path)
{
    setSubView(kFolder);
    // An open dialog or a visible inspector window refuses the request, so that the folder is not
    // exchanged beneath them.
    if (manager().mGetHasDialog())
        return false;
    if (auto* delegate = manager().inspektaDelegate(); delegate && delegate->isWindowVisible())
        return false;
    // Only an absolute path naming an existing folder.
    if (path.isEmpty() || QDir::isRelativePath(path))
        return false;
    // Resolves links and dot segments, so "/a/b/../c" becomes "/a/c" when no links are involved.
    // The result is empty when the path does not exist, which the next check catches.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty() || !QFileInfo(canonical).isDir())
        return false;
    platform::FSSpec spec;
    platform::DirInfo folder;
    if (platform::mfp_File_MakeFSSpecFromPathNSStr(canonical, spec) != platform::noErr ||
        platform::mfp_File_MakeDirInfo(spec, false, folder) != platform::noErr)
        return false;
    // Assigned only after both conversions have succeeded, and before the signal, so that
    // connected slots already find the new folder.
    core::gMFPGlobal.pictureDir = folder;
    Q_EMIT folderViewWanted();
    if (mViewSplDir == kHistory)
        mNeedFlushingCache = true;
    return true;
}

} // namespace scanning::media
