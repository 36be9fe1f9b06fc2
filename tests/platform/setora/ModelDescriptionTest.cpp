/*
 * Checks how ModelDescription opens a folder of plist model files, matches reported scanners to
 * them and answers questions about the selected model. Most tests use a fixture that opens the
 * shipped models, feed in a made-up device list, select a model by printer or file name and then
 * query it. Others write small databases of their own to reach damaged, oversized or out-of-range
 * content. Selection comes before the queries, since the answers depend on the current model.
 */
#include "platform/setora/ModelDescription.h"
#include "platform/setora/ModelEntry.h"

#include "support/ModelDatabase.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

using namespace platform;
using orvello::test::ListedPrinter;
using orvello::test::ListedPrinters;
using orvello::test::TempDir;

namespace {

const std::filesystem::path kModels = std::filesystem::path(ORVELLO_RESOURCE_DIR) / "models";

// Returns four devices: three whose models are in the shipped database, one of them on the
// network, and "other:0", which matches none of them. Tests that use this list can therefore check
// matching and leaving out together.
std::vector<AvailableDevice> threeScanners()
{
    return {
        {"tamix:usb:001", "Tamix", "FS-110", false},
        {"escl:http://192.0.2.20:80", "Tamix", "MX-720 Series", true},
        {"tamix:usb:002", "Tamix", "FL-330", false},
        {"other:0", "Elsewhere", "Unknown 9", false},
    };
}

// gtest builds a new fixture for each test, so a provider, reader or selected model set in one
// test does not carry over to the next. A fatal failure in SetUp keeps the test body from running.
struct Database : ::testing::Test {
    ModelDescription db {kModels};
    void SetUp() override { ASSERT_EQ(db.setDatabaseFolder(), noErr); }

    // Selects by database file name alone, leaving the printer name default-constructed. It can be
    // called repeatedly to move one database from model to model. A failed assertion ends this
    // helper, not the test that called it.
    void select(const char* dbFileName) { ASSERT_EQ(db.setDatabaseByPrinterName(Str255(), Str255(dbFileName)), noErr); }
};

} // namespace

TEST(ModelDatabase, OpeningReportsMissingAndUnreadableDatabases)
{
    TempDir empty;
    // An existing folder without models and a folder that does not exist give the same error.
    EXPECT_EQ(ModelDescription(empty.path()).setDatabaseFolder(), dbNotFoundErr);
    EXPECT_EQ(ModelDescription(empty / "absent").setDatabaseFolder(), dbNotFoundErr);

    TempDir broken;
    // A good model lies beside the damaged one, so this shows that a single unreadable file fails
    // the whole folder instead of being skipped.
    std::filesystem::copy_file(kModels / "TamixFS110.plist", broken / "TamixFS110.plist");
    broken.write("Damaged.plist", "<?xml version=\"1.0\"?><plist><dict><key>ModelName</key>");
    EXPECT_EQ(ModelDescription(broken.path()).setDatabaseFolder(), dbUnreadableErr);

    TempDir nameless;
    // Well-formed XML with an empty dictionary: it parses, but has no ModelName, and that counts
    // as unreadable too.
    nameless.write("NoName.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>");
    EXPECT_EQ(ModelDescription(nameless.path()).setDatabaseFolder(), dbUnreadableErr);
}

TEST_F(Database, WithoutADeviceListTheTestScannerIsAvailable)
{
    // No device provider has been set on this database, and the list still holds one entry.
    ASSERT_EQ(db.getNumberOfAvailablePrinters(), 1);
    Str255 name, model, dbFileName, address;
    // Starts as true so that the false expected below must have been written by the call.
    bool network = true;
    ASSERT_EQ(db.getAvailablePrinterName(0, name, &model, dbFileName, network, address), noErr);
    EXPECT_EQ(name.utf8(), "Noname frontend-tester");
    EXPECT_EQ(dbFileName.utf8(), "TamixTestScanner");
    EXPECT_FALSE(network);
    EXPECT_EQ(address.utf8(), "000000000000");
    // With one printer, index 1 is just past the end. The model argument may be null when the
    // caller does not want it.
    EXPECT_EQ(db.getAvailablePrinterName(1, name, nullptr, dbFileName, network, address), paramErr);

    ASSERT_EQ(db.setDatabaseByPrinterName(name, dbFileName), noErr);
    Str255 dsName;
    ASSERT_EQ(db.getTwainDSName(0, dsName), noErr);
    EXPECT_EQ(dsName.utf8(), "test");
}

