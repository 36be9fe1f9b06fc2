#pragma once

#include "core/settings/ScanRecords.h"
#include "platform/classic/FourCharCode.h"
#include "platform/classic/Rect.h"
#include "scanning/DialogControls.h"
#include "scanning/ModelLists.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace platform {
class ModelDescription;
} // namespace platform

namespace scanning {

class ScanDialogScanner;

// What the flatbed and the feeder settings dialogs share: a working copy of
// one scan-setting record, the pop-ups and check boxes filled from the model
// database, the page-correction size check, the language menu of
// text-direction detection and the custom size.
class ScanSettingsDlogBase : public ModalDialog {
public:
    explicit ScanSettingsDlogBase(QObject* parent = nullptr);

    // Presets for the next run.
    void mSetPictLimit(bool limit) { mPictLimit = limit; }
    void mSetHiSpeed(bool highSpeed) { mHiSpeedNetwork = highSpeed; }

    void mGetCustomScanSize(platform::Rect& rect) const;
    virtual bool mCheckScanImageSizeForCorrection(platform::Rect rect);
    virtual void mShowDirectionDetectionView(bool show);
    virtual void ModifyScanObjData() = 0;

    virtual void ok() = 0;
    virtual void cancel() = 0;
    virtual void mAct_ResetSetting() = 0;
    virtual void mAct_TypePop(int index) = 0;
    virtual void mAct_SizePop(int index) = 0;
    virtual void mAct_ResPop(int index);
    // `fromButton`: the user clicked the box (its state is already the new one).
    virtual void mAct_TiltCorrect(bool fromButton);
    virtual void mAct_DirectionDetect(bool fromButton);
    virtual void mMakeRezPop(const std::vector<int>& list, int count, int current, int defaultValue);

    const core::ScanPref& workingCopy() const { return mScanPrefNew; }

    // The controls.
    TextControl title;
    TextControl mHeadInfo;
    TextControl okTitle, cancelTitle;
    TextControl mReverseSetting;
    TextControl typeTitle, sizeTitle, rezTitle;
    PopupControl mScanSheetKindPop, mScanSizePop, mScanRezPop;
    CheckControl mMoareCB, mSharpnessCB, mPreviewScanCB;
    CheckControl mTiltCorrectCB, mDirectionDetectCB;
    TextControl mDetectLauguage_Title;
    PopupControl mDetectLauguage_Pop;
    CheckControl mRemoveShadowCB, mPreventShowThroughCB;
    bool middleBandShown = true; // the text-direction band is in the panel

protected:
    core::ScanTypeInfo& currentInfo()
    {
        return mScanPrefNew.typeInfo[static_cast<std::size_t>(mScanPrefNew.sheetType)];
    }
    platform::OSType listSig() const;
    const platform::ModelDescription* model() const;
    ScanDialogScanner& scanner() const;

    // The database's list narrowed to what the device offers.
    ListAnswer askSizes(ListKind kind, int type, int oneClickKind) const;
    ListAnswer askResolutions(platform::OSType sig, int type, int oneClickKind) const;

    // A shown box shows the record's value (the default for a fixed list),
    // can be changed unless the list is fixed; a box not shown is off and disabled.
    static void setOnOff(
        CheckControl& box, int count, std::uint8_t value, int defaultValue, bool shown, bool fixedShowsDefault);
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
    virtual int correctionSizeCode() { return currentInfo().sheetSize; }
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
};

// Fills a resolution pop-up (leaving out 100, 200 and 400 dpi with
// `highSpeed`) and selects the current resolution, else the default, else
// the first item; answers the selected index.
int FillResolutionPopup(
    PopupControl& popup, const std::vector<int>& list, int current, int defaultValue, bool highSpeed);
// The database's resolutions narrowed to what the device of the scan type offers.
ListAnswer OfferedResolutions(ListAnswer answer, int scanType);

// Fills a type pop-up with the listed codes that have a title and selects
// `current`; answers the index of the default type.
int FillTypePopup(PopupControl& popup, const ListAnswer& types, int current, const char* (*titleKey)(int));
// Restore defaults: every listed type but the default is rebuilt, then the
// default is selected and rebuilt last, so it ends as the current type.
void RestoreListedTypes(const ListAnswer& types, PopupControl& popup, const std::function<void(int)>& rebuild);

// The title of a size code in the size pop-ups (a null text when it has none).
QString SizeItemTitle(int code, const platform::Rect& custom, std::uint8_t unit);
QString Text(const char* key);

} // namespace scanning
