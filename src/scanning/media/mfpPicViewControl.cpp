/*
 * Drives the control strip and grid area that a picture panel shares: buttons, sort pop-up, size
 * slider, reading label and status bar text. buildControls must run first, since most methods use
 * the widgets it makes without testing them. A read then goes through prepareControls, which locks
 * the controls and shows the label, and showReadGrid, which applies the slider to the new list.
 * Button actions look up the current grid when they run and hand it to the shared picture manager,
 * and maintainSelectButtons brings buttons and status text in line with the selection.
 */
#include "scanning/media/mfpPicViewControl.h"

#include "core/alerts/Alerts.h"
#include "core/settings/MFPGlobal.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/PictureTrouble.h"
#include "pictureview/mfpPicScrollView.h"
#include "pictureview/mfpPicView.h"
#include "pictureview/mfpPicViewManage.h"
#include "platform/foundation/StringTable.h"
#include "platform/inspekta/mfpInspektaDelegate.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace scanning::media {

namespace {

// The strip's layout and the area under it both rest on this height.
constexpr int kControlStripHeight = 32;

QRect belowStrip(QSize panel)
{
    // A 400 by 300 panel leaves 400 by 268 from y 32. A panel lower than the strip gives height 0,
    // not a negative one.
    return QRect(0, kControlStripHeight, panel.width(), std::max(0, panel.height() - kControlStripHeight));
}

pictureview::mfpPicViewManage& manager()
{
    return pictureview::mfpPicViewManage::shared();
}

} // namespace

// The image list is kept by reference, so it must outlive this object.
mfpPicViewControl::mfpPicViewControl(MediaImageList& imageList, QObject* parent)
    : QObject(parent)
    , m_imageList(imageList)
{
}

mfpPicViewControl::~mfpPicViewControl()
{
    // The entries are guarded pointers: a view already destroyed with its panel reads as null, and
    // deleting null does nothing.
    for (const QPointer<QWidget>& view : mBuiltViews)
        delete view.data();
    // Another controller may have been installed since, and that one has to stay.
    if (pictureview::DetailModeController::installed() == this)
        pictureview::DetailModeController::install(nullptr);
}

pictureview::PicGridModel* mfpPicViewControl::mGetCurrentContentView() const
{
    // Null as long as no content view is current, so callers test the result before using it.
    return mContentViewCurrent ? &mContentViewCurrent->model() : nullptr;
}

void mfpPicViewControl::becomeDetailController()
{
    pictureview::DetailModeController::install(this);
}

// The common gate of the task actions below: it gives the current grid, or null when there is none
// or when its cache is reported invalid. In the second case the user has already seen the alert,
// so the caller just stops.
pictureview::PicGridModel* mfpPicViewControl::taskGrid()
{
    pictureview::PicGridModel* grid = mGetCurrentContentView();
    if (!grid)
        return nullptr;
    std::int32_t valid = 0;
    if (grid->mIsCacheDBInvalid(&valid, nullptr)) {
        core::mfp_Alert_StdOkAlert_ResStr(0, QStringLiteral("IDS_ERROR8_MSG_1"));
        return nullptr;
    }
    return grid;
}

// The call argument refers to the grid by the name of the variable declared in the macro, so that
// name cannot change without changing every use below. The grid is looked up at each click and
// never kept.
#define ORVELLO_TASK_ACTION(action, call)                                                                              \
    void mfpPicViewControl::action(QObject* /*sender*/)                                                                \
    {                                                                                                                  \
        if (pictureview::PicGridModel* grid = taskGrid())                                                              \
            call;                                                                                                      \
    }

