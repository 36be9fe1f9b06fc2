/*
 * Runs the stitch of two scanned halves into one page, from the first scan to the hand-over to the
 * opener. The step and the geometry live in m_stitch; the methods here change that state first and
 * then bring the window's views into line with it, mostly through updateUI. A scan is started
 * through acquira and answers by notifications, one bringing the page and one giving the buttons
 * back. A finished merge and a closed window both reset the step, clear the pictures and the busy
 * flag, and report the result through acquira.
 */
#include "scanning/merge/mfpMergeWindowController.h"

#include "core/alerts/Alerts.h"
#include "core/settings/MFPGlobal.h"
#include "platform/emitra/CEmitra.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/TextFit.h"
#include "platform/ingesta/NSImageImporter.h"
#include "platform/setora/ModelDescription.h"
#include "scanning/merge/KeptOriginal.h"
#include "scanning/merge/MergeWindow.h"
#include "scanning/merge/mfpMergeImageViews.h"
#include "scanning/merge/mfpMergeTrimmingView.h"
#include "scanning/merge/mfpMergeWorkingView.h"
#include "uikit/ImageView.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <system_error>

namespace scanning::merge {

namespace {

// Set when a controller's window is loaded, so it is null before that, and the QPointer turns null
// again when that controller is destroyed. A second controller that loads its window takes the
// place of the first.
QPointer<mfpMergeWindowController> gSharedInstance;

QString L(const char* key)
{
    return platform::LocalizedString(QString::fromLatin1(key));
}

bool AskOkCancel(const char* key)
{
    return core::mfp_Alert_StdOkCancelAlert_ResStr(1, QString::fromLatin1(key)) == 1;
}

} // namespace

// The scanning object is a child of the controller, so Qt deletes it along with the controller.
mfpMergeWindowController::mfpMergeWindowController(QObject* parent)
    : QObject(parent)
    , acquira(new mfpMergeAcquira(this))
{
}

mfpMergeWindowController::~mfpMergeWindowController()
{
    // The observers capture this, so they must be gone before the controller is.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

mfpMergeWindowController* mfpMergeWindowController::sharedInstance()
{
    return gSharedInstance;
}

MergeWindow* mfpMergeWindowController::window()
{
    // The window is built on first use. m_window is set before windowDidLoad runs, because that
    // method works on *m_window.
    if (!m_window) {
        m_window = std::make_unique<MergeWindow>();
        windowDidLoad();
    }
    return m_window.get();
}

void mfpMergeWindowController::windowDidLoad()
{
    // Only this window's own scanning object: the other opener's window
    // scans through another one.
    auto& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(
        this, MFPMergeScanCompleteNotification, acquira, [this](const platform::Notification&) { scanComplete(); });
    center.addObserver(
        this, MFPMergeCloseScannerNotification, acquira, [this](const platform::Notification&) { closeScanner(); });
    gSharedInstance = this;
    m_stitch.setCurrentStep(kStepFirstHalf);

    MergeWindow& w = *m_window;
    // Closing the stitch window must not count as closing the application's last window, which
    // would let Qt quit.
    w.setAttribute(Qt::WA_QuitOnClose, false);
    w.shouldClose = [this] { return windowShouldClose(); };
    w.fixedImageView->setMergeWindowController(this);
    w.movableImageView->setMergeWindowController(this);
    w.trimmingView->setWorkingView(w.workingView);
    w.trimmingView->setTestView(w.trimmingTestView);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect visible = screen->availableGeometry();
        // Centres the window in the usable screen area: with 1440 pixels of width starting at 0
        // and a window 800 wide, x becomes 320.
        w.move(int((visible.width() - w.width()) * 0.5 + visible.x()),
            int((visible.height() - w.height()) * 0.5 + visible.y()));
    }

    w.backButton->setText(L("IDS_MERGE1_MSG_7"));
    w.cancelButton->setText(L("IDS_MERGE1_MSG_4"));
    w.rotateButton->setText(L("IDS_MERGE1_MSG_6"));
    for (QPushButton* button : {w.backButton, w.cancelButton, w.rotateButton})
        platform::mfp_Str_SetAppropriateFontSizeInNSButton(button, 0);
    QObject::connect(w.nextButton, &QPushButton::clicked, this, [this] { next(); });
    QObject::connect(w.backButton, &QPushButton::clicked, this, [this] { back(); });
    QObject::connect(w.cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    QObject::connect(w.rotateButton, &QPushButton::clicked, this, [this] { rotate(); });

    m_stitch.setGuideRect(w.workingView->abcImageRect());
    w.workingView->placeChild(w.fixedImageView, m_stitch.fixedFrame());
    w.workingView->placeChild(w.movableImageView, m_stitch.movableFrame());
}

// A supplied originType function wins over the model description of the current printer. With
// neither at hand the answer is 0.
int mfpMergeWindowController::currentOriginType() const
{
    if (originType)
        return originType();
    if (!core::gMFPGlobal.modelDesc)
        return 0;
    return core::gMFPGlobal.modelDesc->isOriginTypeLeftBack(core::gMFPGlobal.currentPrinterName);
}

void mfpMergeWindowController::showWindow(QObject*)
{
    MergeWindow* w = window();
    // The stitch has to be started before updateUI, which reads the step and the origin type from
    // it.
    m_stitch.start(currentOriginType());
    _isMergeWindowCanceling = false;
    clearImage(w->fixedImageView);
    clearImage(w->movableImageView);
    updateUI();
    Q_EMIT stitchRunning(true);
    w->show();
    w->raise();
    w->activateWindow();
    // Asks for one more repaint shortly after showing. With this as the timer's context, the call
    // is dropped if the controller is gone by then.
    QTimer::singleShot(100, this, [this] { performDisplay(); });
}

void mfpMergeWindowController::performDisplay()
{
    if (m_window)
        m_window->update();
}

void mfpMergeWindowController::clearImage(mfpMergeFixedImageView* view)
{
    // A single transparent pixel stands for "no page": stretched over the view it draws nothing,
    // and the view still holds a valid picture.
    QImage blank(1, 1, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    view->setImage(blank);
    view->update();
}

void mfpMergeWindowController::updateUI()
{
    MergeWindow& w = *window();
    const StepPresentation p = stepPresentation(m_stitch.currentStep(), m_stitch.originType());
    w.setWindowTitle(L("IDS_MERGE1_MSG_1").arg(p.titleArgument));
    w.stepImageView->setImageName(p.stepImage);
    // A step without a guide picture of its own leaves the previous one showing.
    if (p.guideImage)
        w.guideImageView->setImageName(*p.guideImage);
    w.guideTextField->setText(platform::LocalizedString(p.guideTextKey));
    w.rotateButton->setVisible(p.rotateShown);
    w.workingView->setShowABCImage(p.abcImageShown);
    if (p.trimmingShown) {
        w.trimmingView->show();
        // bringHalfToFront raises the halves, so the crop view has to be raised again to lie above
        // them.
        w.trimmingView->raise();
    } else {
        w.trimmingView->hide();
    }
    w.backButton->setVisible(p.backShown);
    w.nextButton->setText(platform::LocalizedString(p.nextTitleKey));
    switch (p.firstResponder) {
    case StepPresentation::Responder::MovableView: w.movableImageView->setFocus(); break;
    case StepPresentation::Responder::TrimmingView: w.trimmingView->setFocus(); break;
    case StepPresentation::Responder::None:
        if (QWidget* focus = w.focusWidget())
            focus->clearFocus();
        break;
    }
    if (!p.whiteAreaKept)
        w.workingView->setWhiteDrawRect(QRectF());
    // The second half changes its cursor only while positioning, so a hand left over from that
    // step would otherwise stay.
    if (m_stitch.currentStep() != kStepPositioning)
        w.movableImageView->unsetCursor();
}

void mfpMergeWindowController::setAllButtonsEnabled(bool enabled)
{
    MergeWindow& w = *window();
    for (QPushButton* button : {w.backButton, w.cancelButton, w.nextButton, w.rotateButton})
        button->setEnabled(enabled);
    w.setCloseEnabled(enabled);
}

void mfpMergeWindowController::next()
{
    switch (m_stitch.currentStep()) {
    case kStepFirstHalf:
    case kStepSecondHalf:
        // The buttons are locked before the scan starts, because a pass that cannot start ends at
        // once and its notification unlocks them. In the other order they could stay locked.
        setAllButtonsEnabled(false);
        acquira->scan();
        break;
    case kStepPositioning: {
        QRectF limit, defaultRect;
        QSizeF minSize;
        // More than a getter: it calls beginCropping on the stitch, so it belongs before updateUI,
        // which presents the step the stitch is then in.
        getTrimmingLimitRect(limit, minSize, defaultRect);
        MergeWindow& w = *window();
        w.trimmingView->setLimitRect(limit, minSize, defaultRect);
        w.workingView->setWhiteDrawRect(limit);
        updateUI();
        break;
    }
    case kStepCropping: mergeHalves(); break;
    default: break;
    }
}

void mfpMergeWindowController::getTrimmingLimitRect(QRectF& limit, QSizeF& minSize, QRectF& defaultRect)
{
    const TrimmingSetup setup = m_stitch.beginCropping();
    limit = setup.limit;
    minSize = setup.minSize;
    defaultRect = setup.defaultRect;
}

void mfpMergeWindowController::mergeHalves()
{
    MergeWindow& w = *window();
    const HalfPage first = m_stitch.fixedPage();
    const HalfPage second = m_stitch.movablePage();
    const std::array<float, 2> offset = m_stitch.offset();
    // The crop is read from the trimming view in working-view coordinates, and the stitch converts
    // it to the four values the merge takes.
    const std::array<float, 4> crop = m_stitch.crop(w.trimmingView->trimmingResultRect());

    // The merged page replaces the first half only once it has been handed
    // over; until then both halves stay as they are, and the user can try
    // again, go back or give up.
    KeptOriginal original(first.spec.path());
    // No separate output is passed: the merged page is afterwards taken from the first half's
    // file, which is why that file is the one kept for restoring.
    platform::OSErr result = platform::CEmitra::DoMergeFile(first.spec, second.spec, m_stitch.fixedRotated(),
        m_stitch.movableRotated(), isFixedImageViewFront(), offset.data(), crop.data());
    if (result == platform::noErr) {
        result = acquira->addScanImageSpec(first.spec, first.imageID);
        if (result != platform::noErr)
            original.restore();
    }
    if (result != platform::noErr) {
        core::mfp_Alert_ForWriteFile(result, &w);
        // The step is still cropping here, so the Next button runs the merge again with the same
        // two pages.
        return;
    }

    // The stitch is put back to its start before sendScanResult, so the opener finds no run in
    // progress. The window is hidden, not closed, so the question in windowShouldClose is not
    // asked.
    m_stitch.setCurrentStep(kStepFirstHalf);
    clearImage(w.fixedImageView);
    clearImage(w.movableImageView);
    core::gMFPGlobal.scanBusy = 0;
    w.hide();
    Q_EMIT stitchRunning(false);
    acquira->sendScanResult(true);
}

void mfpMergeWindowController::deleteHeld(const std::optional<platform::FSSpec>& page)
{
    // A page file that no longer resolves is left alone, without a message.
    if (!page)
        return;
    // With an error code passed in, the filesystem calls report failure instead of throwing, and a
    // page that cannot be removed is passed over.
    std::error_code ignored;
    if (std::filesystem::is_regular_file(page->path(), ignored))
        std::filesystem::remove(page->path(), ignored);
}

void mfpMergeWindowController::back()
{
    const int step = m_stitch.currentStep();
    if (step == kStepFirstHalf)
        return;
    // Going back from cropping loses no page, so no question is asked; the other steps would
    // discard a scan and ask first.
    if (step == kStepCropping) {
        m_stitch.setCurrentStep(kStepPositioning);
    } else if (AskOkCancel("IDS_ERROR18_MSG_1")) {
        // Back to scanning the half shown last: its page goes.
        MergeWindow& w = *window();
        const bool second = step == kStepPositioning;
        // Relies on the step constants following one another in the order of the steps: one less
        // than positioning must be the second-half scan, and one less than that the first-half
        // scan.
        m_stitch.setCurrentStep(step - 1);
        clearImage(second ? w.movableImageView : w.fixedImageView);
        w.workingView->update();
        // The stitch lets go of the half and returns its file for deletion, so no state is left
        // pointing at a deleted page.
        deleteHeld(second ? m_stitch.dropSecondHalf() : m_stitch.dropFirstHalf());
    }
    updateUI();
}

void mfpMergeWindowController::cancel()
{
    // Goes through the window's close so that the Cancel button shares the question and the
    // clean-up of windowShouldClose.
    window()->close();
}

bool mfpMergeWindowController::windowShouldClose()
{
    // At the first step there is no scanned half to lose, so the window closes without asking. A
    // refusal returns before anything has changed.
    if (m_stitch.currentStep() != kStepFirstHalf && !AskOkCancel("IDS_ERROR19_MSG_1"))
        return false;
    MergeWindow& w = *window();
    m_stitch.setCurrentStep(kStepFirstHalf);
    clearImage(w.fixedImageView);
    clearImage(w.movableImageView);
    deleteHeld(m_stitch.dropFirstHalf());
    deleteHeld(m_stitch.dropSecondHalf());
    endStitch();
    if (!acquira->getCalledOneclick()) {
        // The opener's end-of-run handling runs inside this call and asks whether the user gave up.
        _isMergeWindowCanceling = true;
        acquira->sendScanResult(false);
        _isMergeWindowCanceling = false;
        return true;
    }
    // In the one-click case the result is sent only after this call has returned, and without the
    // cancelling flag. Using acquira as the context drops the call if that object is deleted
    // first.
    QTimer::singleShot(100, acquira, [this] { acquira->sendScanResult(false); });
    w.hide();
    return true;
}

void mfpMergeWindowController::endStitch()
{
    core::gMFPGlobal.scanBusy = 0;
    Q_EMIT stitchRunning(false);
}

void mfpMergeWindowController::rotate()
{
    MergeWindow& w = *window();
    const int step = m_stitch.currentStep();
    // The stitch decides whether a turn applies and to which half. While the second half is
    // awaited the first one turns; otherwise it is the second half, whose frame is fetched again
    // along with its rotation.
    if (m_stitch.rotate()) {
        if (step == kStepSecondHalf) {
            w.fixedImageView->setImageRotated(m_stitch.fixedRotated());
            w.fixedImageView->update();
        } else {
            w.workingView->placeChild(w.movableImageView, m_stitch.movableFrame());
            w.movableImageView->setImageRotated(m_stitch.movableRotated());
            w.movableImageView->update();
        }
    }
    w.workingView->update();
}

void mfpMergeWindowController::scanComplete()
{
    QImage page;
    // A page that cannot be loaded leaves the step and both pictures as they were.
    if (platform::NSImageImporter::getNSImagePhotoFromFSSpec(acquira->fileSpec(), page) != platform::noErr)
        return;
    // The picture for the screen is limited by pictureLimit if set, else by the usable screen
    // height, so 1000 usable pixels give a limit of 1000. A limit of 0 means no scaling. The merge
    // works on the page files, not on this picture.
    double limit = 0;
    if (pictureLimit) {
        limit = pictureLimit();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        limit = screen->availableGeometry().height();
    }
    const QImage image = limit > 0 ? platform::NSImageImporter::scaleDownImageWithQuality(page, limit) : page;
    // Drops the full-size page early, so it does not stay in memory beside a scaled copy while the
    // views are updated.
    page = QImage();

    MergeWindow& w = *window();
    switch (m_stitch.currentStep()) {
    case kStepFirstHalf:
        // resetValues clears the rotation, so it must come before setImageRotated, which applies
        // the one the stitch chose for the new page.
        w.fixedImageView->resetValues();
        w.fixedImageView->setImage(image);
        m_stitch.firstHalfArrived(acquira->fileSpec(), acquira->imageID());
        w.fixedImageView->setImageRotated(m_stitch.fixedRotated());
        w.fixedImageView->update();
        updateUI();
        break;
    case kStepSecondHalf:
        // The page is registered first, because the frame and the rotation read below belong to
        // the half that has just arrived.
        m_stitch.secondHalfArrived(acquira->fileSpec(), acquira->imageID());
        w.workingView->placeChild(w.movableImageView, m_stitch.movableFrame());
        w.movableImageView->resetValues();
        w.movableImageView->setImage(image);
        w.movableImageView->setImageRotated(m_stitch.movableRotated());
        w.movableImageView->update();
        updateUI();
        // Comes last because the cursor is worked out only in the positioning step and from the
        // placed frame, and updateUI may have unset it.
        w.movableImageView->mouseEntered();
        break;
    default: break;
    }
}

void mfpMergeWindowController::closeScanner()
{
    // Also undoes the lock that next() set when the pass ended without a page, so the user can
    // scan again.
    setAllButtonsEnabled(true);
}

QRectF mfpMergeWindowController::convertedOverlapRectToView(const QWidget* view) const
{
    const QRectF overlap = m_stitch.overlap();
    if (overlap.isEmpty() || !m_window || !view)
        return {};
    // The halves take their exact frames from the stitch; another child of the working view is
    // looked up there, and an unrelated widget gets an empty rectangle.
    QRectF frame;
    if (view == m_window->fixedImageView)
        frame = m_stitch.fixedFrame();
    else if (view == m_window->movableImageView)
        frame = m_stitch.movableFrame();
    else if (view->parentWidget() == m_window->workingView)
        frame = m_window->workingView->frameOfChild(view);
    else
        return {};
    // Moves the overlap into the view's own coordinates: one at (120, 40) seen from a view at
    // (100, 10) becomes (20, 30).
    return overlap.translated(-frame.x(), -frame.y());
}

QRectF mfpMergeWindowController::correctMoveRect(const QRectF& frame) const
{
    // The namespace is spelled out because the member of the same name hides the free function.
    return merge::correctMoveRect(frame, m_stitch.moveLimitRect());
}

void mfpMergeWindowController::moveMovableImageView(const QRectF& frame)
{
    MergeWindow& w = *window();
    // The view is placed at the frame the stitch returns, not at the one asked for, so the screen
    // and the merge offset come from the same state.
    w.workingView->placeChild(w.movableImageView, m_stitch.moveMovable(frame));
    w.movableImageView->update();
    w.workingView->update();
}

void mfpMergeWindowController::bringHalfToFront(mfpMergeFixedImageView* view)
{
    if (!m_window)
        return;
    // The recorded order and the widget order must change together: the merge and the cursor go by
    // the record, while the user sees the widgets.
    m_stitch.bringToFront(view == m_window->fixedImageView);
    view->raise();
    m_window->workingView->update();
}

} // namespace scanning::merge
