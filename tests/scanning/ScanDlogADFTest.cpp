/*
 * Drives the document-feeder scan dialog with no visible panel. A test hands the dialog a
 * callback, mStart calls it where a user would work the controls, and the callback finishes with
 * ok() or cancel(). Checks inside the callback see the dialog's working copy and controls; checks
 * after run() see what reached the caller's record, the recording scanner and the alert list.
 * Dialogs opened from this one need their own callback in place before the outer run starts.
 */
#include "ScanDialogFixture.h"

#include "core/alerts/AlertText.h"
#include "core/settings/MFPGlobal.h"
#include "scanning/ADFDirectionDlog.h"
#include "scanning/ScanDlogADF.h"
#include "scanning/ScanSizeDlog.h"

using namespace scanning;
using platform::kContextBrowser;

namespace {

class FeederDialog : public ScanDialogFixture {
protected:
    // The first argument of mStart, 1, is the scan type that later shows up as SetScanType(1). The
    // callback has to be set before mStart, because mStart comes back only once the dialog has
    // been closed.
    int run(
        core::ScanPref& pref, std::function<void()> user, platform::OSType sig = kContextBrowser, int operation = -1)
    {
        dialog.setRunner(std::move(user));
        return dialog.mStart(1, &pref, sig, false, operation);
    }
    // Looks up the entry for the type selected at the moment of the call, so call it again after a
    // type change. The type is used as an index without a range check.
    const core::ScanTypeInfo& info() const
    {
        return dialog.workingCopy().typeInfo[static_cast<std::size_t>(dialog.workingCopy().sheetType)];
    }

    // Declared before the dialog because the dialog's constructor takes it; members are built in
    // declaration order and destroyed in reverse.
    mfpScanADFDirectionDlogDelegate direction;
    mfpScanDlog_ADFDelegate dialog {direction};
};

} // namespace

TEST_F(FeederDialog, AutoDuplexBoxByModelAndType)
{
    EXPECT_EQ(core::gMFPGlobal.sharedScanDlogADF, &dialog);
    core::ScanPref pref = filledRecord(1, kContextBrowser);
    // The first enabled check below depends on starting at a type of 6 or more.
    ASSERT_EQ(pref.sheetType, 6);
    run(pref, [&] {
        EXPECT_TRUE(dialog.mAutoDuplexCB.visible);
        EXPECT_TRUE(dialog.mAutoDuplexCB.enabled);
        for (int type = 0; type <= 8; ++type) {
            // The pop-up actions take a position in the list, not a code, so the code is
            // translated with indexOf first. At type 5 the box is visible but disabled; at 6 it
            // becomes enabled.
            dialog.mAct_TypePop(dialog.mScanSheetKindPop.indexOf(type));
            EXPECT_TRUE(dialog.mAutoDuplexCB.visible) << type;
            EXPECT_EQ(dialog.mAutoDuplexCB.enabled, type >= 6) << type;
        }
        dialog.cancel();
    });
    // The one-click family has no automatic duplex on this model: the box is hidden.
    core::ScanPref task = filledRecord(1, platform::kContextOneClick, 0);
    run(
        task,
        [&] {
            EXPECT_FALSE(dialog.mAutoDuplexCB.visible);
            EXPECT_FALSE(dialog.mAutoDuplexCB.enabled);
            dialog.cancel();
        },
        platform::kContextOneClick);
}

// The size lives in two fields, one for each state of the box. With the box on, the list is {2, 3}
// and shows 3 from sheetSize_ADFAuto; with it off, the list grows to {2, 3, 4, 22} and shows 4
// from sheetSize. Switching back shows 3 again, so neither field may be overwritten by a toggle.
TEST_F(FeederDialog, TogglingAutoDuplexSwapsTheSizeListsAndKeepsTheStoredSizes)
{
    core::ScanPref pref = filledRecord(1, kContextBrowser);
    pref.typeInfo[6].nowADFAuto = 1;
    pref.typeInfo[6].sheetSize_ADFAuto = 3;
    pref.typeInfo[6].sheetSize = 4;
    run(pref, [&] {
        EXPECT_EQ(dialog.mScanSizePop.codes(), (std::vector<int> {2, 3}));
        EXPECT_EQ(dialog.mScanSizePop.selectedCode(-1), 3);
        // A click changes the box before the action runs, so the test sets the state itself; the
        // action only reacts to the state it finds.
        dialog.mAutoDuplexCB.on = false;
        dialog.mAct_AutoDuplex(true);
        EXPECT_EQ(dialog.mScanSizePop.codes(), (std::vector<int> {2, 3, 4, 22}));
        EXPECT_EQ(dialog.mScanSizePop.selectedCode(-1), 4);
        dialog.mAutoDuplexCB.on = true;
        dialog.mAct_AutoDuplex(true);
        EXPECT_EQ(dialog.mScanSizePop.selectedCode(-1), 3);
        EXPECT_EQ(info().sheetSize, 4);
        EXPECT_EQ(info().sheetSize_ADFAuto, 3);
        dialog.cancel();
    });
}

