/*
 * Hosts the media panels and stands between the browser's controls and the media controller
 * currently in charge. Setting an area type asks the application for the matching media mode; task
 * keys and tree picks are then forwarded to the current controller, and dropped when there is none
 * or, for picks, when it is of the wrong kind. The disk side also remembers the last tab before
 * search, so that a directory pick can return to it. Static helpers answer the task buttons from
 * the shared area's type.
 */
#include "browser/ThumbnailArea.h"

#include "browser/BrowserNeighbours.h"
#include "browser/PicViewLink.h"
#include "browser/TaskActions.h"
#include "browser/ViewModes.h"
#include "browser/imagelist/ImageFile.h"
#include "core/alerts/Alerts.h"
#include "core/settings/MFPGlobal.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/FileUtil.h"
#include "platform/ingesta/NSImageImporter.h"
#include "platform/listora/Listora.h"
#include "platform/setora/ModelDescription.h"

#include <QFileInfo>
#include <QPointer>

namespace browser {
namespace {

constexpr int kSearchTab = 3;

QPointer<ThumbnailArea>& sharedSlot()
{
    static QPointer<ThumbnailArea> area;
    return area;
}

// Returns the controller only if it is of the wanted kind, which makes a pick meant for disk or
// card do nothing in another media mode.
MediaViewController* currentController(PicViewLink& picView, MediaViewController::Kind kind)
{
    MediaViewController* controller = picView.mGetCurrentViewController();
    return controller && controller->kind() == kind ? controller : nullptr;
}

// A negative slot index means that no card is open.
bool cardIsOpen()
{
    return core::gMFPGlobal.memCardSlot[0].slotIndex >= 0;
}

// There is no default case, so compilers that check enum switches can point out a TaskAction added
// without a call here.
void runAction(MediaViewController& controller, TaskAction action, QObject* sender)
{
    switch (action) {
    case TaskAction::SavePC: controller.mAct_TgtSelect_Save_PC(sender); break;
    case TaskAction::SavePDF: controller.mAct_TgtSelect_Save_PDF(sender); break;
    case TaskAction::PrintYaki: controller.mAct_TgtSelect_Print_Yaki(sender); break;
    case TaskAction::PrintCDR: controller.mAct_TgtSelect_Print_CDR(sender); break;
    case TaskAction::SendMail: controller.mAct_TgtSelect_Send_Mail(sender); break;
    case TaskAction::EditRetouch: controller.mAct_TgtSelect_Edit_Retouch(sender); break;
    case TaskAction::EditEdit: controller.mAct_TgtSelect_Edit_Edit(sender); break;
    case TaskAction::EditOCR: controller.mAct_TgtSelect_Edit_OCR(sender); break;
    case TaskAction::EditPDF: controller.mAct_TgtSelect_Edit_PDF(sender); break;
    case TaskAction::PrintAlbum: controller.mAct_TgtSelect_Print_Album(sender); break;
    case TaskAction::EditCorrect: controller.mAct_TgtSelect_Edit_Correct(sender); break;
    }
}

} // namespace

ThumbnailArea::ThumbnailArea(BrowserApplication& application, PicViewLink& picView, QWidget* parent)
    : QWidget(parent)
    , m_application(application)
    , m_picView(picView)
{
    sharedSlot() = this;
}

ThumbnailArea::~ThumbnailArea() = default;

ThumbnailArea* ThumbnailArea::sharedThumbnailArea()
{
    return sharedSlot();
}

// Can be called again: missing panels and those already hosted are skipped. Qt hides a widget when
// its parent changes, so a newly hosted panel has to be shown afterwards.
void ThumbnailArea::hostPanels()
{
    PicViewLink& manager = m_picView;
    for (QWidget* panel :
        {manager.mGetView_BOOK(), manager.mGetView_FILM(), manager.mGetView_MEMCARD(), manager.mGetView_DISK()}) {
        if (!panel || panel->parentWidget() == this)
            continue;
        panel->setParent(this);
        panel->setGeometry(rect());
    }
}

void ThumbnailArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only direct children are resized; what lies inside a panel is the panel's own concern. A
    // further widget placed directly in the area would be stretched to full size as well.
    for (QWidget* panel : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        panel->resize(size());
}

bool ThumbnailArea::setType(int type)
{
    const std::optional<MediaPair> media = MediaPairForAreaType(type);
    if (!media)
        return false;
    // Stored before the mode change, so code that runs during the change already reads the new
    // type. It stays stored when the application refuses the mode.
    _type = type;
    return m_application.changeMediaMode(media->mediaMode, media->adfMode);
}

bool ThumbnailArea::enableMemcard()
{
    // The address check comes first, so a card already marked as open does not get past a failed
    // check.
    if (!m_application.checkMACAddress()) {
        if (core::mfp_Alert_CustomOkCabcelAlert_NSStr(1, platform::LocalizedString("IDS_ERROR22_MSG_1"), {},
                platform::LocalizedString("IDS_ERROR22_MSG_2"), platform::LocalizedString("IDS_ERROR22_MSG_3")))
            Q_EMIT scannerSelectorRequested();
        return false;
    }
    if (cardIsOpen())
        return true;
    // Each round refreshes the card state and then asks the user. The loop ends when a card is
    // open or the user declines, so it can repeat as long as the user keeps retrying.
    for (;;) {
        m_application.memCardUpdate();
        if (cardIsOpen())
            return true;
        // Without a model description the message for models with no network drive is used.
        const bool network = core::gMFPGlobal.modelDesc && core::gMFPGlobal.modelDesc->isNetworkDriveAvailable();
        const QString message = platform::LocalizedString(network ? "IDS_ERROR16_MSG_1" : "IDS_ERROR3_MSG_2");
        if (!core::mfp_Alert_CustomOkCabcelAlert_NSStr(2, message, {}, platform::LocalizedString("IDS_ERROR3_MSG_3"),
                platform::LocalizedString("IDS_READ1_MSG_42")))
            return false;
    }
}

bool ThumbnailArea::executeView()
{
    switch (_type) {
    case kAreaFlatbed:
    case kAreaFeeder:
    case kAreaFilm: return true;
    case kAreaDisk:
    case kAreaMemCard:
        // A missing controller is not a failure: the result is still true, and false is kept for
        // unknown types.
        if (MediaViewController* controller = m_picView.mGetCurrentViewController())
            controller->mExecute();
        return true;
    default: return false;
    }
}

void ThumbnailArea::taskAction(const QString& actionKey)
{
    const std::optional<TaskAction> action = TaskActionForKey(actionKey);
    MediaViewController* controller = m_picView.mGetCurrentViewController();
    if (action && controller)
        runAction(*controller, *action, this);
}

bool ThumbnailArea::prepareDiskPick(int pickTab)
{
    MediaViewController* controller = currentController(m_picView, MediaViewController::Kind::Disk);
    if (!controller)
        return false;
    if (_subType == kSearchTab) {
        // changeBrowserTab sets the controller up again, and this flag is held false meanwhile.
        // The value returned here is put back afterwards, so the pick leaves the setting as it
        // was.
        const bool init = controller->setInitFolderTree(false);
        changeBrowserTab(pickTab);
        controller->setInitFolderTree(init);
    }
    return true;
}

// Goes back to the tab in use before the search: after tab 1 and then search, _lastSubType is
// still 1, so the pick opens in tab 1. Outside search the tab does not change.
void ThumbnailArea::changeDirectory(const QString& path)
{
    if (prepareDiskPick(_lastSubType))
        currentController(m_picView, MediaViewController::Kind::Disk)->mAct_ChangeDirectory(path);
}

void ThumbnailArea::myBoxItemSelected(const QString& year, const QString& month, const QString& day)
{
    if (prepareDiskPick(0))
        currentController(m_picView, MediaViewController::Kind::Disk)->mAct_JumpToDate(year, month, day);
}

void ThumbnailArea::historyItemSelected(const QVariant& item, const QVariant& source, const QVariant& date)
{
    if (prepareDiskPick(2))
        currentController(m_picView, MediaViewController::Kind::Disk)->mAct_JumpToHistory(item, source, date);
}

void ThumbnailArea::memCardItemSelected(const QString& year, const QString& month, const QString& day)
{
    if (MediaViewController* controller = currentController(m_picView, MediaViewController::Kind::MemCard))
        controller->mAct_JumpToDate(year, month, day);
}

void ThumbnailArea::changeBrowserTab(int tab)
{
    // Must run before setSubType overwrites _subType. Going 1, 3, 3 leaves _lastSubType at 1,
    // because the second search finds _subType already at 3 and records nothing.
    if (tab != kSearchTab)
        _lastSubType = tab;
    else if (_subType != kSearchTab)
        _lastSubType = _subType;
    setSubType(tab);
    if (MediaViewController* controller = currentController(m_picView, MediaViewController::Kind::Disk)) {
        // Set before the set-up call, so that the flag is already in place when set-up runs.
        controller->mSetSelectFirstItemFlag(true);
        controller->mInitialySetUp();
    }
}

void ThumbnailArea::resetSearchResult()
{
    m_picView.resetSearchResult();
}

bool ThumbnailArea::hasImageInCurrentView(const QString& path) const
{
    platform::Listora* list = platform::Listora::currentListora();
    PicViewLink& manager = m_picView;
    if (!list || !list->parentView() || !manager.isPicView(list->parentView()))
        return true;
    // Taken before the record pointer is fetched and held until return, so the array is read under
    // the lock throughout.
    const platform::ListoraLock lock(list);
    const platform::PicData* records = list->getPicDataH();
    for (std::int32_t i = 0; i < list->numOfPicDataHEntry(); ++i) {
        const platform::PicData& record = records[i];
        // A record without a path of its own is compared by its cache file, found through the
        // list's view and the cache index.
        const QString recordPath = record.pathNSStr.isNull()
            ? manager.storageCacheFilePath(list->parentView(), record.cacheIndex)
            : record.pathNSStr;
        // An empty record path never counts as a match, even when the path asked for is empty.
        if (!recordPath.isEmpty() && recordPath == path)
            return true;
    }
    return false;
}

std::int16_t ThumbnailArea::setThumbnailToImageFile(const QString& path, ImageFile& entry) const
{
    platform::FSSpec file;
    if (const platform::OSErr error = platform::mfp_File_MakeFSSpecFromPathNSStr(path, file))
        return error;
    QImage thumbnail;
    if (const platform::OSErr error = platform::NSImageImporter::getNSImageThumbnailFromFSSpec(file, thumbnail))
        return error;
    entry.setThumb(thumbnail);
    // Only an entry not yet typed is examined, which spares counting pages again. One page gives
    // type 1; a count of 5, like other counts, gives type 2.
    if (QFileInfo(path).suffix() == QLatin1String("pdf") && entry.pdfType() == 0)
        entry.setPdfType(platform::NSImageImporter::getPDFNumOfPages(file) == 1 ? 1 : 2);
    return platform::noErr;
}

QString ThumbnailArea::taskTitleString(const QString& titleKey, const QString& /*actionKey*/)
{
    return platform::LocalizedString(titleKey);
}

QString ThumbnailArea::taskTooltipString(const QString& tipsKey, const QString& actionKey)
{
    // Returns before the context is built, so a button without a tip costs no application lookup.
    if (tipsKey.isEmpty())
        return {};
    const ThumbnailArea* area = sharedThumbnailArea();
    return TaskTooltip(platform::LocalizedString(tipsKey), actionKey, CurrentTaskContext(area ? area->type() : 0));
}

// The context is built anew on each call, so the answer follows changes in media mode and
// applications. With no area the type counts as 0.
bool ThumbnailArea::enableTaskForKey(const QString& actionKey)
{
    const ThumbnailArea* area = sharedThumbnailArea();
    return EnableTaskForKey(actionKey, CurrentTaskContext(area ? area->type() : 0));
}

} // namespace browser
