/*
 * Runs the flatbed scan-settings dialog on a working record, mScanPrefNew. mStart lets beginRun
 * prepare the run, fills the type pop-up, has mResetBySheetType build the other controls for the
 * current type, and returns what finishRun makes of the modal result. In between, the control
 * handlers edit mScanPrefNew, from which ModifyScanObjData sets the scanner, while mScanPrefOld is
 * what the multi-crop check compares with and restores. Size, stitch and correction controls hang
 * together through nowMerge: it follows the size pop-up, and mAct_Merge locks or releases the
 * correction boxes by it.
 */
#include "scanning/ScanDlog.h"

#include "core/alerts/AlertText.h"
#include "core/alerts/Alerts.h"
#include "core/settings/FileNaming.h"
#include "core/settings/MFPGlobal.h"
#include "platform/acquira/SheetSizes.h"
#include "platform/kickora/Kickora.h"
#include "platform/setora/ModelDescription.h"
#include "scanning/ScanDialogServices.h"
#include "scanning/ScanPush.h"
#include "scanning/ScanRules.h"
#include "scanning/ScannerSeam.h"

#include <QApplication>

namespace scanning {

using core::ScanPref;
using core::ScanTypeInfo;

namespace {

// The type code is the index into the table, so the order of the keys must stay. Codes outside 0
// to 5 have no title here and give null.
const char* flatbedTypeKey(int code)
{
    static const char* const keys[] = {"IDS_READ1_MSG_5", "IDS_READ1_MSG_3", "IDS_READ1_MSG_6", "IDS_READ1_MSG_4",
        "IDS_READ1_MSG_70", "IDS_READ1_MSG_7"};
    return code >= 0 && code <= 5 ? keys[code] : nullptr;
}

// The stitch-size pop-up lists half sizes, titled with the stitch they make.
const char* mergeSizeKey(int halfCode)
{
    // Two steps: from the half's code to the stitch code, then to the table entry of the stitch. A
    // null key makes mMakeSizePop_Merge leave that half out.
    const platform::acquira::SheetSize* stitch =
        platform::acquira::FindSheetSize(platform::acquira::StitchSizeOfHalf(halfCode));
    return stitch ? stitch->titleKey : nullptr;
}

} // namespace

// Only this constructor puts the dialog into the shared slot. A derived dialog that must not
// replace the shared one starts from the Unshared constructor.
mfpScanDlogDelegate::mfpScanDlogDelegate(QObject* parent)
    : mfpScanDlogDelegate(Unshared {}, parent)
{
    registerIn(core::gMFPGlobal.sharedScanDlog);
}

mfpScanDlogDelegate::mfpScanDlogDelegate(Unshared, QObject* parent)
    : ScanSettingsDlogBase(parent)
{
    setCommonTexts();
    mMergeCB.title = Text("IDS_READ1_MSG_270");
    mMergeCB.toolTip = Text("IDS_READ2_MSG_11");
    mMergeCB.enabled = false; // follows the size
    mMergePop.toolTip = Text("IDS_READ2_MSG_2");
}

int mfpScanDlogDelegate::mStart(
    int scanType, ScanPref* scanPref, platform::OSType scanInfoSig, bool hasImage, int oneClickKind)
{
    if (!beginRun(scanType, scanPref, scanInfoSig, hasImage, oneClickKind, true))
        return 0;
    mCallerPref = scanPref;

    mMakeTypePop(mOneClickKind);
    // With update false the stored settings are shown instead of the model's defaults; a size the
    // model does not list is still replaced.
    mResetBySheetType(mScanPrefNew.sheetType, false, mOneClickKind);
    // Taken after the reset, because the reset is what fills the resolution pop-up.
    mScanResPopCurrent = mScanRezPop.selected;

    const int result = finishRun(runModal(), scanPref, true);
    // The same object serves the next run, so the options of this run are dropped. A caller that
    // wants mSetShowPhotoType again has to call it before each run.
    mCalledOneClick = false;
    mOneClickKind = -1;
    mPictLimit = false;
    mNotPhotoType = false;
    mHiSpeedNetwork = false;
    mCallerPref = nullptr;
    return result;
}

int mfpScanDlogDelegate::mStartForPushScan(
    int scanType, ScanPref* scanPref, platform::OSType scanInfoSig, bool checkMultiCrop)
{
    // This flag makes ok() go through multiCropAccepted. It holds for this run only, so an
    // ordinary mStart afterwards closes without the check.
    mCheckMultiCrop = checkMultiCrop;
    const int result = mStart(scanType, scanPref, scanInfoSig, false);
    mCheckMultiCrop = false;
    mHiSpeedNetwork = false;
    return result;
}

// In push-scan mode the type is fixed by the record: the pop-up gets at most one entry, for type 0
// or 1, and only if the model lists it. Otherwise it offers the types of the model's list.
void mfpScanDlogDelegate::mMakeTypePop(int oneClickKind)
{
    const ListAnswer types = AskList(model(), ListKind::Types, 0, mScanInfoSig, 0, oneClickKind);
    checkHandedType(types);
    mScanSheetKindPop.clear();
    if (!mPushscanMode) {
        mScanTypeStd = FillTypePopup(mScanSheetKindPop, types, mScanPrefNew.sheetType, flatbedTypeKey);
    } else {
        if (types.contains(mScanPrefNew.sheetType)) {
            const int code = mScanPrefNew.sheetType;
            const bool feeder = model() && model()->queryAvaliableForScan(1);
            if (code == 0)
                mScanSheetKindPop.add(Text(feeder ? "IDS_PREFERNCE_MSG_22" : "IDS_oneClickKind_DLG_MSG_15"), code);
            else if (code == 1)
                mScanSheetKindPop.add(Text(feeder ? "IDS_PREFERNCE_MSG_15" : "IDS_oneClickKind_DLG_MSG_13"), code);
        }
        mScanSheetKindPop.selected = mScanSheetKindPop.count() > 0 ? 0 : -1;
        mScanTypeStd = 0;
    }
    // In push-scan mode there is one entry at most, so the pop-up stays disabled even when the
    // model lists several types.
    mScanSheetKindPop.enabled = types.count > 1 && mScanSheetKindPop.count() > 1;
}

void mfpScanDlogDelegate::mMakeSizePop(const std::vector<int>& list, int count, int current, int defaultValue,
    const platform::Rect& custom, std::uint8_t unit)
{
    fillSizePop(list, count, current, defaultValue, custom, unit, mScanSizeStd);
}

void mfpScanDlogDelegate::mMakeSizePop_Merge(const std::vector<int>& list, int count, int current, int defaultValue)
{
    (void)count;
    mMergePop.clear();
    // Halves without a known stitch are skipped, so an index in the pop-up may differ from the
    // position in `list`. That is why selections are looked up by code.
    for (int code : list) {
        if (const char* key = mergeSizeKey(code))
            mMergePop.add(Text(key), code);
    }
    // The current half size wins, then the default. If neither is in the pop-up the selection
    // stays negative, and later selectedCode calls return their fallback.
    mMergePop.selected = mMergePop.indexOf(current);
    if (mMergePop.selected < 0)
        mMergePop.selected = mMergePop.indexOf(defaultValue);
    mScanSizePopCurrent_Merge = mMergePop.selected;
    mScanSizeStd_Merge = mMergePop.indexOf(defaultValue);
}

// Rebuilds the controls for `type`. With `update` the model's defaults replace the stored
// settings, as for a newly chosen type; without it the stored ones are kept where the model
// allows. The work is done on a local copy that is written back to mScanPrefNew, and a type out of
// range changes nothing.
void mfpScanDlogDelegate::mResetBySheetType(int type, bool update, int oneClickKind)
{
    if (!IsSheetTypeInRange(type))
        return;
    ScanPref pref = mScanPrefNew;
    pref.sheetType = type;
    ScanTypeInfo& info = pref.typeInfo[static_cast<std::size_t>(type)];
    const platform::OSType sig = listSig();

    // Size.
    const ListAnswer sizes = askSizes(ListKind::Sizes, type, oneClickKind);
    info.numSizes = sizes.count;
    // A size the model does not list for this type cannot be shown, so it gives way to the default
    // even without `update`.
    if (sizes.count > 0 && !sizes.contains(info.sheetSize))
        info.sheetSize = sizes.defaultValue;
    if (update) {
        if (sizes.count > 0)
            info.sheetSize = sizes.defaultValue;
        ReadDefaultCustomSize(model(), info);
    }
    // A count of 0 still goes through mMakeSizePop and leaves the pop-up enabled; only a negative
    // count, an unsupported list, clears and disables it.
    if (sizes.count >= 0) {
        mMakeSizePop(sizes.items, sizes.count, info.sheetSize, sizes.defaultValue, info.sheetSizeCustom,
            static_cast<std::uint8_t>(info.customScanSize_filler));
        mScanSizePop.enabled = true;
    } else {
        mScanSizePop.clear();
        mScanSizePop.enabled = false;
    }

    // Stitch: the size decides.
    info.nowMerge = IsStitchSize(mScanSizePop.selectedCode(-1)) ? 1 : 0;
    const bool mergeOffered = model() && model()->isMergeAvailable(mMode, mScanInfoSig);
    if (mergeOffered) {
        const ListAnswer halves = AskList(model(), ListKind::SizesMerge, mMode, mScanInfoSig, type, oneClickKind);
        info.numSizes_Merge = halves.count;
        if (update && halves.count > 0)
            info.sheetSize_Merge = halves.defaultValue;
        mMakeSizePop_Merge(halves.items, halves.count, info.sheetSize_Merge, halves.defaultValue);
    } else {
        mMergePop.clear();
    }
    mMergePop.visible = mergeOffered;
    // The pop-up can be used only when there is a choice between at least two halves; the check
    // box next to it merely shows nowMerge.
    mMergePop.enabled = mergeOffered && mMergePop.count() > 1;
    mMergeCB.visible = mergeOffered;
    mMergeCB.on = info.nowMerge != 0;

    resetResolutions(info, sig, type, oneClickKind, update);

    // The on/off settings.
    auto onOff = [&](ListKind kind, platform::OSType s, std::int32_t& count, std::uint8_t& value, int& std) {
        askOnOff(kind, s, type, oneClickKind, update, count, value, std);
    };
    // Each list is asked before its setOnOff, which works from the count, value and default just
    // written. Outline and shadow are asked with listSig(), the other on/off lists with
    // mScanInfoSig.
    onOff(ListKind::Moire, mScanInfoSig, info.numMoires, info.moire, mScanMoireStd);
    setOnOff(mMoareCB, info.numMoires, info.moire, mScanMoireStd, info.numMoires >= 0, false);
    onOff(ListKind::Outline, sig, info.numSharpness, info.sharpness, mScanSharpnessStd);
    setOnOff(mSharpnessCB, info.numSharpness, info.sharpness, mScanSharpnessStd, info.numSharpness >= 0, true);
    onOff(ListKind::Preview, mScanInfoSig, info.numPreviews, info.preview, mScanPreviewStd);
    setOnOff(mPreviewScanCB, info.numPreviews, info.preview, mScanPreviewStd, info.numPreviews > 0, false);
    mHideObject(mPreviewScanCB, info.numPreviews <= 0);
    onOff(ListKind::DirectionDetection, mScanInfoSig, info.numDirectionDetections, info.directionDetection,
        mScanDirectionDetectionStd);
    // Direction detection, tilt correction and shadow removal do not go with a stitch, so
    // nowMerge, set from the size above, disables their boxes even when the model supports them.
    setOnOff(mDirectionDetectCB, info.numDirectionDetections, info.directionDetection, mScanDirectionDetectionStd,
        info.numDirectionDetections >= 0 && !info.nowMerge, false);
    mScanPrefNew = pref; // the checks below read the working copy
    mAct_DirectionDetect(false);
    mShowDirectionDetectionView(info.numDirectionDetections > 0);
    onOff(ListKind::TiltCorrection, mScanInfoSig, info.numTiltCorrections, info.tiltCorrection, mScanTiltCorrectionStd);
    setOnOff(mTiltCorrectCB, info.numTiltCorrections, info.tiltCorrection, mScanTiltCorrectionStd,
        info.numTiltCorrections >= 0 && !info.nowMerge, false);
    onOff(ListKind::Shadow, sig, info.numShadows, info.shadow, mScanShadowStd);
    setOnOff(mRemoveShadowCB, info.numShadows, info.shadow, mScanShadowStd,
        info.numShadows > 0 && !info.nowMerge && ShadowOffered(info.sheetSize), true);
    onOff(ListKind::PreventShowThrough, mScanInfoSig, info.numPrevents, info.prevent, mScanPreventShowStd);
    setOnOff(mPreventShowThroughCB, info.numPrevents, info.prevent, mScanPreventShowStd, info.numPrevents > 0, false);

    fillLanguagePop(info, update);
    mAct_DirectionDetect(false);
    // Written a second time because tilt, shadow and show-through went into the local copy after
    // the first write. The whole record is replaced, so a change meant to last has to be made in
    // `pref`.
    mScanPrefNew = pref;
    changed();
}

void mfpScanDlogDelegate::mSaveCurrentSettingToPref(ScanPref* pref, int type)
{
    if (!pref || !IsSheetTypeInRange(type))
        return;
    ScanTypeInfo& info = pref->typeInfo[static_cast<std::size_t>(type)];
    // The field's own value is the fallback of selectedCode, so a pop-up without a selection
    // leaves the field as it was.
    info.sheetSize = mScanSizePop.selectedCode(info.sheetSize);
    info.nowMerge = mMergeCB.on ? 1 : 0;
    info.sheetSize_Merge = mMergePop.selectedCode(info.sheetSize_Merge);
    info.resolution = mScanRezPop.selectedCode(info.resolution);
    storeBoxes(info, true);
    info.regCode = languageRegion();
}

void mfpScanDlogDelegate::rebuildForType(int code, bool update)
{
    // Outside a one-click call the kind is -1, whatever mOneClickKind holds.
    mResetBySheetType(code, update, mCalledOneClick ? mOneClickKind : -1);
}

void mfpScanDlogDelegate::mAct_SizePop(int index)
{
    // When takeSize turns the choice down, the stitch state and the boxes stay as they are.
    if (!takeSize(index))
        return;
    ScanTypeInfo& info = currentInfo();
    const int code = info.sheetSize;
    if (!ShadowOffered(code)) {
        mRemoveShadowCB.on = false;
        mRemoveShadowCB.enabled = false;
    }
    info.nowMerge = IsStitchSize(code) ? 1 : 0;
    mMergeCB.on = info.nowMerge != 0;
    if (info.nowMerge)
        followStitchSize(info, code);
    // Comes last because it reads nowMerge, set above, to lock or release the correction boxes.
    mAct_Merge();
}

// The halves scanned are those of the stitch size chosen.
void mfpScanDlogDelegate::followStitchSize(ScanTypeInfo& info, int stitchSize)
{
    // When the pop-up does not offer the halves of this stitch, the half size chosen before stays.
    const int halves = mMergePop.indexOf(platform::acquira::StitchHalfSize(stitchSize));
    if (halves < 0)
        return;
    mMergePop.selected = halves;
    mScanSizePopCurrent_Merge = halves;
    info.sheetSize_Merge = mMergePop.code(halves);
}

// Brings the correction boxes in line with nowMerge. It does not set nowMerge itself, so the
// caller must have done that first.
void mfpScanDlogDelegate::mAct_Merge()
{
    ScanTypeInfo& info = currentInfo();
    if (info.nowMerge) {
        // Direction detection is cleared in the record as well as in its box; for tilt and shadow
        // only the boxes change here.
        info.directionDetection = 0;
        for (uikit::CheckControl* box : {&mDirectionDetectCB, &mTiltCorrectCB, &mRemoveShadowCB}) {
            box->on = false;
            box->enabled = false;
        }
    } else {
        // Back from a stitch size: each box as far as the model offers it.
        mDirectionDetectCB.enabled = info.numDirectionDetections >= 0 && info.numDirectionDetections != 1;
        // A list of two choices enables the box. A count of 1 leaves nothing to choose and a
        // negative count means no support, so both disable it.
        mTiltCorrectCB.enabled = info.numTiltCorrections >= 0 && info.numTiltCorrections != 1;
        mRemoveShadowCB.enabled = info.numShadows > 0 && info.numShadows != 1 && ShadowOffered(info.sheetSize);
    }
    mAct_DirectionDetect(false);
}

void mfpScanDlogDelegate::mAct_MergePop(int index)
{
    if (index < 0 || index >= mMergePop.count())
        return;
    ScanTypeInfo& info = currentInfo();
    const int code = mMergePop.code(index);
    mMergePop.selected = index;
    if (code != kSizeCustom) {
        // The new code goes into the record before the check and is taken out again on a refusal.
        // The pop-up then returns to mScanSizePopCurrent_Merge, the last accepted index, which is
        // why that field is updated only after the check.
        const int old = info.sheetSize_Merge;
        info.sheetSize_Merge = code;
        if (!mCheckScanImageSizeForCorrection(info.sheetSizeCustom)) {
            mMergePop.selected = mScanSizePopCurrent_Merge;
            info.sheetSize_Merge = old;
            return;
        }
    }
    mScanSizePopCurrent_Merge = index;
    // A stitch size in the size pop-up names the halves: it follows them.
    if (info.nowMerge && IsStitchSize(info.sheetSize)) {
        const int stitch = mScanSizePop.indexOf(platform::acquira::StitchSizeOfHalf(code));
        if (stitch >= 0) {
            // The counterpart of followStitchSize: there the halves follow the stitch, here the
            // stitch follows the halves. It is assigned directly, since mAct_SizePop would set the
            // half size over again.
            mScanSizePop.selected = stitch;
            mScanSizePopCurrent = stitch;
            info.sheetSize = mScanSizePop.code(stitch);
        }
    }
}

// The display name of the application that the launcher finds for the creator code TUVA. Without a
// launcher or a match the name is empty, and the message is shown with nothing in its place.
QString mfpScanDlogDelegate::discLabelApplicationName() const
{
    platform::ApplInfo info;
    if (core::gMFPGlobal.launcher &&
        core::gMFPGlobal.launcher->getApplInfoByCreator(platform::FourCharCode("TUVA"), &info)) {
        platform::Str255 name;
        core::mfp_Util_GetDisplatNameFromFS(info.spec, name);
        return QString::fromStdString(name.utf8());
    }
    return {};
}

// Only an answer of 1 confirms. A missing askMessage entry counts as declined, and so does the 0
// that the program's own entry gives without a panel.
bool mfpScanDlogDelegate::confirmMultiCropSize()
{
    QApplication::beep();
    const QString name = discLabelApplicationName();
    const QString message = Text("IDS_ERROR12_MSG_8").arg(name, name);
    auto& ask = DialogServices().askMessage;
    return ask && ask(message, Text("IDS_READ1_MSG_41"), Text("IDS_READ1_MSG_42")) == 1;
}

// Three ways out: an unchanged record ends the run with 0, an accepted size returns true, and a
// declined one is rolled back with the dialog left open. In the first and the last case ok() must
// not go on to the base class, which is what false tells it.
bool mfpScanDlogDelegate::multiCropAccepted()
{
    const ScanTypeInfo& old = mScanPrefOld.typeInfo[static_cast<std::size_t>(mScanPrefOld.sheetType)];
    const int type = mScanSheetKindPop.selectedCode(mScanPrefNew.sheetType);
    const int size = mScanSizePop.selectedCode(currentInfo().sheetSize);
    // A resolution or stitch pop-up without a selection counts as unchanged, since the old value
    // is its fallback. The custom rectangle is compared only while the size is custom; for other
    // sizes it has no effect.
    const bool unchanged = type == mScanPrefOld.sheetType && size == old.sheetSize &&
        mScanRezPop.selectedCode(old.resolution) == old.resolution &&
        mMergePop.selectedCode(old.sheetSize_Merge) == old.sheetSize_Merge &&
        (currentInfo().sheetSize != kSizeCustom || currentInfo().sheetSizeCustom == old.sheetSizeCustom) &&
        mMoareCB.on == (old.moire != 0) && mSharpnessCB.on == (old.sharpness != 0) && languageRegion() == old.regCode;
    if (unchanged) {
        endRun(0);
        return false;
    }
    // For a record that held a stitch the half size decides, otherwise the size shown. A size of 3
    // passes without a question, while a size of 0 needs the user's consent.
    const int storedSize = old.nowMerge ? mMergePop.selectedCode(old.sheetSize_Merge) : size;
    if (storedSize != 0 || confirmMultiCropSize())
        return true;
    // Declined: the record's settings come back and the dialog stays open.
    const int regCode = languageRegion();
    // The type goes back first, so that currentInfo() on the next line gives the entry of the
    // restored type.
    mScanPrefNew.sheetType = mScanPrefOld.sheetType;
    ScanTypeInfo& back = currentInfo();
    back.sheetSize = old.sheetSize;
    back.resolution = old.resolution;
    back.sheetSize_Merge = old.sheetSize_Merge;
    back.moire = old.moire;
    back.sharpness = old.sharpness;
    back.preview = old.preview;
    back.directionDetection = old.directionDetection;
    back.tiltCorrection = old.tiltCorrection;
    back.prevent = old.prevent;
    back.shadow = old.shadow;
    // The language chosen in the dialog survives the refusal, unlike the fields above.
    back.regCode = regCode;
    // Passes the restored settings on to the scanner; outside the browser context this does
    // nothing.
    ModifyScanObjData();
    return false;
}

void mfpScanDlogDelegate::ok()
{
    if (mCheckMultiCrop && !multiCropAccepted())
        return;
    ScanSettingsDlogBase::ok();
}

void mfpScanDlogDelegate::storeOnOk(ScanTypeInfo& shown)
{
    shown.sheetSize = mScanSizePop.selectedCode(shown.sheetSize);
    shown.resolution = mScanRezPop.selectedCode(shown.resolution);
    // Without a chosen stitch size the record's stays.
    shown.sheetSize_Merge = mMergePop.selectedCode(shown.sheetSize_Merge);
    storeBoxes(shown, true);
}

void mfpScanDlogDelegate::endRun(int code)
{
    // Push-scan mode is requested through mSetPushscanMode before a run and lasts only until that
    // run ends.
    mPushscanMode = false;
    ScanSettingsDlogBase::endRun(code);
}

void mfpScanDlogDelegate::ModifyScanObjData()
{
    if (mScanInfoSig != platform::kContextBrowser || !IsSheetTypeInRange(mScanPrefNew.sheetType))
        return;
    pushDocumentType();
    ScanDialogScanner& s = scanner();
    const ScanTypeInfo& info = currentInfo();
    // A negative count marks a setting the model does not support, and such a setting is not sent.
    // The rectangle goes along only with the custom size; other sizes pass null.
    if (info.numSizes >= 0)
        s.SetSize(info.sheetSize, info.sheetSize == kSizeCustom ? &info.sheetSizeCustom : nullptr);
    PushPictureSettings(s, info);
    if (info.numShadows >= 0)
        s.SetCUBS(info.shadow);
    // Sizes above 1 send 1 whatever the show-through setting is. Sizes 0 and 1 send the setting
    // itself, so size 0 with prevent 0 sends 0.
    s.SetCustomGamma(info.sheetSize > 1 ? 1 : info.prevent);
    // A negative result means there is no value to send for this combination.
    if (const int stad = FlatbedSTAD(mScanPrefNew.sheetType, info.prevent != 0); stad >= 0)
        s.SetSTAD(stad);
}

} // namespace scanning
