#pragma once

#include "platform/fundora/Region.h"
#include "platform/classic/Rect.h"

#include <QLocale>
#include <QString>
#include <cstdint>

// Titles of scan sizes and resolutions, dates of the date trees and the
// mapping between region codes and the document-language menu.
namespace core {

// The integer part, ".", then two (mode 1) or one truncated decimals.
QString mfp_Util_FloatValue2StringForScanSize(float value, int mode);
// Rounds half away from zero.
int mFToI(float value);
QString mfp_Util_MakeResolutionTitle(int resolution);
// The localised title of a size code; 22 is the custom rectangle; a null string above 22.
QString mfp_Util_MakeScanSizeTitle(int sizeCode, const platform::Rect& custom, std::uint8_t unitFlag);
QString mfp_Util_MakeCustomScanSizeTitle(const platform::Rect& custom, std::uint8_t unitFlag);
// False for the size and resolution pairs a picture may not be scanned with.
bool mfp_Util_AvailableToSelectPictWithScan(int sizeCode, int resolution);
// A date label from year, month and day texts (each may be null), in the
// user's date conventions.
QString mfp_Util_MakeDateString(
    const QString& year, const QString& month, const QString& day, const QLocale& locale = QLocale::system());
int mfp_Util_GetRegCodeIndexFromRegionCode(int regionCode, int systemRegion = platform::SystemRegionCode());
int mfp_Util_GetRegionCodeFromRegCodeIndex(int index, int systemRegion = platform::SystemRegionCode());

} // namespace core
