/*
 * Drives the preferences window through its own widgets, found by object name, and compares them
 * with the controller and the shared `global` state. The order matters: the printers are opened,
 * mInitDialog() fills the controller, and then the dialog is built on it and refresh() is called.
 * Clicks on OK and Cancel go through the real buttons, and the dialog's result tells which way it
 * closed.
 */
#include "preferences/ApplPrefDialog.h"

#include "PrefsFixture.h"

#include <QComboBox>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>

using namespace preferences;

TEST_F(PrefsFixture, TheWindowShowsTheTabsOfTheChosenPrinter)
{
    openPrinters(threeScanners());
    makeCurrent("Tamix MX-720");
    ASSERT_TRUE(controller().mInitDialog());
    ApplPrefDialog dialog(controller());
    dialog.refresh();
    EXPECT_EQ(dialog.tabView()->count(), 3);
    EXPECT_EQ(dialog.tabView()->currentIndex(), 0);
    // Each tab has a title of its own: the device-button and link tabs were both "Device buttons".
    const QStringList titles = {
        dialog.tabView()->tabText(0), dialog.tabView()->tabText(1), dialog.tabView()->tabText(2)};
    // A set drops duplicates, so a size of 3 proves that the three titles differ.
    EXPECT_EQ(QSet<QString>(titles.begin(), titles.end()).size(), 3) << titles.join(", ").toStdString();
    for (const QString& title : titles)
        EXPECT_FALSE(title.startsWith(QStringLiteral("IDS_"))) << title.toStdString();

    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("mPrinterPop"));
    ASSERT_TRUE(printers);
    EXPECT_EQ(printers->count(), 3);
    EXPECT_EQ(printers->currentIndex(), printerPosition("Tamix MX-720"));
    printers->setCurrentIndex(printerPosition("Tamix FS-110"));
    // QComboBox sends activated() for a user's choice but not for setCurrentIndex(), so the signal
    // is emitted by hand to start the printer change.
    Q_EMIT printers->activated(printerPosition("Tamix FS-110"));
    EXPECT_EQ(global.currentPrinterName.utf8(), "Tamix FS-110");
    EXPECT_EQ(dialog.tabView()->count(), 2) << "a device without link buttons has no link tab";

    auto* events = dialog.findChild<QComboBox*>(QStringLiteral("mButtonKindPop_Tab1"));
    ASSERT_TRUE(events);
    EXPECT_EQ(events->count(), controller().buttonTab().eventPopup.count());

    // The printer change had already reached `global`, so Cancel has to put the first printer
    // back.
    dialog.findChild<QPushButton*>(QStringLiteral("mCancel"))->click();
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(global.currentPrinterName.utf8(), "Tamix MX-720");
}

TEST_F(PrefsFixture, ARefusedOkKeepsTheWindowOpen)
{
    openPrinters(threeScanners());
    ASSERT_TRUE(controller().mInitDialog());
    ApplPrefDialog dialog(controller());
    dialog.refresh();
    dialog.show();
    // A save folder that does not exist makes OK fail with one alert.
    controller().session().newDestDir = QString::fromStdString((home / "gone").string());
    dialog.findChild<QPushButton*>(QStringLiteral("mOK"))->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(takeAlerts().size(), 1u);
    std::filesystem::create_directories(home / "gone");
    dialog.findChild<QPushButton*>(QStringLiteral("mOK"))->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 1);
}
