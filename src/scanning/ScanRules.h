#pragma once

#include "core/settings/ScanRecords.h"
#include "platform/acquira/SheetSizes.h"

#include <cstdint>

// The rules between the settings of one scan-setting record.
namespace scanning {

inline constexpr int kSizeCustom = platform::acquira::kSheetSizeCustom;
inline constexpr int kLastSheetType = 8;
// An image estimated above this many bytes needs the user's consent while a
// page correction (tilt, text direction) is on.
inline constexpr double kCorrectionByteLimit = 52428800.0;
// Film resolutions above this cannot be kept in a picture file.
inline constexpr int kFilmPictMaxResolution = 4799;

inline bool IsStitchSize(int sizeCode)
{
    const platform::acquira::SheetSize* size = platform::acquira::FindSheetSize(sizeCode);
    return size && size->isStitch();
}
// The whole-area sizes have no shadow removal.
inline bool ShadowOffered(int sizeCode)
{
    const platform::acquira::SheetSize* size = platform::acquira::FindSheetSize(sizeCode);
    return sizeCode >= 0 && !(size && size->wholeArea);
}
// Feeder types scanned on both sides; automatic duplex is offered for them only.
inline bool IsTwoSidedType(int sheetType)
{
    return sheetType >= 6 && sheetType <= 8;
}
inline bool IsSheetTypeInRange(int sheetType)
{
    return sheetType >= 0 && sheetType <= kLastSheetType;
}
inline bool IsSheetSizeInRange(int sizeCode)
{
    return sizeCode >= 0 && sizeCode <= kSizeCustom;
}

// Sets nowMerge from the size: a stitch size turns it on and the page
// corrections (text direction, tilt, shadow removal) off.
void ApplyStitchRule(core::ScanTypeInfo& info, int sizeCode);

// Whether an estimated image size may be scanned with a page correction on
// without asking.
inline bool NeedsCorrectionConsent(double bytes)
{
    return bytes > kCorrectionByteLimit;
}

// Whether a size and resolution may be scanned into a picture file.
bool PictAllows(int sizeCode, int resolution);
bool FilmPictAllows(int resolution);

// The show-through (STAD) code of the flatbed: 2 with show-through
// prevention, else by document type; -1 for a type without one.
int FlatbedSTAD(int sheetType, bool prevent);

// The feeder's orientation and rear-image rotation.
inline int FeederOrientation(int feederDirection)
{
    return feederDirection != 0 ? 3 : 0;
}
inline int RearImageRotation(bool autoDuplex, int bindDirection)
{
    return autoDuplex && bindDirection == 0 ? 2 : 0;
}

} // namespace scanning
