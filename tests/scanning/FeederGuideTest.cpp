/*
 * Runs the feeder guides and the scanning sheet without a user. A runner given to a dialog takes
 * the place of its modal loop: it looks at the dialog, acts on it and ends it with ok() or
 * cancel(), which becomes the result 1 or 0 of mStartDlogR(). The dialogs keep their pictures,
 * texts and choices after the run, so tests read them either inside the runner or afterwards.
 * Picture names are also checked against the image store, so a misspelt or missing file shows up
 * here.
 */
#include "ScanDialogFixture.h"

#include "core/settings/MFPGlobal.h"
#include "scanning/ADFDirectionDlog.h"
#include "scanning/ScanningDlog.h"
#include "uikit/Image.h"

#include <QDialog>
#include <gtest/gtest.h>

using namespace scanning;

// The pictures depend on both binding and feeder, while the texts of steps 2 and 3 depend on the
// binding alone. Note that mStartDlogR() takes the feeder first, the reverse of the order in Case.
TEST(DuplexGuide, PicturesAndTextsFollowBindingAndFeeder)
{
    struct Case {
        int bind;
        int feeder;
        const char* stem;
        const char* step2;
        const char* step3;
    };
    // Spelling out Case in the first element fixes the type of the list; the other rows are
    // converted to it.
    for (const Case& c : {Case {0, 0, "Port_LSStapling_Left", "IDS_DUPLEX1_MSG_5", "IDS_DUPLEX1_MSG_60"},
             {0, 1, "Land_LSStapling_Top", "IDS_DUPLEX1_MSG_5", "IDS_DUPLEX1_MSG_60"},
             {1, 0, "Port_SSStapling_Top", "IDS_DUPLEX1_MSG_4", "IDS_DUPLEX1_MSG_6"},
             {1, 1, "Land_SSStapling_Left", "IDS_DUPLEX1_MSG_4", "IDS_DUPLEX1_MSG_6"}}) {
        mfpScanADFDuplexDlogDelegate dialog;
        dialog.setRunner([&dialog] { dialog.ok(); });
        EXPECT_EQ(dialog.mStartDlogR(c.feeder, c.bind), 1);
        for (int step = 0; step < 3; ++step) {
            // Steps count from 1 in the file names, so the first row expects
            // Port_LSStapling_Left1.tif to Port_LSStapling_Left3.tif.
            const QString name = QStringLiteral("%1%2.tif").arg(QLatin1String(c.stem)).arg(step + 1);
            EXPECT_EQ(dialog.mGuideImageView_Step[step].name, name);
            EXPECT_TRUE(uikit::Image::exists(name)) << name.toStdString();
        }
        EXPECT_EQ(dialog.mGuideText_Step[1].text, ScanDialogFixture::text(c.step2));
        EXPECT_EQ(dialog.mGuideText_Step[2].text, ScanDialogFixture::text(c.step3));
    }
    mfpScanADFDuplexDlogDelegate cancelled;
    cancelled.setRunner([&cancelled] { cancelled.cancel(); });
    EXPECT_EQ(cancelled.mStartDlogR(0, 0), 0);
}

