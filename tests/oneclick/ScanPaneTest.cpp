#include "oneclick/settings/ScanSettingViewMgr.h"

#include "TaskDialogStandIns.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/PrinterSettings.h"
#include "core/settings/Titles.h"
#include "oneclick/settings/ApplicationFinder.h"
#include "oneclick/settings/OneclickSettingController.h"
#include "platform/foundation/AlertPresenter.h"
#include "platform/setora/ModelDescription.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace oneclick;
using namespace oneclick::settings;
using orvello::test::NoApplications;
using orvello::test::PlayedPanel;
using orvello::test::TempDir;

namespace {

// Builds the body of a plist array, one integer element per value with nothing between them, ready
// to be put between the array tags in ListEntry.
QString Integers(std::initializer_list<int> values)
{
    QString text;
    for (int v : values)
        text += QStringLiteral("<integer>%1</integer>").arg(v);
    return text;
}

// A list of the test database for every context (types have one condition fewer).
std::string ListEntry(const char* key, const QString& list, int defaultCode)
{
    // The condition key has one star per condition: three for the document types, four for the
    // other lists.
    const QString any =
        QString::fromLatin1(key) == QLatin1String("Types") ? QStringLiteral("*/*/*") : QStringLiteral("*/*/*/*");
    // The order of the arg calls matters, because each call fills the lowest number still open.
    // The two strings take 1 and 2, the default code takes 3 and the wildcard key comes last,
    // although number 4 stands near the front of the text.
    return (QStringLiteral("<key>%1</key><dict><key>%4</key><dict><key>List</key><array>%2</array>"
                           "<key>Default</key><integer>%3</integer></dict></dict>")
                .arg(QString::fromLatin1(key), list)
                .arg(defaultCode)
                .arg(any))
        .toStdString();
}

// Plays the user of the custom size dialog: answers `answer` and notes what it was asked with.
class PlayedCustomSize final : public CustomSizeAsker {
public:
    // An empty answer plays Cancel. The rectangle is noted before answering, so a test can check
    // what the dialog would have started from even when it is cancelled.
    std::optional<CustomScanSize> askCustomSize(const core::ScanTypeInfo& type, QWidget*) override
    {
        ++asked;
        askedRect = type.sheetSizeCustom;
        return answer;
    }
    std::optional<CustomScanSize> answer;
    int asked = 0;
    platform::Rect askedRect;
};

// The objects under test are built before SetUp runs and take their data by reference or pointer.
// That is why SetUp can still fill the database and the printer record, and why a test has to call
// the two initDialog methods itself, the dialog's first.
class ScanPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        alerts = std::make_shared<platform::ScriptedAlertPresenter>(1);
        platform::SetAlertPresenter(alerts);
        QString sizes;
        // Makes 30 entries, codes 0 to 22 followed by 0 to 6 again, so the list is seven longer
        // than the number of distinct codes.
        for (int i = 0; i < 30; ++i)
            sizes += QStringLiteral("<integer>%1</integer>").arg(i % 23);
        dir.write("Pane.plist",
            "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>ModelName</key><string>Pane</string>"
            "<key>ScanModes</key><array><integer>0</integer><integer>2</integer></array><key>Lists</key><dict>" +
                ListEntry("Types", Integers({0, 1, 2, 8}), 0) + ListEntry("Sizes", sizes, 5) +
                ListEntry("Resolutions", Integers({150, 300, 600, 1200}), 300) +
                ListEntry("ColorModes", Integers({0, 1, 2}), 0) + ListEntry("Moire", Integers({0, 1}), 1) +
                ListEntry("Shadow", Integers({0, 1}), 1) +
                "</dict><key>CustomSize</key><dict><key>Left</key><real>0</real><key>Top</key><real>0</real>"
                "<key>Right</key><real>100</real><key>Bottom</key><real>150</real></dict>"
                "<key>OneClick</key><dict><key>KxButtons</key><dict><key>*</key><dict><key>List</key><array>"
                "<integer>0</integer><integer>1</integer></array><key>Default</key><integer>1</integer>"
                "</dict></dict></dict></dict></plist>");
        // A failed ASSERT in SetUp keeps the test body from running, so a database that does not
        // load is reported here and not as wrong pop-ups later.
        ASSERT_EQ(db.setDatabaseFolder(), platform::noErr);
        ASSERT_EQ(db.setDatabase(platform::Str255()), platform::noErr);
        core::PrinterPrefRecord record;
        record.valid = 1;
        record.printerName = platform::Str255("P");
        // Only document type 0 gets size 5 and 300 dpi. These are the old values that the tests of
        // refused choices expect to find again.
        for (core::ScanActionInfo& task : record.oneClickInfo) {
            task.fileName = platform::Str255("IMG");
            task.scanInfo.typeInfo[0].sheetSize = 5;
            task.scanInfo.typeInfo[0].resolution = 300;
        }
        // The record, the count and the current name belong together: the current printer is
        // looked up by its name, and the tests need that lookup to succeed.
        global.printerPrefs = {record};
        global.numPrinterPrefs = 1;
        global.currentPrinterName = platform::Str255("P");
    }
    void TearDown() override { platform::SetAlertPresenter(nullptr); }

    // Members are built in this order and later ones use earlier ones: the database needs the
    // folder's path, the records need the settings, and the pane needs the dialog and the
    // database.
    TempDir dir;
    platform::ModelDescription db {dir.path()};
    core::MFPGlobal global;
    core::PrinterSettings settings {global};
    // No preference manager is passed, so these tests work on the global settings in memory alone.
    PrinterTaskRecords records {settings, global, nullptr};
    NoApplications apps;
    OneclickSettingController dialog {records, nullptr, apps, QString()};
    PlayedCustomSize customSize;
    ScanSettingViewMgr pane {dialog, &db, customSize};
    std::shared_ptr<platform::ScriptedAlertPresenter> alerts;
};

} // namespace

