/*
 * Drives the save settings pane through a real dialog controller and checks what ends up in the
 * controller's current task. Alerts go to a scripted presenter, and the JPEG and PDF option
 * dialogs run on a played panel whose script acts in the user's place. The fixture fills the
 * printer preferences first, then opens the dialog on task 31, and initialises the pane last,
 * since the pane works on the dialog's task.
 */
#include "oneclick/settings/SaveSettingViewMgr.h"

#include "PdfTestSupport.h"
#include "TaskDialogStandIns.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/PrinterSettings.h"
#include "dialogs/DialogHost.h"
#include "dialogs/mfpJPEGSettingDlogDelegate.h"
#include "dialogs/mfpPDFSettingDlogDelegate.h"
#include "oneclick/settings/ApplicationFinder.h"
#include "oneclick/settings/OneclickSettingController.h"
#include "platform/classic/FourCharCode.h"
#include "platform/emitra/pdf/PdfExport.h"
#include "platform/foundation/AlertPresenter.h"
#include "platform/fundora/Region.h"
#include "platform/setora/ModelDescription.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace oneclick;
using namespace oneclick::settings;
using orvello::test::NoApplications;
using orvello::test::PlayedPanel;
using orvello::test::TempDir;
using platform::FourCharCode;

namespace {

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
            // The position in this list is the slot that curSpportFileID stores: 0 JPEG, 1 TIFF, 2
            // PICT, 3 PDF, 4 PDFA. Slot and kind differ for the last one, whose kind is 5.
            task.supportFileTypes = {FourCharCode("JPEG"), FourCharCode("TIFF"), FourCharCode("PICT"),
                FourCharCode("PDF "), FourCharCode("PDFA")};
        }
        global.printerPrefs = {record};
        global.numPrinterPrefs = 1;
        global.currentPrinterName = platform::Str255("P");
        // A fatal failure here leaves SetUp before the pane is initialised, and GoogleTest then
        // skips the test body.
        ASSERT_TRUE(dialog.initDialog(31, 2));
        pane.initDialog();
    }
    // The presenter is set outside the fixture and would otherwise stay in place for the tests
    // that follow.
    void TearDown() override { platform::SetAlertPresenter(nullptr); }

    // Finds the list position of a kind, or -1 if it isn't offered. Positions shift when the
    // colour mode drops JPEG, so the tests ask for them afresh and don't keep numbers.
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
    // The order of these members matters: global, settings, records, dialog and pane are each
    // built from members above them, and C++ destroys them in reverse.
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
    // The pane is told of the new colour mode by this call. JPEG leaves the list, so PDF moves
    // from item 3 to item 2, while its slot stays 3.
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
    // PICT is already chosen when the limit returns, so this time the refusal has to come from
    // setAutoSave. Switching automatic saving off is still allowed. Switching it on again fails
    // and leaves the stored value at 0.
    pane.setLimit(true);
    ASSERT_TRUE(pane.setAutoSave(false));
    EXPECT_FALSE(pane.setAutoSave(true)) << "automatic PICT saving is refused";
    EXPECT_EQ(dialog.current().autoSave, 0);
}

TEST_F(SavePaneTest, AForeignPdfIsRefusedAndTheNameStays)
{
    const auto foreign = dir.write("foreign.pdf", "%PDF-1.4\n%%EOF\n");
    // Choosing the append kind only answers that a PDF is needed. The choice is completed by
    // appendTo, and a file refused there must leave both the kind and the typed name alone.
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
    // Item 0 stores size 0, so the size alone can't tell it from no resizing. The flag makes the
    // difference.
    pane.chooseMailSize(0);
    EXPECT_EQ(dialog.current().changeSendFileSize, 1);
    EXPECT_EQ(dialog.current().sendMailFileSize, 0);
}

