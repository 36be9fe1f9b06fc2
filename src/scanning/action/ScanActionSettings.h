#pragma once

#include "core/settings/ScanRecords.h"

namespace scanning {
class ScanRunScanner;
}

namespace scanning::action {

// FeederType of a run.
enum FeederType : int { kFeederFlatbed = 0, kFeederADF = 1, kFeederFilm = 2, kFeederAuto = 3 };

inline constexpr int kOperationCopy = 6;
inline constexpr int kOperationPrint = 9;

// The scan type of the record's document type, sent to the scanner; answers
// the run's new feeder type (the given one for an unknown document type).
int SendScanTypeOfSheet(scanning::ScanRunScanner& scanner, int sheetType, int operationID, int feederType);

// What the settings of one pass depend on besides the record.
struct PassSettings {
    int feederType = 0;
    int operationID = 0;
    bool highSpeedCrop = false;
    bool calledOneClick = false;
    int pushScanColorMode = 0;
    int currentSaveKind = -1; // the record's current save kind, -1 unknown
};

// The fixed order of setters after the scan type: size, feeder, the plain
// values, gamma and show-through, and the JPEG quality of high-speed crop.
void SendPassSettings(scanning::ScanRunScanner& scanner, const core::ScanActionInfo& record, const PassSettings& pass);

} // namespace scanning::action
