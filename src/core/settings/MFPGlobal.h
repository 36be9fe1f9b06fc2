#pragma once

#include "core/settings/ScanRecords.h"
#include "platform/classic/FileRef.h"
#include "platform/classic/FourCharCode.h"
#include "platform/classic/PascalString.h"
#include "platform/fundora/DirInfo.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <sys/types.h>
#include <vector>

class QObject;

namespace platform {
class ModelDescription;
class CAcquira;
class CIngesta;
class Kickora;
} // namespace platform

namespace core {

// Media modes of the program.
enum MediaMode : std::int32_t {
    kMediaNone = 0,
    kMediaDocument = 1, // documents and photos on the flatbed or feeder
    kMediaFilm = 2,
    kMediaMemoryCard = 3,
    kMediaDisk = 4,
};

enum LaunchMode : std::int32_t {
    kLaunchNormal = 0,
    kLaunchPushScan = 1, // the copy the scanner driver started for a device-button scan
    kLaunchWithFolder = 2, // the user-interface copy started with a folder to show
};

struct ProcessInfoRecord {
    std::uint32_t length = 0;
    platform::OSType signature = 0;
    platform::FSSpec appSpec;
};

struct MemCardSlot {
    platform::FSSpec volume;
    platform::CIngesta* importer = nullptr;
    std::int32_t slotIndex = 0; // -1 when empty, set at start-up
};

// A folder-mode cache object and its index.
struct DiskViewSlot {
    platform::CIngesta* cache = nullptr;
    std::int32_t index = 0;
};

inline constexpr int kNumSaveDirPaths = 9;
inline constexpr int kNumLinkSettings = 4;

// The one process-wide state record. Every part of the program reads and
// writes it on the main thread. Objects named here are owned by the parts
// that make them; the preference manager keeps only the value fields
// (folders, the per-printer table, the links, start flags, the printer).
struct MFPGlobal {
    platform::Str255 processName;
    pid_t ownProcess = 0;
    ProcessInfoRecord ownProcessInfo;
    platform::OSType ownSignature = 0;
    platform::FSSpec ownAppSpec;
    std::intptr_t icInstance = 0; // 0: Internet Config did not start
    std::int32_t MediaMode = kMediaNone;
    platform::DirInfo workDir;
    platform::DirInfo lineCacheDir; // work sub-folder "LINECACHE"
    platform::DirInfo scanTempDir; // where scans are written; empty name = not set
    platform::DirInfo qpxDir; // work sub-folder "QPX"
    platform::Str255 currentDBFileName;
    platform::Str255 currentModelName;
    platform::Str255 currentPrinterName;
    platform::ModelDescription* modelDesc = nullptr;
    std::array<std::uint32_t, 2> memCardProductIDs {};
    std::int32_t numMemCardProductIDs = 0;
    platform::Kickora* launcher = nullptr;
    std::vector<PrinterPrefRecord> printerPrefs; // the per-printer settings table
    std::int32_t numPrinterPrefs = 0;
    platform::CAcquira* scanner = nullptr;
    std::array<MemCardSlot, 2> memCardSlot {};
    platform::DirInfo autoSaveDir;
    DiskViewSlot diskViewSlot1;
    platform::DirInfo pictureDir;
    DiskViewSlot diskViewSlot2;
    platform::DirInfo chosenFolderDir; // folder of the chosen-folder view
    DiskViewSlot diskViewSlot3;
    platform::DirInfo recentFilesDir; // folder belonging to slot 3
    DiskViewSlot diskViewSlot4;
    platform::DirInfo todayDir; // today's sub-folder of the automatic save folder
    // 0 to 2 the plain save action, 3, 4 and 6 the PDF save action, 8 mail.
    std::array<QString, kNumSaveDirPaths> saveDirPaths {};
    std::uint8_t simpleMode = 0;
    std::int32_t adfMode = 0; // 0 flatbed, 1 feeder, 2 film
    // The controllers and shared dialogs, each registered by its own part.
    QObject* sharedAppDelegate = nullptr;
    QObject* sharedScanDlog = nullptr;
    QObject* sharedScanDlogFILM = nullptr;
    QObject* sharedScanDlogADF = nullptr;
    QObject* sharedScanSizeDlog = nullptr;
    QObject* sharedSavePCDlog = nullptr;
    QObject* sharedPDFSettingDlog = nullptr;
    QObject* sharedMailSendDlog = nullptr;
    QObject* sharedSelectMailApplDlog = nullptr;
    platform::Str255 driverName; // data-source name from the launch arguments
    std::int32_t launchMode = kLaunchNormal;
    std::int32_t pushScanColorMode = 0;
    std::int32_t pushScanOperationID = 0;
    QString folderArgPath;
    platform::FSSpec pushScanRequestSpec;
    std::int32_t deviceButtonTaskEvent = 0;
    std::int32_t thumbnailSizeLevel = 0; // 0 to 4
    std::int32_t diskViewKind = 0;
    std::uint8_t scanBusy = 0;
    QObject* sharedJPEGSettingDlog = nullptr;
    QObject* sharedScanADFDuplexDlog = nullptr;
    std::uint8_t openMainWindowAtStart = 0;
    std::uint8_t firstTime = 0;
    std::uint8_t immediateScan = 0;
    std::int32_t lastPDFEditViewMode = 0; // 0 thumbnails, 1 preview
    std::array<std::int32_t, kNumLinkSettings> linkSetting {}; // task buttons of link types 1 to 4
    std::int32_t pushScanDocType = 0;

    // The records of the settings table in use: the first numPrinterPrefs, never past the table's end.
    std::span<const PrinterPrefRecord> usedPrinterPrefs() const
    {
        return std::span(printerPrefs)
            .first(std::min(printerPrefs.size(), static_cast<std::size_t>(std::max(numPrinterPrefs, 0))));
    }
};

extern MFPGlobal gMFPGlobal;

// The start values written before the application object runs (and before
// the stored preferences replace them).
void SeedStartValues(MFPGlobal& global);

} // namespace core
