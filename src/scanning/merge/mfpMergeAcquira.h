#pragma once

#include "platform/classic/FileRef.h"
#include "platform/classic/ResultCodes.h"
#include "scanning/merge/MergeOpener.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>

class QWidget;

namespace scanning::merge {

// Names of the stitch window's notifications, posted on the default
// notification centre with the mfpMergeAcquira as object.
extern const QString MFPMergeScanCompleteNotification; // a half has been scanned
extern const QString MFPMergeCloseScannerNotification; // the scanner was closed after a pass

// The stitch window's scanning object: scans one half at a time through the
// opener's scanner and callback, keeps the page the pass wrote, and hands the
// merged page and the end of the stitch back to the opener.
class mfpMergeAcquira : public QObject {
public:
    explicit mfpMergeAcquira(QObject* parent = nullptr);

    // Set by the opener before the first half.
    void setPicViewBookController(MergeOpener opener) { _picViewBookController = std::move(opener); }
    const MergeOpener& picViewBookController() const { return _picViewBookController; }
    void setCalledOneclick(bool called) { _calledOneclick = called; }
    bool getCalledOneclick() const { return _calledOneclick; }
    void setAppMainWindow(QWidget* window);
    QWidget* appMainWindow() const;

    // Opens the scanner and starts one pass; a pass that cannot start ends
    // at once through mAfterLaunchingRaxel.
    void scan();

    // From the opener's scan callback while a stitch is under way.
    void setFileSpec(const platform::FSSpec& page, int imageID);
    const platform::FSSpec& fileSpec() const { return _fsSpec; }
    int imageID() const { return _imageID; }
    // The end of a pass with its page: scanner closed, "MFPMergeCloseScanner", then "MFPMergeScanComplete".
    void postScanCompleteNotification();
    // Any other end of a pass.
    void postScannerCloseNotification();

    // A pass that could not start: its alert, the scanner closed, "MFPMergeCloseScanner".
    void mAfterLaunchingRaxel(int code, const std::int32_t* detail);

    // Hands the merged page to the opener: loaded, scaled down to 240
    // pixels. noErr when it was handed over (or there is no opener to take
    // it), else why it could not be loaded.
    platform::OSErr addScanImageSpec(const platform::FSSpec& spec, int imageID);
    // Ends the opener's run: finished (YES) or given up.
    void sendScanResult(bool finished);

    // Side of the picture handed over with the merged page.
    static constexpr double kHandOverLimit = 240;

private:
    int openScanner();
    platform::OSErr startPass();
    void closeScanner();

    platform::FSSpec _fsSpec;
    MergeOpener _picViewBookController;
    bool _calledOneclick = false;
    QPointer<QWidget> _appMainWindow;
    int _imageID = 0;
};

// The alert key of a pass that could not start; empty for none.
QString PassFailureAlertKey(int code, const std::int32_t* detail);

} // namespace scanning::merge
