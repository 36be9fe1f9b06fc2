/*
 * Exercises the save dialog by setting its controls, calling its menu and cancel actions and
 * reading the controls back. The fixture builds a new dialog over a new Exif controller for each
 * test, so no dialog state passes between tests. Items are addressed by their position in the kind
 * list given to init, not by kind. Only the cancel test goes through mStartDialog and the host's
 * scripted steps.
 */
#include "DialogsFixture.h"

#include "dialogs/ExifSettingDlogController.h"
#include "dialogs/MFPSaveFilesDlog.h"
#include "dialogs/SaveRules.h"
#include "pictureview/save/MFPExifListManager.h"

#include <array>

using namespace dialogs;

namespace {

// The one-click save dialog without a run: its kinds, limits and name fields.
class SaveFilesDialogTest : public DialogsFixture {
protected:
    // The base fixture comes first, and the Exif controller before the dialog, which is
    // constructed with a reference to it.
    void SetUp() override
    {
        DialogsFixture::SetUp();
        exif = std::make_unique<ExifSettingDlogController>(
            pictureview::save::MFPExifListManager::sharedMFPExifListManager(), nullptr);
        dialog = std::make_unique<MFPSaveFilesDlog>(*exif);
        host = &scripted(*dialog);
    }
    // Takes things down in reverse, so the dialog is gone before the controller it was given.
    void TearDown() override
    {
        dialog.reset();
        exif.reset();
        DialogsFixture::TearDown();
    }
    void init(std::vector<int> kinds, int current)
    {
        dialog->mInitDlog(QStringLiteral("Scan"), root(), int(kinds.size()), kinds, current, false, false, true, 0);
    }
    // Sets the item and then calls the action, because the limits and name fields react to the
    // action.
    void choose(int item)
    {
        dialog->controls.kindPop.selected = item;
        dialog->mAct_ChangeFileKindPop();
    }

    std::unique_ptr<ExifSettingDlogController> exif;
    std::unique_ptr<MFPSaveFilesDlog> dialog;
    ScriptedHost* host = nullptr;
};

// The requested kind does not decide the opening item: asking for the single PDF kind opens item
// 1, and asking for the multi-page kind in a list led by JPEG opens item 0.
TEST_F(SaveFilesDialogTest, APdfOnlyListOpensOnTheMultiPageItemWithoutExif)
{
    init({kKindPDF, kKindMultiPDF, kKindAddPDF}, kKindPDF);
    EXPECT_EQ(dialog->controls.kindPop.selected, 1);
    EXPECT_EQ(dialog->controls.title, text("IDS_SUB_MSG_5"));
    EXPECT_EQ(dialog->controls.headInfo, text("IDS_KEEP1_MSG_5"));
    EXPECT_FALSE(dialog->exifButtonEnabled());

    init({kKindJPEG, kKindMultiPDF}, kKindMultiPDF);
    EXPECT_EQ(dialog->controls.kindPop.selected, 0) << "a list beginning with JPEG opens on JPEG";
    EXPECT_EQ(dialog->controls.title, text("IDS_SUB_MSG_4"));
    EXPECT_TRUE(dialog->exifButtonEnabled());
}

TEST_F(SaveFilesDialogTest, KindsTheSizeChecksForbidGoBackWithTheirMessage)
{
    struct Case {
        bool pict;
        bool pdf;
        int item;
        const char* message;
    };
    // A true flag permits the kind. Item 2 is PICT and item 3 is PDF, so each of the first two
    // rows forbids exactly the item it picks.
    const std::array<Case, 3> cases {
        Case {false, true, 2, "IDS_ERROR13_MSG_2"}, {true, false, 3, "IDS_ERROR4_MSG_4"}, {true, true, 2, nullptr}};
    for (const Case& c : cases) {
        // A new presenter per case starts the message count at zero.
        alerts = std::make_shared<platform::ScriptedAlertPresenter>(1);
        platform::SetAlertPresenter(alerts);
        dialog->mSetLimitSize(c.pict, c.pdf);
        init({kKindJPEG, kKindTIFF, kKindPICT, kKindPDF}, kKindJPEG);
        // Moves off the opening item first, so that returning to 1 differs from falling back to 0.
        choose(1);
        choose(c.item);
        if (c.message) {
            ASSERT_EQ(shownAlerts().size(), 1u) << c.message;
            EXPECT_EQ(shownAlerts()[0].second, text(c.message));
            EXPECT_EQ(dialog->controls.kindPop.selected, 1) << "back to the last accepted item";
        } else {
            EXPECT_TRUE(shownAlerts().empty());
            EXPECT_EQ(dialog->controls.kindPop.selected, 2);
        }
    }
}

TEST_F(SaveFilesDialogTest, OneFileKindsTakeTheFileNameAndJpegTakesItBackAsPrefix)
{
    init({kKindJPEG, kKindTIFF, kKindMultiPDF}, kKindJPEG);
    EXPECT_TRUE(dialog->controls.sigNameShown);
    choose(2);
    EXPECT_TRUE(dialog->controls.fileNameShown);
    // Typed while the one-file kind is selected; the switch to JPEG must carry it over.
    dialog->controls.fileName = QStringLiteral("Letters");
    choose(0);
    EXPECT_TRUE(dialog->controls.sigNameShown);
    EXPECT_EQ(dialog->controls.sigName, QStringLiteral("Letters"));
    choose(1);
    EXPECT_FALSE(dialog->controls.pdfButton.enabled) << "TIFF has no settings";
    EXPECT_TRUE(dialog->controls.pdfButton.toolTip.isEmpty());
}

TEST_F(SaveFilesDialogTest, CancelAsksFirstUnlessTurnedOff)
{
    init({kKindJPEG}, kKindJPEG);
    alerts->queueAnswer(0);
    // One step for each of the two runs; the queued answer declines the first cancel, so that run
    // ends without a stop value.
    host->runs.push_back([this] { dialog->cancel(); });
    host->runs.push_back([this] { dialog->cancel(); });
    dialog->mStartDialog();
    EXPECT_EQ(host->lastStop, -1) << "the question's Cancel keeps the dialog";
    dialog->setShowNoSaveAlert(false);
    // With the question off, the second run must add no message to this count.
    const auto asked = shownAlerts().size();
    dialog->mStartDialog();
    EXPECT_EQ(host->lastStop, 0);
    EXPECT_EQ(shownAlerts().size(), asked);
}

} // namespace
