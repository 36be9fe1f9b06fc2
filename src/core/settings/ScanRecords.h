/*
 * Plain value records for the scan settings of one printer, nested from the printer down to the
 * document type. A printer record holds a ScanPref for each browser scan type, a table of
 * device-button actions and a row of one-click actions; each action carries a ScanPref of its own,
 * and each ScanPref one ScanTypeInfo per document type. The arrays have fixed sizes and sit inside
 * the records, so copying a printer record copies the whole tree. Equality is defaulted at each
 * level, so a new field takes part in comparisons without further work.
 */
#pragma once

#include "platform/classic/FileRef.h"
#include "platform/classic/FourCharCode.h"
#include "platform/classic/PascalString.h"
#include "platform/classic/Rect.h"
#include "platform/setora/ModelDescription.h"

#include <array>
#include <cstdint>

namespace core {

// The records hold what the printer database's lists can answer.
inline constexpr int kNumSheetTypes = platform::ModelDescription::kMaxTypes; // document types 0 to 8
// These sizes follow the limits of the printer database, so changing a limit there also resizes
// the arrays in the records below.
inline constexpr int kNumSupportFiles = platform::ModelDescription::kMaxFileCodes;
inline constexpr int kNumApplications = platform::ModelDescription::kMaxApplications;
inline constexpr int kNumBrowserScanTypes = 4;
inline constexpr int kNumPushTypes = 3;
// The numbering 4 × group + kind fills 0 to 11 and film takes 12, so 13 to 15 are slots that this
// scheme does not use.
inline constexpr int kNumPushOperations = 16;
inline constexpr int kFilmPushOperation = 12;
inline constexpr int kNumOneClickKinds = 12;
inline constexpr int kLastSheetSize = 22; // the custom rectangle

inline constexpr platform::OSType kPrinterPrefSignature = platform::FourCharCode("S405");

// Settings of one document type. Each list-valued setting carries the count
// of its list in the printer database: below 0 not supported, 1 fixed, more
// a choice.
struct ScanTypeInfo {
    std::uint8_t enable = 0;
    std::int32_t numSizes = 0;
    std::int32_t sheetSize = 0;
    // For example, right 2100 and bottom 2970 stand for 210.0 by 297.0 mm.
    platform::Rect sheetSizeCustom; // tenths of a millimetre
    std::int32_t customScanSize_filler = 0; // unit of the custom size
    float customScanSize_MiniWidth = 0;
    float customScanSize_MiniHeight = 0;
    float customScanSize_MaxWidth = 0;
    float customScanSize_MaxHeight = 0;
    std::int32_t numResolusions = 0;
    std::int32_t resolution = 0;
    std::int32_t numMoires = 0;
    std::uint8_t moire = 0;
    std::int32_t numSharpness = 0;
    std::uint8_t sharpness = 0;
    std::int32_t numPreviews = 0;
    std::uint8_t preview = 0;
    // nowADFAuto and nowMerge each come with a size count and size code of their own, so a choice
    // made for one of them does not overwrite sheetSize.
    std::uint8_t nowADFAuto = 0;
    std::int32_t numSizes_ADFAuto = 0;
    std::int32_t sheetSize_ADFAuto = 0;
    std::uint8_t nowMerge = 0;
    std::int32_t numSizes_Merge = 0;
    std::int32_t sheetSize_Merge = 0;
    std::int32_t numDirectionDetections = 0;
    std::uint8_t directionDetection = 0;
    std::int32_t numTiltCorrections = 0;
    std::uint8_t tiltCorrection = 0;
    std::int32_t regCode = 0;
    std::int32_t feederDirection = 0;
    std::int32_t bindDirection = 0;
    std::int32_t numColors = 0;
    std::int32_t color = 0;
    std::int32_t numPrevents = 0;
    std::uint8_t prevent = 0;
    std::int32_t numShadows = 0;
    std::uint8_t shadow = 0;
    std::int32_t brightness = 0;
    std::int32_t threshold = 0;
    std::int32_t copyZoom = 0;
    std::uint8_t uiscan = 0;
    std::int32_t filmType = 0;