TEST_F(SavePaneTest, LeavingTheAppendKindBringsBackTheTypedName)
{
    const auto page = orvello::test::pdf::writeJpeg(dir / "a.jpg", 200, 100, 150);
    const auto ours = dir / "ours.pdf";
    // The PDF comes from the program's own export, because appendTo refuses a file like the bare
    // one in the foreign PDF test.
    ASSERT_EQ(
        platform::pdf::ExportToPDF({platform::FSSpec::fromPath(page)}, platform::FSSpec::fromPath(ours), false, 0),
        platform::noErr);
    ASSERT_TRUE(pane.appendTo(QString::fromStdString(ours.string()), itemOf(5)));
    EXPECT_EQ(pane.selectedKind(), 5);
    // The name is derived from the chosen file: ours.pdf gives ours_NEW. The name typed before has
    // to be remembered, as it returns when another kind is chosen below.
    EXPECT_EQ(dialog.typedFileName(), QStringLiteral("ours_NEW"));
    EXPECT_EQ(dialog.current().addSrcFileSpec.qpath(), QString::fromStdString(ours.string()));
    ASSERT_EQ(pane.chooseKind(itemOf(0)), SaveSettingViewMgr::KindChoice::Chosen);
    EXPECT_EQ(dialog.typedFileName(), QStringLiteral("Typed"));
}

TEST_F(SavePaneTest, TheSettingsButtonServesJpegAndPdfWhileSavingAutomatically)
{
    struct Case {
        int kind;
        bool autoSave;
        bool enabled;
    };
    // Two conditions must hold together. The last row repeats JPEG with automatic saving off,
    // which shows that the kind alone doesn't enable the button.
    const Case cases[] = {{kFileJPEG, true, true}, {kFileTIFF, true, false}, {kFilePICT, true, false},
        {kFilePDF, true, true}, {kFileJPEG, false, false}};
    for (const Case& c : cases) {
        ASSERT_EQ(pane.chooseKind(itemOf(c.kind)), SaveSettingViewMgr::KindChoice::Chosen) << c.kind;
        ASSERT_TRUE(pane.setAutoSave(c.autoSave));
        EXPECT_EQ(pane.settingsEnabled(), c.enabled) << c.kind << (c.autoSave ? " saved" : " asked");
    }
}

TEST_F(SavePaneTest, TheJpegQualityChosenIsKeptAndACancelChangesNothing)
{
    dialogs::mfpJPEGSettingDlogDelegate quality;
    auto panel = std::make_unique<PlayedPanel>();
    // Taken before the pointer is moved into the delegate, so that the test can still change the
    // script and read the run count.
    PlayedPanel& played = *panel;
    quality.setHost(std::move(panel));
    ASSERT_EQ(pane.chooseKind(itemOf(kFileJPEG)), SaveSettingViewMgr::KindChoice::Chosen);
    // Starts at a level that neither script picks, so a kept choice and a cancelled one can both
    // be told from the starting value.
    dialog.setJpegDetails(1);

    played.play = [&] {
        // The pop-up's index isn't assumed to equal the level, so the level is converted first.
        quality.controls.qualityPop.selected = dialogs::mfpJPEGSettingDlogDelegate::PopIndexForLevel(2);
        quality.ok();
    };
    pane.settingButton(nullptr);
    EXPECT_EQ(dialog.current().jpegQuality, 2);

    played.play = [&] {
        quality.controls.qualityPop.selected = dialogs::mfpJPEGSettingDlogDelegate::PopIndexForLevel(0);
        quality.cancel();
    };
    pane.settingButton(nullptr);
    EXPECT_EQ(dialog.current().jpegQuality, 2);
    // Proves that the panel really ran the second time. Without this, a panel that never opened
    // would look like a cancel.
    EXPECT_EQ(played.runs, 2);
}

