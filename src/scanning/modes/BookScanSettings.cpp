/*
 * Translates the stored settings of the current document type into setter calls on the scanner
 * object. Both senders first check the type index, then send driver, mode and type, then size,
 * feeder options and picture settings. SendSetUpSettings skips what the capability counts rule out
 * and leaves the record alone, whereas SendPopUpSettings ignores those counts and may mark the
 * record as a stitch type.
 */
#include "scanning/modes/BookScanSettings.h"

#include "scanning/ScanRules.h"
#include "scanning/action/ScanActionScanner.h"

namespace scanning::modes {

const core::ScanTypeInfo* CurrentScanType(const core::ScanPref& pref)
{
    if (pref.sheetType < 0 || pref.sheetType >= core::kNumSheetTypes || pref.sheetType > 8)
        return nullptr;
    return &pref.typeInfo[std::size_t(pref.sheetType)];
}

// Type 5 is the only one that depends on the caller: 1 from the pop-up, 4 from the set-up. Callers
// must test for -1 before sending.
int StadOfSheetType(int sheetType, bool fromPopUp)
{
    switch (sheetType) {
    case 1:
    case 3: return 3;
    case 5: return fromPopUp ? 1 : 4;
    case 0:
    case 2:
    case 4:
    case 6:
    case 7:
    case 8: return 1;
    default: return -1;
    }
}

namespace {

void sendCustomRect(scanning::action::ScanActionScanner& scanner, const core::ScanTypeInfo& type)
{
    const platform::Rect& r = type.sheetSizeCustom;
    // The record holds ten times the value sent, so a stored 215 goes out as 21.5; dividing by a
    // float keeps the fraction.
    scanner.SetCustomRect(r.left / 10.0f, r.top / 10.0f, r.right / 10.0f, r.bottom / 10.0f);
}

void sendFeeder(scanning::action::ScanActionScanner& scanner, const core::ScanTypeInfo& type)
{
    scanner.SetDuplex(type.nowADFAuto);
    scanner.SetOrientation(type.feederDirection != 0 ? 3 : 0);
    // The rear side is turned only when duplex is on and bindDirection is 0. Otherwise 0 is sent
    // explicitly, so an earlier value does not linger.
    scanner.SetRotateRearImage(type.nowADFAuto && type.bindDirection == 0 ? 2 : 0);
}

void sendHead(scanning::action::ScanActionScanner& scanner, int mode, int sheetType, const platform::Str255& driver)
{
    scanner.SetDriverName(driver);
    scanner.SetScanType(mode);
    scanner.SetManuscriptType(sheetType);
}

} // namespace

void SendSupportedPictureSettings(scanning::action::ScanActionScanner& scanner, const core::ScanTypeInfo& type)
{
    if (type.numResolusions >= 0)
        scanner.SetResolution(type.resolution);
    if (type.numMoires >= 0)
        scanner.SetMoire(type.moire);
    if (type.numSharpness >= 0)
        scanner.SetOutline(type.sharpness);
    if (type.numPreviews >= 0)
        scanner.SetPreview(type.preview);
}

void SendSetUpSettings(
    scanning::action::ScanActionScanner& scanner, const core::ScanPref& pref, int mode, const platform::Str255& driver)
{
    const core::ScanTypeInfo* type = CurrentScanType(pref);
    if (!type)
        return;
    sendHead(scanner, mode, pref.sheetType, driver);
    // Automatic duplex has its own size and count, and sends no custom rectangle. If that count is
    // negative no size is sent at all; the ordinary size is not used instead.
    if (mode != 0 && type->nowADFAuto) {
        if (type->numSizes_ADFAuto >= 0)
            scanner.SetSize(type->sheetSize_ADFAuto, nullptr);
    } else if (type->numSizes >= 0) {
        scanner.SetSize(type->sheetSize, &type->sheetSizeCustom);
        sendCustomRect(scanner, *type);
    }
    if (mode == 1)
        sendFeeder(scanner, *type);
    SendSupportedPictureSettings(scanner, *type);
    if (type->numPrevents >= 0) {
        scanner.SetCustomGamma(type->sheetSize > 1 ? 1 : type->prevent);
        // `prevent` takes precedence over the document type: type 5 sends 2 with it and 4 without
        // it.
        const int stad = type->prevent ? 2 : StadOfSheetType(pref.sheetType, false);
        if (stad >= 0)
            scanner.SetSTAD(stad);
    }
    if (type->numShadows >= 0)
        scanner.SetCUBS(type->shadow);
    // These three are constants, sent whatever the capability counts say.
    scanner.SetBrightness(0);
    scanner.SetThreshold(72);
    scanner.SetCalibration(0);
}

void SendPopUpSettings(
    scanning::action::ScanActionScanner& scanner, core::ScanPref& pref, int mode, const platform::Str255& driver)
{
    if (!CurrentScanType(pref))
        return;
    // CurrentScanType returns a const pointer, so once it has vouched for the index the entry is
    // fetched again as writable for the nowMerge change below.
    core::ScanTypeInfo& type = pref.typeInfo[std::size_t(pref.sheetType)];
    sendHead(scanner, mode, pref.sheetType, driver);
    int size = type.sheetSize;
    if (mode == 0 && type.nowMerge) {
        size = type.sheetSize_Merge;
    } else if (mode == 1 && type.nowADFAuto) {
        size = type.sheetSize_ADFAuto;
    } else if (IsStitchSize(size)) {
        // This changes the caller's record: a later flatbed call with it takes the first branch
        // and sends sheetSize_Merge.
        type.nowMerge = 1;
    }
    scanner.SetSize(size, &type.sheetSizeCustom);
    sendCustomRect(scanner, type);
    if (mode == 1)
        sendFeeder(scanner, type);
    scanner.SetResolution(type.resolution);
    scanner.SetMoire(type.moire);
    scanner.SetOutline(type.sharpness);
    scanner.SetPreview(type.preview);
    scanner.SetCUBS(type.shadow);
    if (type.prevent) {
        scanner.SetCustomGamma(1);
        scanner.SetSTAD(2);
    } else {
        scanner.SetCustomGamma(type.sheetSize > 1 ? 1 : 0);
        const int stad = StadOfSheetType(pref.sheetType, true);
        if (stad >= 0)
            scanner.SetSTAD(stad);
    }
}

} // namespace scanning::modes
