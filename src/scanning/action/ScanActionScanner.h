#pragma once

#include "platform/acquira/ScanEvents.h"
#include "platform/classic/FileRef.h"
#include "platform/classic/PascalString.h"
#include "platform/classic/Rect.h"
#include "platform/classic/ResultCodes.h"

#include <QString>
#include <vector>

namespace platform {
class CAcquira;
}

namespace scanning::action {

// What a scan action asks of the scanner object. The scanner's own setters
// are plain members; this seam lets a run be driven by the real scanner or
// by a stand-in that records the order of the calls.
class ScanActionScanner {
public:
    virtual ~ScanActionScanner() = default;

    virtual void SetDriverName(const platform::Str255& name) = 0;
    virtual platform::OSErr SetSavedFileInfo(const platform::Str255& prefix, const platform::FSSpec* folder) = 0;
    virtual void SetScanType(int scanType) = 0;
    virtual void SetManuscriptType(int documentType) = 0;
    virtual void SetAutoMode(int value) = 0;
    virtual void SetSize(int sizeCode, const platform::Rect* custom) = 0;
    virtual void SetCustomRect(float left, float top, float right, float bottom) = 0;
    virtual void SetDuplex(unsigned char duplex) = 0;
    virtual void SetOrientation(int orientation) = 0;
    virtual void SetRotateRearImage(int rotation) = 0;
    virtual void SetResolution(int dpi) = 0;
    virtual void SetMoire(int value) = 0;
    virtual void SetOutline(int value) = 0;
    virtual void SetPreview(int value) = 0;
    virtual void SetPullPush(int value) = 0;
    virtual void SetColorMode(int colour) = 0;
    virtual void SetBrightness(int value) = 0;
    virtual void SetThreshold(int value) = 0;
    virtual void SetCalibration(int value) = 0;
    virtual void SetCUBS(int value) = 0;
    virtual void SetCustomGamma(int value) = 0;
    virtual void SetSTAD(int value) = 0;
    virtual void SetJpegQuality(int level) = 0;

    virtual int OpenScanner(int highSpeedCrop) = 0;
    virtual platform::OSErr Scan(platform::ScanCallbackProc callback, void* context) = 0;
    virtual platform::OSErr ScanWithUI(platform::ScanCallbackProc callback, void* context) = 0;
    virtual void CloseScanner() = 0;
    virtual void Cancel() = 0;
    virtual void AddRXSTemporaryFileAtFSSpec(const platform::FSSpec* page) = 0;
    virtual platform::OSErr GetLightPath(int* lightPath) = 0;
};

// The program's scanner object behind the seam.
class AcquiraScanActionScanner final : public ScanActionScanner {
public:
    explicit AcquiraScanActionScanner(platform::CAcquira& scanner)
        : m_scanner(scanner)
    {
    }

    void SetDriverName(const platform::Str255& name) override;
    platform::OSErr SetSavedFileInfo(const platform::Str255& prefix, const platform::FSSpec* folder) override;
    void SetScanType(int scanType) override;
    void SetManuscriptType(int documentType) override;
    void SetAutoMode(int value) override;
    void SetSize(int sizeCode, const platform::Rect* custom) override;
    void SetCustomRect(float left, float top, float right, float bottom) override;
    void SetDuplex(unsigned char duplex) override;
    void SetOrientation(int orientation) override;
    void SetRotateRearImage(int rotation) override;
    void SetResolution(int dpi) override;
    void SetMoire(int value) override;
    void SetOutline(int value) override;
    void SetPreview(int value) override;
    void SetPullPush(int value) override;
    void SetColorMode(int colour) override;
    void SetBrightness(int value) override;
    void SetThreshold(int value) override;
    void SetCalibration(int value) override;
    void SetCUBS(int value) override;
    void SetCustomGamma(int value) override;
    void SetSTAD(int value) override;
    void SetJpegQuality(int level) override;
    int OpenScanner(int highSpeedCrop) override;
    platform::OSErr Scan(platform::ScanCallbackProc callback, void* context) override;
    platform::OSErr ScanWithUI(platform::ScanCallbackProc callback, void* context) override;
    void CloseScanner() override;
    void Cancel() override;
    void AddRXSTemporaryFileAtFSSpec(const platform::FSSpec* page) override;
    platform::OSErr GetLightPath(int* lightPath) override;

private:
    platform::CAcquira& m_scanner;
};

// One call through the seam: the setter's name and its arguments as numbers.
struct ScannerCall {
    QString name;
    std::vector<double> args;

    friend bool operator==(const ScannerCall&, const ScannerCall&) = default;
};

// Records every call in order and passes it on to `inner` when one is given
// (without one, opening and scanning answer the values set below).
class RecordingScanActionScanner final : public ScanActionScanner {
public:
    explicit RecordingScanActionScanner(ScanActionScanner* inner = nullptr)
        : m_inner(inner)
    {
    }

    const std::vector<ScannerCall>& calls() const { return m_calls; }
    // The names of the calls in order.
    std::vector<QString> names() const;
    // The arguments of the calls named `name`, in order.
    std::vector<std::vector<double>> argsOf(const QString& name) const;
    void clear() { m_calls.clear(); }

    // Answers used without an inner scanner.
    int openResult = 0;
    platform::OSErr scanResult = 0;
    int lightPath = 0;

    void SetDriverName(const platform::Str255& name) override;
    platform::OSErr SetSavedFileInfo(const platform::Str255& prefix, const platform::FSSpec* folder) override;
    void SetScanType(int scanType) override;
    void SetManuscriptType(int documentType) override;
    void SetAutoMode(int value) override;
    void SetSize(int sizeCode, const platform::Rect* custom) override;
    void SetCustomRect(float left, float top, float right, float bottom) override;
    void SetDuplex(unsigned char duplex) override;
    void SetOrientation(int orientation) override;
    void SetRotateRearImage(int rotation) override;
    void SetResolution(int dpi) override;
    void SetMoire(int value) override;
    void SetOutline(int value) override;
    void SetPreview(int value) override;
    void SetPullPush(int value) override;
    void SetColorMode(int colour) override;
    void SetBrightness(int value) override;
    void SetThreshold(int value) override;
    void SetCalibration(int value) override;
    void SetCUBS(int value) override;
    void SetCustomGamma(int value) override;
    void SetSTAD(int value) override;
    void SetJpegQuality(int level) override;
    int OpenScanner(int highSpeedCrop) override;
    platform::OSErr Scan(platform::ScanCallbackProc callback, void* context) override;
    platform::OSErr ScanWithUI(platform::ScanCallbackProc callback, void* context) override;
    void CloseScanner() override;
    void Cancel() override;
    void AddRXSTemporaryFileAtFSSpec(const platform::FSSpec* page) override;
    platform::OSErr GetLightPath(int* lightPath) override;

private:
    void record(const char* name, std::vector<double> args = {});

    ScanActionScanner* m_inner;
    std::vector<ScannerCall> m_calls;
};

} // namespace scanning::action