TEST_F(Database, ReportedScannersAreMatchedToTheirModels)
{
    db.setAvailableDeviceProvider(threeScanners);
    // The reader answers nothing for every device. Scanners found in the database are listed all
    // the same, while the fourth device would need a model made from its capabilities and so drops
    // out.
    db.setCapabilitiesReader([](const AvailableDevice&) { return std::nullopt; });
    const std::vector<ListedPrinter> printers = ListedPrinters(db);
    ASSERT_EQ(printers.size(), 3u) << "the unknown scanner cannot be asked what it can do";
    std::vector<std::string> names, files;
    for (std::size_t i = 0; i < printers.size(); ++i) {
        names.push_back(printers[i].name);
        files.push_back(printers[i].dbFileName);
        // The printers keep the order in which the provider reported them, so index 1 is the escl
        // device.
        EXPECT_EQ(printers[i].network, i == 1);
    }
    EXPECT_EQ(names, (std::vector<std::string> {"Tamix FS-110", "Tamix MX-720 Series", "Tamix FL-330"}));
    EXPECT_EQ(files, (std::vector<std::string> {"TamixFS110", "TamixMX720", "TamixFL330"}));

    Str255 top, topModel, topFile;
    // The top printer is the second in the list, so priority is not simply list order. Its printer
    // name keeps the "Series" that the device reported, while the model name comes back without
    // it.
    ASSERT_EQ(db.getTopPriorityPrinterName(top, &topModel, topFile), noErr);
    EXPECT_EQ(top.utf8(), "Tamix MX-720 Series");
    EXPECT_EQ(topModel.utf8(), "Tamix MX-720");

    ASSERT_EQ(db.setDatabaseByPrinterName(top, topFile), noErr);
    Str255 dsName;
    ASSERT_EQ(db.getTwainDSName(1, dsName), noErr);
    EXPECT_EQ(dsName.utf8(), "escl:http://192.0.2.20:80") << "the data source is the SANE device";
    EXPECT_TRUE(db.isNetworkDriveAvailable());
    // The share address is built from the host in the device name; the scheme and port 80 are
    // dropped.
    EXPECT_EQ(db.getNetworkDriveURL(), QStringLiteral("smb://192.0.2.20/MEMORYCARD"));
    EXPECT_EQ(db.isSFS(), 7);
}

TEST_F(Database, TwoScannersOfOneModelGetDistinctNames)
{
    // Vendor and model are identical and the device names alone differ, so a printer name made
    // from vendor and model would be the same for both.
    db.setAvailableDeviceProvider([] {
        return std::vector<AvailableDevice> {{"a:1", "Tamix", "FS-110", false}, {"a:2", "Tamix", "FS-110", false}};
    });
    ASSERT_EQ(db.getNumberOfAvailablePrinters(), 2);
    Str255 first, second, file, address;
    bool network = false;
    db.getAvailablePrinterName(0, first, nullptr, file, network, address);
    db.getAvailablePrinterName(1, second, nullptr, file, network, address);
    EXPECT_NE(first, second);
}

TEST_F(Database, ListsAnswerBelowZeroForWhatAModelLacks)
{
    select("TamixFS110");
    std::array<int, 9> types {};
    // A value that no type list can hold, so the 0 expected below must have been written by the
    // successful call.
    int defaultType = -5;
    EXPECT_FALSE(db.queryAvaliableForScan(1));
    EXPECT_LT(db.getTypeList(1, kContextBrowser, types, defaultType), 0) << "no feeder";
    EXPECT_EQ(db.getTypeList(0, kContextBrowser, types, defaultType), 4);
    EXPECT_EQ(defaultType, 0);
    std::array<int, 2> onOff {};
    int value = 0;
    // A missing setting is reported by a negative result, not by a count of 0, so callers must
    // test the sign before using the result as a length.
    EXPECT_LT(db.getPreventShowThroughList(0, kContextBrowser, 0, onOff, value), 0);
    EXPECT_FALSE(db.isADFAutoAvailable(0, kContextBrowser));
    EXPECT_FALSE(db.queryAvailablePushScan(1));
    EXPECT_LT(db.getHighSpeedScan(onOff, value), 0);

    select("TamixFL330");
    EXPECT_EQ(db.getTypeList(2, kContextOneClick, types, defaultType, 4), 3);
    // Three of the nine slots are filled. The comparison stops at the returned count because the
    // slots after it are not part of the answer.
    EXPECT_EQ((std::vector<int>(types.begin(), types.begin() + 3)), (std::vector<int> {2, 3, 4}));
    // Push-scan operations are answered per number: the same model and first argument accept 12
    // and refuse 4.
    EXPECT_TRUE(db.queryAvailablePushScanOperation(0, 12));
    EXPECT_FALSE(db.queryAvailablePushScanOperation(0, 4));

    select("TamixMX720");
    std::array<OSType, 6> files {};
    // The return value is the number of file types written, here two of the six slots.
    EXPECT_EQ(db.getPushScanSupportedFiles(files, 1, 5), 2);
    EXPECT_EQ(files[0], kTypePDFMultiPage);
    EXPECT_TRUE(db.isADFAutoAvailable(1, kContextPushScanMulti));
    std::array<std::uint32_t, 8> cards {};
    EXPECT_EQ(db.getMemCardProductIDList(cards), 2);
}