// The last of these reaches mAct_Mendora with true, while mAct_ColorCorrect passes false and does
// not go through taskGrid.
ORVELLO_TASK_ACTION(mAct_TgtSelect_Save_PC, manager().mAct_SaveStd(grid))
ORVELLO_TASK_ACTION(mAct_TgtSelect_Save_PDF, manager().mAct_SavePDF(grid))
ORVELLO_TASK_ACTION(mAct_TgtSelect_Send_Mail, manager().mAct_Mail(grid))
ORVELLO_TASK_ACTION(mAct_TgtSelect_Print_Yaki, manager().mAct_PrintYaki(grid, nullptr))
ORVELLO_TASK_ACTION(mAct_TgtSelect_Print_Album, manager().mAct_PrintAlbum(grid))
ORVELLO_TASK_ACTION(mAct_TgtSelect_Print_CDR, manager().mAct_PrintCDR(grid))
ORVELLO_TASK_ACTION(mAct_TgtSelect_Edit_Retouch, manager().mAct_EditRetouch(grid))
ORVELLO_TASK_ACTION(mAct_TgtSelect_Edit_Edit, manager().mAct_EditEdit(grid))
ORVELLO_TASK_ACTION(mAct_TgtSelect_Edit_OCR, manager().mAct_EditOCR(grid))
ORVELLO_TASK_ACTION(mAct_TgtSelect_Edit_PDF, manager().mAct_EditPDF(grid))
ORVELLO_TASK_ACTION(mAct_TgtSelect_Edit_Correct, manager().mAct_Mendora(grid, true))

#undef ORVELLO_TASK_ACTION

bool mfpPicViewControl::eventFilter(QObject* watched, QEvent* event)
{
    // The panel's children are placed by hand and not by a layout, so each resize of the panel has
    // to place them again.
    if (watched == mPanel && event->type() == QEvent::Resize) {
        const QSize size = mPanel->size();
        if (mStrip)
            mStrip->setGeometry(0, 0, size.width(), kControlStripHeight);
        const QRect below = belowStrip(size);
        if (mReadingView)
            mReadingView->setGeometry(below);
        // A scroll view with another parent is left alone, because this rectangle is in the
        // panel's coordinates.
        if (pictureview::mfpPicScrollView* view = currentScrollView(); view && view->parentWidget() == mPanel)
            view->setGeometry(below);
    }
    // The event is passed on, so the panel still handles its own resize.
    return QObject::eventFilter(watched, event);
}

void mfpPicViewControl::showReading(const QString& key)
{
    // The key is remembered even when the label does not exist.
    mReadingKey = key;
    if (!mReadingView)
        return;
    mReadingView->setText(platform::LocalizedString(key));
    // The grid is hidden because the label takes the same area under the strip.
    if (pictureview::mfpPicScrollView* view = currentScrollView())
        view->mHide();
    if (mPanel)
        mReadingView->setGeometry(belowStrip(mPanel->size()));
    mReadingView->show();
    // Puts the label above sibling views, such as scroll views made after it.
    mReadingView->raise();
}

void mfpPicViewControl::hideReading()
{
    // Only the label is hidden; the scroll view that showReading hid is not shown again here.
    if (mReadingView)
        mReadingView->hide();
    mBuiltViews.push_back(mStrip);
    mBuiltViews.push_back(mReadingView.data());
}

bool mfpPicViewControl::readingPanelShown() const
{
    // isHidden looks at the label's own state, so this is true even while the panel around it is
    // not on screen, where isVisible would answer false.
    return mReadingView && !mReadingView->isHidden();
}

// Switches the strip as a whole. The select, zoom and colour buttons get the plain flag here, and
// maintainSelectButtons later sets them by what the grid holds. The cache button is not touched.
void mfpPicViewControl::enableGridControls(bool enabled)
{
    mSortPopUp->setEnabled(enabled);
    mSButtonAllSelect->setEnabled(enabled);
    mSButtonAllUnselect->setEnabled(enabled);
    mSButtonZoom->setEnabled(enabled);
    mSButtonColorCorrect->setEnabled(enabled);
    // Worked out anew so that enabling respects the slider's ends: at value 4 zoom-in stays off.
    mSlider = SliderEnabled(mSlider.value, enabled);
    mSliderSize->setEnabled(enabled);
    mZoomInButton->setEnabled(mSlider.zoomInEnabled);
    mZoomOutButton->setEnabled(mSlider.zoomOutEnabled);
}

