#pragma once

#include "core/settings/ScanRecords.h"
#include "platform/classic/FourCharCode.h"
#include "platform/classic/Rect.h"
#include "scanning/ModelLists.h"
#include "uikit/ModalDialog.h"
#include "uikit/PanelControls.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace platform {
class ModelDescription;
} // namespace platform

namespace scanning {

class ScanDialogScanner;

// What the flatbed, feeder and film settings dialogs share: a working copy of
// one scan-setting record, the pop-ups and check boxes filled from the model
// database, the type, size and resolution handlers, OK, Cancel and restoring
// the defaults, the page-correction size check, the language menu of
// text-direction detection and the custom size. A dialog adds what its
// scanner kind has of its own through the hooks below.
class ScanSettingsDlogBase : public uikit::ModalDialog {
public:
    explicit ScanSettingsDlogBase(QObject* parent = nullptr);

    // Presets for the next run.
    void mSetPictLimit(bool limit) { mPictLimit = limit; }
    void mSetHiSpeed(bool highSpeed) { mHiSpeedNetwork = highSpeed; }

    void mGetCustomScanSize(platform::Rect& rect) const;
    virtual bool mCheckScanImageSizeForCorrection(platform::Rect rect);
    virtual void mShowDirectionDetectionView(bool show);
    virtual void ModifyScanObjData() = 0;

    // The type that was shown takes the controls, the chosen type becomes the
    // record's, the scanner gets the settings and the dialog ends with 1.
    virtual void ok();
    virtual void cancel();
    // Every listed type back to the model's defaults, the default type shown last.
    virtual void mAct_ResetSetting();
    // Another type keeps the shown one's controls and shows its own.
    virtual void mAct_TypePop(int index);
    virtual void mAct_SizePop(int index);
    virtual void mAct_ResPop(int index);
    // `fromButton`: the user clicked the box (its state is already the new one).
    virtual void mAct_TiltCorrect(bool fromButton);
    virtual void mAct_DirectionDetect(bool fromButton);
    virtual void mMakeRezPop(const std::vector<int>& list, int count, int current, int defaultValue);
    // Writes the shown controls into the record's settings of `type`.
    virtual void mSaveCurrentSettingToPref(core::ScanPref* pref, int type) = 0;

    const core::ScanPref& workingCopy() const { return mScanPrefNew; }

    // The controls.
    uikit::TextControl title;
    uikit::TextControl mHeadInfo;
    uikit::TextControl okTitle, cancelTitle;
    uikit::TextControl mReverseSetting;
    uikit::TextControl typeTitle, sizeTitle, rezTitle;
    uikit::PopupState mScanSheetKindPop, mScanSizePop, mScanRezPop;
    uikit::CheckControl mMoareCB, mSharpnessCB, mPreviewScanCB;
    uikit::CheckControl mTiltCorrectCB, mDirectionDetectCB;
    uikit::TextControl mDetectLauguage_Title;
    uikit::PopupState mDetectLauguage_Pop;
    uikit::CheckControl mRemoveShadowCB, mPreventShowThroughCB;
    bool middleBandShown = true; // the text-direction band is in the panel

protected:
    core::ScanTypeInfo& currentInfo()
    {
        return mScanPrefNew.typeInfo[static_cast<std::size_t>(mScanPrefNew.sheetType)];
    }
    // Takes a working copy of the caller's record for one run (with the
    // custom-size limits filled in for `customSize`); false without a record.
    bool beginRun(int scanType, core::ScanPref* scanPref, platform::OSType scanInfoSig, bool hasImage, int oneClickKind,
        bool customSize);
    platform::OSType listSig() const;
    const platform::ModelDescription* model() const;
    ScanDialogScanner& scanner() const;

    // The database's list narrowed to what the device offers.
    ListAnswer askSizes(ListKind kind, int type, int oneClickKind) const;
    ListAnswer askResolutions(platform::OSType sig, int type, int oneClickKind) const;
    // The types the type pop-up lists (restoring the defaults walks them).
    virtual ListAnswer listedTypes() const;
    // Restoring the defaults rebuilds only the shown type (the type is fixed by the caller).
    virtual bool restoresShownTypeOnly() const { return false; }
    // The type pop-up's code is the one shown (choosing it again changes nothing).
    virtual bool showsTypeCode(int code) const { return code == mScanPrefNew.sheetType; }
    // Rebuilds the controls for a type code of the type pop-up.
    virtual void rebuildForType(int code, bool update) = 0;
    // Writes the controls into the type that was shown, when OK is pressed.
    virtual void storeOnOk(core::ScanTypeInfo& shown) = 0;
    // OK takes the type pop-up's choice as the record's type.
    virtual void takeChosenType();
    // OK takes the language of text-direction detection into the chosen type.
    virtual void takeLanguage();
    // Ends the panel; a dialog forgets here what held for this run only.
    virtual void endRun(int code) { endModal(code); }
    // The size field the size pop-up shows and sets.
    virtual std::int32_t& shownSizeField(core::ScanTypeInfo& info) { return info.sheetSize; }
    // Under the picture-file limit a refused resolution shows the message; false then.
    virtual bool resolutionAllowed(int dpi);
    // The size pop-up's choice, checked and taken (the custom size asks its
    // rectangle first); false when the previous size stays.
    bool takeSize(int index);
    // Refills the resolution pop-up from the model's list for `type`; with
    // `update` the record takes the default.
    void resetResolutions(core::ScanTypeInfo& info, platform::OSType sig, int type, int oneClickKind, bool update);
    // Asks an on/off setting of `type` from the model database.
    void askOnOff(ListKind kind, platform::OSType sig, int type, int oneClickKind, bool update, std::int32_t& count,
        std::uint8_t& value, int& defaultValue) const;