// A stitch type is made by choosing a stitch size, so every model lists its
// stitch sizes exactly where it stitches, and its stitch pop-up offers the
// half sizes the stitch window scans.
TEST_F(Database, EveryModelListsItsStitchSizesWhereItStitches)
{
    for (const char* model : {"TamixTestScanner", "TamixFL330", "TamixFS110", "TamixMX720"}) {
        SCOPED_TRACE(model);
        select(model);
        for (const OSType context : {kContextBrowser, kContextPushScan, kContextOneClick}) {
            std::array<int, ModelDescription::kMaxSizes> sizes {};
            int defaultSize = -1;
            // The count limits everything that follows: the array has room for kMaxSizes entries,
            // and those past the count still hold the zeros they started with.
            const int count = db.getSizeList(0, context, 0, sizes, defaultSize);
            ASSERT_GT(count, 0);
            // Codes 18 to 21 are the stitch sizes. A context that can stitch must list all four
            // and one that cannot must list none, so a partly filled list fails as well.
            const auto stitchSizes =
                std::count_if(sizes.begin(), sizes.begin() + count, [](int code) { return code >= 18 && code <= 21; });
            EXPECT_EQ(stitchSizes, db.isMergeAvailable(0, context) ? 4 : 0) << FourCharText(context);
            EXPECT_EQ(defaultSize, 12) << "A4 stays the default";
        }
        EXPECT_TRUE(db.isMergeAvailable(0, kContextBrowser));
        std::array<int, ModelDescription::kMaxSizes> halves {};
        int defaultHalf = -1;
        // This call can answer below zero. The std::max in the check then makes an empty vector,
        // where a negative offset would put the end iterator before the beginning. The expected
        // codes are compared in order, with A4, code 12, first.
        const int count = db.getSizeList_Merge(0, kContextBrowser, 0, halves, defaultHalf);
        EXPECT_EQ(
            std::vector<int>(halves.begin(), halves.begin() + std::max(count, 0)), (std::vector<int> {12, 9, 13, 17}));
    }
}

TEST_F(Database, CountsNeverExceedTheCallersBuffer)
{
    select("TamixMX720");
    std::array<int, 3> small {};
    int defaultSize = 0;
    // The model has 21 sizes for this query, but the buffer holds three, so three are written and
    // three is returned. A caller cannot tell from the count that the list was cut.
    EXPECT_EQ(db.getSizeList(0, kContextBrowser, 0, small, defaultSize), 3);
    std::array<int, 23> sizes {};
    EXPECT_EQ(db.getSizeList(0, kContextBrowser, 0, sizes, defaultSize), 21) << "17 sizes and four stitch sizes";
}