// Takes the size from the slider widget, not from mSlider, so code that changes the value must set
// the widget as well. Runs when the slider is let go and after each read.
void mfpPicViewControl::mAct_SizeSlider(QObject* /*sender*/)
{
    pictureview::PicGridModel* model = mGetCurrentContentView();
    // No grid counts as no pictures, which turns both zoom buttons off.
    const std::int32_t pictures = model ? model->mGetNumOfItem() : 0;
    mSlider = SliderMoved(mSliderSize->value(), pictures);
    mZoomInButton->setEnabled(mSlider.zoomInEnabled);
    mZoomOutButton->setEnabled(mSlider.zoomOutEnabled);
    if (model)
        model->mSizeSliderAct(mSlider.value, true);
}

// Shared by both zoom buttons, with ZoomIn or ZoomOut passed as the step. At the end of the range
// it returns before the grid is asked to lay out again.
void mfpPicViewControl::stepSlider(SliderState (*step)(const SliderState&, bool*))
{
    bool changed = false;
    mSlider = step(mSlider, &changed);
    if (!changed)
        return;
    // Setting the value in code does not send sliderReleased, so mAct_SizeSlider does not run as
    // well and the grid is resized once.
    mSliderSize->setValue(mSlider.value);
    mZoomInButton->setEnabled(mSlider.zoomInEnabled);
    mZoomOutButton->setEnabled(mSlider.zoomOutEnabled);
    if (pictureview::PicGridModel* model = mGetCurrentContentView())
        model->mSizeSliderAct(mSlider.value, true);
}

void mfpPicViewControl::mAct_ZoomIn(QObject* /*sender*/)
{
    stepSlider(ZoomIn);
}

void mfpPicViewControl::mAct_ZoomOut(QObject* /*sender*/)
{
    stepSlider(ZoomOut);
}

// Needs a current content view, which is dereferenced without a test.
void mfpPicViewControl::showReadGrid(bool& selectFirstItem)
{
    pictureview::PicGridModel& model = *mGetCurrentContentView();
    // A read gives the grid a new list: the task actions and the detail
    // window work on the shown grid's.
    model.reLoadListora();
    // The caller's flag is cleared once used, so the first picture is selected after one read and
    // later reads leave the selection alone until the flag is set again. The tree is told only if
    // a picture could be selected.
    if (selectFirstItem) {
        std::int32_t first = -1;
        if (model.mSelectFirstItem(&first))
            model.mSendSelectedItemInfoToTreeView(first);
        selectFirstItem = false;
    }
    // The zoom buttons depend on the number of pictures, which the read may have changed, and the
    // new list needs the current size applied.
    mAct_SizeSlider(nullptr);
    mContentViewCurrent->update();
}

// Puts the controls in their waiting state before a read: everything off and the label shown in
// place of the grid.
void mfpPicViewControl::prepareControls()
{
    Q_EMIT guideTextChanged(platform::LocalizedString("IDS_CARD1_MSG_10"));
    Q_EMIT filePathCleared();
    enableGridControls(false);
    mSButtonFlushCache->setEnabled(false);
    showReading(QStringLiteral("IDS_ERROR9_MSG_6"));
    // The stored level is clamped, so 9 becomes 4. The zoom buttons stay off for now; the widget
    // gets the value because mAct_SizeSlider reads it there when showReadGrid runs.
    mSlider.value = std::clamp(core::gMFPGlobal.thumbnailSizeLevel, kSliderMin, kSliderMax);
    mSliderSize->setValue(mSlider.value);
}

