/*
 * Runs the one-click scan detail dialogs, flatbed and feeder, from start to answer with a scripted
 * user in place of a real one. A test fills a record, hands the dialog a function that works its
 * controls, and mStart plays that function and returns the answer. During the run the edits are
 * seen in the dialog's working copy; the caller's record is compared afterwards, since it takes
 * the edits on OK and stays as it was on Cancel. The tests then look at which controls a sheet
 * type, colour, size or region enables, and at the values that reach the record.
 */
#include "../scanning/ScanDialogFixture.h"

#include "core/settings/MFPGlobal.h"
#include "oneclick/OneClickCodes.h"
#include "oneclick/settings/OneclickScanDlogDelegate.h"
#include "oneclick/settings/OneclickScanDlogDelegate_ADF.h"
#include "scanning/ADFDirectionDlog.h"

using namespace oneclick;
using platform::kContextOneClick;

namespace {

class DetailsDialogs : public ScanDialogFixture {
protected:
    // The runner must be set before mStart, which plays it and returns 1 for OK with a change and
    // 0 for Cancel or an unchanged OK. The mode is passed through; the film tests use 2.
    int runFlatbed(core::ScanPref& pref, int kind, std::function<void()> user, int mode = 0)
    {
        flatbed.setRunner(std::move(user));
        return flatbed.mStart(mode, &pref, kContextOneClick, false, kind);
    }
    int runFeeder(core::ScanPref& pref, int kind, std::function<void()> user)
    {
        feeder.setRunner(std::move(user));
        return feeder.mStart(0, &pref, kContextOneClick, false, kind);
    }
    // Reads the settings of the sheet type now chosen from the working copy, because the caller's
    // record does not have the edits yet during a run.
    static const core::ScanTypeInfo& shown(const scanning::ScanSettingsDlogBase& dialog)
    {
        const core::ScanPref& pref = dialog.workingCopy();
        return pref.typeInfo[static_cast<std::size_t>(pref.sheetType)];
    }
    // The pop-up handlers take a position in the list, not a code, so the type code is looked up
    // first.
    static void chooseType(OneclickScanDlogDelegate& d, int type) { d.mAct_TypePop(d.mScanSheetKindPop.indexOf(type)); }

    OneclickScanDlogDelegate flatbed;
    scanning::mfpScanADFDirectionDlogDelegate direction;
    // Built on direction, which therefore has to be declared before it.
    OneclickScanDlogDelegate_ADF feeder {direction};
};

} // namespace

TEST_F(DetailsDialogs, AreNotTheSharedBrowserDialogs)
{
    // Creating the one-click dialogs must not put them in the shared slots.
    EXPECT_NE(core::gMFPGlobal.sharedScanDlog, &flatbed);
    EXPECT_NE(core::gMFPGlobal.sharedScanDlogADF, &feeder);
}

TEST_F(DetailsDialogs, OkWithoutChangeAnswersZeroAndOkAfterAChangeOne)
{
    core::ScanPref pref = filledRecord(0, kContextOneClick, kKindSave);
    const core::ScanPref before = pref;
    EXPECT_EQ(runFlatbed(pref, kKindSave, [&] { flatbed.ok(); }), 0);
    EXPECT_EQ(runFeeder(pref, kKindSave, [&] { feeder.ok(); }), 0);
    EXPECT_EQ(pref, before);
    // A changed colour followed by Cancel still answers 0, and the record stays equal to its
    // earlier copy.
    EXPECT_EQ(runFlatbed(pref, kKindSave,
                  [&] {
                      flatbed.mAct_ColorPop(flatbed.mColorMode_Pop.indexOf(1));
                      flatbed.cancel();
                  }),
        0);
    EXPECT_EQ(pref, before);
    EXPECT_EQ(runFlatbed(pref, kKindSave,
                  [&] {
                      flatbed.mAct_ColorPop(flatbed.mColorMode_Pop.indexOf(1));
                      flatbed.ok();
                  }),
        1);
    EXPECT_EQ(pref.typeInfo[static_cast<std::size_t>(pref.sheetType)].color, 1);
    EXPECT_TRUE(stored.empty()); // a task record never becomes the browser's settings
}

