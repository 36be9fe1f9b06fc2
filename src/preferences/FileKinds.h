#pragma once

#include "core/settings/ScanRecords.h"
#include "platform/classic/FourCharCode.h"

namespace preferences {

// Document types 3 and 6 keep their file kind in the feeder slot.
inline bool IsFeederSheetType(int sheetType)
{
    return sheetType == 3 || sheetType == 6;
}

// A stored document type outside the record's table counts as type 0.
inline int ValidSheetType(int sheetType)
{
    return sheetType >= 0 && sheetType < core::kNumSheetTypes ? sheetType : 0;
}

// The file kind of a code of `supportFileTypes` (0 JPEG, 1 TIFF, 2 PICT,
// 3 PDF, 4 multi-page PDF for the feeder types); -1 for other codes.
inline int FileKindOfCode(platform::OSType code, int sheetType)
{
    using platform::FourCharCode;
    if (code == FourCharCode("JPEG"))
        return 0;
    if (code == FourCharCode("TIFF"))
        return 1;
    if (code == FourCharCode("PICT"))
        return 2;
    if (code == FourCharCode("PDF "))
        return 3;
    if (code == FourCharCode("PDFM"))
        return IsFeederSheetType(sheetType) ? 4 : 3;
    return -1;
}

} // namespace preferences