    // A shown box shows the record's value (the default for a fixed list),
    // can be changed unless the list is fixed; a box not shown is off and disabled.
    static void setOnOff(
        uikit::CheckControl& box, int count, std::uint8_t value, int defaultValue, bool shown, bool fixedShowsDefault);
    void fillLanguagePop(core::ScanTypeInfo& info, bool update);
    int languageRegion() const;
    void fillSizePop(const std::vector<int>& list, int count, int current, int defaultValue,
        const platform::Rect& custom, std::uint8_t unit, int& defaultIndex);
    // A type code out of range or not listed becomes the listed default.
    void checkHandedType(const ListAnswer& types);
    // The custom-size limits of records made before the scanner was open are 0: fill them.
    void fillCustomLimits(core::ScanPref& pref) const;
    // Runs the custom-size dialog for the current type; true on OK.
    bool runCustomSize(core::ScanTypeInfo& info);
    // The size pop-up's custom item was chosen: the custom-size dialog sets
    // the rectangle and retitles the item; on Cancel the previous size comes
    // back. True when the size was taken.
    bool chooseCustomSize(int index);
    // Under the picture-file limit a refused size shows the message and the
    // previous size is selected again; false then.
    bool pictureSizeAllowed(int sizeCode);
    // Writes the check boxes into a type's settings (the preview box only with `withPreview`).
    void storeBoxes(core::ScanTypeInfo& info, bool withPreview) const;
    // The size the correction check estimates with.
    int correctionSizeCode() { return shownSizeField(currentInfo()); }
    // Sends the data-source name, scan type and document type.
    void pushDocumentType();
    // The result rule: 1 only when OK changed the record, which is then overwritten.
    int finishRun(int code, core::ScanPref* callerPref, bool compare);
    void setCommonTexts();

    int mMode = 0;
    core::ScanPref mScanPrefNew {};
    core::ScanPref mScanPrefOld {};
    int mScanTypeStd = 0, mScanSizeStd = 0, mScanRezStd = 0;
    int mScanMoireStd = 0, mScanSharpnessStd = 0, mScanPreviewStd = 0;
    int mScanDirectionDetectionStd = 0, mScanTiltCorrectionStd = 0;
    int mScanShadowStd = 0, mScanPreventShowStd = 0;
    int mScanSizePopCurrent = 0, mScanResPopCurrent = 0;
    bool mHasImage = false;
    platform::OSType mScanInfoSig = 0;
    bool mPictLimit = false;
    bool mHiSpeedNetwork = false;
    // Opened for a one-click task of this kind (-1: the scan settings of a mode).
    bool mCalledOneClick = false;
    int mOneClickKind = -1;
};

// Fills a resolution pop-up (leaving out 100, 200 and 400 dpi with
// `highSpeed`) and selects the current resolution, else the default, else
// the first item; answers the selected index.
int FillResolutionPopup(
    uikit::PopupState& popup, const std::vector<int>& list, int current, int defaultValue, bool highSpeed);
// The database's resolutions narrowed to what the device of the scan type offers.
ListAnswer OfferedResolutions(ListAnswer answer, int scanType);

// Fills a type pop-up with the listed codes that have a title and selects
// `current`; answers the index of the default type.
int FillTypePopup(uikit::PopupState& popup, const ListAnswer& types, int current, const char* (*titleKey)(int));
// Restore defaults: every listed type but the default is rebuilt, then the
// default is selected and rebuilt last, so it ends as the current type.
void RestoreListedTypes(const ListAnswer& types, uikit::PopupState& popup, const std::function<void(int)>& rebuild);

// The title of a size code in the size pop-ups (a null text when it has none).
QString SizeItemTitle(int code, const platform::Rect& custom, std::uint8_t unit);
QString Text(const char* key);

} // namespace scanning