TEST_F(ScanPaneTest, ListsAreClampedToTheirBuffers)
{
    ASSERT_TRUE(dialog.initDialog(31, 2));
    pane.initDialog();
    EXPECT_EQ(pane.types().codes(), (std::vector<int> {0, 1, 2, 8}));
    // The database offers 30 sizes, and the pane may keep no more than 23 of them.
    EXPECT_LE(pane.sizes().codes().size(), 23U);
    EXPECT_EQ(pane.resolutions().codes().size(), 4U);
    EXPECT_EQ(pane.sizes().code(pane.sizes().selected), 5);
}

TEST_F(ScanPaneTest, StitchSizesAreMirroredAsMerges)
{
    ASSERT_TRUE(dialog.initDialog(31, 2));
    pane.initDialog();
    // Turns a size code into its row in the pop-up, since chooseSize takes rows. A code that is
    // not listed would give the row after the last one.
    const auto item = [&](int code) {
        const auto& codes = pane.sizes().codes();
        return int(std::find(codes.begin(), codes.end(), code) - codes.begin());
    };
    // Size 19 is a stitch size: it is mirrored as merge code 9 and switches nowMerge on. Going
    // back to the plain size 5 has to clear both fields, or the task would still count as merged.
    ASSERT_TRUE(pane.chooseSize(item(19)));
    EXPECT_EQ(dialog.currentType().sheetSize_Merge, 9);
    EXPECT_EQ(dialog.currentType().nowMerge, 1);
    ASSERT_TRUE(pane.chooseSize(item(5)));
    EXPECT_EQ(dialog.currentType().sheetSize_Merge, 0);
    EXPECT_EQ(dialog.currentType().nowMerge, 0);
}

// The limit depends on PICT, size and resolution together, and the 300 dpi come from the fixture.
// With PICT on, size 18 is refused with one alert. With PICT off the same choice is accepted, and
// pictLimit() then reports that PICT is not available.
TEST_F(ScanPaneTest, PictAutoSavingRefusesAStitchSizeAt300Dpi)
{
    ASSERT_TRUE(dialog.initDialog(31, 2));
    pane.initDialog();
    const auto& codes = pane.sizes().codes();
    const int stitch = int(std::find(codes.begin(), codes.end(), 18) - codes.begin());
    pane.setPict(true);
    EXPECT_FALSE(pane.chooseSize(stitch));
    EXPECT_EQ(dialog.currentType().sheetSize, 5) << "the old size stays";
    ASSERT_EQ(alerts->shown().size(), 1U);
    pane.setPict(false);
    EXPECT_TRUE(pane.chooseSize(stitch));
    EXPECT_TRUE(pane.pictLimit()) << "only marks PICT as refused";
}

