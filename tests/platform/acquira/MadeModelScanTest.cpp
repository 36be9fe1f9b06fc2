// A scanner the model database does not know scans with the model made for it.
#include "ScannerFixture.h"

#include "platform/acquira/SaneLibrary.h"
#include "platform/acquira/ScannerCapabilities.h"
#include "platform/setora/ModelDescription.h"

#include <array>

namespace orvello::test {
namespace {

using namespace platform;

TEST_F(ScannerTest, AScannerTheDatabaseDoesNotKnowScansWithTheDefaultsOfItsMadeModel)
{
    // The database without the test scanner's model.
    const auto database = std::filesystem::path(ORVELLO_RESOURCE_DIR) / "models";
    TempDir models;
    for (const char* file : {"TamixFS110.plist", "TamixMX720.plist", "TamixFL330.plist"})
        std::filesystem::copy_file(database / file, models / file);
    ModelDescription db(models.path());
    ASSERT_EQ(db.setDatabaseFolder(), noErr);
    db.setAvailableDeviceProvider([] {
        const acquira::SaneLibrary sane;
        std::vector<AvailableDevice> devices;
        for (const auto& scanner : acquira::ListScanners())
            devices.push_back({scanner.name, scanner.vendor, scanner.model, false});
        return devices;
    });
    ASSERT_EQ(db.getNumberOfAvailablePrinters(), 1);
    Str255 printer, dbFileName, address;
    bool network = false;
    ASSERT_EQ(db.getAvailablePrinterName(0, printer, nullptr, dbFileName, network, address), noErr);
    ASSERT_EQ(db.setDatabaseByPrinterName(printer, dbFileName), noErr);

    constexpr int kFeeder = 1;
    Str255 dsName;
    ASSERT_EQ(db.getTwainDSName(kFeeder, dsName), noErr);
    std::array<int, ModelDescription::kMaxTypes> types {};
    int type = -1;
    ASSERT_GT(db.getTypeList(kFeeder, kContextBrowser, types, type), 0);
    std::array<int, ModelDescription::kMaxSizes> sizes {};
    int size = -1;
    ASSERT_GT(db.getSizeList(kFeeder, kContextBrowser, type, sizes, size), 0);
    std::array<int, ModelDescription::kMaxResolutions> resolutions {};
    int resolution = 0;
    const int resolutionCount = db.getResolusionList(kFeeder, kContextBrowser, type, resolutions, resolution);
    ASSERT_GT(resolutionCount, 0);

    m_scanner->SetDriverName(dsName);
    m_scanner->SetScanType(kFeeder);
    m_scanner->SetManuscriptType(type);
    m_scanner->SetSize(size, nullptr);
    m_scanner->SetResolution(resolutions[0]); // the lowest keeps the batch quick
    ASSERT_EQ(m_scanner->OpenScanner(0), 0);
    ASSERT_NO_FATAL_FAILURE(scanToEnd());
    EXPECT_EQ(m_log.pages().size(), 10u) << "the test device's feeder holds ten pages";
    ASSERT_FALSE(m_log.pages().empty());
    const auto shape = ReadTiffShape(m_log.pages()[0].path());
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->samples, 3) << "the default document type is scanned in colour";
}

} // namespace
} // namespace orvello::test
