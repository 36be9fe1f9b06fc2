// The scanner selector started from the preferences: its start by argument
// vector, and the program following the scanner chosen in it.
#include "PrefsFixture.h"

#include "platform/foundation/StringTable.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

class ScannerSelectorTest : public PrefsFixture {
protected:
    void SetUp() override
    {
        PrefsFixture::SetUp();
        m_saved = qgetenv("ORVELLO_SCANSELECT");
    }

    void TearDown() override
    {
        if (m_saved.isEmpty())
            qunsetenv("ORVELLO_SCANSELECT");
        else
            qputenv("ORVELLO_SCANSELECT", m_saved);
        PrefsFixture::TearDown();
    }

    // A selector that records its arguments and, as the user's choice,
    // writes `device` into the record it is given; ends with `status`.
    void standInSelector(const QString& device, int status)
    {
        const auto program = home / "selector";
        QFile script(QString::fromStdString(program.string()));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        QString body = QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n").arg(argvFile());
        if (!device.isEmpty())
            body += QStringLiteral("mkdir -p \"$(dirname \"$2\")\"\nprintf '<?xml version=\"1.0\"?><plist "
                                   "version=\"1.0\"><dict><key>DeviceName</key>"
                                   "<string>%1</string></dict></plist>' > \"$2\"\n")
                        .arg(device);
        body += QStringLiteral("exit %1\n").arg(status);
        script.write(body.toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        qputenv("ORVELLO_SCANSELECT", QByteArray::fromStdString(program.string()));
    }

    QString argvFile() const { return QString::fromStdString((home / "selector.argv").string()); }

    QStringList selectorArguments() const
    {
        QFile file(argvFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Starts the selector and waits until it has ended and its end was handled.
    void runSelector()
    {
        controller().mAct_LaunchScannerSelector();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !selectorArguments().isEmpty(); }, 10000)) << "it started";
        QTest::qWait(300);
    }

private:
    QByteArray m_saved;
};

} // namespace

// Chosen while the preferences are closed: the chosen scanner's printer
// becomes the current one at once, the title and the main menu follow, and
// the choice is kept.
TEST_F(ScannerSelectorTest, AScannerChosenWithThePreferencesClosedBecomesCurrent)
{
    openPrinters(threeScanners());
    ASSERT_EQ(global.currentPrinterName.utf8(), "Tamix FS-110");
    standInSelector(QStringLiteral("tamix:usb:002"), 0);
    runSelector();
    EXPECT_EQ(selectorArguments(),
        (QStringList {QStringLiteral("--record"), QString::fromStdString(database->scanSelectFile().string())}));
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabViewUpdates == 1; }, 5000));
    EXPECT_EQ(global.currentPrinterName.utf8(), "Tamix FL-330");
    EXPECT_EQ(global.currentDBFileName.utf8(), "TamixFL330");
    EXPECT_EQ(printerChanges, 1);
    EXPECT_EQ(printerServiceRestarts, 1);
    platform::PreferenceManager stored(home / "Preferences.plist");
    EXPECT_EQ(stored.lastSelectedPrinter().utf8(), "Tamix FL-330");
    EXPECT_TRUE(takeAlerts().empty());
}

// Chosen from the open preferences: the printer pop-up moves to the chosen
// scanner, and OK keeps it.
TEST_F(ScannerSelectorTest, AScannerChosenFromTheOpenPreferencesMovesThePrinterPopUp)
{
    openPrinters(threeScanners());
    ASSERT_TRUE(controller().mInitDialog());
    QSignalSpy changed(&controller(), &preferences::mfpApplPrefDelegate::modelsChanged);
    standInSelector(QStringLiteral("tamix:usb:002"), 0);
    runSelector();
    ASSERT_TRUE(QTest::qWaitFor([&] { return changed.count() == 1; }, 5000)) << "the window is told to show it";
    EXPECT_EQ(controller().basicTab().printerPopup.selected, printerPosition("Tamix FL-330"));
    EXPECT_EQ(tabViewUpdates, 0) << "the main menu waits for OK";
    ASSERT_TRUE(controller().ok());
    EXPECT_EQ(preferences::changePrinter, 1);
    EXPECT_EQ(global.currentPrinterName.utf8(), "Tamix FL-330");
}

// Closed without a choice, or a choice of a scanner that is not there: nothing changes.
TEST_F(ScannerSelectorTest, NoChoiceChangesNothing)
{
    openPrinters(threeScanners());
    for (const auto& [device, status] : {std::pair {QString(), 1}, std::pair {QStringLiteral("gone:0"), 0}}) {
        QFile::remove(argvFile());
        standInSelector(device, status);
        runSelector();
        EXPECT_EQ(global.currentPrinterName.utf8(), "Tamix FS-110") << device.toStdString();
        EXPECT_EQ(printerChanges + tabViewUpdates, 0) << device.toStdString();
    }
    EXPECT_TRUE(takeAlerts().empty());
}
