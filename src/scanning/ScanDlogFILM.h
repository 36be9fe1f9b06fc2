#pragma once

#include "core/settings/ScanRecords.h"
#include "platform/classic/FourCharCode.h"
#include "scanning/DialogControls.h"

namespace platform {
class ModelDescription;
} // namespace platform

namespace scanning {

// The film scan-settings dialog: film type, resolution, sharpening and
// preview; the size pop-up shows one fixed text.
class mfpScanDlog_FILMDelegate : public ModalDialog {
    Q_OBJECT
public:
    explicit mfpScanDlog_FILMDelegate(QObject* parent = nullptr);

    // 1 whenever OK was pressed (the record is then overwritten), 0 for Cancel.
    virtual int mStart(
        int scanType, core::ScanPref* scanPref, platform::OSType scanInfoSig, bool hasImage, int oneClickKind);
    int mStart(int scanType, core::ScanPref* scanPref, platform::OSType scanInfoSig, bool hasImage)
    {
        return mStart(scanType, scanPref, scanInfoSig, hasImage, -1);
    }
    void mSetPictLimit(bool limit) { mPictLimit = limit; }
    // Device-button mode: the type pop-up chooses the film kind (filmType).
    void mSetFromPushScan(bool fromPushScan) { mFromPushScan = fromPushScan; }

    virtual void mResetBySheetType(int value, bool update, int oneClickKind);
    void mResetBySheetType(int value, bool update) { mResetBySheetType(value, update, -1); }
    virtual void mSaveCurrentSettingToPref(core::ScanPref* pref, int type);
    virtual void mMakeRezPop(const std::vector<int>& list, int count, int current, int defaultValue);
    virtual void ModifyScanObjData();

    virtual void ok();
    virtual void cancel();
    virtual void mAct_ResetSetting();
    virtual void mAct_TypePop(int index);
    virtual void mAct_ResPop(int index);

    const core::ScanPref& workingCopy() const { return mScanPrefNew; }

    TextControl title, mHeadInfo, okTitle, cancelTitle, mReverseSetting;
    TextControl typeTitle, rezTitle, sizeTitle;
    PopupControl mScanSheetKindPop, mScanRezPop, mScanSizePop;
    CheckControl mSharpnessCB, mPreviewScanCB;

protected:
    core::ScanTypeInfo& currentInfo()
    {
        return mScanPrefNew.typeInfo[static_cast<std::size_t>(mScanPrefNew.sheetType)];
    }
    const platform::ModelDescription* model() const;

    int mMode = 0;
    core::ScanPref mScanPrefNew {};
    core::ScanPref mScanPrefOld {};
    int mScanTypeStd = 0, mScanRezStd = 0, mScanSharpnessStd = 0, mScanPreviewStd = 0;
    bool mHasImage = false;
    platform::OSType mScanInfoSig = 0;
    bool mCalledOneClick = false;
    int mOneClickKind = -1;
    bool mPictLimit = false;
    bool mFromPushScan = false;
    int mCurrentRes = 0;
};

} // namespace scanning
