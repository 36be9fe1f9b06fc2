/*
 * Runs flatbed (mode 0) and feeder (mode 1) scans, from the settings to the listed results.
 * mAct_ScanStart prepares a pass and opens the scanner; events come back through
 * mfpBOOKScanCallback, and pages get a row in the grid and a place in the strip. When the pass
 * ends, mAfterLaunchingRaxel binds the files to the rows, lets mOrder choose the next question,
 * and finishes with closing. mHasImage, mNowScanning, mContinueScan and mScanningFailed steer the
 * panes and controls, and mIdle takes a failed scan back to guidance.
 */
#include "scanning/modes/mfpPicViewControl_BOOK.h"

#include "core/alerts/Alerts.h"
#include "core/alerts/controls/StaticTextButton.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/Titles.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/PicGridNeighbours.h"
#include "pictureview/mfpPicScrollView.h"
#include "pictureview/mfpPicView.h"
#include "pictureview/mfpPicViewManage.h"
#include "platform/acquira/SheetSizes.h"
#include "platform/foundation/StringTable.h"
#include "platform/ingesta/CIngesta.h"
#include "platform/ingesta/NSImageImporter.h"
#include "platform/inspekta/mfpInspektaDelegate.h"
#include "platform/listora/Listora.h"
#include "platform/setora/ModelDescription.h"
#include "scanning/action/ScanActionScanner.h"
#include "scanning/modes/BookPanes.h"
#include "scanning/modes/BookScanSettings.h"
#include "scanning/modes/MergeWindowOpener.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QSlider>
#include <QTimer>
#include <algorithm>

