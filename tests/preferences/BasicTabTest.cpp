/*
 * Checks what the basic tab works out when the window opens: which application rows show and how
 * far they move up, how printers are titled, and how mail and folder choices are kept. The tests
 * prepare desktop entries, printers or stored preferences first, because mInitDialog() builds the
 * tab from them. Changes stay in the session until ok() writes them to the preferences and to
 * `global`.
 */
#include "PrefsFixture.h"

#include "platform/foundation/StringTable.h"

using namespace preferences;
using platform::LocalizedString;

TEST_F(PrefsFixture, RowsOfMissingApplicationsCloseUp)
{
    // Disc labels and OCR are served; photo printing (and with it the album) and editing are not.
    desktop->entry("labels.desktop", "Name=Labels\nExec=recorder %F\nX-Orvello-Purpose=2\n");
    desktop->entry("reader.desktop", "Name=Reader\nExec=recorder %F\nX-Orvello-Purpose=4\n");
    openPrinters(threeScanners());
    ASSERT_TRUE(controller().mInitDialog());
    const BasicTab& tab = controller().basicTab();
    EXPECT_FALSE(tab.rows[kRowPhotoPrint].visible);
    EXPECT_FALSE(tab.rows[kRowAlbum].visible);
    EXPECT_TRUE(tab.rows[kRowDiscLabel].visible);
    // The raise is the height of the hidden rows above. Photo printing and album are hidden above
    // this row, which gives 2 heights; photo editing is hidden as well, so OCR and what follows
    // move up by 3, and the box shrinks by the same 3.
    EXPECT_EQ(tab.rows[kRowDiscLabel].raise, 2 * kApplRowHeight);
    EXPECT_EQ(tab.rows[kRowDiscLabel].text.text, "Labels");
    EXPECT_FALSE(tab.rows[kRowPhotoEdit].visible);
    EXPECT_EQ(tab.rows[kRowOCR].raise, 3 * kApplRowHeight);
    EXPECT_EQ(tab.mailRow.raise, 3 * kApplRowHeight);
    EXPECT_EQ(tab.pdfRow.raise, 3 * kApplRowHeight);
    EXPECT_EQ(tab.boxShrink, 3 * kApplRowHeight);
}

TEST_F(PrefsFixture, PrintersOfEqualTitlesAreToldApartByBlanks)
{
    openPrinters({{"tamix:usb:001", "Tamix", "FS-110", false}, {"tamix:usb:002", "Tamix", "FS-110", false},
        {"tamix:usb:003", "Tamix", "FS-110", false}});
    ASSERT_TRUE(controller().mInitDialog());
    const BasicTab& tab = controller().basicTab();
    ASSERT_EQ(tab.printerPopup.count(), 3);
    const QString title = tab.printerPopup.items[0].title;
    // The added blanks are one for the second printer and three for the third, so their number is
    // not the position in the list. What counts is that all three titles differ.
    EXPECT_EQ(tab.printerPopup.items[1].title, title + " ");
    EXPECT_EQ(tab.printerPopup.items[2].title, title + "   ");
    EXPECT_TRUE(tab.printerPopup.visible);
    EXPECT_FALSE(tab.printerName.visible);
    EXPECT_EQ(tab.printerPopup.selected, 0);
}

TEST_F(PrefsFixture, OnePrinterIsShownAsText)
{
    openPrinters({{"tamix:usb:002", "Tamix", "FL-330", false}});
    ASSERT_TRUE(controller().mInitDialog());
    const BasicTab& tab = controller().basicTab();
    // The pop-up and the text are alternatives: with a single printer there is nothing to choose,
    // so the name is shown in place of the pop-up.
    EXPECT_FALSE(tab.printerPopup.visible);
    EXPECT_TRUE(tab.printerName.visible);
    EXPECT_FALSE(tab.printerName.text.trimmed().isEmpty());
    EXPECT_EQ(tab.curPrinterName, tab.printerName.text);
}

TEST_F(PrefsFixture, AVanishedMailApplicationShowsNone)
{
    desktop->entry("mailer.desktop", "Name=Mailer\nExec=recorder %U\nMimeType=x-scheme-handler/mailto;\n");
    openPrinters(threeScanners());
    platform::GeneralPref pref;
    prefs->getPref(pref);
    // The one mail application installed here does not have this number, so the stored choice
    // points at nothing.
    pref.mailApplication = 4711;
    prefs->setPref(pref);
    ASSERT_TRUE(controller().mInitDialog());
    const BasicTab& tab = controller().basicTab();
    EXPECT_EQ(tab.mailPopup.selectedTitle(), LocalizedString(QStringLiteral("IDS_CUSTOM1_MSG_9")));
    EXPECT_EQ(tab.mMailApplKind, -1);
    EXPECT_EQ(tab.mailRow.text.text, LocalizedString(QStringLiteral("IDS_CUSTOM1_MSG_9")));
    // OK writes the -1 shown in the window over the stored 4711, so the stale number does not come
    // back at the next opening.
    ASSERT_TRUE(controller().ok());
    prefs->getPref(pref);
    EXPECT_EQ(pref.mailApplication, -1);
}

TEST_F(PrefsFixture, AFolderThatFailsTheCheckStaysUnchosen)
{
    openPrinters(threeScanners());
    ASSERT_TRUE(controller().mInitDialog());
    const QString before = controller().session().newTempDir;
    // A refused folder costs one alert and leaves the session's value as it was.
    EXPECT_FALSE(controller().basicTab().mAct_SelectTempFolder(QString::fromStdString((home / "missing").string())));
    EXPECT_EQ(takeAlerts().size(), 1u);
    EXPECT_EQ(controller().session().newTempDir, before);
    std::filesystem::create_directories(home / "scans");
    const QString scans = QString::fromStdString((home / "scans").string());
    EXPECT_TRUE(controller().basicTab().mAct_SelectTempFolder(scans));
    ASSERT_TRUE(controller().ok());
    // The accepted folder reaches `global` through ok(); until then it is a choice of the session.
    EXPECT_EQ(global.scanTempDir.pathNSStr, scans);
}
