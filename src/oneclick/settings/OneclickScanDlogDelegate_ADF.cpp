/*
 * Runs the feeder scan dialog for a one-click task, working on a copy of the caller's settings.
 * mStart makes the copy, fills the type pop-up and has mResetBySheetType build everything that
 * depends on the type, then runs the dialog and passes its result and the caller's record to
 * finishRun. The reset is the centre of the class: it asks the model for each list with the task
 * kind and settles size, colour and resolution before the check boxes. The action methods then
 * keep the boxes in step with single choices, with nowMerge as the shared sign that a stitch size
 * is chosen.
 */
#include "oneclick/settings/OneclickScanDlogDelegate_ADF.h"

#include "core/settings/Titles.h"
#include "oneclick/OneClickCodes.h"
#include "oneclick/ScanPaneRules.h"
#include "oneclick/settings/DetailsColor.h"
#include "platform/foundation/StringTable.h"
#include "platform/setora/ModelDescription.h"
#include "scanning/ScanRules.h"

namespace oneclick {

using core::ScanTypeInfo;
using scanning::ListAnswer;
using scanning::ListKind;

OneclickScanDlogDelegate_ADF::OneclickScanDlogDelegate_ADF(
    scanning::mfpScanADFDirectionDlogDelegate& direction, QObject* parent)
    : mfpScanDlog_ADFDelegate(Unshared {}, direction, parent)
{
    mColorMode_Title.text = platform::LocalizedString("IDS_ONECLICK_DLG_MSG_21");
    mColorMode_Pop.toolTip = platform::LocalizedString("IDS_ORVEX_MSG_54");
    mRemoveShadowCB.visible = true;
}

int OneclickScanDlogDelegate_ADF::mStart(
    int scanType, core::ScanPref* scanPref, platform::OSType scanInfoSig, bool hasImage, int operationID)
{
    if (!scanPref)
        return 0;
    mMode = scanType;
    mHasImage = hasImage;
    mScanPrefNew = *scanPref;
    // Done before mScanPrefOld is copied, so the filled-in limits are in both copies and do not
    // appear as a difference between them.
    fillCustomLimits(mScanPrefNew);
    mScanPrefOld = mScanPrefNew;
    mScanInfoSig = scanInfoSig;
    mOperationID = operationID;
    mKindID = operationID;
    // Needed before the first list is asked, because the lists and the film handling depend on the
    // task kind.
    mOneClickKind = operationID;

    const ListAnswer types = scanning::AskList(model(), ListKind::Types, 0, scanInfoSig, 0, mOneClickKind);
    checkHandedType(types);
    mScanSheetKindPop.clear();
    for (int code : types.items) {
        // Types without a label key are left out, so positions in the pop-up can differ from those
        // in the model's list.
        if (const QString key = SheetTypeLabelKey(code); !key.isEmpty())
            mScanSheetKindPop.add(platform::LocalizedString(key), code);
    }
    mScanSheetKindPop.selected = mScanSheetKindPop.indexOf(mScanPrefNew.sheetType);
    mScanTypeStd = mScanSheetKindPop.indexOf(types.defaultValue);
    mScanSheetKindPop.enabled = !types.items.empty();
    mMakeColorPop();

    // With update false the stored choices are kept where the lists allow it; true would replace
    // them with the model's defaults.
    mResetBySheetType(mScanPrefNew.sheetType, false);
    // Read only after the reset has filled the resolution pop-up; it is the starting point for
    // going back from a refused choice.
    mScanResPopCurrent = mScanRezPop.selected;
    const int result = finishRun(runModal(), scanPref, true);
    // The picture limit and operation belong to one run and are cleared for the next.
    mPictLimit = false;
    mOperationID = -1;
    return result;
}

int OneclickScanDlogDelegate_ADF::duplexState(int type) const
{
    if (!autoDuplexOffered())
        return 0;
    // A two-sided type gives 2 when the model offers one-pass duplex and another type gives 1, so
    // the box stays visible but disabled for the latter.
    return scanning::IsTwoSidedType(type) ? 2 : 1;
}

void OneclickScanDlogDelegate_ADF::mMakeColorPop()
{
    const int type = mScanPrefNew.sheetType;
    if (!scanning::IsSheetTypeInRange(type))
        return;
    // The pop-up always lists what a task may choose, whatever the record's family.
    const ListAnswer colors = AskColorList(model(), 0, platform::kContextOneClick, type, mOneClickKind);
    FillColorPop(mColorMode_Pop, colors, currentInfo().color);
}

void OneclickScanDlogDelegate_ADF::mMakeSizePop(const std::vector<int>& list, int count, int current, int defaultValue)
{
    (void)count;
    mScanSizePop.clear();
    // Here the task kind decides, not the sheet type. The single item carries the stored size as
    // its code, and the model's list is not used.
    if (mOneClickKind == kKindFilm) {
        mScanSizePop.add(platform::LocalizedString("IDS_ONECLICK_DLG_MSG_36"), current);
        mScanSizePop.selected = 0;
        return;
    }
    const ScanTypeInfo& info = currentInfo();
    for (int code : list) {
        // The custom entry has no fixed label; its title is built from the dimensions stored for
        // this type.
        if (code == scanning::kSizeCustom)
            mScanSizePop.add(core::mfp_Util_MakeCustomScanSizeTitle(
                                 info.sheetSizeCustom, static_cast<std::uint8_t>(info.customScanSize_filler)),
                code);
        else if (const QString key = SheetSizeLabelKey(code); !key.isEmpty())
            mScanSizePop.add(platform::LocalizedString(key), code);
    }
    mScanSizePop.selected = mScanSizePop.indexOf(current);
    // mAct_SizePop compares against this position to tell whether a choice was accepted.
    mScanSizePopCurrent = mScanSizePop.selected;
    mScanSizeStd = mScanSizePop.indexOf(defaultValue);
}

void OneclickScanDlogDelegate_ADF::mResetBySheetType(int type, bool update)
{
    if (!scanning::IsSheetTypeInRange(type))
        return;
    // Written first so that currentInfo() below gives the record of the new type.
    mScanPrefNew.sheetType = type;
    ScanTypeInfo& info = currentInfo();
    const int kind = mOneClickKind;
    const platform::OSType sig = listSig();

    // One-pass duplex.
    const int duplex = duplexState(type);
    // With update the box is switched on exactly when the type supports one-pass duplex; otherwise
    // the stored value stands, even while the box is disabled.
    if (update)
        info.nowADFAuto = duplex == 2 ? 1 : 0;
    mAutoDuplexCB.on = info.nowADFAuto != 0;
    mAutoDuplexCB.enabled = duplex == 2;
    if (duplex == 0)
        mHideObject(mAutoDuplexCB);
    else
        mShowObject(mAutoDuplexCB);
    if (update) {
        info.feederDirection = 0;
        info.bindDirection = 0;
    }
    mDirectionImageView.name = info.feederDirection == 0 ? mFeeder_UpperImage : mFeeder_LeftImage;

    // Size.
    {
        const ListAnswer sizes = askSizes(ListKind::Sizes, type, kind);
        info.numSizes = sizes.count;
        std::int32_t& size = (update && info.nowADFAuto) ? info.sheetSize_ADFAuto : info.sheetSize;
        // Without update a stored size is replaced only if the model does not list it: with sizes
        // 1, 4 and 9 listed, a stored 7 gives way to the default while a stored 4 stays. The Film
        // task keeps its size in both cases.
        if (sizes.count > 0 && (update || !sizes.contains(info.sheetSize)) && kind != kKindFilm)
            size = sizes.defaultValue;
        if (update)
            scanning::ReadDefaultCustomSize(model(), info);
        if (sizes.count > 0) {
            mMakeSizePop(sizes.items, sizes.count, info.sheetSize, sizes.defaultValue);
            // A single size leaves nothing to choose, so the pop-up shows it but is disabled.
            mScanSizePop.enabled = sizes.count != 1;
        } else {
            mScanSizePop.clear();
            mScanSizePop.enabled = false;
        }
    }
    // Taken from the pop-up's selection, so the size pop-up must be built by now. The boxes
    // further down depend on this flag.
    info.nowMerge = kind != kKindFilm && scanning::IsStitchSize(mScanSizePop.selectedCode(-1)) ? 1 : 0;

    // Colour.
    const ListAnswer colors = AskColorList(model(), mMode, mScanInfoSig, type, kind);
    // This answer, asked with the record's own mode, supplies the count and the default;
    // mMakeColorPop asks separately for the entries it lists.
    info.numColors = colors.count;
    if (update && colors.count > 0)
        info.color = colors.defaultValue;
    if (colors.count >= 0) {
        mMakeColorPop();
        mColorMode_Pop.enabled = true;
    }

    // Resolution.
    const ListAnswer rez = askResolutions(sig, type, kind);
    info.numResolusions = rez.count;
    if (update && rez.count > 0)
        info.resolution = rez.defaultValue;
    if (rez.count > 0) {
        mMakeRezPop(rez.items, rez.count, info.resolution, rez.defaultValue);
        mScanRezPop.enabled = rez.count != 1;
    } else {
        mScanRezPop.clear();
        mScanRezPop.enabled = false;
    }

    // The boxes.
    const bool twoLevel = info.color == kTwoLevelColor;
    const bool stitch = info.nowMerge != 0;
    auto onOff = [&](ListKind k, platform::OSType s, std::int32_t& count, std::uint8_t& value, int& std) {
        // The count, value and standard are passed by reference and filled in here; each setOnOff
        // call below then shows what its list returned.
        scanning::AskOnOff(model(), k, mMode, s, type, kind, update, count, value, std);
    };
    onOff(ListKind::Moire, mScanInfoSig, info.numMoires, info.moire, mScanMoireStd);
    // Moire and sharpness accept a count of 0, whereas the other boxes need a count above 0 to be
    // usable.
    setOnOff(mMoareCB, info.numMoires, info.moire, mScanMoireStd, info.numMoires >= 0 && !twoLevel, false);
    onOff(ListKind::Outline, sig, info.numSharpness, info.sharpness, mScanSharpnessStd);
    setOnOff(
        mSharpnessCB, info.numSharpness, info.sharpness, mScanSharpnessStd, info.numSharpness >= 0 && !twoLevel, true);
    onOff(ListKind::Preview, mScanInfoSig, info.numPreviews, info.preview, mScanPreviewStd);
    setOnOff(mPreviewScanCB, info.numPreviews, info.preview, mScanPreviewStd, info.numPreviews > 0, false);
    if (info.numPreviews > 0)
        mShowObject(mPreviewScanCB);
    else
        mHideObject(mPreviewScanCB);
    onOff(ListKind::DirectionDetection, mScanInfoSig, info.numDirectionDetections, info.directionDetection,
        mScanDirectionDetectionStd);
    // A stitch size rules out direction detection, tilt correction and shadow removal, even when
    // the model offers them.
    setOnOff(mDirectionDetectCB, info.numDirectionDetections, info.directionDetection, mScanDirectionDetectionStd,
        info.numDirectionDetections > 0 && !stitch, false);
    mAct_DirectionDetect(false);
    mShowDirectionDetectionView(info.numDirectionDetections > 0);
    onOff(ListKind::TiltCorrection, mScanInfoSig, info.numTiltCorrections, info.tiltCorrection, mScanTiltCorrectionStd);
    setOnOff(mTiltCorrectCB, info.numTiltCorrections, info.tiltCorrection, mScanTiltCorrectionStd,
        info.numTiltCorrections > 0 && !stitch, false);
    onOff(ListKind::Shadow, sig, info.numShadows, info.shadow, mScanShadowStd);
    // Shadow removal also needs a size code above 1, the same limit that mAct_SizePop and
    // mAct_Merge apply.
    setOnOff(mRemoveShadowCB, info.numShadows, info.shadow, mScanShadowStd,
        info.numShadows > 0 && !stitch && info.sheetSize > 1, true);
    onOff(ListKind::PreventShowThrough, mScanInfoSig, info.numPrevents, info.prevent, mScanPreventShowStd);
    setOnOff(mPreventShowThroughCB, info.numPrevents, info.prevent, mScanPreventShowStd,
        info.numPrevents > 0 && !twoLevel, false);
    // Clears the stored value as well as the box, so a stitched scan is not saved with detection
    // on.
    if (stitch)
        info.directionDetection = 0;

    // Feeding direction: only the feeder types.
    mDirectionSettingButton.enabledLook = scanning::IsTwoSidedType(type);
    // The image name was set near the start for any type, so it is cleared here for types that
    // have no feeding direction.
    if (!scanning::IsTwoSidedType(type))
        mDirectionImageView.name.clear();

    fillLanguagePop(info, update);
    mAct_DirectionDetect(false);
    if (update && kind == kKindCopy) {
        info.copyZoom = 4;
        mScanPrefNew.copyZoomCustom = 100;
    }
    // Comes last because the steps above enable the pop-ups again, which would undo the lock of
    // the automatic type.
    setAutoMode(type != kAutomaticSheetType);
    changed();
}

void OneclickScanDlogDelegate_ADF::mSaveCurrentSettingToPref(core::ScanPref* pref, int type)
{
    mfpScanDlog_ADFDelegate::mSaveCurrentSettingToPref(pref, type);
    // The base method saves the rest; the colour is added afterwards. The stored colour serves as
    // the fallback, so a pop-up with no selection does not change it.
    if (pref && scanning::IsSheetTypeInRange(type))
        pref->typeInfo[static_cast<std::size_t>(type)].color =
            mColorMode_Pop.selectedCode(pref->typeInfo[static_cast<std::size_t>(type)].color);
}

void OneclickScanDlogDelegate_ADF::mAct_TypePop(int index)
{
    const int before = mScanPrefNew.sheetType;
    mfpScanDlog_ADFDelegate::mAct_TypePop(index);
    // An unchanged type means there is nothing new to show, so the colour pop-up and the boxes are
    // left as they are.
    if (mScanPrefNew.sheetType == before)
        return;
    mMakeColorPop();
    // Applies the shown colour again so that the boxes that depend on it match the new type.
    mAct_ColorPop(mColorMode_Pop.selected);
    setAutoMode(mScanPrefNew.sheetType != kAutomaticSheetType);
}

void OneclickScanDlogDelegate_ADF::mAct_SizePop(int index)
{
    if (mOneClickKind == kKindFilm || index < 0 || index >= mScanSizePop.count())
        return;
    mfpScanDlog_ADFDelegate::mAct_SizePop(index);
    if (mScanSizePopCurrent != index)
        return; // refused or cancelled: nothing else changes
    ScanTypeInfo& info = currentInfo();
    const int code = mScanSizePop.code(index);
    if (!scanning::ShadowOffered(code) || code <= 1) {
        mRemoveShadowCB.on = false;
        mRemoveShadowCB.enabled = false;
    } else if (code != scanning::kSizeCustom) {
        const ListAnswer shadows =
            scanning::AskList(model(), ListKind::Shadow, mMode, listSig(), mScanPrefNew.sheetType, mOneClickKind);
        // Renewed here because mAct_Merge, called at the end, decides from this count whether the
        // shadow box can be used.
        info.numShadows = shadows.count;
        if (shadows.count < 1)
            mRemoveShadowCB.on = false;
        // A count of 1 means a fixed setting: the tick stays as it is but cannot be changed. Below
        // 1 the tick is removed too.
        mRemoveShadowCB.enabled = shadows.count > 1;
    }
    // Must be set before mAct_Merge, which acts on this flag and not on the size code.
    info.nowMerge = scanning::IsStitchSize(code) ? 1 : 0;
    mAct_Merge();
}

void OneclickScanDlogDelegate_ADF::mAct_Merge()
{
    ScanTypeInfo& info = currentInfo();
    // A stitch size unticks and disables the three page corrections. Leaving it enables them again
    // according to their counts, but does not put the ticks back.
    if (info.nowMerge) {
        info.directionDetection = 0;
        for (uikit::CheckControl* box : {&mDirectionDetectCB, &mTiltCorrectCB, &mRemoveShadowCB}) {
            box->on = false;
            box->enabled = false;
        }
    } else {
        // Only a count above 1 leaves a choice: 2 enables the box, while 1 is a fixed setting and
        // 0 or less means it is not offered.
        mDirectionDetectCB.enabled = info.numDirectionDetections > 0 && info.numDirectionDetections != 1;
        mTiltCorrectCB.enabled = info.numTiltCorrections > 0 && info.numTiltCorrections != 1;
        mRemoveShadowCB.enabled = info.numShadows > 0 && info.numShadows != 1 && info.sheetSize > 1;
    }
    mAct_DirectionDetect(false);
}

void OneclickScanDlogDelegate_ADF::mAct_ResetSetting()
{
    const ListAnswer types = scanning::AskList(model(), ListKind::Types, 0, mScanInfoSig, 0, mOneClickKind);
    // With no types listed there is nothing to restore, so the current settings stay.
    if (types.items.empty())
        return;
    // The callback resets a type with update true, so it takes the model's defaults and becomes
    // the shown type in the process.
    scanning::RestoreListedTypes(types, mScanSheetKindPop, [&](int c) { mResetBySheetType(c, true); });
}

void OneclickScanDlogDelegate_ADF::mAct_ColorPop(int index)
{
    PickColor(mColorMode_Pop, index, currentInfo(), mMoareCB, mSharpnessCB, mPreventShowThroughCB);
}

void OneclickScanDlogDelegate_ADF::setAutoMode(bool on)
{
    // Passing false, as for the automatic type, locks colour, size and resolution together with
    // their titles.
    EnableTypeChoices(mColorMode_Pop, mScanSizePop, mScanRezPop, mColorMode_Title, sizeTitle, rezTitle, on);
}

} // namespace oneclick
