#pragma once

#include "core/settings/MFPGlobal.h"
#include "platform/foundation/AlertPresenter.h"
#include "platform/setora/ModelDescription.h"
#include "platform/setora/PreferenceManager.h"

#include "support/TempDir.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <map>
#include <memory>

// A private home (settings, cache, Pictures), the fixture printer database
// and an alert presenter that answers without a display.
class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The three fictional scanners SANE would report (one of them on the network).
    static std::vector<platform::AvailableDevice> threeScanners();
    // Opens the fixture database into `global.modelDesc`, with `devices` as the available scanners.
    void openDatabase(core::MFPGlobal& global, std::vector<platform::AvailableDevice> devices);
    std::filesystem::path prefFile() const { return home / ".config" / "orvello" / "Preferences.plist"; }
    std::filesystem::path pictures() const { return home / "Pictures"; }

    orvello::test::TempDir home;
    std::shared_ptr<platform::ScriptedAlertPresenter> alerts;
    std::vector<std::unique_ptr<platform::ModelDescription>> databases;

private:
    std::map<const char*, QByteArray> m_savedEnvironment;
};
