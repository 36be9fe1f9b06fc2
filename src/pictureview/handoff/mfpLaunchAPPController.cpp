/*
 * Collects files for another application over a run of timer ticks and hands them over together at
 * the end. A start method resets the controller, stores the job and starts the timer; a tick asks
 * the sheet whether to go on, prepares one file and appends it to mFsHandle, with mCurIndex as the
 * position in the source list. finish() stops the timer, closes the sheet and sends the collected
 * files unless the run was stopped. A push-scan run ends by calling the selector given at its
 * start; a browser run has none.
 */
#include "pictureview/handoff/mfpLaunchAPPController.h"

#include "core/alerts/Alerts.h"
#include "core/alerts/ProgressSheet.h"
#include "core/settings/MFPGlobal.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicViewManage.h"
#include "pictureview/save/SaveDialogs.h"
#include "platform/listora/Listora.h"

#include <QFileInfo>

namespace core {
namespace {

int gBrowserTick = 100;
int gPushScanTick = 500;

pictureview::save::SaveEngine& engine()
{
    return pictureview::mfpPicViewManage::shared().saveEngine();
}

std::vector<platform::OSType> typesOf(const platform::ApplInfo& application)
{
    std::vector<platform::OSType> types;
    for (const platform::OSType type : application.supportedFileTypes) {
        if (type != 0)
            types.push_back(type);
    }
    return types;
}

} // namespace

// The lambdas capture nothing and look up the manager, launcher and sheet when called, so a
// launcher set after this has run is still found.
HandOffServices HandOffServices::program()
{
    HandOffServices services;
    services.sendFileName = [](const platform::FSSpec& source, const Types* types) {
        return engine().mGetAESendFileName(source, types);
    };
    services.setupSendFile = [](const platform::FSSpec& source, platform::FSSpec& out, const platform::TrimRatio* trim,
                                 int turns, bool mirrorH, bool mirrorV, const Types* types) {
        return engine().mSetupAESendFile(source, out, trim, turns, mirrorH, mirrorV, types);
    };
    services.sendFileName4 = [](const platform::FSSpec& source, const platform::FSSpec& out) {
        return engine().mGetAESendFileName4(source, out, nullptr);
    };
    services.setupSendFile4 = [](const platform::FSSpec& source, platform::FSSpec& out) {
        return engine().mSetupAESendFile4(source, out, nullptr, nullptr);
    };
    services.pushScanFileName = [](QString& folder) { return engine().mGetAESendFileNameFromPushScan(folder); };
    services.setupPushScanFile = [](const platform::FSSpec& source, platform::FSSpec& out) {
        return engine().mSetupAESendFileFromPushScan(source, out, nullptr, 0, false, false);
    };
    services.setCurrentExif = [](int page) {
        pictureview::save::MFPExifListManager::sharedMFPExifListManager().setCurrentExifDataAtItemID(page);
    };
    services.sendToApplication = [](const platform::ApplInfo& application,
                                     const std::vector<platform::FSSpec>& files) -> platform::OSErr {
        if (!gMFPGlobal.launcher)
            return platform::fnfErr;
        return gMFPGlobal.launcher->sendOpenDocumentToSig_ApplInfo(application, files, std::int32_t(files.size()));
    };
    services.sendToFileManager = [](const std::vector<platform::FSSpec>& files) {
        return pictureview::mfpPicViewManage::shared().mSendOpenDocumentToFinder(files, std::int32_t(files.size()));
    };
    services.isPhotoPrinter = [](const QString& path) {
        return gMFPGlobal.launcher && gMFPGlobal.launcher->isQPXExAtPath(path);
    };
    services.launchPhotoPrinter = [](const QStringList& paths) -> platform::OSErr {
        return gMFPGlobal.launcher ? gMFPGlobal.launcher->launchQPXEx(4, paths) : platform::fnfErr;
    };
    services.addHistory = [](const QString& path) {
        pictureview::mfpPicViewManage::shared().addItemToHistory(path, false, true, kMediaDocument);
    };
    services.sheetStart = [](int count) { engine().mSavingProgressSheet_Start(count); };
    services.sheetContinue = [] {
        mfpProgressSheetDelegate* sheet = mfpProgressSheetDelegate::currentSheetDelegate();
        // Goes on when no progress is displayed or no sheet exists, so only a live sheet can
        // cancel; the order of the tests keeps a null sheet from being used.
        return !engine().displayedProgress() || !sheet || sheet->mProgress(0);
    };
    services.sheetFileStart = [](const QString& name, const QString& folder) {
        engine().mSavingProgressSheet_FileStart(name, folder);
    };
    services.sheetFileEnd = [] { return engine().mSavingProgressSheet_FileEnd(); };
    services.sheetEnd = [] { engine().mSavingProgressSheet_End(); };
    return services;
}

mfpLaunchAPPController::mfpLaunchAPPController(HandOffServices services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
{
    // One timer serves both kinds of run, and mPushScan must be tested first: kinds 5 and 6 have
    // their own ticks only in a push scan, while a browser run uses mSendStd for its kinds.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (!mPushScan)
            mSendStd();
        else if (mAppControlType == kHandOffSaveThenShow)
            mSendToORVForPushScan();
        else if (mAppControlType == kHandOffShowSaved)
            mSendToORVForPushScanNoSave();
        else
            mSendStdForPushScan();
    });
}

