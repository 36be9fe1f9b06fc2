/*
 * Follows the per-printer records from their creation out of the model database, through the
 * preference file and back, to the accessors that look them up and change them. MFPGlobal holds
 * the shared state: the record table, the current printer with its database file, and a pointer to
 * the model database. PrinterSettings works on that state by reference, so changes made to it
 * directly affect later calls. Records are created by mInitializePreferences, which needs the
 * database to be set first. The codec tests cover the step between a record and its stored map,
 * where indexes outside their tables are refused before anything can use them.
 */
#include "core/settings/PrinterSettings.h"
#include "core/settings/RecordCodec.h"
#include "core/settings/StateStore.h"
#include "platform/foundation/PropertyList.h"

#include "SettingsFixture.h"

using namespace core;
using namespace platform;

namespace {

class PrinterSettingsTest : public SettingsFixture {
protected:
    // Fixes both region inputs, so that the defaults built from them can be compared exactly: the
    // code 3 turns up as regCode in the sheet types, and the answer in pdfSearchable. The returned
    // object keeps working on the caller's MFPGlobal, which therefore has to outlive it.
    PrinterSettings settingsFor(MFPGlobal& global, bool regionAnswer = true)
    {
        PrinterSettings settings(global);
        settings.setPreferenceManager(PreferenceManager::sharedManager());
        // Captured by value, because the answer may be asked for after this function has returned
        // and its parameter is gone.
        settings.setRegionAnswer([regionAnswer] { return regionAnswer; });
        settings.setRegionCode([] { return 3; });
        return settings;
    }

    // Returns a pointer into the record table, or null if no record has that name. The pointer
    // holds only as long as the table is not resized or replaced, so a record that must last
    // longer has to be copied.
    const PrinterPrefRecord* recordOf(const MFPGlobal& global, const char* printerName)
    {
        for (const PrinterPrefRecord& record : global.printerPrefs) {
            if (record.printerName.utf8() == printerName)
                return &record;
        }
        return nullptr;
    }

    // Selects the printer in both places that have to agree, the names in the global state and the
    // entry chosen in the database. A failing ASSERT here leaves only this helper; the calling
    // test goes on.
    void makeCurrent(MFPGlobal& global, const char* printerName, const char* dbFileName)
    {
        global.currentPrinterName = Str255(printerName);
        global.currentDBFileName = Str255(dbFileName);
        ASSERT_EQ(
            global.modelDesc->setDatabaseByPrinterName(global.currentPrinterName, global.currentDBFileName), noErr);
    }
};

} // namespace

TEST_F(PrinterSettingsTest, AFirstStartMakesOneValidRecordPerPrinterAndASecondAddsNone)
{
    MFPGlobal global;
    openDatabase(global, threeScanners());
    PrinterSettings settings = settingsFor(global);
    ASSERT_TRUE(settings.mInitializePreferences());
    ASSERT_EQ(global.numPrinterPrefs, 3);
    ASSERT_EQ(global.printerPrefs.size(), 3u);
    for (const PrinterPrefRecord& record : global.printerPrefs) {
        EXPECT_TRUE(record.valid) << record.printerName.utf8();
        EXPECT_EQ(record.signature, kPrinterPrefSignature);
        EXPECT_FALSE(record.dsName.empty());
        if (record.printerName.utf8() == "Tamix MX-720")
            EXPECT_NE(record.macAddress.utf8(), "000000000000") << "a network scanner has an address of its own";
        else
            EXPECT_EQ(record.macAddress.utf8(), "000000000000") << "a local scanner has none";
    }
    EXPECT_EQ(recordOf(global, "Tamix FS-110")->modelName.utf8(), "Tamix FS-110");
    EXPECT_EQ(recordOf(global, "Tamix MX-720")->dsName.utf8(), "escl:http://192.0.2.20:80");
    EXPECT_TRUE(std::filesystem::is_directory(pictures() / "Orvello")) << "the default folder is made";

    // A copy is needed: the second run works on the same table, and a reference would compare that
    // table with itself. Equality shows that existing records are neither duplicated nor rewritten
    // with other values.
    const std::vector<PrinterPrefRecord> first = global.printerPrefs;
    ASSERT_TRUE(settings.mInitializePreferences());
    EXPECT_EQ(global.numPrinterPrefs, 3);
    EXPECT_EQ(global.printerPrefs, first);
}

