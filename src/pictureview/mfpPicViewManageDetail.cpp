// The picture-view manager's side of the detail window: opening it on a
// picture of the current grid or of the image list, and keeping both in step
// with what the window reports.
#include "core/alerts/Alerts.h"
#include "core/settings/MFPGlobal.h"
#include "pictureview/AppServices.h"
#include "pictureview/BrowserServices.h"
#include "pictureview/DetailModeController.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicViewManage.h"
#include "pictureview/mfpPicViewManageDetailSupport.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/fundora/FileUtil.h"
#include "platform/inspekta/mfpInspektaDelegate.h"
#include "platform/listora/Listora.h"
#include "platform/setora/ModelDescription.h"

#include <QWidget>

namespace pictureview {

using namespace detailsupport;
using platform::Listora;
using platform::ListoraLock;
using platform::Notification;
using platform::PicData;

// Each id returned by the centre is kept in m_detail.observers, which is both the list
// mUnregisterDetailNotifications works through and the sign that registration was done.
void mfpPicViewManage::mRegisterDetailNotifications()
{
    // A second registration would make every handler run twice for one notification, so that one
    // Close, for instance, would run the scan guidance check twice.
    if (!m_detail.observers.empty())
        return;
    auto& center = platform::NotificationCenter::defaultCenter();
    auto observe = [&](const char* name, void (mfpPicViewManage::*handler)(const Notification&)) {
        // The lambda captures the manager itself, so the observer must be taken out by its id
        // before the manager goes.
        m_detail.observers.push_back(center.addObserver(this, QString::fromLatin1(name), nullptr,
            [this, handler](const Notification& notification) { (this->*handler)(notification); }));
    };
    // The delegate is looked at only now. One put in place later gets no observers from another
    // call, because the entry for "MFPMendoraClose" already makes the list non-empty; unregister
    // first, then register again.
    if (inspektaDelegate()) {
        observe("MFPDetailRetouchUpdate", &mfpPicViewManage::inspektaRetouchUpdate);
        observe("MFPDetailPrev", &mfpPicViewManage::inspektaPrev);
        observe("MFPDetailNext", &mfpPicViewManage::inspektaNext);
        observe("MFPDetailSelect", &mfpPicViewManage::inspektaSelect);
        observe("MFPDetailClose", &mfpPicViewManage::inspektaClose);
        observe("MPFDetailInvalidImage", &mfpPicViewManage::inspektaInvalidImage);
        observe("MFPDetailColorCorrect", &mfpPicViewManage::inspektaColorCorrect);
    }
    // The end of a correction run shares the detail window's close handler, since both have to
    // give back the mouse input and main menu taken away at their start. It stays outside the
    // condition because a correction can run without a detail window.
    observe("MFPMendoraClose", &mfpPicViewManage::inspektaClose);
}

void mfpPicViewManage::mUnregisterDetailNotifications()
{
    for (auto id : m_detail.observers)
        platform::NotificationCenter::defaultCenter().removeObserver(id);
    // Emptying the list is what allows mRegisterDetailNotifications to register again.
    m_detail.observers.clear();
}

// Mouse input is refused first and stays refused when the window opens; inspektaClose accepts it
// again. Every early return therefore has to call AcceptLeftMouse(true) itself, or the program
// would be left without mouse input.
bool mfpPicViewManage::mAct_Detail(PicGridModel* sender, std::int32_t item, bool trimmingMode,
    const QRectF* /*srcBounds*/, const QRectF* /*trimBounds*/)
{
    AcceptLeftMouse(false);
    Listora* list = Listora::currentListora();
    platform::mfpInspektaDelegate* delegate = inspektaDelegate();
    if (!list || !delegate) {
        AcceptLeftMouse(true);
        return false;
    }
    if (AlertIfSelectionVanished(CurrentContentView())) {
        AcceptLeftMouse(true);
        return false;
    }
    const std::int32_t mediaMode = core::gMFPGlobal.MediaMode;
    // Document and film modes need records in the list before a picture can be shown. The other
    // modes go on without them and leave the item to the delegate.
    if ((mediaMode == core::kMediaDocument || mediaMode == core::kMediaFilm) && !list->getPicDataH()) {
        AcceptLeftMouse(true);
        return false;
    }

    // The menu goes off only after the last early return, so the refusals above have just the
    // mouse input to restore.
    EnableMainMenu(false);
    const bool thumbnailFirst = mediaMode == core::kMediaMemoryCard && core::gMFPGlobal.modelDesc &&
        core::gMFPGlobal.modelDesc->isNetworkDriveAvailable();
    const BrowserServices* browser = BrowserServices::installed();
    delegate->setImageListArea(browser ? browser->imageListArea() : nullptr);
    // The two null arguments stand where the rectangles would go: the caller's srcBounds and
    // trimBounds are not passed on.
    delegate->mAct_Show(item, trimmingMode, mediaMode, nullptr, nullptr, thumbnailFirst);
    Redraw(sender, false);
    return false;
}

// mAct_Detail works on whatever list is current, so the image list's own Listora is made current
// for the length of the call and the previous one is put back afterwards. A return added between
// the two switches would leave the grid's actions working on the image list.
void mfpPicViewManage::mAct_DetailFromImageListView(const ImageFileLink& entry)
{
    const std::int32_t index = entry.picNum();
    Listora* previous = Listora::currentListora();
    ImageListLink* imageList = ImageListLink::installed();
    if (!imageList)
        return; // no browser, so no image list to show from
    Listora::setCurrentListora(imageList->listora());
    if (platform::mfpInspektaDelegate* delegate = inspektaDelegate())
        delegate->setViewMode(1);
    mAct_Detail(nullptr, index, false, nullptr, nullptr);
    Listora::setCurrentListora(previous);
}

// A pick in the image list takes the selection away from the grid; the checked marks stay as they
// are.
void mfpPicViewManage::mAct_SelectListView(const ImageFileLink& entry)
{
    Listora* list = Listora::currentListora();
    if (list && list->getPicDataH()) {
        bool cleared = false;
        {
            ListoraLock lock(list);
            PicData* records = list->getPicDataH();
            for (std::int32_t i = 0; i < list->numOfItems(); ++i) {
                // The old flag has to be read before the next line clears it. With no record
                // selected, cleared stays false and the grid is not redrawn.
                cleared = cleared || records[i].selected;
                records[i].selected = 0;
            }
        }
        if (cleared)
            Redraw(ViewOfList(list));
    }
    const std::int32_t mediaMode = core::gMFPGlobal.MediaMode;
    StatusAreaLink* statusArea = StatusAreaLink::installed();
    if (statusArea && (mediaMode == core::kMediaMemoryCard || mediaMode == core::kMediaDisk))
        statusArea->setFilePathText(entry.path());
}

// Takes a changed picture file into the grid's record: what was kept about the old contents is
// dropped, the window's buttons are set again and the image list gets the new record.
// Notifications that come from the image list are ignored.
void mfpPicViewManage::inspektaRetouchUpdate(const Notification& notification)
{
    if (IsSltView(notification.userInfo))
        return;
    Listora* list = Listora::currentListora();
    PicGridModel* view = ViewOfList(list);
    if (!view)
        return;
    Listora* viewList = view->mGetListora();
    const auto item = ItemID(notification.userInfo);
    // The index comes from the notification, so it is checked against the list before it is used.
    // When it is missing or out of range the record work is skipped, but the view is still redrawn
    // below.
    if (viewList && viewList->getPicDataH() && item && *item >= 0 && *item < viewList->numOfItems()) {
        ListoraLock lock(viewList);
        PicData& record = viewList->getPicDataH()[*item];
        platform::FSSpec spec;
        if (platform::mfp_File_MakeFSSpecFromPathNSStr(record.pathNSStr, spec) != platform::noErr)
            return; // the file went: the record stays as it is, nothing is redrawn
        // The path is rebuilt from the resolved file, and path and fileSpec are replaced together
        // so that they keep naming the same file. Size and image belong to the old contents and
        // are reset with them.
        if (const QString path = platform::mfp_File_MakePathNSStrFromFSSpec(spec); !path.isEmpty()) {
            record.pathNSStr = path;
            record.fileSpec = spec;
            record.sizeKnown = 0;
            record.itemImage = QImage();
        }
        // The tool tip is taken off the view while the record still holds its text; the text is
        // cleared after that.
        view->removeToolTip(record);
        record.toolTipText = QString();

        const std::int32_t mediaMode = core::gMFPGlobal.MediaMode;
        const bool scanModes = mediaMode == core::kMediaDocument || mediaMode == core::kMediaFilm;
        // A component that is no number (NaN) compares unequal, so it counts as trimmed.
        const auto& trim = record.trimRect;
        // The rectangle is in fractions of the picture: 0, 0, 1, 1 is the whole of it. With x 0.1
        // and width 0.9 the test fails, so the trimming button goes on in document and film modes;
        // in the other modes it is off whatever the rectangle.
        const bool untrimmed = trim.x == 0 && trim.y == 0 && trim.width == 1 && trim.height == 1;
        if (DetailModeController* controller = DetailModeController::installed()) {
            controller->mSetTrimmingButtonToggle(scanModes && !untrimmed);
            controller->mSetColorCorrectButtonToggle(false);
        }
        if (ImageListLink* imageList = ImageListLink::installed())
            imageList->updatePicData(record.pathNSStr, &record);
    }
    view->mFlushLineImage();
    Redraw(view);
}

namespace {

// Prev and Next: the image list highlights the index; the grid selects it alone.
void MoveSelection(const Notification& notification)
{
    // A notification without an item changes nothing. The item is the index to move to, already
    // worked out by the sender, so Prev and Next need no arithmetic here.
    const auto item = ItemID(notification.userInfo);
    if (!item)
        return;
    if (IsSltView(notification.userInfo)) {
        if (ImageListLink* imageList = ImageListLink::installed())
            imageList->setHilitedIndex(*item);
        return;
    }
    Listora* list = Listora::currentListora();
    if (list && list->getPicDataH() && *item >= 0 && *item < list->numOfItems()) {
        ListoraLock lock(list);
        PicData* records = list->getPicDataH();
        // All flags are cleared before one is set, which leaves exactly one record selected: item
        // 3 of 10 clears 0 to 9 and then sets 3. An index out of range leaves the old selection
        // alone.
        for (std::int32_t i = 0; i < list->numOfItems(); ++i)
            records[i].selected = 0;
        records[*item].selected = 1;
    }
    Redraw(ViewOfList(list));
}

} // namespace

void mfpPicViewManage::inspektaPrev(const Notification& notification)
{
    MoveSelection(notification);
}

void mfpPicViewManage::inspektaNext(const Notification& notification)
{
    MoveSelection(notification);
}

// Carries a check mark over to the browser's selected images. The record's checked flag is only
// read here, so it must have its new value before the notification is posted.
void mfpPicViewManage::inspektaSelect(const Notification& notification)
{
    const auto item = ItemID(notification.userInfo);
    if (!item || IsSltView(notification.userInfo))
        return;
    Listora* list = Listora::currentListora();
    if (list && list->getPicDataH() && *item >= 0 && *item < list->numOfItems()) {
        ListoraLock lock(list);
        const PicData& record = list->getPicDataH()[*item];
        // A checked record is added whole; an unchecked one is removed by its path alone.
        if (BrowserServices* browser = BrowserServices::installed(); browser && record.checked)
            browser->addImageToSelectedImageView(record);
        else if (browser)
            browser->removeImageFromSelectedImageView(record.pathNSStr);
    }
    Redraw(ViewOfList(list));
}

// Runs for the detail window's close and for the end of a correction, and undoes what mAct_Detail
// or StartCorrectionRun switched off.
void mfpPicViewManage::inspektaClose(const Notification& /*notification*/)
{
    AcceptLeftMouse(true);
    if (const BrowserServices* services = BrowserServices::installed(); services && inspektaDelegate()) {
        // A hidden browser window is left hidden; only a visible one is brought to the front.
        if (QWidget* browser = services->window(); browser && browser->isVisible()) {
            browser->raise();
            browser->activateWindow();
        }
    }
    EnableMainMenu(true);
    if (AppCoreServices* appCore = AppCoreServices::installed())
        appCore->mCheckScanGuidance();
}

// Marks a picture that could not be shown as gone. The item is an index into the image list or
// into the grid, depending on the sender, so the two cases find the record in different ways.
void mfpPicViewManage::inspektaInvalidImage(const Notification& notification)
{
    Listora* list = Listora::currentListora();
    PicGridModel* view = ViewOfList(list);
    const auto item = ItemID(notification.userInfo);
    if (IsSltView(notification.userInfo)) {
        ImageListLink* imageList = ImageListLink::installed();
        if (!item || !imageList)
            return;
        // The order matters: highlighting makes this picture the selected one, its path is read
        // while it is still there, and only then is it removed.
        imageList->setHilitedIndex(*item);
        const QString path = imageList->selectedImagePath();
        imageList->removeSelectedImages();
        if (list && list->getPicDataH() && !path.isEmpty()) {
            ListoraLock lock(list);
            PicData* records = list->getPicDataH();
            // An image list index means nothing in the grid's list, so records are found by path.
            // The loop does not stop at the first hit: every record with this path is marked.
            for (std::int32_t i = 0; i < list->numOfItems(); ++i) {
                if (records[i].pathNSStr == path) {
                    records[i].status = PicData::kFileGone;
                    records[i].checked = 0;
                    records[i].selected = 0;
                }
            }
        }
    } else if (list && list->getPicDataH() && item && *item >= 0 && *item < list->numOfItems()) {
        // Here the index belongs to the current list and is used directly. The selected flag is
        // kept, unlike in the image list case.
        ListoraLock lock(list);
        PicData& record = list->getPicDataH()[*item];
        record.status = PicData::kFileGone;
        record.checked = 0;
    }
    if (view) {
        view->mFlushLineImage();
        Redraw(view);
    }
}

} // namespace pictureview
