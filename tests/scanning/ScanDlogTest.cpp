/*
 * Drives the flatbed scan dialog through callbacks that stand in for the user, covering storing,
 * list building, linked controls, warnings and limits. Controls change a working copy; OK carries
 * it to the caller's record and, for the browser family, to the store and the scanner, while
 * Cancel drops it. Lists are built when a run starts, so device capabilities, region and presets
 * have to be set before it. Answers to warnings are prepared in advance too, since they are asked
 * for in the middle of an action.
 */
#include "ScanDialogFixture.h"

#include "core/alerts/AlertText.h"
#include "core/settings/MFPGlobal.h"
#include "scanning/ScanDlog.h"
#include "scanning/ScanSizeDlog.h"

using namespace scanning;
using platform::kContextBrowser;

namespace {

class FlatbedDialog : public ScanDialogFixture {
protected:
    // Runs the dialog on `pref` with `user` playing the panel.
    int run(core::ScanPref& pref, std::function<void()> user, platform::OSType sig = kContextBrowser, int kind = -1)
    {
        dialog.setRunner(std::move(user));
        return dialog.mStart(0, &pref, sig, false, kind);
    }
    // Turns a size code into its position in the current list, or -1 if the list doesn't offer it.
    // Positions shift with the list, so look them up during the run.
    int indexOfSize(int code) const { return dialog.mScanSizePop.indexOf(code); }
    // Reads the working copy, because a choice made during the run isn't meant to show in the
    // caller's record until OK.
    const core::ScanTypeInfo& info() const
    {
        return dialog.workingCopy().typeInfo[static_cast<std::size_t>(dialog.workingCopy().sheetType)];
    }

    mfpScanDlogDelegate dialog;
};

} // namespace

// An untouched OK counts as no change: it answers 0, like Cancel, and the store stays empty.
TEST_F(FlatbedDialog, RegistersItselfAndOkWithoutChangeStoresNothing)
{
    EXPECT_EQ(core::gMFPGlobal.sharedScanDlog, &dialog);
    core::ScanPref pref = filledRecord(0, kContextBrowser);
    const core::ScanPref before = pref;
    EXPECT_EQ(run(pref, [&] { dialog.ok(); }), 0);
    EXPECT_EQ(pref, before);
    EXPECT_TRUE(stored.empty());
    // Cancel after a change stores nothing either.
    EXPECT_EQ(run(pref,
                  [&] {
                      // The new resolution reaches the working copy only, so the comparison after
                      // Cancel still finds the old record.
                      dialog.mAct_ResPop(dialog.mScanRezPop.indexOf(600));
                      dialog.cancel();
                  }),
        0);
    EXPECT_EQ(pref, before);
}

// A single change is enough for OK to answer 1 and send the complete settings, not just the
// altered resolution. The scanner list is compared whole, which fixes the order of the calls.
TEST_F(FlatbedDialog, OkAfterAChangeStoresTheRecordAndPushesTheSettingsInOrder)
{
    core::ScanPref pref = filledRecord(0, kContextBrowser);
    ASSERT_EQ(pref.sheetType, 0);
    EXPECT_EQ(run(pref,
                  [&] {
                      dialog.mAct_ResPop(dialog.mScanRezPop.indexOf(600));
                      dialog.ok();
                  }),
        1);
    EXPECT_EQ(pref.typeInfo[0].resolution, 600);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].scanType, 0);
    // The caller's record and the stored one must match, otherwise the next start would show
    // something other than this scan used.
    EXPECT_EQ(stored[0].pref, pref);
    EXPECT_EQ(scanner->calls,
        (std::vector<std::string> {"SetDriverName(test)", "SetScanType(0)", "SetManuscriptType(0)", "SetSize(2)",
            "SetResolution(600)", "SetMoire(0)", "SetOutline(0)", "SetPreview(1)", "SetCUBS(1)", "SetCustomGamma(1)",
            "SetSTAD(1)"}));
}

