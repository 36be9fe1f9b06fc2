/*
 * Builds the tool tip of a task button from its stored task record. Copy, Photo and Print have
 * fixed texts; the other tasks fill a localized template with the scan settings, file name and
 * file kind, and some add an application name. The record is passed by value, so CheckFileType can
 * correct its file type for the text without touching the caller's record. That correction must
 * come before the file kind is read.
 */
#include "oneclick/TaskButtonToolTips.h"

#include "core/settings/Titles.h"
#include "oneclick/OneClickCodes.h"
#include "platform/classic/FourCharCode.h"
#include "platform/foundation/StringTable.h"

#include <algorithm>
#include <array>

namespace oneclick {
namespace {

using platform::FourCharCode;

// Only the first three slots of `supportFileTypes` are considered when a file type is checked.
constexpr int kCheckedFileTypes = 3;
constexpr int kTextSheetType = 5;

QString lookup(const char* key)
{
    return platform::LocalizedString(key);
}

// The result points into `record` and is valid only as long as that record lives. A sheet type
// outside the table gives null.
const core::ScanTypeInfo* currentType(const core::ScanActionInfo& record)
{
    const int type = record.scanInfo.sheetType;
    return type >= 0 && type < core::kNumSheetTypes ? &record.scanInfo.typeInfo[std::size_t(type)] : nullptr;
}

platform::OSType currentFileType(const core::ScanActionInfo& record)
{
    const int id = record.curSpportFileID;
    // An index outside the table gives 0, for which FileTypeLabel returns an empty text.
    return id >= 0 && id < core::kNumSupportFiles ? record.supportFileTypes[std::size_t(id)] : 0;
}

} // namespace

QString SheetTypeLabel(int sheetType)
{
    static const char* const kKeys[] = {"IDS_SCAN1_MSG_6", "IDS_SCAN1_MSG_4", "IDS_SCAN1_MSG_7", "IDS_SCAN1_MSG_5",
        "IDS_SCAN1_MSG_80", "IDS_SCAN1_MSG_8", "IDS_ADF1_MSG_50", "IDS_ADF1_MSG_40", "IDS_ADF1_MSG_60"};
    return sheetType >= 0 && sheetType < int(std::size(kKeys)) ? lookup(kKeys[sheetType]) : QString();
}

// Reads the same sheet type number as SheetTypeLabel but with film wording, and has texts for 0 to
// 4 only.
QString FilmTypeLabel(int sheetType)
{
    static const char* const kKeys[] = {
        "IDS_FILM1_MSG_4", "IDS_FILM1_MSG_5", "IDS_FILM1_MSG_51", "IDS_FILM1_MSG_50", "IDS_FILM1_MSG_52"};
    return sheetType >= 0 && sheetType < int(std::size(kKeys)) ? lookup(kKeys[sheetType]) : QString();
}

QString FileTypeLabel(platform::OSType type)
{
    if (type == FourCharCode("JPEG"))
        return lookup("IDS_DLG6_MSG_2");
    if (type == FourCharCode("TIFF"))
        return lookup("IDS_KEEP1_MSG_10");
    if (type == FourCharCode("PICT"))
        return lookup("IDS_KEEP1_MSG_14");
    if (type == FourCharCode("PDF "))
        return lookup("IDS_KEEP1_MSG_11");
    if (type == FourCharCode("PDFM"))
        return lookup("IDS_KEEP1_MSG_12");
    return {};
}

// Keeps the current file type if it is among the permitted ones, and otherwise switches to the
// first of them. Example: slots JPEG, TIFF, PICT with slot 0 current, sheet type 5 and an empty
// `allowed`. JPEG is dropped, TIFF heads the list, and the current slot becomes 1.
void CheckFileType(core::ScanActionInfo& record, const std::vector<platform::OSType>& allowed)
{
    const auto own = record.supportFileTypes.begin();
    std::vector<platform::OSType> list =
        allowed.empty() ? std::vector<platform::OSType>(own, own + kCheckedFileTypes) : allowed;
    // Only shortens the list. A shorter one keeps its length, so no zero entries are added.
    list.resize(std::min<std::size_t>(list.size(), kCheckedFileTypes));
    // Zero entries stand for no type and must not become the first choice.
    std::erase(list, platform::OSType(0));
    if (record.scanInfo.sheetType == kTextSheetType)
        std::erase(list, FourCharCode("JPEG"));
    // With nothing left to choose from, the record stays as it is.
    if (list.empty() || std::ranges::find(list, currentFileType(record)) != list.end())
        return;
    const auto found = std::find(own, own + kCheckedFileTypes, list.front());
    // The distance from the start is the slot number. If the record does not hold the wanted type
    // in these slots, its current slot is kept.
    if (found != own + kCheckedFileTypes)
        record.curSpportFileID = std::int16_t(found - own);
}

// Gives the same kinds as OneClickKindForButton, but with -1 instead of an empty optional for
// other codes.
int ToolTipRecordForTag(int tag)
{
    switch (tag) {
    case kCodeSave: return kKindSave;
    case kCodePDF: return kKindPDF;
    case kCodeMail: return kKindMail;
    case kCodeOCR: return kKindOCR;
    case kCodeFilm: return kKindFilm;
    case kCodeCustom: return kKindCustom;
    case kCodeCopy: return kKindCopy;
    case kCodePhoto1: return kKindPhoto1;
    case kCodePhoto2: return kKindPhoto2;
    case kCodePrint: return kKindPrint;
    default: return -1;
    }
}

QString TaskButtonToolTip(int tag, core::ScanActionInfo record, const ToolTipApplications& applications)
{
    // These tips do not depend on the record, so they return before it is examined.
    switch (tag) {
    case kCodeCopy: return lookup("IDS_ORVEX_MSG_25");
    case kCodePhoto1:
    case kCodePhoto2: return lookup("IDS_ORVEX_MSG_27");
    case kCodePrint: return lookup("IDS_ORVEX_MSG_26");
    default: break;
    }
    if (ToolTipRecordForTag(tag) < 0)
        return {};
    // A film task keeps its current file type, even when its sheet type number is the one that
    // excludes JPEG elsewhere.
    if (tag != kCodeFilm)
        CheckFileType(record);
    // Null for an unknown sheet type; size and resolution are then left empty and the tip is still
    // built.
    const core::ScanTypeInfo* type = currentType(record);
    const QString size = type ? core::mfp_Util_MakeScanSizeTitle(
                                    type->sheetSize, type->sheetSizeCustom, std::uint8_t(type->customScanSize_filler))
                              : QString();
    const QString resolution = type ? core::mfp_Util_MakeResolutionTitle(type->resolution) : QString();
    const QString name = record.fileName.toQString();
    const QString fileKind = FileTypeLabel(currentFileType(record));
    const QString sheet = SheetTypeLabel(record.scanInfo.sheetType);
    switch (tag) {
    // All values go into one arg() call, which replaces the markers in a single pass. With chained
    // calls, a file name containing %1 would itself be taken for a marker.
    case kCodeSave: return lookup("IDS_MAINTAB3_MSG_9").arg(sheet, size, resolution, name, fileKind);
    case kCodePDF: return lookup("IDS_MAINTAB3_MSG_10").arg(sheet, size, resolution, name, fileKind);
    case kCodeMail:
        return lookup("IDS_MAINTAB3_MSG_11").arg(sheet, size, resolution, name, fileKind, applications.mail);
    case kCodeOCR: return lookup("IDS_MAINTAB3_MSG_12").arg(sheet, size, resolution, name, fileKind, applications.ocr);
    case kCodeFilm:
        // The film text has no scan size, so the resolution is its second value and not the third;
        // a translation must number its markers accordingly.
        return lookup("IDS_MAINTAB3_MSG_13").arg(FilmTypeLabel(record.scanInfo.sheetType), resolution, name, fileKind);
    case kCodeCustom:
        return lookup("IDS_MAINTAB3_MSG_14").arg(sheet, size, resolution, name, fileKind, applications.custom);
    default: return {};
    }
}

} // namespace oneclick
