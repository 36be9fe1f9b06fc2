/*
 * Keeps the document and photo mode's controls in step with what is selected in the result grid
 * and the image-list strip, and passes button presses on to the grid's model. Selection facts are
 * gathered into a small struct, free rule functions turn them into button states, and the methods
 * here apply those states to the controls held by mPanes. Links to the rest of the application are
 * optional hooks, tested before each call. Picture edits first ask the grid whether its files are
 * still valid. The zoom buttons and the slider share one value, so each path also refreshes the
 * end-of-range buttons.
 */
#include "scanning/modes/mfpPicViewControl_BOOK.h"

#include "core/alerts/controls/StaticTextButton.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/PicGridNeighbours.h"
#include "pictureview/mfpPicScrollView.h"
#include "pictureview/mfpPicView.h"
#include "pictureview/mfpPicViewManage.h"
#include "platform/foundation/StringTable.h"
#include "platform/ingesta/CIngesta.h"
#include "platform/listora/PicData.h"
#include "scanning/modes/MergeWindowOpener.h"
#include "scanning/modes/BookPanes.h"
#include "scanning/modes/ScanModeCalls.h"
#include "scanning/modes/ScanModeLinks.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QSlider>

// The document/photo mode's panes, toolbar, buttons and slider.
namespace scanning::modes {

namespace {

ScanModeLinks& links()
{
    return ScanModeLinks::shared();
}

QString text(const char* key)
{
    return platform::LocalizedString(QString::fromLatin1(key));
}

pictureview::mfpPicViewManage& manager()
{
    return pictureview::mfpPicViewManage::shared();
}

} // namespace

// An opener handed in through setMergeWindowOpener wins and stays owned by the caller. Without
// one, a private opener is created on first use and kept for later calls, so the returned
// reference is valid in both cases.
MergeWindowOpener& mfpPicViewControl_BOOK::mergeOpener()
{
    if (m_mergeOpener)
        return *m_mergeOpener;
    if (!m_ownMergeOpener)
        m_ownMergeOpener = std::make_unique<MergeWindowOpener>();
    return *m_ownMergeOpener;
}

void mfpPicViewControl_BOOK::showImageListArea(bool shown)
{
    if (links().showImageListArea)
        links().showImageListArea(shown);
}

void mfpPicViewControl_BOOK::footerBusy(bool busy)
{
    if (links().footerButtonBusy)
        links().footerButtonBusy(busy);
}

void mfpPicViewControl_BOOK::enableToolbar(bool enabled)
{
    for (core::mfpStaticTextButton* button : mPanes->toolbarButtons())
        button->mSetEnabledLL(enabled);
}

// Passing true switches zoom and colour correction on whatever the selection is; mMaintainButtons
// is what narrows them to the current selection. The select and slider helpers still apply their
// own limits when enabled.
void mfpPicViewControl_BOOK::enableAllControls(bool enabled)
{
    enableToolbar(enabled);
    mSetAllSelectUnselectButtonsEnabled(enabled);
    mPanes->button(kZoom)->mSetEnabledLL(enabled);
    mPanes->button(kColorCorrect)->mSetEnabledLL(enabled);
    mSetSliderStuffEnabled(enabled);
}

core::mfpStaticTextButton* mfpPicViewControl_BOOK::mGetViewCntrl_Trimming() const
{
    return mPanes->trimming();
}

void mfpPicViewControl_BOOK::mSetTrimmingButtonToggle(bool pushed)
{
    mPanes->trimming()->mSetButtonTogglePushed(pushed);
}

void mfpPicViewControl_BOOK::mSetColorCorrectButtonToggle(bool pushed)
{
    mPanes->button(kColorCorrect)->mSetButtonTogglePushed(pushed);
}

core::mfpStaticTextButton* mfpPicViewControl_BOOK::mGetColorCorrectButton() const
{
    return mPanes->button(kColorCorrect);
}

// Puts the result grid in view with both guidance panes and the scanning pane hidden. Zoom and
// colour correction start disabled because they depend on a selection. The layout runs last, after
// visibility has been settled.
void mfpPicViewControl_BOOK::initControlItem()
{
    mPanes->button(kZoom)->mSetEnabledLL(false);
    mPanes->button(kColorCorrect)->mSetEnabledLL(false);
    mPanes->guidance(true)->hide();
    mPanes->guidance(false)->hide();
    mPanes->scanningView()->hide();
    mScrollView->mShow();
    layoutPanes();
}

// Recomputes the buttons from the current selection. It does nothing while mContinueScan is set,
// so the states chosen for a continuing scan stay as they are.
void mfpPicViewControl_BOOK::mMaintainButtons()
{
    if (mContinueScan)
        return;
    pictureview::PicGridModel& grid = mContentView->model();
    BookSelection selection;
    selection.gridSelected = grid.mGetNumOfSelectedItem();
    selection.items = gridItemCount();
    // The hook is tested before it is called, so an unlinked strip counts as having no selection.
    selection.stripSelected = links().stripSelectedPath && !links().stripSelectedPath().isEmpty();
    const std::int32_t top = grid.mGetTopSelectedPicDataNum();
    // A negative index means no selected picture. The index is also checked against the record
    // count before the record is read, and colour correction keeps its default state if either
    // check fails.
    if (top >= 0) {
        std::int32_t count = 0;
        platform::PicData* records = grid.mGetPicDataH(&count);
        selection.colorCorrectAvailable =
            records && top < count && manager().isColorCorrectAvailableByPicData(&records[top]);
    }
    const BookButtonStates states = BookButtonsFor(selection);
    if (mHasImage) {
        core::mfpStaticTextButton* all = mPanes->button(kAllSelect);
        core::mfpStaticTextButton* none = mPanes->button(kAllUnselect);
        // One hidden select button is enough to bring back the whole group with the slider and its
        // zoom buttons. The slider is enabled only in this branch, so a slider disabled while the
        // group is visible is not enabled again here.
        if (!all->mIsVisible() || !none->mIsVisible()) {
            all->mShow();
            none->mShow();
            mPanes->slider()->show();
            mPanes->button(kZoomIn)->mShow();
            mPanes->button(kZoomOut)->mShow();
            mSetSliderStuffEnabled(true);
        }
        mSetAllSelectUnselectButtonsEnabled(true);
    }
    core::mfpStaticTextButton* correct = mPanes->button(kColorCorrect);
    correct->mSetEnabledLL(states.colorCorrect);
    // The toggle is only ever released here, never pushed; pushing it is left to the user or to
    // mSetColorCorrectButtonToggle.
    if (states.releaseColorCorrect)
        correct->mSetButtonTogglePushed(false);
    mPanes->button(kZoom)->mSetEnabledLL(states.zoom);
    mPanes->button(kTrimming)->mSetEnabledLL(states.trimming);
    mPanes->button(kRotatePlus)->mSetEnabledLL(states.rotate);
    mPanes->button(kRotateMinus)->mSetEnabledLL(states.rotate);
    mPanes->button(kMirror)->mSetEnabledLL(states.mirror);
    if (states.taskArea)
        setGuideText(QStringLiteral("IDS_SCAN1_MSG_15"));
    // Just one hook runs: the one that also covers automation is preferred, and the plain task
    // area hook is the fallback.
    if (links().setEnableTaskAreaAndAutomation)
        links().setEnableTaskAreaAndAutomation(states.taskArea);
    else if (links().setEnableTaskArea)
        links().setEnableTaskArea(states.taskArea);
}

// Passing true does not force the buttons on; it asks for their states to be worked out from the
// item, valid and checked counts. Callers therefore pass true after each change of the checks.
// Passing false applies the default states without consulting the grid.
void mfpPicViewControl_BOOK::mSetAllSelectUnselectButtonsEnabled(bool enabled)
{
    BookSelectButtons buttons;
    if (enabled) {
        const pictureview::PicGridModel& grid = mContentView->model();
        buttons = BookSelectButtonsFor(
            gridItemCount(), grid.mGetNumOfValidItem(), grid.mGetNumOfCheckedItem(), grid.mQueryAllItemsInvalid());
    }
    mPanes->button(kAllSelect)->mSetEnabledLL(buttons.selectAll);
    mPanes->button(kAllUnselect)->mSetEnabledLL(buttons.unselectAll);
}

// The zoom buttons also depend on the slider's position: enabled at the minimum, zoom out stays
// off while zoom in is on, provided the range is not empty.
void mfpPicViewControl_BOOK::mSetSliderStuffEnabled(bool enabled)
{
    QSlider* slider = mPanes->slider();
    slider->setEnabled(enabled);
    mPanes->button(kZoomOut)->mSetEnabledLL(enabled && slider->value() != slider->minimum());
    mPanes->button(kZoomIn)->mSetEnabledLL(enabled && slider->value() != slider->maximum());
}

void mfpPicViewControl_BOOK::applySlider(int value)
{
    QSlider* slider = mPanes->slider();
    // Signals stay blocked until the method returns, so anything connected to the slider's value
    // change does not run as well, and the size is applied once by the direct call below.
    // Out-of-range values are clamped: with a range of 0 to 10, 14 becomes 10.
    const QSignalBlocker blocker(slider);
    slider->setValue(std::clamp(value, slider->minimum(), slider->maximum()));
    mAct_SizeSlider();
}

void mfpPicViewControl_BOOK::mAct_SizeSlider()
{
    QSlider* slider = mPanes->slider();
    mPanes->button(kZoomOut)->mSetEnabledLL(slider->value() != slider->minimum());
    mPanes->button(kZoomIn)->mSetEnabledLL(slider->value() != slider->maximum());
    if (mContentView)
        mContentView->model().mSizeSliderAct(slider->value(), false);
    // Keeps the mask in front.
    if (mPanes->maskShown()) {
        mPanes->showMask(false);
        mPanes->showMask(true);
    }
}

// Moves one step with the slider's signals blocked, so the grid has to be told the new size
// directly. With a maximum of 10, a press at 9 gives 10, disables zoom in and enables zoom out; a
// further press returns at once.
void mfpPicViewControl_BOOK::mAct_ZoomIn()
{
    QSlider* slider = mPanes->slider();
    if (slider->value() >= slider->maximum())
        return;
    const QSignalBlocker blocker(slider);
    slider->setValue(slider->value() + 1);
    if (slider->value() >= slider->maximum())
        mPanes->button(kZoomIn)->mSetEnabledLL(false);
    mPanes->button(kZoomOut)->mSetEnabledLL(true);
    if (mContentView)
        mContentView->model().mSizeSliderAct(slider->value(), false);
}

void mfpPicViewControl_BOOK::mAct_ZoomOut()
{
    QSlider* slider = mPanes->slider();
    if (slider->value() <= slider->minimum())
        return;
    const QSignalBlocker blocker(slider);
    slider->setValue(slider->value() - 1);
    if (slider->value() <= slider->minimum())
        mPanes->button(kZoomOut)->mSetEnabledLL(false);
    mPanes->button(kZoomIn)->mSetEnabledLL(true);
    if (mContentView)
        mContentView->model().mSizeSliderAct(slider->value(), false);
}

// The key table is indexed by control number, so its order must match BookControl and it needs an
// entry for each of the kNumBookControls controls.
void mfpPicViewControl_BOOK::mSetToolTip()
{
    const auto& keys = BookToolTipKeys();
    for (int control = 0; control < kNumBookControls; ++control)
        mPanes->control(BookControl(control))->setToolTip(text(keys[std::size_t(control)]));
}

void mfpPicViewControl_BOOK::mRemoveToolTipOnToolbar()
{
    for (int control = 0; control < kNumBookControls; ++control)
        mPanes->control(BookControl(control))->setToolTip(QString());
}

void mfpPicViewControl_BOOK::mAct_ChangeScanMode()
{
    const bool openDriver = links().isOpenDriver && links().isOpenDriver();
    // Both panes are updated, not just the visible one, so switching between flatbed and feeder
    // later shows texts that match the driver setting.
    for (bool feeder : {false, true}) {
        BookGuidancePane* pane = mPanes->guidance(feeder);
        const GuidanceSecondTexts second = GuidanceSecondTextsFor(openDriver, feeder);
        pane->setMessage(1, second.message);
        pane->setLabel(1, second.label);
        for (QWidget* item : pane->thirdItems())
            item->move(ThirdItemX(item->x(), openDriver), item->y());
        pane->update();
    }
}

bool mfpPicViewControl_BOOK::vanishedFileAlert()
{
    std::int32_t counter = 0;
    if (!mContentView->model().mIsCacheDBInvalid(&counter, nullptr))
        return false;
    alert(0, QStringLiteral("IDS_ERROR8_MSG_1"));
    return true;
}

// Uses the second counter of the cache check, unlike vanishedFileAlert. When the check fails, the
// button is both released and disabled, so it cannot stay pushed without a trimming session.
void mfpPicViewControl_BOOK::mAct_Trimming()
{
    core::mfpStaticTextButton* trimming = mPanes->trimming();
    std::int32_t counter = 0;
    if (mContentView->model().mIsCacheDBInvalid(nullptr, &counter)) {
        alert(0, QStringLiteral("IDS_ERROR8_MSG_1"));
        trimming->mSetButtonTogglePushed(false);
        trimming->mSetEnabledLL(false);
        return;
    }
    const bool pushed = trimming->mGetButtonTogglePushed();
    // The model is called for both pushing and releasing, because the call stands first in the
    // condition. Only a refused start needs the toggle put back.
    if (!mContentView->model().mImageTrimming(pushed) && pushed)
        trimming->mSetButtonTogglePushed(false);
}

// Shared path of the rotate and mirror buttons: the model's method comes in as a member pointer
// and runs only if no file has vanished.
void mfpPicViewControl_BOOK::turnSelected(void (pictureview::PicGridModel::*turn)())
{
    if (vanishedFileAlert())
        return;
    (mContentView->model().*turn)();
}

void mfpPicViewControl_BOOK::mAct_Rotate_90Plus()
{
    turnSelected(&pictureview::PicGridModel::mImageRotate_90Plus);
}

void mfpPicViewControl_BOOK::mAct_Rotate_90Minus()
{
    turnSelected(&pictureview::PicGridModel::mImageRotate_90Minus);
}

void mfpPicViewControl_BOOK::mAct_HoriInvert()
{
    turnSelected(&pictureview::PicGridModel::mImageHoriInvert);
}

void mfpPicViewControl_BOOK::mAct_AllSelect()
{
    manager().mAct_AllSelect(&mContentView->model());
    mSetAllSelectUnselectButtonsEnabled(true);
}

void mfpPicViewControl_BOOK::mAct_AllUnselect()
{
    manager().mAct_AllUnselect(&mContentView->model());
    mSetAllSelectUnselectButtonsEnabled(true);
}

// A picture selected in the strip takes precedence over the grid. The method returns even when no
// detail hook is linked, so the grid's picture is not opened in its place.
void mfpPicViewControl_BOOK::mAct_Zoom(QObject* sender)
{
    const QString stripPath = links().stripSelectedPath ? links().stripSelectedPath() : QString();
    if (!stripPath.isEmpty()) {
        if (links().openStripDetail)
            links().openStripDetail(stripPath);
        return;
    }
    mContentView->update();
    scanning::media::mfpPicViewControl::mAct_Zoom(sender);
}

void mfpPicViewControl_BOOK::mAct_ColorCorrect(QObject* sender)
{
    pictureview::PicGridModel& grid = mContentView->model();
    // With a sender the first selected picture is used; without one, the last clicked picture.
    const std::int32_t index = sender ? grid.mGetTopSelectedPicDataNum() : grid.mGetLastClickedPicDataNum();
    mContentView->update();
    if (index < 0) {
        QApplication::beep();
        return;
    }
    core::mfpStaticTextButton* correct = mPanes->button(kColorCorrect);
    if (correct->mGetButtonTogglePushed()) {
        QRectF source, trim;
        manager().mAct_ColorCorrect(&grid, index, false, &source, &trim);
        return;
    }
    // The correction ended: the entry is read again from its file.
    std::int32_t count = 0;
    platform::PicData* records = grid.mGetPicDataH(&count);
    if (records && index < count) {
        platform::PicData& record = records[index];
        const platform::FSSpec file = platform::FSSpec::fromPath(record.pathNSStr);
        if (!record.pathNSStr.isEmpty() && QFileInfo::exists(file.qpath())) {
            record.fileSpec = file;
            record.pathNSStr = file.qpath();
            // Clears the known-size mark, since the size held in the record may no longer match
            // the file read again.
            record.sizeKnown = 0;
            pictureview::PicGridNeighbours::shared().updatePicData(record.pathNSStr, record);
        }
    }
    correct->mSetButtonTogglePushed(false);
    // The cached line image is dropped before the repaint, so the old picture is not drawn again.
    // This also happens when the file no longer exists.
    grid.mFlushLineImage();
    mContentView->update();
}

// Copies the grid's records into plain entries and leaves the decision to the rule function, which
// gets a depth lookup as a callback. A missing grid gives an empty list, a record without a file
// gives an empty path, and an unreadable depth is reported as -1.
bool mfpPicViewControl_BOOK::mSavePC_JpegOK() const
{
    std::int32_t count = 0;
    platform::PicData* records = mContentView ? mContentView->model().mGetPicDataH(&count) : nullptr;
    std::vector<JpegCheckEntry> entries;
    for (std::int32_t i = 0; records && i < count; ++i)
        entries.push_back({records[i].checked != 0, records[i].status,
            records[i].fileSpec.isNone() ? QString() : records[i].fileSpec.qpath()});
    return SavePC_JpegOK(entries, [](const QString& path) {
        std::int16_t depth = 0;
        return platform::CIngesta::GetImageDepth(platform::FSSpec::fromPath(path), depth) == platform::noErr
            ? int(depth)
            : -1;
    });
}

} // namespace scanning::modes