mfpLaunchAPPController::~mfpLaunchAPPController() = default;

void mfpLaunchAPPController::setTickIntervals(int browser, int pushScan)
{
    gBrowserTick = browser;
    gPushScanTick = pushScan;
}

void mfpLaunchAPPController::reset()
{
    // The timer stops before the sheet closes, so no tick of the old run can come in between.
    // Files left from that run are dropped without being sent.
    m_timer.stop();
    if (mDisplayedProgress && m_services.sheetEnd)
        m_services.sheetEnd();
    mDisplayedProgress = false;
    mCurIndex = 0;
    mFsHandle.clear();
    mNowSending = false;
}

void mfpLaunchAPPController::mStart(
    pictureview::PicGridModel* view, const platform::ApplInfo& applInfo, std::int32_t appControlType)
{
    if (!view)
        return;
    reset();
    mPushScan = false;
    mPicView = view;
    mAppControlType = appControlType;
    mApplInfo = applInfo;
    mCallBackSelector = nullptr;
    platform::Listora* list = view->mGetListora();
    const int checked = list ? list->numOfCheckedItems() : 0;
    if (m_services.sheetStart)
        m_services.sheetStart(checked);
    mDisplayedProgress = true;
    if (appControlType >= 0 && appControlType <= 4)
        m_timer.start(gBrowserTick);
    else
        finish(true);
}

