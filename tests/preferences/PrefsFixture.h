#pragma once

#include "core/settings/MFPGlobal.h"
#include "core/settings/PrinterSettings.h"
#include "core/settings/SaveFolders.h"
#include "platform/foundation/AlertPresenter.h"
#include "platform/kickora/Kickora.h"
#include "platform/setora/ModelDescription.h"
#include "platform/setora/PreferenceManager.h"
#include "preferences/mfpApplPrefDelegate.h"

#include "platform/kickora/ApplicationsFixture.h"
#include "support/TempDir.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <map>
#include <memory>

// A private home with the program's printer database, the settings table of
// the available printers, a desktop of its own for the launch layer and
// alerts answered without a display. The preferences window works on the
// fixture's own state record.
class PrefsFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Scanners SANE would report: a four-button, a seven-button network and a plain device.
    static std::vector<platform::AvailableDevice> threeScanners();
    // Opens the database with `devices`, makes the settings table and the first listed printer current.
    void openPrinters(std::vector<platform::AvailableDevice> devices);
    void makeCurrent(const char* printerName);
    // The controller over the fixture's state record (made on first use).
    preferences::mfpApplPrefDelegate& controller();
    // Position of a printer in the printer pop-up.
    int printerPosition(const char* printerName);
    core::PrinterPrefRecord* recordOf(const char* printerName);
    // Alert messages shown since the last call.
    std::vector<QString> takeAlerts();

    orvello::test::TempDir home;
    std::unique_ptr<orvello::test::ApplicationsFixture> desktop;
    std::shared_ptr<platform::ScriptedAlertPresenter> alerts;
    core::MFPGlobal global;
    std::unique_ptr<platform::ModelDescription> database;
    std::unique_ptr<platform::PreferenceManager> prefs;
    std::unique_ptr<core::PrinterSettings> printerSettings;
    std::unique_ptr<core::SaveFolders> saveFolders;
    platform::Kickora launcher;
    std::vector<int> offeredButtons {31, 41, 44, 33, 35, 42, 43, 32};
    int memCardUpdates = 0;
    int printerServiceRestarts = 0;
    std::vector<std::pair<int, int>> linkButtons; // task button, link type

private:
    std::size_t m_alertsSeen = 0;
    std::unique_ptr<preferences::mfpApplPrefDelegate> m_controller;
    std::map<const char*, QByteArray> m_savedEnvironment;
};
