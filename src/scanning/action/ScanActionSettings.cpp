/*
 * Translates a scan record into setter calls on the scanner. SendScanTypeOfSheet sends the
 * document type and answers the feeder that goes with it; SendPassSettings sends size, colour and
 * image options for one pass, with the feeder type given in the pass deciding many of them.
 * Nothing is stored here, and the setters return nothing, so no call depends on an earlier answer.
 */
#include "scanning/action/ScanActionSettings.h"

#include "scanning/action/ScanActionKinds.h"
#include "scanning/action/ScanActionScanner.h"

namespace scanning::action {

namespace {

struct SheetScanType {
    int feederType;
    int scanType;
    int manuscriptType;
};

// Document types 0 to 7; type 8 (automatic) has no document type of its own.
constexpr SheetScanType kSheetScanTypes[] = {
    {kFeederFlatbed, 0, 0},
    {kFeederFlatbed, 0, 1},
    {kFeederFilm, 2, 1},
    {kFeederFilm, 2, 2},
    {kFeederFilm, 2, 0},
    {kFeederFlatbed, 0, 4},
    {kFeederADF, 1, 0},
    {kFeederADF, 1, 6},
};

bool SmallSize(const core::ScanTypeInfo& type)
{
    // The cast turns a negative size into a huge number, so just 0 and 1 count as small.
    return static_cast<unsigned>(type.sheetSize) <= 1;
}

} // namespace

int SendScanTypeOfSheet(scanning::ScanRunScanner& scanner, int sheetType, int operationID, int feederType)
{
    if (sheetType == 8) {
        scanner.SetScanType(3);
        scanner.SetAutoMode(operationID == kOperationCopy ? 2 : 1);
        return kFeederAuto;
    }
    // An unknown type sends nothing and hands the caller's feeder type back.
    if (sheetType < 0 || sheetType > 7)
        return feederType;
    const SheetScanType& entry = kSheetScanTypes[sheetType];
    scanner.SetScanType(entry.scanType);
    scanner.SetManuscriptType(entry.manuscriptType);
    // Turns off the mode that an earlier automatic pass may have set.
    scanner.SetAutoMode(0);
    return entry.feederType;
}

void SendPassSettings(scanning::ScanRunScanner& scanner, const core::ScanActionInfo& record, const PassSettings& pass)
{
    const int sheetType = ValidSheetType(record);
    const core::ScanTypeInfo& type = CurrentTypeInfo(record);
    const bool film = pass.feederType == kFeederFilm;

    if (pass.feederType == kFeederFlatbed && type.nowMerge) {
        scanner.SetSize(type.sheetSize_Merge, nullptr);
    } else if (pass.feederType != kFeederFlatbed && type.nowADFAuto) {
        // A negative count of sizes means no size is sent.
        if (type.numSizes_ADFAuto >= 0)
            scanner.SetSize(type.sheetSize_ADFAuto, nullptr);
    } else if (type.numSizes >= 0) {
        scanner.SetSize(type.sheetSize, nullptr);
        const platform::Rect& r = type.sheetSizeCustom;
        // The record holds tenths: 2100 is sent as 210.0.
        scanner.SetCustomRect(r.left / 10.0f, r.top / 10.0f, r.right / 10.0f, r.bottom / 10.0f);
    }

    if (pass.feederType == kFeederADF) {
        scanner.SetDuplex(type.nowADFAuto);
        scanner.SetOrientation(type.feederDirection != 0 ? 3 : 0);
        // The rear side is turned only when both sides are scanned and bindDirection is 0.
        scanner.SetRotateRearImage(type.nowADFAuto && type.bindDirection == 0 ? 2 : 0);
    }

    scanner.SetResolution(type.resolution);
    scanner.SetMoire(type.moire);
    scanner.SetOutline(pass.highSpeedCrop ? 1 : type.sharpness);
    scanner.SetPreview(type.preview);
    scanner.SetPullPush(pass.calledOneClick ? 2 : 1);
    // A push scan knows two modes, so any nonzero colour mode becomes 1.
    scanner.SetColorMode(pass.calledOneClick ? type.color : (pass.pushScanColorMode != 0 ? 1 : 0));
    scanner.SetBrightness(sheetType == 8 || film ? 0 : type.brightness);
    // Small sizes, the automatic type and film get the fixed 72 instead of the record's threshold.
    scanner.SetThreshold(!SmallSize(type) && sheetType != 8 && !film ? type.threshold : 72);
    scanner.SetCalibration(pass.operationID == kOperationCopy ? 1 : (pass.operationID == kOperationPrint ? 2 : 0));
    scanner.SetCUBS(pass.highSpeedCrop ? 0 : type.shadow);

    if (pass.highSpeedCrop && !film) {
        scanner.SetCustomGamma(type.prevent ? 1 : 0);
        // Types other than 0, 1 and 3 get no SetSTAD call in this branch.
        if (sheetType == 0 || sheetType == 3)
            scanner.SetSTAD(1);
        else if (sheetType == 1)
            scanner.SetSTAD(3);
    } else if (type.prevent) {
        scanner.SetCustomGamma(1);
        scanner.SetSTAD(2);
    } else if (film) {
        scanner.SetCustomGamma(0);
        scanner.SetSTAD(3);
    } else {
        // Type 1 with size 0 sends gamma 0 and STAD 3; type 5 with size 4 sends 1 and 1. Type 8
        // sends its gamma again below, so the order of the two calls matters.
        scanner.SetCustomGamma(SmallSize(type) ? 0 : 1);
        if (sheetType < 8) {
            const bool fullDocument = sheetType == 0 || sheetType >= 5;
            scanner.SetSTAD(fullDocument ? 1 : 3);
        } else if (pass.calledOneClick && pass.operationID == kOperationCopy) {
            scanner.SetCustomGamma(1);
            scanner.SetSTAD(1);
        } else {
            scanner.SetCustomGamma(0);
            scanner.SetSTAD(0);
        }
    }

    if (pass.highSpeedCrop) {
        int quality = 1;
        if (record.autoSave && pass.currentSaveKind == kKindJPEG) {
            // Reverses the record's scale: 0 becomes 3 and 2 becomes 1, while a value outside 0 to
            // 2 sends 0.
            constexpr int kLevels[] = {3, 2, 1};
            quality = record.jpegQuality >= 0 && record.jpegQuality <= 2 ? kLevels[record.jpegQuality] : 0;
        }
        scanner.SetJpegQuality(quality);
    }
}

} // namespace scanning::action