TEST_F(PrinterSettingsTest, RecordsSurviveAWriteAndReadUnchanged)
{
    MFPGlobal global;
    SeedStartValues(global);
    openDatabase(global, threeScanners());
    ASSERT_TRUE(settingsFor(global).mInitializePreferences());
    global.currentPrinterName = Str255("Tamix MX-720");
    global.currentDBFileName = Str255("TamixMX720");
    // Differs from the seeds 1, 3, 5, 7, so that a read which merely left the seeds in place would
    // fail the comparison below.
    global.linkSetting = {2, 4, 6, 8};
    global.scanTempDir.fs = FSSpec {home.path(), "scans"};
    ASSERT_TRUE(core::writePref(*PreferenceManager::sharedManager(), global));

    // Drops the manager in memory, so that the values checked next have to come from the file.
    PreferenceManager::resetSharedManager();
    MFPGlobal restored;
    SeedStartValues(restored);
    ASSERT_TRUE(core::readPref(*PreferenceManager::sharedManager(), restored));
    EXPECT_EQ(restored.printerPrefs, global.printerPrefs);
    EXPECT_EQ(restored.numPrinterPrefs, 3);
    EXPECT_EQ(restored.linkSetting, global.linkSetting);
    EXPECT_EQ(restored.currentPrinterName, global.currentPrinterName);
    EXPECT_EQ(restored.scanTempDir.fs, global.scanTempDir.fs);
    // The current printer's name is also available from the manager itself, without going through
    // a restored MFPGlobal.
    EXPECT_EQ(PreferenceManager::sharedManager()->lastSelectedPrinter().utf8(), "Tamix MX-720");
}

TEST_F(PrinterSettingsTest, WithNothingStoredTheSeedsStay)
{
    MFPGlobal global;
    SeedStartValues(global);
    // Finding nothing stored is a success, not an error. The read leaves the fields as they are,
    // which is why the seeds have to be set before it.
    ASSERT_TRUE(core::readPref(*PreferenceManager::sharedManager(), global));
    EXPECT_EQ(global.linkSetting, (std::array<std::int32_t, 4> {1, 3, 5, 7}));
    EXPECT_EQ(global.thumbnailSizeLevel, 1);
    EXPECT_EQ(global.firstTime, 1);
    EXPECT_TRUE(global.printerPrefs.empty());
    EXPECT_TRUE(global.scanTempDir.fs.name.empty());
}

TEST_F(PrinterSettingsTest, ACorruptPreferenceFileIsKeptAsideAndTheSeedsStay)
{
    std::filesystem::create_directories(prefFile().parent_path());
    // The text breaks off inside the nested dictionary, so the file cannot be parsed at all,
    // unlike a well-formed file with a bad value in it.
    home.write(".config/orvello/Preferences.plist", "<?xml version=\"1.0\"?><plist><dict><key>State</key><dict>");
    MFPGlobal global;
    SeedStartValues(global);
    // The result is the same true as for a missing file. That something was wrong shows only in
    // movedAsideFile, which names the place where the unreadable file was kept.
    ASSERT_TRUE(core::readPref(*PreferenceManager::sharedManager(), global));
    EXPECT_EQ(global.linkSetting, (std::array<std::int32_t, 4> {1, 3, 5, 7}));
    const auto aside = PreferenceManager::sharedManager()->movedAsideFile();
    ASSERT_FALSE(aside.empty());
    EXPECT_TRUE(std::filesystem::exists(aside));
    EXPECT_EQ(aside.parent_path(), prefFile().parent_path());
}

