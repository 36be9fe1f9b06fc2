#include "scanning/ScanDlogFILM.h"

#include "core/alerts/Alerts.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/Titles.h"
#include "platform/setora/ModelDescription.h"
#include "scanning/DeviceNarrowing.h"
#include "scanning/ModelLists.h"
#include "scanning/ScanDialogServices.h"
#include "scanning/ScanPush.h"
#include "scanning/ScanRules.h"
#include "scanning/ScanSettingsDlogBase.h"
#include "scanning/ScannerSeam.h"

namespace scanning {

using core::ScanPref;
using core::ScanTypeInfo;

namespace {

const char* filmTypeKey(int code)
{
    static const char* const keys[] = {
        "IDS_FILM1_MSG_4", "IDS_FILM1_MSG_5", "IDS_FILM1_MSG_51", "IDS_FILM1_MSG_50", "IDS_FILM1_MSG_52"};
    return code >= 0 && code <= 4 ? keys[code] : nullptr;
}

constexpr int kNumFilmKinds = 3;

} // namespace

mfpScanDlog_FILMDelegate::mfpScanDlog_FILMDelegate(QObject* parent)
    : ModalDialog(parent)
{
    registerIn(core::gMFPGlobal.sharedScanDlogFILM);
    title.text = Text("IDS_READ1_MSG_1");
    mHeadInfo.text = Text("IDS_READ1_MSG_43");
    okTitle.text = Text("IDS_READ1_MSG_41");
    cancelTitle.text = Text("IDS_READ1_MSG_42");
    mReverseSetting = {Text("IDS_READ1_MSG_40"), true, Text("IDS_READ2_MSG_7")};
    typeTitle.text = Text("IDS_FILM1_MSG_3");
    mScanSheetKindPop.toolTip = Text("IDS_READ2_MSG_8");
    rezTitle.text = Text("IDS_READ1_MSG_28");
    mScanRezPop.toolTip = Text("IDS_READ2_MSG_3");
    mSharpnessCB.title = Text("IDS_READ1_MSG_38");
    mSharpnessCB.toolTip = Text("IDS_READ2_MSG_5");
    mPreviewScanCB.title = Text("IDS_SCAN_SETTING_MSG_3");
    mPreviewScanCB.toolTip = Text("IDS_READ2_MSG_6");
    sizeTitle.text = Text("IDS_READ1_MSG_8");
    mScanSizePop.toolTip = Text("IDS_READ2_MSG_2");
    mScanSizePop.add(Text("IDS_ONECLICK_DLG_MSG_36"), 0);
    mScanSizePop.selected = 0;
    mScanSizePop.enabled = false;
}

const platform::ModelDescription* mfpScanDlog_FILMDelegate::model() const
{
    return DialogServices().model ? DialogServices().model() : nullptr;
}

int mfpScanDlog_FILMDelegate::mStart(
    int scanType, ScanPref* scanPref, platform::OSType scanInfoSig, bool hasImage, int oneClickKind)
{
    if (!scanPref)
        return 0;
    mCalledOneClick = oneClickKind >= 0 && oneClickKind < core::kNumOneClickKinds;
    mOneClickKind = mCalledOneClick ? oneClickKind : -1;
    mMode = scanType;
    mHasImage = hasImage;
    mScanPrefNew = *scanPref;
    mScanPrefOld = mScanPrefNew;
    mScanInfoSig = scanInfoSig;

    const ListAnswer types = AskList(model(), ListKind::Types, scanType, scanInfoSig, 0, oneClickKind);
    if (!IsSheetTypeInRange(mScanPrefNew.sheetType) || (types.count > 0 && !types.contains(mScanPrefNew.sheetType))) {
        const int fallback = IsSheetTypeInRange(types.defaultValue) ? types.defaultValue : 0;
        mScanPrefNew.sheetType = fallback;
    }
    mScanSheetKindPop.clear();
    if (mFromPushScan) {
        mScanSheetKindPop.add(Text("IDS_ONECLICK_DLG_MSG_20"), 0);
        mScanSheetKindPop.add(Text("IDS_ONECLICK_DLG_MSG_18"), 1);
        mScanSheetKindPop.add(Text("IDS_ONECLICK_DLG_MSG_19"), 2);
        std::int32_t& filmType = currentInfo().filmType;
        if (filmType < 0 || filmType >= kNumFilmKinds)
            filmType = 0;
        mScanSheetKindPop.selected = filmType;
        mScanTypeStd = 0;
        mScanSheetKindPop.enabled = true;
    } else {
        mScanTypeStd = FillTypePopup(mScanSheetKindPop, types, mScanPrefNew.sheetType, filmTypeKey);
        mScanSheetKindPop.enabled = types.count > 1 && mScanSheetKindPop.count() > 1;
    }
    mResetBySheetType(mFromPushScan ? currentInfo().filmType : mScanPrefNew.sheetType, false, oneClickKind);

    const int code = runModal();
    int result = 0;
    if (code == 1) {
        *scanPref = mScanPrefNew;
        if (mScanInfoSig == platform::kContextBrowser && DialogServices().storeCurrentScanPref)
            DialogServices().storeCurrentScanPref(mMode, mScanPrefNew);
        result = 1;
    }
    mCalledOneClick = false;
    mOneClickKind = -1;
    mPictLimit = false;
    return result;
}

void mfpScanDlog_FILMDelegate::mResetBySheetType(int value, bool update, int oneClickKind)
{
    ScanPref pref = mScanPrefNew;
    if (mFromPushScan) {
        if (value < 0 || value >= kNumFilmKinds)
            return;
        pref.typeInfo[static_cast<std::size_t>(pref.sheetType)].filmType = value;
    } else {
        if (!IsSheetTypeInRange(value))
            return;
        pref.sheetType = value;
    }
    const int type = pref.sheetType;
    ScanTypeInfo& info = pref.typeInfo[static_cast<std::size_t>(type)];

    const ListAnswer rez =
        OfferedResolutions(AskList(model(), ListKind::Resolutions, mMode, mScanInfoSig, type, oneClickKind), mMode);
    info.numResolusions = rez.count;
    if (update && rez.count > 0)
        info.resolution = rez.defaultValue;
    if (rez.count >= 0) {
        mMakeRezPop(rez.items, rez.count, info.resolution, rez.defaultValue);
        mScanRezPop.enabled = mScanRezPop.count() > 1;
    } else {
        mScanRezPop.clear();
        mScanRezPop.enabled = false;
    }

    auto onOff = [&](ListKind kind, std::int32_t& count, std::uint8_t& value, int& std, CheckControl& box) {
        AskOnOff(model(), kind, mMode, mScanInfoSig, type, oneClickKind, update, count, value, std);
        if (count < 0) {
            box.on = false;
            box.enabled = false;
        } else {
            box.on = value != 0;
            box.enabled = count != 1;
        }
    };
    onOff(ListKind::Outline, info.numSharpness, info.sharpness, mScanSharpnessStd, mSharpnessCB);
    onOff(ListKind::Preview, info.numPreviews, info.preview, mScanPreviewStd, mPreviewScanCB);
    mScanPrefNew = pref;
    changed();
}

void mfpScanDlog_FILMDelegate::mMakeRezPop(const std::vector<int>& list, int count, int current, int defaultValue)
{
    (void)count;
    mCurrentRes = FillResolutionPopup(mScanRezPop, list, current, defaultValue, false);
    mScanRezStd = std::max(mScanRezPop.indexOf(defaultValue), 0);
}

void mfpScanDlog_FILMDelegate::mSaveCurrentSettingToPref(ScanPref* pref, int type)
{
    if (!pref || !IsSheetTypeInRange(type))
        return;
    ScanTypeInfo& info = pref->typeInfo[static_cast<std::size_t>(type)];
    info.resolution = mScanRezPop.selectedCode(info.resolution);
    info.sharpness = mSharpnessCB.on;
    info.preview = mPreviewScanCB.on;
}

void mfpScanDlog_FILMDelegate::mAct_TypePop(int index)
{
    if (index < 0 || index >= mScanSheetKindPop.count())
        return;
    const int code = mScanSheetKindPop.codes[static_cast<std::size_t>(index)];
    mScanSheetKindPop.selected = index;
    if (code == mScanPrefNew.sheetType && !mFromPushScan)
        return;
    mSaveCurrentSettingToPref(&mScanPrefNew, mScanPrefNew.sheetType);
    mResetBySheetType(code, false, mCalledOneClick ? mOneClickKind : -1);
    PushDocumentType(DialogScanner(), model(), mMode, mScanPrefNew.sheetType);
}

void mfpScanDlog_FILMDelegate::mAct_ResPop(int index)
{
    if (index < 0 || index >= mScanRezPop.count())
        return;
    if (mPictLimit && !FilmPictAllows(mScanRezPop.codes[static_cast<std::size_t>(index)])) {
        core::mfp_Alert_StdOkAlert_ResStr(1, QStringLiteral("IDS_ERROR13_MSG_2"), {}, window());
        mScanRezPop.selected = mCurrentRes;
        return;
    }
    mScanRezPop.selected = index;
    mCurrentRes = index;
}

void mfpScanDlog_FILMDelegate::ok()
{
    const int previous = mScanPrefNew.sheetType;
    if (mFromPushScan)
        currentInfo().filmType = mScanSheetKindPop.selectedCode(currentInfo().filmType);
    else
        mScanPrefNew.sheetType = mScanSheetKindPop.selectedCode(previous);
    if (IsSheetTypeInRange(previous)) {
        ScanTypeInfo& info = mScanPrefNew.typeInfo[static_cast<std::size_t>(previous)];
        info.resolution = mScanRezPop.selectedCode(info.resolution);
        info.sharpness = mSharpnessCB.on;
        info.preview = mPreviewScanCB.on;
    }
    ModifyScanObjData();
    mFromPushScan = false;
    endModal(1);
}

void mfpScanDlog_FILMDelegate::cancel()
{
    mFromPushScan = false;
    endModal(0);
}

void mfpScanDlog_FILMDelegate::mAct_ResetSetting()
{
    const ListAnswer types = AskList(model(), ListKind::Types, mMode, mScanInfoSig, 0, mOneClickKind);
    if (types.count <= 0 || types.items.empty())
        return;
    RestoreListedTypes(types, mScanSheetKindPop, [&](int c) { mResetBySheetType(c, true, mOneClickKind); });
}

void mfpScanDlog_FILMDelegate::ModifyScanObjData()
{
    if (!IsSheetTypeInRange(mScanPrefNew.sheetType))
        return;
    ScanDialogScanner& s = DialogScanner();
    PushDocumentType(s, model(), mMode, mScanPrefNew.sheetType);
    const ScanTypeInfo& info = currentInfo();
    PushPictureSettings(s, info);
    if (info.numPrevents >= 0) {
        s.SetCustomGamma(0);
        s.SetSTAD(info.prevent ? 2 : 3);
    }
    if (info.numShadows >= 0)
        s.SetCUBS(0);
}

} // namespace scanning