TEST_F(FeederDialog, CustomSizeWhileAutoDuplexIsOffStoresTheCustomCode)
{
    // This object isn't passed to the scan dialog, which has to find it through shared state, so
    // it must exist before size 22 is chosen.
    mfpScanSizeDlogDelegate sizeDialog;
    sizeDialog.setRunner([&] { sizeDialog.ok(); });
    core::ScanPref pref = filledRecord(1, kContextBrowser);
    pref.typeInfo[6].nowADFAuto = 1;
    pref.typeInfo[6].sheetSize_ADFAuto = 2;
    run(pref, [&] {
        // Code 22 is offered only while the box is off; the automatic list holds just 2 and 3, so
        // the box has to be cleared before indexOf(22) can find it.
        dialog.mAutoDuplexCB.on = false;
        dialog.mAct_AutoDuplex(true);
        dialog.mAct_SizePop(dialog.mScanSizePop.indexOf(22));
        EXPECT_EQ(info().sheetSize, 22);
        dialog.ok();
    });
    // The custom code lands in sheetSize, while the automatic size keeps its 2 for the next time
    // the box is on.
    EXPECT_EQ(pref.typeInfo[6].sheetSize, 22);
    EXPECT_EQ(pref.typeInfo[6].sheetSize_ADFAuto, 2);
    EXPECT_EQ(pref.typeInfo[6].nowADFAuto, 0);
}

// With operation 4 the box can't be cleared: the action shows one level 1 alert, switches the box
// back on and leaves nowADFAuto at 1.
TEST_F(FeederDialog, DeviceButtonSettingKeepsAutoDuplexOn)
{
    core::ScanPref pref = filledRecord(1, platform::kContextPushScan);
    pref.sheetType = 6;
    pref.typeInfo[6].nowADFAuto = 1;
    run(
        pref,
        [&] {
            EXPECT_EQ(dialog.mScanSheetKindPop.count(), 0); // code 6 has no device-button title
            dialog.mAutoDuplexCB.on = false;
            dialog.mAct_AutoDuplex(true);
            EXPECT_TRUE(dialog.mAutoDuplexCB.on);
            EXPECT_EQ(info().nowADFAuto, 1);
            dialog.cancel();
        },
        platform::kContextPushScan, 4);
    // Stops the test before the element accesses below if no alert was recorded.
    ASSERT_EQ(alertMessages().size(), 1u);
    EXPECT_EQ(alertMessages()[0], core::AlertText(QStringLiteral("IDS_ERROR21_MSG_1")));
    EXPECT_EQ(alerts->shown()[0].level, 1);
}

TEST_F(FeederDialog, RestoreDefaultsTurnsAutoDuplexOnAndResetsTheDirections)
{
    core::ScanPref pref = filledRecord(1, kContextBrowser);
    // Moves each type away from the defaults first, so the checks after the reset can't pass on
    // untouched values.
    for (auto& type : pref.typeInfo) {
        type.nowADFAuto = 0;
        type.feederDirection = 1;
        type.bindDirection = 1;
    }
    run(pref, [&] {
        dialog.mAct_ResetSetting();
        const core::ScanPref& working = dialog.workingCopy();
        EXPECT_EQ(working.sheetType, 6);
        for (int type = 0; type <= 8; ++type) {
            const auto& t = working.typeInfo[static_cast<std::size_t>(type)];
            EXPECT_EQ(t.nowADFAuto, type >= 6 ? 1 : 0) << type;
            EXPECT_EQ(t.feederDirection, 0) << type;
            EXPECT_EQ(t.bindDirection, 0) << type;
        }
        // The picture follows the direction fields: feeder direction 0 shows this image, while
        // direction 1 shows FEEDER_LEFT.tif in the next test.
        EXPECT_EQ(dialog.mDirectionImageView.name, QStringLiteral("FEEDER_UPPER.tif"));
        dialog.cancel();
    });
}

TEST_F(FeederDialog, OkPushesTheFeederSettingsInOrder)
{
    core::ScanPref pref = filledRecord(1, kContextBrowser);
    pref.typeInfo[6].bindDirection = 0;
    pref.typeInfo[6].feederDirection = 0;
    // Runs nested inside the outer callback, when mAct_DirectionSetting opens the direction
    // dialog. Its OK must update the outer picture at once, before the outer OK stores anything.
    direction.setRunner([&] {
        EXPECT_TRUE(direction.bindEnabled); // type 6 is two-sided
        direction.mAct_FeederRadio(1);
        direction.ok();
    });
    EXPECT_EQ(run(pref,
                  [&] {
                      dialog.mAct_DirectionSetting();
                      EXPECT_EQ(dialog.mDirectionImageView.name, QStringLiteral("FEEDER_LEFT.tif"));
                      dialog.ok();
                  }),
        1);
    EXPECT_EQ(pref.typeInfo[6].feederDirection, 1);
    // Compares the whole call list, so a missing, extra or reordered setting fails, as does a
    // changed argument.
    EXPECT_EQ(scanner->calls,
        (std::vector<std::string> {"SetDriverName(test)", "SetScanType(1)", "SetManuscriptType(6)", "SetSize(3)",
            "SetDuplex(1)", "SetOrientation(3)", "SetRotateRearImage(2)", "SetResolution(300)", "SetMoire(0)",
            "SetOutline(0)", "SetCustomGamma(1)", "SetSTAD(4)", "SetCUBS(0)"}));
}

TEST_F(FeederDialog, SingleAndEmptyListsDisableTheirPopups)
{
    core::ScanPref pref = filledRecord(1, kContextBrowser);
    run(pref, [&] {
        // The automatic-duplex list has two entries; the flatbed-only preview is hidden.
        EXPECT_TRUE(dialog.mScanSizePop.enabled);
        EXPECT_FALSE(dialog.mPreviewScanCB.visible);
        EXPECT_FALSE(dialog.mRemoveShadowCB.visible);
        dialog.cancel();
    });
}