TEST(FeederDirection, PicturesFollowTheRowAndTheDuplexFlag)
{
    mfpScanADFDirectionDlogDelegate dialog;
    std::vector<std::vector<QString>> seen;
    // Used for both runs without duplex; each run adds one entry to seen.
    dialog.setRunner([&] {
        seen.push_back({dialog.mFeederImageView.name, dialog.mBindLongImageView.name, dialog.mBindShortImageView.name});
        dialog.mAct_BindRadio(1); // refused while the binding is disabled
        dialog.ok();
    });
    // Without duplex the binding pictures are the grey ones whatever the row.
    EXPECT_EQ(dialog.mStartDlogR(nullptr, false, 0, 0), 1);
    EXPECT_EQ(seen.back(), (std::vector<QString> {"ADF_FEEDER_UPPER.tif", "FEEDER_LR_GRAY.tif", "FEEDER_UL_GRAY.tif"}));
    // Still 0, although the runner asked for binding 1.
    EXPECT_EQ(dialog.mGetBindDirection(), 0);
    EXPECT_EQ(dialog.mStartDlogR(nullptr, false, 1, 0), 1);
    EXPECT_EQ(seen.back(), (std::vector<QString> {"ADF_FEEDER_LEFT.tif", "FEEDER_LR_GRAY.tif", "FEEDER_UL_GRAY.tif"}));

    // With duplex, started on row 1, the row-1 pictures show before any click.
    dialog.setRunner([&] {
        seen.push_back({dialog.mFeederImageView.name, dialog.mBindLongImageView.name, dialog.mBindShortImageView.name});
        dialog.mAct_FeederRadio(0);
        seen.push_back({dialog.mFeederImageView.name, dialog.mBindLongImageView.name, dialog.mBindShortImageView.name});
        dialog.mAct_BindRadio(1);
        dialog.ok();
    });
    // This run records twice, at the start and after the click on row 0, so seen grows from two
    // entries to four. The last but one is the starting state with row 1, and the last is the
    // state after the click.
    EXPECT_EQ(dialog.mStartDlogR(nullptr, true, 1, 0), 1);
    EXPECT_EQ(
        seen[seen.size() - 2], (std::vector<QString> {"ADF_FEEDER_LEFT.tif", "FEEDER_UL_R.tif", "FEEDER_LR_R.tif"}));
    EXPECT_EQ(seen.back(), (std::vector<QString> {"ADF_FEEDER_UPPER.tif", "FEEDER_LR.tif", "FEEDER_UL.tif"}));
    EXPECT_EQ(dialog.mGetFeederDirection(), 0);
    // With duplex on, the same mAct_BindRadio(1) that was refused above takes effect.
    EXPECT_EQ(dialog.mGetBindDirection(), 1);

    // Includes pictures that the runs above do not show, such as the grey ones ending in _R.
    for (const char* name : {"ADF_FEEDER_LEFT.tif", "ADF_FEEDER_UPPER.tif", "FEEDER_LEFT.tif", "FEEDER_LR_GRAY_R.tif",
             "FEEDER_LR_GRAY.tif", "FEEDER_LR_R.tif", "FEEDER_LR.tif", "FEEDER_UL_GRAY_R.tif", "FEEDER_UL_GRAY.tif",
             "FEEDER_UL_R.tif", "FEEDER_UL.tif", "FEEDER_UPPER.tif"})
        EXPECT_TRUE(uikit::Image::exists(QLatin1String(name))) << name;
}

TEST(ScanningSheet, KeepsItsMessageAndClosesAtTheEnd)
{
    mfpScanningDlogDelegate sheet;
    sheet.mInit(QStringLiteral("Scanning…"));
    QDialog* panel = sheet.mGetDialog();
    ASSERT_NE(panel, nullptr);
    // The panel is made once; asking again gives the same one, so what was shown is also what
    // mAct_End() closes.
    EXPECT_EQ(sheet.mGetDialog(), panel);
    panel->show();
    sheet.mAct_End();
    EXPECT_FALSE(panel->isVisible());
}

TEST(ScanGuideView, HiddenWithoutSuperviewStillComesBackToTheRememberedOne)
{
    QWidget window;
    // Allocated with new because the window deletes its children. While hidden, the view has no
    // parent to do so; mShow() puts it back under the window, which then destroys it at the end of
    // the test.
    auto* view = new mfpScanGuideView(&window);
    view->mHide();
    EXPECT_EQ(view->savedSuperview(), &window);
    // A second hide must not overwrite the remembered parent with null, or mShow() would have
    // nowhere to return to.
    view->mHide(); // no superview now: the remembered one stays
    EXPECT_EQ(view->savedSuperview(), &window);
    view->mShow();
    EXPECT_EQ(view->parentWidget(), &window);
    // The window itself is not shown in this test, so the answer cannot depend on the view being
    // on the screen.
    EXPECT_TRUE(view->mIsVisible());
}
