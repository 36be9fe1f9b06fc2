/*
 * Sends the scanner its film settings from the current type of a ScanPref. Both senders look that
 * type up first and send nothing when there is none, then pass the driver name, scan type 2 and
 * the sheet type through one helper before their own setters.
 */
#include "scanning/modes/FilmScanSettings.h"

#include "scanning/action/ScanActionScanner.h"
#include "scanning/modes/BookScanSettings.h"

namespace scanning::modes {
namespace {

void sendFilmType(
    scanning::action::ScanActionScanner& scanner, const core::ScanPref& pref, const platform::Str255& driver)
{
    scanner.SetDriverName(driver);
    scanner.SetScanType(kFilmScanType);
    scanner.SetManuscriptType(pref.sheetType);
}

} // namespace

void SendFilmSetUpSettings(
    scanning::action::ScanActionScanner& scanner, const core::ScanPref& pref, const platform::Str255& driver)
{
    const core::ScanTypeInfo* type = CurrentScanType(pref);
    if (!type)
        return;
    sendFilmType(scanner, pref, driver);
    if (type->numSizes >= 0)
        scanner.SetSize(type->sheetSize, nullptr);
    SendSupportedPictureSettings(scanner, *type);
    // A count of 0 still passes: numPrevents 0 with prevent off sends gamma 0 and value 3, while
    // -1 sends neither.
    if (type->numPrevents >= 0 && !type->prevent) {
        scanner.SetCustomGamma(0);
        scanner.SetSTAD(3);
    }
    scanner.SetBrightness(0);
    scanner.SetThreshold(72);
    scanner.SetCalibration(0);
}

void SendFilmTypeSettings(
    scanning::action::ScanActionScanner& scanner, const core::ScanPref& pref, const platform::Str255& driver)
{
    const core::ScanTypeInfo* type = CurrentScanType(pref);
    if (!type)
        return;
    sendFilmType(scanner, pref, driver);
    scanner.SetSize(type->sheetSize, nullptr);
    scanner.SetResolution(type->resolution);
    scanner.SetOutline(type->sharpness);
    scanner.SetPreview(type->preview);
}

QString FilmSizeKey(int sheetType)
{
    // The position is the sheet type, not the number in the key: type 2 gives IDS_FILM1_MSG_51 and
    // type 3 gives IDS_FILM1_MSG_50.
    static const char* const keys[] = {
        "IDS_FILM1_MSG_4", "IDS_FILM1_MSG_5", "IDS_FILM1_MSG_51", "IDS_FILM1_MSG_50", "IDS_FILM1_MSG_52"};
    return sheetType >= 0 && sheetType <= 4 ? QString::fromLatin1(keys[sheetType]) : QString();
}

} // namespace scanning::modes
