// Scanning through the scanner driver's own dialog, and the size check of
// the files it scanned before they are saved.
#include "app/AppController.h"
#include "core/alerts/Alerts.h"
#include "core/settings/MFPGlobal.h"
#include "pictureview/mfpPicViewManage.h"
#include "platform/acquira/CAcquira.h"
#include "platform/acquira/ScanEvents.h"
#include "platform/foundation/StringTable.h"
#include "platform/ingesta/CIngesta.h"
#include "platform/setora/ModelDescription.h"
#include "preferences/mfpApplPrefDelegate.h"
#include "scanning/modes/mfpPicViewControlScan.h"

namespace core {
namespace {

constexpr int kNoScanner = 3;
constexpr int kScanFailed = 2;
constexpr std::int32_t kDetailPaperJam = 7;
constexpr std::int32_t kDetailCoverOpen = 16;
constexpr std::int32_t kDetailHeld = 17;
constexpr int kPictKind = 2;
constexpr int kPdfKind = 3;
constexpr int kPdfMultiKind = 4;
constexpr std::int32_t kPictMaxWidth = 4095;
constexpr std::int32_t kPdfMaxWidth = 10500;

// Runs before OpenScanner and again before the CloseScanner in mAfterLaunchingRaxel, so both calls
// use the name that the current model description gives.
void useDatabaseDriverName(platform::CAcquira& scanner)
{
    platform::Str255 name;
    if (gMFPGlobal.modelDesc)
        gMFPGlobal.modelDesc->getTwainDSName(0, name);
    scanner.SetDriverName(name);
}

// The scanning mode whose panel the browser shows (or showed last): its
// grid and strip take the pages. Other modes have no handling of scans.
scanning::modes::mfpPicViewControlScan* currentScanMode()
{
    // The cast gives null when the current view controller is of another kind, so callers must
    // test the result.
    return dynamic_cast<scanning::modes::mfpPicViewControlScan*>(
        pictureview::mfpPicViewManage::shared().mGetCurrentViewController());
}

} // namespace

void mfpAppDelegate::mLanchRaxel()
{
    mClearScanedFilesBuffer();
    // mAfterLaunchingRaxel returns at once while this flag is set; a leftover true would make it
    // ignore the end of the new scan.
    mNowBusy = false;
    mWaitForDevices();
    // Without a valid address the scan ends here whatever the user answers; agreeing just opens
    // the scanner selector first.
    if (!m_printerSettings.mCheckMACAddress()) {
        if (mfp_Alert_CustomOkCabcelAlert_NSStr(1, platform::LocalizedString("IDS_ERROR22_MSG_1"), {},
                platform::LocalizedString("IDS_ERROR22_MSG_2"), platform::LocalizedString("IDS_ERROR22_MSG_3")))
            preferencesWindow().mAct_LaunchScannerSelector();
        return;
    }
    platform::CAcquira* scanner = gMFPGlobal.scanner;
    if (!scanner)
        return;
    useDatabaseDriverName(*scanner);
    if (const int opened = scanner->OpenScanner(0); opened != 0) {
        if (opened == kNoScanner)
            mfp_Alert_StdOkAlert_ResStr(0, QStringLiteral("IDS_ERROR2_MSG_1"));
        scanner->CloseScanner();
        return;
    }
    // Set before ScanWithUI because the callback can end the scan inside that call and clear the
    // flag, which is tested below.
    m_nowScanning = true;
    m_driverScanPagesShown = 0;
    Q_EMIT driverScanOpened();
    if (const platform::OSErr result = scanner->ScanWithUI(&mfpAppDelegate::ScanCallback, this);
        result != platform::noErr) {
        mAfterLaunchingRaxel(result, nullptr);
        m_nowScanning = false;
        return;
    }
    // A dialog cancelled at once may have ended the scan already.
    if (!m_nowScanning)
        return;
    // mAfterLaunchingRaxel turns both of these back. Done after the scan had already ended, they
    // would leave the menu disabled with no later event to enable it.
    mSetMainMenuEnable(false);
    Q_EMIT driverScanRunning(true);
}

// The scanning mode sees the event first and its return value becomes the answer, 0 if there is no
// such mode. The delegate's own handling follows and does not change the answer.
int mfpAppDelegate::ScanCallback(int imageID, int event, void* data, void* context)
{
    auto* self = static_cast<mfpAppDelegate*>(context);
    if (!self)
        return 0;
    int answer = 0;
    scanning::modes::mfpPicViewControlScan* mode = currentScanMode();
    if (mode) {
        if (const platform::ScanCallbackProc modeCallback = mode->mGetCallbackFunc())
            answer = modeCallback(imageID, event, data, mode);
    }
    switch (event) {
    case platform::ScanEventPageSaved:
        if (data && gMFPGlobal.scanner)
            gMFPGlobal.scanner->AddRXSTemporaryFileAtFSSpec(static_cast<const platform::FSSpec*>(data));
        // The main menu may hide the window the pages go to: its first page brings it forward.
        if (mode && self->m_driverScanPagesShown++ == 0)
            Q_EMIT self->driverScanFirstPageSaved();
        break;
    case platform::ScanEventDone: self->mAfterLaunchingRaxel(0, nullptr); break;
    case platform::ScanEventCancelled:
    case platform::ScanEventError:
    case platform::ScanEventNoPaper: {
        // The detail of an error travels with the event.
        const auto* detail = event == platform::ScanEventError ? static_cast<const std::int32_t*>(data) : nullptr;
        self->mAfterLaunchingRaxel(event, detail);
        break;
    }
    default: break;
    }
    return answer;
}

// The code is either the result of ScanWithUI or the number of the event that ended the scan, with
// 0 for a normal end. The first matching branch picks the alert; closing and re-enabling follow in
// all cases.
void mfpAppDelegate::mAfterLaunchingRaxel(int code, const std::int32_t* detail)
{
    // A call made while an earlier one is still at work is dropped, so nested ends do not close
    // the scanner twice.
    if (mNowBusy)
        return;
    mNowBusy = true;
    if (code == kNoScanner)
        mfp_Alert_StdOkAlert_ResStr(0, QStringLiteral("IDS_ERROR2_MSG_1"));
    else if (code == kScanFailed)
        mfp_Alert_StdOkAlert_ResStr(0, QStringLiteral("IDS_ERROR12_MSG_2"));
    else if (const platform::OSErr written = platform::ScanWriteError(code, detail); written != platform::noErr)
        mfp_Alert_ForWriteFile(written); // a page could not be written
    else if (code == platform::ScanEventError && detail) {
        if (*detail == kDetailCoverOpen)
            mfp_Alert_StdOkAlert_ResStr(0, QStringLiteral("IDS_ERROR12_MSG_5"));
        else if (*detail == kDetailHeld)
            mfp_Alert_StdOkAlert_ResStr(0, QStringLiteral("IDS_ERROR12_MSG_7"));
        else if (*detail == kDetailPaperJam)
            mfp_Alert_StdOkAlert_ResStr(0, QStringLiteral("IDS_ERROR12_MSG_4"));
    }
    if (platform::CAcquira* scanner = gMFPGlobal.scanner) {
        useDatabaseDriverName(*scanner);
        scanner->CloseScanner();
    }
    m_nowScanning = false;
    mSetMainMenuEnable(true);
    Q_EMIT driverScanRunning(false);
    // Released last, so that calls arriving during the alerts, the close or the signal are still
    // turned away.
    mNowBusy = false;
}

void mfpAppDelegate::mSetScanedFilesBuffer(const std::vector<platform::FSSpec>& files, int numFiles)
{
    // A negative numFiles is raised to 0 before the cast, which would otherwise make it huge. With
    // 5 files and numFiles 3 the first 3 are kept, if kMaxScanedFiles allows; with -1 the buffer
    // ends up empty.
    const std::size_t count =
        std::min({files.size(), std::size_t(std::max(numFiles, 0)), std::size_t(kMaxScanedFiles)});
    mLRX_ScanedFilesBuffer.assign(files.begin(), files.begin() + std::ptrdiff_t(count));
}

// Returns true when saving may go on. The first file that is too wide raises an alert over the
// dialog and stops the check; an empty buffer passes.
bool mfpAppDelegate::mLaunchRaxelCheckImage(int fileKind, QWidget* dialog)
{
    const bool pict = fileKind == kPictKind;
    const bool pdf = fileKind == kPdfKind || fileKind == kPdfMultiKind;
    if (!pict && !pdf)
        return true;
    for (const platform::FSSpec& file : mLRX_ScanedFilesBuffer) {
        platform::PixelRect rect;
        // A file whose size cannot be read is passed over and does not block saving.
        if (platform::CIngesta::GetFileInfoFromFSSpec(file, &rect, nullptr, nullptr) != platform::noErr)
            continue;
        // The limit itself is allowed: a width of 4095 passes and 4096 is refused.
        if (pict && rect.right > kPictMaxWidth) {
            mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR13_MSG_2"), {}, dialog);
            return false;
        }
        if (pdf && rect.right > kPdfMaxWidth) {
            mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR4_MSG_4"), {}, dialog);
            return false;
        }
    }
    return true;
}

} // namespace core