TEST_F(PrinterSettingsTest, AStoredRecordOutOfRangeIsReplacedByTheDatabaseDefaults)
{
    MFPGlobal global;
    openDatabase(global, threeScanners());
    ASSERT_TRUE(settingsFor(global).mInitializePreferences());
    const PrinterPrefRecord original = *recordOf(global, "Tamix FL-330");
    ASSERT_TRUE(core::writePref(*PreferenceManager::sharedManager(), global));

    // Someone edits the file: a document type that indexes past the table.
    QVariantMap state = PreferenceManager::sharedManager()->stateSection();
    // The value lists and maps are copies, so a change to an inner one does not reach the outer
    // one. Each level is taken out on the way in and put back on the way out: flatbed, scanPrefs,
    // record, table, state. If one of these steps were missing, the old value would be stored and
    // the test would check an intact file.
    QVariantList table = state.value(QStringLiteral("printerPrefs")).toList();
    QVariantMap record = table[2].toMap();
    QVariantList scanPrefs = record.value(QStringLiteral("scanPrefs")).toList();
    QVariantMap flatbed = scanPrefs[0].toMap();
    flatbed.insert(QStringLiteral("sheetType"), 4000);
    scanPrefs[0] = flatbed;
    record.insert(QStringLiteral("scanPrefs"), scanPrefs);
    table[2] = record;
    state.insert(QStringLiteral("printerPrefs"), table);
    ASSERT_EQ(PreferenceManager::sharedManager()->setStateSection(state), noErr);

    MFPGlobal restored;
    // The second initialization below builds the missing record from this database, so the new
    // state needs access to it as well.
    restored.modelDesc = global.modelDesc;
    ASSERT_TRUE(core::readPref(*PreferenceManager::sharedManager(), restored));
    // One bad value costs its own record only; the two others are kept. Initialization then fills
    // the gap, and the result equals the original because that record still held its defaults when
    // it was saved.
    EXPECT_EQ(restored.numPrinterPrefs, 2);
    ASSERT_TRUE(settingsFor(restored).mInitializePreferences());
    ASSERT_EQ(restored.numPrinterPrefs, 3);
    EXPECT_EQ(*recordOf(restored, "Tamix FL-330"), original);
}

