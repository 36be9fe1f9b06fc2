#include "oneclick/settings/SaveSettingViewMgr.h"

#include "PdfTestSupport.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/PrinterSettings.h"
#include "oneclick/settings/ApplicationFinder.h"
#include "oneclick/settings/OneclickSettingController.h"
#include "platform/classic/FourCharCode.h"
#include "platform/emitra/pdf/PdfExport.h"
#include "platform/foundation/AlertPresenter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace oneclick;
using namespace oneclick::settings;
using orvello::test::TempDir;
using platform::FourCharCode;

namespace {

class NoApplications final : public ApplicationFinder {
public:
    std::optional<QString> applicationForCreator(platform::OSType) const override { return std::nullopt; }
};

class SavePaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        alerts = std::make_shared<platform::ScriptedAlertPresenter>(1);
        platform::SetAlertPresenter(alerts);
        core::PrinterPrefRecord record;
        record.valid = 1;
        record.printerName = platform::Str255("P");
        for (core::ScanActionInfo& task : record.oneClickInfo) {
            task.fileName = platform::Str255("Typed");
            task.supportFileTypes = {FourCharCode("JPEG"), FourCharCode("TIFF"), FourCharCode("PICT"),
                FourCharCode("PDF "), FourCharCode("PDFA")};
        }
        global.printerPrefs = {record};
        global.numPrinterPrefs = 1;
        global.currentPrinterName = platform::Str255("P");
        ASSERT_TRUE(dialog.initDialog(31, 2));
        pane.initDialog();
    }
    void TearDown() override { platform::SetAlertPresenter(nullptr); }

    int itemOf(int kind) const
    {
        const auto& items = pane.kindItems();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].kind == kind)
                return int(i);
        }
        return -1;
    }

    TempDir dir;
    core::MFPGlobal global;
    core::PrinterSettings settings {global};
    PrinterTaskRecords records {settings, global, nullptr};
    NoApplications apps;
    OneclickSettingController dialog {records, nullptr, apps, QString()};
    SaveSettingViewMgr pane {dialog};
    std::shared_ptr<platform::ScriptedAlertPresenter> alerts;
};

} // namespace

TEST_F(SavePaneTest, TwoLevelColourDropsJpegAndKeepsTheSlots)
{
    ASSERT_TRUE(pane.chooseKind(itemOf(3)) == SaveSettingViewMgr::KindChoice::Chosen);
    EXPECT_EQ(dialog.current().curSpportFileID, 3);
    dialog.setColorMode(2);
    pane.changeColor();
    EXPECT_EQ(itemOf(0), -1);
    EXPECT_EQ(pane.selectedKind(), 3);
    EXPECT_EQ(dialog.current().curSpportFileID, 3) << "the slot, not the item index plus one";
}

TEST_F(SavePaneTest, PictIsRefusedWhileTheScanIsTooLarge)
{
    pane.setLimit(true);
    EXPECT_EQ(pane.chooseKind(itemOf(2)), SaveSettingViewMgr::KindChoice::Refused);
    EXPECT_EQ(alerts->shown().size(), 1U);
    pane.setLimit(false);
    EXPECT_EQ(pane.chooseKind(itemOf(2)), SaveSettingViewMgr::KindChoice::Chosen);
    ASSERT_TRUE(pane.setAutoSave(true));
    EXPECT_TRUE(pane.pictChosen());
    pane.setLimit(true);
    ASSERT_TRUE(pane.setAutoSave(false));
    EXPECT_FALSE(pane.setAutoSave(true)) << "automatic PICT saving is refused";
    EXPECT_EQ(dialog.current().autoSave, 0);
}

TEST_F(SavePaneTest, AForeignPdfIsRefusedAndTheNameStays)
{
    const auto foreign = dir.write("foreign.pdf", "%PDF-1.4\n%%EOF\n");
    EXPECT_EQ(pane.chooseKind(itemOf(5)), SaveSettingViewMgr::KindChoice::NeedsPdf);
    EXPECT_FALSE(pane.appendTo(QString::fromStdString(foreign.string()), itemOf(5)));
    ASSERT_EQ(alerts->shown().size(), 1U);
    EXPECT_EQ(alerts->shown()[0].level, 2);
    EXPECT_EQ(dialog.typedFileName(), QStringLiteral("Typed"));
    EXPECT_NE(pane.selectedKind(), 5);
}

TEST_F(SavePaneTest, MailSizeItemThreeMeansNoResizing)
{
    pane.chooseMailSize(3);
    EXPECT_EQ(dialog.current().changeSendFileSize, 0);
    EXPECT_EQ(pane.mailSizeItem(), 3);
    pane.chooseMailSize(0);
    EXPECT_EQ(dialog.current().changeSendFileSize, 1);
    EXPECT_EQ(dialog.current().sendMailFileSize, 0);
}

TEST_F(SavePaneTest, LeavingTheAppendKindBringsBackTheTypedName)
{
    const auto page = orvello::test::pdf::writeJpeg(dir / "a.jpg", 200, 100, 150);
    const auto ours = dir / "ours.pdf";
    ASSERT_EQ(
        platform::pdf::ExportToPDF({platform::FSSpec::fromPath(page)}, platform::FSSpec::fromPath(ours), false, 0),
        platform::noErr);
    ASSERT_TRUE(pane.appendTo(QString::fromStdString(ours.string()), itemOf(5)));
    EXPECT_EQ(pane.selectedKind(), 5);
    EXPECT_EQ(dialog.typedFileName(), QStringLiteral("ours_NEW"));
    EXPECT_EQ(dialog.current().addSrcFileSpec.qpath(), QString::fromStdString(ours.string()));
    ASSERT_EQ(pane.chooseKind(itemOf(0)), SaveSettingViewMgr::KindChoice::Chosen);
    EXPECT_EQ(dialog.typedFileName(), QStringLiteral("Typed"));
}
