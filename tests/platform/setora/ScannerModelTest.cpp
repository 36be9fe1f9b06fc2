// Scanners the model database does not know get a model made from what they report.
#include "platform/setora/ModelDescription.h"
#include "platform/setora/ModelEntry.h"

#include "support/ModelDatabase.h"
#include "support/TempDir.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>

using namespace platform;
using acquira::ScannerCapabilities;
using acquira::ScannerSource;
using acquira::SourceKind;
using orvello::test::TempDir;

namespace {

const std::filesystem::path kShippedModels = std::filesystem::path(ORVELLO_RESOURCE_DIR) / "models";

// Sets the two middle fields to 1 for every source, so the cases differ in name, kind and scan
// area. Width and height are in millimetres.
ScannerSource source(const char* name, SourceKind kind, double width, double height)
{
    return {name, kind, 1, 1, width, height};
}

// What a few kinds of real devices report.
struct DeviceCase {
    // Also becomes the last part of the test's name, so it must be unique and use only letters,
    // digits and underscores.
    const char* name;
    ScannerCapabilities capabilities;
    // In ascending order, because the test collects the modes by counting from 0 to 2.
    std::vector<int> scanModes;
    // Order matters: the list is compared as it stands, and its first entry is also the expected
    // default type.
    std::vector<int> firstModeTypes;
    std::vector<int> colourCodes; // of the first mode's first type
    // Checked for mode 1 in every case, also for devices that have no feeder.
    bool adfAuto;
    std::vector<int> resolutions; // empty: the model lacks the setting
};

// gtest finds this by argument-dependent lookup and uses it to print the parameter in failure
// messages, in place of a dump of raw bytes. It must stay in the namespace of DeviceCase to be
// found.
void PrintTo(const DeviceCase& c, std::ostream* out)
{
    *out << c.name;
}

// Each case pairs a report with the answers expected from the model made of it. A flatbed gives
// mode 0, a feeder or duplex source mode 1 and film mode 2. Front and duplex sources together
// still give the single mode 1. "Color", "Gray" and "Lineart" become codes 0, 1 and 2, so a device
// without grey is left with 0 and 2. A device that reports no modes gets colour alone.
const DeviceCase kDevices[] = {
    {"FlatbedColourScanner",
        {"lide:0", {source("Flatbed", SourceKind::Flatbed, 216.1, 297.1)}, {"Color", "Gray", "Lineart"}, true, true,
            true, {75, 150, 300, 600, 1200, 2400, 4800}, 75, 4800},
        {0}, {0, 1, 2, 5}, {0, 1, 2}, false, {75, 150, 300, 600, 1200, 2400, 4800}},
    {"GreySheetFeederWithDuplex",
        {"fi:0",
            {source("ADF Front", SourceKind::Feeder, 216, 356), source("ADF Duplex", SourceKind::Duplex, 216, 356)},
            {"Gray", "Lineart"}, false, true, true, {150, 200, 300, 600}, 50, 600},
        {1}, {2, 5, 7, 8}, {1, 2}, true, {150, 200, 300, 600}},
    {"FeederAndFlatbedWithoutGrey",
        {"mfp:0", {source("Flatbed", SourceKind::Flatbed, 216, 297), source("ADF", SourceKind::Feeder, 216, 297)},
            {"Color", "Lineart"}, true, false, true, {100, 200, 300}, 100, 300},
        {0, 1}, {0, 1, 5}, {0, 2}, false, {100, 200, 300}},
    {"NoSourceModeOrResolutionOption",
        {"plain:0", {source("", SourceKind::Flatbed, 0, 0)}, {}, false, false, false, {}, 0, 0}, {0}, {0, 1}, {0},
        false, {}},
    {"FilmScanner",
        {"film:0", {source("Transparency Adapter", SourceKind::Film, 36, 24)}, {"Color"}, true, false, false,
            {1200, 2400, 3600}, 1200, 3600},
        {2}, {2, 3, 4}, {0}, false, {1200, 2400, 3600}},
};

// Runs each test once per device case, on a database whose one reported scanner has no shipped
// model. SetUp lists that scanner, which has its model made, and selects it, so the test bodies
// can query straight away.
class MadeModel : public ::testing::TestWithParam<DeviceCase> {
protected:
    void SetUp() override
    {
        ASSERT_EQ(db.setDatabaseFolder(), noErr);
        db.setAvailableDeviceProvider([] { return std::vector<AvailableDevice> {{"other:0", "Elsewhere", "X-9"}}; });
        // The capabilities are copied into the lambda, so the reader owns what it returns.
        db.setCapabilitiesReader([caps = GetParam().capabilities](const AvailableDevice&) { return caps; });
        ASSERT_EQ(db.getNumberOfAvailablePrinters(), 1);
        Str255 name, dbFileName, address;
        bool network = false;
        // The file name of a made model is not known in advance. It has to be taken from the
        // listing before the model can be selected.
        ASSERT_EQ(db.getAvailablePrinterName(0, name, nullptr, dbFileName, network, address), noErr);
        ASSERT_EQ(db.setDatabaseByPrinterName(name, dbFileName), noErr);
    }