TEST_F(DetailsDialogs, AutomaticTypeTakesColourSizeAndResolutionAway)
{
    core::ScanPref pref = filledRecord(0, kContextOneClick, kKindPrint);
    runFlatbed(pref, kKindPrint, [&] {
        EXPECT_TRUE(flatbed.mColorMode_Pop.enabled);
        chooseType(flatbed, 8);
        // Stops here if type 8 was not taken; the checks below would then be about another type.
        ASSERT_EQ(flatbed.workingCopy().sheetType, 8);
        for (const auto* pop : {&flatbed.mColorMode_Pop, &flatbed.mScanSizePop, &flatbed.mScanRezPop})
            EXPECT_FALSE(pop->enabled);
        for (const auto* title : {&flatbed.mColorMode_Title, &flatbed.sizeTitle, &flatbed.rezTitle})
            EXPECT_FALSE(title->enabledLook);
        // The loss is not lasting: going back to type 0 enables the same pop-ups again.
        chooseType(flatbed, 0);
        for (const auto* pop : {&flatbed.mColorMode_Pop, &flatbed.mScanSizePop, &flatbed.mScanRezPop})
            EXPECT_TRUE(pop->enabled);
        EXPECT_TRUE(flatbed.sizeTitle.enabledLook);
        flatbed.cancel();
    });
}

TEST_F(DetailsDialogs, TwoLevelColourTakesMoireSharpnessAndShowThroughAway)
{
    core::ScanPref pref = filledRecord(0, kContextOneClick, kKindSave);
    // A disabled box must also be off, so that it cannot leave a setting on that the user can no
    // longer reach. For enabled boxes the state is left open: after colour 2 and back to 0 they
    // need not be on again.
    auto expectBoxes = [](const scanning::ScanSettingsDlogBase& d, bool enabled) {
        for (const auto* box : {&d.mMoareCB, &d.mSharpnessCB, &d.mPreventShowThroughCB}) {
            EXPECT_EQ(box->enabled, enabled);
            if (!enabled) {
                EXPECT_FALSE(box->on);
            }
        }
    };
    runFlatbed(pref, kKindSave, [&] {
        // Turned on by hand, so that finding them off after colour 2 proves they were cleared.
        flatbed.mMoareCB.on = flatbed.mSharpnessCB.on = flatbed.mPreventShowThroughCB.on = true;
        flatbed.mAct_ColorPop(flatbed.mColorMode_Pop.indexOf(2));
        expectBoxes(flatbed, false);
        flatbed.mAct_ColorPop(flatbed.mColorMode_Pop.indexOf(0));
        expectBoxes(flatbed, true);
        flatbed.cancel();
    });
    runFeeder(pref, kKindSave, [&] {
        feeder.mAct_ColorPop(feeder.mColorMode_Pop.indexOf(2));
        expectBoxes(feeder, false);
        feeder.cancel();
    });
}

TEST_F(DetailsDialogs, FlatbedFilmTypesShowOneSizeAndKeepTheirOwnSizeCode)
{
    core::ScanPref pref = filledRecord(0, kContextOneClick, kKindSave);
    pref.typeInfo[2].sheetSize = 7; // what the film type stored: not in any list of this model
    EXPECT_EQ(runFlatbed(pref, kKindSave,
                  [&] {
                      // Size 4 is picked for type 0 first. If the film type took over the size of
                      // the type shown before it, its code would end as 4 instead of 7.
                      chooseType(flatbed, 0);
                      flatbed.mAct_SizePop(flatbed.mScanSizePop.indexOf(4));
                      chooseType(flatbed, 2);
                      ASSERT_EQ(flatbed.mScanSizePop.count(), 1);
                      EXPECT_EQ(flatbed.mScanSizePop.title(0), text("IDS_ONECLICK_DLG_MSG_36"));
                      // Picking the single item must not write a size: position 0 stands for
                      // whatever code the film type already has.
                      flatbed.mAct_SizePop(0);
                      chooseType(flatbed, 0);
                      flatbed.mAct_ResetSetting(); // every listed type back to its defaults
                      chooseType(flatbed, 2);
                      flatbed.ok();
                  }),
        1);
    // The 7 has survived the pick, the reset and OK, while type 0 went from the picked 4 to its
    // default 2.
    EXPECT_EQ(pref.typeInfo[2].sheetSize, 7);
    EXPECT_EQ(pref.typeInfo[0].sheetSize, 2);
}