TEST(ModelDatabase, StoredListsAreRangeCheckedAndClampedToTheFixedLimits)
{
    TempDir dir;
    QString sizes;
    // Forty entries from 23 codes: i runs from 0 to 39, so codes 0 to 22 appear once and 0 to 16 a
    // second time.
    for (int i = 0; i < 40; ++i)
        sizes += QStringLiteral("<integer>%1</integer>").arg(i % 23);
    // The keys are wildcards, three parts for types and four for sizes, so each list applies to
    // whatever mode and context is asked for. Of the types 3, 12, -1 and 5, the range check leaves
    // 3 and 5; the default 12 is then no longer listed and becomes 3.
    dir.write("Wide.plist",
        ("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>ModelName</key><string>Wide</string>"
         "<key>ScanModes</key><array><integer>0</integer><integer>7</integer></array>"
         "<key>Lists</key><dict>"
         "<key>Types</key><dict><key>*/*/*</key><dict><key>List</key><array><integer>3</integer>"
         "<integer>12</integer><integer>-1</integer><integer>5</integer></array>"
         "<key>Default</key><integer>12</integer></dict></dict>"
         "<key>Sizes</key><dict><key>*/*/*/*</key><dict><key>List</key><array>" +
            sizes.toStdString() +
            "</array><key>Default</key><integer>4</integer></dict></dict>"
            "</dict></dict></plist>")
            .c_str());
    ModelDescription db(dir.path());
    ASSERT_EQ(db.setDatabaseFolder(), noErr);
    ASSERT_EQ(db.setDatabase(Str255()), noErr);
    // The file does store 7 among its scan modes, but a stored number outside the known modes does
    // not make that mode available.
    EXPECT_FALSE(db.queryAvaliableForScan(7));

    std::array<int, 9> types {};
    int defaultType = -1;
    EXPECT_EQ(db.getTypeList(0, kContextBrowser, types, defaultType), 2) << "types outside 0-8 are dropped";
    EXPECT_EQ(defaultType, 3) << "a default that is not listed becomes the first entry";

    // Room for all forty stored entries, so the cut to 23 cannot come from the caller's buffer.
    std::array<int, 40> room {};
    int defaultSize = 0;
    EXPECT_EQ(db.getSizeList(0, kContextBrowser, 0, room, defaultSize), 23);
    EXPECT_EQ(defaultSize, 4);
}

TEST(ModelDatabase, TheMostSpecificKeyWins)
{
    // Each later row is meant to win for some query. The last two both have one wildcard, in the
    // final and in the first part, which sets up the tie checked at the end.
    const QVariantMap table {
        {QStringLiteral("*/*/*/*"), 1},
        {QStringLiteral("0/MSIT/*/*"), 2},
        {QStringLiteral("0/MSIT/5/*"), 3},
        {QStringLiteral("*/MSIT/5/2"), 4},
    };
    const auto lookup = [&](const char* mode, const char* ctx, const char* doc, const char* kind) {
        return LookupWildcard(table, {QLatin1String(mode), QLatin1String(ctx), QLatin1String(doc), QLatin1String(kind)})
            .toInt();
    };
    EXPECT_EQ(lookup("1", "OSIT", "0", "-1"), 1);
    EXPECT_EQ(lookup("0", "MSIT", "0", "-1"), 2);
    EXPECT_EQ(lookup("0", "MSIT", "5", "-1"), 3);
    EXPECT_EQ(lookup("1", "MSIT", "5", "2"), 4);
    EXPECT_EQ(lookup("0", "MSIT", "5", "2"), 3) << "with equal wildcards the later parts give way first";
}

// A network scanner whose host the neighbour table does not hold is known by
// an address made from its device name: the same every time, never the
// "none" address, and another for another device.
TEST_F(Database, NetworkScannersWithoutANeighbourEntryHaveAStableAddress)
{
    // The two network devices share vendor and model, so a difference between their addresses can
    // come only from their device names.
    db.setAvailableDeviceProvider([] {
        return std::vector<AvailableDevice> {{"escl:http://192.0.2.20:80", "Tamix", "MX-720", true},
            {"escl:https://scanner.local:443", "Tamix", "MX-720", true}, {"tamix:usb:001", "Tamix", "FS-110", false}};
    });
    Str255 first, again, second, local;
    ASSERT_EQ(db.getMACAddressByDSName(Str255("escl:http://192.0.2.20:80"), first), noErr);
    ASSERT_EQ(db.getMACAddressByDSName(Str255("escl:http://192.0.2.20:80"), again), noErr);
    ASSERT_EQ(db.getMACAddressByDSName(Str255("escl:https://scanner.local:443"), second), noErr);
    ASSERT_EQ(db.getMACAddressByDSName(Str255("tamix:usb:001"), local), noErr);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, second);
    EXPECT_NE(first.utf8(), "000000000000");
    // As long as the "none" address of twelve zeros, so both kinds have the same shape.
    EXPECT_EQ(first.utf8().size(), 12u);
    EXPECT_EQ(local.utf8(), "000000000000");
}

