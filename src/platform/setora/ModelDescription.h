#pragma once

#include "platform/acquira/ScannerCapabilities.h"
#include "platform/classic/FileRef.h"
#include "platform/classic/FourCharCode.h"
#include "platform/classic/PascalString.h"
#include "platform/classic/ResultCodes.h"

#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// A scanner the system reports (a SANE device).
struct AvailableDevice {
    std::string saneName; // "test", "escl:http://192.168.1.20:80" …
    std::string vendor;
    std::string model;
    bool network = false;

    friend bool operator==(const AvailableDevice&, const AvailableDevice&) = default;
};
using AvailableDeviceProvider = std::function<std::vector<AvailableDevice>()>;
// What a scanner can do; nullopt when it cannot be asked (busy, gone).
using CapabilitiesReader = std::function<std::optional<acquira::ScannerCapabilities>(const AvailableDevice&)>;

// What a look for scanners found: the devices the system reports and, for
// each one that no model of the database matches, what it can do (nullopt
// when it could not be asked).
struct DeviceProbeAnswer {
    std::vector<AvailableDevice> devices;
    std::map<std::string, std::optional<acquira::ScannerCapabilities>> capabilities; // by SANE name
};
using DeviceProbeJob = std::function<DeviceProbeAnswer()>;

// A printer taken as available until the system has been asked: the one used last.
struct AssumedPrinter {
    std::string printerName;
    std::string dbFileName;
    AvailableDevice device;
    std::string macAddress; // the address last known for a network device
};

// One entry of a model's application list (one per purpose).
struct DBApplInfo {
    Str255 name;
    Str255 displayName;
    OSType creator = 0;
    FSSpec appSpec;
};

// Capability contexts passed with every list query.
inline constexpr OSType kContextBrowser = FourCharCode("MSIT");
inline constexpr OSType kContextPushScan = FourCharCode("PCIT");
inline constexpr OSType kContextPushScanMulti = FourCharCode("PMIT");
inline constexpr OSType kContextOneClick = FourCharCode("OSIT");
inline constexpr OSType kContextHighSpeed = FourCharCode("PHIT");

struct ModelEntry;

// The printer and model database: one property list per model under
// models/, matched to the scanners the system reports. A reported scanner
// that no model matches gets a model made from what it can do. A list query fills
// the caller's buffer (never past the buffer or the caller's fixed limit)
// and a default, and answers the number of entries; below 0 the model lacks
// the setting.
class ModelDescription {
public:
    // The callers' fixed buffers.
    static constexpr int kMaxTypes = 9;
    static constexpr int kMaxSizes = 23;
    static constexpr int kMaxResolutions = 20;
    static constexpr int kMaxColors = 3;
    static constexpr int kMaxOnOff = 2;
    static constexpr int kMaxFileCodes = 6;
    static constexpr int kMaxApplications = 10;
    static constexpr int kMaxCardIDs = 2;
    static constexpr int kNumDBApplications = 9;

    // `folder` empty: the models folder of the program's resources.
    explicit ModelDescription(std::filesystem::path folder = {});
    ~ModelDescription();
    ModelDescription(const ModelDescription&) = delete;
    ModelDescription& operator=(const ModelDescription&) = delete;

    // Where the available scanners come from. Without a provider, the models
    // that stand for SANE's test device count as available.
    void setAvailableDeviceProvider(AvailableDeviceProvider provider);
    // Where the capabilities of a scanner no model matches are read (default:
    // the device itself, opened briefly through SANE).
    void setCapabilitiesReader(CapabilitiesReader reader) { m_capabilitiesReader = std::move(reader); }
    // Where the scanner selection is read (default: the settings folder).
    void setScanSelectFile(std::filesystem::path file) { m_scanSelectFile = std::move(file); }
    const std::filesystem::path& scanSelectFile() const { return m_scanSelectFile; }

