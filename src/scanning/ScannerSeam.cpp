/*
 * Passes the calls of the settings dialogs and scan runs on to one scanner object, looked up
 * afresh for each call. Setters go through withScanner and vanish silently when there is no
 * scanner, while calls with a result answer paramErr. Capabilities take another path: the model
 * description names the device, the SANE library reads it, and the answer is kept for the life of
 * the process. Dialogs reach all this through DialogScanner, which prefers an installed scanner to
 * the built-in one.
 */
#include "scanning/ScannerSeam.h"

#include "core/settings/MFPGlobal.h"
#include "platform/acquira/CAcquira.h"
#include "platform/acquira/SaneLibrary.h"
#include "platform/setora/ModelDescription.h"

#include <map>
#include <string>

namespace scanning {

using core::gMFPGlobal;
using platform::OSErr;

namespace {

// A function-local static is built on first use, so installing works even during another file's
// static initialisation. It starts null, and the reference returned lets SetDialogScanner replace
// the pointer in place.
std::shared_ptr<ScanDialogScanner>& installedScanner()
{
    static std::shared_ptr<ScanDialogScanner> scanner;
    return scanner;
}

} // namespace

platform::CAcquira* AcquiraScanner::target() const
{
    // The given scanner is borrowed, not owned, so it must outlive this adapter.
    return m_scanner ? m_scanner : gMFPGlobal.scanner;
}

void AcquiraScanner::SetDriverName(const platform::Str255& name)
{
    // The lambda runs before withScanner returns, so capturing the arguments by reference holds
    // here and in the setters below.
    withScanner([&](platform::CAcquira& s) { s.SetDriverName(name); });
}
void AcquiraScanner::SetScanType(int scanType)
{
    withScanner([&](platform::CAcquira& s) { s.SetScanType(scanType); });
}
void AcquiraScanner::SetManuscriptType(int documentType)
{
    withScanner([&](platform::CAcquira& s) { s.SetManuscriptType(documentType); });
}
void AcquiraScanner::SetSize(int sizeCode, const platform::Rect* custom)
{
    // The pointer is handed on as it came, null included; no copy of the rectangle is made here.
    withScanner([&](platform::CAcquira& s) { s.SetSize(sizeCode, custom); });
}
void AcquiraScanner::SetDuplex(unsigned char duplex)
{
    withScanner([&](platform::CAcquira& s) { s.SetDuplex(duplex); });
}
void AcquiraScanner::SetOrientation(int orientation)
{
    withScanner([&](platform::CAcquira& s) { s.SetOrientation(orientation); });
}
void AcquiraScanner::SetRotateRearImage(int rotation)
{
    withScanner([&](platform::CAcquira& s) { s.SetRotateRearImage(rotation); });
}
void AcquiraScanner::SetResolution(int dpi)
{
    withScanner([&](platform::CAcquira& s) { s.SetResolution(dpi); });
}
void AcquiraScanner::SetMoire(int value)
{
    withScanner([&](platform::CAcquira& s) { s.SetMoire(value); });
}
void AcquiraScanner::SetOutline(int value)
{
    withScanner([&](platform::CAcquira& s) { s.SetOutline(value); });
}
void AcquiraScanner::SetPreview(int value)
{
    withScanner([&](platform::CAcquira& s) { s.SetPreview(value); });
}
void AcquiraScanner::SetCustomGamma(int value)
{
    withScanner([&](platform::CAcquira& s) { s.SetCustomGamma(value); });
}
void AcquiraScanner::SetSTAD(int value)
{
    withScanner([&](platform::CAcquira& s) { s.SetSTAD(value); });
}
void AcquiraScanner::SetCUBS(int value)
{
    withScanner([&](platform::CAcquira& s) { s.SetCUBS(value); });
}

OSErr AcquiraScanner::GetCustomMaxMinimum(
    int scanType, float* minWidth, float* minHeight, float* maxWidth, float* maxHeight)
{
    platform::CAcquira* scanner = target();
    // On this path the four outputs stay unwritten, so callers must check the result before
    // reading them.
    if (!scanner)
        return platform::paramErr;
    return scanner->GetCustomMaxMinimum(scanType, minWidth, minHeight, maxWidth, maxHeight);
}

OSErr AcquiraScanner::GetScanImageFileSize(
    int documentType, int sizeCode, int resolution, platform::Rect custom, float* bytes)
{
    platform::CAcquira* scanner = target();
    if (!scanner)
        return platform::paramErr;
    return scanner->GetScanImageFileSize(documentType, sizeCode, resolution, custom, bytes);
}

std::optional<platform::acquira::ScannerCapabilities> AcquiraScanner::capabilities(int scanType)
{
    // Read once per device: opening a device is slow, and what it can do does not change.
    static std::map<std::string, std::optional<platform::acquira::ScannerCapabilities>> known;
    platform::CAcquira* scanner = target();
    // This test comes before the lookup in `known`, so a scanning device gets nullopt even if its
    // answer is already stored. Having no scanner object does not stop the read; having no model
    // description does.
    if (!gMFPGlobal.modelDesc || (scanner && scanner->IsScanning()))
        return std::nullopt;
    platform::Str255 dsName;
    if (gMFPGlobal.modelDesc->getTwainDSName(scanType, dsName) != platform::noErr || dsName.empty())
        return std::nullopt;
    // The key is the device name, not the scan type: if two scan types name the same device, the
    // second is answered from the map without opening it again.
    const std::string device = dsName.utf8();
    if (auto found = known.find(device); found != known.end())
        return found->second;
    const platform::acquira::SaneLibrary sane;
    // Nothing is stored on this or the earlier nullopt returns, so a later call tries again.
    if (!sane.isReady())
        return std::nullopt;
    auto caps = platform::acquira::ReadCapabilities(device);
    known.emplace(device, caps);
    return caps;
}

platform::OSErr AcquiraScanner::SetSavedFileInfo(const platform::Str255& prefix, const platform::FSSpec* folder)
{
    platform::CAcquira* scanner = target();
    return scanner ? scanner->SetSavedFileInfo(prefix, folder) : platform::paramErr;
}
void AcquiraScanner::SetAutoMode(int value)
{
    withScanner([&](platform::CAcquira& s) { s.SetAutoMode(value); });
}
void AcquiraScanner::SetCustomRect(float left, float top, float right, float bottom)
{
    // Four floats in a row compile in any order; keep left, top, right, bottom.
    withScanner([&](platform::CAcquira& s) { s.SetCustomRect(left, top, right, bottom); });
}
void AcquiraScanner::SetPullPush(int value)
{
    withScanner([&](platform::CAcquira& s) { s.SetPullPush(value); });
}
void AcquiraScanner::SetColorMode(int colour)
{
    withScanner([&](platform::CAcquira& s) { s.SetColorMode(colour); });
}
void AcquiraScanner::SetBrightness(int value)
{
    withScanner([&](platform::CAcquira& s) { s.SetBrightness(value); });
}
void AcquiraScanner::SetThreshold(int value)
{
    withScanner([&](platform::CAcquira& s) { s.SetThreshold(value); });
}
void AcquiraScanner::SetCalibration(int value)
{
    withScanner([&](platform::CAcquira& s) { s.SetCalibration(value); });
}
void AcquiraScanner::SetJpegQuality(int level)
{
    withScanner([&](platform::CAcquira& s) { s.SetJpegQuality(level); });
}

int AcquiraScanner::OpenScanner(int highSpeedCrop)
{
    platform::CAcquira* scanner = target();
    return scanner ? scanner->OpenScanner(highSpeedCrop) : platform::paramErr;
}
OSErr AcquiraScanner::Scan(platform::ScanCallbackProc callback, void* context)
{
    platform::CAcquira* scanner = target();
    // Without a scanner the callback is not called, so a caller waiting for it must check the
    // result first.
    return scanner ? scanner->Scan(callback, context) : platform::paramErr;
}
OSErr AcquiraScanner::ScanWithUI(platform::ScanCallbackProc callback, void* context)
{
    platform::CAcquira* scanner = target();
    return scanner ? scanner->ScanWithUI(callback, context) : platform::paramErr;
}
void AcquiraScanner::CloseScanner()
{
    // With no scanner of its own, the adapter closes whichever one is global now, so
    // gMFPGlobal.scanner must not change between opening and closing.
    withScanner([](platform::CAcquira& s) { s.CloseScanner(); });
}
void AcquiraScanner::Cancel()
{
    withScanner([](platform::CAcquira& s) { s.Cancel(); });
}
void AcquiraScanner::AddRXSTemporaryFileAtFSSpec(const platform::FSSpec* page)
{
    withScanner([&](platform::CAcquira& s) { s.AddRXSTemporaryFileAtFSSpec(page); });
}
OSErr AcquiraScanner::GetLightPath(int* lightPath)
{
    platform::CAcquira* scanner = target();
    return scanner ? scanner->GetLightPath(lightPath) : platform::paramErr;
}

ScanDialogScanner& DialogScanner()
{
    static AcquiraScanner programScanner;
    // The reference lasts only as long as the installed scanner, so fetch it again after
    // SetDialogScanner rather than keeping it.
    if (auto& scanner = installedScanner())
        return *scanner;
    return programScanner;
}

void SetDialogScanner(std::shared_ptr<ScanDialogScanner> scanner)
{
    // The move drops the previous scanner, destroying it if nobody else shares it.
    installedScanner() = std::move(scanner);
}

} // namespace scanning