TEST_F(SavePaneTest, ThePdfOptionsChosenAreKeptWithTheirCorrectionBits)
{
    dialogs::mfpPDFSettingDlogDelegate options;
    // Fixed answers replace the system's region and the detection check, so the result doesn't
    // depend on the machine.
    options.systemRegionCode = [] { return 0; };
    options.directionDetectionAvailable = [] { return true; };
    auto panel = std::make_unique<PlayedPanel>();
    PlayedPanel& played = *panel;
    options.setHost(std::move(panel));
    ASSERT_EQ(pane.chooseKind(itemOf(kFilePDF)), SaveSettingViewMgr::KindChoice::Chosen);
    dialog.setPdfDetails(0, 0, false, 0);

    bool compressionOffered = false;
    played.play = [&] {
        // Read while the panel is running, because this is the state the user would see.
        compressionOffered = options.controls.compressEnabled;
        options.controls.searchableBox.on = true;
        options.controls.compressRow = 1;
        options.controls.tiltBox.on = true;
        options.controls.rotateBox.on = true;
        options.ok();
    };
    pane.settingButton(nullptr);
    EXPECT_TRUE(compressionOffered);
    const core::ScanActionInfo& task = dialog.current();
    EXPECT_EQ(task.pdfSearchable, 1);
    EXPECT_EQ(task.pdfQuality, 1);
    // Each box contributes its own bit, and the two are combined in one field.
    EXPECT_EQ(task.pdfCorrection, dialogs::kCorrectTilt | dialogs::kCorrectRotate);

    dialog.setColorMode(2);
    pane.changeColor();
    played.play = [&] {
        compressionOffered = options.controls.compressEnabled;
        // Changes a box and then cancels, so both correction bits from the first run must survive.
        // The flag above was left true by that run, so only this run can turn it false.
        options.controls.tiltBox.on = false;
        options.cancel();
    };
    pane.settingButton(nullptr);
    EXPECT_FALSE(compressionOffered) << "the two-level colour mode has no compression to choose";
    EXPECT_EQ(dialog.current().pdfCorrection, dialogs::kCorrectTilt | dialogs::kCorrectRotate);
}

TEST_F(SavePaneTest, DefaultRestoresTheSaveSettingsAndTheModelsFileKind)
{
    // Describes a model that offers JPEG, TIFF and PDF and names TIFF as its default kind, which
    // differs from the PDF chosen below.
    dir.write("Pane.plist",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>ModelName</key><string>Pane</string>"
        "<key>ScanModes</key><array><integer>0</integer></array><key>OneClick</key><dict>"
        "<key>SupportedFiles</key><dict><key>*</key><dict><key>List</key><array><string>JPEG</string>"
        "<string>TIFF</string><string>PDF </string></array><key>Default</key><string>TIFF</string>"
        "</dict></dict></dict></dict></plist>");
    platform::ModelDescription db {dir.path()};
    ASSERT_EQ(db.setDatabaseFolder(), platform::noErr);
    ASSERT_EQ(db.setDatabase(platform::Str255()), platform::noErr);
    const QString autoSave = QString::fromStdString((dir / "Pictures").string());
    dialog.setAutoSaveFolder(autoSave);
    // From here to the call of setDefaults, each setting is moved away from the value expected
    // afterwards. A setting that the reset forgot would therefore show up.
    ASSERT_EQ(pane.chooseKind(itemOf(kFilePDF)), SaveSettingViewMgr::KindChoice::Chosen);
    ASSERT_TRUE(pane.setAutoSave(false));
    dialog.setMakeTodaydir(false);
    dialog.setSaveDir(QString::fromStdString(dir.path().string()));
    pane.chooseMailSize(3);
    dialog.setTypedFileName(QStringLiteral("Trip"));
    dialog.setJpegDetails(2);
    // The arguments are region, quality, searchable and correction. Searchable starts as the
    // opposite of its default, which itself depends on the system's region.
    dialog.setPdfDetails(99, 1, !platform::isSupportRegion(), 6);

    pane.setDefaults(&db);
    const core::ScanActionInfo& task = dialog.current();
    EXPECT_EQ(task.autoSave, 1);
    EXPECT_EQ(task.makeTodayDir, 1);
    // Back to the automatic folder, not the one set by setSaveDir.
    EXPECT_EQ(task.folderSpec.qpath(), autoSave);
    EXPECT_EQ(pane.mailSizeItem(), 1);
    EXPECT_EQ(dialog.typedFileName(), QStringLiteral("IMG"));
    EXPECT_EQ(pane.selectedKind(), kFileTIFF);
    // TIFF is slot 1 in the task's own list of types.
    EXPECT_EQ(task.curSpportFileID, 1);
    EXPECT_EQ(task.jpegQuality, 1);
    // Compared with the system's own answer, not a fixed number, so the check holds in whatever
    // region the test runs.
    EXPECT_EQ(task.pdfRegCode, platform::SystemRegionCode());
    EXPECT_EQ(task.pdfQuality, 0);
    EXPECT_EQ(task.pdfSearchable, platform::isSupportRegion() ? 1 : 0);
    EXPECT_EQ(task.pdfCorrection, 0);
}