TEST_F(DetailsDialogs, UnderThePictureLimitAFilmTypeRefusesResolutionsAbove4799)
{
    // The 2 goes with the mode 2 that both runs below pass.
    core::ScanPref pref = filledRecord(2, kContextOneClick, kKindFilm);
    pref.sheetType = 2;
    // Set before the run it is meant for; the second run, started without setting it again,
    // accepts 4800.
    flatbed.mSetPictLimit(true);
    runFlatbed(
        pref, kKindFilm,
        [&] {
            // Without this a missing 4800 would give position -1, and the refusal below would
            // prove nothing about the limit.
            ASSERT_GE(flatbed.mScanRezPop.indexOf(4800), 0);
            flatbed.mAct_ResPop(flatbed.mScanRezPop.indexOf(4800));
            EXPECT_NE(shown(flatbed).resolution, 4800);
            EXPECT_EQ(alertMessages().size(), 1u);
            // A refusal does not block the pop-up: the next allowed pick is taken as usual.
            flatbed.mAct_ResPop(flatbed.mScanRezPop.indexOf(2400));
            EXPECT_EQ(shown(flatbed).resolution, 2400);
            flatbed.cancel();
        },
        2);
    // The limit held for that run only.
    runFlatbed(
        pref, kKindFilm,
        [&] {
            flatbed.mAct_ResPop(flatbed.mScanRezPop.indexOf(4800));
            EXPECT_EQ(shown(flatbed).resolution, 4800);
            flatbed.cancel();
        },
        2);
}

// The fixture's Custom task offers a flatbed film type at 2400, 4799 and
// 4800 dpi: under the picture limit the highest a film type may take is 4799.
TEST_F(DetailsDialogs, UnderThePictureLimitAFilmTypeTakes4799)
{
    core::ScanPref pref = filledRecord(0, kContextOneClick, kKindCustom);
    flatbed.mSetPictLimit(true);
    EXPECT_EQ(runFlatbed(pref, kKindCustom,
                  [&] {
                      chooseType(flatbed, 2);
                      ASSERT_EQ(flatbed.workingCopy().sheetType, 2);
                      flatbed.mAct_ResPop(flatbed.mScanRezPop.indexOf(4800));
                      // The refused pick leaves the resolution where it was, at 2400.
                      EXPECT_EQ(shown(flatbed).resolution, 2400);
                      EXPECT_EQ(alertMessages().size(), 1u);
                      ASSERT_GE(flatbed.mScanRezPop.indexOf(4799), 0);
                      flatbed.mAct_ResPop(flatbed.mScanRezPop.indexOf(4799));
                      EXPECT_EQ(shown(flatbed).resolution, 4799);
                      // Still the one alert from 4800, so 4799 went through without another.
                      EXPECT_EQ(alertMessages().size(), 1u);
                      flatbed.ok();
                  }),
        1);
    EXPECT_EQ(pref.typeInfo[2].resolution, 4799);
}

TEST_F(DetailsDialogs, StitchSizesTakeThePageCorrectionsAway)
{
    for (int size : {18, 19, 20, 21}) {
        core::ScanPref pref = filledRecord(0, kContextOneClick, kKindSave);
        // Starts as 1, so that the 0 found below comes from picking the size. The record is filled
        // anew for each size, so no size inherits the effect of the one before.
        pref.typeInfo[0].directionDetection = 1;
        runFlatbed(pref, kKindSave, [&] {
            flatbed.mAct_SizePop(flatbed.mScanSizePop.indexOf(size));
            EXPECT_EQ(shown(flatbed).directionDetection, 0) << size;
            // Cleared as well as disabled; a box left on but greyed would still carry its
            // correction into the scan settings.
            for (const auto* box : {&flatbed.mDirectionDetectCB, &flatbed.mTiltCorrectCB, &flatbed.mRemoveShadowCB}) {
                EXPECT_FALSE(box->on) << size;
                EXPECT_FALSE(box->enabled) << size;
            }
            flatbed.cancel();
        });
    }
}

TEST_F(DetailsDialogs, WholeAreaSizesNeverOfferShadowRemoval)
{
    // Both ways to such a size are covered: the flatbed user picks it in the open dialog, while
    // the feeder finds it already stored in the record when it opens.
    for (int size : {0, 1}) {
        core::ScanPref pref = filledRecord(0, kContextOneClick, kKindSave);
        runFlatbed(pref, kKindSave, [&] {
            flatbed.mAct_SizePop(flatbed.mScanSizePop.indexOf(size));
            EXPECT_FALSE(flatbed.mRemoveShadowCB.enabled) << size;
            EXPECT_FALSE(flatbed.mRemoveShadowCB.on) << size;
            flatbed.cancel();
        });
        pref.typeInfo[0].sheetSize = size;
        runFeeder(pref, kKindSave, [&] {
            EXPECT_FALSE(feeder.mRemoveShadowCB.enabled) << size;
            feeder.cancel();
        });
    }
}

