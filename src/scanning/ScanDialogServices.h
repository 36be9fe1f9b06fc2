#pragma once

#include "core/settings/ScanRecords.h"

#include <QString>
#include <functional>

namespace platform {
class ModelDescription;
} // namespace platform

namespace scanning {

// What the scan-settings dialogs need of the rest of the program, each with
// the program's own answer by default; tests replace single entries.
struct ScanDialogServices {
    // Stores a browser record as the current printer's record of a scan type.
    std::function<bool(int scanType, const core::ScanPref& pref)> storeCurrentScanPref;
    // The system's region code (the language menu of text-direction detection).
    std::function<int()> systemRegion;
    // The two-button message panel: 1 for OK.
    std::function<int(const QString& message, const QString& okTitle, const QString& cancelTitle)> askMessage;
    // The printer and model database (null: none).
    std::function<const platform::ModelDescription*()> model;
};

ScanDialogServices& DialogServices();
// Puts the program's answers back.
void ResetDialogServices();

} // namespace scanning