// For the one-click family OK still answers 1, so the caller learns of the change, but the scanner
// and the store stay untouched.
TEST_F(FlatbedDialog, OtherFamiliesAreNotPushedToTheScanner)
{
    core::ScanPref pref = filledRecord(0, platform::kContextOneClick, 0);
    EXPECT_EQ(run(
                  pref,
                  [&] {
                      dialog.mAct_ResPop(dialog.mScanRezPop.indexOf(600));
                      dialog.ok();
                  },
                  platform::kContextOneClick, 0),
        1);
    EXPECT_TRUE(scanner->calls.empty());
    EXPECT_TRUE(stored.empty());
}

TEST_F(FlatbedDialog, FixedListsGiveAnEnabledSizePopupAndADisabledResolutionPopup)
{
    core::ScanPref pref = filledRecord(0, kContextBrowser);
    run(pref, [&] {
        // Type 4 has one size and one resolution. The two pop-ups treat a single entry
        // differently: the size stays enabled and the resolution is disabled.
        dialog.mAct_TypePop(dialog.mScanSheetKindPop.indexOf(4));
        EXPECT_EQ(dialog.mScanSizePop.count(), 1);
        EXPECT_TRUE(dialog.mScanSizePop.enabled);
        EXPECT_EQ(dialog.mScanRezPop.count(), 1);
        EXPECT_FALSE(dialog.mScanRezPop.enabled);
        // A fixed shadow list shows its default, disabled.
        EXPECT_TRUE(dialog.mRemoveShadowCB.on);
        EXPECT_FALSE(dialog.mRemoveShadowCB.enabled);
        dialog.cancel();
    });
    // Changing the type told the scanner the new document type.
    EXPECT_EQ(scanner->callsOf("SetManuscriptType"), (std::vector<std::string> {"SetManuscriptType(4)"}));
}

TEST_F(FlatbedDialog, TypeCodesWithoutATitleAreLeftOutOfThePopup)
{
    core::ScanPref pref = filledRecord(0, kContextBrowser);
    run(pref, [&] {
        EXPECT_EQ(dialog.mScanSheetKindPop.codes(), (std::vector<int> {0, 1, 2, 3, 4, 5}));
        // Titles and codes are parallel lists. If a code were dropped from one only, later
        // positions would select the wrong type.
        EXPECT_EQ(dialog.mScanSheetKindPop.titles().size(), dialog.mScanSheetKindPop.codes().size());
        dialog.cancel();
    });
}

// Sizes 18 and 21 switch merging on and disable direction and tilt; 0 and 1 leave those enabled
// but disable shadow removal; 3 and 5 enable all three. The cases share one run and alternate, so
// each size also has to undo what the previous one disabled: 3 after 18 must bring the boxes back.
TEST_F(FlatbedDialog, SizeSwitchesTheCorrectionBoxes)
{
    core::ScanPref pref = filledRecord(0, kContextBrowser);
    struct Case {
        int size;
        bool merge;
        bool directionEnabled;
        bool shadowEnabled;
    };
    run(pref, [&] {
        // Switched on so that the first size, 0, has something to turn off; a disabled box must
        // not stay ticked.
        dialog.mRemoveShadowCB.on = true;
        for (const Case& c : {Case {0, false, true, false}, {18, true, false, false}, {3, false, true, true},
                 {21, true, false, false}, {1, false, true, false}, {5, false, true, true}}) {
            dialog.mAct_SizePop(indexOfSize(c.size));
            EXPECT_EQ(info().nowMerge != 0, c.merge) << c.size;
            EXPECT_EQ(dialog.mMergeCB.on, c.merge) << c.size;
            EXPECT_EQ(dialog.mDirectionDetectCB.enabled, c.directionEnabled) << c.size;
            EXPECT_EQ(dialog.mTiltCorrectCB.enabled, c.directionEnabled) << c.size;
            EXPECT_EQ(dialog.mRemoveShadowCB.enabled, c.shadowEnabled) << c.size;
            if (c.merge || !c.shadowEnabled) {
                EXPECT_FALSE(dialog.mRemoveShadowCB.on) << c.size;
                // The language check takes effect for the merging sizes, where the pop-up has to
                // be disabled.
                EXPECT_FALSE(dialog.mDetectLauguage_Pop.enabled && c.merge) << c.size;
            }
        }
        dialog.cancel();
    });
}

