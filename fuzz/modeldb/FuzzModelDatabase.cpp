// The model database (one property list per model) and the scanner
// selection file are read at every start; a damaged or hostile file must be
// refused or read within its tables' bounds, with every list query answering
// inside the caller's buffer.
#include "ScratchFile.h"
#include "platform/setora/ModelDescription.h"

#include <array>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace platform;
    static const ScratchFile model("TamixFuzz.plist", "models");
    if (!model.fill(data, size))
        return 0;
    ModelDescription database(model.folder);
    database.setAvailableDeviceProvider([] {
        return std::vector<AvailableDevice> {
            {"test:0", "Noname", "frontend-tester", false}, {"net:1.2.3.4:tamix", "Tamix", "MX720", true}};
    });
    // A device the database does not know gets a model from what it can do;
    // a fixed answer stands for SANE so that every input runs in memory.
    database.setCapabilitiesReader([](const AvailableDevice& device) {
        acquira::ScannerCapabilities capabilities;
        capabilities.device = device.saneName;
        capabilities.sources = {{"Flatbed", acquira::SourceKind::Flatbed, 0, 0, 215.9, 297},
            {"ADF Duplex", acquira::SourceKind::Duplex, 0, 0, 215.9, 355.6}};
        capabilities.modes = {"Color", "Gray"};
        capabilities.colour = capabilities.grey = true;
        capabilities.resolutions = {75, 150, 300, 600};
        capabilities.minResolution = 75;
        capabilities.maxResolution = 600;
        return std::optional(capabilities);
    });
    database.setScanSelectFile(model.path);
    Str255 address;
    (void)database.getMACAddressByScanSelectPlist(address);
    if (database.setDatabaseFolder() != noErr || database.setDatabase(Str255()) != noErr)
        return 0;

    Str255 printer, modelName, dbFile;
    (void)database.getTopPriorityPrinterName(printer, &modelName, dbFile);
    (void)database.getDeviceName();
    std::array<std::uint32_t, ModelDescription::kMaxCardIDs> cards {};
    (void)database.getMemCardProductIDList(cards);
    std::array<DBApplInfo, ModelDescription::kNumDBApplications> applications {};
    (void)database.getApplicationListFromDBFile(dbFile, printer, applications);
    std::array<int, 64> list {};
    std::array<OSType, 64> codes {};
    int defaultValue = 0;
    OSType defaultCode = 0;
    (void)database.getHighSpeedScan(list, defaultValue);
    for (int scanMode = 0; scanMode < 4; ++scanMode) {
        (void)database.queryAvaliableForScan(scanMode);
        (void)database.getTypeList(scanMode, 0, list, defaultValue);
        (void)database.getSizeList(scanMode, 0, 1, list, defaultValue);
        (void)database.getResolusionList(scanMode, 0, 1, list, defaultValue);
        (void)database.getColorModeList(scanMode, 0, 1, list, defaultValue);
        (void)database.isADFAutoAvailable(scanMode, 0);
    }
    for (int kind = 0; kind < 4; ++kind) {
        (void)database.queryAvailablePushScan(kind);
        (void)database.getPushScanSupportedFiles(codes, kind, 0);
        (void)database.getOneClickSupportedFiles(codes, defaultCode, kind);
        (void)database.getKxButtonList(list, defaultValue, kind);
    }
    model.removeOthers();
    return 0;
}
