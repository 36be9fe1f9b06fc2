#pragma once

#include "core/settings/MFPGlobal.h"
#include "core/settings/PrinterSettings.h"
#include "core/settings/SaveFolders.h"
#include "core/settings/StateStore.h"
#include "platform/foundation/AlertPresenter.h"
#include "platform/kickora/Kickora.h"
#include "platform/setora/ModelDescription.h"
#include "platform/setora/PreferenceManager.h"
#include "preferences/mfpApplPrefDelegate.h"

#include "core/settings/SettingsFixture.h"
#include "platform/kickora/ApplicationsFixture.h"

#include <memory>

// A private home with the program's printer database, the settings table of
// the available printers, a desktop of its own for the launch layer and
// alerts answered without a display. The preferences window works on the
// fixture's own state record.
class PrefsFixture : public SettingsFixture {
protected:
    void SetUp() override;
    void TearDown() override;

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

    std::unique_ptr<orvello::test::ApplicationsFixture> desktop;
    core::MFPGlobal global;
    platform::ModelDescription* database = nullptr;
    // A models folder of the test's own; empty: the program's database.
    std::filesystem::path modelsFolder;
    std::unique_ptr<platform::PreferenceManager> prefs;
    std::unique_ptr<core::PrinterSettings> printerSettings;
    std::unique_ptr<core::SaveFolders> saveFolders;
    platform::Kickora launcher;
    std::vector<int> offeredButtons {31, 41, 44, 33, 35, 42, 43, 32};
    int memCardUpdates = 0;
    int printerServiceRestarts = 0;
    int printerChanges = 0; // the title and help followed the printer
    int tabViewUpdates = 0; // the main menu followed the printer
    std::vector<std::pair<int, int>> linkButtons; // task button, link type

private:
    // What the window asks of the program: the fixture's offered buttons, no main menu.
    class Program final : public preferences::PrefProgram {
    public:
        explicit Program(const std::vector<int>& offered)
            : m_offered(offered)
        {
        }
        std::vector<int> oneClickTabButtons() override { return m_offered; }
        QWidget* mainWindow() override { return nullptr; }
        QString ownApplicationName() override { return QStringLiteral("Orvello"); }

    private:
        const std::vector<int>& m_offered;
    };

    Program m_program {offeredButtons};
    std::size_t m_alertsSeen = 0;
    std::unique_ptr<preferences::mfpApplPrefDelegate> m_controller;
    std::unique_ptr<platform::ModelDescription> m_ownDatabase;
};
