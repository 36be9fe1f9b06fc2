// Choosing the scanner: a network printer is refused until its scanner is
// chosen in the scanner selector, and the main menu follows the scanner
// chosen there.
#include "JourneySupport.h"

#include "app/AppController.h"
#include "app/AppDelegate.h"
#include "app/MainMenuRules.h"
#include "app/scanselect/ScannerSelectorWindow.h"
#include "browser/BrowserController.h"
#include "core/settings/MFPGlobal.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/ResourcePaths.h"
#include "platform/foundation/StringTable.h"
#include "preferences/ApplPrefDialog.h"
#include "uikit/AnimButton.h"
#include "uikit/ImageCustomButton.h"
#include "uikit/MMButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTreeWidget>
#include <cstdlib>
#include <gtest/gtest.h>

namespace journey {
namespace {

QString text(const char* key)
{
    return platform::LocalizedString(key);
}

// The scanners a network printer's users have: SANE's test scanner reached
// over the network (a printer whose model has a network drive) …
const platform::AvailableDevice kNetworkTestScanner {"test:0", "Noname", "frontend-tester", true};
// … or SANE's test scanner on this computer, and the network printer of the
// program's database, whose model has a card slot.
const platform::AvailableDevice kLocalTestScanner {"test:0", "Noname", "frontend-tester", false};
const platform::AvailableDevice kNetworkPrinter {"escl:http://192.0.2.20:80", "Tamix", "MX-720", true};

class SelectorJourney : public Journey {
protected:
    void SetUp() override
    {
        Journey::SetUp();
        m_alerts = showAlertsAsWindows();
        // The selector: its window comes up in the journey (selector()); the
        // program sees it run until the user's choice is recorded.
        QFile script(QString::fromStdString((home() / "scanselect").string()));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n"
                                    "i=0\nwhile [ ! -s \"$2\" ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i+1)); done\n"
                                    "[ -s \"$2\" ]\n")
                         .arg(argvFile())
                         .toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        setenv("ORVELLO_SCANSELECT", (home() / "scanselect").c_str(), 1);
    }

    void TearDown() override
    {
        core::mfpAppDelegate::setDefaults({}, {});
        unsetenv("ORVELLO_SCANSELECT");
        if (!m_resources.empty())
            unsetenv("ORVELLO_RESOURCE_DIR");
        Journey::TearDown();
    }

    // The program finds these scanners.
    void scanners(std::vector<platform::AvailableDevice> devices)
    {
        m_devices = std::move(devices);
        core::mfpAppDelegate::setDefaults({}, [this] { return m_devices; });
    }

    // The program's resources with the test scanner's model given a network drive.
    void testScannerWithNetworkDrive()
    {
        const fs::path resources = platform::ResourceDir();
        m_resources = home() / "resources";
        fs::create_directories(m_resources / "models");
        for (const auto& entry : fs::directory_iterator(resources))
            if (entry.path().filename() != "models")
                fs::create_directory_symlink(entry.path(), m_resources / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(resources / "models")) {
            QVariantMap model = platform::plist::readFile(entry.path()).value.toMap();
            if (model.contains(QStringLiteral("TestDevice"))) {
                model.insert(QStringLiteral("NetworkDrive"), true);
                ASSERT_EQ(platform::plist::writeFile(m_resources / "models" / entry.path().filename(), model),
                    platform::noErr);
            } else {
                fs::create_symlink(entry.path(), m_resources / "models" / entry.path().filename());
            }
        }
        setenv("ORVELLO_RESOURCE_DIR", m_resources.c_str(), 1);
    }

    QString argvFile() const { return QString::fromStdString((home() / "scanselect.argv").string()); }

    // The selector the program started, once it runs: its window over the
    // scanners found, writing the record the program named.
    std::unique_ptr<scanselect::ScannerSelectorWindow> selector()
    {
        QStringList arguments;
        waitUntil(
            [&] {
                QFile file(argvFile());
                if (file.open(QIODevice::ReadOnly))
                    arguments = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                return arguments.size() == 2;
            },
            10000);
        EXPECT_EQ(arguments.value(0), QStringLiteral("--record")) << "the selector is told where to record";
        if (arguments.size() != 2)
            return nullptr;
        auto window = std::make_unique<scanselect::ScannerSelectorWindow>(
            [this] { return m_devices; }, arguments[1].toStdString());
        window->show();
        waitUntil([&] { return !window->isSearching(); }, 5000);
        return window;
    }

    // The user picks the scanner `device` in the selector and confirms.
    static void userChooses(scanselect::ScannerSelectorWindow& window, const std::string& device)
    {
        QTreeWidget* list = window.list();
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            if (list->topLevelItem(row)->text(2).toStdString() == device)
                userClick(list->viewport(), list->visualItemRect(list->topLevelItem(row)).center());
        userClick(window.chooseButton());
    }

