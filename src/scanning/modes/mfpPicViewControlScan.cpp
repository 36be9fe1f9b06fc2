/*
 * Runs the part of a scan that the scanning modes have in common and keeps their result grids on
 * one shared picture list. Scanner events enter through pageArrived and scannerEnded, go into
 * m_run, and come back by its signals as ready pages, thumbnails and the end of the pass. Results
 * then go out through static broadcasts over a registry of controllers, which treat the sender
 * apart from the others. The registry and the list are shared by all controllers, so mInitPicData
 * and mReleaseListora act on every registered grid at once.
 */
#include "scanning/modes/mfpPicViewControlScan.h"

#include "core/alerts/Alerts.h"
#include "core/alerts/WriteFileAlert.h"
#include "core/settings/MFPGlobal.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicScrollView.h"
#include "platform/acquira/ScanEvents.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/Region.h"
#include "platform/ingesta/ImageDecoder.h"
#include "platform/listora/Listora.h"
#include "scanning/action/ScanActionScanner.h"
#include "scanning/modes/BookScanSettings.h"
#include "scanning/modes/DuplexPageOrder.h"

#include <QDir>
#include <algorithm>
#include <memory>

namespace scanning::modes {
namespace {

// Holds plain pointers and owns none: mRegisterController adds a controller and its destructor
// takes it out.
std::vector<mfpPicViewControlScan*>& gControllers()
{
    static std::vector<mfpPicViewControlScan*> registered;
    return registered;
}

// The sole owner of the shared list. Grids and Listora's current pointer only borrow it, so they
// have to be detached before it is replaced.
std::unique_ptr<platform::Listora>& sgListora()
{
    static std::unique_ptr<platform::Listora> shared;
    return shared;
}

// Null for a controller whose content view is not set or is already destroyed, as mContentView is
// a QPointer; callers check for it.
pictureview::PicGridModel* gridOf(const mfpPicViewControlScan* controller)
{
    pictureview::mfpPicView* view = controller->mGetContentView();
    return view ? &view->model() : nullptr;
}

} // namespace

void mfpPicViewControlScan::alert(int level, const QString& key)
{
    m_neighbours.dialogs.alert(level, key);
}

void mfpPicViewControlScan::runEndAlert(int code, const std::int32_t* detail)
{
    // The file-system message goes the same way as the others (what
    // mfp_Alert_ForWriteFile shows, by its key).
    if (const platform::OSErr written = platform::ScanWriteError(code, detail); written != platform::noErr) {
        if (const auto message = core::WriteFileAlertFor(written, core::FreeSpaceCheck()))
            alert(message->level, message->key);
        // Returns even when no message was found for the result code, so a write error never falls
        // through to the run-end alert below.
        return;
    }
    if (const QString key = RunEndAlertKey(code, detail); !key.isEmpty())
        alert(0, key);
}

void mfpPicViewControlScan::setGuideText(const QString& key)
{
    Q_EMIT guideTextChanged(key == QLatin1String(" ") ? key : platform::LocalizedString(key));
}

// The neighbours are held by reference, so the store, panel, strip, dialogs, image list and clock
// must outlive the controller.
mfpPicViewControlScan::mfpPicViewControlScan(const ScanModeNeighbours& neighbours, QObject* parent)
    : mfpPicViewControl(neighbours.imageList, parent)
    , m_neighbours(neighbours)
{
    using scanning::action::ScanRun;
    connect(&m_run, &ScanRun::pageReady, this, &mfpPicViewControlScan::pageReady);
    connect(&m_run, &ScanRun::passEnded, this, &mfpPicViewControlScan::passEnded);
    connect(&m_run, &ScanRun::thumbnailReady, this, &mfpPicViewControlScan::thumbnailRead);
    connect(&m_run, &ScanRun::limitReached, this, [this] {
        scanner().Cancel();
        alert(0, QStringLiteral("IDS_ERROR9_MSG_11"));
    });
    connect(&m_run, &ScanRun::correctionStarted, this,
        [this] { m_neighbours.dialogs.correctSheetBegin(QStringLiteral("IDS_ERROR14_MSG_2")); });
    connect(&m_run, &ScanRun::correctionFinished, this, [this] { m_neighbours.dialogs.correctSheetEnd(); });
}

mfpPicViewControlScan::~mfpPicViewControlScan()
{
    // A grid the thumbnail area does not host (any more) is the mode's own.
    if (mScrollView && !mScrollView->parentWidget())
        delete mScrollView;
    // A controller that goes away leaves the registry, and the shared list
    // no longer names its grid.
    auto& all = gControllers();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    if (pictureview::PicGridModel* grid = gridOf(this))
        grid->mSetListora(nullptr);
    // The list goes with the last registered controller; until then other grids may still show it.
    if (all.empty())
        sgListora().reset();
}

void mfpPicViewControlScan::mAddScanedFilesToBuffer(const platform::FSSpec& page)
{
    if (mGetNumScanedFiles() < kMaxScanedFiles)
        mScanedFilesBuffer.push_back(page);
}

bool mfpPicViewControlScan::mHasUnsavedImages() const
{
    if (!mHasImage)
        return false;
    pictureview::PicGridModel* grid = gridOf(this);
    platform::Listora* list = grid ? grid->mGetListora() : nullptr;
    if (!list)
        return false;
    // Taken before the record pointer is fetched and held until return, so pointer, count and
    // records are all read under it.
    platform::ListoraLock lock(list);
    const platform::PicData* records = list->getPicDataH();
    for (std::int32_t i = 0; i < list->numOfPicDataHEntry(); ++i) {
        if (records[i].saved == 0)
            return true;
    }
    return false;
}

bool mfpPicViewControlScan::mModeEnd(int /*adfMode*/)
{
    return !mNowScanning;
}

void mfpPicViewControlScan::mHideEnd()
{
    if (mHasImage)
        return;
    mClearContent();
    mHasImage = false;
    enableTaskArea(false);
    enableToolbar(false);
    mSetSliderStuffEnabled(false);
}

void mfpPicViewControlScan::mClearContent()
{
    // Unbinds the list from every registered grid, although only this controller's own grid is
    // then emptied.
    mReleaseListora();
    if (pictureview::PicGridModel* grid = gridOf(this))
        grid->mClearContent();
}

std::int32_t mfpPicViewControlScan::gridItemCount() const
{
    pictureview::PicGridModel* grid = gridOf(this);
    platform::Listora* list = grid ? grid->mGetListora() : nullptr;
    return list ? list->numOfItems() : 0;
}

scanning::action::ScanActionScanner& mfpPicViewControlScan::scanner()
{
    // A scanner given by setScanner wins. Otherwise a wrapper is made on first use from the global
    // scanner, which must exist by then; hasScanner() tells.
    if (m_scanner)
        return *m_scanner;
    if (!m_ownScanner)
        m_ownScanner = std::make_unique<scanning::action::AcquiraScanActionScanner>(*core::gMFPGlobal.scanner);
    return *m_ownScanner;
}

bool mfpPicViewControlScan::hasScanner() const
{
    return m_scanner || core::gMFPGlobal.scanner;
}

std::int64_t mfpPicViewControlScan::ticks() const
{
    return m_neighbours.clock.ticks();
}

void mfpPicViewControlScan::setRunOutputFolder()
{
    const QString tempRoot = core::gMFPGlobal.scanTempDir.pathNSStr;
    QDir temp(tempRoot.isEmpty() ? QDir::tempPath() : tempRoot);
    const QString folderPath = temp.filePath(QStringLiteral("SCN_MFP"));
    QDir().mkpath(folderPath);
    const platform::FSSpec folder = platform::FSSpec::fromPath(folderPath);
    scanner().SetSavedFileInfo(platform::Str255(QStringLiteral("IMG")), &folder);
}

void mfpPicViewControlScan::beginPass(bool continued)
{
    // A continued pass joins the current run only while one is running; otherwise it opens a new
    // one, as a first pass does.
    if (!continued || !m_run.running())
        m_run.start();
    m_run.startPass();
}

void mfpPicViewControlScan::pageArrived(std::int32_t imageID, void* data, bool corrects)
{
    if (!data)
        return;
    const platform::FSSpec page = *static_cast<const platform::FSSpec*>(data);
    // Registered before the room check, so a page over the limit is also recorded as a temporary
    // file.
    scanner().AddRXSTemporaryFileAtFSSpec(&page);
    // Beyond the limit the pass is cancelled and ends as a cancel.
    if (!m_run.roomFor(mGetNumScanedFiles()))
        return;
    scanning::action::ScanRun::Correction correction;
    // The correction stays at its default for pages from the driver's own dialog, which arrive
    // while mNowScanning is false, and when there is no current type.
    if (corrects && mNowScanning) {
        if (const core::ScanTypeInfo* type = CurrentScanType(mScanPref))
            correction = scanning::action::ScanRun::CorrectionFor(*type, platform::SystemRegionCode());
    }
    m_run.pageSaved(page, imageID, correction);
}

void mfpPicViewControlScan::runOver(int code)
{
    using End = scanning::action::ScanRun::End;
    m_run.end(code == 0 ? End::Done : code == 5 ? End::Cancelled : End::Failed);
}

void mfpPicViewControlScan::scannerEnded(int event, void* data)
{
    // The data is read as a number only for an error event; for other events the pointer is
    // ignored.
    const bool withDetail = event == platform::ScanEventError && data;
    m_run.scannerEnded(event, withDetail ? static_cast<const std::int32_t*>(data) : nullptr);
}

void mfpPicViewControlScan::listPageAndReadThumbnail(const platform::FSSpec& page, std::int32_t imageID)
{
    constexpr double kThumbnailLimit = 240.0;
    // The page has to be in the list before its row can be marked as waiting, and both come before
    // the thumbnail is requested.
    mfpPicViewControlScan::mSetScannedImage(nullptr, imageID, page, this);
    // The grids share the list: one mark holds the page's placeholder in all of them.
    if (pictureview::PicGridModel* grid = gridOf(this))
        grid->mAwaitScanningThumbnail(imageID);
    m_run.makeThumbnail(page, imageID, kThumbnailLimit);
}

void mfpPicViewControlScan::thumbnailRead(
    const platform::FSSpec& page, int imageID, const QImage& thumbnail, int readError)
{
    if (readError == -108)
        alert(2, QStringLiteral("IDS_ERROR1_MSG_2"));
    // The grids share the list: the first one sets the page's picture, the
    // others only draw its row again. A page that could not be read is read
    // again when it is drawn, and gets no strip entry.
    bool listedHere = false;
    // The loop goes on after a hit because each grid must redraw, but only this controller's own
    // grid decides whether the strip gets the thumbnail.
    for (mfpPicViewControlScan* controller : gControllers()) {
        if (pictureview::PicGridModel* grid = gridOf(controller)) {
            const bool listed = grid->mSetScanningThumbnail(page, imageID, thumbnail);
            listedHere = listedHere || (listed && controller == this);
        }
    }
    if (listedHere && !thumbnail.isNull())
        thumbnailArrived(page, thumbnail);
}

void mfpPicViewControlScan::openAndScan(platform::ScanCallbackProc callback)
{
    const int opened = scanner().OpenScanner(0);
    // A refusal takes the same broadcast as the end of a pass, so the same hooks handle both.
    if (opened != 0) {
        mfpPicViewControlScan::mAfterLaunchingRaxel(opened, nullptr, this);
        return;
    }
    const platform::OSErr started = scanner().Scan(callback, this);
    if (started != 0)
        mfpPicViewControlScan::mAfterLaunchingRaxel(int(std::int16_t(started)), nullptr, this);
}

void mfpPicViewControlScan::passEnded(int event, bool hasDetail, std::int32_t detail)
{
    if (event == platform::ScanEventError) {
        // The detail points at this call's parameter, so hooks must read it during the broadcast
        // and not keep the pointer.
        mfpPicViewControlScan::mAfterLaunchingRaxel(6, hasDetail ? &detail : nullptr, this);
        return;
    }
    if (mGetNumScanedFiles() > 0)
        enableTaskArea(true);
    // Done gives 0 unless the page limit was hit: the limit cancels the pass, so a Done that still
    // arrives is reported as 5, like a cancel.
    mfpPicViewControlScan::mAfterLaunchingRaxel(
        event == platform::ScanEventDone && !m_run.limitHit() ? 0 : 5, nullptr, this);
}

void mfpPicViewControlScan::keepDriverPagesIn(std::int32_t mediaMode)
{
    // An existing list is left alone, since mInitPicData would release it together with the pages
    // listed so far.
    if (!sharedListora())
        mfpPicViewControlScan::mInitPicData(mediaMode, nullptr, 0, this);
}

void mfpPicViewControlScan::mAct_Clear()
{
    // Refused during a scan, as the page files removed below could belong to the running pass.
    if (mNowScanning || !mHasImage)
        return;
    if (!m_neighbours.dialogs.okCancelAlert(1, QStringLiteral("IDS_ERROR2_MSG_5")))
        return;
    m_neighbours.strip.clear();
    m_neighbours.store.clearScanFolder();
    mfpPicViewControlScan::mReturnBeforeScan(this);
}

void mfpPicViewControlScan::mRegisterController(mfpPicViewControlScan* controller)
{
    auto& all = gControllers();
    // A second entry would send the controller each broadcast hook twice; null is ignored.
    if (controller && std::find(all.begin(), all.end(), controller) == all.end())
        all.push_back(controller);
}

const std::vector<mfpPicViewControlScan*>& mfpPicViewControlScan::controllers()
{
    return gControllers();
}

platform::Listora* mfpPicViewControlScan::sharedListora()
{
    return sgListora().get();
}

// Releases the old list first, so no registered grid keeps a pointer to it, then binds the new one
// to each grid before initialising that grid. A controller whose view is set later is not bound by
// this call.
void mfpPicViewControlScan::mInitPicData(
    std::int32_t mode, platform::CIngesta* cacheObj, std::int32_t entry, mfpPicViewControlScan* sender)
{
    mReleaseListora();
    platform::OSErr error = platform::noErr;
    pictureview::PicGridModel* senderGrid = sender ? gridOf(sender) : nullptr;
    sgListora() = std::make_unique<platform::Listora>(0, &error, senderGrid);
    for (mfpPicViewControlScan* controller : gControllers()) {
        if (pictureview::PicGridModel* grid = gridOf(controller)) {
            grid->mSetListora(sgListora().get());
            grid->mInitPicData(mode, cacheObj, entry);
        }
    }
    // The task actions and the PDF dialog's page strip work on the shown grid's list.
    platform::Listora::setCurrentListora(sgListora().get());
}

void mfpPicViewControlScan::mReleaseListora()
{
    if (!sgListora())
        return;
    for (mfpPicViewControlScan* controller : gControllers()) {
        if (pictureview::PicGridModel* grid = gridOf(controller))
            grid->mSetListora(nullptr);
    }
    if (platform::Listora::currentListora() == sgListora().get())
        platform::Listora::setCurrentListora(nullptr);
    sgListora().reset();
}

// The sender takes the page first, so the shared list already holds it when the other grids
// refresh. With a null sender every controller counts as another. The current list is noted at the
// start and put back at the end, whatever list the hooks made current.
void mfpPicViewControlScan::mSetScannedImage(
    const QImage* image, std::int32_t imageID, const platform::FSSpec& spec, mfpPicViewControlScan* sender)
{
    platform::Listora* current = platform::Listora::currentListora();
    if (sender)
        sender->mSetScannedImage(image, imageID, spec);
    for (mfpPicViewControlScan* controller : gControllers()) {
        if (controller == sender)
            continue;
        // The sender's grid added the page to the shared list: the others lay it out again.
        if (pictureview::PicGridModel* grid = gridOf(controller))
            grid->mRefreshScanningImages();
        controller->mSetDeactiveScannedImage(image, imageID, spec);
    }
    platform::Listora::setCurrentListora(current);
}

// Only the sender gets the detail: a code 6 with its detail reaches it whole, while the other
// modes get just the 6.
void mfpPicViewControlScan::mAfterLaunchingRaxel(int code, const std::int32_t* detail, mfpPicViewControlScan* sender)
{
    // A copy: a hook may register or leave while the broadcast runs.
    const std::vector<mfpPicViewControlScan*> all = gControllers();
    for (mfpPicViewControlScan* controller : all) {
        if (controller == sender)
            controller->mAfterLaunchingRaxel(code, detail);
        else
            controller->mSetImageAfterLaunchingRaxel(code);
    }
}

void mfpPicViewControlScan::mReturnBeforeScan(mfpPicViewControlScan* sender)
{
    // Copied for the same reason as in the end broadcast. The sender returns last, after the
    // others.
    const std::vector<mfpPicViewControlScan*> all = gControllers();
    for (mfpPicViewControlScan* controller : all) {
        if (controller != sender)
            controller->mSimpleReturnBeforeScan();
    }
    if (sender)
        sender->mReturnBeforeScan();
}

void mfpPicViewControlScan::mDeactiveModeStart(mfpPicViewControlScan* sender)
{
    // Walks the registry itself and not a copy, so these hooks must not register or destroy a
    // controller.
    for (mfpPicViewControlScan* controller : gControllers()) {
        if (controller != sender)
            controller->mDeactiveModeStart();
    }
}

void mfpPicViewControlScan::mDeactiveScanStart(mfpPicViewControlScan* sender)
{
    for (mfpPicViewControlScan* controller : gControllers()) {
        if (controller != sender)
            controller->mDeactiveScanStart();
    }
}

void mfpPicViewControlScan::mClearScanedFilesOfAll()
{
    // Leaves no controller out, unlike mDeactiveScanStart, which skips the sender.
    for (mfpPicViewControlScan* controller : gControllers())
        controller->mClearScanedFiles();
}

} // namespace scanning::modes