void mfpLaunchAPPController::mSendStd()
{
    // If a service call runs the event loop, the timer can fire again inside this tick; the flag
    // makes that inner tick return at once.
    if (mNowSending || !mPicView)
        return;
    mNowSending = true;
    bool stopped = m_services.sheetContinue && !m_services.sheetContinue();
    bool passed = false;
    platform::Listora* list = mPicView->mGetListora();
    if (!stopped && list && list->getPicDataH()) {
        const auto types = typesOf(mApplInfo);
        // Held to the end of this block, since record and the trim pointer refer into the list's
        // own data. It is released before finish(), which may show an alert.
        platform::ListoraLock lock(list);
        platform::PicData* records = list->getPicDataH();
        const int count = list->numOfItems();
        // Skips unchecked and invalid records within the same tick. With records 0 and 3 checked
        // out of 5, the first tick takes 0, the second skips to 3, and the third reaches 5 and
        // ends the run.
        while (mCurIndex < count && (!records[mCurIndex].checked || !records[mCurIndex].isValid()))
            ++mCurIndex;
        if (mCurIndex >= count) {
            passed = true;
        } else {
            const int index = mCurIndex++;
            platform::PicData& record = records[index];
            platform::FSSpec prepared;
            bool handled = false;
            switch (gMFPGlobal.MediaMode) {
            case kMediaDocument:
            case kMediaFilm: {
                const platform::TrimRatio* trim =
                    platform::Listora::isRetouchImage(index, records, 0) ? &record.trimRect : nullptr;
                const QString name = m_services.sendFileName(record.fileSpec, &types);
                m_services.sheetFileStart(name, QString());
                handled = true;
                if (!m_services.setupSendFile(record.fileSpec, prepared, trim, record.quarterTurns, record.mirrorH != 0,
                        record.mirrorV != 0, &types))
                    stopped = true;
                break;
            }
            case kMediaMemoryCard: {
                const QString path = list->path(index);
                if (path.isEmpty() || !QFileInfo::exists(path))
                    break; // nothing handed on this tick
                const platform::FSSpec source = platform::FSSpec::fromPath(path);
                prepared.parent = source.parent;
                // Only the last extension is cut off, so a display name of IMG.01.JPG asks for
                // IMG.01; without a display name the file's own name is used.
                prepared.name = QFileInfo(record.displayName.isEmpty() ? path : record.displayName)
                                    .completeBaseName()
                                    .toStdString();
                const QString name = m_services.sendFileName4(source, prepared);
                m_services.sheetFileStart(name, QString());
                handled = true;
                if (!m_services.setupSendFile4(source, prepared))
                    stopped = true;
                break;
            }
            case kMediaDisk: {
                const QString path = list->path(index);
                if (path.isEmpty() || !QFileInfo::exists(path))
                    break;
                // Disk pictures are handed over as they are: the original path goes into the list
                // and no setup call is made.
                prepared = platform::FSSpec::fromPath(path);
                m_services.sheetFileStart(QFileInfo(path).fileName(), QString());
                handled = true;
                break;
            }
            default: break;
            }
            if (handled && !stopped) {
                mFsHandle.push_back(prepared);
                if (!m_services.sheetFileEnd())
                    stopped = true;
            }
        }
    } else if (!stopped) {
        passed = true;
    }
    mNowSending = false;
    if (stopped || passed)
        finish(stopped);
}

void mfpLaunchAPPController::mStartFromPushScan(std::function<void()> selector,
    const std::vector<platform::FSSpec>& srcFSSpecBuf, int numFiles, const platform::ApplInfo& applInfo,
    int appControlType)
{
    reset();
    mPushScan = true;
    mPicView = nullptr;
    mCallBackSelector = std::move(selector);
    // A negative numFiles counts as 0 and one that is too large is cut to the buffer: 5 files with
    // numFiles 3 give 3, with 9 give 5, with -1 none.
    const std::size_t count = std::min<std::size_t>(srcFSSpecBuf.size(), std::size_t(std::max(numFiles, 0)));
    mSrcFSSpecBuf.assign(srcFSSpecBuf.begin(), srcFSSpecBuf.begin() + std::ptrdiff_t(count));
    mAppControlType = appControlType;
    mApplInfo = applInfo;
    if (mSrcFSSpecBuf.empty() || appControlType < 0 || appControlType > kHandOffShowSaved) {
        // The selector runs from the event loop after this method has returned, so the caller gets
        // its answer in the same order as from a full run; destroying the controller first cancels
        // it.
        QTimer::singleShot(0, this, [this] { callBack(); });
        return;
    }
    // Kind 6 prepares no files and so opens no sheet; it waits one tick and then shows the folder.
    if (appControlType != kHandOffShowSaved) {
        if (m_services.sheetStart)
            m_services.sheetStart(int(mSrcFSSpecBuf.size()));
        mDisplayedProgress = true;
    }
    m_timer.start(gPushScanTick);
}

// One page: its name and folder on the sheet, then the file in the kind of
// the device-button operation. False when the run stops (failure or cancel).
bool mfpLaunchAPPController::prepareNextPushScanPage()
{
    const int page = mCurIndex++;
    QString folder;
    const QString name = m_services.pushScanFileName(folder);
    m_services.sheetFileStart(name, folder);
    // Made current before the file is prepared, so that the setup call runs with this page's Exif
    // data selected.
    if (m_services.setCurrentExif)
        m_services.setCurrentExif(page);
    platform::FSSpec prepared;
    if (!m_services.setupPushScanFile(mSrcFSSpecBuf[std::size_t(page)], prepared))
        return false;
    mFsHandle.push_back(prepared);
    return m_services.sheetFileEnd();
}