TEST_F(PrinterSettingsTest, DefaultsFollowTheModelsCapabilities)
{
    MFPGlobal global;
    openDatabase(global, threeScanners());
    ASSERT_TRUE(settingsFor(global, /*regionAnswer=*/false).mInitializePreferences());

    // The references below point into the record table. They stay usable because nothing in the
    // rest of this test changes that table.
    const PrinterPrefRecord& flatbedOnly = *recordOf(global, "Tamix FS-110");
    // Index 0 is the flatbed and index 1 the feeder. Where a model has no feeder, the entry
    // remains in the array but is disabled, and its number of types is -1, not 0.
    EXPECT_EQ(flatbedOnly.scanPrefs[0].enable, 1);
    EXPECT_EQ(flatbedOnly.scanPrefs[0].numTypes, 4);
    EXPECT_EQ(flatbedOnly.scanPrefs[1].enable, 0) << "no feeder";
    EXPECT_EQ(flatbedOnly.scanPrefs[1].numTypes, -1);
    EXPECT_EQ(flatbedOnly.oneClickInfo[4], ScanActionInfo {}) << "the film task stays disabled and empty";
    EXPECT_EQ(flatbedOnly.pushScanPref.pushScanEnable, (std::array<std::uint8_t, 3> {1, 0, 0}));

    const ScanTypeInfo& a4 = flatbedOnly.scanPrefs[0].typeInfo[0];
    EXPECT_EQ(a4.enable, 1);
    EXPECT_EQ(a4.threshold, 72);
    EXPECT_EQ(a4.copyZoom, 4);
    EXPECT_EQ(a4.regCode, 3);
    EXPECT_EQ(a4.numResolusions, 5);
    EXPECT_EQ(a4.resolution, 300);
    // As with numTypes, -1 stands for an empty list here, so code that loops up to such a count
    // must cope with a negative value.
    EXPECT_EQ(a4.numPrevents, -1);
    EXPECT_EQ(a4.sheetSizeCustom, (Rect {0, 0, 2970, 2160}));
    // Four types are offered, yet slot 3 is off: slots are addressed by the type's own number, so
    // the offered types are not simply the first numTypes slots.
    EXPECT_EQ(flatbedOnly.scanPrefs[0].typeInfo[3].enable, 0) << "type 3 is not offered";
    EXPECT_EQ(flatbedOnly.scanPrefs[0].copyZoomCustom, 100);

    // The first index chooses the scan source and the second the operation, so pushScanInfo[1][5]
    // further down is operation 5 of the feeder.
    const ScanActionInfo& save = flatbedOnly.pushScanPref.pushScanInfo[0][0];
    EXPECT_EQ(save.enable, 1);
    EXPECT_EQ(save.fileName.utf8(), "IMG");
    EXPECT_EQ(save.curSpportFileID, 0);
    // The canonical call resolves symbolic links and needs an existing folder. The comparison
    // therefore relies on initialization having made the default folder already.
    EXPECT_EQ(save.folderSpec.path(), std::filesystem::canonical(pictures() / "Orvello"));
    EXPECT_EQ(save.pdfSearchable, 0) << "the region answer is no";
    const ScanActionInfo& pdf = flatbedOnly.pushScanPref.pushScanInfo[0][1];
    EXPECT_EQ(pdf.supportFileTypes[0], kTypePDF);
    // The two fields hold separate choices for the same operation. Both are positions in
    // supportFileTypes, not file types: here position 0 is a PDF, and the _ADF field points to
    // position 1.
    EXPECT_EQ(pdf.curSpportFileID, 0);
    EXPECT_EQ(pdf.curSpportFileID_ADF, 1);

    const PrinterPrefRecord& film = *recordOf(global, "Tamix FL-330");
    EXPECT_EQ(film.oneClickInfo[4].enable, 1);
    EXPECT_EQ(film.oneClickInfo[4].scanInfo.numTypes, 3);
    // These settings were also built with the region answer no, so the 1 expected for
    // pdfSearchable cannot come from the region.
    const ScanActionInfo& filmOperation = film.pushScanPref.pushScanInfo[0][kFilmPushOperation];
    EXPECT_EQ(filmOperation.enable, 1);
    EXPECT_EQ(filmOperation.pdfSearchable, 1) << "film operations make searchable PDFs in any region";
    EXPECT_EQ(filmOperation.scanInfo.sheetType, 2);

    const PrinterPrefRecord& office = *recordOf(global, "Tamix MX-720");
    const ScanActionInfo& feederPdf = office.pushScanPref.pushScanInfo[1][5];
    EXPECT_EQ(feederPdf.enable, 1);
    EXPECT_EQ(feederPdf.curSpportFileID, 0) << "the first multi-page PDF";
    EXPECT_EQ(office.pushScanPref.numHighSpeedCrops, 2);
    EXPECT_EQ(office.scanPrefs[1].typeInfo[6].nowADFAuto, 1);
    EXPECT_EQ(office.oneClickInfo[2].applicationList[0], FourCharCode("emal"));
    EXPECT_EQ(office.oneClickInfo[0].scanInfo.typeInfo[0].numColors, 3);
}