TEST_F(ScanPaneTest, AFilmTaskShowsOneSizeAndTwoZoomItems)
{
    ASSERT_TRUE(dialog.initDialog(41, 7));
    pane.initDialog();
    const auto& types = pane.types().codes();
    // Type code 2 is the film type here. Its row is looked up because the pop-up lists codes 0, 1,
    // 2 and 8, so row and code differ for the last one.
    ASSERT_TRUE(pane.chooseType(int(std::find(types.begin(), types.end(), 2) - types.begin())));
    EXPECT_EQ(pane.sizes().titles().size(), 1);
    EXPECT_EQ(pane.zooms().titles().size(), 2);
    EXPECT_FALSE(pane.chooseSize(0)) << "size changes are ignored for film";
}

TEST_F(ScanPaneTest, ACancelledCustomZoomKeepsTheZoom)
{
    ASSERT_TRUE(dialog.initDialog(41, 7));
    pane.initDialog();
    pane.chooseZoom(2);
    // Zero stands for a cancelled question, so zoom item 2 has to survive. The 150 that follows
    // selects item 10, and the percentage itself goes into scanInfo, outside the record of the
    // document type.
    pane.chooseCustomZoom(0);
    EXPECT_EQ(dialog.currentType().copyZoom, 2);
    pane.chooseCustomZoom(150);
    EXPECT_EQ(dialog.currentType().copyZoom, 10);
    EXPECT_EQ(dialog.current().scanInfo.copyZoomCustom, 150);
    EXPECT_TRUE(pane.zooms().titles().back().contains(QStringLiteral("150")));
}

TEST_F(ScanPaneTest, TwoLevelColourClearsMoireSharpnessAndShowThrough)
{
    ASSERT_TRUE(dialog.initDialog(31, 2));
    pane.initDialog();
    // The three fields are switched on first, as finding them at 0 afterwards would otherwise
    // prove nothing.
    dialog.currentType().moire = dialog.currentType().sharpness = dialog.currentType().prevent = 1;
    ASSERT_TRUE(pane.chooseColor(2));
    EXPECT_EQ(dialog.currentType().moire, 0);
    EXPECT_EQ(dialog.currentType().sharpness, 0);
    EXPECT_EQ(dialog.currentType().prevent, 0);
}

TEST_F(ScanPaneTest, DefaultPutsEveryDocumentTypeBackToTheModelsDefaults)
{
    ASSERT_TRUE(dialog.initDialog(31, 2));
    // The reference is taken after the dialog has loaded its task, and the values are spoiled
    // before the pane reads them. Each one differs from the default expected below, so a field
    // that setDefaults() skips shows up.
    core::ScanPref& scan = dialog.current().scanInfo;
    for (core::ScanTypeInfo& type : scan.typeInfo) {
        type.sheetSize = 1;
        type.resolution = 150;
        type.color = 2;
        type.copyZoom = 7;
        type.moire = 0;
        type.shadow = 0;
        type.uiscan = 1;
        type.feederDirection = 1;
        type.brightness = 200;
        type.sheetSizeCustom = platform::Rect {0, 0, 10, 10};
    }
    scan.sheetType = 1;
    scan.copyZoomCustom = 250;
    pane.initDialog();
    // Moves the slider away from position 3, the one that the defaults have to restore.
    pane.chooseBrightness(5);

    pane.setDefaults();
    EXPECT_EQ(scan.sheetType, 0) << "the model's default type is chosen";
    EXPECT_EQ(scan.copyZoomCustom, 100);
    EXPECT_EQ(pane.brightnessPosition(), 3);
    // These four types are the ones in the database's type list. Type 3 is missing there, so it
    // keeps its spoiled size 1.
    for (int sheetType : {0, 1, 2, 8}) {
        const core::ScanTypeInfo& type = scan.typeInfo[std::size_t(sheetType)];
        EXPECT_EQ(type.sheetSize, 5) << sheetType;
        EXPECT_EQ(type.resolution, 300) << sheetType;
        EXPECT_EQ(type.color, 0) << sheetType;
        EXPECT_EQ(type.copyZoom, 4) << sheetType;
        EXPECT_EQ(type.moire, 1) << sheetType;
        EXPECT_EQ(type.shadow, 1) << sheetType;
        EXPECT_EQ(type.uiscan, 0) << sheetType;
        EXPECT_EQ(type.feederDirection, 0) << sheetType;
        // The database gives 150 for the bottom and 100 for the right edge. The rectangle holds
        // ten times that, in the order top, left, bottom, right.
        EXPECT_EQ(type.sheetSizeCustom, (platform::Rect {0, 0, 1500, 1000})) << sheetType;
    }
    EXPECT_EQ(scan.typeInfo[3].sheetSize, 1) << "a type the model does not list is left alone";
    EXPECT_EQ(pane.sizes().code(pane.sizes().selected), 5) << "the pop-ups show the defaults";
}

