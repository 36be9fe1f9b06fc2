/*
 * Drives film scanning through three views that take turns in one panel: guidance, a scanning
 * message and the result grid. mAct_ScanStart sends the settings and opens the scanner, whose
 * events come back through mfpFILMScanCallback; the registry hooks then fill the grid and close,
 * continue or fail the pass. mHasImage decides whether the mode opens on results or on guidance.
 * mContinueScan holds mIdle back during a run, and mScanningFailed tells mIdle when to bring the
 * guidance back. mScanedFilesBuffer belongs to one pass and is emptied before the next.
 */
#include "scanning/modes/mfpPicViewControl_FILM.h"

#include "core/alerts/controls/StaticTextButton.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/Titles.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicScrollView.h"
#include "pictureview/mfpPicView.h"
#include "platform/foundation/StringTable.h"
#include "platform/setora/ModelDescription.h"
#include "scanning/action/ScanActionScanner.h"
#include "scanning/modes/BookPanes.h"
#include "scanning/modes/BookScanSettings.h"
#include "scanning/modes/DuplexPageOrder.h"
#include "scanning/modes/FilmScanSettings.h"

#include <QLabel>
#include <QSlider>
#include <QTimer>
#include <algorithm>
#include <span>

namespace scanning::modes {

namespace {

constexpr std::int32_t kMediaFilm = 2;
// Measured in the units of ticks(): a failure noted at tick 1000 keeps its pane up to 1179, and
// mIdle goes back to the guidance at 1180.
constexpr std::int64_t kFailurePaneTicks = 180;
constexpr int kNextPassDelayMs = 500;
// Bounds both the local type array and mNumOfScanType, so it must not exceed the size of
// mKindPopIndex2ScanType.
constexpr int kMaxFilmTypes = 9;

// The guidance pane's texts: messages 1 to 4, labels 1 to 3.
constexpr std::array<const char*, 4> kMessageKeys = {
    "IDS_FILM1_MSG_6", "IDS_FILM1_MSG_7", "IDS_FILM1_MSG_8", "IDS_FILM1_MSG_12"};
constexpr std::array<const char*, 3> kLabelKeys = {"IDS_FILM1_MSG_9", "IDS_FILM1_MSG_10", "IDS_FILM1_MSG_11"};

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

} // namespace

mfpPicViewControl_FILM::mfpPicViewControl_FILM(const ScanModeNeighbours& neighbours, QWidget* panel, QObject* parent)
    : mfpPicViewControlScan(neighbours, parent)
{
    mMode = kFilmScanType;
    // The panes must exist before setScanningMessage, which writes into mPanes.
    buildPanes(panel);
    setScanningMessage(QStringLiteral("IDS_ERROR2_MSG_2"));
    mfpPicViewControlScan::mRegisterController(this);
    mCallbackFunc = &mfpFILMScanCallback;
}

// ---- Panes.

void mfpPicViewControl_FILM::buildPanes(QWidget* panel)
{
    buildScanPanes(panel, false);
    guidancePane()->setTexts({key(kMessageKeys[0]), key(kMessageKeys[1]), key(kMessageKeys[2]), key(kMessageKeys[3])},
        {key(kLabelKeys[0]), key(kLabelKeys[1]), key(kLabelKeys[2])});
    for (BookControl step : {kZoomIn, kZoomOut}) {
        core::mfpStaticTextButton* button = mPanes->button(step);
        button->mSetAlignCenter();
        button->mSetTopAlignOffset(2);
        button->mSetStroke(2.0);
    }
}

BookGuidancePane* mfpPicViewControl_FILM::guidancePane() const
{
    return mPanes->guidance(false);
}

pictureview::mfpPicScrollView* mfpPicViewControl_FILM::currentScrollView() const
{
    return mScrollView;
}

// Keeps the key beside the localized text, so scanningMessage() reports the message independently
// of the language.
void mfpPicViewControl_FILM::setScanningMessage(const QString& key)
{
    mScanningKey = key;
    mPanes->scanningView()->setText(platform::LocalizedString(key));
}

void mfpPicViewControl_FILM::showGuidance()
{
    mScrollView->mHide();
    mPanes->scanningView()->hide();
    guidancePane()->show();
    // The toolbar stays covered, and silent, while the guidance is shown.
    mPanes->showMask(true);
    mRemoveToolTipOnToolbar();
    layoutPanes();
}

void mfpPicViewControl_FILM::showScanning()
{
    // The grid and the guidance are hidden first, so the three views do not share the panel.
    mScrollView->mHide();
    guidancePane()->hide();
    mPanes->scanningView()->show();
    // Paints at once instead of waiting for the event loop, so the message is on screen before the
    // work that follows occupies the thread.
    mPanes->scanningView()->repaint();
}

void mfpPicViewControl_FILM::showResults()
{
    guidancePane()->hide();
    mPanes->scanningView()->hide();
    mScrollView->mShow();
    layoutPanes();
}

// Beyond showing the grid, this uncovers the toolbar that showGuidance masked and opens the image
// list, steps needed when the grid gets its first item.
void mfpPicViewControl_FILM::mChangeAfterScaned()
{
    showResults();
    mPanes->showMask(false);
    showImageListArea(true);
    mSetToolTip();
}

void mfpPicViewControl_FILM::mChangeScanningAfter1()
{
    // A count of 1 means the page just added is the first in the grid; in a later pass the grid
    // already holds pages, and the mask and the list area are left as they are.
    if (gridItemCount() == 1)
        mChangeAfterScaned();
    showResults();
    mScrollView->update(); // drawn with the next frame, not within the page step
    mPanes->slider()->show();
    mPanes->button(kZoomIn)->mShow();
    mPanes->button(kZoomOut)->mShow();
}

bool mfpPicViewControl_FILM::showsGuidance() const
{
    return !guidancePane()->isHidden();
}

bool mfpPicViewControl_FILM::showsResults() const
{
    // The scroll view is shared with another mode, so it counts as this mode's results just while
    // it sits in this panel. isHidden tells of an explicit hide, so the answer does not depend on
    // the window being on screen.
    return mScrollView && mScrollView->parentWidget() == mPanel && !mScrollView->isHidden();
}

// Returns seven entries, messages at 0 to 3 and labels at 4 to 6. When the third items are out of
// sight, entries 2 and 6 are empty but keep their places, so positions stay fixed for the caller.
QStringList mfpPicViewControl_FILM::guidanceKeys() const
{
    const BookGuidancePane* pane = guidancePane();
    const bool third = pane->thirdItemsShown();
    QStringList keys;
    for (int i = 0; i < 4; ++i)
        keys << (i == 2 && !third ? QString() : pane->messageKey(i));
    for (int i = 0; i < 3; ++i)
        keys << (i == 2 && !third ? QString() : pane->labelKey(i));
    return keys;
}

// ---- Mode protocol.

bool mfpPicViewControl_FILM::mModeStart(int /*adfMode*/)
{
    mfpPicViewControlScan::mDeactiveModeStart(this);
    // With pages present the mode opens straight on the results: the shared list is reloaded
    // before its images are refreshed, and the resets below, which would drop the run's state, are
    // skipped.
    if (mHasImage) {
        // The results of either mode, in the shared list.
        mContentView->model().reLoadListora();
        mContentView->model().mRefreshScanningImages();
        mContinueScan = false;
        initControlItem();
        applySlider(core::gMFPGlobal.thumbnailSizeLevel);
        return true;
    }
    setGuideText(QStringLiteral("IDS_FILM1_MSG_2"));
    mMaintainButtons();
    mScanStatus = 0;
    initControlItem();
    // mIdle does nothing while this is set, so a value left from an earlier run would block the
    // return from a failure.
    mContinueScan = false;
    mScanedFilesBuffer.clear();
    mfpPicViewControlScan::mInitPicData(kMediaFilm, nullptr, 0, this);
    showGuidance();
    enableScanButtons(true);
    enableClearButton(false);
    mCrntScanKindPopIndex = 0;
    mHasImage = false;
    mSetScanInfo();
    mPanes->button(kZoom)->mSetEnabledLL(false);
    enableToolbar(false);
    mSetSliderStuffEnabled(false);
    return true;
}

// Puts the mode on screen after mModeStart has settled its state. Without images the controls are
// disabled again after mInitialySetUp, and the guidance is matched to the panel's driver box
// before it is shown.
void mfpPicViewControl_FILM::mShowInit(int /*adfMode*/)
{
    mContentViewCurrent = mContentView;
    becomeDetailController();
    if (mHasImage)
        showResults();
    else
        mClearingScanningStatus = 0;
    neighbours().panel.installFilmActions(*this);
    mInitialySetUp(true);
    enableTaskArea(mHasImage);
    enableClearButton(mHasImage && !mNowScanning);
    if (mHasImage)
        return;
    enableToolbar(false);
    mSetAllSelectUnselectButtonsEnabled(false);
    mPanes->button(kZoom)->mSetEnabledLL(false);
    mSetSliderStuffEnabled(false);
    mPanes->trimming()->mSetButtonTogglePushed(false);
    mAct_ChangeScanMode(neighbours().panel.isOpenDriver());
    showGuidance();
}

void mfpPicViewControl_FILM::mQuitEnd()
{
    if (mNowScanning)
        scanner().Cancel();
    neighbours().strip.clear();
    mHasImage = false;
}

void mfpPicViewControl_FILM::mIdle()
{
    // A run, or the wait between two passes, is in progress; the failure timer and the buttons are
    // left alone until it ends.
    if (mContinueScan)
        return;
    // 0 means no failure, 1 asks for an immediate return, and a larger value is the tick of the
    // failure, whose pane stays for kFailurePaneTicks.
    if (mScanningFailed != 0 && (mScanningFailed == 1 || ticks() - mScanningFailed >= kFailurePaneTicks)) {
        // Reset before the return, so that one failure leads to one return to the guidance.
        mScanningFailed = 0;
        mfpPicViewControlScan::mReturnBeforeScan(this);
        enableScanButtons(true);
        enableClearButton(false);
    }
    mMaintainButtons();
}

// ---- Settings.

bool mfpPicViewControl_FILM::filmDriver(platform::Str255& name) const
{
    const QString driver = neighbours().store.driverName(kFilmScanType);
    name = platform::Str255(driver);
    return !driver.isEmpty();
}

// Builds the table from pop-up index to film type. With types 0, 3 and 5 enabled, the indexes 0, 1
// and 2 map to them, and a sheetType of 3 selects index 1. If sheetType is not in the list, the
// current index keeps the value it had.
void mfpPicViewControl_FILM::fillTypeList()
{
    std::array<int, kMaxFilmTypes> types {};
    int count = 0;
    if (core::gMFPGlobal.modelDesc) {
        int defaultType = 0;
        count = core::gMFPGlobal.modelDesc->getTypeList(
            kFilmScanType, platform::kContextBrowser, std::span<int>(types), defaultType);
    } else {
        // Without the model database: the types the record enables.
        for (int type = 0; type < kMaxFilmTypes; ++type) {
            if (mScanPref.typeInfo[std::size_t(type)].enable)
                types[std::size_t(count++)] = type;
        }
    }
    // The count may come from the model database, so it is held to the size of the array before it
    // is used as a loop limit.
    mNumOfScanType = std::clamp(count, 0, kMaxFilmTypes);
    for (int index = 0; index < mNumOfScanType; ++index) {
        mKindPopIndex2ScanType[std::size_t(index)] = types[std::size_t(index)];
        if (types[std::size_t(index)] == mScanPref.sheetType)
            mCrntScanKindPopIndex = index;
    }
}

// Returns -1 outside the filled part of the table, which mAct_ScanKindPop takes as a choice to
// ignore.
std::int32_t mfpPicViewControl_FILM::popUpTypeOf(int index) const
{
    return index >= 0 && index < mNumOfScanType ? mKindPopIndex2ScanType[std::size_t(index)] : -1;
}

// Loads, sends and displays the film settings. With `reload` false the settings in memory are sent
// as they stand, as at a scan start. While mClearingScanningStatus is set, loading and sending are
// skipped and just the type list and the panel texts are rebuilt.
void mfpPicViewControl_FILM::mInitialySetUp(bool reload)
{
    applySlider(core::gMFPGlobal.thumbnailSizeLevel);
    if (!mClearingScanningStatus) {
        if (reload) {
            core::ScanPref stored;
            // A failed load leaves mScanPref untouched, because the record is read into a local
            // copy first.
            if (neighbours().store.loadScanPref(kFilmScanType, stored))
                mScanPref = stored;
        }
        platform::Str255 driver;
        // Without the film driver nothing is sent and nothing refreshed.
        if (!filmDriver(driver))
            return;
        if (hasScanner())
            SendFilmSetUpSettings(scanner(), mScanPref, driver);
        mCrntScanKindPopIndex = 0;
    }
    fillTypeList();
    mSetScanInfo();
    mPanes->trimming()->mSetButtonTogglePushed(false);
}

// Derives both texts from mScanPref, so it has to run after each change of type or resolution. An
// unknown size or a missing scan type gives an empty text.
void mfpPicViewControl_FILM::mSetScanInfo()
{
    const QString sizeKey = FilmSizeKey(mScanPref.sheetType);
    mSizeText = sizeKey.isEmpty() ? QString() : platform::LocalizedString(sizeKey);
    const core::ScanTypeInfo* type = CurrentScanType(mScanPref);
    mResolutionText = type ? core::mfp_Util_MakeResolutionTitle(type->resolution) : QString();
    neighbours().panel.setScanInfo(mSizeText, mResolutionText);
}

void mfpPicViewControl_FILM::mAct_ScanSettingDlog()
{
    platform::Str255 driver;
    if (hasScanner() && filmDriver(driver)) {
        scanner().SetDriverName(driver);
        scanner().SetScanType(kFilmScanType);
    }
    // The dialog opens even without a scanner or driver; the texts are rebuilt afterwards from
    // mScanPref.
    neighbours().dialogs.scanSettingDialog(kFilmScanType, mScanPref, mHasImage);
    mSetScanInfo();
}

void mfpPicViewControl_FILM::mAct_ScanKindPop(int index)
{
    if (index == mCrntScanKindPopIndex || popUpTypeOf(index) < 0)
        return;
    mCrntScanKindPopIndex = index;
    // Set before the send and the store, since both work from mScanPref.
    mScanPref.sheetType = popUpTypeOf(index);
    platform::Str255 driver;
    if (hasScanner() && filmDriver(driver))
        SendFilmTypeSettings(scanner(), mScanPref, driver);
    neighbours().store.storeScanPref(kFilmScanType, mScanPref);
    mSetScanInfo();
}

void mfpPicViewControl_FILM::mAct_ChangeScanMode(bool openDriver)
{
    guidancePane()->applyDriverBox(openDriver, GuidanceSecondTextsFor(openDriver, kMediaFilm));
}

// ---- Scan start.

void mfpPicViewControl_FILM::mAct_ScanStart(bool fromButton)
{
    if (mNowScanning)
        return;
    if (!CurrentScanType(mScanPref) || !hasScanner()) {
        alert(0, QStringLiteral("IDS_ERROR2_MSG_1"));
        return;
    }
    mfpPicViewControlScan::mDeactiveScanStart(this);
    mScanStatus = 1;
    mContinueScan = true;
    beginPass(!fromButton);
    if (fromButton && gridItemCount() <= 1)
        setGuideText(QStringLiteral(" "));
    enableScanButtons(false);
    enableTaskArea(false);
    setScanningMessage(QStringLiteral("IDS_ERROR2_MSG_2"));
    // A further pass keeps the earlier pages on screen; the scanning pane belongs to a run that
    // has no page yet.
    if (!mHasImage)
        showScanning();
    acceptLeftMouse(false);
    mNowScanning = true;
    // Each pass starts with an empty buffer, so resolveRunPages can count its files from 0.
    mScanedFilesBuffer.clear();
    mInitialySetUp(false);
    // Film pages go to the mode's own folder, never to one another run owns.
    setRunOutputFolder();

    openAndScan(&mfpFILMScanCallback);
}

// ---- Callback.

int mfpPicViewControl_FILM::mfpFILMScanCallback(int imageID, int event, void* data, void* context)
{
    auto* self = static_cast<mfpPicViewControl_FILM*>(context);
    if (!self)
        return 0;
    switch (event) {
    case platform::ScanEventPageSaved: self->pageArrived(imageID, data, false); break;
    case platform::ScanEventDone:
    case platform::ScanEventCancelled:
    case platform::ScanEventError: self->scannerEnded(event, data); break;
    case platform::ScanEventNoPaper: self->alert(2, QStringLiteral("IDS_ERROR2_MSG_4")); break;
    default: break;
    }
    return 0;
}

void mfpPicViewControl_FILM::pageReady(const platform::FSSpec& page, std::int32_t imageID)
{
    if (inDriverRun())
        keepDriverPagesIn(kMediaFilm);
    listPageAndReadThumbnail(page, imageID);
}

void mfpPicViewControl_FILM::thumbnailArrived(const platform::FSSpec& page, const QImage& thumbnail)
{
    // An unreadable page stays in the grid but gets no strip entry.
    neighbours().strip.add(page.qpath(), thumbnail, -1);
}

// ---- Pages.

void mfpPicViewControl_FILM::mSetScannedImage(const QImage* image, std::int32_t imageID, const platform::FSSpec& spec)
{
    mContentView->model().mAddScanningImage(image ? *image : QImage(), imageID);
    if (imageID == 0 || !showsResults())
        mChangeScanningAfter1();
    mAddScanedFilesToBuffer(spec);
}

void mfpPicViewControl_FILM::mSetDeactiveScannedImage(
    const QImage* /*image*/, std::int32_t imageID, const platform::FSSpec& spec)
{
    // This variant does not add the page to the grid, but it records the file so that the run can
    // be resolved at its end.
    if (imageID == 0 || !showsResults())
        mChangeScanningAfter1();
    mAddScanedFilesToBuffer(spec);
}

// Hands each file of the pass to the grid with its buffer position: three saved pages give
// positions 0, 1 and 2. The count is capped at kMaxScanedFiles to stay inside the buffer. It also
// sets mHasImage, which later makes mModeStart open on the results.
void mfpPicViewControl_FILM::resolveRunPages()
{
    pictureview::PicGridModel& grid = mContentView->model();
    grid.mRemoveAllToolTips();
    mHasImage = true;
    const std::int32_t pages = std::min(mGetNumScanedFiles(), kMaxScanedFiles);
    for (std::int32_t i = 0; i < pages; ++i)
        grid.mResolveScanningImage(mScanedFilesBuffer[std::size_t(i)], i);
}

// ---- End of a run.

void mfpPicViewControl_FILM::mAfterLaunchingRaxel(int code, const std::int32_t* detail)
{
    if (code != 0)
        mContinueScan = false;
    // The end of a run of the driver's own dialog has its message from the application.
    if (!inDriverRun())
        runEndAlert(code, detail);
    if (code != 0 && !mHasImage && mGetNumScanedFiles() == 0) {
        failure(code);
        return;
    }
    if (mGetNumScanedFiles() > 0) {
        resolveRunPages();
        enableClearButton(false);
        if (mContinueScan)
            mScanContinueDialog();
    } else {
        mContinueScan = false;
    }
    if (!mHasImage) {
        failure(5);
        return;
    }
    // Also reached when the question was declined, since closeQuestion clears mContinueScan.
    if (!mContinueScan) {
        runOver(0);
        showResults();
        enableScanButtons(true);
        enableClearButton(true);
        enableToolbar(true);
        mSetSliderStuffEnabled(true);
        pushTrimmingBySelection();
        enableTaskArea(true);
        mScanStatus = 2;
        acceptLeftMouse(true);
    }
    footerBusy(false);
    mMaintainButtons();
    scanner().CloseScanner();
    mNowScanning = false;
}

// Leaves the scanning pane up and lets mIdle do the return. Code 5 shows no error message and
// returns at the next tick; other codes show one for the set time.
void mfpPicViewControl_FILM::failure(int code)
{
    runOver(code);
    // 1 returns at the next tick; any other value is the tick of the failure.
    mScanningFailed = std::max<std::int32_t>(std::int32_t(ticks()), 2);
    // Must be false, or mIdle would stop before it looks at the failure.
    mContinueScan = false;
    enableScanButtons(false);
    enableAllControls(false);
    footerBusy(true);
    if (code == 5)
        mScanningFailed = 1;
    else
        setScanningMessage(QStringLiteral("IDS_ERROR2_MSG_3"));
    showScanning();
    acceptLeftMouse(true);
    if (hasScanner())
        scanner().CloseScanner();
    mNowScanning = false;
}

void mfpPicViewControl_FILM::mSetImageAfterLaunchingRaxel(int /*code*/)
{
    // Without pages from this pass mHasImage must stay as it is, so nothing is resolved.
    if (mGetNumScanedFiles() == 0)
        return;
    resolveRunPages();
    mContentView->model().mRefreshScanningImages();
    mSetSliderStuffEnabled(true);
}

void mfpPicViewControl_FILM::closeQuestion()
{
    runOver(0);
    mContinueScan = false;
    enableScanButtons(true);
    enableTaskArea(true);
    mContentView->update();
    mScanStatus = 2;
}

// On no the run is closed here. On yes the next pass is queued rather than called, because the
// caller still has to close the scanner and clear mNowScanning, without which mAct_ScanStart
// returns at once.
void mfpPicViewControl_FILM::mScanContinueDialog()
{
    const bool ok = neighbours().dialogs.messageDialog(
        QStringLiteral("IDS_SERIES1_MSG_2"), QStringLiteral("IDS_SERIES1_MSG_3"), QStringLiteral("IDS_SERIES1_MSG_4"));
    if (!ok) {
        closeQuestion();
        return;
    }
    acceptLeftMouse(false);
    // The next pass has no sender: the guide text stays.
    QTimer::singleShot(kNextPassDelayMs, this, [this] { mAct_ScanStart(false); });
}

// ---- Return to guidance.

void mfpPicViewControl_FILM::mSimpleReturnBeforeScan()
{
    mScanStatus = 0;
    mClearContent();
    mHasImage = false;
    mScanedFilesBuffer.clear();
    showGuidance();
    mPanes->trimming()->mSetButtonTogglePushed(false);
}

void mfpPicViewControl_FILM::mReturnBeforeScan()
{
    mScanStatus = 0;
    // Keeps mInitialySetUp below from reloading the settings and sending them to the scanner; it
    // is lifted once the guidance is up.
    mClearingScanningStatus = 1;
    mClearContent();
    // Must come before mModeStart, which would otherwise take its branch for existing results.
    mHasImage = false;
    enableTaskArea(false);
    mModeStart(0);
    mInitialySetUp(true);
    showGuidance();
    mClearingScanningStatus = 0;
    mPanes->trimming()->mSetButtonTogglePushed(false);
    showImageListArea(false);
}

void mfpPicViewControl_FILM::mDeactiveModeStart()
{
    // Pages already scanned stay valid as results, so the state is reset just for a mode that has
    // none.
    if (mHasImage)
        return;
    mScanStatus = 0;
    mContinueScan = false;
    mScanedFilesBuffer.clear();
}

} // namespace scanning::modes