TEST_F(PrinterSettingsTest, EveryAccessorFindsRecordsByTheSameRule)
{
    MFPGlobal global;
    openDatabase(global, threeScanners());
    PrinterSettings settings = settingsFor(global);
    ASSERT_TRUE(settings.mInitializePreferences());
    makeCurrent(global, "Tamix FS-110", "TamixFS110");

    ScanPref pref;
    // The getter fills the caller's own object. The new resolution reaches the record only through
    // the setter, which is why the value is read back into a second object.
    ASSERT_TRUE(settings.mGetCurrentScanPref(0, pref));
    pref.typeInfo[0].resolution = 600;
    ASSERT_TRUE(settings.mSetCurrentScanPref(0, pref));
    ScanPref again;
    ASSERT_TRUE(settings.mGetCurrentScanPref(0, again));
    EXPECT_EQ(again.typeInfo[0].resolution, 600);
    // A disabled source and an index beyond the sources are refused in the same way, with false.
    // The setter follows the same rule and does not enable a source that the model lacks.
    EXPECT_FALSE(settings.mGetCurrentScanPref(1, again)) << "no feeder on this model";
    EXPECT_FALSE(settings.mSetCurrentScanPref(1, again));
    EXPECT_FALSE(settings.mGetCurrentScanPref(7, again));

    // With another database file neither the getter nor the setter reaches the record.
    global.currentDBFileName = Str255("TamixFL330");
    EXPECT_FALSE(settings.mGetCurrentScanPref(0, again));
    EXPECT_FALSE(settings.mSetCurrentScanPref(0, pref));
    global.currentDBFileName = Str255("TamixFS110");

    PushScanPref push;
    ASSERT_TRUE(settings.mGetCurrentPushScanPref(push, Str255("Tamix FS-110")));
    push.curPushScanOperationID[0] = 2;
    ASSERT_TRUE(settings.mSetCurrentPushScanPref(push, Str255("Tamix FS-110")));
    // The change was made through the printer's name and is read here through its device name:
    // both ways have to lead to the same record.
    PushScanPref byDevice;
    ASSERT_TRUE(settings.mGetPushScanPrefByDSName(byDevice, Str255("tamix:usb:001")));
    EXPECT_EQ(byDevice.curPushScanOperationID[0], 2);
    EXPECT_FALSE(settings.mGetCurrentPushScanPref(push, Str255("Nobody")));

    // Unlike the scan getter, this one hands out a pointer to an array of kNumOneClickKinds tasks
    // instead of filling an object of the caller. The caller does not free it.
    ScanActionInfo* tasks = nullptr;
    FSSpec app;
    ASSERT_TRUE(settings.mGetOneClickPref(tasks, app, Str255("Tamix MX-720")));
    ASSERT_NE(tasks, nullptr);
    // The tasks are copied before they are edited. Writing through the pointer could change the
    // stored tasks directly, and the test would then pass without the setter doing anything.
    std::array<ScanActionInfo, kNumOneClickKinds> changed;
    std::copy(tasks, tasks + kNumOneClickKinds, changed.begin());
    changed[0].fileName = Str255("Receipt");
    ASSERT_TRUE(settings.mSetCurrentOneClickPref(changed, FSSpec {"/usr/bin", "viewer"}, Str255("Tamix MX-720")));
    ASSERT_TRUE(settings.mGetOneClickPref(tasks, app, Str255("Tamix MX-720")));
    EXPECT_EQ(tasks[0].fileName.utf8(), "Receipt");
    EXPECT_EQ(app.name, "viewer");
}

TEST_F(PrinterSettingsTest, AnEmptyReportedAddressMatchesAnyAddress)
{
    PrinterPrefRecord record;
    record.printerName = Str255("Tamix MX-720");
    record.dbFileName = Str255("TamixMX720");
    record.macAddress = Str255("0A1B2C3D4E5F");
    // An empty address in the query leaves out the address comparison, but the printer name and
    // the database file still have to match, as the last line shows. Twelve zeros are compared
    // like any other address and do not match this record.
    EXPECT_TRUE(PrinterPrefMatches(record, {Str255("Tamix MX-720"), Str255("TamixMX720"), Str255()}));
    EXPECT_TRUE(PrinterPrefMatches(record, {Str255("Tamix MX-720"), Str255("TamixMX720"), Str255("0A1B2C3D4E5F")}));
    EXPECT_FALSE(PrinterPrefMatches(record, {Str255("Tamix MX-720"), Str255("TamixMX720"), Str255("000000000000")}));
    EXPECT_FALSE(PrinterPrefMatches(record, {Str255("Tamix MX-720"), Str255("Other"), Str255()}));
}

