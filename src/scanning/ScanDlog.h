#pragma once

#include "scanning/ScanSettingsDlogBase.h"

namespace scanning {

// The flatbed scan-settings dialog: document type, size (with the two-part
// stitch sizes and a custom rectangle), resolution and the corrections of
// one scan-setting record. The one-click details dialog derives from it.
class mfpScanDlogDelegate : public ScanSettingsDlogBase {
    Q_OBJECT
public:
    explicit mfpScanDlogDelegate(QObject* parent = nullptr);

    // 1 when OK changed the caller's record (it has then been overwritten), else 0.
    virtual int mStart(
        int scanType, core::ScanPref* scanPref, platform::OSType scanInfoSig, bool hasImage, int oneClickKind);
    int mStart(int scanType, core::ScanPref* scanPref, platform::OSType scanInfoSig, bool hasImage)
    {
        return mStart(scanType, scanPref, scanInfoSig, hasImage, -1);
    }
    int mStartForPushScan(int scanType, core::ScanPref* scanPref, platform::OSType scanInfoSig, bool checkMultiCrop);

    void mSetShowPhotoType(bool notPhoto) { mNotPhotoType = notPhoto; }
    void mSetPushscanMode(bool pushscan) { mPushscanMode = pushscan; }

    void ok() override;
    void mAct_SizePop(int index) override;
    virtual void mAct_Merge();
    virtual void mAct_MergePop(int index);
    void ModifyScanObjData() override;

    virtual void mMakeTypePop(int oneClickKind);
    virtual void mResetBySheetType(int type, bool update, int oneClickKind);
    void mResetBySheetType(int type, bool update) { mResetBySheetType(type, update, -1); }
    virtual void mMakeSizePop(const std::vector<int>& list, int count, int current, int defaultValue,
        const platform::Rect& custom, std::uint8_t unit);
    virtual void mMakeSizePop_Merge(const std::vector<int>& list, int count, int current, int defaultValue);
    void mSaveCurrentSettingToPref(core::ScanPref* pref, int type) override;
    void mHideObject(uikit::CheckControl& control, bool hide) { control.visible = !hide; }

    uikit::CheckControl mMergeCB;
    uikit::PopupState mMergePop;

protected:
    bool restoresShownTypeOnly() const override { return mPushscanMode; }
    void rebuildForType(int code, bool update) override;
    void storeOnOk(core::ScanTypeInfo& shown) override;
    void endRun(int code) override;
    // The multi-crop check of OK: false when it ended the dialog or kept it open.
    bool multiCropAccepted();
    // A dialog of another part that reuses this one's logic: it is not the shared browser dialog.
    struct Unshared { };
    mfpScanDlogDelegate(Unshared, QObject* parent);

    // Asks the user about a multi-crop setting of size 0; true to go on.
    bool confirmMultiCropSize();
    QString discLabelApplicationName() const;
    // Selects the halves of `stitchSize` in the stitch-size pop-up.
    void followStitchSize(core::ScanTypeInfo& info, int stitchSize);

    core::ScanPref* mCallerPref = nullptr;
    int mScanSizeStd_Merge = 0;
    int mScanSizePopCurrent_Merge = 0;
    bool mCheckMultiCrop = false;
    bool mPushscanMode = false;
    bool mNotPhotoType = false;
};

} // namespace scanning
