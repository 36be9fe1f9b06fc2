#pragma once

#include "platform/acquira/ScannerCapabilities.h"
#include "platform/classic/PascalString.h"
#include "platform/classic/Rect.h"
#include "platform/classic/ResultCodes.h"

#include <memory>
#include <optional>

namespace platform {
class CAcquira;
} // namespace platform

namespace scanning {

// The scanner setters the settings dialogs push their choices through. The
// scanner object keeps only the values of its next pass; this seam lets the
// order of the calls be seen as well.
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

class ScanDialogScanner : public ScannerSetters, public ScannerQueries { };

// The scanner object of the program (gMFPGlobal.scanner) behind the seam;
// without one the setters do nothing and the queries fail.
class AcquiraScanner final : public ScanDialogScanner {
public:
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
};

// The scanner the dialogs use (an AcquiraScanner until another is installed).
ScanDialogScanner& DialogScanner();
// Installs `scanner`; null restores the program's scanner.
void SetDialogScanner(std::shared_ptr<ScanDialogScanner> scanner);

} // namespace scanning