TEST_F(PrinterSettingsTest, TheLastSelectedPrinterIsUsedWhenItIsStillAvailable)
{
    MFPGlobal global;
    openDatabase(global, threeScanners());
    // Saves a selection before there are any records. The name stored here is what
    // mUsePrefPrinterName looks for once the records have been made.
    global.currentPrinterName = Str255("Tamix FL-330");
    global.currentDBFileName = Str255("TamixFL330");
    ASSERT_TRUE(core::writePref(*PreferenceManager::sharedManager(), global));

    PrinterSettings settings = settingsFor(global);
    ASSERT_TRUE(settings.mInitializePreferences());
    EXPECT_TRUE(settings.mUsePrefPrinterName());
    // Filling the new records left the current printer selected in the database.
    Str255 model;
    // Building a record needs its model selected in the database, so initialization moves that
    // selection from printer to printer. It has to end on the current one, or later queries would
    // describe the wrong model.
    ASSERT_EQ(global.modelDesc->getModelName(model), noErr);
    EXPECT_EQ(model.utf8(), "Tamix FL-330");

    MFPGlobal other;
    // The saved choice is the FL-330, but this database is opened with an FS-110 only, so the
    // saved name cannot be used and the call returns false.
    openDatabase(other, {{"tamix:usb:001", "Tamix", "FS-110", false}});
    PrinterSettings otherSettings = settingsFor(other);
    ASSERT_TRUE(otherSettings.mInitializePreferences());
    EXPECT_FALSE(otherSettings.mUsePrefPrinterName());
}

TEST_F(PrinterSettingsTest, TheAddressCheckFollowsTheScannerSelection)
{
    MFPGlobal global;
    openDatabase(global, threeScanners());
    PrinterSettings settings = settingsFor(global);
    ASSERT_TRUE(settings.mInitializePreferences());

    // No selection file exists at this point, so a local printer passes without one, while the
    // network printer below does not.
    makeCurrent(global, "Tamix FS-110", "TamixFS110");
    EXPECT_TRUE(settings.mCheckMACAddress()) << "a local printer always passes";

    makeCurrent(global, "Tamix MX-720", "TamixMX720");
    EXPECT_FALSE(settings.mCheckMACAddress()) << "nothing selected";
    const auto selection = home / ".config" / "orvello" / "ScanSelect.plist";
    std::filesystem::create_directories(selection.parent_path());
    ASSERT_EQ(plist::writeFile(selection, QVariantMap {{QStringLiteral("MACAddress"), QStringLiteral("000000000000")}}),
        noErr);
    EXPECT_FALSE(settings.mCheckMACAddress());

    // Gives the record a known address in place of the one found during initialization. The
    // selection file then has the same digits in lower case, so the check must not depend on the
    // case of the letters.
    for (PrinterPrefRecord& record : global.printerPrefs) {
        if (record.printerName.utf8() == "Tamix MX-720")
            record.macAddress = Str255("0A1B2C3D4E5F");
    }
    ASSERT_EQ(plist::writeFile(selection, QVariantMap {{QStringLiteral("MACAddress"), QStringLiteral("0a1b2c3d4e5f")}}),
        noErr);
    EXPECT_TRUE(settings.mCheckMACAddress());
}