    // Looking for scanners can take seconds (a network backend waits for
    // hosts that do not answer), so a program with a window asks off the GUI
    // thread: the job works on copies of the provider, the capabilities reader
    // and the models' match patterns, and may run on any thread.
    DeviceProbeJob deviceProbeJob() const;
    // Until the job's answer is taken, the printers are `assumed`; from then on
    // they are those of the last answer taken: no query looks for scanners itself.
    void assumePrinters(const std::vector<AssumedPrinter>& assumed);
    bool isAwaitingProbe() const { return m_awaitingProbe; }
    // The printers become those of `answer`.
    void takeProbeAnswer(DeviceProbeAnswer answer);

    // Reads the database: noErr, dbNotFoundErr when no model is found,
    // dbUnreadableErr when a model file cannot be read.
    OSErr setDatabaseFolder();
    // Makes the model of `dbFileName` current; empty: the default (top-priority) model.
    OSErr setDatabase(const Str255& dbFileName);
    // Makes the printer and its model current.
    OSErr setDatabaseByPrinterName(const Str255& printerName, const Str255& dbFileName);

    int getNumberOfAvailablePrinters();
    OSErr getAvailablePrinterName(int index, Str255& printerName, Str255* modelNameForPopupMenu, Str255& dbFileName,
        bool& isNetwork, Str255& macAddress);
    OSErr getTopPriorityPrinterName(Str255& printerName, Str255* modelName, Str255& dbFileName);
    OSErr getCurrentPrinterName(Str255& printerName) const;
    OSErr getModelName(Str255& modelName) const;
    // The device's title text; empty (nil) when the model names none.
    QString getDeviceName() const;
    // The data-source name (the SANE device name) for a feeder type.
    OSErr getTwainDSName(int feederType, Str255& dsName) const;

    OSErr getMACAddressByPrinterName(const Str255& printerName, Str255& macAddress);
    OSErr getMACAddressByDSName(const Str255& dsName, Str255& macAddress);
    OSErr getMACAddressByScanSelectPlist(Str255& macAddress);
    // The available printer whose device was chosen in the scanner selector.
    OSErr getPrinterNameByScanSelectPlist(Str255& printerName, Str255& dbFileName);
    void updateDBDescMACAddress();

    // The scanner selector program: $ORVELLO_SCANSELECT when set, else the
    // one beside the running executable; empty when it is not there.
    QString getScannerSelectorPath() const;
    bool isNetworkDriveAvailable() const;
    QString getNetworkDriveURL() const;
    QString retryMakeNetworkDriveURL(const QString& failedURL) const;
    int getMemCardProductIDList(std::span<std::uint32_t> productIDs) const;
    bool getHelpFilePath(QString& path, QString& bookName) const;
    int isSFS() const;
    OSErr getApplicationListFromDBFile(
        const Str255& dbFileName, const Str255& printerName, std::span<DBApplInfo> appList) const;
    OSErr getPDFPMApplicationInfo(QString& desktopId) const;
    int isOriginTypeLeftBack(const Str255& printerName) const;

    bool queryAvaliableForScan(int scanMode) const;
    bool queryAvailablePushScan(int pushType) const;
    bool queryAvailablePushScanOperation(int pushType, int operation) const;
    int getHighSpeedScan(std::span<int> buffer, int& defaultHighSpeedScan) const;
    int getPushScanSupportedFiles(std::span<OSType> buffer, int pushType, int operation) const;
    int getPushScanLaunchApps(std::span<OSType> buffer, int pushType, int operation) const;
    int getOneClickSupportedFiles(std::span<OSType> buffer, OSType& defaultItem, int oneClickKind) const;
    int getOneClickLaunchApps(std::span<OSType> buffer, int oneClickKind) const;
    int getKxButtonList(std::span<int> buffer, int& defaultKxButton, int oneClickKind) const;

