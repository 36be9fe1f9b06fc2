#pragma once

#include "scanning/action/AwaitingDialogs.h"
#include "scanning/action/AwaitingDuplexGuide.h"
#include "scanning/action/AwaitingLaunch.h"
#include "scanning/action/AwaitingOneClick.h"
#include "scanning/action/AwaitingPicViewSave.h"

namespace platform {
class Kickora;
class ModelDescription;
} // namespace platform

namespace scanning::merge {
class mfpMergeWindowController;
}

namespace scanning::action {

class ScanActionHost;
class ScanActionScanner;

// Everything a scan action talks to. Null members fall back to the shared
// placeholders (which refuse or do nothing) or, for the scanner, the host
// and the launch object, to the program's own.
struct ScanActionNeighbours {
    ScanActionScanner* scanner = nullptr;
    ScanActionHost* host = nullptr;
    platform::Kickora* launcher = nullptr;
    platform::ModelDescription* modelDesc = nullptr;
    mfpScanADFDuplexDlogDelegate* duplexGuide = nullptr;
    mfpSavePCDlog* saveDialog = nullptr;
    mfpMailSendDlogDelegate* mailDialog = nullptr;
    MFPExifListManager* exifList = nullptr;
    PicViewSaveServices* picView = nullptr;
    mfpLaunchAPPController* launchController = nullptr;
    MFPPrintManager* printManager = nullptr;
    OneclickSettingController* oneClickSettings = nullptr;
    ScanInfoPanelController* scanInfoPanel = nullptr;
    SFSContinueScan* continueSheet = nullptr;
    // The stitch window; the run's own, made at the first stitch, when null.
    scanning::merge::mfpMergeWindowController* mergeWindow = nullptr;
};

} // namespace scanning::action
