/*
 * Wraps a scanner so that the calls made on it can be read back later. Each override first appends
 * its name and numeric arguments to m_calls through record() and then forwards to the inner
 * scanner. Without an inner scanner the setters end there, and the calls that return something
 * answer from the preset fields or with noErr. names() and argsOf() read the list without changing
 * it, so they can be used between passes.
 */
#include "scanning/action/ScanActionScanner.h"

namespace scanning::action {

std::vector<QString> RecordingScanActionScanner::names() const
{
    std::vector<QString> result;
    for (const auto& call : m_calls)
        result.push_back(call.name);
    return result;
}

// Repeated calls stay separate entries in call order, which shows a value sent twice: a
// SetCustomGamma of 1 and then 0 gives {{1}, {0}}. A call recorded without arguments adds an empty
// entry, so the size of the result is still the number of calls. A name that was not called gives
// an empty result.
std::vector<std::vector<double>> RecordingScanActionScanner::argsOf(const QString& name) const
{
    std::vector<std::vector<double>> result;
    for (const auto& call : m_calls) {
        if (call.name == name)
            result.push_back(call.args);
    }
    return result;
}

// Runs before the forwarding in each override. Calls that the inner scanner triggers while it
// works, such as a Cancel from the scan callback, therefore stand after the Scan that caused them.
// The list has no lock, so calls must not overlap on several threads.
void RecordingScanActionScanner::record(const char* name, std::vector<double> args)
{
    m_calls.push_back({QString::fromLatin1(name), std::move(args)});
}

void RecordingScanActionScanner::SetScanType(int scanType)
{
    record("SetScanType", {double(scanType)});
    if (m_inner)
        m_inner->SetScanType(scanType);
}
void RecordingScanActionScanner::SetManuscriptType(int documentType)
{
    record("SetManuscriptType", {double(documentType)});
    if (m_inner)
        m_inner->SetManuscriptType(documentType);
}
void RecordingScanActionScanner::SetAutoMode(int value)
{
    record("SetAutoMode", {double(value)});
    if (m_inner)
        m_inner->SetAutoMode(value);
}
// The byte is stored as its number, so 1 is recorded as 1.0 and not as a character.
void RecordingScanActionScanner::SetDuplex(unsigned char duplex)
{
    record("SetDuplex", {double(duplex)});
    if (m_inner)
        m_inner->SetDuplex(duplex);
}
void RecordingScanActionScanner::SetOrientation(int orientation)
{
    record("SetOrientation", {double(orientation)});
    if (m_inner)
        m_inner->SetOrientation(orientation);
}
void RecordingScanActionScanner::SetRotateRearImage(int rotation)
{
    record("SetRotateRearImage", {double(rotation)});
    if (m_inner)
        m_inner->SetRotateRearImage(rotation);
}
void RecordingScanActionScanner::SetResolution(int dpi)
{
    record("SetResolution", {double(dpi)});
    if (m_inner)
        m_inner->SetResolution(dpi);
}
void RecordingScanActionScanner::SetMoire(int value)
{
    record("SetMoire", {double(value)});
    if (m_inner)
        m_inner->SetMoire(value);
}
void RecordingScanActionScanner::SetOutline(int value)
{
    record("SetOutline", {double(value)});
    if (m_inner)
        m_inner->SetOutline(value);
}
void RecordingScanActionScanner::SetPreview(int value)
{
    record("SetPreview", {double(value)});
    if (m_inner)
        m_inner->SetPreview(value);
}
void RecordingScanActionScanner::SetPullPush(int value)
{
    record("SetPullPush", {double(value)});
    if (m_inner)
        m_inner->SetPullPush(value);
}
void RecordingScanActionScanner::SetColorMode(int colour)
{
    record("SetColorMode", {double(colour)});
    if (m_inner)
        m_inner->SetColorMode(colour);
}
void RecordingScanActionScanner::SetBrightness(int value)
{
    record("SetBrightness", {double(value)});
    if (m_inner)
        m_inner->SetBrightness(value);
}
void RecordingScanActionScanner::SetThreshold(int value)
{
    record("SetThreshold", {double(value)});
    if (m_inner)
        m_inner->SetThreshold(value);
}
void RecordingScanActionScanner::SetCalibration(int value)
{
    record("SetCalibration", {double(value)});
    if (m_inner)
        m_inner->SetCalibration(value);
}
void RecordingScanActionScanner::SetCUBS(int value)
{
    record("SetCUBS", {double(value)});
    if (m_inner)
        m_inner->SetCUBS(value);
}
void RecordingScanActionScanner::SetCustomGamma(int value)
{
    record("SetCustomGamma", {double(value)});
    if (m_inner)
        m_inner->SetCustomGamma(value);
}
void RecordingScanActionScanner::SetSTAD(int value)
{
    record("SetSTAD", {double(value)});
    if (m_inner)
        m_inner->SetSTAD(value);
}
void RecordingScanActionScanner::SetJpegQuality(int level)
{
    record("SetJpegQuality", {double(level)});
    if (m_inner)
        m_inner->SetJpegQuality(level);
}
void RecordingScanActionScanner::SetDriverName(const platform::Str255& name)
{
    record("SetDriverName");
    if (m_inner)
        m_inner->SetDriverName(name);
}
// Neither the prefix nor the folder is recorded, as the argument list holds numbers; a test can
// see that the call was made and at which place in the order.
platform::OSErr RecordingScanActionScanner::SetSavedFileInfo(
    const platform::Str255& prefix, const platform::FSSpec* folder)
{
    record("SetSavedFileInfo");
    return m_inner ? m_inner->SetSavedFileInfo(prefix, folder) : platform::noErr;
}
void RecordingScanActionScanner::SetSize(int sizeCode, const platform::Rect* custom)
{
    // The rectangle is reduced to a flag for whether one was given: size code 5 with a null
    // pointer is recorded as {5, 0}.
    record("SetSize", {double(sizeCode), custom ? 1.0 : 0.0});
    if (m_inner)
        m_inner->SetSize(sizeCode, custom);
}
void RecordingScanActionScanner::SetCustomRect(float left, float top, float right, float bottom)
{
    // The floats widen to double unchanged, so an expected value must be a float too: 29.7f does
    // not equal the double 29.7.
    record("SetCustomRect", {left, top, right, bottom});
    if (m_inner)
        m_inner->SetCustomRect(left, top, right, bottom);
}
int RecordingScanActionScanner::OpenScanner(int highSpeedCrop)
{
    record("OpenScanner", {double(highSpeedCrop)});
    return m_inner ? m_inner->OpenScanner(highSpeedCrop) : openResult;
}
platform::OSErr RecordingScanActionScanner::Scan(platform::ScanCallbackProc callback, void* context)
{
    record("Scan");
    // Without an inner scanner the callback is not run: no pages arrive and the preset result
    // comes back at once. ScanWithUI answers with the same field.
    return m_inner ? m_inner->Scan(callback, context) : scanResult;
}
platform::OSErr RecordingScanActionScanner::ScanWithUI(platform::ScanCallbackProc callback, void* context)
{
    record("ScanWithUI");
    return m_inner ? m_inner->ScanWithUI(callback, context) : scanResult;
}
void RecordingScanActionScanner::CloseScanner()
{
    record("CloseScanner");
    if (m_inner)
        m_inner->CloseScanner();
}
void RecordingScanActionScanner::Cancel()
{
    record("Cancel");
    if (m_inner)
        m_inner->Cancel();
}
void RecordingScanActionScanner::AddRXSTemporaryFileAtFSSpec(const platform::FSSpec* page)
{
    // The page pointer goes to the inner scanner but leaves no trace in the record.
    record("AddRXSTemporaryFileAtFSSpec");
    if (m_inner)
        m_inner->AddRXSTemporaryFileAtFSSpec(page);
}
platform::OSErr RecordingScanActionScanner::GetLightPath(int* path)
{
    record("GetLightPath");
    // The inner scanner fills in the path and its error is passed on. Without one the preset
    // lightPath is written through the pointer, which therefore must not be null.
    if (m_inner)
        return m_inner->GetLightPath(path);
    *path = lightPath;
    return platform::noErr;
}

} // namespace scanning::action
