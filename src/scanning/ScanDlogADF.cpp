/*
 * Runs the scan-settings dialog of the document feeder, either for an ordinary run or for an
 * operation number that fixes the document type. mStart fills the type pop-up, mResetBySheetType
 * builds the other controls from the current type's entry in mScanPrefNew, and finishRun settles
 * the result. Automatic duplex has its own size list and size field beside the plain ones;
 * nowADFAuto picks between them when the controls are built, when OK stores the size and when the
 * scanner is set. Feed and binding directions come from a separate dialog passed to the
 * constructor.
 */
#include "scanning/ScanDlogADF.h"

#include "core/alerts/Alerts.h"
#include "core/settings/MFPGlobal.h"
#include "platform/setora/ModelDescription.h"
#include "scanning/ADFDirectionDlog.h"
#include "scanning/ScanPush.h"
#include "scanning/ScanRules.h"
#include "scanning/ScannerSeam.h"

namespace scanning {

using core::ScanPref;
using core::ScanTypeInfo;

namespace {

const char* feederTypeKey(int code)
{
    static const char* const keys[] = {"IDS_READ1_MSG_71", "IDS_READ1_MSG_3", "IDS_READ1_MSG_73", "IDS_READ1_MSG_4",
        "IDS_READ1_MSG_70", "IDS_READ1_MSG_75", "IDS_READ1_MSG_72", "IDS_READ1_MSG_74", "IDS_READ1_MSG_76"};
    return code >= 0 && code <= 8 ? keys[code] : nullptr;
}

// Only types 0, 1 and 3 have a title for push scans. For another type mStart leaves the pop-up
// empty.
const char* pushTypeKey(int code)
{
    switch (code) {
    case 0: return "IDS_PREFERNCE_MSG_22";
    case 1: return "IDS_PREFERNCE_MSG_15";
    case 3: return "IDS_PREFERNCE_MSG_21";
    default: return nullptr;
    }
}

// Operations 4 to 11 take their types from the push-scan list and do not let the user switch
// automatic duplex off; operation 3 does neither.
bool isDeviceButtonOperation(int operation)
{
    return operation >= 4 && operation <= 11;
}

} // namespace

mfpScanDlog_ADFDelegate::mfpScanDlog_ADFDelegate(mfpScanADFDirectionDlogDelegate& direction, QObject* parent)
    : mfpScanDlog_ADFDelegate(Unshared {}, direction, parent)
{
    registerIn(core::gMFPGlobal.sharedScanDlogADF);
}

// The direction dialog is borrowed, not created here, so it has to outlive this one.
mfpScanDlog_ADFDelegate::mfpScanDlog_ADFDelegate(Unshared, mfpScanADFDirectionDlogDelegate& direction, QObject* parent)
    : ScanSettingsDlogBase(parent)
    , mDirectionDialog(direction)
{
    setCommonTexts();
    mDirectionSettingButton = {Text("IDS_READ1_MSG_280"), true, Text("IDS_READ2_MSG_10")};
    mAutoDuplexCB.title = Text("IDS_READ1_MSG_77");
    mAutoDuplexCB.toolTip = Text("IDS_READ2_MSG_9");
    mFeeder_LeftImage = QStringLiteral("FEEDER_LEFT.tif");
    mFeeder_UpperImage = QStringLiteral("FEEDER_UPPER.tif");
    mRemoveShadowCB.visible = false;
}

bool mfpScanDlog_ADFDelegate::autoDuplexOffered() const
{
    return model() && model()->isADFAutoAvailable(mMode, mScanInfoSig);
}

// Gives a reference so that storeOnOk can write through it. The choice rests on nowADFAuto, which
// must be up to date before the call.
std::int32_t& mfpScanDlog_ADFDelegate::shownSizeField(ScanTypeInfo& info)
{
    return info.nowADFAuto ? info.sheetSize_ADFAuto : info.sheetSize;
}

ListAnswer mfpScanDlog_ADFDelegate::listedTypes() const
{
    // Relies on mOperationID and mIsADFPushScanSetting, which mStart therefore sets before it asks
    // for the types.
    return mIsADFPushScanSetting ? AskTypesForADFPushScan(model(), mOperationID, mScanInfoSig)
                                 : ScanSettingsDlogBase::listedTypes();
}

int mfpScanDlog_ADFDelegate::mStart(
    int scanType, ScanPref* scanPref, platform::OSType scanInfoSig, bool hasImage, int operationID)
{
    if (!beginRun(scanType, scanPref, scanInfoSig, hasImage, -1, true))
        return 0;
    mOperationID = operationID;
    mIsADFPushScanSetting = isDeviceButtonOperation(operationID);

    const ListAnswer types = listedTypes();
    checkHandedType(types);
    mScanSheetKindPop.clear();
    if (types.count <= 0) {
        mScanSheetKindPop.enabled = false;
    } else if (operationID < 0) {
        mScanTypeStd = FillTypePopup(mScanSheetKindPop, types, mScanPrefNew.sheetType, feederTypeKey);
        mScanSheetKindPop.enabled = true;
    } else {
        // An operation number of 0 or more fixes the type: the pop-up holds at most the record's
        // own type, and only if that has a push title and the model lists it.
        if (const char* key = pushTypeKey(mScanPrefNew.sheetType); key && types.contains(mScanPrefNew.sheetType))
            mScanSheetKindPop.add(Text(key), mScanPrefNew.sheetType);
        mScanSheetKindPop.selected = mScanSheetKindPop.count() > 0 ? 0 : -1;
        // The only entry has index 0, so it can be marked as the standard one only when the
        // record's type is the model's default.
        if (mScanPrefNew.sheetType == types.defaultValue)
            mScanTypeStd = 0;
    }

    mResetBySheetType(mScanPrefNew.sheetType, false);
    mScanResPopCurrent = mScanRezPop.selected;
    const int result = finishRun(runModal(), scanPref, true);
    mPictLimit = false;
    mHiSpeedNetwork = false;
    // listedTypes and mAct_AutoDuplex go by these two, so they return to the ordinary state for
    // the next run.
    mOperationID = -1;
    mIsADFPushScanSetting = false;
    return result;
}

void mfpScanDlog_ADFDelegate::mMakeSizePop(const std::vector<int>& list, int count, int current, int defaultValue)
{
    // The custom rectangle and its unit are read from the working entry, so they have to be set
    // there before this is called.
    const ScanTypeInfo& info = currentInfo();
    fillSizePop(list, count, current, defaultValue, info.sheetSizeCustom,
        static_cast<std::uint8_t>(info.customScanSize_filler), mScanSizeStd);
}

// Rebuilds the controls for `type`, editing its entry in mScanPrefNew in place, where the flatbed
// dialog works on a copy. With `update` the entry is first set to the model's defaults.
void mfpScanDlog_ADFDelegate::mResetBySheetType(int type, bool update)
{
    if (!IsSheetTypeInRange(type))
        return;
    // Set before currentInfo() is called, so that the entry edited below is that of the new type.
    mScanPrefNew.sheetType = type;
    ScanTypeInfo& info = currentInfo();
    const platform::OSType sig = listSig();

    const bool twoSided = IsTwoSidedType(type);
    const bool offered = autoDuplexOffered();
    // The default is on wherever the model offers automatic duplex and the type is two-sided.
    // Without `update` the stored choice stays.
    if (update)
        info.nowADFAuto = offered && twoSided ? 1 : 0;
    mAutoDuplexCB.on = info.nowADFAuto != 0;
    if (!offered) {
        mAutoDuplexCB.enabled = false;
        mHideObject(mAutoDuplexCB);
    } else {
        // For a one-sided type the box stays visible but cannot be changed.
        mAutoDuplexCB.enabled = twoSided;
        mShowObject(mAutoDuplexCB);
    }
    if (update) {
        info.feederDirection = 0;
        info.bindDirection = 0;
    }
    mDirectionImageView.name = info.feederDirection == 0 ? mFeeder_UpperImage : mFeeder_LeftImage;

    // Size: the list of the automatic-duplex state governs its own size field.
    {
        // A stored nowADFAuto counts only if the model offers the mode; otherwise the plain list
        // and the plain size are used.
        const bool automatic = offered && info.nowADFAuto;
        const ListAnswer sizes = askSizes(automatic ? ListKind::SizesADFAuto : ListKind::Sizes, type, -1);
        // These are references, so the default set below lands in the field of the active mode and
        // the other mode keeps its size.
        std::int32_t& count = automatic ? info.numSizes_ADFAuto : info.numSizes;
        std::int32_t& size = automatic ? info.sheetSize_ADFAuto : info.sheetSize;
        count = sizes.count;
        // With a list of 1 and 3 and default 3, a stored 5 becomes 3. A stored 1 is kept, unless
        // `update` asks for the default.
        if (sizes.count > 0 && (!sizes.contains(size) || update))
            size = sizes.defaultValue;
        if (update)
            ReadDefaultCustomSize(model(), info);
        // An empty list disables the pop-up here just as an unsupported one does, and so does a
        // single size, which leaves no choice.
        if (sizes.count > 0) {
            mMakeSizePop(sizes.items, sizes.count, size, sizes.defaultValue);
            mScanSizePop.enabled = sizes.count != 1 && mScanSizePop.count() > 1;
        } else {
            mScanSizePop.clear();
            mScanSizePop.enabled = false;
        }
    }

    resetResolutions(info, sig, type, -1, update);

    auto onOff = [&](ListKind kind, platform::OSType s, std::int32_t& count, std::uint8_t& value, int& std) {
        askOnOff(kind, s, type, -1, update, count, value, std);
    };
    onOff(ListKind::Moire, mScanInfoSig, info.numMoires, info.moire, mScanMoireStd);
    setOnOff(mMoareCB, info.numMoires, info.moire, mScanMoireStd, info.numMoires > 0, false);
    onOff(ListKind::Outline, sig, info.numSharpness, info.sharpness, mScanSharpnessStd);
    setOnOff(mSharpnessCB, info.numSharpness, info.sharpness, mScanSharpnessStd, info.numSharpness > 0, true);
    onOff(ListKind::Preview, mScanInfoSig, info.numPreviews, info.preview, mScanPreviewStd);
    setOnOff(mPreviewScanCB, info.numPreviews, info.preview, mScanPreviewStd, info.numPreviews > 0, false);
    if (info.numPreviews > 0)
        mShowObject(mPreviewScanCB);
    else
        mHideObject(mPreviewScanCB);
    onOff(ListKind::DirectionDetection, mScanInfoSig, info.numDirectionDetections, info.directionDetection,
        mScanDirectionDetectionStd);
    setOnOff(mDirectionDetectCB, info.numDirectionDetections, info.directionDetection, mScanDirectionDetectionStd,
        info.numDirectionDetections > 0, false);
    mAct_DirectionDetect(false);
    mShowDirectionDetectionView(info.numDirectionDetections > 0);
    onOff(ListKind::TiltCorrection, mScanInfoSig, info.numTiltCorrections, info.tiltCorrection, mScanTiltCorrectionStd);
    setOnOff(mTiltCorrectCB, info.numTiltCorrections, info.tiltCorrection, mScanTiltCorrectionStd,
        info.numTiltCorrections > 0, false);
    onOff(ListKind::PreventShowThrough, mScanInfoSig, info.numPrevents, info.prevent, mScanPreventShowStd);
    setOnOff(mPreventShowThroughCB, info.numPrevents, info.prevent, mScanPreventShowStd, info.numPrevents > 0, false);

    // Shadow removal: only sizes above 1 ask the list.
    if (ShadowOffered(info.sheetSize)) {
        onOff(ListKind::Shadow, sig, info.numShadows, info.shadow, mScanShadowStd);
        setOnOff(mRemoveShadowCB, info.numShadows, info.shadow, mScanShadowStd, info.numShadows > 0, true);
    } else {
        // The list is not asked for these sizes: the box is set from the values already in the
        // entry, with its enabling condition fixed at false.
        setOnOff(mRemoveShadowCB, info.numShadows, info.shadow, mScanShadowStd, false, true);
    }

    fillLanguagePop(info, update);
    mAct_DirectionDetect(false);
    changed();
}

void mfpScanDlog_ADFDelegate::mSaveCurrentSettingToPref(ScanPref* pref, int type)
{
    if (!pref || !IsSheetTypeInRange(type))
        return;
    ScanTypeInfo& info = pref->typeInfo[static_cast<std::size_t>(type)];
    // The size pop-up's code goes to the plain size, also while automatic duplex is on.
    info.sheetSize = mScanSizePop.selectedCode(info.sheetSize);
    info.resolution = mScanRezPop.selectedCode(info.resolution);
    storeBoxes(info, false); // the preview is written by OK only
    info.regCode = languageRegion();
}

void mfpScanDlog_ADFDelegate::mAct_AutoDuplex(bool fromButton)
{
    ScanTypeInfo& info = currentInfo();
    // The click has changed only the box so far, so nowADFAuto still holds the state before it: on
    // here means the user is trying to switch it off.
    if (mIsADFPushScanSetting && fromButton && info.nowADFAuto) {
        // A device-button feeder setting scans both sides: the box stays on.
        mAutoDuplexCB.on = true;
        changed();
        core::mfp_Alert_StdOkAlert_ResStr(1, QStringLiteral("IDS_ERROR21_MSG_1"), {}, window());
        return;
    }
    info.nowADFAuto = mAutoDuplexCB.on ? 1 : 0;
    const bool automatic = info.nowADFAuto != 0;
    // Each mode shows its own stored size, and this method overwrites neither. With sheetSize 2
    // and sheetSize_ADFAuto 4, switching the box on asks for 4 and switching it off asks for 2
    // again.
    const ListAnswer sizes = askSizes(automatic ? ListKind::SizesADFAuto : ListKind::Sizes, mScanPrefNew.sheetType, -1);
    (automatic ? info.numSizes_ADFAuto : info.numSizes) = sizes.count;
    if (sizes.count > 0) {
        mMakeSizePop(sizes.items, sizes.count, automatic ? info.sheetSize_ADFAuto : info.sheetSize, sizes.defaultValue);
        mScanSizePop.enabled = sizes.count != 1 && mScanSizePop.count() > 1;
    } else {
        mScanSizePop.clear();
        mScanSizePop.enabled = false;
    }
}

void mfpScanDlog_ADFDelegate::mAct_DirectionSetting()
{
    ScanTypeInfo& info = currentInfo();
    // Only a result of 1 takes over the new directions; otherwise the entry and the image stay as
    // they were.
    if (mDirectionDialog.mStartDlogR(
            window(), IsTwoSidedType(mScanPrefNew.sheetType), info.feederDirection, info.bindDirection) == 1) {
        info.feederDirection = mDirectionDialog.mGetFeederDirection();
        info.bindDirection = mDirectionDialog.mGetBindDirection();
        mDirectionImageView.name = info.feederDirection == 0 ? mFeeder_UpperImage : mFeeder_LeftImage;
    }
}

void mfpScanDlog_ADFDelegate::storeOnOk(ScanTypeInfo& shown)
{
    // Must come before shownSizeField, which picks the field by this flag: with the box on, the
    // size goes to sheetSize_ADFAuto and sheetSize is left alone.
    shown.nowADFAuto = mAutoDuplexCB.on ? 1 : 0;
    std::int32_t& size = shownSizeField(shown);
    size = mScanSizePop.selectedCode(size);
    shown.resolution = mScanRezPop.selectedCode(shown.resolution);
    storeBoxes(shown, true);
}

void mfpScanDlog_ADFDelegate::ModifyScanObjData()
{
    if (mScanInfoSig != platform::kContextBrowser || !IsSheetTypeInRange(mScanPrefNew.sheetType))
        return;
    pushDocumentType();
    ScanDialogScanner& s = scanner();
    const ScanTypeInfo& info = currentInfo();
    if (info.nowADFAuto) {
        // No rectangle is passed in automatic duplex; only the plain size can be a custom one.
        if (info.numSizes_ADFAuto >= 0)
            s.SetSize(info.sheetSize_ADFAuto, nullptr);
    } else if (info.numSizes >= 0) {
        s.SetSize(info.sheetSize, info.sheetSize == kSizeCustom ? &info.sheetSizeCustom : nullptr);
    }
    s.SetDuplex(info.nowADFAuto);
    s.SetOrientation(FeederOrientation(info.feederDirection));
    // The rotation of the rear side depends on both the duplex flag and the binding direction.
    s.SetRotateRearImage(RearImageRotation(info.nowADFAuto != 0, info.bindDirection));
    PushPictureSettings(s, info);
    // Sent only if the model supports show-through prevention: the gamma is 1 either way, and STAD
    // is 2 with prevention on and 4 with it off.
    if (info.numPrevents >= 0) {
        s.SetCustomGamma(1);
        s.SetSTAD(info.prevent ? 2 : 4);
    }
    // A supported shadow list sends 0 whatever info.shadow holds; the constructor hides the shadow
    // box in this dialog.
    if (info.numShadows >= 0)
        s.SetCUBS(0);
}

} // namespace scanning