TEST_F(DetailsDialogs, DefaultsResetEveryListedTypeAndTheCopyZoom)
{
    core::ScanPref pref = filledRecord(0, kContextOneClick, kKindCopy);
    // Gives each type values that differ from the defaults, so that a type the reset misses shows
    // up as 150 instead of 300.
    for (auto& info : pref.typeInfo) {
        info.resolution = 150;
        info.copyZoom = 9;
    }
    pref.copyZoomCustom = 250;
    // Opens on type 1, because the reset must also bring the chosen type back to 0.
    pref.sheetType = 1;
    EXPECT_EQ(runFlatbed(pref, kKindCopy,
                  [&] {
                      flatbed.mAct_ResetSetting();
                      flatbed.ok();
                  }),
        1);
    EXPECT_EQ(pref.sheetType, 0);
    // Checks three of the types, and among them 1 and 5, which were not the chosen one.
    for (int type : {0, 1, 5})
        EXPECT_EQ(pref.typeInfo[static_cast<std::size_t>(type)].resolution, 300) << type;
    // The zoom code goes from 9 to 4 and the custom percentage from 250 to 100.
    EXPECT_EQ(pref.typeInfo[0].copyZoom, 4);
    EXPECT_EQ(pref.copyZoomCustom, 100);

    // Another task keeps its zoom.
    core::ScanPref save = filledRecord(0, kContextOneClick, kKindSave);
    save.copyZoomCustom = 250;
    runFeeder(save, kKindSave, [&] {
        feeder.mAct_ResetSetting();
        feeder.ok();
    });
    // The same reset leaves 250 alone here, since the zoom belongs to the copy task.
    EXPECT_EQ(save.copyZoomCustom, 250);
}

TEST_F(DetailsDialogs, FeederDuplexStates)
{
    core::ScanPref pref = filledRecord(0, kContextOneClick, kKindPrint);
    runFeeder(pref, kKindPrint, [&] {
        struct Case {
            int type;
            int state;
        };
        // State 1 shows the duplex box greyed, state 2 lets the user change it. Type 0 gives 1,
        // types 6 and 8 give 2, and the direction button looks enabled from type 6 up.
        for (const Case c : {Case {0, 1}, Case {6, 2}, Case {8, 2}}) {
            feeder.mAct_TypePop(feeder.mScanSheetKindPop.indexOf(c.type));
            EXPECT_EQ(feeder.duplexState(c.type), c.state) << c.type;
            EXPECT_TRUE(feeder.mAutoDuplexCB.visible) << c.type;
            EXPECT_EQ(feeder.mAutoDuplexCB.enabled, c.state == 2) << c.type;
            EXPECT_EQ(feeder.mDirectionSettingButton.enabledLook, c.type >= 6) << c.type;
        }
        feeder.cancel();
    });
    // A record of another family: no one-pass duplex on this model, the box is hidden.
    feeder.setRunner([&] {
        EXPECT_FALSE(feeder.mAutoDuplexCB.visible);
        feeder.cancel();
    });
    // Started directly because runFeeder passes the one-click context, and this run needs the
    // browser one.
    feeder.mStart(0, &pref, platform::kContextBrowser, false, kKindPrint);
}

TEST_F(DetailsDialogs, LanguagePopUpByRegion)
{
    // The region has to be set before the dialog starts. Region 14 gets 2 languages; 0 and 3 get
    // 9.
    for (const auto& [region, items] : std::vector<std::pair<int, int>> {{14, 2}, {0, 9}, {3, 9}}) {
        systemRegion = region;
        core::ScanPref pref = filledRecord(0, kContextOneClick, kKindSave);
        runFeeder(pref, kKindSave, [&] {
            EXPECT_EQ(feeder.mDetectLauguage_Pop.count(), items) << region;
            feeder.cancel();
        });
    }
}

TEST_F(DetailsDialogs, TheFeederFilmTaskShowsOneSizeItem)
{
    core::ScanPref pref = filledRecord(0, kContextOneClick, kKindFilm);
    // Remembered before the run: the one listed item is for show, and neither the reset nor OK may
    // replace the code behind it.
    const int before = pref.typeInfo[static_cast<std::size_t>(pref.sheetType)].sheetSize;
    runFeeder(pref, kKindFilm, [&] {
        ASSERT_EQ(feeder.mScanSizePop.count(), 1);
        EXPECT_EQ(feeder.mScanSizePop.title(0), text("IDS_ONECLICK_DLG_MSG_36"));
        feeder.mAct_ResetSetting();
        feeder.ok();
    });
    EXPECT_EQ(pref.typeInfo[static_cast<std::size_t>(pref.sheetType)].sheetSize, before);
}