void mfpPicViewControl::mAct_Zoom(QObject* sender)
{
    // A picture selected in the image list comes first; the grid is used only when the list opens
    // nothing.
    if (m_imageList.openDetail(m_imageList.selectedPath()))
        return;
    pictureview::PicGridModel* model = mGetCurrentContentView();
    if (!model)
        return;
    // A click on the button passes the button as sender and opens the topmost selected picture. A
    // call with a null sender opens the picture clicked last.
    const std::int32_t index = sender ? model->mGetTopSelectedPicDataNum() : model->mGetLastClickedPicDataNum();
    if (mContentViewCurrent)
        mContentViewCurrent->update();
    // A negative index means there is no such picture, so the user hears a beep and no window
    // opens.
    if (index < 0) {
        QApplication::beep();
        return;
    }
    if (auto* delegate = manager().inspektaDelegate())
        delegate->setViewMode(0);
    QRectF source, trim;
    // The two rectangles are handed over by address and not read afterwards.
    manager().mAct_Detail(model, index, false, &source, &trim);
}

void mfpPicViewControl::mAct_ColorCorrect(QObject* /*sender*/)
{
    if (pictureview::PicGridModel* model = mGetCurrentContentView())
        manager().mAct_Mendora(model, false);
}

SelectButtons mfpPicViewControl::selectButtons() const
{
    // Read back from the widgets, so a button also counts as off while the strip or panel around
    // it is disabled.
    return {mSButtonAllSelect->isEnabled(), mSButtonAllUnselect->isEnabled()};
}

// Needs mStrip to exist. A null tipKey leaves the button without a tooltip.
QPushButton* mfpPicViewControl::addButton(
    QHBoxLayout* row, const char* title, const char* tipKey, void (mfpPicViewControl::*action)(QObject*))
{
    auto* button = new QPushButton(QString::fromUtf8(title), mStrip);
    fitToSymbol(button);
    if (tipKey)
        button->setToolTip(platform::LocalizedString(tipKey));
    // The clicked button is passed on as the sender, which is how mAct_Zoom tells a click from a
    // direct call. With this object as context the connection ends when it is destroyed.
    QObject::connect(button, &QPushButton::clicked, this, [this, button, action] { (this->*action)(button); });
    row->addWidget(button);
    return button;
}

void mfpPicViewControl::fitToSymbol(QPushButton* button)
{
    // One symbol: as wide as the strip is high, so the sort pop-up and the slider keep their room.
    button->setFixedWidth(button->sizeHint().height() + 6);
}

// Builds the strip from left to right; the order of the calls is the order on screen. The strip's
// row is returned so that a caller can add to it.
QHBoxLayout* mfpPicViewControl::buildControls(QWidget* panel)
{
    mPanel = panel;
    mStrip = new QWidget(panel);
    mStrip->setGeometry(0, 0, panel->width(), kControlStripHeight);
    auto* row = new QHBoxLayout(mStrip);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);
    mSButtonAllSelect = addButton(row, "☑", "IDS_SUBSCAN_MSG_5", &mfpPicViewControl::mAct_AllSelect);
    mSButtonAllUnselect = addButton(row, "☐", "IDS_SUBSCAN_MSG_6", &mfpPicViewControl::mAct_AllUnselect);
    mSButtonColorCorrect = addButton(row, "◐", "IDS_SUBSCAN_MSG_7", &mfpPicViewControl::mAct_ColorCorrect);
    mSButtonZoom = addButton(row, "⊕", "IDS_SCAN2_MSG_15", &mfpPicViewControl::mAct_Zoom);
    mSButtonFlushCache = addButton(row, "⟳", "IDS_SCAN2_MSG_21", &mfpPicViewControl::mAct_FlushCache);
    mSortPopUp = new QComboBox(mStrip);
    mSortPopUp->setToolTip(platform::LocalizedString("IDS_CARD2_MSG_1"));
    mSortPopUp->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    row->addWidget(mSortPopUp);
    // activated is sent only for a choice by the user, so fillSortPopUp can set the current order
    // without starting a sort.
    QObject::connect(mSortPopUp, &QComboBox::activated, this, [this](int index) { mAct_Sort(index); });
    // The stretch takes the spare width and pushes the size controls to the right edge.
    row->addStretch(1);
    mZoomOutButton = addButton(row, "−", "IDS_SCAN2_MSG_18", &mfpPicViewControl::mAct_ZoomOut);
    mSliderSize = new QSlider(Qt::Horizontal, mStrip);
    mSliderSize->setRange(kSliderMin, kSliderMax);
    mSliderSize->setToolTip(platform::LocalizedString("IDS_SCAN2_MSG_19"));
    mSliderSize->setMinimumWidth(50);
    mSliderSize->setMaximumWidth(100);
    row->addWidget(mSliderSize);
    // The grid is resized when the slider is let go, not at each step of a drag.
    QObject::connect(mSliderSize, &QSlider::sliderReleased, this, [this] { mAct_SizeSlider(mSliderSize); });
    mZoomInButton = addButton(row, "+", "IDS_SCAN2_MSG_20", &mfpPicViewControl::mAct_ZoomIn);

    // A child of the panel and not of the strip, so that it can cover the grid area.
    mReadingView = new QLabel(panel);
    mReadingView->setAlignment(Qt::AlignCenter);
    mReadingView->setWordWrap(true);
    mReadingView->setGeometry(belowStrip(panel->size()));
    mReadingView->hide();
    // Starts at size 1 with both zoom buttons off, the state that holds until a grid is read.
    mSlider = SliderEnabled(1, false);
    mSliderSize->setValue(1);
    enableGridControls(false);
    // From here on eventFilter keeps the strip, the label and the scroll view to the panel's size.
    panel->installEventFilter(this);
    return row;
}

