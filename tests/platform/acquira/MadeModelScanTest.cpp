// A scanner the model database does not know scans with the model made for it.
#include "ScannerFixture.h"

#include "support/ModelDatabase.h"

#include <array>

namespace orvello::test {
namespace {

using namespace platform;

// Takes the feeder's defaults from the database and hands them to the scanner object, as a user
// who changes nothing but the resolution would. The choices build on each other: the type read
// first narrows the size and resolution lists.
TEST_F(ScannerTest, AScannerTheDatabaseDoesNotKnowScansWithTheDefaultsOfItsMadeModel)
{
    // The database without the test scanner's model.
    TempDir models;
    CopyDatabaseWithoutTestScanner(models.path());
    ModelDescription db(models.path());
    ASSERT_EQ(db.setDatabaseFolder(), noErr);
    db.setAvailableDeviceProvider(SaneScanners);
    const std::vector<ListedPrinter> printers = ListedPrinters(db);
    ASSERT_EQ(printers.size(), 1u);
    ASSERT_EQ(db.setDatabaseByPrinterName(Str255(printers[0].name), Str255(printers[0].dbFileName)), noErr);

    constexpr int kFeeder = 1;
    Str255 dsName;
    ASSERT_EQ(db.getTwainDSName(kFeeder, dsName), noErr);
    std::array<int, ModelDescription::kMaxTypes> types {};
    int type = -1;
    // The count comes back as the result and the preselected type through the last argument, which
    // the next two queries need.
    ASSERT_GT(db.getTypeList(kFeeder, kContextBrowser, types, type), 0);
    std::array<int, ModelDescription::kMaxSizes> sizes {};
    int size = -1;
    ASSERT_GT(db.getSizeList(kFeeder, kContextBrowser, type, sizes, size), 0);
    std::array<int, ModelDescription::kMaxResolutions> resolutions {};
    int resolution = 0;
    const int resolutionCount = db.getResolusionList(kFeeder, kContextBrowser, type, resolutions, resolution);
    // Guards resolutions[0] below, which would still be the array's initial 0 if the list were
    // empty.
    ASSERT_GT(resolutionCount, 0);

    m_scanner->SetDriverName(dsName);
    m_scanner->SetScanType(kFeeder);
    m_scanner->SetManuscriptType(type);
    m_scanner->SetSize(size, nullptr);
    m_scanner->SetResolution(resolutions[0]); // the lowest keeps the batch quick
    ASSERT_EQ(m_scanner->OpenScanner(0), 0);
    ASSERT_NO_FATAL_FAILURE(scanToEnd());
    EXPECT_EQ(m_log.pages().size(), 10u) << "the test device's feeder holds ten pages";
    // The count check above lets the test go on after a mismatch, so this one must stop it before
    // pages()[0] is read from an empty list.
    ASSERT_FALSE(m_log.pages().empty());
    const auto shape = ReadTiffShape(m_log.pages()[0].path());
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->samples, 3) << "the default document type is scanned in colour";
}

} // namespace
} // namespace orvello::test