    // The float limits are compared exactly, and a NaN in one of them would make a record unequal
    // even to itself.
    friend bool operator==(const ScanTypeInfo&, const ScanTypeInfo&) = default;
};

// The scan settings of one scan type, operation or task.
struct ScanPref {
    std::uint8_t enable = 0;
    std::int32_t numTypes = 0;
    std::int32_t sheetType = 0;
    std::int32_t copyZoomCustom = 0;
    // Indexed by document type, 0 to 8. operator[] does not check its range, so an index from
    // outside has to be checked first.
    std::array<ScanTypeInfo, kNumSheetTypes> typeInfo {};

    friend bool operator==(const ScanPref&, const ScanPref&) = default;
};

// One device-button operation or one-click task.
struct ScanActionInfo {
    std::uint8_t enable = 0;
    std::uint8_t autoSave = 0;
    std::uint8_t makeTodayDir = 0;
    platform::FSSpec folderSpec;
    platform::FSSpec addSrcFileSpec;
    platform::FSSpec launchAppSpec;
    std::array<platform::OSType, kNumSupportFiles> supportFileTypes {};
    std::int16_t curSpportFileID = 0;
    std::int16_t curSpportFileID_ADF = 0;
    platform::Str255 fileName;
    std::array<platform::OSType, kNumApplications> applicationList {};
    std::int16_t curApplicationID = 0;
    std::uint8_t changeSendFileSize = 0;
    std::int16_t sendMailFileSize = 0;
    std::int16_t pdfRegCode = 0;
    std::uint8_t pdfSearchable = 0;
    std::int16_t pdfQuality = 0;
    std::int16_t pdfCorrection = 0;
    std::int16_t jpegQuality = 0;
    // A full set of its own, so editing an action leaves the printer's scanPrefs alone.
    ScanPref scanInfo;

    friend bool operator==(const ScanActionInfo&, const ScanActionInfo&) = default;
};

// Device-button settings: operation = 4 × group + kind (group 0 flatbed,
// 1 and 2 feeder; kind 0 save, 1 PDF, 2 mail, 3 application), 12 film.
struct PushScanPref {
    std::uint8_t highSpeedCrop = 0;
    std::int32_t numHighSpeedCrops = 0;
    std::array<std::uint8_t, kNumPushTypes> pushScanEnable {};
    std::array<std::int32_t, kNumPushTypes> curPushScanOperationID {};
    // The first index is the push type, as in the two arrays above; the second is the operation.
    // Mail from feeder group 2 is 4 × 2 + 2 = 10.
    std::array<std::array<ScanActionInfo, kNumPushOperations>, kNumPushTypes> pushScanInfo {};

    friend bool operator==(const PushScanPref&, const PushScanPref&) = default;
};

// The stored settings of one printer.
struct PrinterPrefRecord {
    // Starts as 0 and not as kPrinterPrefSignature, so a default-made record does not carry the
    // signature until someone sets it.
    platform::OSType signature = 0;
    std::uint8_t valid = 0;
    platform::Str255 printerName;
    platform::Str255 modelName;
    platform::Str255 dbFileName;
    std::array<ScanPref, kNumBrowserScanTypes> scanPrefs {};
    platform::Str255 dsName;
    PushScanPref pushScanPref;
    std::uint8_t isNetwork = 0;
    platform::Str255 macAddress;
    // With these 12 actions, the 3 × 16 button actions and the 4 browser types, one record holds
    // 64 ScanPrefs and so 576 ScanTypeInfos. Pass it by reference where a copy is not needed.
    std::array<ScanActionInfo, kNumOneClickKinds> oneClickInfo {};
    platform::FSSpec oneClickLaunchAppSpec;

    friend bool operator==(const PrinterPrefRecord&, const PrinterPrefRecord&) = default;
};

} // namespace core
