/*
 * Reads a scan record and answers which file kinds a run may write, which one is current, which
 * application is named and how large a copy prints. The functions change nothing and keep no
 * state. Stored numbers are range-checked before they index a list or table, so a damaged record
 * leads to a default instead of a read out of bounds.
 */
#include "scanning/action/ScanActionKinds.h"

#include "platform/classic/FourCharCode.h"

namespace scanning::action {

using platform::FourCharCode;

int ValidSheetType(const core::ScanActionInfo& record)
{
    const int type = record.scanInfo.sheetType;
    return type >= 0 && type < core::kNumSheetTypes ? type : 0;
}

const core::ScanTypeInfo& CurrentTypeInfo(const core::ScanActionInfo& record)
{
    return record.scanInfo.typeInfo[static_cast<std::size_t>(ValidSheetType(record))];
}

// The three PDF kinds share one extension, and so does a number outside the enum, such as the -1
// of an unknown current kind.
const char* KindExtension(int kind)
{
    switch (kind) {
    case kKindJPEG: return ".jpg";
    case kKindTIFF: return ".tif";
    case kKindPICT: return ".pct";
    default: return ".pdf";
    }
}

namespace {

// The kind of a file-type code; -1 for codes a run never writes.
int KindOfCode(platform::OSType code, bool multiPageAllowed)
{
    if (code == FourCharCode("JPEG"))
        return kKindJPEG;
    if (code == FourCharCode("TIFF"))
        return kKindTIFF;
    if (code == FourCharCode("PICT"))
        return kKindPICT;
    if (code == FourCharCode("PDF "))
        return kKindPDF;
    // With a single page the code falls back to the PDF per page, so a record whose current code
    // is PDFM still gets a current kind.
    if (code == FourCharCode("PDFM"))
        return multiPageAllowed ? kKindMultiPDF : kKindPDF;
    if (code == FourCharCode("PDFA"))
        return kKindAppendPDF;
    return -1;
}

} // namespace

SupportFiles GetSupportFiles(const core::ScanActionInfo& record, const SupportFilesQuery& query)
{
    const core::ScanTypeInfo& type = CurrentTypeInfo(record);
    // One PDF of all pages needs at least two pages, and a push scan also needs document type 3.
    const bool multiPage = (query.oneClick || query.pushScanDocType == 3) && query.numPages > 1;
    SupportFiles result;
    for (const platform::OSType code : record.supportFileTypes) {
        if (code == FourCharCode("JPEG")) {
            bool offered = true;
            if (type.uiscan) {
                // The driver's dialog chose the colour, so the pages themselves are asked. One
                // page of 1 bit per pixel rules JPEG out and ends the loop; a page that cannot be
                // read does not.
                for (int page = 0; page < query.numPages && offered; ++page) {
                    const auto depth = query.pageDepth ? query.pageDepth(page) : std::nullopt;
                    offered = !(depth && *depth == 1);
                }
            } else {
                offered = type.color != 2;
            }
            if (offered)
                result.kinds.push_back(kKindJPEG);
            continue;
        }
        // Handled before KindOfCode, which would turn it into kKindPDF for one page and list that
        // kind twice beside a "PDF " entry.
        if (code == FourCharCode("PDFM")) {
            if (multiPage)
                result.kinds.push_back(kKindMultiPDF);
            continue;
        }
        const int kind = KindOfCode(code, multiPage);
        if (kind >= 0)
            result.kinds.push_back(kind);
    }
    const bool fromFeederEntry = !query.oneClick && (query.pushScanDocType == 3 || query.pushScanDocType == 4);
    const int index = fromFeederEntry ? record.curSpportFileID_ADF : record.curSpportFileID;
    // Looked up in the record's list, not in result.kinds, so the current kind may be one that is
    // not offered: with JPEG at the index and color 2, current is 0 while kinds has no 0.
    if (index >= 0 && index < static_cast<int>(record.supportFileTypes.size()))
        result.current = KindOfCode(record.supportFileTypes[static_cast<std::size_t>(index)], multiPage);
    return result;
}

namespace {

// Indexed by copyZoom 0 to 8, so the order must match the stored values; entry 4 is full size.
constexpr float kCopyZooms[] = {0.25f, 0.47f, 0.7f, 0.86f, 1.0f, 1.15f, 1.41f, 2.0f, 4.0f};
constexpr float kFitToPage = -1.0f;

} // namespace

// The creator code the record's current application names; 0 for none.
platform::OSType CurrentCreator(const core::ScanActionInfo& record)
{
    const int index = record.curApplicationID;
    if (index < 0 || index >= static_cast<int>(record.applicationList.size()))
        return 0;
    return record.applicationList[static_cast<std::size_t>(index)];
}

// Scale of a copy: 1.0 through the driver's dialog; film by its zoom; the
// automatic type by the light path; the others by the zoom table.
float CopyScale(const core::ScanActionInfo& record, int scanningType)
{
    const core::ScanTypeInfo& type = CurrentTypeInfo(record);
    if (type.uiscan)
        return 1.0f;
    const int sheetType = ValidSheetType(record);
    if (sheetType >= 2 && sheetType <= 4)
        return type.copyZoom == 1 ? 0.0f : kFitToPage;
    if (sheetType == 8)
        return scanningType != 0 ? 0.0f : 1.0f;
    if (type.copyZoom >= 0 && type.copyZoom <= 8)
        return kCopyZooms[type.copyZoom];
    if (type.copyZoom == 9)
        return kFitToPage;
    // The custom zoom is a percentage: 150 gives 1.5.
    if (type.copyZoom == 10)
        return static_cast<float>(record.scanInfo.copyZoomCustom) / 100.0f;
    return 1.0f;
}

} // namespace scanning::action
