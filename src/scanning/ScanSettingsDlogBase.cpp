/*
 * Carries the logic common to the scan-settings dialogs. beginRun copies the caller's record into
 * mScanPrefNew, the dialog fills its controls from the model's lists narrowed by the scanner's
 * capabilities, and the action methods then edit that copy. ok() stores the controls, pushes the
 * settings to the scanner and ends the run, after which finishRun copies the record back. Choices
 * that can be refused are tried and then undone, for which the mScan...PopCurrent members remember
 * the last accepted selection.
 */
#include "scanning/ScanSettingsDlogBase.h"

#include "core/alerts/Alerts.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/Titles.h"
#include "platform/foundation/StringTable.h"
#include "platform/setora/ModelDescription.h"
#include "scanning/DeviceNarrowing.h"
#include "scanning/ScanDialogServices.h"
#include "scanning/ScanPush.h"
#include "scanning/ScanRules.h"
#include "scanning/ScanSizeDlog.h"
#include "scanning/ScannerSeam.h"

#include <cmath>

namespace scanning {

using core::ScanPref;
using core::ScanTypeInfo;

QString Text(const char* key)
{
    return platform::LocalizedString(QLatin1String(key));
}

QString SizeItemTitle(int code, const platform::Rect& custom, std::uint8_t unit)
{
    return core::mfp_Util_MakeScanSizeTitle(code, custom, unit);
}

ScanSettingsDlogBase::ScanSettingsDlogBase(QObject* parent)
    : uikit::ModalDialog(parent)
{
}

// Derived dialogs call this first and then replace the texts that differ for them.
void ScanSettingsDlogBase::setCommonTexts()
{
    title.text = Text("IDS_READ1_MSG_1");
    mHeadInfo.text = Text("IDS_READ1_MSG_43");
    okTitle.text = Text("IDS_READ1_MSG_41");
    cancelTitle.text = Text("IDS_READ1_MSG_42");
    mReverseSetting = {Text("IDS_READ1_MSG_40"), true, Text("IDS_READ2_MSG_7")};
    typeTitle.text = Text("IDS_READ1_MSG_2");
    mScanSheetKindPop.toolTip = Text("IDS_READ2_MSG_1");
    sizeTitle.text = Text("IDS_READ1_MSG_8");
    mScanSizePop.toolTip = Text("IDS_READ2_MSG_2");
    rezTitle.text = Text("IDS_READ1_MSG_28");
    mScanRezPop.toolTip = Text("IDS_READ2_MSG_3");
    mMoareCB.title = Text("IDS_READ1_MSG_37");
    mMoareCB.toolTip = Text("IDS_READ2_MSG_4");
    mSharpnessCB.title = Text("IDS_READ1_MSG_38");
    mSharpnessCB.toolTip = Text("IDS_READ2_MSG_5");
    mPreviewScanCB.title = Text("IDS_SCAN_SETTING_MSG_3");
    mPreviewScanCB.toolTip = Text("IDS_READ2_MSG_6");
    mTiltCorrectCB.title = Text("IDS_READ1_MSG_380");
    mTiltCorrectCB.toolTip = Text("IDS_READ2_MSG_110");
    mDirectionDetectCB.title = Text("IDS_READ1_MSG_381");
    mDirectionDetectCB.toolTip = Text("IDS_READ2_MSG_111");
    mDetectLauguage_Title.text = Text("IDS_READ1_MSG_382");
    mDetectLauguage_Pop.toolTip = Text("IDS_READ2_MSG_12");
    mPreventShowThroughCB.title = Text("IDS_SCAN_SETTING_MSG_1");
    mPreventShowThroughCB.toolTip = Text("IDS_ORVEX_MSG_52");
    mRemoveShadowCB.title = Text("IDS_SCAN_SETTING_MSG_2");
    mRemoveShadowCB.toolTip = Text("IDS_ORVEX_MSG_53");
}

// Prepares a run and returns false, with nothing changed, for a null record. A one-click kind
// outside the known range is stored as -1, meaning no one-click call.
bool ScanSettingsDlogBase::beginRun(
    int scanType, ScanPref* scanPref, platform::OSType scanInfoSig, bool hasImage, int oneClickKind, bool customSize)
{
    if (!scanPref)
        return false;
    mCalledOneClick = oneClickKind >= 0 && oneClickKind < core::kNumOneClickKinds;
    mOneClickKind = mCalledOneClick ? oneClickKind : -1;
    mMode = scanType;
    mHasImage = hasImage;
    mScanPrefNew = *scanPref;
    if (customSize)
        fillCustomLimits(mScanPrefNew);
    // The comparison copy is taken after the custom limits are filled in, so that filling them
    // does not count as a change by the user in finishRun.
    mScanPrefOld = mScanPrefNew;
    mScanInfoSig = scanInfoSig;
    return true;
}

platform::OSType ScanSettingsDlogBase::listSig() const
{
    return mHiSpeedNetwork ? platform::kContextHighSpeed : mScanInfoSig;
}

// Null when no model service is installed, so callers must be able to pass a null model on.
const platform::ModelDescription* ScanSettingsDlogBase::model() const
{
    return DialogServices().model ? DialogServices().model() : nullptr;
}

ScanDialogScanner& ScanSettingsDlogBase::scanner() const
{
    return DialogScanner();
}

// Asks the model for its sizes and drops those the scanner cannot do. The count stays the model's
// own, so it can be larger than the number of items left.
ListAnswer ScanSettingsDlogBase::askSizes(ListKind kind, int type, int oneClickKind) const
{
    ListAnswer answer = AskList(model(), kind, mMode, mScanInfoSig, type, oneClickKind);
    if (answer.count > 0) {
        answer.items = NarrowSizes(answer.items, mMode, scanner().capabilities(mMode));
        // Narrowing may remove the default. With sizes 1, 2, 3 and default 3 cut down to 1 and 2,
        // the default becomes 1.
        if (!answer.contains(answer.defaultValue) && !answer.items.empty())
            answer.defaultValue = answer.items.front();
    }
    return answer;
}

ListAnswer ScanSettingsDlogBase::askResolutions(platform::OSType sig, int type, int oneClickKind) const
{
    return OfferedResolutions(AskList(model(), ListKind::Resolutions, mMode, sig, type, oneClickKind), mMode);
}

ListAnswer ScanSettingsDlogBase::listedTypes() const
{
    return AskList(model(), ListKind::Types, mMode, mScanInfoSig, 0, mOneClickKind);
}

void ScanSettingsDlogBase::askOnOff(ListKind kind, platform::OSType sig, int type, int oneClickKind, bool update,
    std::int32_t& count, std::uint8_t& value, int& defaultValue) const
{
    AskOnOff(model(), kind, mMode, sig, type, oneClickKind, update, count, value, defaultValue);
}

// Refreshes the resolution count and pop-up of one type. With update set, the record takes the
// model's default; otherwise its value is kept, even if the pop-up has to show another one. A
// negative count empties and disables the pop-up.
void ScanSettingsDlogBase::resetResolutions(
    ScanTypeInfo& info, platform::OSType sig, int type, int oneClickKind, bool update)
{
    const ListAnswer rez = askResolutions(sig, type, oneClickKind);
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
}

// A count of 1 means that the setting is fixed, so the box is disabled. With value 0 and default
// 1, such a box is ticked if fixedShowsDefault is set and unticked if not.
void ScanSettingsDlogBase::setOnOff(
    uikit::CheckControl& box, int count, std::uint8_t value, int defaultValue, bool shown, bool fixedShowsDefault)
{
    if (!shown) {
        box.on = false;
        box.enabled = false;
        return;
    }
    box.on = (count == 1 && fixedShowsDefault) ? defaultValue != 0 : value != 0;
    box.enabled = count != 1;
}

// Fills the language list for the system region: two entries for Japan, nine elsewhere. Titles and
// region codes are paired by index, so the key tables must keep the order that
// mfp_Util_GetRegionCodeFromRegCodeIndex uses.
void ScanSettingsDlogBase::fillLanguagePop(ScanTypeInfo& info, bool update)
{
    static const char* const kJapanKeys[] = {"IDS_READ1_MSG_383", "IDS_READ1_MSG_384"};
    static const char* const kOtherKeys[] = {"IDS_READ1_MSG_384", "IDS_READ1_MSG_385", "IDS_READ1_MSG_386",
        "IDS_READ1_MSG_387", "IDS_READ1_MSG_388", "IDS_READ1_MSG_389", "IDS_READ1_MSG_390", "IDS_READ1_MSG_391",
        "IDS_READ1_MSG_392"};
    const int system = DialogServices().systemRegion ? DialogServices().systemRegion() : 0;
    mDetectLauguage_Pop.clear();
    if (system == platform::kRegionJapan) {
        for (int i = 0; i < 2; ++i)
            mDetectLauguage_Pop.add(Text(kJapanKeys[i]), core::mfp_Util_GetRegionCodeFromRegCodeIndex(i, system));
    } else {
        for (int i = 0; i < 9; ++i)
            mDetectLauguage_Pop.add(Text(kOtherKeys[i]), core::mfp_Util_GetRegionCodeFromRegCodeIndex(i, system));
    }
    if (update)
        info.regCode = system;
    const int index = core::mfp_Util_GetRegCodeIndexFromRegionCode(info.regCode, system);
    // A stored region that has no entry in this list shows the first language.
    mDetectLauguage_Pop.selected = index >= 0 && index < mDetectLauguage_Pop.count() ? index : 0;
}

int ScanSettingsDlogBase::languageRegion() const
{
    const int system = DialogServices().systemRegion ? DialogServices().systemRegion() : 0;
    // With no selection, the index is raised to 0 and the first language counts.
    return core::mfp_Util_GetRegionCodeFromRegCodeIndex(std::max(mDetectLauguage_Pop.selected, 0), system);
}

// Sizes without a title are left out. If the current or default code is not offered, its index is
// negative, so callers must not use defaultIndex unchecked.
void ScanSettingsDlogBase::fillSizePop(const std::vector<int>& list, int count, int current, int defaultValue,
    const platform::Rect& custom, std::uint8_t unit, int& defaultIndex)
{
    (void)count;
    mScanSizePop.clear();
    for (int code : list) {
        const QString itemTitle = SizeItemTitle(code, custom, unit);
        if (!itemTitle.isNull())
            mScanSizePop.add(itemTitle, code);
    }
    mScanSizePop.selected = mScanSizePop.indexOf(current);
    mScanSizePopCurrent = mScanSizePop.selected;
    defaultIndex = mScanSizePop.indexOf(defaultValue);
}

// Fills the pop-up and returns the selected index, or a negative one if it stays empty. With 100,
// 200, 300 and 600 on the high-speed connection, current 200 and default 300, just 300 and 600
// remain; 200 is not found, so 300 at index 0 is selected.
int FillResolutionPopup(
    uikit::PopupState& popup, const std::vector<int>& list, int current, int defaultValue, bool highSpeed)
{
    popup.clear();
    for (int dpi : list) {
        // The high-speed connection scans only at the resolutions it was made for.
        if (highSpeed && (dpi == 100 || dpi == 200 || dpi == 400))
            continue;
        popup.add(core::mfp_Util_MakeResolutionTitle(dpi), dpi);
    }
    int index = popup.indexOf(current);
    if (index < 0) // a value the pop-up does not offer: show the default instead
        index = popup.indexOf(defaultValue);
    if (index < 0 && popup.count() > 0)
        index = 0;
    popup.selected = index;
    return index;
}

// Returns the default's position in the pop-up, not in the model's list; the two differ once an
// untitled code has been skipped.
int FillTypePopup(uikit::PopupState& popup, const ListAnswer& types, int current, const char* (*titleKey)(int))
{
    popup.clear();
    for (int code : types.items) {
        // A code without a title gets no item (and no table entry, so that the table stays aligned).
        if (const char* key = titleKey(code))
            popup.add(Text(key), code);
    }
    popup.selected = popup.indexOf(current);
    return popup.indexOf(types.defaultValue);
}

// Resets each listed type by rebuilding it, with the default type last so that the dialog ends up
// showing it. For types 0, 1, 2 and default 1 the order is 0, 2, 1.
void RestoreListedTypes(const ListAnswer& types, uikit::PopupState& popup, const std::function<void(int)>& rebuild)
{
    for (int code : types.items) {
        if (code != types.defaultValue)
            rebuild(code);
    }
    popup.selected = popup.indexOf(types.defaultValue);
    rebuild(types.defaultValue);
}

ListAnswer OfferedResolutions(ListAnswer answer, int scanType)
{
    if (answer.count > 0) {
        answer.items = NarrowResolutions(answer.items, DialogScanner().capabilities(scanType));
        if (!answer.contains(answer.defaultValue) && !answer.items.empty())
            answer.defaultValue = answer.items.front();
    }
    return answer;
}

void ScanSettingsDlogBase::mMakeRezPop(const std::vector<int>& list, int count, int current, int defaultValue)
{
    (void)count;
    mScanResPopCurrent = FillResolutionPopup(mScanRezPop, list, current, defaultValue, mHiSpeedNetwork);
    // Unlike the selection, the default's index is never negative here; a default that is not
    // offered counts as index 0.
    mScanRezStd = std::max(mScanRezPop.indexOf(defaultValue), 0);
}

// Makes sure that the working record has a usable type before it is used as an index. A valid type
// is kept if it is listed or if there is no list. Otherwise the default, the first item and
// finally 0 are tried: type 12 with default -1 and items 6, 7 becomes 6.
void ScanSettingsDlogBase::checkHandedType(const ListAnswer& types)
{
    if (IsSheetTypeInRange(mScanPrefNew.sheetType) && (types.count <= 0 || types.contains(mScanPrefNew.sheetType)))
        return;
    int type = types.defaultValue;
    if (!IsSheetTypeInRange(type))
        type = types.items.empty() ? 0 : types.items.front();
    mScanPrefNew.sheetType = IsSheetTypeInRange(type) ? type : 0;
}

void ScanSettingsDlogBase::fillCustomLimits(ScanPref& pref) const
{
    float minW = 0, minH = 0, maxW = 0, maxH = 0;
    bool asked = false;
    for (ScanTypeInfo& info : pref.typeInfo) {
        if (info.customScanSize_MaxWidth > 0 && info.customScanSize_MaxHeight > 0)
            continue;
        // The scanner is asked once at most, and not at all if all types have limits already. If
        // it fails, the remaining types keep what they have.
        if (!asked) {
            if (scanner().GetCustomMaxMinimum(mMode, &minW, &minH, &maxW, &maxH) != platform::noErr)
                return;
            asked = true;
        }
        info.customScanSize_MiniWidth = minW;
        info.customScanSize_MiniHeight = minH;
        info.customScanSize_MaxWidth = maxW;
        info.customScanSize_MaxHeight = maxH;
    }
}

void ScanSettingsDlogBase::mGetCustomScanSize(platform::Rect& rect) const
{
    if (IsSheetTypeInRange(mScanPrefNew.sheetType))
        rect = mScanPrefNew.typeInfo[static_cast<std::size_t>(mScanPrefNew.sheetType)].sheetSizeCustom;
}

// Returns whether the scan may go ahead with page correction on. It reads the live boxes and the
// working record, so callers must put the trial value in place before calling and undo it when the
// answer is false.
bool ScanSettingsDlogBase::mCheckScanImageSizeForCorrection(platform::Rect rect)
{
    if (!mTiltCorrectCB.on && !mDirectionDetectCB.on)
        return true;
    const ScanTypeInfo& info = currentInfo();
    float bytes = 0;
    const platform::OSErr err =
        scanner().GetScanImageFileSize(mScanPrefNew.sheetType, correctionSizeCode(), info.resolution, rect, &bytes);
    // A failed estimate counts as permission. An image of exactly 52428800 bytes passes without a
    // question; anything above it asks.
    if (err != platform::noErr || !NeedsCorrectionConsent(bytes))
        return true;
    return core::mfp_Alert_StdOkCancelAlert_ResStr(2, QStringLiteral("IDS_ERROR20_MSG_1"), {}, window()) == 1;
}

bool ScanSettingsDlogBase::resolutionAllowed(int dpi)
{
    if (!mPictLimit || PictAllows(correctionSizeCode(), dpi))
        return true;
    core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR13_MSG_2"), {}, window());
    return false;
}

void ScanSettingsDlogBase::mAct_ResPop(int index)
{
    if (index < 0 || index >= mScanRezPop.count())
        return;
    ScanTypeInfo& info = currentInfo();
    const int chosen = mScanRezPop.code(index);
    // The picture-file limit is tested before the record is touched, so only the pop-up needs to
    // be put back.
    if (!resolutionAllowed(chosen)) {
        mScanRezPop.selected = mScanResPopCurrent;
        return;
    }
    const int old = info.resolution;
    // The new resolution goes into the record first because the size estimate reads it from there.
    info.resolution = chosen;
    mScanRezPop.selected = index;
    if (mCheckScanImageSizeForCorrection(info.sheetSizeCustom)) {
        mScanResPopCurrent = index;
    } else {
        info.resolution = old;
        mScanRezPop.selected = mScanResPopCurrent;
    }
}

// Asks only after a click that makes tilt the sole active correction; if text direction is already
// on, no new question comes up. Refusing unticks the box.
void ScanSettingsDlogBase::mAct_TiltCorrect(bool fromButton)
{
    if (fromButton && mTiltCorrectCB.on && !mDirectionDetectCB.on &&
        !mCheckScanImageSizeForCorrection(currentInfo().sheetSizeCustom))
        mTiltCorrectCB.on = false;
}

void ScanSettingsDlogBase::mAct_DirectionDetect(bool fromButton)
{
    if (fromButton && mDirectionDetectCB.on && !mTiltCorrectCB.on &&
        !mCheckScanImageSizeForCorrection(currentInfo().sheetSizeCustom)) {
        mDirectionDetectCB.on = false;
        // After a refusal the language controls keep the state they had before the click.
        return;
    }
    mDetectLauguage_Pop.enabled = mDirectionDetectCB.on;
    mDetectLauguage_Title.enabledLook = mDirectionDetectCB.on;
}

void ScanSettingsDlogBase::mShowDirectionDetectionView(bool show)
{
    middleBandShown = show;
    changed();
}

bool ScanSettingsDlogBase::runCustomSize(ScanTypeInfo& info)
{
    // A missing shared size dialog is treated like Cancel.
    auto* sizeDialog = qobject_cast<mfpScanSizeDlogDelegate*>(core::gMFPGlobal.sharedScanSizeDlog);
    if (!sizeDialog)
        return false;
    // The size dialog checks its rectangle against this dialog's corrections.
    sizeDialog->setCorrectionCheck([this](platform::Rect rect) { return mCheckScanImageSizeForCorrection(rect); });
    const int answer = sizeDialog->mStartDlogR(window(), info.customScanSize_filler, &info.sheetSizeCustom,
        info.customScanSize_MaxWidth, info.customScanSize_MaxHeight, info.customScanSize_MiniWidth,
        info.customScanSize_MiniHeight);
    // The check captures this dialog, so it is removed before others can use the shared size
    // dialog.
    sizeDialog->setCorrectionCheck({});
    if (answer != 1)
        return false;
    sizeDialog->mGetScanSize(info.sheetSizeCustom);
    info.customScanSize_filler = sizeDialog->mGetScanSizeIsInch() ? 1 : 0;
    return true;
}

bool ScanSettingsDlogBase::chooseCustomSize(int index)
{
    ScanTypeInfo& info = currentInfo();
    const int old = info.sheetSize;
    // The record carries the custom code while the size dialog runs; if that is cancelled, the old
    // code and the pop-up selection return.
    info.sheetSize = kSizeCustom;
    if (!runCustomSize(info)) {
        info.sheetSize = old;
        mScanSizePop.selected = mScanSizePopCurrent;
        return false;
    }
    // The entry's title contains the measurements, so it is rebuilt from the new rectangle and
    // unit.
    mScanSizePop.items[static_cast<std::size_t>(index)].title =
        SizeItemTitle(kSizeCustom, info.sheetSizeCustom, static_cast<std::uint8_t>(info.customScanSize_filler));
    return true;
}

bool ScanSettingsDlogBase::pictureSizeAllowed(int sizeCode)
{
    if (!mPictLimit || PictAllows(sizeCode, currentInfo().resolution))
        return true;
    core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR13_MSG_2"), {}, window());
    mScanSizePop.selected = mScanSizePopCurrent;
    return false;
}

// Returns true only when the size was accepted, so a caller can tell whether to continue with
// dependent settings. Refusal by the picture limit, the size dialog or the consent question leaves
// the earlier size selected.
bool ScanSettingsDlogBase::takeSize(int index)
{
    if (index < 0 || index >= mScanSizePop.count())
        return false;
    ScanTypeInfo& info = currentInfo();
    const int code = mScanSizePop.code(index);
    if (!pictureSizeAllowed(code))
        return false;
    mScanSizePop.selected = index;
    if (code == kSizeCustom) {
        if (!chooseCustomSize(index))
            return false;
    } else {
        // The field comes from a virtual method because a dialog can keep the shown size
        // elsewhere, as the feeder does for automatic duplex. The code is written before the check
        // and taken back on refusal.
        std::int32_t& field = shownSizeField(info);
        const int old = field;
        field = code;
        if (!mCheckScanImageSizeForCorrection(info.sheetSizeCustom)) {
            field = old;
            mScanSizePop.selected = mScanSizePopCurrent;
            return false;
        }
    }
    mScanSizePopCurrent = index;
    return true;
}

void ScanSettingsDlogBase::mAct_SizePop(int index)
{
    takeSize(index);
}

void ScanSettingsDlogBase::mAct_TypePop(int index)
{
    if (index < 0 || index >= mScanSheetKindPop.count())
        return;
    const int code = mScanSheetKindPop.code(index);
    mScanSheetKindPop.selected = index;
    if (showsTypeCode(code))
        return;
    // The controls still belong to the old type, and sheetType still names it. Saving must
    // therefore come before the rebuild, which refills the controls and would lose the edits.
    // Passing false then keeps the new type's stored values.
    mSaveCurrentSettingToPref(&mScanPrefNew, mScanPrefNew.sheetType);
    rebuildForType(code, false);
    pushDocumentType();
}

// Puts defaults into the working record only, so a following Cancel still leaves the caller's
// record as it was. Without listed types nothing happens.
void ScanSettingsDlogBase::mAct_ResetSetting()
{
    const ListAnswer types = listedTypes();
    if (types.count <= 0 || types.items.empty())
        return;
    if (restoresShownTypeOnly()) {
        rebuildForType(mScanPrefNew.sheetType, true);
        return;
    }
    RestoreListedTypes(types, mScanSheetKindPop, [&](int code) { rebuildForType(code, true); });
}

void ScanSettingsDlogBase::takeChosenType()
{
    mScanPrefNew.sheetType = mScanSheetKindPop.selectedCode(mScanPrefNew.sheetType);
}

void ScanSettingsDlogBase::takeLanguage()
{
    // False means no click, so this refreshes the language controls without asking for consent.
    mAct_DirectionDetect(false);
    if (IsSheetTypeInRange(mScanPrefNew.sheetType))
        currentInfo().regCode = languageRegion();
}

void ScanSettingsDlogBase::ok()
{
    // The controls describe the type shown until now, so they are stored under that type even if
    // takeChosenType changes sheetType.
    const int previous = mScanPrefNew.sheetType;
    takeChosenType();
    if (IsSheetTypeInRange(previous))
        storeOnOk(mScanPrefNew.typeInfo[static_cast<std::size_t>(previous)]);
    takeLanguage();
    // Runs after all values are stored, because it sends the working record to the scanner.
    ModifyScanObjData();
    endRun(1);
}

void ScanSettingsDlogBase::cancel()
{
    endRun(0);
}

// Without withPreview the record's preview value stays as it is.
void ScanSettingsDlogBase::storeBoxes(ScanTypeInfo& info, bool withPreview) const
{
    info.moire = mMoareCB.on;
    info.sharpness = mSharpnessCB.on;
    if (withPreview)
        info.preview = mPreviewScanCB.on;
    info.directionDetection = mDirectionDetectCB.on;
    info.tiltCorrection = mTiltCorrectCB.on;
    info.shadow = mRemoveShadowCB.on;
    info.prevent = mPreventShowThroughCB.on;
}

void ScanSettingsDlogBase::pushDocumentType()
{
    PushDocumentType(scanner(), model(), mMode, mScanPrefNew.sheetType);
}

// Copies the working record back and returns 1 on OK. With compare set, an unchanged record
// returns 0 just like Cancel, and nothing is written.
int ScanSettingsDlogBase::finishRun(int code, ScanPref* callerPref, bool compare)
{
    if (code != 1 || !callerPref)
        return 0;
    if (compare && mScanPrefNew == mScanPrefOld)
        return 0;
    *callerPref = mScanPrefNew;
    // Only a run in the browser context also updates the stored current settings.
    if (mScanInfoSig == platform::kContextBrowser && DialogServices().storeCurrentScanPref)
        DialogServices().storeCurrentScanPref(mMode, mScanPrefNew);
    return 1;
}

} // namespace scanning