TEST_F(ScanPaneTest, DefaultTakesThePanelButtonSettingOnlyForPdfTasksOfSevenButtonDevices)
{
    struct Case {
        int code;
        int buttons;
        int uiscan;
    };
    // The database's button default is 1, so uiscan becomes 1 only if both conditions hold. The
    // second case breaks the button count and the third the task code.
    const Case cases[] = {{32, 7, 1}, {32, 2, 0}, {31, 7, 0}};
    for (const Case& c : cases) {
        ASSERT_TRUE(dialog.initDialog(c.code, c.buttons)) << c.code;
        pane.initDialog();
        pane.setDefaults();
        EXPECT_EQ(dialog.currentType().uiscan, c.uiscan) << c.code << " on " << c.buttons << " buttons";
    }
}

TEST_F(ScanPaneTest, TheCustomSizeAsksForItsRectangleAndACancelKeepsTheSize)
{
    ASSERT_TRUE(dialog.initDialog(31, 2));
    dialog.currentType().sheetSizeCustom = platform::Rect {0, 0, 2000, 1000};
    pane.initDialog();
    const auto& codes = pane.sizes().codes();
    const int custom = int(std::find(codes.begin(), codes.end(), core::kLastSheetSize) - codes.begin());
    // Stops the test if the custom size is not listed, since the search then returns the row after
    // the last one.
    ASSERT_LT(custom, int(codes.size()));

    // No answer has been set yet, so the played user cancels.
    EXPECT_FALSE(pane.chooseSize(custom)) << "cancelled";
    EXPECT_EQ(customSize.asked, 1);
    EXPECT_EQ(customSize.askedRect, (platform::Rect {0, 0, 2000, 1000})) << "starts from the task's rectangle";
    EXPECT_EQ(dialog.currentType().sheetSize, 5) << "the previous size stays";

    // The second value of the answer ends up as 1 in customScanSize_filler, and the title of the
    // selected row is built from that together with the rectangle.
    customSize.answer = CustomScanSize {platform::Rect {0, 0, 1016, 762}, true};
    ASSERT_TRUE(pane.chooseSize(custom));
    EXPECT_EQ(dialog.currentType().sheetSize, core::kLastSheetSize);
    EXPECT_EQ(dialog.currentType().sheetSizeCustom, (platform::Rect {0, 0, 1016, 762}));
    EXPECT_EQ(dialog.currentType().customScanSize_filler, 1);
    EXPECT_EQ(pane.sizes().title(pane.sizes().selected),
        core::mfp_Util_MakeCustomScanSizeTitle(platform::Rect {0, 0, 1016, 762}, 1));
}

TEST_F(ScanPaneTest, PictAutoSavingRefusesTheCustomSizeBeforeAskingForIt)
{
    ASSERT_TRUE(dialog.initDialog(31, 2));
    dialog.currentType().resolution = 600;
    pane.initDialog();
    pane.setPict(true);
    const auto& codes = pane.sizes().codes();
    const int custom = int(std::find(codes.begin(), codes.end(), core::kLastSheetSize) - codes.begin());
    // A usable answer is ready on purpose: if the pane asked before checking PICT, the size would
    // be accepted. The count of 0 shows that the refusal comes first.
    customSize.answer = CustomScanSize {platform::Rect {0, 0, 1000, 1000}, false};
    EXPECT_FALSE(pane.chooseSize(custom));
    EXPECT_EQ(customSize.asked, 0);
    EXPECT_EQ(alerts->shown().size(), 1U);
    EXPECT_EQ(dialog.currentType().sheetSize, 5);
}
