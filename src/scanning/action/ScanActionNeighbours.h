#pragma once

#include "scanning/action/AwaitingOneClick.h"
#include "scanning/action/LaunchAndPrint.h"
#include "scanning/action/PageExifList.h"
#include "scanning/action/ScanInfoPanel.h"

#include <functional>

namespace platform {
class Kickora;
class ModelDescription;
} // namespace platform

namespace dialogs {
class mfpSavePCDlog;
class mfpMailSendDlogDelegate;
} // namespace dialogs

namespace pictureview::save {
class SaveEngine;
}

namespace scanning {
class ScanRunScanner;
class mfpScanADFDuplexDlogDelegate;
} // namespace scanning

namespace scanning::merge {
class mfpMergeWindowController;
}

namespace scanning::action {

class ScanActionHost;

// Everything a scan action talks to. A run takes the members it was not
// given from the program's neighbours (SetProgramNeighbours); the host, the
// launch controller and the task settings window are required. What is still
// missing then falls back to the program's scanner and launch object and to
// a save engine of the run's own. Without a turn-over guide the back pass is
// declined; without a save or mail dialog the dialog counts as cancelled;
// without a print manager nothing prints and the print step ends the run at
// once.
struct ScanActionNeighbours {
    scanning::ScanRunScanner* scanner = nullptr;
    ScanActionHost* host = nullptr;
    platform::Kickora* launcher = nullptr;
    platform::ModelDescription* modelDesc = nullptr;
    scanning::mfpScanADFDuplexDlogDelegate* duplexGuide = nullptr;
    dialogs::mfpSavePCDlog* saveDialog = nullptr;
    dialogs::mfpMailSendDlogDelegate* mailDialog = nullptr;
    PageExifList* exifList = nullptr;
    // The picture-view manager's writers, saving progress sheet, history and after-save step.
    pictureview::save::SaveEngine* saveEngine = nullptr;
    LaunchAPPLink* launchController = nullptr;
    PrintManagerLink* printManager = nullptr;
    OneclickSettingLink* oneClickSettings = nullptr;
    ScanInfoPanel* scanInfoPanel = nullptr;
    ContinueScanLink* continueSheet = nullptr;
    // The program's stitch window; a stitch run without one is a fault of the assembly.
    scanning::merge::mfpMergeWindowController* mergeWindow = nullptr;
};

// The running program installs the lookup of its shared neighbours once at
// start-up (the turn-over guide, the save and mail dialogs, the picture-view
// manager's save engine, the launch controller); null removes it again.
void SetProgramNeighbours(std::function<ScanActionNeighbours()> lookup);
// What the installed lookup answers now; all null without one.
ScanActionNeighbours ProgramNeighbours();

} // namespace scanning::action