namespace scanning::modes {

namespace {

constexpr std::int32_t kMediaDocument = 1;
// How long mIdle leaves the failure message up, in the unit of ticks().
constexpr std::int64_t kFailurePaneTicks = 180;
// Gap between the user's yes and the next pass; the timer also lets the finished pass run through
// closing first.
constexpr int kNextPassDelayMs = 500;

// The pop-up title and picture of a document type on the flatbed (mode 0) or the feeder.
struct TypeEntry {
    const char* flatbed;
    const char* feeder;
    const char* image;
};
// Indexed by sheet type, so the order is fixed. The nine entries match the upper bound of 8 in
// typeKey and typeImage, and the last three, 6 to 8, are the types mAct_ScanStart scans as a front
// and a back pass.
constexpr TypeEntry kTypeEntries[] = {
    {"IDS_SCAN1_MSG_6", "IDS_ADF1_MSG_5", "Color_Book.tif"},
    {"IDS_SCAN1_MSG_4", "IDS_SCAN1_MSG_4", "Color_Photo.tif"},
    {"IDS_SCAN1_MSG_7", "IDS_ADF1_MSG_4", "BW_Book.tif"},
    {"IDS_SCAN1_MSG_5", "IDS_SCAN1_MSG_5", "BW_Photo.tif"},
    {"IDS_SCAN1_MSG_80", "IDS_SCAN1_MSG_80", "MagazineSheet.tif"},
    {"IDS_SCAN1_MSG_8", "IDS_ADF1_MSG_6", "TextSheet.tif"},
    {"IDS_ADF1_MSG_50", "IDS_ADF1_MSG_50", "Color_Book_Both_Sides.tif"},
    {"IDS_ADF1_MSG_40", "IDS_ADF1_MSG_40", "BW_Book_Both_Sides.tif"},
    {"IDS_ADF1_MSG_60", "IDS_ADF1_MSG_60", "TextSheet_Both_Sides.tif"},
};

// Type 0 gives IDS_SCAN1_MSG_6 in mode 0 and IDS_ADF1_MSG_5 otherwise. A type outside the table
// gives an empty key, which fillPopup takes as a reason to skip it.
QString typeKey(int mode, int type)
{
    if (type < 0 || type > 8)
        return {};
    return QString::fromLatin1(mode == 0 ? kTypeEntries[type].flatbed : kTypeEntries[type].feeder);
}

QString typeImage(int type)
{
    return type >= 0 && type <= 8 ? QString::fromLatin1(kTypeEntries[type].image) : QString();
}

} // namespace

mfpPicViewControl_BOOK::mfpPicViewControl_BOOK(const ScanModeNeighbours& neighbours, QWidget* panel, QObject* parent)
    : mfpPicViewControlScan(neighbours, parent)
{
    // The panes come first, so the controller is registered with its views in place.
    buildPanes(panel);
    mfpPicViewControlScan::mRegisterController(this);
    mCallbackFunc = &mfpBOOKScanCallback;
}

// Out of line: the stitch opener is complete only here.
mfpPicViewControl_BOOK::~mfpPicViewControl_BOOK() = default;

void mfpPicViewControl_BOOK::buildPanes(QWidget* panel)
{
    buildScanPanes(panel, true);
    BookGuidancePane* feeder = mPanes->guidance(true);
    feeder->setTexts({QStringLiteral("IDS_ADF1_MSG_13"), QStringLiteral("IDS_ADF1_MSG_14"),
                         QStringLiteral("IDS_ADF1_MSG_15"), QString()},
        {QStringLiteral("IDS_ADF1_MSG_17"), QStringLiteral("IDS_ADF1_MSG_18"), QStringLiteral("IDS_ADF1_MSG_19")});
    BookGuidancePane* flatbed = mPanes->guidance(false);
    flatbed->setTexts({QStringLiteral("IDS_SCAN1_MSG_9"), QStringLiteral("IDS_SCAN1_MSG_10"),
                          QStringLiteral("IDS_SCAN1_MSG_11"), QString()},
        {QStringLiteral("IDS_SCAN1_MSG_12"), QStringLiteral("IDS_SCAN1_MSG_13"), QStringLiteral("IDS_SCAN1_MSG_14")});
    // Must follow buildScanPanes, or the text would be stored without reaching the scanning view.
    setScanningMessage(QStringLiteral("IDS_ERROR2_MSG_2"));
}

// An opener set from outside wins; otherwise one is created on first use and owned here. Because a
// call can create one, closing tests both pointers before asking for it.
MergeWindowOpener& mfpPicViewControl_BOOK::mergeOpener()
{
    if (m_mergeOpener)
        return *m_mergeOpener;
    if (!m_ownMergeOpener)
        m_ownMergeOpener = std::make_unique<MergeWindowOpener>();
    return *m_ownMergeOpener;
}

void mfpPicViewControl_BOOK::mAct_ChangeScanMode()
{
    const bool openDriver = neighbours().panel.isOpenDriver();
    // Both guidance panes are updated, whichever mode is current, so a later mode switch finds
    // them right.
    for (bool feeder : {false, true})
        mPanes->guidance(feeder)->applyDriverBox(openDriver, GuidanceSecondTextsFor(openDriver, feeder ? 1 : 0));
}

QString mfpPicViewControl_BOOK::scanningMessage() const
{
    return mScanningKey;
}

// Keeps the key rather than the translated text, so scanningMessage can report which message is
// up.
void mfpPicViewControl_BOOK::setScanningMessage(const QString& key)
{
    mScanningKey = key;
    if (mPanes)
        mPanes->scanningView()->setText(platform::LocalizedString(key));
}

BookGuidancePane* mfpPicViewControl_BOOK::guidancePane() const
{
    return mPanes->guidance(mMode == 1);
}

bool mfpPicViewControl_BOOK::showsGuidance() const
{
    // isHidden asks for the pane's own state, so the answer holds even while the surrounding panel
    // is not on screen.
    return !guidancePane()->isHidden();
}

bool mfpPicViewControl_BOOK::showsResults() const
{
    // The scroll view counts only while it sits in this panel; under another parent it is not
    // showing results here.
    return mScrollView && mScrollView->parentWidget() == mPanel && !mScrollView->isHidden();
}

// Shows one of guidance, scanning message and results and hides the others. Of the two guidance
// panes, mode 1 selects the feeder's and any other mode the flatbed's.
void mfpPicViewControl_BOOK::showPane(Pane pane)
{
    mPanes->guidance(true)->setVisible(pane == Pane::Guidance && mMode == 1);
    mPanes->guidance(false)->setVisible(pane == Pane::Guidance && mMode != 1);
    mPanes->scanningView()->setVisible(pane == Pane::Scanning);
    if (pane == Pane::Results)
        mScrollView->mShow();
    else
        mScrollView->mHide();
    // Guidance puts the mask up and drops the tooltips; mChangeAfterScaned undoes both when pages
    // are to be shown.
    if (pane == Pane::Guidance) {
        mPanes->showMask(true);
        mRemoveToolTipOnToolbar();
    }
    // Layout has to come before the grid is rearranged, because the rows depend on the width the
    // layout gives.
    layoutPanes();
    if (pane == Pane::Results)
        relayoutGrid();
}

void mfpPicViewControl_BOOK::relayoutGrid()
{
    // The rows follow the width the grid is shown at, not the one it had while hidden.
    if (mContentView && gridItemCount() > 0)
        mContentView->model().mSizeSliderAct(core::gMFPGlobal.thumbnailSizeLevel, false);
}

// ---- Mode protocol.

bool mfpPicViewControl_BOOK::mModeStart(int adfMode)
{
    mfpPicViewControlScan::mDeactiveModeStart(this);
    mMode = adfMode;
    mContinueScan = false;
    // Results outlive a switch between flatbed and feeder: with pages present, the order, the
    // buffers and the picture data below are left alone.
    if (mHasImage) {
        // The results of either mode, in the shared list.
        mContentView->model().reLoadListora();
        initControlItem();
        mSetScanInfo();
        applySlider(core::gMFPGlobal.thumbnailSizeLevel);
        return true;
    }
    setGuideText(adfMode == 1 ? QStringLiteral("IDS_ADF1_MSG_2") : QStringLiteral("IDS_SCAN1_MSG_2"));
    mScanStatus = 0;
    initControlItem();
    mOrder = DuplexPageOrder {};
    mAddListFilesBuffer.clear();
    mfpPicViewControlScan::mInitPicData(kMediaDocument, nullptr, 0, this);
    showPane(Pane::Guidance);
    mCrntScanKindPopIndex = 0;
    enableScanButtons(true);
    neighbours().panel.setEnableClearButton(false);
    mSetScanInfo();
    // Repeats the disabled state after mSetScanInfo, since without pages there is nothing to zoom,
    // edit or resize.
    mPanes->button(kZoom)->mSetEnabledLL(false);
    enableToolbar(false);
    mSetSliderStuffEnabled(false);
    return true;
}

void mfpPicViewControl_BOOK::mShowInit(int adfMode)
{
    mMode = adfMode;
    mContentViewCurrent = mContentView;
    becomeDetailController();
    // With results, the pane is shown before the set-up. Without them, the clearing flag is
    // dropped so that mInitialySetUp really loads and sends the settings.
    if (mHasImage)
        showPane(Pane::Results);
    else
        mClearingScanningStatus = 0;
    // mPrepareContents: the settings reloaded and sent, the scan panel's actions installed.
    mInitialySetUp(mMode, true);
    neighbours().panel.installBookActions(*this);
    if (mHasImage) {
        // Clearing is refused while a scan is running, as its pages are still being added.
        neighbours().panel.setEnableClearButton(!mNowScanning);
        mContentView->model().updatePicViewInfo();
        enableTaskArea(true);
        return;
    }
    neighbours().panel.setEnableClearButton(false);
    enableToolbar(false);
    mSetAllSelectUnselectButtonsEnabled(false);
    mPanes->button(kZoom)->mSetEnabledLL(false);
    enableTaskArea(false);
    mSetSliderStuffEnabled(false);
    mPanes->trimming()->mSetButtonTogglePushed(false);
    mAct_ChangeScanMode();
    showPane(Pane::Guidance);
}

// Asks the scanner to stop and does not wait here.
void mfpPicViewControl_BOOK::mQuitEnd()
{
    if (mNowScanning)
        scanner().Cancel();
}

// Ends the failure display and refreshes the buttons. mScanningFailed is 0 for no failure, 1 for
// return at once, or the tick the failure began. Begun at tick 1000, it waits at 1179 and returns
// at 1180. Nothing happens while a series of passes goes on.
void mfpPicViewControl_BOOK::mIdle()
{
    if (mContinueScan)
        return;
    if (mScanningFailed != 0 && (mScanningFailed == 1 || ticks() - mScanningFailed >= kFailurePaneTicks)) {
        // Cleared before the return, because mReturnBeforeScan would otherwise choose the scanning
        // pane instead of guidance.
        mScanningFailed = 0;
        mfpPicViewControlScan::mReturnBeforeScan(this);
        enableScanButtons(true);
        neighbours().panel.setEnableClearButton(false);
    }
    mMaintainButtons();
}

// ---- Settings.

void mfpPicViewControl_BOOK::fillPopup()
{
    neighbours().panel.resetPopup();
    std::array<int, 9> types {};
    int defaultType = 0;
    int listed = 0;
    if (core::gMFPGlobal.modelDesc) {
        listed = core::gMFPGlobal.modelDesc->getTypeList(mMode, platform::FourCharCode("MSIT"), types, defaultType);
    } else {
        // No printer database: the types the record enables.
        for (int type = 0; type < core::kNumSheetTypes && listed < int(types.size()); ++type) {
            if (mScanPref.typeInfo[std::size_t(type)].enable)
                types[std::size_t(listed++)] = type;
        }
    }
    // The count is clamped because it bounds the reads from the nine-element array below.
    mNumOfScanType = std::clamp(listed, 0, int(types.size()));
    // entry counts the lines really added, i the types offered. Types 0, 9, 2 give entry 0 for
    // type 0 and entry 1 for type 2, while 9 is skipped; m_popupEntries becomes 2 although
    // mNumOfScanType is 3.
    int entry = 0;
    for (int i = 0; i < mNumOfScanType; ++i) {
        const int type = types[std::size_t(i)];
        // Types above 8 get no entry; the table follows the entries.
        const QString key = typeKey(mMode, type);
        if (key.isEmpty())
            continue;
        mKindPopIndex2ScanType[std::size_t(entry)] = type;
        neighbours().panel.addPopupItem(key, typeImage(type));
        if (type == mScanPref.sheetType) {
            mCrntScanKindPopIndex = entry;
            neighbours().panel.selectPopup(entry);
        }
        ++entry;
    }
    m_popupEntries = entry;
}

// Maps a pop-up line to its sheet type, or -1 outside the filled part of the table; with 3
// entries, index 3 gives -1.
std::int32_t mfpPicViewControl_BOOK::popUpTypeOf(int index) const
{
    return index >= 0 && index < m_popupEntries ? mKindPopIndex2ScanType[std::size_t(index)] : -1;
}

void mfpPicViewControl_BOOK::mInitialySetUp(int mode, bool reload)
{
    applySlider(core::gMFPGlobal.thumbnailSizeLevel);
    // During a return to guidance the flag is set, so the settings are neither loaded nor sent;
    // the pop-up and titles are still rebuilt.
    if (!mClearingScanningStatus) {
        // A scan start passes false and so keeps the settings in memory. Loading goes through a
        // local, which leaves mScanPref untouched if the store has nothing to give.
        if (reload) {
            core::ScanPref stored;
            if (neighbours().store.loadScanPref(mode, stored))
                mScanPref = stored;
        }
        if (hasScanner())
            SendSetUpSettings(scanner(), mScanPref, mode, platform::Str255(neighbours().store.driverName(mode)));
        // A fallback: fillPopup replaces it with the entry of the current sheet type if that type
        // is listed.
        mCrntScanKindPopIndex = 0;
    }
    fillPopup();
    mSetScanInfo();
    mPanes->trimming()->mSetButtonTogglePushed(false);
}

void mfpPicViewControl_BOOK::mSetScanInfo()
{
    const core::ScanTypeInfo* type = CurrentScanType(mScanPref);
    if (!type)
        return;
    // Automatic feeder size takes precedence over the plain size, and a stitch over both. If no
    // stitch size is found, the title falls back to the plain sheet size.
    int size = type->nowADFAuto ? type->sheetSize_ADFAuto : type->sheetSize;
    // A stitch is titled by the stitch its halves make.
    if (type->nowMerge) {
        const int stitch =
            platform::acquira::StitchSizeOfHalf(platform::acquira::StitchHalfSize(type->sheetSize_Merge));
        size = stitch >= 0 ? stitch : type->sheetSize;
    }
    neighbours().panel.setScanInfo(
        core::mfp_Util_MakeScanSizeTitle(size, type->sheetSizeCustom, std::uint8_t(type->customScanSize_filler)),
        core::mfp_Util_MakeResolutionTitle(type->resolution));
}

void mfpPicViewControl_BOOK::mAct_ScanKindPop(int index)
{
    // Re-choosing the entry already selected sends nothing.
    if (index == mCrntScanKindPopIndex || popUpTypeOf(index) < 0)
        return;
    mCrntScanKindPopIndex = index;
    // The type is changed before the settings are sent and stored, so both carry the new one.
    // Storing does not depend on a scanner being present.
    mScanPref.sheetType = popUpTypeOf(index);
    if (hasScanner())
        SendPopUpSettings(scanner(), mScanPref, mMode, platform::Str255(neighbours().store.driverName(mMode)));
    neighbours().store.storeScanPref(mMode, mScanPref);
    mSetScanInfo();
}

void mfpPicViewControl_BOOK::mAct_ScanSettingDlog()
{
    if (hasScanner()) {
        // The scanner is given this mode's driver and type before the dialog opens.
        scanner().SetDriverName(platform::Str255(neighbours().store.driverName(mMode)));
        scanner().SetScanType(mMode);
    }
    // After a result of 1 the pop-up is matched to mScanPref.sheetType again. A type without an
    // entry leaves the selection where it was.
    if (neighbours().dialogs.scanSettingDialog(mMode, mScanPref, mHasImage) == 1) {
        for (int i = 0; i < m_popupEntries; ++i) {
            if (mKindPopIndex2ScanType[std::size_t(i)] == mScanPref.sheetType) {
                mCrntScanKindPopIndex = i;
                neighbours().panel.selectPopup(i);
            }
        }
    }
    mSetScanInfo();
}

// ---- Scan start.

void mfpPicViewControl_BOOK::mAct_ScanStart(const QString& sender)
{
    const core::ScanTypeInfo* type = CurrentScanType(mScanPref);
    // A start during a running scan is ignored silently; a missing type or scanner raises the
    // alert.
    if (!type || !hasScanner() || mNowScanning) {
        if (!mNowScanning)
            alert(0, QStringLiteral("IDS_ERROR2_MSG_1"));
        return;
    }
    mfpPicViewControlScan::mDeactiveScanStart(this);
    mScanStatus = 1;
    mNoPaperError = false;
    // From here until the series ends, mIdle and mMaintainButtons leave the controls alone.
    mContinueScan = true;
    // The follow-up questions pass their own name as sender, so a non-empty sender marks a pass
    // that continues a series.
    beginPass(!sender.isEmpty());
    if (gridItemCount() <= 1)
        setGuideText(QStringLiteral(" "));
    mSetSliderStuffEnabled(false);
    mChangeAfterScaned();
    enableAllControls(false);
    enableScanButtons(false);
    enableTaskArea(false);
    footerBusy(true);
    mPanes->trimming()->mSetButtonTogglePushed(false);
    setScanningMessage(QStringLiteral("IDS_ERROR2_MSG_2"));
    // The first scan has no pages to show yet, so the scanning message replaces the results pane
    // opened just above. repaint draws it at once instead of waiting for the event loop.
    if (!mHasImage) {
        showPane(Pane::Scanning);
        mPanes->scanningView()->repaint();
    }
    acceptLeftMouse(false);
    mNowScanning = true;
    // These two lists are paired by index in bindRunPages and so are emptied together.
    mScanedFilesBuffer.clear();
    mRunImageIDs.clear();
    mClearingScanningStatus = 0;
    mInitialySetUp(mMode, false);

    setRunOutputFolder();
    // While set, scanBusy sends pages and the done event to the stitch window instead of the grid.
    core::gMFPGlobal.scanBusy = type->nowMerge;
    if (type->nowMerge) {
        // The stitch window scans both halves itself.
        MergeWindowOpener& opener = mergeOpener();
        opener.showWindow(this);
        opener.mergeAcquira().setPicViewBookController(this);
        opener.mergeAcquira().setAppMainWindow(mPanel ? mPanel->window() : nullptr);
        return;
    }

    // The first feeder pass. Types 6 to 8 need fronts and then backs, and other types run as a
    // single pass.
    if (mMode == 1 && sender != QLatin1String("mScanADFContinueDialog") && !type->nowADFAuto) {
        if (mScanPref.sheetType >= 6 && mScanPref.sheetType <= 8) {
            mOrder.startPass(kADFPassFront);
            // Remembers how many rows were there before the fronts. With 3 rows listed and the run
            // rejected later, 3 is the count passed to mDeleteScanningImages.
            mOrder.lastNumFiles = gridItemCount();
            mAddListFilesBuffer.clear();
        } else {
            mOrder.startPass(kPassNone);
        }
    } else if (mMode == 1 && sender == QLatin1String("mScanADFContinueDialog")) {
        // The back pass keeps lastNumFiles and the strip buffer of the front pass, so rejecting
        // the result removes both sides.
        mOrder.startPass(kADFPassBack);
    } else if (mMode == 0) {
        mOrder.startPass(kPassNone);
    }
    if (mOrder.state == kPassNone) {
        mOrder.lastNumFiles = gridItemCount();
        mAddListFilesBuffer.clear();
    }

    mBacksWhenListed.clear(); // what unreadable pages of earlier passes left
    openAndScan(&mfpBOOKScanCallback);
}

// ---- Callback.

int mfpPicViewControl_BOOK::mfpBOOKScanCallback(int imageID, int event, void* data, void* context)
{
    // The callback is static, so the controller arrives as the context pointer; a null one ends
    // the call with 0.
    auto* self = static_cast<mfpPicViewControl_BOOK*>(context);
    if (!self)
        return 0;
    switch (event) {
    case platform::ScanEventPageSaved: self->pageArrived(imageID, data, true); return 0;
    case platform::ScanEventDone:
        // In a stitch run the done event belongs to the stitch window. Otherwise it falls through
        // and ends the pass like a cancel or an error.
        if (core::gMFPGlobal.scanBusy) {
            self->mergeOpener().mergeAcquira().postScanCompleteNotification();
            return 0;
        }
        [[fallthrough]];
    case platform::ScanEventCancelled:
    case platform::ScanEventError: self->scannerEnded(event, data); return 0;
    case platform::ScanEventNoPaper:
        self->alert(2, QStringLiteral("IDS_ERROR2_MSG_4"));
        // Remembered for the end of the pass, where an empty feeder on the back pass leads to
        // asking again rather than to a failure.
        self->mSetNoPaperError(true);
        return 0;
    default: return 0;
    }
}

void mfpPicViewControl_BOOK::pageReady(const platform::FSSpec& page, std::int32_t imageID)
{
    // A stitch half goes to its window and gets no row in the grid.
    if (core::gMFPGlobal.scanBusy) {
        mergeOpener().mergeAcquira().setFileSpec(page, imageID);
        return;
    }
    if (inDriverRun())
        keepDriverPagesIn(kMediaDocument);
    listPageAndReadThumbnail(page, imageID);
}

// Places a thumbnail that was read after its page was listed. mOrder.backs may have moved on
// since: a page listed at 2 backs is still placed with 2 when the count has reached 4.
void mfpPicViewControl_BOOK::thumbnailArrived(const platform::FSSpec& page, const QImage& thumbnail)
{
    const auto listed = mBacksWhenListed.find(page.qpath());
    const std::int32_t backs = listed != mBacksWhenListed.end() ? listed->second : mOrder.backs;
    if (listed != mBacksWhenListed.end())
        mBacksWhenListed.erase(listed);
    addToStrip(page, thumbnail, backs);
}

void mfpPicViewControl_BOOK::addToStrip(const platform::FSSpec& page, const QImage& thumbnail, std::int32_t backs)
{
    const int stripItems = neighbours().strip.count();
    const int stripPlace = inDriverRun() ? -1 : mOrder.placeInStrip(stripItems, backs);
    neighbours().strip.add(page.qpath(), thumbnail, stripPlace);
    // Recorded so that a rejected duplex run can take its pages out of the strip again.
    mAddListFilesBuffer.push_back(page.qpath());
}

// ---- Pages.

void mfpPicViewControl_BOOK::mChangeAfterScaned()
{
    showPane(Pane::Results);
    // The mask went up with the guidance pane and showPane does not lower it, so it is taken down
    // here.
    mPanes->showMask(false);
    showImageListArea(true);
    mSetToolTip();
}

void mfpPicViewControl_BOOK::mMaintainListView()
{
    const std::int32_t items = gridItemCount();
    // Needed for the first row alone: the scanning message gives way to the grid, whose rows must
    // be arranged for the width it now has.
    if (items == 1) {
        mPanes->scanningView()->hide();
        mScrollView->mShow();
        layoutPanes();
        relayoutGrid();
        mScrollView->update(); // drawn with the next frame, not within the page step
    }
    if (items >= 1)
        setGuideText(QStringLiteral("IDS_SCAN1_MSG_15"));
    for (BookControl control : {kZoomIn, kZoomOut})
        mPanes->button(control)->mShow();
    mPanes->slider()->show();
}

void mfpPicViewControl_BOOK::mSetScannedImage(const QImage* image, std::int32_t imageID, const platform::FSSpec& spec)
{
    pictureview::PicGridModel& grid = mContentView->model();
    // Counted before the page is added, because placeInGrid works from the rows already there; a
    // negative place means append.
    const std::int32_t items = gridItemCount();
    if (items == 0)
        mChangeAfterScaned();
    const QImage page = image ? *image : QImage();
    // The driver's dialog scans one side: its pages follow the results.
    const std::int32_t place = inDriverRun() ? -1 : mOrder.placeInGrid(items);
    if (place >= 0)
        grid.mSortScanningImage(page, imageID, place);
    else
        grid.mAddScanningImage(page, imageID);
    mMaintainListView();
    // File and image ID are recorded in the same step, so equal indexes in the two lists mean the
    // same page.
    mAddScanedFilesToBuffer(spec);
    mRunImageIDs.push_back(imageID);
    mPanes->toolBar()->update();
    showImageListArea(true);
    // Without an image the strip entry waits for thumbnailArrived, and the current number of backs
    // is kept for it under the page's path.
    if (image)
        addToStrip(spec, *image, mOrder.backs);
    else
        mBacksWhenListed[spec.qpath()] = mOrder.backs;
}

void mfpPicViewControl_BOOK::mSetDeactiveScannedImage(
    const QImage* /*image*/, std::int32_t /*imageID*/, const platform::FSSpec& spec)
{
    // This variant adds no row itself, so the first page shows as a count of 1 where
    // mSetScannedImage tests for 0. It records the file but no image ID.
    if (gridItemCount() == 1)
        mChangeAfterScaned();
    mMaintainListView();
    mAddScanedFilesToBuffer(spec);
    mPanes->toolBar()->update();
    showImageListArea(true);
}

// The IDs go with the files; a leftover ID would pair the next run's files with old rows.
void mfpPicViewControl_BOOK::mClearScanedFiles()
{
    mfpPicViewControlScan::mClearScanedFiles();
    mRunImageIDs.clear();
}

// ---- End of a run.

void mfpPicViewControl_BOOK::mAfterLaunchingRaxel(int code, const std::int32_t* detail)
{
    // A run from the driver's own dialog has no passes or questions and ends separately.
    if (inDriverRun()) {
        driverRunEnded(code);
        return;
    }
    // An error ends the series, so no further pass is offered.
    if (code != 0)
        mContinueScan = false;
    runEndAlert(code, detail);

    // The back pass found no paper before its first page. The fronts are still good, so this is
    // kept out of the failure branch, and the duplex guide is shown again further down.
    const bool backFoundNoPaper = mNoPaperError && mOrder.backs == 0 && mOrder.state == kADFPassBack;
    if (!backFoundNoPaper && code != 0 && !mHasImage && mGetNumScanedFiles() == 0) {
        failureEnd(code);
        closing();
        return;
    }
    // Code 5 during the fronts drops the duplex pairing, so the pages are treated as a single
    // pass.
    if (code == 5 && mOrder.state == kADFPassFront)
        mOrder.state = kPassNone;
    if (core::gMFPGlobal.scanBusy) {
        stitchEnd();
        closing();
        return;
    }

    const std::int32_t pages = mGetNumScanedFiles();
    if (pages > 0) {
        // The rows must be tied to their files before any question opens, as this also sets
        // mHasImage for the branches below.
        bindRunPages();
        neighbours().panel.setEnableClearButton(false);

        switch (mOrder.passEnd(code)) {
        case DuplexPageOrder::PassEnd::AskDuplexGuide:
            mScanADFContinueDialog();
            mOrder.state = kADFPassBack;
            break;
        case DuplexPageOrder::PassEnd::Accept:
            // The order is reset before the question, so a yes begins a fresh run.
            mOrder.state = kPassNone;
            mOrder.sortOffset = 0;
            if (mContinueScan)
                mScanContinueDialog();
            break;
        case DuplexPageOrder::PassEnd::AskPageCount:
            // On no, the run's pages leave both the strip and the grid. If nothing was listed
            // before the run, mScanningFailed is set to 1 and mIdle goes back to guidance.
            if (mScanADFResultNotMachPagesDialog()) {
                if (mContinueScan)
                    mScanContinueDialog();
            } else {
                for (const QString& path : mAddListFilesBuffer) {
                    neighbours().strip.remove(path);
                }
                mAddListFilesBuffer.clear();
                if (mOrder.lastNumFiles > 0)
                    mContentView->model().mDeleteScanningImages(mOrder.lastNumFiles);
                else
                    mScanningFailed = 1;
            }
            mOrder.state = kPassNone;
            mOrder.sortOffset = 0;
            break;
        }
        // Not reached as true while a back pass is still expected.
        if (mOrder.state == kPassNone)
            mOrder.endRun(gridItemCount());
    } else if (backFoundNoPaper) {
        mScanADFContinueDialog();
    }

    // No pages at all returns to guidance through code 5. With mContinueScan still set, a further
    // pass is on its way, so just the busy state is dropped; otherwise the results are opened for
    // use.
    if (!mHasImage) {
        failureEnd(5);
    } else if (mContinueScan) {
        footerBusy(false);
        mMaintainButtons();
    } else {
        showRunResults();
    }
    closing();
}

void mfpPicViewControl_BOOK::driverRunEnded(int code)
{
    // One side, no duplex pass, no question: the pages are kept as a run the
    // user accepted, whatever state this mode's own last run left behind.
    if (mGetNumScanedFiles() > 0) {
        bindRunPages();
        mOrder.endRun(gridItemCount());
    }
    if (mHasImage)
        showRunResults();
    else
        failureEnd(code == 0 ? 5 : code);
    mNoPaperError = false;
}

void mfpPicViewControl_BOOK::bindRunPages()
{
    pictureview::PicGridModel& grid = mContentView->model();
    grid.mRemoveAllToolTips();
    mHasImage = true;
    // Stops at the shortest of the file count, kMaxScanedFiles and the ID list: 5 files with 4 IDs
    // resolve the first 4 rows.
    const std::int32_t resolved = std::min(mGetNumScanedFiles(), kMaxScanedFiles);
    for (std::int32_t i = 0; i < resolved && i < std::int32_t(mRunImageIDs.size()); ++i)
        grid.mResolveScanningImage(mScanedFilesBuffer[std::size_t(i)], mRunImageIDs[std::size_t(i)]);
}

void mfpPicViewControl_BOOK::showRunResults()
{
    runOver(0);
    showPane(Pane::Results);
    enableScanButtons(true);
    neighbours().panel.setEnableClearButton(true);
    enableToolbar(true);
    mSetSliderStuffEnabled(true);
    pushTrimmingBySelection();
    core::mfpStaticTextButton* zoom = mPanes->button(kZoom);
    zoom->mHide();
    zoom->mShow();
    enableTaskArea(true);
    mScanStatus = 2;
    acceptLeftMouse(true);
    footerBusy(false);
    // Runs last, so the controls just switched on are narrowed to what the selection allows.
    mMaintainButtons();
}

// A stitch the user is cancelling asks mIdle for an immediate return to guidance.
void mfpPicViewControl_BOOK::stitchEnd()
{
    if (mergeOpener().isMergeWindowCanceling()) {
        mScanningFailed = 1;
        acceptLeftMouse(true);
    }
}

void mfpPicViewControl_BOOK::failureEnd(int code)
{
    runOver(code);
    if (core::gMFPGlobal.scanBusy || mergeOpener().isMergeWindowCanceling()) {
        stitchEnd();
        return;
    }
    mScanningFailed = std::int32_t(ticks());
    // 0 and 1 have their own meaning in mIdle, so a start tick that low is raised to 2.
    if (mScanningFailed <= 1)
        mScanningFailed = 2;
    enableScanButtons(false);
    enableAllControls(false);
    footerBusy(true);
    // Code 5 skips the failure text and the wait; other codes keep the message up for
    // kFailurePaneTicks.
    if (code == 5) {
        mScanningFailed = 1;
    } else {
        setScanningMessage(QStringLiteral("IDS_ERROR2_MSG_3"));
    }
    showPane(Pane::Scanning);
    mPanes->scanningView()->repaint();
    acceptLeftMouse(true);
}

void mfpPicViewControl_BOOK::closing()
{
    if (hasScanner())
        scanner().CloseScanner();
    if (m_mergeOpener || m_ownMergeOpener)
        mergeOpener().mergeAcquira().postScannerCloseNotification();
    // Has to be cleared before the delayed next pass fires, since mAct_ScanStart refuses to run
    // while it is set.
    mNowScanning = false;
    mNoPaperError = false;
}

void mfpPicViewControl_BOOK::mSetImageAfterLaunchingRaxel(int /*code*/)
{
    if (core::gMFPGlobal.scanBusy || mGetNumScanedFiles() == 0)
        return;
    bindRunPages();
    // Moves the limit past the pages just bound, so they count as already there.
    mOrder.lastNumFiles = gridItemCount();
    mSetSliderStuffEnabled(true);
}

void mfpPicViewControl_BOOK::closeQuestion()
{
    runOver(0);
    // With this cleared, mAfterLaunchingRaxel goes on to showRunResults instead of waiting for
    // another pass.
    mContinueScan = false;
    enableScanButtons(true);
    enableTaskArea(true);
    mScanStatus = 2;
}

void mfpPicViewControl_BOOK::mScanADFContinueDialog()
{
    const core::ScanTypeInfo* type = CurrentScanType(mScanPref);
    // Without a valid scan type the guide is not shown and the answer counts as no.
    const bool again = type && neighbours().dialogs.duplexGuide(type->feederDirection, type->bindDirection);
    if (again) {
        acceptLeftMouse(false);
        // Started by timer, not directly, because the finished pass has yet to reach closing. The
        // sender's name is what makes the next pass a back pass.
        QTimer::singleShot(
            kNextPassDelayMs, this, [this] { mAct_ScanStart(QStringLiteral("mScanADFContinueDialog")); });
        return;
    }
    closeQuestion();
}

bool mfpPicViewControl_BOOK::mScanADFResultNotMachPagesDialog()
{
    // True keeps the pages despite the differing counts; on false the caller removes them.
    const bool ok = neighbours().dialogs.messageDialog(
        QStringLiteral("IDS_ERROR17_MSG_1"), QStringLiteral("IDS_ERROR17_MSG_2"), QStringLiteral("IDS_ERROR17_MSG_3"));
    if (!ok)
        closeQuestion();
    return ok;
}

void mfpPicViewControl_BOOK::mScanContinueDialog()
{
    const bool ok = neighbours().dialogs.messageDialog(
        QStringLiteral("IDS_SERIES1_MSG_2"), QStringLiteral("IDS_SERIES1_MSG_3"), QStringLiteral("IDS_SERIES1_MSG_4"));
    if (ok) {
        acceptLeftMouse(false);
        // This name is not the duplex one, so a feeder start picks its first pass by sheet type
        // again.
        QTimer::singleShot(kNextPassDelayMs, this, [this] { mAct_ScanStart(QStringLiteral("mScanContinueDialog")); });
        return;
    }
    closeQuestion();
}

// ---- Return to guidance.

void mfpPicViewControl_BOOK::mSimpleReturnBeforeScan()
{
    mScanStatus = 0;
    mClearingScanningStatus = 1;
    mClearContent();
    mHasImage = false;
    mScanedFilesBuffer.clear();
    mRunImageIDs.clear();
    mAddListFilesBuffer.clear();
    mOrder = DuplexPageOrder {};
    // While a failure is pending its message stays up, and guidance follows later.
    showPane(mScanningFailed ? Pane::Scanning : Pane::Guidance);
    mClearingScanningStatus = 0;
    mPanes->trimming()->mSetButtonTogglePushed(false);
}

void mfpPicViewControl_BOOK::mReturnBeforeScan()
{
    mScanStatus = 0;
    mClearingScanningStatus = 1;
    mClearContent();
    // Must be false before mModeStart, which would otherwise take its branch for existing results
    // and skip the reset.
    mHasImage = false;
    enableTaskArea(false);
    mModeStart(mMode);
    // The clearing flag is still set, so this rebuilds the pop-up and titles without loading or
    // sending settings.
    mInitialySetUp(mMode, true);
    mScanedFilesBuffer.clear();
    mRunImageIDs.clear();
    showPane(mScanningFailed ? Pane::Scanning : Pane::Guidance);
    if (mPanel)
        mPanel->update();
    mClearingScanningStatus = 0;
    mPanes->trimming()->mSetButtonTogglePushed(false);
    showImageListArea(false);
}

void mfpPicViewControl_BOOK::mDeactiveModeStart()
{
    // Results are shared between the modes, so a mode with pages keeps its state when another one
    // starts.
    if (mHasImage)
        return;
    mScanStatus = 0;
    mContinueScan = false;
    mOrder = DuplexPageOrder {};
    mScanedFilesBuffer.clear();
    mRunImageIDs.clear();
    mAddListFilesBuffer.clear();
}

pictureview::mfpPicScrollView* mfpPicViewControl_BOOK::currentScrollView() const
{
    return mScrollView;
}

} // namespace scanning::modes