void mfpLaunchAPPController::mSendStdForPushScan()
{
    // An application that opens one file at a time gets the first page only.
    pushScanTick(mApplInfo.supportPluralFiles == 0);
}

void mfpLaunchAPPController::mSendToORVForPushScan()
{
    pushScanTick(false);
}

void mfpLaunchAPPController::pushScanTick(bool firstPageOnly)
{
    if (mNowSending)
        return;
    mNowSending = true;
    bool stopped = m_services.sheetContinue && !m_services.sheetContinue();
    bool passed = mCurIndex >= int(mSrcFSSpecBuf.size());
    if (!stopped && !passed) {
        stopped = !prepareNextPushScanPage();
        // Tested again after the page, so the run ends in the tick that prepares the last one: 3
        // pages take 3 ticks, or 1 when firstPageOnly is set.
        passed = firstPageOnly || mCurIndex >= int(mSrcFSSpecBuf.size());
    }
    mNowSending = false;
    if (stopped || passed)
        finish(stopped);
}

void mfpLaunchAPPController::mSendToORVForPushScanNoSave()
{
    m_timer.stop();
    if (mDisplayedProgress && m_services.sheetEnd)
        m_services.sheetEnd();
    mDisplayedProgress = false;
    const QString folder = m_savedFolder ? m_savedFolder() : QString();
    if (!folder.isEmpty() && m_showFolder)
        m_showFolder(folder);
    mFsHandle.clear();
    callBack();
}

// The callback comes last, when timer, sheet and file list are cleared, so a selector may start a
// new run at once without this one disturbing it.
void mfpLaunchAPPController::finish(bool stopped)
{
    m_timer.stop();
    if (mDisplayedProgress && m_services.sheetEnd)
        m_services.sheetEnd();
    mDisplayedProgress = false;
    if (!stopped && !mFsHandle.empty())
        sendCollected();
    mFsHandle.clear();
    if (mPushScan)
        callBack();
}

void mfpLaunchAPPController::sendCollected()
{
    // Kind 5 opens no application: its pages go into the history and the folder of the first one
    // is shown. front() is valid since finish() calls this only with a non-empty list.
    if (mPushScan && mAppControlType == kHandOffSaveThenShow) {
        for (const platform::FSSpec& file : mFsHandle)
            m_services.addHistory(file.qpath());
        if (m_showFolder)
            m_showFolder(QString::fromStdString(mFsHandle.front().parent.string()));
        return;
    }
    platform::OSErr result = platform::noErr;
    const QString application = mApplInfo.spec.qpath();
    // The photo-printer route applies to push scans only, and kind 2 means the file manager only
    // in a browser run; a push scan of kind 2 goes to the application.
    if (mPushScan && m_services.isPhotoPrinter && m_services.isPhotoPrinter(application)) {
        QStringList paths;
        for (const platform::FSSpec& file : mFsHandle)
            paths << file.qpath();
        result = m_services.launchPhotoPrinter(paths);
    } else if (!mPushScan && mAppControlType == 2) {
        result = m_services.sendToFileManager(mFsHandle);
    } else {
        result = m_services.sendToApplication(mApplInfo, mFsHandle);
    }
    if (result != platform::noErr)
        mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR7_MSG_1"));
    // The files were prepared whatever the send answered, so they enter the history after a failed
    // send as well.
    for (const platform::FSSpec& file : mFsHandle)
        m_services.addHistory(file.qpath());
}

void mfpLaunchAPPController::callBack()
{
    // Emptied before the call, so the selector runs at most once and can store a new one by
    // starting another run.
    if (auto selector = std::exchange(mCallBackSelector, nullptr))
        selector();
}

} // namespace core
