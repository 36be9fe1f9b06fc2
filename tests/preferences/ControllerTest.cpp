/*
 * Tests the life of the preferences window without its widgets: mInitDialog() opens a session with
 * a saved copy, the actions edit that session, and ok() or cancel() ends it. The checks look at
 * the effects outside the window, such as the printer records, the current printer, the change
 * flag, the card slots and the preferences file. A session that has ended must be opened again
 * with mInitDialog() before the next edit. The helpers at the top take copies of the device-button
 * settings and name the fields in which two copies differ.
 */
#include "PrefsFixture.h"

#include "core/settings/RecordCodec.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/StringTable.h"
#include "support/RenameCounter.h"

using namespace preferences;

namespace {

// Returns copies in the order of the printer records, so a result taken before an action still
// holds the old values after it. The position in the vector is the printer's position in the list.
std::vector<core::PushScanPref> pushScanPrefsOf(const core::MFPGlobal& global)
{
    std::vector<core::PushScanPref> prefs;
    for (const core::PrinterPrefRecord& record : global.usedPrinterPrefs())
        prefs.push_back(record.pushScanPref);
    return prefs;
}

// The stored fields in which two sets of device-button settings differ.
QStringList differences(const std::vector<core::PushScanPref>& a, const std::vector<core::PushScanPref>& b)
{
    QStringList fields;
    // Stops at the shorter list so that neither index runs past its end. A difference in length
    // alone is therefore not named here; the comparison in the test itself catches it.
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        for (std::size_t type = 0; type < a[i].pushScanInfo.size(); ++type) {
            for (std::size_t op = 0; op < a[i].pushScanInfo[type].size(); ++op) {
                const QVariantMap left = core::EncodeScanActionInfo(a[i].pushScanInfo[type][op]);
                const QVariantMap right = core::EncodeScanActionInfo(b[i].pushScanInfo[type][op]);
                // Keys of both sides are joined, so a field stored on one side alone is compared
                // with an empty value and reported too.
                QStringList keys = left.keys() + right.keys();
                keys.removeDuplicates();
                for (const QString& key : keys) {
                    if (left.value(key) != right.value(key))
                        fields << QStringLiteral("%1[%2][%3].%4").arg(i).arg(type).arg(op).arg(key);
                }
            }
        }
        if (a[i].highSpeedCrop != b[i].highSpeedCrop)
            fields << QStringLiteral("%1.highSpeedCrop").arg(i);
        if (a[i].curPushScanOperationID != b[i].curPushScanOperationID)
            fields << QStringLiteral("%1.curPushScanOperationID %2 %3")
                          .arg(i)
                          .arg(a[i].curPushScanOperationID[0])
                          .arg(b[i].curPushScanOperationID[0]);
    }
    return fields;
}

} // namespace

TEST_F(PrefsFixture, OkWithNothingChangedStoresEqualRecords)
{
    openPrinters(threeScanners());
    for (const char* printer : {"Tamix FS-110", "Tamix MX-720", "Tamix FL-330"}) {
        makeCurrent(printer);
        const std::vector<core::PushScanPref> before = pushScanPrefsOf(global);
        const auto links = global.linkSetting;
        // Neither of the values the tests expect of this flag, 0 and 1, so finding 0 afterwards
        // proves that the flag was written and not just left alone.
        changePrinter = 7;
        ASSERT_TRUE(controller().mInitDialog());
        EXPECT_TRUE(controller().hasSavedCopy());
        ASSERT_TRUE(controller().ok()) << printer;
        EXPECT_TRUE(takeAlerts().empty()) << printer;
        EXPECT_EQ(changePrinter, 0) << printer;
        EXPECT_EQ(global.currentPrinterName.utf8(), printer);
        EXPECT_TRUE(pushScanPrefsOf(global) == before)
            << printer << " " << differences(pushScanPrefsOf(global), before).join(", ").toStdString();
        EXPECT_EQ(global.linkSetting, links) << printer;
        EXPECT_FALSE(controller().hasSavedCopy());
        EXPECT_EQ(memCardUpdates, 0);
    }
}

