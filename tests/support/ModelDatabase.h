#pragma once

// Helpers for tests of the printer and model database (they link it and the scanner layer).

#include "platform/acquira/SaneLibrary.h"
#include "platform/acquira/ScannerCapabilities.h"
#include "platform/setora/ModelDescription.h"

#include <filesystem>
#include <string>
#include <vector>

namespace orvello::test {

// The scanners SANE reports now, as the database takes them.
inline std::vector<platform::AvailableDevice> SaneScanners()
{
    const platform::acquira::SaneLibrary sane;
    std::vector<platform::AvailableDevice> devices;
    for (const auto& scanner : platform::acquira::ListScanners())
        devices.push_back({scanner.name, scanner.vendor, scanner.model, false});
    return devices;
}

// Copies the program's database into `folder` without the test scanner's
// model: SANE's test device is then a scanner the database does not know.
inline void CopyDatabaseWithoutTestScanner(const std::filesystem::path& folder)
{
    const auto database = std::filesystem::path(ORVELLO_RESOURCE_DIR) / "models";
    for (const char* file : {"TamixFS110.plist", "TamixMX720.plist", "TamixFL330.plist"})
        std::filesystem::copy_file(database / file, folder / file);
}

struct ListedPrinter {
    std::string name;
    std::string dbFileName;
    bool network = false;
};

// The available printers in the database's order.
inline std::vector<ListedPrinter> ListedPrinters(platform::ModelDescription& db)
{
    std::vector<ListedPrinter> printers;
    const int count = db.getNumberOfAvailablePrinters();
    for (int i = 0; i < count; ++i) {
        platform::Str255 name, dbFileName, address;
        bool network = false;
        if (db.getAvailablePrinterName(i, name, nullptr, dbFileName, network, address) == platform::noErr)
            printers.push_back({name.utf8(), dbFileName.utf8(), network});
    }
    return printers;
}

} // namespace orvello::test