TEST_F(FlatbedDialog, HighSpeedLeavesOutSomeResolutionsAndKeepsTheTableAligned)
{
    core::ScanPref pref = filledRecord(0, kContextBrowser);
    // A preset is set before the run because the resolution list is built at the start.
    dialog.mSetHiSpeed(true);
    run(pref, [&] {
        EXPECT_EQ(dialog.mScanRezPop.codes(), (std::vector<int> {75, 150, 300, 600, 1200}));
        // Filtering has to remove a code together with its title. If only one list were filtered,
        // a position would show one resolution and select another.
        for (int i = 0; i < dialog.mScanRezPop.count(); ++i)
            EXPECT_TRUE(dialog.mScanRezPop.title(i).contains(
                QString::number(dialog.mScanRezPop.code(i))));
        dialog.mAct_ResPop(dialog.mScanRezPop.indexOf(1200));
        dialog.ok();
    });
    // The choice was made by its position in the shortened list, so 1200 here shows that the
    // position was translated back through that same list.
    EXPECT_EQ(pref.typeInfo[0].resolution, 1200);
    // The preset holds for one run only.
    run(pref, [&] {
        EXPECT_EQ(dialog.mScanRezPop.count(), 8);
        dialog.cancel();
    });
}

// With the type fixed, restoring defaults works on type 1 alone: its resolution goes from 150 to
// 300 and the type stays 1, where an ordinary run would go back to type 0.
TEST_F(FlatbedDialog, DeviceButtonModeOffersOnlyTheCurrentType)
{
    core::ScanPref pref = filledRecord(0, platform::kContextPushScan);
    pref.sheetType = 1;
    pref.typeInfo[1].resolution = 150;
    dialog.mSetPushscanMode(true);
    run(
        pref,
        [&] {
            EXPECT_EQ(dialog.mScanSheetKindPop.codes(), (std::vector<int> {1}));
            EXPECT_EQ(dialog.mScanSheetKindPop.title(0), text("IDS_PREFERNCE_MSG_15"));
            EXPECT_FALSE(dialog.mScanSheetKindPop.enabled);
            // Restore defaults rebuilds this type only.
            dialog.mAct_ResetSetting();
            EXPECT_EQ(dialog.workingCopy().sheetType, 1);
            EXPECT_EQ(dialog.workingCopy().typeInfo[1].resolution, 300);
            dialog.ok();
        },
        platform::kContextPushScan);
    EXPECT_EQ(pref.sheetType, 1);
    EXPECT_EQ(pref.typeInfo[1].resolution, 300);
}

// In region 14 the pop-up has two items: code 0 selects the second and code 14 the first. In
// region 3 it has nine items, and the stored 14 selects the first of them. Restoring defaults then
// selects position 3, taken from the system's region.
TEST_F(FlatbedDialog, LanguageItemOnARegion14System)
{
    // Has to be in place before the run, because the number of language items depends on it.
    systemRegion = 14;
    core::ScanPref pref = filledRecord(0, kContextBrowser);
    pref.typeInfo[0].regCode = 0;
    run(pref, [&] {
        EXPECT_EQ(dialog.mDetectLauguage_Pop.count(), 2);
        EXPECT_EQ(dialog.mDetectLauguage_Pop.selected, 1);
        dialog.cancel();
    });
    pref.typeInfo[0].regCode = 14;
    run(pref, [&] {
        EXPECT_EQ(dialog.mDetectLauguage_Pop.selected, 0);
        dialog.cancel();
    });
    systemRegion = 3;
    run(pref, [&] {
        EXPECT_EQ(dialog.mDetectLauguage_Pop.count(), 9);
        EXPECT_EQ(dialog.mDetectLauguage_Pop.selected, 0);
        dialog.mAct_ResetSetting(); // the default language is the system's
        EXPECT_EQ(dialog.mDetectLauguage_Pop.selected, 3);
        dialog.cancel();
    });
}

