/*
 * Drives the film scan dialog through a callback that plays the user, then checks the caller's
 * record, the stored entries and the calls made to the scanner. Presets such as the device-button
 * mode or the picture-file limit are set on the dialog before a run and change what that run
 * offers or accepts. In device-button mode the type pop-up lists film kinds instead of document
 * types, so the same action writes a different field.
 */
#include "ScanDialogFixture.h"

#include "core/alerts/AlertText.h"
#include "core/settings/MFPGlobal.h"
#include "scanning/ScanDlogFILM.h"

using namespace scanning;
using platform::kContextBrowser;

namespace {

class FilmDialog : public ScanDialogFixture {
protected:
    // The 2 handed to mStart is the scan type, which comes back in the stored entry and in
    // SetScanType(2).
    int run(core::ScanPref& pref, std::function<void()> user, platform::OSType sig = kContextBrowser)
    {
        dialog.setRunner(std::move(user));
        return dialog.mStart(2, &pref, sig, false);
    }

    mfpScanDlog_FILMDelegate dialog;
};

} // namespace

// OK answers 1, stores the record and pushes the settings even when nothing was changed, unlike
// the flatbed dialog, which answers 0 in that case.
TEST_F(FilmDialog, OkAlwaysAnswersOneAndStores)
{
    EXPECT_EQ(core::gMFPGlobal.sharedScanDlogFILM, &dialog);
    core::ScanPref pref = filledRecord(2, kContextBrowser);
    // Copied because mStart gets a pointer to the record and may write to it.
    const core::ScanPref before = pref;
    EXPECT_EQ(run(pref, [&] { dialog.ok(); }), 1);
    EXPECT_EQ(pref, before);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].scanType, 2);
    EXPECT_EQ(scanner->calls,
        (std::vector<std::string> {"SetDriverName(test)", "SetScanType(2)", "SetManuscriptType(0)",
            "SetResolution(2400)", "SetOutline(0)", "SetPreview(0)"}));
    EXPECT_EQ(dialog.mScanSizePop.titles(), QStringList {text("IDS_ONECLICK_DLG_MSG_36")});
    EXPECT_EQ(run(pref, [&] { dialog.cancel(); }), 0);
    // Still one entry, the one from the first run, so Cancel added none.
    EXPECT_EQ(stored.size(), 1u);
}

TEST_F(FilmDialog, DeviceButtonModeChoosesTheFilmKind)
{
    core::ScanPref pref = filledRecord(2, platform::kContextPushScan);
    pref.sheetType = 2;
    pref.typeInfo[2].filmType = 7; // out of range: the first kind
    dialog.mSetFromPushScan(true);
    EXPECT_EQ(run(
                  pref,
                  [&] {
                      EXPECT_EQ(dialog.mScanSheetKindPop.count(), 3);
                      EXPECT_EQ(dialog.mScanSheetKindPop.selected, 0);
                      // Here the position in the list is the film kind itself: 2 goes to filmType,
                      // and sheetType keeps its own 2. The stored 7 fits none of the three items,
                      // so the run opened on position 0.
                      dialog.mAct_TypePop(2);
                      dialog.ok();
                  },
                  platform::kContextPushScan),
        1);
    EXPECT_EQ(pref.sheetType, 2);
    EXPECT_EQ(pref.typeInfo[2].filmType, 2);
    // The mode ended with OK.
    run(pref, [&] {
        EXPECT_EQ(dialog.mScanSheetKindPop.codes(), (std::vector<int> {0, 1, 2, 3}));
        dialog.cancel();
    });
}

// 4800 is refused with one alert and the pop-up goes back to 2400; 1200 is then accepted silently.
// The single alert at the end shows that only the first choice was questioned.
TEST_F(FilmDialog, PictureFileLimitRefusesHighResolutions)
{
    core::ScanPref pref = filledRecord(2, kContextBrowser);
    dialog.mSetPictLimit(true);
    run(pref, [&] {
        dialog.mAct_ResPop(dialog.mScanRezPop.indexOf(4800));
        EXPECT_EQ(dialog.mScanRezPop.selectedCode(0), 2400);
        dialog.mAct_ResPop(dialog.mScanRezPop.indexOf(1200));
        EXPECT_EQ(dialog.mScanRezPop.selectedCode(0), 1200);
        dialog.ok();
    });
    EXPECT_EQ(pref.typeInfo[0].resolution, 1200);
    ASSERT_EQ(alerts->shown().size(), 1u);
    EXPECT_EQ(alerts->shown()[0].message, core::AlertText(QStringLiteral("IDS_ERROR13_MSG_2")));
    EXPECT_EQ(alerts->shown()[0].level, 1);
}

// Resolution belongs to the type. 9600 is entered for type 0, then switching to type 1 shows that
// type's own 2400, and OK must still save the 9600 for type 0.
TEST_F(FilmDialog, TypeChangeKeepsEachTypesResolution)
{
    core::ScanPref pref = filledRecord(2, kContextBrowser);
    run(pref, [&] {
        dialog.mAct_ResPop(dialog.mScanRezPop.indexOf(9600));
        dialog.mAct_TypePop(dialog.mScanSheetKindPop.indexOf(1));
        EXPECT_EQ(dialog.mScanRezPop.selectedCode(0), 2400);
        dialog.ok();
    });
    EXPECT_EQ(pref.sheetType, 1);
    EXPECT_EQ(pref.typeInfo[0].resolution, 9600);
    // front() needs at least one recorded call. The first already names type 1, so the type left
    // behind isn't sent.
    EXPECT_EQ(scanner->callsOf("SetManuscriptType").front(), "SetManuscriptType(1)");
}
