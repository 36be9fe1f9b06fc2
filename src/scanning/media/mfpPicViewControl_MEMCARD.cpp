/*
 * Drives the browsing of one or two memory cards, each slot with a grid of its own and one grid
 * shown at a time. mModeStart picks the first slot and loads the stored sort kind and date
 * grouping, mShowInit puts up the waiting state, and mExecute then binds the import objects to the
 * grids and fills the date lists and the card tree. The import objects and slot indexes sit in
 * core::gMFPGlobal, which is where mIdle finds that a card is gone. mModeEnd clears the grids
 * before it deletes the import objects bound to them.
 */
#include "scanning/media/mfpPicViewControl_MEMCARD.h"

#include "core/alerts/Alerts.h"
#include "core/settings/MFPGlobal.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicScrollView.h"
#include "pictureview/mfpPicView.h"
#include "pictureview/mfpPicViewManage.h"
#include "platform/classic/DateTime.h"
#include "platform/foundation/StringTable.h"
#include "platform/ingesta/CIngesta.h"
#include "platform/inspekta/mfpInspektaDelegate.h"
#include "platform/setora/ModelDescription.h"
#include "platform/setora/PreferenceManager.h"

#include <QComboBox>
#include <QPushButton>
#include <QSlider>

namespace scanning::media {

namespace {

platform::PreferenceManager* prefs()
{
    return platform::PreferenceManager::sharedManager();
}

// Chooses between the message texts for the two kinds of card drive; without a model description
// the answer is false.
bool networkCardDrive()
{
    const platform::ModelDescription* model = core::gMFPGlobal.modelDesc;
    return model && model->isNetworkDriveAvailable();
}

std::int32_t slotCount()
{
    return core::gMFPGlobal.numMemCardProductIDs;
}

// Hands out the shared record itself, so a write through it changes the global state. The caller
// must pass 0 or 1.
core::MemCardSlot& cardSlot(int slot)
{
    return core::gMFPGlobal.memCardSlot[std::size_t(slot)];
}

} // namespace

mfpPicViewControl_MEMCARD::mfpPicViewControl_MEMCARD(
    const MediaModeNeighbours& neighbours, QWidget* panel, QObject* parent)
    : mfpPicViewControl(neighbours.imageList, parent)
    , m_neighbours(neighbours)
{
    buildControls(panel);
    for (auto& view : mScrollViews)
        view = makeScrollView(panel);
    mContentViewCurrent = mScrollViews[0]->picView();
    mReadingKey = QStringLiteral("IDS_ERROR3_MSG_1");
}

mfpPicViewControl_MEMCARD::~mfpPicViewControl_MEMCARD() = default;

pictureview::mfpPicView* mfpPicViewControl_MEMCARD::grid(bool subCard) const
{
    return mScrollViews[subCard ? 1 : 0]->picView();
}

pictureview::mfpPicScrollView* mfpPicViewControl_MEMCARD::currentScrollView() const
{
    return mScrollViews[mViewSubCard ? 1 : 0];
}

std::int32_t mfpPicViewControl_MEMCARD::mGetNumOfItem() const
{
    const pictureview::PicGridModel* model = mGetCurrentContentView();
    return model ? model->mGetNumOfItem() : 0;
}

platform::CIngesta* mfpPicViewControl_MEMCARD::getCurrentCacheObj() const
{
    if (slotCount() == 1)
        return cardSlot(0).importer;
    return slotCount() > 1 ? cardSlot(1).importer : nullptr;
}

// ---- Mode protocol.

bool mfpPicViewControl_MEMCARD::mModeStart(int /*adfMode*/)
{
    becomeDetailController();
    mViewSubCard = false;
    mCardLostReported = false;
    if (platform::PreferenceManager* p = prefs()) {
        mSortKindMain = StoredSortKind(p->sortKind_MemCard());
        mSeparateModeMemCard = StoredDateGrouping(p->separateMode_MemCard());
    }
    // The second slot's sort kind is not stored in the preferences, so it starts at 0 whenever the
    // mode does.
    mSortKindSub = 0;
    mReadingKey = QStringLiteral("IDS_ERROR3_MSG_1");
    fillSortPopUp(false, mSortKindMain);
    mContentViewCurrent = grid(false);
    mScrollViews[1]->mHide();
    pictureview::mfpPicViewManage::shared().mShowAndAdjustView(mScrollViews[0]);
    mSetupDateJumpPop(mSortKindMain);
    return true;
}

void mfpPicViewControl_MEMCARD::mShowInit(int /*adfMode*/)
{
    mSelectFirstItem = true;
    mPrepareContents();
    mSetupDateJumpPop(sortKind(mViewSubCard));
}

bool mfpPicViewControl_MEMCARD::mModeEnd(int /*adfMode*/)
{
    mDeleteCardObjects();
    return true;
}

// Empties the grids but leaves the import objects alone; mModeEnd deletes those.
void mfpPicViewControl_MEMCARD::mHideEnd()
{
    grid(false)->model().mClearContent();
    if (slotCount() > 1)
        grid(true)->model().mClearContent();
}

void mfpPicViewControl_MEMCARD::mInitialySetUp()
{
    m_neighbours.imageList.validateAllImages();
    mPrepareContents();
    mExecute();
}

void mfpPicViewControl_MEMCARD::mPrepareContents()
{
    pictureview::PicGridModel* model = mGetCurrentContentView();
    model->mSetEnabledLabel(true);
    mCurrentFocusedItem = -1;
    prepareControls();
    m_neighbours.trees.showCardTreeRetrieving(true);
}

// Links a slot's import object to its grid, then applies the grouping and the slot's sort kind. A
// slotIndex of -1 is passed on as 0, and a slot without an import object gets 0 too.
void mfpPicViewControl_MEMCARD::bindSlot(int slot)
{
    const core::MemCardSlot& card = cardSlot(slot);
    pictureview::PicGridModel& model = grid(slot == 1)->model();
    model.mInitPicData(core::kMediaMemoryCard, card.importer, card.importer ? std::max(card.slotIndex, 0) : 0);
    model.mChangeSeparateMode(mSeparateModeMemCard);
    model.mSort(sortKind(slot == 1), false);
}

void mfpPicViewControl_MEMCARD::mExecute()
{
    pictureview::mfpPicViewManage::shared().mShowAndAdjustView(currentScrollView());
    bindSlot(0);
    if (slotCount() > 1)
        bindSlot(1);
    hideReading();
    // Needs the grids bound above and must come before setCardTree, because it refreshes
    // mDateArray from the shown grid's model.
    mSetupDateJumpPop(sortKind(mViewSubCard));
    m_neighbours.trees.setCardTree(true, mDateArray);
    m_neighbours.trees.showCardTreeRetrieving(false);

    pictureview::PicGridModel& model = *mGetCurrentContentView();
    showReadGrid(mSelectFirstItem);
    if (model.mGetNumOfItem() == 0)
        showEmptyCard();
    else
        enableGridControls(true);
    mSButtonFlushCache->setEnabled(true);
}

void mfpPicViewControl_MEMCARD::showEmptyCard()
{
    showReading(networkCardDrive() ? QStringLiteral("IDS_ERROR9_MSG_52") : QStringLiteral("IDS_ERROR9_MSG_51"));
    enableGridControls(false);
}

// A negative slotIndex marks a missing card. The second slot counts as gone only on a printer with
// more than one slot.
bool mfpPicViewControl_MEMCARD::currentCardGone() const
{
    if (!mViewSubCard)
        return cardSlot(0).slotIndex < 0;
    return slotCount() > 1 && cardSlot(1).slotIndex < 0;
}

void mfpPicViewControl_MEMCARD::mIdle()
{
    if (currentCardGone() && !mCardLostReported) {
        // Set before the alert, so an mIdle call arriving while it is up would not raise a second
        // one. Later calls skip this branch and serve the grid until mModeStart resets the flag.
        mCardLostReported = true;
        auto& manager = pictureview::mfpPicViewManage::shared();
        if (auto* delegate = manager.inspektaDelegate(); delegate && delegate->isWindowVisible())
            delegate->ending();
        core::mfp_Alert_StdOkAlert_ResStr(
            2, networkCardDrive() ? QStringLiteral("IDS_ERROR16_MSG_1") : QStringLiteral("IDS_ERROR9_MSG_3"));
        Q_EMIT cardRemoved();
        return;
    }
    if (pictureview::PicGridModel* model = mGetCurrentContentView())
        model->mIdle();
    mMaintainButtons();
}

void mfpPicViewControl_MEMCARD::mMaintainButtons()
{
    maintainSelectButtons();
}

// ---- Actions.

void mfpPicViewControl_MEMCARD::mAct_Sort(std::int32_t index)
{
    if (index < 0 || index > 3)
        return;
    // Taken before setCardTree changes the tree, so that the same entry can be selected again
    // afterwards.
    const std::optional<QVariantMap> treeSelection = m_neighbours.trees.treeSelection(MediaSideTrees::kTreeMemCard);
    if (mViewSubCard) {
        mSortKindSub = index;
    } else {
        mSortKindMain = index;
        if (platform::PreferenceManager* p = prefs())
            p->setSortKind_MemCard(index);
    }
    mCurrentFocusedItem = -1;
    mGetCurrentContentView()->mSort(index, true);
    mSetupDateJumpPop(index);
    m_neighbours.trees.setCardTree(false, mDateArray);
    if (treeSelection)
        m_neighbours.trees.reselectTree(MediaSideTrees::kTreeMemCard, *treeSelection);
}

void mfpPicViewControl_MEMCARD::mAct_DateJump(std::int32_t index)
{
    mGetCurrentContentView()->mDateJump(index);
}

// Date jumps exist for sort kinds 0 and 1. For 2 and 3 the jump list ends up empty while
// mDateArray keeps its last dates, which mAct_Sort still hands to the card tree.
void mfpPicViewControl_MEMCARD::mSetupDateJumpPop(std::int32_t kind)
{
    mDateJumpArray.clear();
    if (kind > 1)
        return;
    const pictureview::PicGridModel& model = *mGetCurrentContentView();
    mDateArray = model.mGetDateArrayForTreeView();
    for (const platform::DateTimeRec& date : model.mGetDateList())
        mDateJumpArray.push_back(JumpDateText(platform::QDateFromDateTimeRec(date)));
}

// Regroups the grid to suit the parts given, then jumps. "2024", "5" and an empty day give y =
// 2024, m = 5, d = 0. An empty, non-numeric or non-positive year jumps to index 0 and leaves the
// grouping as it was.
void mfpPicViewControl_MEMCARD::mAct_JumpToDate(const QString& year, const QString& month, const QString& day)
{
    pictureview::PicGridModel& model = *mGetCurrentContentView();
    const std::int32_t y = year.isEmpty() ? 0 : year.toInt();
    if (y <= 0) {
        model.mDateJump(0);
        return;
    }
    const std::int32_t m = month.isEmpty() ? 0 : month.toInt();
    const std::int32_t d = day.isEmpty() ? 0 : day.toInt();
    mSeparateModeMemCard = DateGrouping(m, d);
    if (platform::PreferenceManager* p = prefs())
        p->setSeparateMode_MemCard(std::int16_t(mSeparateModeMemCard));
    model.mChangeSeparateMode(mSeparateModeMemCard);
    model.mSizeSliderAct(std::nullopt, true, true);
    const std::int32_t kind = sortKind(mViewSubCard);
    // The jump list must be rebuilt after the regrouping: DateJumpIndex searches it, and the index
    // found has to fit the new groups.
    mSetupDateJumpPop(kind);
    model.mDateJump(DateJumpIndex(mDateJumpArray, kind, y, m, d));
}

// Reads the cards anew. The old import objects go first, renew() comes next, and mInitialySetUp
// then binds what the slots hold to the grids. The closing mFlushCache brings the slot that was
// shown back to the front.
void mfpPicViewControl_MEMCARD::mAct_FlushCache(QObject* /*sender*/)
{
    mCurrentFocusedItem = -1;
    mDeleteCardObjects();
    m_neighbours.cardImports.renew();
    mSelectFirstItem = true;
    mInitialySetUp();
    mFlushCache(mViewSubCard);
    Q_EMIT selectionCountChanged();
}

// Switches the shown slot and brings grid, date list, sort pop-up and buttons in line with it.
// When the second slot is asked for but has no import object, it returns false before changing
// anything.
bool mfpPicViewControl_MEMCARD::mFlushCache(bool subCard)
{
    if (subCard && (slotCount() < 2 || !cardSlot(1).importer))
        return false;
    mViewSubCard = subCard;
    mContentViewCurrent = grid(subCard);
    mContentViewCurrent->model().reLoadListora();
    mScrollViews[subCard ? 0 : 1]->mHide();
    hideReading();
    pictureview::mfpPicViewManage::shared().mShowAndAdjustView(currentScrollView());
    const std::int32_t kind = sortKind(subCard);
    mSetupDateJumpPop(kind);
    if (kind < mSortPopUp->count())
        mSortPopUp->setCurrentIndex(kind);
    if (mGetNumOfItem() > 0) {
        enableGridControls(true);
    } else {
        showEmptyCard();
        // Has to follow showEmptyCard, which disables the grid controls; this button is to be
        // usable on an empty card too.
        mSButtonColorCorrect->setEnabled(true);
    }
    mSButtonFlushCache->setEnabled(true);
    mMaintainButtons();
    return true;
}

// Clears each grid before deleting the import object that bindSlot gave it. The pointer is then
// nulled, so a second call deletes nothing, and the index of -1 makes the slot read as gone until
// it is filled again.
void mfpPicViewControl_MEMCARD::mDeleteCardObjects()
{
    for (int slot = 0; slot < 2; ++slot) {
        grid(slot == 1)->model().mClearContent();
        delete cardSlot(slot).importer;
        cardSlot(slot).importer = nullptr;
        cardSlot(slot).slotIndex = -1;
    }
}

} // namespace scanning::media
