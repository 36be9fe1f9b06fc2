#pragma once

#include "scanning/ScannerSeam.h"

#include <QString>
#include <vector>

namespace scanning::action {

// A scan action drives the scanner through the scanners' shared seam. The
// two names stay for the code that still uses them.
using ScanActionScanner = scanning::ScanRunScanner;
using AcquiraScanActionScanner = scanning::AcquiraScanner;

// One call through the seam: the setter's name and its arguments as numbers.
struct ScannerCall {
    QString name;
    std::vector<double> args;

    friend bool operator==(const ScannerCall&, const ScannerCall&) = default;
};

// Records every call in order and passes it on to `inner` when one is given
// (without one, opening and scanning answer the values set below).
class RecordingScanActionScanner final : public scanning::ScanRunScanner {
public:
    explicit RecordingScanActionScanner(scanning::ScanRunScanner* inner = nullptr)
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

    scanning::ScanRunScanner* m_inner;
    std::vector<ScannerCall> m_calls;
};

} // namespace scanning::action
