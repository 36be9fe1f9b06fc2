/*
 * Wires the buttons and size slider of a scan mode to the picture grid and keeps their enabled and
 * pushed states in step with it. buildScanPanes has to run first, because much of the rest
 * dereferences mPanes and mContentView without a check. A click goes to an mAct_ method, which
 * hands the work to the grid model or to the shared manager. mMaintainButtons works the other way:
 * it reads the grid and strip selection and derives the button states from them. The slider's
 * value is the one source for the thumbnail size and for the limits of the two zoom step buttons.
 */
#include "scanning/modes/mfpPicViewControlScan.h"

#include "core/alerts/controls/StaticTextButton.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/PicGridNeighbours.h"
#include "pictureview/mfpPicScrollView.h"
#include "pictureview/mfpPicView.h"
#include "pictureview/mfpPicViewManage.h"
#include "platform/foundation/StringTable.h"
#include "platform/ingesta/CIngesta.h"
#include "platform/listora/PicData.h"
#include "scanning/modes/BookPanes.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QSlider>

// The panes, toolbar, buttons and slider of both scanning modes.
namespace scanning::modes {

namespace {

pictureview::mfpPicViewManage& manager()
{
    return pictureview::mfpPicViewManage::shared();
}

} // namespace

void mfpPicViewControlScan::buildScanPanes(QWidget* panel, bool feederPane)
{
    // The scroll view starts hidden; a mode shows it once it has decided between guidance, the
    // scanning message and results.
    mPanel = panel;
    mPanes = new BookPanes(panel, feederPane);
    mScrollView = new pictureview::mfpPicScrollView(panel);
    mScrollView->mHide();
    mPanes->setScrollView(mScrollView);
    mContentView = mScrollView->picView();
    mContentViewCurrent = mContentView;

    using Button = core::mfpStaticTextButton;
    // Holds the buttons whose action takes no argument. The signature becomes the Qt object name,
    // so changing one breaks lookups by that name. Colour correction and zoom are wired separately
    // below because their actions need the sender.
    const struct {
        BookControl control;
        void (mfpPicViewControlScan::*action)();
        const char* signature;
    } actions[] = {
        {kAllSelect, &mfpPicViewControlScan::mAct_AllSelect, "AllSelect"},
        {kAllUnselect, &mfpPicViewControlScan::mAct_AllUnselect, "AllUnselect"},
        {kTrimming, &mfpPicViewControlScan::mAct_Trimming, "PicButton_trimming"},
        {kRotatePlus, &mfpPicViewControlScan::mAct_Rotate_90Plus, "PicButton_90Plus"},
        {kRotateMinus, &mfpPicViewControlScan::mAct_Rotate_90Minus, "PicButton_90Minus"},
        {kMirror, &mfpPicViewControlScan::mAct_HoriInvert, "PicButton_Invert"},
        {kZoomIn, &mfpPicViewControlScan::mAct_ZoomIn, "SliderZoomIn"},
        {kZoomOut, &mfpPicViewControlScan::mAct_ZoomOut, "SliderZoomOut"},
    };
    for (const auto& entry : actions) {
        Button* button = mPanes->button(entry.control);
        // The member pointer is copied into the lambda, since this table is gone by the time a
        // click arrives.
        button->mSetAction(this, [this, action = entry.action](Button*) { (this->*action)(); });
        button->setObjectName(QString::fromLatin1(entry.signature));
    }
    Button* correct = mPanes->button(kColorCorrect);
    correct->mSetAction(this, [this](Button* sender) { mAct_ColorCorrect(sender); });
    correct->setObjectName(QStringLiteral("ColorCorrect"));
    // The toggle is needed because mAct_ColorCorrect reads the pushed state to tell the start of a
    // correction from its end.
    correct->mSetToggleMode(true, QString());
    Button* zoom = mPanes->button(kZoom);
    zoom->mSetAction(this, [this](Button* sender) { mAct_Zoom(sender); });
    zoom->setObjectName(QStringLiteral("ZoomButton"));
    const core::TextAttributes normal = Button::mMakeFontAttrib(11, false, QColor(6, 29, 95));
    const core::TextAttributes pushed = Button::mMakeFontAttrib(11, false, Qt::black);
    const core::TextAttributes dimmed = Button::mMakeFontAttrib(11, false, QColor(172, 178, 195));
    // The pushed attributes fill both middle title slots; the last slot takes the dimmed ones.
    zoom->mSetTitle(platform::LocalizedString(QStringLiteral("IDS_ADF2_MSG_5")), &normal, &pushed, &pushed, &dimmed);
    zoom->mSetLeftAlignOffset(30);
    zoom->mSetTopAlignOffset(0);
    zoom->mSetStroke(1.0);
    mPanes->trimming()->mSetToggleMode(true, QString());
    // Reacts to value changes that are not blocked. applySlider, mAct_ZoomIn and mAct_ZoomOut
    // block this signal and update the model themselves, so that one step is not applied twice.
    QObject::connect(mPanes->slider(), &QSlider::valueChanged, this, [this] { mAct_SizeSlider(); });
    mPanes->layOut();
}

void mfpPicViewControlScan::layoutPanes()
{
    // Safe to reach before buildScanPanes has run: without panes there is nothing to lay out.
    if (mPanes)
        mPanes->layOut();
}

// Shows on the trimming button whether the picture at the top selected index has a trim rectangle
// smaller than the full one. A negative index, an index at or past the record count, or missing
// records release the button.
void mfpPicViewControlScan::pushTrimmingBySelection()
{
    pictureview::PicGridModel& grid = mContentView->model();
    const std::int32_t selected = grid.mGetTopSelectedPicDataNum();
    std::int32_t count = 0;
    const platform::PicData* records = grid.mGetPicDataH(&count);
    // The range tests come before the record is read; with a count of 4, index 3 is read and index
    // 4 is not.
    const bool trimmed = records && selected >= 0 && selected < count && !records[selected].trimRect.isFull();
    mPanes->trimming()->mSetButtonTogglePushed(trimmed);
}

void mfpPicViewControlScan::showImageListArea(bool shown)
{
    Q_EMIT imageListAreaShown(shown);
}

void mfpPicViewControlScan::footerBusy(bool busy)
{
    Q_EMIT runBusyChanged(busy);
}

void mfpPicViewControlScan::enableToolbar(bool enabled)
{
    for (core::mfpStaticTextButton* button : mPanes->toolbarButtons())
        button->mSetEnabledLL(enabled);
}

// Passing true is an upper limit for some controls: the select buttons still follow the grid's
// counts and the zoom step buttons still stop at the ends of the slider. Passing false reaches
// them without such conditions.
void mfpPicViewControlScan::enableAllControls(bool enabled)
{
    enableToolbar(enabled);
    mSetAllSelectUnselectButtonsEnabled(enabled);
    mPanes->button(kZoom)->mSetEnabledLL(enabled);
    mPanes->button(kColorCorrect)->mSetEnabledLL(enabled);
    mSetSliderStuffEnabled(enabled);
}

core::mfpStaticTextButton* mfpPicViewControlScan::mGetViewCntrl_Trimming() const
{
    return mPanes->trimming();
}

void mfpPicViewControlScan::mSetTrimmingButtonToggle(bool pushed)
{
    mPanes->trimming()->mSetButtonTogglePushed(pushed);
}

void mfpPicViewControlScan::mSetColorCorrectButtonToggle(bool pushed)
{
    mPanes->button(kColorCorrect)->mSetButtonTogglePushed(pushed);
}

core::mfpStaticTextButton* mfpPicViewControlScan::mGetColorCorrectButton() const
{
    return mPanes->button(kColorCorrect);
}

// Resets visibility to the bare scroll view. Zoom and colour correction stay off until
// mMaintainButtons finds a selection that allows them.
void mfpPicViewControlScan::initControlItem()
{
    mPanes->button(kZoom)->mSetEnabledLL(false);
    mPanes->button(kColorCorrect)->mSetEnabledLL(false);
    for (BookGuidancePane* pane : mPanes->guidancePanes())
        pane->hide();
    mPanes->scanningView()->hide();
    mScrollView->mShow();
    layoutPanes();
}

// Recomputes the button states from the current selection. It runs repeatedly from a mode's idle
// step, so it must give the same result when nothing has changed. While mContinueScan is set it
// leaves the controls as the scan start put them.
void mfpPicViewControlScan::mMaintainButtons()
{
    if (mContinueScan || !mPanes || !mContentView)
        return;
    pictureview::PicGridModel& grid = mContentView->model();
    BookSelection selection;
    selection.gridSelected = grid.mGetNumOfSelectedItem();
    selection.items = gridItemCount();
    // A picture selected in the strip counts as well as one in the grid, because mAct_Zoom can
    // open either.
    selection.stripSelected = !neighbours().strip.selectedPath().isEmpty();
    const std::int32_t top = grid.mGetTopSelectedPicDataNum();
    // Colour correction is judged by one record, the top selected one. With nothing selected the
    // index is negative and colorCorrectAvailable keeps its initial value.
    if (top >= 0) {
        std::int32_t count = 0;
        platform::PicData* records = grid.mGetPicDataH(&count);
        selection.colorCorrectAvailable =
            records && top < count && manager().isColorCorrectAvailableByPicData(&records[top]);
    }
    // The rules live in BookButtonsFor; from here on the method mainly applies its answer.
    const BookButtonStates states = BookButtonsFor(selection);
    if (mHasImage) {
        core::mfpStaticTextButton* all = mPanes->button(kAllSelect);
        core::mfpStaticTextButton* none = mPanes->button(kAllUnselect);
        // Either select button being hidden brings the whole group back, slider included. Once
        // both are visible, later idle passes skip this block.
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
    // A correction that no longer applies to the selection must not leave its button looking
    // pushed.
    if (states.releaseColorCorrect)
        correct->mSetButtonTogglePushed(false);
    mPanes->button(kZoom)->mSetEnabledLL(states.zoom);
    mPanes->button(kTrimming)->mSetEnabledLL(states.trimming);
    mPanes->button(kRotatePlus)->mSetEnabledLL(states.rotate);
    mPanes->button(kRotateMinus)->mSetEnabledLL(states.rotate);
    mPanes->button(kMirror)->mSetEnabledLL(states.mirror);
    if (states.taskArea)
        setGuideText(QStringLiteral("IDS_SCAN1_MSG_15"));
    Q_EMIT taskAreaEnabled(states.taskArea, true);
}

void mfpPicViewControlScan::mSetAllSelectUnselectButtonsEnabled(bool enabled)
{
    // When disabling, the default-built states are applied and the grid is not consulted. When
    // enabling, the counts of valid and checked items decide which of the two buttons can still do
    // something.
    BookSelectButtons buttons;
    if (enabled) {
        const pictureview::PicGridModel& grid = mContentView->model();
        buttons = BookSelectButtonsFor(
            gridItemCount(), grid.mGetNumOfValidItem(), grid.mGetNumOfCheckedItem(), grid.mQueryAllItemsInvalid());
    }
    mPanes->button(kAllSelect)->mSetEnabledLL(buttons.selectAll);
    mPanes->button(kAllUnselect)->mSetEnabledLL(buttons.unselectAll);
}

// Enabling still respects the ends of the range: at the minimum, zoom out stays off and zoom in
// comes on, and at the maximum it is the reverse.
void mfpPicViewControlScan::mSetSliderStuffEnabled(bool enabled)
{
    QSlider* slider = mPanes->slider();
    slider->setEnabled(enabled);
    mPanes->button(kZoomOut)->mSetEnabledLL(enabled && slider->value() != slider->minimum());
    mPanes->button(kZoomIn)->mSetEnabledLL(enabled && slider->value() != slider->maximum());
}

// Sets the size from code, clamping it to the slider's range. The signal is blocked and the action
// called directly, so the model gets the size exactly once, even if the value equals the old one
// and Qt would send no valueChanged.
void mfpPicViewControlScan::applySlider(int value)
{
    QSlider* slider = mPanes->slider();
    const QSignalBlocker blocker(slider);
    slider->setValue(std::clamp(value, slider->minimum(), slider->maximum()));
    mAct_SizeSlider();
}

void mfpPicViewControlScan::mAct_SizeSlider()
{
    QSlider* slider = mPanes->slider();
    // These two states depend on the value alone, not on whether the slider is enabled. A caller
    // that wants the step buttons off has to call mSetSliderStuffEnabled(false) after this, as
    // mShowInit does.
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

// Moves the slider up one step. From one below the maximum, the step lands on the maximum and
// switches this button off; a further call returns early without touching the model.
void mfpPicViewControlScan::mAct_ZoomIn()
{
    QSlider* slider = mPanes->slider();
    if (slider->value() >= slider->maximum())
        return;
    const QSignalBlocker blocker(slider);
    slider->setValue(slider->value() + 1);
    if (slider->value() >= slider->maximum())
        mPanes->button(kZoomIn)->mSetEnabledLL(false);
    // After a step up the value is above the minimum, so zooming out is possible again.
    mPanes->button(kZoomOut)->mSetEnabledLL(true);
    if (mContentView)
        mContentView->model().mSizeSliderAct(slider->value(), false);
}

// Mirror of mAct_ZoomIn: the step that reaches the minimum switches zoom out off, and zoom in
// becomes possible.
void mfpPicViewControlScan::mAct_ZoomOut()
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

void mfpPicViewControlScan::mSetToolTip()
{
    // The keys are indexed by BookControl, so the table must follow the enum's order and have an
    // entry for each value below kNumBookControls.
    const auto& keys = BookToolTipKeys();
    for (int control = 0; control < kNumBookControls; ++control)
        mPanes->control(BookControl(control))->setToolTip(platform::LocalizedString(keys[std::size_t(control)]));
}

void mfpPicViewControlScan::mRemoveToolTipOnToolbar()
{
    for (int control = 0; control < kNumBookControls; ++control)
        mPanes->control(BookControl(control))->setToolTip(QString());
}

// Returns true when the cache check fails, after showing the alert, so callers simply stop on
// true.
bool mfpPicViewControlScan::vanishedFileAlert()
{
    std::int32_t counter = 0;
    if (!mContentView->model().mIsCacheDBInvalid(&counter, nullptr))
        return false;
    alert(0, QStringLiteral("IDS_ERROR8_MSG_1"));
    return true;
}

void mfpPicViewControlScan::mAct_Trimming()
{
    core::mfpStaticTextButton* trimming = mPanes->trimming();
    std::int32_t counter = 0;
    if (mContentView->model().mIsCacheDBInvalid(nullptr, &counter)) {
        alert(0, QStringLiteral("IDS_ERROR8_MSG_1"));
        // The button is both released and disabled, so it does not claim a trim that was not made.
        trimming->mSetButtonTogglePushed(false);
        trimming->mSetEnabledLL(false);
        return;
    }
    // The pushed state is the wanted one: pushed asks for a trim, released takes it away. If a
    // requested trim fails, the button is released again; a failed release leaves it as it is,
    // already up.
    const bool pushed = trimming->mGetButtonTogglePushed();
    if (!mContentView->model().mImageTrimming(pushed) && pushed)
        trimming->mSetButtonTogglePushed(false);
}

// One guard for the two rotations and the mirror: the grid's method runs only after the check for
// vanished files has passed.
void mfpPicViewControlScan::turnSelected(void (pictureview::PicGridModel::*turn)())
{
    if (vanishedFileAlert())
        return;
    (mContentView->model().*turn)();
}

void mfpPicViewControlScan::mAct_Rotate_90Plus()
{
    turnSelected(&pictureview::PicGridModel::mImageRotate_90Plus);
}

void mfpPicViewControlScan::mAct_Rotate_90Minus()
{
    turnSelected(&pictureview::PicGridModel::mImageRotate_90Minus);
}

void mfpPicViewControlScan::mAct_HoriInvert()
{
    turnSelected(&pictureview::PicGridModel::mImageHoriInvert);
}

void mfpPicViewControlScan::mAct_AllSelect()
{
    manager().mAct_AllSelect(&mContentView->model());
    // The checked count has just changed, so the two select buttons are worked out again.
    mSetAllSelectUnselectButtonsEnabled(true);
}

void mfpPicViewControlScan::mAct_AllUnselect()
{
    manager().mAct_AllUnselect(&mContentView->model());
    mSetAllSelectUnselectButtonsEnabled(true);
}

// A strip selection wins over the grid: with both present, the strip picture is opened and the
// base class is not called.
void mfpPicViewControlScan::mAct_Zoom(QObject* sender)
{
    const QString stripPath = neighbours().strip.selectedPath();
    if (!stripPath.isEmpty()) {
        neighbours().strip.openDetail(stripPath);
        return;
    }
    mContentView->update();
    scanning::media::mfpPicViewControl::mAct_Zoom(sender);
}

void mfpPicViewControlScan::mAct_ColorCorrect(QObject* sender)
{
    pictureview::PicGridModel& grid = mContentView->model();
    // With a sender the top selected picture is meant; a null sender means the last clicked one.
    const std::int32_t index = sender ? grid.mGetTopSelectedPicDataNum() : grid.mGetLastClickedPicDataNum();
    mContentView->update();
    if (index < 0) {
        QApplication::beep();
        return;
    }
    core::mfpStaticTextButton* correct = mPanes->button(kColorCorrect);
    if (correct->mGetButtonTogglePushed()) {
        // The manager fills both rectangles, but nothing here needs them.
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
        // If the file has gone, the record keeps its old values, and the button is still released
        // below.
        if (!record.pathNSStr.isEmpty() && QFileInfo::exists(file.qpath())) {
            record.fileSpec = file;
            record.pathNSStr = file.qpath();
            record.sizeKnown = 0;
            // The image list's copy follows, once the browser is there to hold one.
            if (pictureview::PicGridNeighbours* around = pictureview::PicGridNeighbours::installed())
                around->updatePicData(record.pathNSStr, record);
        }
    }
    // The line images are flushed before the repaint, so the grid does not draw from the ones
    // cached before the correction.
    correct->mSetButtonTogglePushed(false);
    grid.mFlushLineImage();
    mContentView->update();
}

// Hands the records' checked flag, status and path to the free function, which makes the decision.
// Without a view or records the list stays empty.
bool mfpPicViewControlScan::mSavePC_JpegOK() const
{
    std::int32_t count = 0;
    platform::PicData* records = mContentView ? mContentView->model().mGetPicDataH(&count) : nullptr;
    std::vector<JpegCheckEntry> entries;
    for (std::int32_t i = 0; records && i < count; ++i)
        entries.push_back({records[i].checked != 0, records[i].status,
            records[i].fileSpec.isNone() ? QString() : records[i].fileSpec.qpath()});
    // Depth is looked up through this callback, so files are opened just for the paths the rule
    // asks about. A depth of 8 is returned as 8, a failed read as -1.
    return SavePC_JpegOK(entries, [](const QString& path) {
        std::int16_t depth = 0;
        return platform::CIngesta::GetImageDepth(platform::FSSpec::fromPath(path), depth) == platform::noErr
            ? int(depth)
            : -1;
    });
}

} // namespace scanning::modes
