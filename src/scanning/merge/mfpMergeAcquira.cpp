/*
 * Runs one scanning pass for the stitch window and reports back to the controller that opened it.
 * Scanner calls go to the opener's hooks where they are set and otherwise to the program's scanner
 * object. scan() opens the scanner and starts the pass, and setFileSpec records a page with its
 * image ID. A pass ends either through postScanCompleteNotification or through
 * mAfterLaunchingRaxel, and both close the scanner before posting. addScanImageSpec and
 * sendScanResult hand the finished stitch to the opener.
 */
#include "scanning/merge/mfpMergeAcquira.h"

#include "core/alerts/Alerts.h"
#include "core/settings/MFPGlobal.h"
#include "platform/acquira/CAcquira.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ingesta/NSImageImporter.h"

#include <QWidget>
#include <exception>

namespace scanning::merge {

const QString MFPMergeScanCompleteNotification = QStringLiteral("MFPMergeScanComplete");
const QString MFPMergeCloseScannerNotification = QStringLiteral("MFPMergeCloseScanner");

// An empty key means that no alert is shown. For a scan event error the text depends on the
// detail, so a null or other detail gives no key.
QString PassFailureAlertKey(int code, const std::int32_t* detail)
{
    switch (code) {
    case platform::kScanResultFailed: return QStringLiteral("IDS_ERROR12_MSG_2");
    case platform::kScanResultNoDevice: return QStringLiteral("IDS_ERROR2_MSG_1");
    case platform::ScanEventError:
        if (detail && *detail == platform::kScanDetailPaperJam)
            return QStringLiteral("IDS_ERROR12_MSG_4");
        if (detail && *detail == platform::kScanDetailCoverOpen)
            return QStringLiteral("IDS_ERROR12_MSG_5");
        return {};
    default: return {};
    }
}

mfpMergeAcquira::mfpMergeAcquira(QObject* parent)
    : QObject(parent)
{
}

void mfpMergeAcquira::setAppMainWindow(QWidget* window)
{
    _appMainWindow = window;
}

QWidget* mfpMergeAcquira::appMainWindow() const
{
    return _appMainWindow;
}

int mfpMergeAcquira::openScanner()
{
    if (_picViewBookController.openScanner)
        return _picViewBookController.openScanner(0);
    if (!core::gMFPGlobal.scanner)
        return platform::kScanResultNoDevice;
    return core::gMFPGlobal.scanner->OpenScanner(0);
}

platform::OSErr mfpMergeAcquira::startPass()
{
    // The fallback scanner gets the same callback and context, so the pass reports to the opener
    // either way.
    const MergeOpener& opener = _picViewBookController;
    if (opener.scan)
        return opener.scan(opener.scanCallback, opener.scanContext);
    if (!core::gMFPGlobal.scanner)
        return platform::kScanResultNoDevice;
    return core::gMFPGlobal.scanner->Scan(opener.scanCallback, opener.scanContext);
}

void mfpMergeAcquira::closeScanner()
{
    // With neither a hook nor a scanner object this does nothing, so failure paths may call it
    // even when opening found no device.
    if (_picViewBookController.closeScanner)
        _picViewBookController.closeScanner();
    else if (core::gMFPGlobal.scanner)
        core::gMFPGlobal.scanner->CloseScanner();
}

void mfpMergeAcquira::scan()
{
    // Only a page of this pass may become the half.
    _fsSpec = {};
    _imageID = 0;
    int opened = 0;
    try {
        opened = openScanner();
    } catch (const std::exception&) {
        // An exception while opening becomes an ordinary failure code, so it takes the same path
        // as a refused open.
        opened = platform::kScanResultFailed;
    }
    if (opened != 0) {
        mAfterLaunchingRaxel(opened, nullptr);
        return;
    }
    const auto started = std::int16_t(startPass());
    // A pass that did not start is finished here, with no detail to pick a more exact alert.
    if (started != 0)
        mAfterLaunchingRaxel(started, nullptr);
}

void mfpMergeAcquira::setFileSpec(const platform::FSSpec& page, int imageID)
{
    _fsSpec = page;
    _imageID = imageID;
}

void mfpMergeAcquira::postScanCompleteNotification()
{
    // The scanner is closed before either notification goes out, and the close notification
    // precedes the completion one; observers may depend on that order.
    closeScanner();
    postScannerCloseNotification();
    platform::NotificationCenter::defaultCenter().post(MFPMergeScanCompleteNotification, this);
}

void mfpMergeAcquira::postScannerCloseNotification()
{
    platform::NotificationCenter::defaultCenter().post(MFPMergeCloseScannerNotification, this);
}

void mfpMergeAcquira::mAfterLaunchingRaxel(int code, const std::int32_t* detail)
{
    // An unknown code skips only the alert; the scanner is still closed and the notification still
    // posted.
    if (const QString key = PassFailureAlertKey(code, detail); !key.isEmpty())
        core::mfp_Alert_StdOkAlert_ResStr(0, key);
    closeScanner();
    postScannerCloseNotification();
}

platform::OSErr mfpMergeAcquira::addScanImageSpec(const platform::FSSpec& spec, int imageID)
{
    // Without a hook the page is not even read, and the call counts as a success.
    if (!_picViewBookController.setScannedImage)
        return platform::noErr;
    QImage page;
    // A read error goes back to the caller before the opener has been given anything.
    if (const platform::OSErr read = platform::NSImageImporter::getNSImagePhotoFromFSSpec(spec, page))
        return read;
    const QImage image = platform::NSImageImporter::scaleDownImageWithQuality(page, kHandOverLimit);
    // Drops this reference to the full-size page before the opener runs, to keep memory use down.
    page = QImage();
    // The picture is a local variable, so the pointer is valid only during this call.
    _picViewBookController.setScannedImage(&image, imageID, spec);
    return platform::noErr;
}

void mfpMergeAcquira::sendScanResult(bool finished)
{
    if (_picViewBookController.afterLaunchingRaxel)
        _picViewBookController.afterLaunchingRaxel(finished ? 0 : 1);
}

} // namespace scanning::merge
