/*
 * Holds the rules that tie size, resolution and document type to other settings.
 */
#include "scanning/ScanRules.h"

#include "core/settings/Titles.h"

namespace scanning {

// Leaving a stitch size clears nowMerge but does not bring back the corrections that were switched
// off.
void ApplyStitchRule(core::ScanTypeInfo& info, int sizeCode)
{
    info.nowMerge = IsStitchSize(sizeCode) ? 1 : 0;
    if (info.nowMerge) {
        info.directionDetection = 0;
        info.tiltCorrection = 0;
        info.shadow = 0;
    }
}

bool PictAllows(int sizeCode, int resolution)
{
    return core::mfp_Util_AvailableToSelectPictWithScan(sizeCode, resolution);
}

bool FilmPictAllows(int resolution)
{
    return resolution <= kFilmPictMaxResolution;
}

// Prevention wins over the type: type 2 gives 1 without it and 2 with it. Types 5 to 8 give 4.
int FlatbedSTAD(int sheetType, bool prevent)
{
    if (!IsSheetTypeInRange(sheetType))
        return -1;
    if (prevent)
        return 2;
    switch (sheetType) {
    case 0:
    case 2:
    case 4: return 1;
    case 1:
    case 3: return 3;
    default: return 4;
    }
}

} // namespace scanning