// The scanner selector records the chosen device by its name: the check
// passes for the current network printer once its device is chosen, even
// when the neighbour table never held the scanner's host, and fails while
// another device is chosen.
TEST_F(PrinterSettingsTest, ANetworkScannerChosenByNamePassesTheAddressCheck)
{
    MFPGlobal global;
    std::vector<AvailableDevice> devices = threeScanners();
    // A second device of the same vendor and model, so that only the device name can tell the two
    // scanners apart.
    devices.push_back({"escl:http://scanner.local:80", "Tamix", "MX-720", true});
    openDatabase(global, devices);
    PrinterSettings settings = settingsFor(global);
    ASSERT_TRUE(settings.mInitializePreferences());
    makeCurrent(global, "Tamix MX-720", "TamixMX720");
    EXPECT_FALSE(settings.mCheckMACAddress()) << "nothing chosen yet";

    const auto selection = home / ".config" / "orvello" / "ScanSelect.plist";
    std::filesystem::create_directories(selection.parent_path());
    // Replaces the whole selection file with one that holds a device name and no address, so a
    // pass cannot come from comparing addresses.
    const auto choose = [&](const char* device) {
        ASSERT_EQ(
            plist::writeFile(selection, QVariantMap {{QStringLiteral("DeviceName"), QString::fromLatin1(device)}}),
            noErr);
    };
    choose("escl:http://192.0.2.20:80");
    EXPECT_TRUE(settings.mCheckMACAddress());
    choose("escl:http://scanner.local:80");
    EXPECT_FALSE(settings.mCheckMACAddress()) << "another scanner of the same model is chosen";
    choose("tamix:usb:001");
    EXPECT_FALSE(settings.mCheckMACAddress());
    // This name has the same form as a network scanner's but is not in the device list given to
    // the database.
    choose("escl:http://192.0.2.99:80");
    EXPECT_FALSE(settings.mCheckMACAddress()) << "a scanner that is not there";
}

TEST(RecordCodec, EveryFieldRoundTrips)
{
    // The values chosen are ones that a careless conversion would lose: a name with accents and a
    // space, negative numbers, a fractional float, four-character codes with empty slots after
    // them, and one filled sheet type among defaults. The whole record is compared, so a field
    // missing on either side of the codec shows as soon as its value differs from the default.
    ScanActionInfo info;
    info.enable = 1;
    info.folderSpec = FSSpec {"/home/ann/Pictures", "Orvello"};
    info.supportFileTypes = {kTypeJPEG, kTypePDF, 0, 0, 0, 0};
    info.curSpportFileID = 1;
    info.fileName = Str255("Ré sumé");
    info.applicationList[0] = FourCharCode("prvw");
    info.curApplicationID = -1;
    info.scanInfo.numTypes = 2;
    info.scanInfo.sheetType = 5;
    info.scanInfo.typeInfo[5].sheetSizeCustom = Rect {0, 0, 2970, 2100};
    info.scanInfo.typeInfo[5].customScanSize_MaxWidth = 215.9f;
    info.scanInfo.typeInfo[5].numSizes = -1;
    const auto decoded = DecodeScanActionInfo(EncodeScanActionInfo(info));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, info);
}