// The view starts hidden and is not made current here. It is recorded in mBuiltViews so that the
// destructor deletes it if the panel has not.
pictureview::mfpPicScrollView* mfpPicViewControl::makeScrollView(QWidget* panel)
{
    auto* view = new pictureview::mfpPicScrollView(panel);
    view->setGeometry(belowStrip(panel->size()));
    view->mHide();
    mBuiltViews.push_back(view);
    return view;
}

// The position in the pop-up is the sort kind handed to mAct_Sort, so the order of the entries
// must not change. Kinds 2 and 3 exist only with byName.
void mfpPicViewControl::fillSortPopUp(bool byName, std::int32_t kind)
{
    mSortPopUp->clear();
    mSortPopUp->addItem(platform::LocalizedString("IDS_CARD1_MSG_6"));
    mSortPopUp->addItem(platform::LocalizedString("IDS_CARD1_MSG_9"));
    if (byName) {
        mSortPopUp->addItem(platform::LocalizedString("IDS_CARD1_MSG_5"));
        mSortPopUp->addItem(platform::LocalizedString("IDS_CARD1_MSG_8"));
    }
    // A kind without an entry, such as 3 when byName is false, leaves the first entry current, as
    // the pop-up chose it when it was filled.
    if (kind >= 0 && kind < mSortPopUp->count())
        mSortPopUp->setCurrentIndex(kind);
    // Room for the longest order with the arrow, whatever the style measures.
    int longest = 0;
    for (int i = 0; i < mSortPopUp->count(); ++i)
        longest = std::max(longest, mSortPopUp->fontMetrics().horizontalAdvance(mSortPopUp->itemText(i)));
    mSortPopUp->setMinimumWidth(longest + mSortPopUp->fontMetrics().height() + 20);
}

// To be called when the grid's contents, checks or selection change. Without a grid all counts are
// 0 and the select and colour buttons go off.
void mfpPicViewControl::maintainSelectButtons()
{
    const pictureview::PicGridModel* model = mGetCurrentContentView();
    const std::int32_t pictures = model ? model->mGetNumOfItem() : 0;
    const SelectButtons select =
        SelectButtonsFor(pictures, model ? model->mGetNumOfValidItem() : 0, model ? model->mGetNumOfCheckedItem() : 0);
    mSButtonAllSelect->setEnabled(select.selectAll);
    mSButtonAllUnselect->setEnabled(select.unselectAll);

    const std::int32_t selected = model ? model->mGetNumOfSelectedItem() : 0;
    const bool listHasSelection = !m_imageList.selectedPath().isEmpty();
    // Zoom needs exactly one picture: one selected in the grid, or none there and one in the image
    // list. Two selected in the grid turn it off even if the image list has one.
    mSButtonZoom->setEnabled(selected == 1 || (selected == 0 && listHasSelection));
    if (selected == 1) {
        mUpdateColorCorrectButton(mSButtonColorCorrect, model);
    } else {
        // With several selected, the button is disabled but keeps its pressed look; it is released
        // only when nothing is selected.
        if (selected == 0)
            mSButtonColorCorrect->setDown(false);
        mSButtonColorCorrect->setEnabled(false);
    }
    maintainStatusPath();
}