// The printer of the device the selector recorded, by its SANE name.
TEST_F(Database, TheChosenScannersPrinterIsFoundByItsDeviceName)
{
    // The folder starts empty, so the first query below runs while the recorded choice does not
    // exist yet.
    TempDir settings;
    db.setScanSelectFile(settings / "ScanSelect.plist");
    db.setAvailableDeviceProvider(threeScanners);
    db.setCapabilitiesReader([](const AvailableDevice&) { return std::nullopt; });
    Str255 printer, dbFileName;
    EXPECT_EQ(db.getPrinterNameByScanSelectPlist(printer, dbFileName), fnfErr) << "nothing chosen";
    // The file is written after the database was told its path and after one failed query. The
    // next query must see it, so the earlier failure may not be remembered.
    settings.write("ScanSelect.plist",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>DeviceName</key>"
        "<string>tamix:usb:002</string></dict></plist>");
    ASSERT_EQ(db.getPrinterNameByScanSelectPlist(printer, dbFileName), noErr);
    EXPECT_EQ(printer.utf8(), "Tamix FL-330");
    EXPECT_EQ(dbFileName.utf8(), "TamixFL330");
    // Replaces the choice with a device the provider does not report. The result is the same error
    // as for no choice at all.
    settings.write("ScanSelect.plist",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>DeviceName</key>"
        "<string>gone:0</string></dict></plist>");
    EXPECT_EQ(db.getPrinterNameByScanSelectPlist(printer, dbFileName), fnfErr) << "a device that is not there";
}

// The selector is looked up beside the program, or where $ORVELLO_SCANSELECT says.
TEST(ModelDatabase, TheScannerSelectorIsFoundWhereTheEnvironmentSays)
{
    TempDir folder;
    folder.write("selector", "#!/bin/sh\n");
    const auto program = folder / "selector";
    // Sets the execute bit for the owner; a file that was merely written would not count as a
    // program.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    // The environment belongs to the whole process, so the old value is kept to be put back for
    // the tests that run afterwards.
    const QByteArray saved = qgetenv("ORVELLO_SCANSELECT");
    qputenv("ORVELLO_SCANSELECT", QByteArray::fromStdString(program.string()));
    ModelDescription db(kModels);
    EXPECT_EQ(db.getScannerSelectorPath(), QString::fromStdString(program.string()));
    // Takes the execute bit away while the file stays in place. The same database object must now
    // answer with an empty path, so the path is checked at each call.
    std::filesystem::permissions(program, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(db.getScannerSelectorPath().isEmpty()) << "not a program";
    qputenv("ORVELLO_SCANSELECT", QByteArray::fromStdString((folder / "absent").string()));
    EXPECT_TRUE(db.getScannerSelectorPath().isEmpty());
    // qgetenv gives an empty array for an unset variable, so that case removes the variable
    // instead of leaving it set to nothing. The checks above are EXPECTs, so a failing one still
    // reaches this restore.
    if (saved.isEmpty())
        qunsetenv("ORVELLO_SCANSELECT");
    else
        qputenv("ORVELLO_SCANSELECT", saved);
}

// Every model names a help book that is there, with a place for every part
// of the program the help is opened from, and every picture it shows.
TEST_F(Database, EveryModelsHelpBookHasEveryAnchorAndItsPictures)
{
    // These must match the id attributes in the help pages exactly; renaming one there breaks this
    // test for that model.
    const char* const anchors[] = {
        "RX_SCAN", "RX_ADF", "RX_FAU", "RX_MCS", "RX_VIEW", "RX_CLICK", "RX_MAIN1", "RX_MAIN2", "RX_MAIN3"};
    for (const char* model : {"TamixFS110", "TamixMX720", "TamixFL330", "TamixTestScanner"}) {
        SCOPED_TRACE(model);
        select(model);
        QString path, book;
        ASSERT_TRUE(db.getHelpFilePath(path, book));
        EXPECT_TRUE(path.endsWith(QStringLiteral("/index.html"))) << path.toStdString();
        QFile page(path);
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        for (const char* anchor : anchors)
            EXPECT_TRUE(html.contains(QStringLiteral("id=\"%1\"").arg(QLatin1String(anchor)))) << anchor;
        // Captures the text between the quotes of each src attribute. It is static so that the
        // pattern is built once for all the models.
        static const QRegularExpression picture(QStringLiteral("src=\"([^\"]+)\""));
        int pictures = 0;
        for (const QRegularExpressionMatch& found : picture.globalMatch(html)) {
            ++pictures;
            // The picture's path is resolved against the folder of the page, as a browser would do
            // for a relative link.
            EXPECT_TRUE(QFileInfo(QFileInfo(path).dir().filePath(found.captured(1))).isFile())
                << found.captured(1).toStdString();
        }
        // Without this, a page with no pictures, or a pattern that matched nothing, would pass
        // unnoticed.
        EXPECT_GT(pictures, 0);
    }
}