    static bool hasScanButton(int tag)
    {
        for (uikit::MMButton* button : core::AppDelegate::sharedAppDelegate()->window()->oScanButtons)
            if (button && button->tag() == tag && button->isEnabled()) // an unoffered button is an empty, disabled slot
                return true;
        return false;
    }

    std::vector<platform::AvailableDevice> m_devices;
    fs::path m_resources;
    std::shared_ptr<void> m_alerts;
};

// A network printer whose scanner was never chosen: Flatbed is refused with
// the offer to choose the scanner; the user takes it, chooses the printer's
// scanner in the selector, and the scan then works.
TEST_F(SelectorJourney, ARefusedNetworkScannerScansOnceChosenInTheSelector)
{
    testScannerWithNetworkDrive();
    scanners({kNetworkTestScanner});
    bool refused = false;
    answerModals([&](QWidget* window) {
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
            if (button->text() == text("IDS_ERROR22_MSG_2")) {
                refused = true;
                userClick(button);
                return true;
            }
        return answersUnsavedPagesQuestion(window);
    });
    run([&] {
        core::MainMenuWindow* menu = core::AppDelegate::sharedAppDelegate()->window();
        ASSERT_TRUE(menu && menu->isVisible());
        ASSERT_TRUE(core::gMFPGlobal.modelDesc->isNetworkDriveAvailable()) << "a printer with a network drive";
        userClick(menu->oScanButtons[0]);
        ASSERT_TRUE(waitUntil([&] { return refused; }, 5000)) << "the flatbed is refused until the scanner is chosen";
        EXPECT_EQ(m_modals.filter(text("IDS_ERROR22_MSG_1")).size(), 1) << m_modals.join(' ').toStdString();
        EXPECT_FALSE(browserWindow() && browserWindow()->isVisible());

        auto window = selector();
        ASSERT_NE(window, nullptr) << "the selector is started";
        ASSERT_EQ(window->list()->topLevelItemCount(), 1);
        userChooses(*window, kNetworkTestScanner.saneName);
        EXPECT_FALSE(window->isVisible()) << "the selector closes with the choice";

        ASSERT_NE(scanOneCheckedFlatbedPage(), nullptr) << "the chosen scanner scans";
        EXPECT_EQ(m_modals.filter(text("IDS_ERROR22_MSG_1")).size(), 1) << "no second refusal";
        userQuit();
    });
}

// The preferences' "Choose Scanner…": the user chooses another scanner in
// the selector, the printer pop-up moves to it, and after OK the main menu's
// title and buttons are those of the chosen scanner.
TEST_F(SelectorJourney, TheMainMenuFollowsTheScannerChosenFromThePreferences)
{
    scanners({kNetworkPrinter, kLocalTestScanner});
    bool chosen = false;
    answerModals([&](QWidget* window) {
        auto* preferences = qobject_cast<preferences::ApplPrefDialog*>(window);
        if (!preferences)
            return false;
        QPushButton* selectorButton = widgetWithText<QPushButton>(window, text("IDS_SET1_MSG_300"));
        if (!selectorButton) {
            ADD_FAILURE() << "the network printer's preferences offer the selector";
            return false;
        }
        userClick(selectorButton);
        auto selectorWindow = selector();
        if (!selectorWindow)
            return false;
        userChooses(*selectorWindow, kLocalTestScanner.saneName);
        QComboBox* printers = nullptr;
        for (QComboBox* popUp : window->findChildren<QComboBox*>())
            if (popUp->toolTip() == text("IDS_SET2_MSG_1"))
                printers = popUp;
        chosen = printers && waitUntil([&] { return printers->currentText().contains("Test Scanner"); }, 10000);
        EXPECT_TRUE(chosen) << "the printer pop-up shows the chosen scanner: "
                            << (printers ? printers->currentText().toStdString() : std::string("no pop-up"));
        return pressDefaultButton(window);
    });
    run([&] {
        core::MainMenuWindow* menu = core::AppDelegate::sharedAppDelegate()->window();
        ASSERT_TRUE(menu && menu->isVisible());
        EXPECT_TRUE(menu->windowTitle().contains(QStringLiteral("MX-720"))) << menu->windowTitle().toStdString();
        userHover(menu->oModeButtons[0]);
        EXPECT_TRUE(hasScanButton(core::kButtonMemoryCard)) << "the network printer's card slot";

        userClick(menu->oMainSetupBtn);
        ASSERT_TRUE(waitUntil([&] { return chosen && !QApplication::activeModalWidget(); }, 30000));
        EXPECT_TRUE(menu->windowTitle().contains(QStringLiteral("Test Scanner"))) << menu->windowTitle().toStdString();
        userHover(menu->oModeButtons[0]);
        EXPECT_FALSE(hasScanButton(core::kButtonMemoryCard)) << "the test scanner has no card slot";
        EXPECT_TRUE(hasScanButton(core::kButtonFlatbed));
        userQuit();
    });
}

} // namespace
} // namespace journey
