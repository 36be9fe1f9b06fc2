/*
 * Replaces the process-wide services of the scan dialogs with ones the test controls. SetUp()
 * installs the model database, the recording scanner, the alert presenter and the callbacks, and
 * TearDown() takes them out again. What the dialogs store or ask lands in stored and messages, and
 * filledRecord() prepares records to start them with.
 */
#include "ScanDialogFixture.h"

#include "core/settings/MFPGlobal.h"
#include "core/settings/PrinterSettings.h"
#include "platform/foundation/StringTable.h"
#include "scanning/ScanDialogServices.h"

#include <filesystem>

void ScanDialogFixture::SetUp()
{
    database = std::make_unique<platform::ModelDescription>(std::filesystem::path(ORVELLO_TEST_DATA_DIR) / "scanning");
    database->setAvailableDeviceProvider([] {
        return std::vector<platform::AvailableDevice> {{"test", "Noname", "frontend-tester", false}};
    });
    // The folder has to be set before a model in it can be chosen by name.
    ASSERT_EQ(database->setDatabaseFolder(), platform::noErr);
    ASSERT_EQ(database->setDatabase(platform::Str255("ScanFixture")), platform::noErr);
    core::gMFPGlobal.modelDesc = database.get();
    core::gMFPGlobal.adfMode = 0;

    scanner = std::make_shared<orvello::test::RecordingScanner>();
    scanning::SetDialogScanner(scanner);
    alerts = std::make_shared<platform::ScriptedAlertPresenter>(1);
    platform::SetAlertPresenter(alerts);

    // The callbacks read the fixture's members when they are called, so a test can change
    // systemRegion or messageAnswer after SetUp().
    auto& services = scanning::DialogServices();
    services.model = [this]() -> const platform::ModelDescription* { return database.get(); };
    services.systemRegion = [this] { return systemRegion; };
    services.storeCurrentScanPref = [this](int scanType, const core::ScanPref& pref) {
        stored.push_back({scanType, pref});
        return true;
    };
    services.askMessage = [this](const QString& message, const QString&, const QString&) {
        messages.push_back(message);
        return messageAnswer;
    };
}

// The callbacks capture this fixture and gMFPGlobal points to a database it owns; left in place,
// both would dangle once the fixture is destroyed.
void ScanDialogFixture::TearDown()
{
    scanning::ResetDialogServices();
    scanning::SetDialogScanner(nullptr);
    platform::SetAlertPresenter(nullptr);
    core::gMFPGlobal.modelDesc = nullptr;
}

core::ScanPref ScanDialogFixture::filledRecord(int scanType, platform::OSType sig, int oneClickKind)
{
    // A local state record shares the fixture's database, so filling a record leaves gMFPGlobal
    // untouched. The custom size limits come from the recording scanner, and a test that wants
    // others must set them there before this call.
    core::MFPGlobal global;
    global.modelDesc = database.get();
    core::PrinterSettings settings(global);
    settings.setRegionCode([this] { return systemRegion; });
    settings.setCustomLimits([this](int, float& minW, float& minH, float& maxW, float& maxH) {
        minW = scanner->minWidth;
        minH = scanner->minHeight;
        maxW = scanner->maxWidth;
        maxH = scanner->maxHeight;
    });
    core::ScanPref pref;
    settings.mSetScanInfo(pref, sig, scanType, -1, oneClickKind);
    return pref;
}

// Returns the message texts of all alerts from the first one on; calling it does not use them up.
std::vector<QString> ScanDialogFixture::alertMessages() const
{
    std::vector<QString> shown;
    for (const auto& request : alerts->shown())
        shown.push_back(request.message);
    return shown;
}

// Expected texts go through the same string table as the program, so tests name keys and not
// wording.
QString ScanDialogFixture::text(const char* key)
{
    return platform::LocalizedString(QLatin1String(key));
}