    int getTypeList(int scanMode, OSType sig, std::span<int> buffer, int& defaultType, int oneClickKind = -1) const;
    int getTypeListForADFPushScan(int operation, OSType sig, std::span<int> buffer, int& defaultType) const;
    int getSizeList(
        int scanMode, OSType sig, int colorType, std::span<int> buffer, int& defaultSize, int oneClickKind = -1) const;
    int getSizeList_ADFAuto(
        int scanMode, OSType sig, int colorType, std::span<int> buffer, int& defaultSize, int oneClickKind = -1) const;
    int getSizeList_Merge(
        int scanMode, OSType sig, int colorType, std::span<int> buffer, int& defaultSize, int oneClickKind = -1) const;
    int getResolusionList(int scanMode, OSType sig, int colorType, std::span<int> buffer, int& defaultResolution,
        int oneClickKind = -1) const;
    int getColorModeList(
        int scanMode, OSType sig, int colorType, std::span<int> buffer, int& defaultColor, int oneClickKind = -1) const;
    int getMoireList(
        int scanMode, OSType sig, int colorType, std::span<int> buffer, int& defaultMoire, int oneClickKind = -1) const;
    int getOutlineList(int scanMode, OSType sig, int colorType, std::span<int> buffer, int& defaultOutline,
        int oneClickKind = -1) const;
    int getPreviewList(int scanMode, OSType sig, int colorType, std::span<int> buffer, int& defaultPreview,
        int oneClickKind = -1) const;
    int getDirectionDetectionList(int scanMode, OSType sig, int colorType, std::span<int> buffer,
        int& defaultDirectionDetection, int oneClickKind = -1) const;
    int getTiltCorrectionList(int scanMode, OSType sig, int colorType, std::span<int> buffer,
        int& defaultTiltCorrection, int oneClickKind = -1) const;
    int getShadowList(int scanMode, OSType sig, int colorType, std::span<int> buffer, int& defaultShadow,
        int oneClickKind = -1) const;
    int getPreventShowThroughList(int scanMode, OSType sig, int colorType, std::span<int> buffer, int& defaultPrevent,
        int oneClickKind = -1) const;
    bool isADFAutoAvailable(int scanMode, OSType sig) const;
    bool isMergeAvailable(int scanMode, OSType sig) const;
    // The default custom rectangle in millimetres and the unit flag (0 mm, 1 inches).
    void getCustomSize(float& mmLeft, float& mmTop, float& mmRight, float& mmBottom, std::uint8_t& unitType) const;

private:
    struct Printer {
        AvailableDevice device;
        std::size_t model = 0;
        std::string printerName;
    };

    void refreshPrinters();
    void listPrinters(const std::vector<AvailableDevice>& devices);
    // The model of a reported scanner: the database's, else one made from
    // the scanner's capabilities (kept for later refreshes).
    std::optional<std::size_t> modelFor(const AvailableDevice& device);
    const Printer* findPrinter(const std::string& printerName) const;
    const ModelEntry* current() const;
    // Index of the model stored as `dbFileName`.
    std::optional<std::size_t> findModel(const Str255& dbFileName) const;
    std::string macAddressOf(const AvailableDevice& device);
    // The SANE name of the device chosen in the scanner selector; empty when none.
    std::string selectedDeviceName() const;
    int listQuery(const char* list, int scanMode, OSType sig, int colorType, int oneClickKind, std::span<int> buffer,
        int& defaultValue) const;

    std::filesystem::path m_folder;
    std::filesystem::path m_scanSelectFile;
    std::vector<std::unique_ptr<ModelEntry>> m_models;
    AvailableDeviceProvider m_provider;
    CapabilitiesReader m_capabilitiesReader;
    std::vector<Printer> m_printers;
    bool m_printersKnown = false;
    bool m_awaitingProbe = false;
    bool m_listedByProbe = false; // the printers come from probe answers only
    // What the probe read of devices no model matched, taken by modelFor.
    std::map<std::string, std::optional<acquira::ScannerCapabilities>> m_probedCapabilities;
    std::map<std::string, std::string> m_lastKnownMAC; // by SANE name
    std::optional<std::size_t> m_currentModel;
    std::string m_currentPrinter;
    std::optional<AvailableDevice> m_currentDevice;
};

} // namespace platform