    ModelDescription db {kShippedModels};
};

TEST_P(MadeModel, OffersOnlyWhatTheDeviceCanDo)
{
    const DeviceCase& c = GetParam();
    std::vector<int> modes;
    for (int mode = 0; mode <= 2; ++mode) {
        if (db.queryAvaliableForScan(mode))
            modes.push_back(mode);
    }
    EXPECT_EQ(modes, c.scanModes);
    const int mode = c.scanModes.front();

    std::array<int, ModelDescription::kMaxTypes> types {};
    int defaultType = -1;
    const int typeCount = db.getTypeList(mode, kContextBrowser, types, defaultType);
    ASSERT_GT(typeCount, 0);
    EXPECT_EQ(std::vector<int>(types.begin(), types.begin() + typeCount), c.firstModeTypes);
    EXPECT_EQ(defaultType, c.firstModeTypes.front());

    std::array<int, ModelDescription::kMaxColors> colours {};
    int defaultColour = -1;
    // Asks with the default type found above, since the colour list depends on the type; the
    // expected codes belong to the first mode's first type.
    const int colourCount = db.getColorModeList(mode, kContextOneClick, defaultType, colours, defaultColour, 0);
    EXPECT_EQ(std::vector<int>(colours.begin(), colours.begin() + colourCount), c.colourCodes);

    EXPECT_EQ(db.isADFAutoAvailable(1, kContextBrowser), c.adfAuto);
    std::array<int, ModelDescription::kMaxResolutions> resolutions {};
    int defaultResolution = 0;
    const int resolutionCount =
        db.getResolusionList(mode, kContextBrowser, defaultType, resolutions, defaultResolution);
    // A device without a resolution list must give a negative answer, not a list of invented
    // values.
    if (c.resolutions.empty()) {
        EXPECT_LT(resolutionCount, 0);
    } else {
        EXPECT_EQ(std::vector<int>(resolutions.begin(), resolutions.begin() + resolutionCount), c.resolutions);
    }

    // What only a known device does on its own side is never offered, nor panel buttons.
    std::array<int, 2> onOff {};
    int value = 0;
    EXPECT_LT(db.getMoireList(mode, kContextBrowser, defaultType, onOff, value), 0);
    EXPECT_LT(db.getShadowList(mode, kContextBrowser, defaultType, onOff, value), 0);
    EXPECT_FALSE(db.queryAvailablePushScan(0));
    EXPECT_EQ(db.isSFS(), 2);
    Str255 dsName;
    ASSERT_EQ(db.getTwainDSName(mode, dsName), noErr);
    // The data source is the reported device name, not the name of the made model.
    EXPECT_EQ(dsName.utf8(), "other:0");
}

TEST_P(MadeModel, SheetSizesFitTheScanArea)
{
    const DeviceCase& c = GetParam();
    const int mode = c.scanModes.front();
    std::array<int, ModelDescription::kMaxSizes> sizes {};
    int defaultSize = -1;
    const int count = db.getSizeList(mode, kContextBrowser, c.firstModeTypes.front(), sizes, defaultSize);
    ASSERT_GT(count, 0);
    const std::vector<int> listed(sizes.begin(), sizes.begin() + count);
    // Code 22, the custom size, comes last, even for a device that reports no scan area.
    EXPECT_EQ(listed.back(), 22) << "a custom size is always offered";
    EXPECT_NE(std::find(listed.begin(), listed.end(), defaultSize), listed.end());
    // In every case the first source is the one behind the first scan mode, so its area is the
    // right one to compare with.
    const ScannerSource& area = c.capabilities.sources.front();
    // An area of 0 means that the size is not known, so there is nothing to measure the sheets
    // against.
    if (area.maxWidthMM > 0) {
        const bool legal = std::find(listed.begin(), listed.end(), 16) != listed.end();
        // Code 16 is Legal, 14 inches or 355.6 mm long. The 356 mm feeder must list it and the 297
        // mm flatbeds must not.
        EXPECT_EQ(legal, area.maxHeightMM >= 355.6) << "Legal only where it fits";
        const bool a4 = std::find(listed.begin(), listed.end(), 12) != listed.end();
        // Code 12 is A4. An area of 216 x 297 mm fits it exactly in height, so the comparison has
        // to include equality; the 36 x 24 mm film area must leave it out.
        EXPECT_EQ(a4, area.maxWidthMM >= 210 && area.maxHeightMM >= 297);
    }
}

// Names each run after its case, as in Devices/MadeModel.SheetSizesFitTheScanArea/FilmScanner,
// where gtest would otherwise append a number.
INSTANTIATE_TEST_SUITE_P(Devices, MadeModel, ::testing::ValuesIn(kDevices),
    [](const ::testing::TestParamInfo<DeviceCase>& info) { return std::string(info.param.name); });

TEST(MadeModels, DatabaseModelsKeepTheirEntriesAndRankFirst)
{
    ModelDescription db(kShippedModels);
    ASSERT_EQ(db.setDatabaseFolder(), noErr);
    int reads = 0;
    db.setAvailableDeviceProvider([] {
        // Two devices of one unknown model come before the scanner the database knows, so list
        // order alone would make the wrong one the default.
        return std::vector<AvailableDevice> {
            {"other:0", "Elsewhere", "X-9"}, {"other:1", "Elsewhere", "X-9"}, {"tamix:usb:001", "Tamix", "FS-110"}};
    });
    // Counts its calls through a reference, to show how often a device is really asked.
    db.setCapabilitiesReader([&reads](const AvailableDevice&) {
        ++reads;
        ScannerCapabilities caps;
        caps.sources.push_back(source("Flatbed", SourceKind::Flatbed, 216, 297));
        caps.modes = {"Color"};
        caps.colour = true;
        return std::optional<ScannerCapabilities>(caps);
    });
    ASSERT_EQ(db.getNumberOfAvailablePrinters(), 3);
    std::vector<std::string> names, files;
    for (const auto& printer : orvello::test::ListedPrinters(db)) {
        names.push_back(printer.name);
        files.push_back(printer.dbFileName);
    }
    // The printers have been listed more than once by now, so the made model is also kept between
    // listings.
    EXPECT_EQ(reads, 1) << "one made model for two devices of one model, read once";
    // The first device gets the plain name; the second would clash with it and has its device name
    // added in brackets.
    EXPECT_EQ(names, (std::vector<std::string> {"Elsewhere X-9", "Elsewhere X-9 (other:1)", "Tamix FS-110"}));
    EXPECT_EQ(files[0], files[1]);
    EXPECT_EQ(files[2], "TamixFS110");

    Str255 top, topModel, topFile;
    ASSERT_EQ(db.getTopPriorityPrinterName(top, &topModel, topFile), noErr);
    EXPECT_EQ(topFile.utf8(), "TamixFS110") << "a database model stays the default";

    // The second device is the one current: its own device name is the data source.
    ASSERT_EQ(db.setDatabaseByPrinterName(Str255(names[1]), Str255(files[1])), noErr);
    Str255 model, dsName;
    ASSERT_EQ(db.getModelName(model), noErr);
    // The model name has no bracketed suffix, because that belongs to the printer entry and both
    // devices share the model.
    EXPECT_EQ(model.utf8(), "Elsewhere X-9");
    EXPECT_EQ(db.getDeviceName(), QStringLiteral("Elsewhere X-9"));
    ASSERT_EQ(db.getTwainDSName(0, dsName), noErr);
    // Both entries have the same database file, so the device must have been told apart by its
    // printer name.
    EXPECT_EQ(dsName.utf8(), "other:1");
}

TEST(MadeModels, AScannerThatCannotBeAskedIsLeftOutUntilItCanBe)
{
    ModelDescription db(kShippedModels);
    ASSERT_EQ(db.setDatabaseFolder(), noErr);
    bool busy = true;
    db.setAvailableDeviceProvider([] { return std::vector<AvailableDevice> {{"other:0", "Elsewhere", "X-9"}}; });
    // Reads busy by reference, so the same reader starts to answer once the flag is cleared.
    db.setCapabilitiesReader([&busy](const AvailableDevice&) -> std::optional<ScannerCapabilities> {
        if (busy)
            return std::nullopt;
        ScannerCapabilities caps;
        caps.sources.push_back(source("", SourceKind::Flatbed, 0, 0));
        return caps;
    });
    EXPECT_EQ(db.getNumberOfAvailablePrinters(), 0);
    busy = false;
    // Counting again asks the device again: a failed read is not remembered, whereas a successful
    // one is kept, as the test above shows.
    EXPECT_EQ(db.getNumberOfAvailablePrinters(), 1);
}

// SANE's test device, under a database that lacks the test scanner's model,
// with a test.conf that narrows its area and resolutions.
TEST(MadeModels, SanesTestDeviceUnderAnUnknownNameGetsAModelFromItsOptions)
{
    TempDir models;
    orvello::test::CopyDatabaseWithoutTestScanner(models.path());
    TempDir config;
    // dll.conf names the backends SANE loads. Listing "test" alone keeps scanners attached to the
    // machine out of the count.
    config.write("dll.conf", "test\n");
    config.write("test.conf",
        "number_of_devices 2\nmode Color\ndepth 8\nresolution_min 50.0\nresolution_max 600.0\n"
        "resolution 300.0\ngeometry_min 0.0\ngeometry_max 150.0\ngeometry_quant 1.0\n"
        "tl_x 0.0\ntl_y 0.0\nbr_x 150.0\nbr_y 150.0\n");
    ::setenv("SANE_CONFIG_DIR", config.path().c_str(), 1);

    ModelDescription db(models.path());
    ASSERT_EQ(db.setDatabaseFolder(), noErr);
    db.setAvailableDeviceProvider(orvello::test::SaneScanners);
    ASSERT_EQ(db.getNumberOfAvailablePrinters(), 2) << "two test devices";
    Str255 name, dbFileName, address;
    bool network = true;
    // Takes the second device, so the data source checked below also proves that its own name was
    // kept and not that of the first.
    ASSERT_EQ(db.getAvailablePrinterName(1, name, nullptr, dbFileName, network, address), noErr);
    EXPECT_FALSE(network);
    ASSERT_EQ(db.setDatabaseByPrinterName(name, dbFileName), noErr);
    Str255 dsName;
    ASSERT_EQ(db.getTwainDSName(1, dsName), noErr);
    EXPECT_EQ(dsName.utf8(), "test:1");

    // The test device offers a flatbed and a document feeder, which give modes 0 and 1, but no
    // film source for mode 2.
    EXPECT_TRUE(db.queryAvaliableForScan(0));
    EXPECT_TRUE(db.queryAvaliableForScan(1));
    EXPECT_FALSE(db.queryAvaliableForScan(2));
    std::array<int, ModelDescription::kMaxSizes> sizes {};
    int defaultSize = -1;
    // With geometry_max at 150, a sheet is listed if it fits 150 x 150 mm. A6, at 105 x 148 mm,
    // does; A5, at 148 x 210 mm, is too long.
    const int sizeCount = db.getSizeList(0, kContextBrowser, 0, sizes, defaultSize);
    EXPECT_EQ(std::vector<int>(sizes.begin(), sizes.begin() + sizeCount), (std::vector<int> {0, 2, 4, 7, 14, 15, 22}))
        << "the whole area and the sheets that fit 150 x 150 mm";
    EXPECT_EQ(defaultSize, 7) << "the largest of them, A6";
    std::array<int, ModelDescription::kMaxResolutions> resolutions {};
    int defaultResolution = 0;
    // The device reports a range, 50 to 600, not a list. The model offers fixed steps inside it,
    // from 75 up to the maximum of 600 itself.
    const int resolutionCount = db.getResolusionList(0, kContextBrowser, 0, resolutions, defaultResolution);
    EXPECT_EQ(std::vector<int>(resolutions.begin(), resolutions.begin() + resolutionCount),
        (std::vector<int> {75, 100, 150, 200, 240, 300, 400, 600}));
    EXPECT_EQ(defaultResolution, 300);
    // The right and bottom values start at 0, so the 150 expected below must have been written by
    // the call. It equals the narrowed scan area from test.conf.
    float left = -1, top = -1, right = 0, bottom = 0;
    std::uint8_t unit = 0;
    db.getCustomSize(left, top, right, bottom, unit);
    EXPECT_EQ(right, 150.0f);
    EXPECT_EQ(bottom, 150.0f);
    ::unsetenv("SANE_CONFIG_DIR");
}

} // namespace
