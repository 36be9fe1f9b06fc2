/*
 * Drives the film settings dialog on top of the shared base: mStart fills the controls from a
 * working copy of the caller's record, runs modally and copies the result back on OK. The type
 * pop-up has two meanings. Normally it selects the document type; in device-button mode, which
 * must be set before mStart, it selects the film kind inside a fixed document type. The overrides
 * of the base hooks keep that difference out of the shared action code.
 */
#include "scanning/ScanDlogFILM.h"

#include "core/alerts/Alerts.h"
#include "core/settings/MFPGlobal.h"
#include "scanning/ModelLists.h"
#include "scanning/ScanPush.h"
#include "scanning/ScanRules.h"
#include "scanning/ScannerSeam.h"

namespace scanning {

using core::ScanPref;
using core::ScanTypeInfo;

namespace {

// Codes 0 to 4 have a title; others give null, which makes FillTypePopup leave them out of the
// pop-up.
const char* filmTypeKey(int code)
{
    static const char* const keys[] = {
        "IDS_FILM1_MSG_4", "IDS_FILM1_MSG_5", "IDS_FILM1_MSG_51", "IDS_FILM1_MSG_50", "IDS_FILM1_MSG_52"};
    return code >= 0 && code <= 4 ? keys[code] : nullptr;
}

constexpr int kNumFilmKinds = 3;

} // namespace

mfpScanDlog_FILMDelegate::mfpScanDlog_FILMDelegate(QObject* parent)
    : ScanSettingsDlogBase(parent)
{
    registerIn(core::gMFPGlobal.sharedScanDlogFILM);
    setCommonTexts();
    // These two replace film-neutral texts that setCommonTexts has just set, so they must come
    // after it.
    typeTitle.text = Text("IDS_FILM1_MSG_3");
    mScanSheetKindPop.toolTip = Text("IDS_READ2_MSG_8");
    mScanSizePop.add(Text("IDS_ONECLICK_DLG_MSG_36"), 0);
    mScanSizePop.selected = 0;
    mScanSizePop.enabled = false;
}

int mfpScanDlog_FILMDelegate::mStart(
    int scanType, ScanPref* scanPref, platform::OSType scanInfoSig, bool hasImage, int oneClickKind)
{
    if (!beginRun(scanType, scanPref, scanInfoSig, hasImage, oneClickKind, false))
        return 0;
    // The handed type is checked before anything indexes typeInfo with it, since the calls below
    // rely on a valid sheetType.
    const ListAnswer types = listedTypes();
    checkHandedType(types);
    mScanSheetKindPop.clear();
    if (mFromPushScan) {
        mScanSheetKindPop.add(Text("IDS_ONECLICK_DLG_MSG_20"), 0);
        mScanSheetKindPop.add(Text("IDS_ONECLICK_DLG_MSG_18"), 1);
        mScanSheetKindPop.add(Text("IDS_ONECLICK_DLG_MSG_19"), 2);
        std::int32_t& filmType = currentInfo().filmType;
        // A kind outside 0 to 2 becomes 0 in the working copy, so a stored 3 shows the first
        // entry.
        if (filmType < 0 || filmType >= kNumFilmKinds)
            filmType = 0;
        mScanSheetKindPop.selected = filmType;
        mScanTypeStd = 0;
        mScanSheetKindPop.enabled = true;
    } else {
        mScanTypeStd = FillTypePopup(mScanSheetKindPop, types, mScanPrefNew.sheetType, filmTypeKey);
        // Listed codes without a title get no item, so both counts must exceed one before there is
        // a real choice.
        mScanSheetKindPop.enabled = types.count > 1 && mScanSheetKindPop.count() > 1;
    }
    mResetBySheetType(mFromPushScan ? currentInfo().filmType : mScanPrefNew.sheetType, false, mOneClickKind);

    // endRun has already cleared the device-button flag here. Passing false skips the comparison,
    // so OK reports 1 even when nothing was changed.
    const int result = finishRun(runModal(), scanPref, false);
    mCalledOneClick = false;
    mOneClickKind = -1;
    mPictLimit = false;
    return result;
}

// Rebuilds the controls for a film kind or a document type, depending on the mode. The work is
// done on a copy that replaces mScanPrefNew at the end; an out-of-range value returns early and
// leaves both record and controls alone.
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

    resetResolutions(info, mScanInfoSig, type, oneClickKind, update);
    askOnOff(ListKind::Outline, mScanInfoSig, type, oneClickKind, update, info.numSharpness, info.sharpness,
        mScanSharpnessStd);
    // A negative count means the model does not list the setting, so the box is cleared and
    // disabled. With a count of 1 the box is disabled but still shows the record's value, not the
    // default.
    setOnOff(mSharpnessCB, info.numSharpness, info.sharpness, mScanSharpnessStd, info.numSharpness >= 0, false);
    askOnOff(
        ListKind::Preview, mScanInfoSig, type, oneClickKind, update, info.numPreviews, info.preview, mScanPreviewStd);
    setOnOff(mPreviewScanCB, info.numPreviews, info.preview, mScanPreviewStd, info.numPreviews >= 0, false);
    mScanPrefNew = pref;
    changed();
}

void mfpScanDlog_FILMDelegate::mSaveCurrentSettingToPref(ScanPref* pref, int type)
{
    if (!pref || !IsSheetTypeInRange(type))
        return;
    storeOnOk(pref->typeInfo[static_cast<std::size_t>(type)]);
}

// The kind pop-up of device-button mode rebuilds on every choice.
bool mfpScanDlog_FILMDelegate::showsTypeCode(int code) const
{
    return !mFromPushScan && ScanSettingsDlogBase::showsTypeCode(code);
}

void mfpScanDlog_FILMDelegate::rebuildForType(int code, bool update)
{
    // Hands on the one-click kind of the current run, so a type change or a reset asks for the
    // same lists as mStart did.
    mResetBySheetType(code, update, mOneClickKind);
}

// In device-button mode the pop-up codes are film kinds, so they go to filmType and sheetType
// stays as it was.
void mfpScanDlog_FILMDelegate::takeChosenType()
{
    if (mFromPushScan)
        currentInfo().filmType = mScanSheetKindPop.selectedCode(currentInfo().filmType);
    else
        ScanSettingsDlogBase::takeChosenType();
}

void mfpScanDlog_FILMDelegate::storeOnOk(ScanTypeInfo& shown)
{
    shown.resolution = mScanRezPop.selectedCode(shown.resolution);
    shown.sharpness = mSharpnessCB.on;
    shown.preview = mPreviewScanCB.on;
}

void mfpScanDlog_FILMDelegate::endRun(int code)
{
    // Both OK and Cancel end here, so device-button mode lasts for one run. ok() has read the
    // pop-up by now, while the flag still counted.
    mFromPushScan = false;
    ScanSettingsDlogBase::endRun(code);
}

bool mfpScanDlog_FILMDelegate::resolutionAllowed(int dpi)
{
    // For film the limit depends on the resolution alone: with mPictLimit set, 4799 passes and
    // 4800 is refused with an alert.
    if (!mPictLimit || FilmPictAllows(dpi))
        return true;
    core::mfp_Alert_StdOkAlert_ResStr(1, QStringLiteral("IDS_ERROR13_MSG_2"), {}, window());
    return false;
}

void mfpScanDlog_FILMDelegate::ModifyScanObjData()
{
    if (!IsSheetTypeInRange(mScanPrefNew.sheetType))
        return;
    // ok() calls this after the controls are stored, so the record is up to date. Settings with a
    // negative count are not sent.
    pushDocumentType();
    ScanDialogScanner& s = scanner();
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