TEST_F(FlatbedDialog, LargeScanWithACorrectionOnAsksAndCancelTakesTheChoiceBack)
{
    core::ScanPref pref = filledRecord(0, kContextBrowser);
    // Makes the estimated image large enough for the dialog to ask before it accepts a correction
    // or a higher resolution.
    scanner->imageBytes = 60000000;
    // Serves the first question only. The second one finds no queued answer and is accepted.
    alerts->queueAnswer(0);
    run(pref, [&] {
        // Turning tilt correction on asks; Cancel turns it off again.
        dialog.mTiltCorrectCB.on = true;
        dialog.mAct_TiltCorrect(true);
        EXPECT_FALSE(dialog.mTiltCorrectCB.on);
        dialog.mTiltCorrectCB.on = true;
        dialog.mAct_TiltCorrect(true); // answered OK
        EXPECT_TRUE(dialog.mTiltCorrectCB.on);
        // With tilt already on, text direction asks nothing.
        dialog.mDirectionDetectCB.on = true;
        // Remembers how many alerts there were, since the list keeps growing through the run and
        // only an additional one would matter here.
        const auto asked = alerts->shown().size();
        dialog.mAct_DirectionDetect(true);
        EXPECT_EQ(alerts->shown().size(), asked);
        EXPECT_TRUE(dialog.mDetectLauguage_Pop.enabled);
        // A resolution change is asked about too; Cancel reverts it.
        alerts->queueAnswer(0);
        // Taken before the action, because the action has to put back both this position and the
        // resolution of 300 in the working copy.
        const int before = dialog.mScanRezPop.selected;
        dialog.mAct_ResPop(dialog.mScanRezPop.indexOf(1200));
        EXPECT_EQ(dialog.mScanRezPop.selected, before);
        EXPECT_EQ(info().resolution, 300);
        dialog.cancel();
    });
    for (const QString& message : alertMessages())
        EXPECT_EQ(message, core::AlertText(QStringLiteral("IDS_ERROR20_MSG_1")));
    // Three questions: tilt refused, tilt accepted, resolution refused. Text direction added none.
    EXPECT_EQ(alertMessages().size(), 3u);
}

TEST_F(FlatbedDialog, AFailedSizeEstimateLetsTheChoicePass)
{
    core::ScanPref pref = filledRecord(0, kContextBrowser);
    // With tilt correction on and the same byte count as above, the resolution change would be
    // questioned, so the missing alert can only come from the failed estimate.
    pref.typeInfo[0].tiltCorrection = 1;
    scanner->imageBytes = 60000000;
    scanner->imageSizeResult = platform::paramErr;
    run(pref, [&] {
        dialog.mAct_ResPop(dialog.mScanRezPop.indexOf(1200));
        EXPECT_EQ(info().resolution, 1200);
        dialog.cancel();
    });
    EXPECT_TRUE(alerts->shown().empty());
}

// The limit judges size and resolution together. Size 18 is refused at 300 but passes at 200;
// sizes 0 and 1 are refused at 600, while size 2 passes there and size 0 passes at 300.
TEST_F(FlatbedDialog, PictureFileLimitRefusesPairs)
{
    struct Case {
        int resolution;
        int size;
        bool refused;
    };
    for (const Case& c :
        {Case {300, 18, true}, {200, 18, false}, {600, 0, true}, {600, 1, true}, {600, 2, false}, {300, 0, false}}) {
        core::ScanPref pref = filledRecord(0, kContextBrowser);
        pref.typeInfo[0].resolution = c.resolution;
        // The starting size, to which a refused choice has to return in both the working copy and
        // the pop-up.
        pref.typeInfo[0].sheetSize = 3;
        // Alerts pile up over the loop, so each case is measured against the count before it.
        const auto asked = alerts->shown().size();
        dialog.mSetPictLimit(true);
        run(pref, [&] {
            dialog.mAct_SizePop(indexOfSize(c.size));
            EXPECT_EQ(info().sheetSize, c.refused ? 3 : c.size) << c.size << " at " << c.resolution;
            EXPECT_EQ(dialog.mScanSizePop.selectedCode(-1), c.refused ? 3 : c.size);
            dialog.cancel();
        });
        ASSERT_EQ(alerts->shown().size(), asked + (c.refused ? 1 : 0));
        if (c.refused) {
            EXPECT_EQ(alerts->shown().back().message, core::AlertText(QStringLiteral("IDS_ERROR13_MSG_2")));
        }
    }
    // The resolution pop-up is limited the same way.
    core::ScanPref pref = filledRecord(0, kContextBrowser);
    pref.typeInfo[0].sheetSize = 0;
    dialog.mSetPictLimit(true);
    run(pref, [&] {
        dialog.mAct_ResPop(dialog.mScanRezPop.indexOf(600));
        // Size 0 at 600 is a refused pair from this side as well, so the resolution stays at 300.
        EXPECT_EQ(dialog.mScanRezPop.selectedCode(0), 300);
        dialog.cancel();
    });
}

