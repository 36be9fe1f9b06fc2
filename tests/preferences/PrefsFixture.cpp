/*
 * Builds the surroundings the preferences controller needs and offers helpers to inspect it. A
 * test calls openPrinters(), may pick another printer with makeCurrent(), and then uses
 * controller(), which is created on first use over the objects openPrinters() made. The
 * controller's signals end up in counters and in linkButtons, which tests read afterwards. The
 * state record, the settings objects and the preference file belong to the fixture, so each test
 * starts from fresh ones.
 */
#include "PrefsFixture.h"

#include "core/settings/SaveFolders.h"

// The base class goes first because its home folder holds the preference file opened below.
// changePrinter lives at namespace level and would otherwise carry its value over from an earlier
// test.
void PrefsFixture::SetUp()
{
    SettingsFixture::SetUp();
    desktop = std::make_unique<orvello::test::ApplicationsFixture>();
    core::SeedStartValues(global);
    prefs = std::make_unique<platform::PreferenceManager>(home / "Preferences.plist");
    global.launcher = &launcher;
    preferences::changePrinter = 0;
}

// The controller goes first, while the objects its host points to and the desktop still exist; the
// rest is undone in the reverse order of SetUp().
void PrefsFixture::TearDown()
{
    m_controller.reset();
    desktop.reset();
    SettingsFixture::TearDown();
}

// Both branches leave the open database in global.modelDesc. With modelsFolder set, which a test
// must do before this call, the fixture owns that database and the record merely points to it. The
// provider keeps its own copy of the device list, as the parameter is gone when it is called
// later.
void PrefsFixture::openPrinters(std::vector<platform::AvailableDevice> devices)
{
    if (modelsFolder.empty()) {
        openDatabase(global, std::move(devices));
    } else {
        m_ownDatabase = std::make_unique<platform::ModelDescription>(modelsFolder);
        ASSERT_EQ(m_ownDatabase->setDatabaseFolder(), platform::noErr);
        m_ownDatabase->setAvailableDeviceProvider([devices] { return devices; });
        m_ownDatabase->setScanSelectFile(home / "ScanSelect.plist");
        global.modelDesc = m_ownDatabase.get();
    }
    database = global.modelDesc;
    ASSERT_TRUE(database);
    printerSettings = std::make_unique<core::PrinterSettings>(global);
    printerSettings->setPreferenceManager(prefs.get());
    printerSettings->setRegionAnswer([] { return true; });
    printerSettings->setRegionCode([] { return 3; });
    saveFolders = std::make_unique<core::SaveFolders>(global);
    ASSERT_TRUE(printerSettings->mInitializePreferences());
    ASSERT_TRUE(saveFolders->mResolveOrvelloDir(false));
    global.scanTempDir.fs = platform::FSSpec::fromPath(QString::fromStdString((home / ".cache").string()));
    std::filesystem::create_directories(home / ".cache");
    platform::Str255 name, dbFile, address;
    bool network = false;
    // Index 0 is the first listed printer. It is made current before writePref() so that the
    // preferences on disk already name it.
    ASSERT_EQ(database->getAvailablePrinterName(0, name, nullptr, dbFile, network, address), platform::noErr);
    makeCurrent(name.c_str());
    ASSERT_TRUE(core::writePref(*prefs, global));
}

// Looks the printer up by exact name among the available ones and fails the test if there is none.
// Entries whose name cannot be read are skipped.
void PrefsFixture::makeCurrent(const char* printerName)
{
    const int count = database->getNumberOfAvailablePrinters();
    for (int i = 0; i < count; ++i) {
        platform::Str255 name, dbFile, address;
        bool network = false;
        if (database->getAvailablePrinterName(i, name, nullptr, dbFile, network, address) != platform::noErr)
            continue;
        if (name.utf8() != printerName)
            continue;
        global.currentPrinterName = name;
        global.currentDBFileName = dbFile;
        // The model's database has to be set before the product IDs are asked for on the next
        // line, or they would be those of the printer before.
        ASSERT_EQ(database->setDatabaseByPrinterName(name, dbFile), platform::noErr);
        global.numMemCardProductIDs = database->getMemCardProductIDList(global.memCardProductIDs);
        return;
    }
    FAIL() << "no printer " << printerName;
}

// The host receives plain pointers once, at the first call. Calling this before openPrinters()
// would leave the controller with null settings and save folders for the rest of the test.
preferences::mfpApplPrefDelegate& PrefsFixture::controller()
{
    if (!m_controller) {
        preferences::PrefHost host;
        host.global = &global;
        host.printerSettings = printerSettings.get();
        host.saveFolders = saveFolders.get();
        host.prefs = prefs.get();
        m_controller = std::make_unique<preferences::mfpApplPrefDelegate>(std::move(host), m_program);
        using preferences::mfpApplPrefDelegate;
        mfpApplPrefDelegate* made = m_controller.get();
        // A reset empties the list, so linkButtons holds just the pairs sent since the last one.
        // The counters below are not reset and add up over the test.
        QObject::connect(made, &mfpApplPrefDelegate::linkButtonsReset, [this] { linkButtons.clear(); });
        QObject::connect(made, &mfpApplPrefDelegate::linkButtonSet,
            [this](int button, int linkType) { linkButtons.emplace_back(button, linkType); });
        QObject::connect(made, &mfpApplPrefDelegate::printerSwitched, [this] { ++printerServiceRestarts; });
        QObject::connect(made, &mfpApplPrefDelegate::printerChanged, [this] { ++printerChanges; });
        QObject::connect(made, &mfpApplPrefDelegate::mainMenuTabsOutdated, [this] { ++tabViewUpdates; });
        QObject::connect(made, &mfpApplPrefDelegate::memCardIdentifiersChanged, [this] { ++memCardUpdates; });
    }
    return *m_controller;
}

int PrefsFixture::printerPosition(const char* printerName)
{
    const auto& printers = controller().basicTab().printers;
    for (std::size_t i = 0; i < printers.size(); ++i) {
        if (printers[i].printerName.utf8() == printerName)
            return int(i);
    }
    // Tells an absent printer from position 0.
    return -1;
}

// The pointer leads into the settings table itself, so a change made through it changes the
// fixture's state record.
core::PrinterPrefRecord* PrefsFixture::recordOf(const char* printerName)
{
    for (core::PrinterPrefRecord& record : global.printerPrefs) {
        if (record.printerName.utf8() == printerName)
            return &record;
    }
    return nullptr;
}

// Remembers how many alerts were already handed out: with two seen and three shown, it returns the
// third and sets the mark to 3.
std::vector<QString> PrefsFixture::takeAlerts()
{
    std::vector<QString> messages;
    const auto shown = alerts->shown();
    for (std::size_t i = m_alertsSeen; i < shown.size(); ++i)
        messages.push_back(shown[i].message);
    m_alertsSeen = shown.size();
    return messages;
}
