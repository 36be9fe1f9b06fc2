/*
 * Isolates settings tests from the user's environment by pointing the home and XDG variables into
 * a temporary directory, and restores the process afterwards. The preference manager is
 * process-wide, so it is reset on both sides of a test, after the variables change in SetUp and
 * before they change back in TearDown.
 */
#include "SettingsFixture.h"

#include "core/settings/SaveFolders.h"
#include "platform/foundation/StringTable.h"

#include <cstdlib>

namespace {
// SetUp overrides the first four; the locale pair is only saved, so a test may change it and still
// have it restored. The saved map compares these keys as pointers, so both loops must use this
// array.
const char* const kVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "LANG", "LC_ALL"};
} // namespace

void SettingsFixture::SetUp()
{
    for (const char* name : kVariables) {
        if (qEnvironmentVariableIsSet(name))
            m_savedEnvironment[name] = qgetenv(name);
    }
    setenv("HOME", home.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (home / "run").c_str(), 1);
    std::filesystem::create_directories(home / "run");
    platform::PreferenceManager::resetSharedManager();
    alerts = std::make_shared<platform::ScriptedAlertPresenter>();
    platform::SetAlertPresenter(alerts);
    core::SaveFolders::SetWriteFileAlert(nullptr);
}

void SettingsFixture::TearDown()
{
    platform::SetAlertPresenter(nullptr);
    platform::PreferenceManager::resetSharedManager();
    for (const char* name : kVariables) {
        const auto saved = m_savedEnvironment.find(name);
        // A variable that was not set before is removed again, not left as an empty string.
        if (saved != m_savedEnvironment.end())
            setenv(name, saved->second.constData(), 1);
        else
            unsetenv(name);
    }
}

std::vector<platform::AvailableDevice> SettingsFixture::threeScanners()
{
    return {
        {"tamix:usb:001", "Tamix", "FS-110", false},
        {"escl:http://192.0.2.20:80", "Tamix", "MX-720", true},
        {"tamix:usb:002", "Tamix", "FL-330", false},
    };
}

void SettingsFixture::openDatabase(core::MFPGlobal& global, std::vector<platform::AvailableDevice> devices)
{
    auto database =
        std::make_unique<platform::ModelDescription>(std::filesystem::path(ORVELLO_RESOURCE_DIR) / "models");
    ASSERT_EQ(database->setDatabaseFolder(), platform::noErr);
    // The list is captured by value, since the provider can be called after this function has
    // returned.
    database->setAvailableDeviceProvider([devices] { return devices; });
    database->setScanSelectFile(home / ".config" / "orvello" / "ScanSelect.plist");
    // The global gets a bare pointer; the fixture's vector owns the database and keeps it alive
    // for the test.
    global.modelDesc = database.get();
    databases.push_back(std::move(database));
}