// The code sent depends on the type, 1 for type 0, 3 for type 1 and 4 for type 5, until the box is
// ticked: type 1 then sends 2 instead of 3.
TEST_F(FlatbedDialog, ShowThroughCodeFollowsTheTypeAndTheBox)
{
    struct Case {
        int type;
        bool prevent;
        const char* stad;
    };
    for (const Case& c :
        {Case {0, false, "SetSTAD(1)"}, {1, false, "SetSTAD(3)"}, {5, false, "SetSTAD(4)"}, {1, true, "SetSTAD(2)"}}) {
        core::ScanPref pref = filledRecord(0, kContextBrowser);
        // The scanner is shared by the cases; without clearing it, the second case would find the
        // first one's code in the list as well.
        scanner->calls.clear();
        run(pref, [&] {
            dialog.mAct_TypePop(dialog.mScanSheetKindPop.indexOf(c.type));
            // Only the box is set and no action is called, so OK has to read its state directly.
            dialog.mPreventShowThroughCB.on = c.prevent;
            dialog.ok();
        });
        EXPECT_EQ(scanner->callsOf("SetSTAD"), (std::vector<std::string> {c.stad})) << c.type;
    }
}

// The record is filled for the browser but the dialog is started in a context with no types. The
// type pop-up must stay empty and disabled, and restoring defaults must leave the working copy as
// it was.
TEST_F(FlatbedDialog, EmptyTypeListLeavesThePopupEmptyAndRestoreDoesNothing)
{
    core::ScanPref pref = filledRecord(0, kContextBrowser);
    run(
        pref,
        [&] {
            EXPECT_FALSE(dialog.mScanSheetKindPop.enabled);
            EXPECT_EQ(dialog.mScanSheetKindPop.count(), 0);
            // A copy, not a reference, so that a change made by the reset would show in the
            // comparison.
            const core::ScanPref before = dialog.workingCopy();
            dialog.mAct_ResetSetting();
            EXPECT_EQ(dialog.workingCopy(), before);
            dialog.cancel();
        },
        platform::kContextPushScanMulti);
}

// In the first run the stored 13 is preselected and replaced by 9. In the second, the pop-up has
// no selection, and OK must keep the 9 instead of storing the -1 of an empty choice.
TEST_F(FlatbedDialog, StitchSizePopupIsFilledAndOkWithoutAChoiceKeepsTheStoredSize)
{
    core::ScanPref pref = filledRecord(0, kContextBrowser);
    pref.typeInfo[0].sheetSize_Merge = 13;
    run(pref, [&] {
        EXPECT_EQ(dialog.mMergePop.codes(), (std::vector<int> {12, 9, 13, 17}));
        EXPECT_EQ(dialog.mMergePop.selectedCode(-1), 13);
        dialog.mAct_MergePop(dialog.mMergePop.indexOf(9));
        dialog.ok();
    });
    EXPECT_EQ(pref.typeInfo[0].sheetSize_Merge, 9);
    run(pref, [&] {
        dialog.mMergePop.selected = -1;
        // An unrelated change, needed because OK without one would store nothing and the check
        // after it would prove little.
        dialog.mAct_ResPop(dialog.mScanRezPop.indexOf(600));
        dialog.ok();
    });
    EXPECT_EQ(pref.typeInfo[0].sheetSize_Merge, 9);
}