void mfpPicViewControl::mUpdateColorCorrectButton(QPushButton* button, const pictureview::PicGridModel* grid)
{
    // A missing grid gives -1, and the test of top on the next line then keeps the null grid from
    // being used.
    const std::int32_t top = grid ? grid->mGetTopSelectedPicDataNum() : -1;
    platform::PicData* record = top >= 0 && grid->mGetListora() ? grid->mGetListora()->getPicDataH() + top : nullptr;
    // The manager decides by the picture's record whether correction is possible; without a record
    // the button is off.
    if (record && manager().isColorCorrectAvailableByPicData(record)) {
        button->setEnabled(true);
        button->setDown(false);
    } else {
        button->setEnabled(false);
    }
}

namespace {

// The status bar's text for a picture: its path, and why it cannot be shown
// when the grid marks it invalid.
QString statusTextOf(const platform::Listora& list, std::int32_t index)
{
    const QString path = list.path(index);
    const platform::PicData* records = list.getPicDataH();
    // Without records nothing is known about validity, so the path is shown alone. The index is
    // not checked here and must lie within the list.
    if (!records || records[index].isValid())
        return path;
    // The reason first: a long path is shortened in the middle of the bar.
    return pictureview::PictureTroubleText(path) + QStringLiteral(" — ") + path;
}

} // namespace

// Works with two lists: the current one gives the selection, and the grid's own gives the clicked
// picture that cannot be shown.
void mfpPicViewControl::maintainStatusPath()
{
    const platform::Listora* list = platform::Listora::currentListora();
    const std::int32_t selected = list ? list->numOfSelectedItems() : 0;
    const StatusPathStep step = StatusPathAfterSelection(
        selected, list ? list->firstSelectedItem() : -1, mCurrentFocusedItem, m_imageList.hilitedIndex());
    // Stored even if the message about a troubled picture is shown below, so the next call
    // compares with the right focus.
    mCurrentFocusedItem = step.focused;
    // A click on a picture that cannot be shown selects nothing: the status bar says why instead.
    const pictureview::PicGridModel* grid = mGetCurrentContentView();
    const platform::Listora* gridList = grid ? grid->mGetListora() : nullptr;
    const std::int32_t troubled = gridList ? grid->troubledClickedItem() : -1;
    // The clicked index is checked against the list's length before it is used to reach a record.
    // In the last branch the list cannot be null, because Show comes only with one selected
    // picture and a missing list counts as none.
    if (troubled >= 0 && troubled < gridList->numOfItems())
        Q_EMIT filePathShown(statusTextOf(*gridList, troubled));
    else if (step.path == StatusPathStep::Path::Clear)
        Q_EMIT filePathCleared();
    else if (step.path == StatusPathStep::Path::Show)
        Q_EMIT filePathShown(statusTextOf(*list, step.focused));
}

void mfpPicViewControl::mAct_AllSelect(QObject* /*sender*/)
{
    // Goes straight to the manager without the cache check of taskGrid, and does nothing when no
    // grid is current.
    if (pictureview::PicGridModel* grid = mGetCurrentContentView())
        manager().mAct_AllSelect(grid);
}

void mfpPicViewControl::mAct_AllUnselect(QObject* /*sender*/)
{
    if (pictureview::PicGridModel* grid = mGetCurrentContentView())
        manager().mAct_AllUnselect(grid);
}

} // namespace scanning::media
