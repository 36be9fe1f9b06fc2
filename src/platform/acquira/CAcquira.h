#pragma once

#include "platform/classic/Rect.h"
#include "platform/acquira/ScanEvents.h"
#include "platform/classic/FileRef.h"
#include "platform/classic/PascalString.h"
#include "platform/classic/ResultCodes.h"

#include <memory>

namespace platform {

namespace acquira {
class ScanSession;
class ScanProgressWindow;
} // namespace acquira

// The scanner object: one instance from start-up to quit. A pass calls the
// setters, SetSavedFileInfo, OpenScanner, then Scan or ScanWithUI, and
// CloseScanner when the pass has ended. Everything is called on the GUI
// thread; the pages are read on a worker and the callback runs on the GUI
// thread, one event at a time, in order.
class CAcquira {
public:
    CAcquira();
    ~CAcquira();
    CAcquira(const CAcquira&) = delete;
    CAcquira& operator=(const CAcquira&) = delete;

    // The data-source name of the scan mode: the SANE device to open.
    void SetDriverName(const Str255& name);
    void SetScanType(int scanType); // 0 flatbed, 1 feeder, 2 film, 3 automatic
    void SetManuscriptType(int documentType);
    // A size code 0-22; with 22 the rectangle (tenths of a millimetre) when given.
    void SetSize(int sizeCode, const Rect* custom);
    // The custom rectangle in millimetres.
    void SetCustomRect(float left, float top, float right, float bottom);
    void SetDuplex(unsigned char duplex);
    void SetOrientation(int orientation);
    void SetRotateRearImage(int rotation);
    void SetResolution(int dpi);
    void SetMoire(int value);
    void SetOutline(int value);
    void SetPreview(int value);
    void SetCustomGamma(int value);
    void SetSTAD(int value);
    void SetCUBS(int value);
    void SetBrightness(int value);
    void SetThreshold(int value);
    void SetCalibration(int value);
    void SetColorMode(int colour); // 0 colour, 1 grey, 2 black and white
    void SetPullPush(int value);
    void SetJpegQuality(int level);
    void SetAutoMode(int value);

    // Page files go into `folder`, named from `prefix`.
    OSErr SetSavedFileInfo(const Str255& prefix, const FSSpec* folder);

    // 0 when open; else 1 busy, 2 failed, 3 no scanner.
    int OpenScanner(int highSpeedCrop);
    // 0: the pass runs and reports through `callback`; else it did not start.
    OSErr Scan(ScanCallbackProc callback, void* context);
    // The scanner's own settings dialog first, then as Scan.
    OSErr ScanWithUI(ScanCallbackProc callback, void* context);
    // Stops what is left of a pass, drops its undelivered events, closes the device.
    void CloseScanner();
    // Cancels the running pass (the progress window's Cancel).
    void Cancel();
    bool IsScanning() const;

    void AddRXSTemporaryFileAtFSSpec(const FSSpec* page);
    void ClearRXSTemproraryFolder();

    // Custom-size limits of a scan type in tenths of a millimetre.
    OSErr GetCustomMaxMinimum(int scanType, float* minWidth, float* minHeight, float* maxWidth, float* maxHeight);
    // Expected bytes of a scan of a document type, size, resolution (and custom rectangle).
    OSErr GetScanImageFileSize(int documentType, int sizeCode, int resolution, Rect custom, float* bytes);
    // 1 after a pass from a film source, else 0.
    OSErr GetLightPath(int* lightPath);

    acquira::ScanSession& session() { return *m_session; }

private:
    std::unique_ptr<acquira::ScanSession> m_session;
    std::unique_ptr<acquira::ScanProgressWindow> m_progress;
};

} // namespace platform