// Choosing "B4 in two scans" scans B5 halves, not the halves the stitch-size
// pop-up showed before; choosing other halves there retitles the size.
TEST_F(FlatbedDialog, AStitchSizeAndItsHalvesFollowEachOther)
{
    core::ScanPref pref = filledRecord(0, kContextBrowser);
    // The starting value has to differ from 9, or the first check couldn't tell that size 19
    // changed it.
    ASSERT_EQ(pref.typeInfo[0].sheetSize_Merge, 12);
    run(pref, [&] {
        dialog.mAct_SizePop(indexOfSize(19));
        EXPECT_EQ(dialog.mMergePop.selectedCode(-1), 9);
        EXPECT_EQ(info().sheetSize_Merge, 9);
        // The link also works backwards: halves of 13 move the size from 19 to 20, and merging
        // stays on.
        dialog.mAct_MergePop(dialog.mMergePop.indexOf(13));
        EXPECT_EQ(dialog.mScanSizePop.selectedCode(-1), 20);
        dialog.ok();
    });
    EXPECT_EQ(pref.typeInfo[0].sheetSize, 20);
    EXPECT_EQ(pref.typeInfo[0].sheetSize_Merge, 13);
    EXPECT_EQ(pref.typeInfo[0].nowMerge, 1);
}

// 42 is no valid type, so the dialog opens on type 0. Replacing the type counts as a change: OK
// answers 1 and writes the 0 back although the user touched nothing.
TEST_F(FlatbedDialog, AStoredTypeOutOfRangeOpensOnTheDefaultType)
{
    core::ScanPref pref = filledRecord(0, kContextBrowser);
    pref.sheetType = 42;
    EXPECT_EQ(run(pref,
                  [&] {
                      EXPECT_EQ(dialog.mScanSheetKindPop.selectedCode(-1), 0);
                      dialog.ok();
                  }),
        1);
    EXPECT_EQ(pref.sheetType, 0);
}

// Outside device-button mode the reset covers more than the selected type: type 3 goes from 75 to
// 300 and type 0 from 1200 to 300, then type 0 is selected.
TEST_F(FlatbedDialog, RestoreDefaultsEndsOnTheDefaultType)
{
    core::ScanPref pref = filledRecord(0, kContextBrowser);
    pref.sheetType = 3;
    pref.typeInfo[3].resolution = 75;
    pref.typeInfo[0].resolution = 1200;
    run(pref, [&] {
        dialog.mAct_ResetSetting();
        EXPECT_EQ(dialog.workingCopy().sheetType, 0);
        EXPECT_EQ(dialog.mScanSheetKindPop.selectedCode(-1), 0);
        EXPECT_EQ(dialog.workingCopy().typeInfo[3].resolution, 300);
        EXPECT_EQ(dialog.workingCopy().typeInfo[0].resolution, 300);
        dialog.cancel();
    });
}

TEST_F(FlatbedDialog, TheDeviceDecidesWhichResolutionsAndSizesAreOffered)
{
    platform::acquira::ScannerCapabilities caps;
    caps.resolutions = {75, 150, 300, 600};
    platform::acquira::ScannerSource glass;
    glass.kind = platform::acquira::SourceKind::Flatbed;
    glass.maxWidthMM = 216;
    glass.maxHeightMM = 280;
    caps.sources.push_back(glass);
    // Set before the run, since both lists are filtered against the device while the dialog
    // starts.
    scanner->deviceCapabilities = caps;
    core::ScanPref pref = filledRecord(0, kContextBrowser);
    pref.typeInfo[0].resolution = 1200; // not offered by the device: the default shows
    run(pref, [&] {
        EXPECT_EQ(dialog.mScanRezPop.codes(), (std::vector<int> {75, 150, 300, 600}));
        EXPECT_EQ(dialog.mScanRezPop.selectedCode(-1), 300);
        // A4 halves (18) are longer than the glass; Letter halves (20) fit.
        EXPECT_EQ(dialog.mScanSizePop.indexOf(18), -1);
        // An A4 sheet is 297 mm long and a Letter sheet 279.4 mm, against a glass of 280 mm, so
        // Letter fits by less than a millimetre.
        EXPECT_GE(dialog.mScanSizePop.indexOf(20), 0);
        dialog.ok();
    });
    // OK stores the value that was shown, so the 1200 the device can't do is replaced even though
    // the user chose nothing.
    EXPECT_EQ(pref.typeInfo[0].resolution, 300);
}

