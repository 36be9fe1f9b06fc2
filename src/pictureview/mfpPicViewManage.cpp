/*
 * Holds the four media-mode panels and switches the program between them, with one controller per
 * mode that does the mode's own work. Mode calls look up the controller by
 * core::gMFPGlobal.MediaMode, or by the mode passed in, and forward to it. A hidden panel is
 * detached from its superview, which is remembered so that the panel can be put back; that saved
 * pointer also tells whether the panel is detached. The browser window must be supplied before a
 * detached panel is shown again. Quitting asks about unsaved scans, and idle ticks drive card
 * slots, saving and the current controller.
 */
#include "pictureview/mfpPicViewManage.h"

#include "core/alerts/Alerts.h"
#include "core/settings/MFPGlobal.h"
#include "pictureview/PicGridArtwork.h"
#include "pictureview/PicViewBrowser.h"
#include "pictureview/PicViewControlLink.h"
#include "pictureview/mfpPicScrollView.h"
#include "platform/acquira/CAcquira.h"
#include "platform/ingesta/CIngesta.h"
#include "platform/inspekta/mfpInspektaDelegate.h"

#include <QCoreApplication>
#include <QTimer>

namespace pictureview {

namespace {

constexpr int kMoveToPlatenDelayMs = 100;
// The strip above a controller's sub-view, for the panel's own controls.
constexpr int kAdjustedViewTopStrip = 32;

// The controllers until the media-mode controllers are connected.
PicViewControlLink* placeholderController(int mediaMode)
{
    // Static, so the pointers stay valid after the call; modes 1 to 4 map to entries 0 to 3, and
    // another mode would index outside the array.
    static std::array<PicViewControlLink, 4> placeholders;
    return &placeholders[std::size_t(mediaMode - 1)];
}

} // namespace

PicViewBrowser& mfpPicViewManage::browser() const
{
    if (!m_browser)
        qFatal("the picture-view manager was not given the browser window");
    return *m_browser;
}

mfpPicViewManage& mfpPicViewManage::shared()
{
    // A raw pointer and not a static object, because deletion has to happen when the application
    // object goes, not at static destruction; it is set back to null so that it does not dangle.
    static mfpPicViewManage* manager = nullptr;
    if (!manager) {
        manager = new mfpPicViewManage;
        // Its panels and the detail window go while the application still runs.
        qAddPostRoutine([] {
            delete manager;
            manager = nullptr;
        });
    }
    return *manager;
}

mfpPicViewManage::mfpPicViewManage()
{
    for (int mode = core::kMediaDocument; mode <= core::kMediaDisk; ++mode)
        mSetViewController(mode, placeholderController(mode));
    mView_BOOK = new QWidget;
    mView_FILM = new QWidget;
    mView_MEMCARD = new QWidget;
    mView_DISK = new QWidget;
    mView_Current_Controller = nullptr;
    mOwnInspekta = new platform::mfpInspektaDelegate(this);
    mOwnInspekta->loadWindow();
    mInspekta = mOwnInspekta;
}

mfpPicViewManage::~mfpPicViewManage()
{
    mUnregisterDetailNotifications();
    // Panels the thumbnail area does not hold are the manager's.
    for (QWidget* panel : {mView_BOOK.data(), mView_FILM.data(), mView_MEMCARD.data(), mView_DISK.data()}) {
        // Qt deletes a panel together with its parent, so only detached ones are deleted here; a
        // panel already gone reads null and is passed over.
        if (panel && !panel->parentWidget())
            delete panel;
    }
}

void mfpPicViewManage::setInspektaDelegate(platform::mfpInspektaDelegate* delegate)
{
    mInspekta = delegate ? delegate : mOwnInspekta;
}

void mfpPicViewManage::mSetViewController(int mediaMode, PicViewControlLink* controller)
{
    // The manager only stores the pointer; its destructor deletes no controller, so the caller
    // must replace a controller here before destroying it. An unknown mode changes nothing.
    PicViewControlLink** slot = nullptr;
    switch (mediaMode) {
    case core::kMediaDocument: slot = &mView_BOOK_Controller; break;
    case core::kMediaFilm: slot = &mView_FILM_Controller; break;
    case core::kMediaMemoryCard: slot = &mView_MEMCARD_Controller; break;
    case core::kMediaDisk: slot = &mView_DISK_Controller; break;
    default: return;
    }
    // A controller that is replaced stops being the current one, so that the
    // manager never points at a controller that has gone.
    if (mView_Current_Controller && mView_Current_Controller == *slot)
        mView_Current_Controller = nullptr;
    *slot = controller;
}

PicViewControlLink* mfpPicViewManage::mGetViewController(int mediaMode) const
{
    switch (mediaMode) {
    case core::kMediaDocument: return mView_BOOK_Controller;
    case core::kMediaFilm: return mView_FILM_Controller;
    case core::kMediaMemoryCard: return mView_MEMCARD_Controller;
    case core::kMediaDisk: return mView_DISK_Controller;
    default: return nullptr;
    }
}

PicViewControlLink* mfpPicViewManage::controllerOfCurrentMode() const
{
    return mGetViewController(core::gMFPGlobal.MediaMode);
}

// ---- Life cycle.

void mfpPicViewManage::applicationDidFinishLaunching()
{
    QPointer<QWidget>* saved[] = {
        &mView_BOOKSavedSuperview, &mView_FILMSavedSuperview, &mView_MEMCARDSavedSuperview, &mView_DISKSavedSuperview};
    QWidget* panels[] = {mView_BOOK, mView_FILM, mView_MEMCARD, mView_DISK};
    for (std::size_t i = 0; i < 4; ++i) {
        QWidget* panel = panels[i];
        if (!panel)
            continue;
        QWidget* superview = panel->parentWidget();
        if (superview)
            superview->update();
        *saved[i] = superview;
        panel->hide();
        panel->setParent(nullptr);
    }
}

void mfpPicViewManage::mInitialySetUp()
{
    mSetHasDialog(false);
    mfpPicViewSelectFrameInit();
    mRegisterDetailNotifications();
}

void mfpPicViewManage::mFlushEnd()
{
    mfpPicViewSelectFrameEnd();
}

// ---- Panels.

void mfpPicViewManage::mShowPanel(QWidget* panel, QPointer<QWidget>& savedSuperview)
{
    if (!panel)
        return;
    // Still in the superview that hosts it (the first show after start): only shown.
    if (!savedSuperview) {
        // With neither a saved superview nor a parent there is nowhere to show the panel, so it
        // stays hidden.
        if (panel->parentWidget() && !panel->isVisible()) {
            panel->show();
            panel->raise();
        }
        return;
    }
    const QSize area = browser().thumbnailAreaSize();
    // setParent() hides a widget, so show() must follow it.
    panel->setParent(savedSuperview);
    panel->setGeometry(0, 0, area.width(), area.height());
    panel->show();
    panel->update();
    // Null marks the panel as in place; a value left here would make the next mHidePanel return at
    // once and leave the panel visible.
    savedSuperview = nullptr;
}

void mfpPicViewManage::mHidePanel(QWidget* panel, QPointer<QWidget>& savedSuperview)
{
    // A saved superview means already detached; going on would replace it with the null parent and
    // lose the place to return to.
    if (!panel || savedSuperview)
        return;
    QWidget* superview = panel->parentWidget();
    if (superview)
        superview->update();
    savedSuperview = superview;
    // Detached, the panel stays alive, hidden, until it is shown again.
    panel->hide();
    panel->setParent(nullptr);
}

void mfpPicViewManage::mChangeCurrentMode()
{
    struct Slot {
        QWidget* panel;
        QPointer<QWidget>* saved;
        PicViewControlLink* controller;
    };
    // Entry i belongs to mode i + 1, so the order here must follow the media-mode numbers: mode 3
    // hides entries 0, 1 and 3 and shows entry 2.
    const Slot slots[] = {{mView_BOOK, &mView_BOOKSavedSuperview, mView_BOOK_Controller},
        {mView_FILM, &mView_FILMSavedSuperview, mView_FILM_Controller},
        {mView_MEMCARD, &mView_MEMCARDSavedSuperview, mView_MEMCARD_Controller},
        {mView_DISK, &mView_DISKSavedSuperview, mView_DISK_Controller}};
    const std::int32_t mode = core::gMFPGlobal.MediaMode;
    if (mode < core::kMediaNone || mode > core::kMediaDisk)
        return;
    for (std::int32_t i = 0; i < 4; ++i) {
        // For kMediaNone no entry matches, so all four panels are hidden, and the return below
        // leaves the current controller as it was.
        if (i + 1 != mode)
            mHidePanel(slots[i].panel, *slots[i].saved);
    }
    if (mode == core::kMediaNone)
        return;
    const Slot& shown = slots[mode - 1];
    mShowPanel(shown.panel, *shown.saved);
    mView_Current_Controller = shown.controller;
}

void mfpPicViewManage::mShowAndAdjustView(mfpPicScrollView* view)
{
    if (!view)
        return;
    // Comes first because it puts the view back under its parent, whose size stands in when the
    // browser has no valid area.
    view->mShow();
    // A 600 by 400 area gives the view a y of 32 and a height of 368; an area lower than 32 gives
    // height 0.
    QSize area = browser().thumbnailAreaSize();
    if (!area.isValid() && view->parentWidget())
        area = view->parentWidget()->size();
    // The sub-view keeps the bottom of the area; the strip above it is the panel's.
    view->setGeometry(0, kAdjustedViewTopStrip, area.width(), std::max(0, area.height() - kAdjustedViewTopStrip));
}

// ---- Mode life cycle.

bool mfpPicViewManage::mModeStart(int mediaMode, int adfMode)
{
    // A missing controller counts as a failed start. Only the document mode receives adfMode; the
    // others get 0.
    PicViewControlLink* controller = mGetViewController(mediaMode);
    switch (mediaMode) {
    case core::kMediaDocument: return controller && controller->mModeStart(adfMode);
    case core::kMediaFilm:
    case core::kMediaDisk: return controller && controller->mModeStart(0);
    case core::kMediaMemoryCard:
        if (controller && controller->mModeStart(0))
            return true;
        core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR3_MSG_2"));
        return false;
    default: return false;
    }
}

void mfpPicViewManage::mShowInit(int adfMode)
{
    const std::int32_t mode = core::gMFPGlobal.MediaMode;
    if (PicViewControlLink* controller = controllerOfCurrentMode())
        controller->mShowInit(mode == core::kMediaDocument ? adfMode : 0);
}

bool mfpPicViewManage::mModeEnd(int adfMode)
{
    const std::int32_t mode = core::gMFPGlobal.MediaMode;
    PicViewControlLink* controller = controllerOfCurrentMode();
    if (!controller)
        return true;
    return controller->mModeEnd(mode == core::kMediaDocument ? adfMode : 0);
}

void mfpPicViewManage::mHideEnd()
{
    if (PicViewControlLink* controller = controllerOfCurrentMode())
        controller->mHideEnd();
}

void mfpPicViewManage::mSetItemEntryNum(std::int32_t numOfItems, std::int32_t numOfSelected)
{
    if (PicViewControlLink* controller = controllerOfCurrentMode())
        controller->mSetItemEntryNum(numOfItems, numOfSelected);
}

void mfpPicViewManage::mMoveToPlatenView()
{
    browser().setViewMode(0, true);
    if (!browser().isWindowVisible())
        browser().showWindow();
}

bool mfpPicViewManage::mHasUnsavedScans() const
{
    return mView_BOOK_Controller && mView_BOOK_Controller->mHasUnsavedImages();
}

bool mfpPicViewManage::mQuitEnd()
{
    // The question appears only when there are unsaved scans. On cancel, false is returned at once
    // and the browser moves to the platen view 100 ms later.
    if (mHasUnsavedScans() && !core::mfp_Alert_StdOkCancelAlert_ResStr(1, QStringLiteral("IDS_ERROR2_MSG_5"))) {
        // The program stays and shows the scans.
        QTimer::singleShot(kMoveToPlatenDelayMs, this, &mfpPicViewManage::mMoveToPlatenView);
        return false;
    }
    mQuitDiscardingScans();
    return true;
}

void mfpPicViewManage::mQuitDiscardingScans()
{
    if (mHasUnsavedScans()) {
        // The image list is switched to 0 while the two controllers end and is put back
        // afterwards. The book controller needs no null test here, as mHasUnsavedScans() is true
        // only when it exists.
        const int previousList = browser().imageListMode();
        browser().setImageListMode(0);
        if (mView_BOOK_Controller->mGetHasImage())
            mView_BOOK_Controller->mQuitEnd();
        if (mView_FILM_Controller && mView_FILM_Controller->mGetHasImage())
            mView_FILM_Controller->mQuitEnd();
        browser().setImageListMode(previousList);
    }
    if (core::gMFPGlobal.scanner)
        core::gMFPGlobal.scanner->ClearRXSTemproraryFolder();
}

void mfpPicViewManage::mIdle()
{
    // While a dialog is up the whole tick is dropped, the step of a running save included.
    if (mGetHasDialog())
        return;
    // Each card slot does its pending work and answers its entry count;
    // a slot without entries or without its card is left alone.
    for (core::MemCardSlot& slot : core::gMFPGlobal.memCardSlot) {
        // The answer replaces the count, so a slot that returns 0 is not called again until its
        // slotIndex is set above 0 elsewhere.
        if (slot.slotIndex > 0 && slot.importer)
            slot.slotIndex = slot.importer->Idle();
    }
    // One step of a running save or mail, before the controller's tick.
    mSaveOrSendMailFiles();
    if (PicViewControlLink* controller = controllerOfCurrentMode())
        controller->mIdle();
}

// ---- Forwards to the disk-mode controller.

QStringList mfpPicViewManage::recentViewFiles() const
{
    return mView_DISK_Controller ? mView_DISK_Controller->recentViewFiles() : QStringList();
}

QStringList mfpPicViewManage::currentViewFiles() const
{
    return mView_DISK_Controller ? mView_DISK_Controller->currentViewFiles() : QStringList();
}

void mfpPicViewManage::resetSearchResult()
{
    if (mView_DISK_Controller)
        mView_DISK_Controller->resetSearchResult();
}

} // namespace pictureview
