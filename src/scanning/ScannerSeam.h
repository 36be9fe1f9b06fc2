#pragma once

#include "platform/acquira/ScanEvents.h"
#include "platform/acquira/ScannerCapabilities.h"
#include "platform/classic/FileRef.h"
#include "platform/classic/PascalString.h"
#include "platform/classic/Rect.h"
#include "platform/classic/ResultCodes.h"

#include <memory>
#include <optional>

namespace platform {
class CAcquira;
} // namespace platform

namespace scanning {

// The scanner setters the settings dialogs and the scan runs push their
// choices through. The scanner object keeps only the values of its next
// pass; this seam lets the order of the calls be seen as well.
class ScannerSetters {
public:
    virtual ~ScannerSetters() = default;
    virtual void SetDriverName(const platform::Str255& name) = 0;
    virtual void SetScanType(int scanType) = 0;
    virtual void SetManuscriptType(int documentType) = 0;
    virtual void SetSize(int sizeCode, const platform::Rect* custom) = 0;
    virtual void SetDuplex(unsigned char duplex) = 0;
    virtual void SetOrientation(int orientation) = 0;
    virtual void SetRotateRearImage(int rotation) = 0;
    virtual void SetResolution(int dpi) = 0;
    virtual void SetMoire(int value) = 0;
    virtual void SetOutline(int value) = 0;
    virtual void SetPreview(int value) = 0;
    virtual void SetCustomGamma(int value) = 0;
    virtual void SetSTAD(int value) = 0;
    virtual void SetCUBS(int value) = 0;
};

// What the dialogs ask the scanner.
class ScannerQueries {
public:
    virtual ~ScannerQueries() = default;
    // Custom-size limits of a scan type in tenths of a millimetre.
    virtual platform::OSErr GetCustomMaxMinimum(
        int scanType, float* minWidth, float* minHeight, float* maxWidth, float* maxHeight) = 0;
    virtual platform::OSErr GetScanImageFileSize(
        int documentType, int sizeCode, int resolution, platform::Rect custom, float* bytes) = 0;
    // What the device of a scan type can do; nullopt when it cannot be asked.
    virtual std::optional<platform::acquira::ScannerCapabilities> capabilities(int scanType) = 0;
};

// The rest of what a scan run sends before its pass, and the pass itself.
class ScannerPass {
public:
    virtual ~ScannerPass() = default;
    virtual platform::OSErr SetSavedFileInfo(const platform::Str255& prefix, const platform::FSSpec* folder) = 0;
    virtual void SetAutoMode(int value) = 0;
    virtual void SetCustomRect(float left, float top, float right, float bottom) = 0;
    virtual void SetPullPush(int value) = 0;
    virtual void SetColorMode(int colour) = 0;
    virtual void SetBrightness(int value) = 0;
    virtual void SetThreshold(int value) = 0;
    virtual void SetCalibration(int value) = 0;
    virtual void SetJpegQuality(int level) = 0;

    virtual int OpenScanner(int highSpeedCrop) = 0;
    virtual platform::OSErr Scan(platform::ScanCallbackProc callback, void* context) = 0;
    virtual platform::OSErr ScanWithUI(platform::ScanCallbackProc callback, void* context) = 0;
    virtual void CloseScanner() = 0;
    virtual void Cancel() = 0;
    virtual void AddRXSTemporaryFileAtFSSpec(const platform::FSSpec* page) = 0;
    virtual platform::OSErr GetLightPath(int* lightPath) = 0;
};

// What the settings dialogs use of the scanner.
class ScanDialogScanner : public virtual ScannerSetters, public ScannerQueries { };
// What a scan run (the scan action, the documents-and-photos mode) drives.
class ScanRunScanner : public virtual ScannerSetters, public ScannerPass { };

// A scanner object behind the seam: the one given, else the program's
// (gMFPGlobal.scanner) at each call. Without one the setters do nothing and
// the queries, the opening and the pass fail.
class AcquiraScanner final : public ScanDialogScanner, public ScanRunScanner {
public:
    AcquiraScanner() = default;
    explicit AcquiraScanner(platform::CAcquira& scanner)
        : m_scanner(&scanner)
    {
    }

    void SetDriverName(const platform::Str255& name) override;
    void SetScanType(int scanType) override;
    void SetManuscriptType(int documentType) override;
    void SetSize(int sizeCode, const platform::Rect* custom) override;
    void SetDuplex(unsigned char duplex) override;
    void SetOrientation(int orientation) override;
    void SetRotateRearImage(int rotation) override;
    void SetResolution(int dpi) override;
    void SetMoire(int value) override;
    void SetOutline(int value) override;
    void SetPreview(int value) override;
    void SetCustomGamma(int value) override;
    void SetSTAD(int value) override;
    void SetCUBS(int value) override;
    platform::OSErr GetCustomMaxMinimum(
        int scanType, float* minWidth, float* minHeight, float* maxWidth, float* maxHeight) override;
    platform::OSErr GetScanImageFileSize(
        int documentType, int sizeCode, int resolution, platform::Rect custom, float* bytes) override;
    std::optional<platform::acquira::ScannerCapabilities> capabilities(int scanType) override;
    platform::OSErr SetSavedFileInfo(const platform::Str255& prefix, const platform::FSSpec* folder) override;
    void SetAutoMode(int value) override;
    void SetCustomRect(float left, float top, float right, float bottom) override;
    void SetPullPush(int value) override;
    void SetColorMode(int colour) override;
    void SetBrightness(int value) override;
    void SetThreshold(int value) override;
    void SetCalibration(int value) override;
    void SetJpegQuality(int level) override;
    int OpenScanner(int highSpeedCrop) override;
    platform::OSErr Scan(platform::ScanCallbackProc callback, void* context) override;
    platform::OSErr ScanWithUI(platform::ScanCallbackProc callback, void* context) override;
    void CloseScanner() override;
    void Cancel() override;
    void AddRXSTemporaryFileAtFSSpec(const platform::FSSpec* page) override;
    platform::OSErr GetLightPath(int* lightPath) override;

private:
    // The scanner the calls go to; null when there is none.
    platform::CAcquira* target() const;
    template <typename Call> void withScanner(Call call) const
    {
        if (platform::CAcquira* scanner = target())
            call(*scanner);
    }

    platform::CAcquira* m_scanner = nullptr;
};

// The scanner the dialogs use (an AcquiraScanner until another is installed).
ScanDialogScanner& DialogScanner();
// Installs `scanner`; null restores the program's scanner.
void SetDialogScanner(std::shared_ptr<ScanDialogScanner> scanner);

} // namespace scanning
