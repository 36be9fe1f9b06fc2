// The scanner selector: its window over a list of scanners, the record a
// choice writes (which the program's printer database reads), and the
// program itself.
#include "app/scanselect/ScannerSelectorWindow.h"
#include "app/scanselect/ScanSelection.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/StringTable.h"
#include "platform/setora/ModelDescription.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::AvailableDevice;
using scanselect::ScannerSelectorWindow;

namespace {

namespace fs = std::filesystem;

std::vector<AvailableDevice> twoScanners()
{
    return {{"test:0", "Noname", "frontend-tester", false}, {"escl:http://192.0.2.20:80", "Tamix", "MX-720", true}};
}

mode_t modeOf(const fs::path& path)
{
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

class ScannerSelectorWindowTest : public ::testing::Test {
protected:
    // The window once its search is done.
    std::unique_ptr<ScannerSelectorWindow> open(platform::AvailableDeviceProvider devices)
    {
        auto window = std::make_unique<ScannerSelectorWindow>(std::move(devices), record());
        window->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isSearching(); }, 5000));
        return window;
    }

    // The user picks row `row` and clicks "Use This Scanner".
    static void choose(ScannerSelectorWindow& window, int row)
    {
        QTreeWidget* list = window.list();
        const QRect rect = list->visualItemRect(list->topLevelItem(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseClick(window.chooseButton(), Qt::LeftButton);
    }

    fs::path record() const { return m_home / "settings" / "ScanSelect.plist"; }

    orvello::test::TempDir m_home;
};

} // namespace

// Every scanner found is listed with its model name and how it is connected.
TEST_F(ScannerSelectorWindowTest, ListsTheScannersFoundWithTheirModels)
{
    auto window = open(twoScanners);
    QTreeWidget* list = window->list();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("Noname frontend-tester"));
    EXPECT_EQ(list->topLevelItem(0)->text(1), platform::LocalizedString("STR_SCANSELECT_LOCAL"));
    EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("Tamix MX-720"));
    EXPECT_EQ(list->topLevelItem(1)->text(1), platform::LocalizedString("STR_SCANSELECT_NETWORK"));
    EXPECT_EQ(list->topLevelItem(1)->text(2), QStringLiteral("escl:http://192.0.2.20:80"));
    EXPECT_FALSE(window->chooseButton()->isEnabled()) << "nothing selected yet";
}

// The choice becomes a record of this user's only, which the program's
// printer database reads as the chosen scanner; the window then closes. A
// second choice replaces the first, and the selector shows it when it opens.
TEST_F(ScannerSelectorWindowTest, AChoiceIsRecordedForTheProgram)
{
    auto window = open(twoScanners);
    choose(*window, 1);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_FALSE(window->isVisible());
    ASSERT_TRUE(fs::exists(record()));
    EXPECT_EQ(modeOf(record()), 0600u);
    EXPECT_EQ(modeOf(record().parent_path()), 0700u) << "the settings folder it made is private";

    platform::ModelDescription database(fs::path(ORVELLO_RESOURCE_DIR) / "models");
    ASSERT_EQ(database.setDatabaseFolder(), platform::noErr);
    database.setAvailableDeviceProvider(twoScanners);
    database.setScanSelectFile(record());
    platform::Str255 printer, dbFileName;
    ASSERT_EQ(database.getPrinterNameByScanSelectPlist(printer, dbFileName), platform::noErr);
    EXPECT_EQ(dbFileName.utf8(), "TamixMX720");

    auto again = open(twoScanners);
    ASSERT_NE(again->list()->currentItem(), nullptr);
    EXPECT_EQ(again->list()->currentItem()->text(2), QStringLiteral("escl:http://192.0.2.20:80")) << "shown chosen";
    choose(*again, 0);
    EXPECT_EQ(scanselect::ReadSelectedDevice(record()), "test:0");
    EXPECT_EQ(orvello::test::namesIn(record().parent_path()), std::vector<std::string> {"ScanSelect.plist"})
        << "no temporary files are left";
}

// A choice that cannot be written is said so; the window stays for another try.
TEST_F(ScannerSelectorWindowTest, AChoiceThatCannotBeSavedIsReported)
{
    // Where the settings folder should be, a file is in the way.
    m_home.write("settings", "not a folder");
    auto window = open(twoScanners);
    QString said;
    QTimer::singleShot(200, [&said] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            said = box->text();
            box->accept();
        }
    });
    choose(*window, 0);
    EXPECT_TRUE(said.contains(QString::fromStdString(record().parent_path().string()))) << said.toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(fs::is_regular_file(record().parent_path())) << "left as it was";
}

// Nothing found: the window says so, and looks again when asked.
TEST_F(ScannerSelectorWindowTest, NoScannerFoundIsSaidAndSearchedAgain)
{
    int searches = 0;
    auto window = open([&searches] { return ++searches == 1 ? std::vector<AvailableDevice> {} : twoScanners(); });
    EXPECT_EQ(window->list()->topLevelItemCount(), 0);
    EXPECT_TRUE(window->findChild<QLabel*>() != nullptr);
    bool told = false;
    for (const QLabel* label : window->findChildren<QLabel*>())
        told = told || label->text() == platform::LocalizedString("STR_SCANSELECT_NONE");
    EXPECT_TRUE(told);
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->text() == platform::LocalizedString("STR_SCANSELECT_SEARCH"))
            QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->list()->topLevelItemCount() == 2; }, 5000));
    EXPECT_EQ(searches, 2);
}

// The program: started with the record's path, it lists SANE's test scanner
// and stays up until the user closes it; other arguments are refused.
TEST_F(ScannerSelectorWindowTest, TheSelectorProgramStartsWithTheRecordItIsGiven)
{
    QProcess refused;
    refused.start(QStringLiteral(ORVELLO_SCANSELECT), {QStringLiteral("--other")});
    ASSERT_TRUE(refused.waitForFinished(30000));
    EXPECT_EQ(refused.exitCode(), 2);

    QProcess selector;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(
        QStringLiteral("SANE_CONFIG_DIR"), QString::fromStdString((fs::path(ORVELLO_RESOURCE_DIR) / "sane").string()));
    selector.setProcessEnvironment(environment);
    selector.start(
        QStringLiteral(ORVELLO_SCANSELECT), {QStringLiteral("--record"), QString::fromStdString(record().string())});
    ASSERT_TRUE(selector.waitForStarted());
    EXPECT_FALSE(selector.waitForFinished(2000)) << selector.readAll().toStdString();
    selector.terminate();
    selector.waitForFinished(10000);
    EXPECT_FALSE(fs::exists(record())) << "nothing is recorded without a choice";
}