TEST(RecordCodec, IndexesOutOfTheirTablesAreRefused)
{
    struct Case {
        const char* key;
        qint64 value;
    };
    // The -1 is refused for curSpportFileID_ADF, although curApplicationID accepts it in the round
    // trip above: whether "none" is allowed depends on the field. The value 6 is the first
    // position past the six file types.
    const Case cases[] = {
        {"curSpportFileID", 6}, {"curSpportFileID_ADF", -1}, {"curApplicationID", 10}, {"sendMailFileSize", 3}};
    // With a size reduction switched on, 3 is out of range for the mail size. On a default record
    // the last row would be accepted.
    ScanActionInfo reducing;
    reducing.changeSendFileSize = 1;
    for (const Case& c : cases) {
        // Every case starts from a fresh, valid map, so the one replaced key is the only possible
        // reason for the refusal, and the error has to name exactly that key.
        QVariantMap map = EncodeScanActionInfo(reducing);
        map.insert(QLatin1String(c.key), c.value);
        QString error;
        EXPECT_FALSE(DecodeScanActionInfo(map, &error)) << c.key;
        EXPECT_EQ(error, QLatin1String(c.key));
    }
    // Without a reduction the mail size may be the "no reduction" position 3, not beyond.
    QVariantMap unreduced = EncodeScanActionInfo(ScanActionInfo {});
    unreduced.insert(QStringLiteral("sendMailFileSize"), 3);
    const auto kept = DecodeScanActionInfo(unreduced);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->sendMailFileSize, 3);
    unreduced.insert(QStringLiteral("sendMailFileSize"), 4);
    EXPECT_FALSE(DecodeScanActionInfo(unreduced));

    QVariantMap map = EncodeScanActionInfo(ScanActionInfo {});
    // A stored folder has to be an absolute path; a relative one makes the whole record invalid.
    map.insert(QStringLiteral("folderSpec"), QStringLiteral("relative/folder"));
    EXPECT_FALSE(DecodeScanActionInfo(map));

    QVariantMap pref = EncodeScanPref(ScanPref {});
    QVariantList types(kNumSheetTypes, QVariantMap {});
    // Only this entry holds a value; the rest are empty maps. The error has to give the full way
    // to the bad value, position included, and not just the key sheetSize.
    types[3] = QVariantMap {{QStringLiteral("sheetSize"), 23}};
    pref.insert(QStringLiteral("typeInfo"), types);
    QString error;
    EXPECT_FALSE(DecodeScanPref(pref, &error));
    EXPECT_EQ(error, QStringLiteral("typeInfo[3].sheetSize"));
}

TEST_F(PrinterSettingsTest, ASaveOperationWithoutJpegKeepsTheFirstFileKind)
{
    orvello::test::TempDir models;
    // Describes a minimal model with one scan source and one push operation that offers TIFF and
    // PDF but no JPEG. Its TestDevice entry supplies the device, so one record can be made
    // although the test passes no device list.
    models.write("Plain.plist",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>ModelName</key><string>Plain</string>"
        "<key>ScanModes</key><array><integer>0</integer></array>"
        "<key>TestDevice</key><dict><key>SANEName</key><string>test</string><key>Vendor</key><string>Noname</string>"
        "<key>Model</key><string>frontend-tester</string></dict>"
        "<key>PushScan</key><dict><key>Types</key><array><integer>0</integer></array>"
        "<key>Operations</key><dict><key>0</key><array><integer>0</integer></array></dict>"
        "<key>SupportedFiles</key><dict><key>*/*</key><array><string>TIFF</string><string>PDF </string></array>"
        "</dict></dict></dict></plist>");
    // Takes the place of the database that the other tests open through the fixture. It is
    // declared before the global state, which keeps a pointer to it, and so is destroyed after it.
    ModelDescription database(models.path());
    ASSERT_EQ(database.setDatabaseFolder(), noErr);
    MFPGlobal global;
    global.modelDesc = &database;
    ASSERT_TRUE(settingsFor(global).mInitializePreferences());
    ASSERT_EQ(global.numPrinterPrefs, 1);
    const ScanActionInfo& save = global.printerPrefs[0].pushScanPref.pushScanInfo[0][0];
    EXPECT_EQ(save.supportFileTypes[0], kTypeTIFF);
    // With no JPEG to prefer, both choices stay at position 0, the TIFF. A failed search must not
    // leave -1 here, since a stored record with a negative file position would be refused when it
    // is read back.
    EXPECT_EQ(save.curSpportFileID, 0);
    EXPECT_EQ(save.curSpportFileID_ADF, 0);
    EXPECT_EQ(save.scanInfo.numTypes, -1) << "the model lists no document types";
}
