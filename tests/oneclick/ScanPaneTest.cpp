#include "oneclick/settings/ScanSettingViewMgr.h"

#include "core/settings/MFPGlobal.h"
#include "core/settings/PrinterSettings.h"
#include "oneclick/settings/ApplicationFinder.h"
#include "oneclick/settings/OneclickSettingController.h"
#include "platform/foundation/AlertPresenter.h"
#include "platform/setora/ModelDescription.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace oneclick;
using namespace oneclick::settings;
using orvello::test::TempDir;

namespace {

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
    const QString any =
        QString::fromLatin1(key) == QLatin1String("Types") ? QStringLiteral("*/*/*") : QStringLiteral("*/*/*/*");
    return (QStringLiteral("<key>%1</key><dict><key>%4</key><dict><key>List</key><array>%2</array>"
                           "<key>Default</key><integer>%3</integer></dict></dict>")
                .arg(QString::fromLatin1(key), list)
                .arg(defaultCode)
                .arg(any))
        .toStdString();
}

class NoApplications final : public ApplicationFinder {
public:
    std::optional<QString> applicationForCreator(platform::OSType) const override { return std::nullopt; }
};

class ScanPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        alerts = std::make_shared<platform::ScriptedAlertPresenter>(1);
        platform::SetAlertPresenter(alerts);
        QString sizes;
        for (int i = 0; i < 30; ++i)
            sizes += QStringLiteral("<integer>%1</integer>").arg(i % 22);
        dir.write("Pane.plist",
            "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>ModelName</key><string>Pane</string>"
            "<key>ScanModes</key><array><integer>0</integer><integer>2</integer></array><key>Lists</key><dict>" +
                ListEntry("Types", Integers({0, 1, 2, 8}), 0) + ListEntry("Sizes", sizes, 5) +
                ListEntry("Resolutions", Integers({150, 300, 600, 1200}), 300) +
                ListEntry("ColorModes", Integers({0, 1, 2}), 0) + "</dict></dict></plist>");
        ASSERT_EQ(db.setDatabaseFolder(), platform::noErr);
        ASSERT_EQ(db.setDatabase(platform::Str255()), platform::noErr);
        core::PrinterPrefRecord record;
        record.valid = 1;
        record.printerName = platform::Str255("P");
        for (core::ScanActionInfo& task : record.oneClickInfo) {
            task.fileName = platform::Str255("IMG");
            task.scanInfo.typeInfo[0].sheetSize = 5;
            task.scanInfo.typeInfo[0].resolution = 300;
        }
        global.printerPrefs = {record};
        global.numPrinterPrefs = 1;
        global.currentPrinterName = platform::Str255("P");
    }
    void TearDown() override { platform::SetAlertPresenter(nullptr); }

    TempDir dir;
    platform::ModelDescription db {dir.path()};
    core::MFPGlobal global;
    core::PrinterSettings settings {global};
    PrinterTaskRecords records {settings, global, nullptr};
    NoApplications apps;
    OneclickSettingController dialog {records, nullptr, apps, QString()};
    ScanSettingViewMgr pane {dialog, &db};
    std::shared_ptr<platform::ScriptedAlertPresenter> alerts;
};

} // namespace

TEST_F(ScanPaneTest, ListsAreClampedToTheirBuffers)
{
    ASSERT_TRUE(dialog.initDialog(31, 2));
    pane.initDialog();
    EXPECT_EQ(pane.types().codes, (std::vector<int> {0, 1, 2, 8}));
    EXPECT_LE(pane.sizes().codes.size(), 23U);
    EXPECT_EQ(pane.resolutions().codes.size(), 4U);
    EXPECT_EQ(pane.sizes().codes[std::size_t(pane.sizes().selected)], 5);
}

TEST_F(ScanPaneTest, StitchSizesAreMirroredAsMerges)
{
    ASSERT_TRUE(dialog.initDialog(31, 2));
    pane.initDialog();
    const auto item = [&](int code) {
        const auto& codes = pane.sizes().codes;
        return int(std::find(codes.begin(), codes.end(), code) - codes.begin());
    };
    ASSERT_TRUE(pane.chooseSize(item(19)));
    EXPECT_EQ(dialog.currentType().sheetSize_Merge, 9);
    EXPECT_EQ(dialog.currentType().nowMerge, 1);
    ASSERT_TRUE(pane.chooseSize(item(5)));
    EXPECT_EQ(dialog.currentType().sheetSize_Merge, 0);
    EXPECT_EQ(dialog.currentType().nowMerge, 0);
}

TEST_F(ScanPaneTest, PictAutoSavingRefusesAStitchSizeAt300Dpi)
{
    ASSERT_TRUE(dialog.initDialog(31, 2));
    pane.initDialog();
    const auto& codes = pane.sizes().codes;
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
    const auto& types = pane.types().codes;
    ASSERT_TRUE(pane.chooseType(int(std::find(types.begin(), types.end(), 2) - types.begin())));
    EXPECT_EQ(pane.sizes().labels.size(), 1);
    EXPECT_EQ(pane.zooms().labels.size(), 2);
    EXPECT_FALSE(pane.chooseSize(0)) << "size changes are ignored for film";
}

TEST_F(ScanPaneTest, ACancelledCustomZoomKeepsTheZoom)
{
    ASSERT_TRUE(dialog.initDialog(41, 7));
    pane.initDialog();
    pane.chooseZoom(2);
    pane.chooseCustomZoom(0);
    EXPECT_EQ(dialog.currentType().copyZoom, 2);
    pane.chooseCustomZoom(150);
    EXPECT_EQ(dialog.currentType().copyZoom, 10);
    EXPECT_EQ(dialog.current().scanInfo.copyZoomCustom, 150);
    EXPECT_TRUE(pane.zooms().labels.back().contains(QStringLiteral("150")));
}

TEST_F(ScanPaneTest, TwoLevelColourClearsMoireSharpnessAndShowThrough)
{
    ASSERT_TRUE(dialog.initDialog(31, 2));
    pane.initDialog();
    dialog.currentType().moire = dialog.currentType().sharpness = dialog.currentType().prevent = 1;
    ASSERT_TRUE(pane.chooseColor(2));
    EXPECT_EQ(dialog.currentType().moire, 0);
    EXPECT_EQ(dialog.currentType().sharpness, 0);
    EXPECT_EQ(dialog.currentType().prevent, 0);
}
