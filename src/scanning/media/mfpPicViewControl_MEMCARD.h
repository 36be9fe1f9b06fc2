#pragma once

#include "scanning/media/MediaJumps.h"
#include "scanning/media/mfpPicViewControl.h"

#include <QStringList>
#include <array>
#include <cstdint>

namespace platform {
class CIngesta;
}

namespace scanning::media {

// The controller of the memory-card mode: the pictures of the printer's
// one or two card slots, each slot in its own grid, one shown at a time,
// sorted by date and grouped by year, month or day. The card import objects
// and their counts (below 0: the card is gone) live in the state record.
class mfpPicViewControl_MEMCARD : public mfpPicViewControl {
    Q_OBJECT
public:
    // Builds its controls and grids into `panel`, the manager's card panel.
    mfpPicViewControl_MEMCARD(const MediaModeNeighbours& neighbours, QWidget* panel, QObject* parent = nullptr);
    ~mfpPicViewControl_MEMCARD() override;

    // ---- Mode protocol.
    bool mModeStart(int adfMode) override;
    void mShowInit(int adfMode) override;
    bool mModeEnd(int adfMode) override;
    void mHideEnd() override;
    void mIdle() override;
    bool mGetHasImage() const override { return mGetNumOfItem() > 0; }
    void mInitialySetUp();
    void mExecute();

    // ---- Actions.
    void mAct_Sort(std::int32_t index) override;
    void mAct_DateJump(std::int32_t index);
    void mSetupDateJumpPop(std::int32_t kind);
    void mAct_JumpToDate(const QString& year, const QString& month, const QString& day);
    void mAct_FlushCache(QObject* sender) override;
    // Shows the second slot (YES) or the first; the second only when the
    // printer has two slots and the second card is there.
    bool mFlushCache(bool subCard);
    void mMaintainButtons();
    void mDeleteCardObjects();

    // ---- Queries.
    bool mGetViewSubCard() const { return mViewSubCard; }
    std::int32_t mGetNumOfItem() const;
    platform::CIngesta* getCurrentCacheObj() const;
    pictureview::mfpPicView* grid(bool subCard) const;
    std::int32_t sortKind(bool subCard) const { return subCard ? mSortKindSub : mSortKindMain; }
    std::int32_t separateMode() const { return mSeparateModeMemCard; }
    const QStringList& dateJumpArray() const { return mDateJumpArray; }
    // The card of the shown slot was taken out.
    bool currentCardGone() const;

Q_SIGNALS:
    // The shown card was taken out and its removal told: the browser leaves the card mode.
    void cardRemoved();

protected:
    pictureview::mfpPicScrollView* currentScrollView() const override;

private:
    const MediaModeNeighbours m_neighbours;
    void mPrepareContents();
    void bindSlot(int slot);
    void showSlot(bool subCard);
    void showEmptyCard();

    std::array<pictureview::mfpPicScrollView*, 2> mScrollViews {};
    bool mViewSubCard = false;
    std::int32_t mSortKindMain = 0;
    std::int32_t mSortKindSub = 0;
    std::int32_t mSeparateModeMemCard = kGroupByDay;
    bool mSelectFirstItem = false;
    // The lost card is reported once until the mode starts again.
    bool mCardLostReported = false;
    QStringList mDateArray;
    QStringList mDateJumpArray;
};

} // namespace scanning::media
