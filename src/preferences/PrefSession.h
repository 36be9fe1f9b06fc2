#pragma once

#include "core/settings/ScanRecords.h"
#include "preferences/FileNameHistory.h"
#include "preferences/PrefHost.h"

#include <QString>
#include <array>

class QWidget;

namespace preferences {

// The working copies an open preferences window edits. OK stores them,
// Cancel drops them.
struct PrefSession {
    PrefHost host;
    PrefProgram* program = nullptr; // set as the window's controller is made
    core::PushScanPref pushScanPref; // the shown printer's device-button settings
    QString newDestDir; // automatic save folder
    QString newTempDir; // scan temporary folder
    // Task-button number minus one per link type, in the order copy, mail,
    // photo, PDF; 8 is no link.
    std::array<int, 4> links {1, 3, 5, 7};
    FileNameHistory fileNames;
    QWidget* panel = nullptr; // the window, for alerts; none without a display
};

} // namespace preferences