// Everything an OK stores (the general record, the state record, the
// window's own objects) reaches the file in one replacement.
TEST_F(PrefsFixture, OkReplacesThePreferencesFileOnce)
{
    openPrinters(threeScanners());
    makeCurrent("Tamix MX-720");
    orvello::test::RenameCounter renames(home.path(), "Preferences.plist");
    ASSERT_TRUE(renames.watching());
    const struct {
        const char* what;
        const char* otherPrinter;
    } cases[] = {{"nothing changed", nullptr}, {"another printer chosen", "Tamix FL-330"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(controller().mInitDialog());
        if (c.otherPrinter)
            controller().mAct_PrinterPop(printerPosition(c.otherPrinter));
        // Discards what opening the window and changing the printer may have written, so the next
        // take() counts the replacements made by ok() alone.
        renames.take();
        ASSERT_TRUE(controller().ok());
        EXPECT_EQ(renames.take(), 1);
    }
}

TEST_F(PrefsFixture, CancelAfterAnotherPrinterRestoresTheFirstAndEveryPrintersSettings)
{
    openPrinters(threeScanners());
    makeCurrent("Tamix MX-720");
    const std::vector<core::PushScanPref> before = pushScanPrefsOf(global);
    ASSERT_TRUE(controller().mInitDialog());
    // Edit the shown printer, move on to another one (which stores the edit) and edit there too.
    controller().session().pushScanPref.pushScanInfo[0][8].makeTodayDir ^= 1;
    // The printer change takes effect in `global` at once, before any OK. That is why cancel()
    // needs the saved copy to get back.
    controller().mAct_PrinterPop(printerPosition("Tamix FL-330"));
    EXPECT_EQ(global.currentPrinterName.utf8(), "Tamix FL-330");
    EXPECT_NE(recordOf("Tamix MX-720")->pushScanPref, before[1]) << "a printer change stores the shown settings";
    // Flipping the lowest bit gives a value that differs from the stored one whatever it was, so
    // the edit cannot be a change to the same value.
    controller().session().pushScanPref.pushScanInfo[0][0].makeTodayDir ^= 1;

    // Two printers have been edited by now, one stored by the printer change and one still in the
    // session. Cancel has to undo both, which is why the records of all printers are compared and
    // not just the current one.
    controller().cancel();
    EXPECT_EQ(global.currentPrinterName.utf8(), "Tamix MX-720");
    EXPECT_EQ(pushScanPrefsOf(global), before);
    EXPECT_GE(printerServiceRestarts, 2);
}

TEST_F(PrefsFixture, AnotherPrinterAndBackLeavesTheChangeFlagOff)
{
    openPrinters(threeScanners());
    makeCurrent("Tamix MX-720");
    ASSERT_TRUE(controller().mInitDialog());
    controller().mAct_PrinterPop(printerPosition("Tamix FL-330"));
    controller().mAct_PrinterPop(printerPosition("Tamix MX-720"));
    // The flag compares the printer at OK with the one at opening, not the number of changes:
    // MX-720 to FL-330 and back gives 0, while MX-720 to FL-330 gives 1 below.
    ASSERT_TRUE(controller().ok());
    EXPECT_EQ(changePrinter, 0);

    ASSERT_TRUE(controller().mInitDialog());
    controller().mAct_PrinterPop(printerPosition("Tamix FL-330"));
    ASSERT_TRUE(controller().ok());
    EXPECT_EQ(changePrinter, 1);
    EXPECT_EQ(global.currentPrinterName.utf8(), "Tamix FL-330");
}

TEST_F(PrefsFixture, OptionalTabsFollowThePrinter)
{
    openPrinters(threeScanners());
    struct Case {
        const char* printer;
        bool pushScan;
        bool buttonTab;
        bool linkTab;
    };
    const Case cases[] = {
        {"Tamix FS-110", true, true, false}, // isSFS 2: no link tab
        {"Tamix MX-720", true, true, true},
        {"Tamix MX-720", false, false, true}, // no push scans of the first push type
        {"Tamix FL-330", true, true, true},
    };
    for (const Case& c : cases) {
        makeCurrent(c.printer);
        // Written to the stored record before mInitDialog(), which reads it to decide on the tabs.
        // The MX-720 appears twice with different values, so the flag is set in both directions.
        recordOf(c.printer)->pushScanPref.pushScanEnable[0] = c.pushScan ? 1 : 0;
        ASSERT_TRUE(controller().mInitDialog());
        EXPECT_EQ(controller().showsButtonTab(), c.buttonTab) << c.printer << " " << c.pushScan;
        EXPECT_EQ(controller().showsLinkTab(), c.linkTab) << c.printer;
        // Ends the session so that the next case opens the window afresh for its own printer.
        controller().cancel();
    }
}

TEST_F(PrefsFixture, OpeningKeepsADocumentTypeTheTabStillOffers)
{
    openPrinters(threeScanners());
    makeCurrent("Tamix MX-720");
    int defaultType = -1;
    const std::vector<int> offered = OfferedDocumentTypes(*database, 0, &defaultType);
    ASSERT_GE(offered.size(), 2u) << "the fixture printer offers a choice of document types for operation 0";
    // Takes an offered type that is not the default. If the default were stored, keeping the value
    // and resetting it would look the same.
    const int other = offered[0] == defaultType ? offered[1] : offered[0];
    auto& records = recordOf("Tamix MX-720")->pushScanPref.pushScanInfo[0];
    records[0].scanInfo.sheetType = other;
    records[2].scanInfo.sheetType = 8; // offered nowhere
    ASSERT_TRUE(controller().mInitDialog());
    EXPECT_EQ(controller().session().pushScanPref.pushScanInfo[0][0].scanInfo.sheetType, other);
    int defaultOfTwo = -1;
    OfferedDocumentTypes(*database, 2, &defaultOfTwo);
    // Type 8 is not on offer for operation 2, so opening replaces it with that operation's own
    // default, while operation 0 above keeps its type.
    EXPECT_EQ(controller().session().pushScanPref.pushScanInfo[0][2].scanInfo.sheetType, defaultOfTwo);
}

TEST_F(PrefsFixture, AChangedCardIdentifierCountEmptiesBothSlotsAndBindsTheCardAgain)
{
    openPrinters(threeScanners());
    makeCurrent("Tamix MX-720");
    const int cards = global.numMemCardProductIDs;
    std::string other;
    // Looks for a printer by its effect and not by name: making it current must change the count
    // of card identifiers. The search leaves the last printer tried as the current one, so the
    // MX-720 has to be made current again afterwards.
    for (const char* printer : {"Tamix FS-110", "Tamix FL-330"}) {
        makeCurrent(printer);
        if (global.numMemCardProductIDs != cards)
            other = printer;
    }
    ASSERT_FALSE(other.empty()) << "a fixture printer with another number of card identifiers";
    makeCurrent("Tamix MX-720");
    // Both slots get an index other than -1, so that emptying them can be seen.
    global.memCardSlot[0].slotIndex = 0;
    global.memCardSlot[1].slotIndex = 1;
    ASSERT_TRUE(controller().mInitDialog());
    // The selection is set without calling mAct_PrinterPop(), so ok() itself has to notice the
    // other printer in the pop-up and carry out the change.
    controller().basicTab().printerPopup.selected = printerPosition(other.c_str());
    ASSERT_TRUE(controller().ok());
    EXPECT_EQ(global.memCardSlot[0].slotIndex, -1);
    EXPECT_EQ(global.memCardSlot[1].slotIndex, -1);
    EXPECT_EQ(memCardUpdates, 1);
}

TEST_F(PrefsFixture, OkRefusesASaveFolderThatIsGoneAndStaysOpen)
{
    openPrinters(threeScanners());
    ASSERT_TRUE(controller().mInitDialog());
    controller().session().newDestDir = QString::fromStdString((home / "gone").string());
    EXPECT_FALSE(controller().ok());
    EXPECT_EQ(takeAlerts().size(), 1u);
    // A refused OK must not drop the saved copy, because Cancel still needs it.
    EXPECT_TRUE(controller().hasSavedCopy()) << "the window is still open";
}

TEST_F(PrefsFixture, TheSelectedSaveFolderComesWithItsLinksResolved)
{
    openPrinters(threeScanners());
    std::filesystem::create_directories(home / "real");
    std::filesystem::create_directory_symlink(home / "real", home / "link");
    ASSERT_TRUE(controller().mInitDialog());
    ASSERT_TRUE(controller().basicTab().mAct_SelectFolder(QString::fromStdString((home / "link").string())));
    // The folder was chosen through the link, but the path handed back is that of the real folder.
    EXPECT_EQ(controller().mGetSelectedDir(), QString::fromStdString((home / "real").string()));
}

TEST_F(PrefsFixture, LinksMadeOnTheMainMenuWindowAreStoredWithTheWindowClosed)
{
    openPrinters(threeScanners());
    // The controller has to exist before the posts, but mInitDialog() is not called, so no window
    // session is open.
    controller();
    const auto post = [](int linkType, int buttonType) {
        platform::NotificationCenter::defaultCenter().post(QStringLiteral("MFPLinkButtonChanged"), nullptr,
            {{QStringLiteral("linkType"), linkType}, {QStringLiteral("buttonType"), buttonType}});
    };
    post(2, 5);
    // The message counts from 1 and the stored setting from 0: link type 2 goes to index 1, and
    // button type 5 is stored as 4.
    EXPECT_EQ(global.linkSetting[1], 4);
    post(0, 3); // not a link type
    post(5, 3);
    // With four entries the valid link types are 1 to 4, so 0 and 5 fall outside and must leave
    // the array untouched.
    EXPECT_EQ(global.linkSetting, (std::array<int, 4> {1, 4, 5, 7}));
    EXPECT_EQ(controller().session().links[1], 4);
}

TEST_F(PrefsFixture, TheScannerSelectorThatCannotBeShownIsReported)
{
    openPrinters(threeScanners());
    controller().mAct_LaunchScannerSelector();
    EXPECT_EQ(takeAlerts(), std::vector<QString> {platform::LocalizedString(QStringLiteral("IDS_ERROR7_MSG_2"))});
}