TEST_F(FlatbedDialog, CustomSizeComesFromTheSizeDialog)
{
    // The scan dialog isn't handed this object and has to reach it through shared state. It must
    // outlive both runs below, and its callback acts when size 22 is chosen.
    mfpScanSizeDlogDelegate sizeDialog;
    sizeDialog.setRunner([&] {
        sizeDialog.controlTextDidChange(mfpScanSizeDlogDelegate::Width, QStringLiteral("100.5"));
        sizeDialog.controlTextDidChange(mfpScanSizeDlogDelegate::Height, QStringLiteral("150"));
        sizeDialog.ok();
    });
    core::ScanPref pref = filledRecord(0, kContextBrowser);
    run(pref, [&] {
        dialog.mAct_SizePop(indexOfSize(22));
        EXPECT_EQ(
            dialog.mScanSizePop.title(indexOfSize(22)).contains(QStringLiteral("100.5")),
            true);
        dialog.ok();
    });
    EXPECT_EQ(pref.typeInfo[0].sheetSize, 22);
    // The rectangle counts tenths of a millimetre: 100.5 becomes 1005 and 150 becomes 1500. Width
    // goes to right and height to bottom.
    EXPECT_EQ(pref.typeInfo[0].sheetSizeCustom.right, 1005);
    EXPECT_EQ(pref.typeInfo[0].sheetSizeCustom.bottom, 1500);
    EXPECT_EQ(scanner->callsOf("SetSize"), (std::vector<std::string> {"SetSize(22,1005x1500)"}));

    // Cancel in the size dialog takes the size back.
    sizeDialog.setRunner([&] { sizeDialog.cancel(); });
    run(pref, [&] {
        // The record holds 22 after the first run, so size 2 is chosen first to give the cancelled
        // size dialog a different size to return to.
        dialog.mAct_SizePop(indexOfSize(2));
        dialog.mAct_SizePop(indexOfSize(22));
        EXPECT_EQ(info().sheetSize, 2);
        EXPECT_EQ(dialog.mScanSizePop.selectedCode(-1), 2);
        dialog.cancel();
    });
}

TEST_F(FlatbedDialog, MultiCropCheckWarnsAboutTheWholeArea)
{
    core::ScanPref pref = filledRecord(0, platform::kContextPushScan);
    // Unchanged: closes with 0 and asks nothing.
    dialog.setRunner([&] { dialog.ok(); });
    EXPECT_EQ(dialog.mStartForPushScan(0, &pref, platform::kContextPushScan, true), 0);
    EXPECT_TRUE(messages.empty());
    // Size 0 asks; Cancel keeps the panel open.
    messageAnswer = 0;
    bool stayedOpen = false;
    dialog.setRunner([&] {
        // OK asks because size 0 is chosen. Answer 0 makes ok() return with the dialog still
        // running, so the callback can go on, switch the answer to 1 and close it with a second
        // OK.
        dialog.mAct_SizePop(indexOfSize(0));
        dialog.ok();
        // Read between the two calls, because the second OK ends the run.
        stayedOpen = dialog.isRunning();
        messageAnswer = 1;
        dialog.mAct_SizePop(indexOfSize(0));
        dialog.ok();
    });
    EXPECT_EQ(dialog.mStartForPushScan(0, &pref, platform::kContextPushScan, true), 1);
    EXPECT_TRUE(stayedOpen);
    // One message for each OK. These questions are recorded in messages, not among the alerts.
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(pref.typeInfo[0].sheetSize, 0);
}
