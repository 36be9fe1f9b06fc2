#pragma once

#include "scanning/ScanSettingsDlogBase.h"

namespace scanning {

class mfpScanADFDirectionDlogDelegate;

// The feeder scan-settings dialog: the flatbed dialog's twin with automatic
// two-sided feeding, the feeding and binding direction and the device-button
// operations, without stitching. The one-click feeder dialog derives from it.
class mfpScanDlog_ADFDelegate : public ScanSettingsDlogBase {
    Q_OBJECT
public:
    // `direction` is the dialog its direction button opens.
    explicit mfpScanDlog_ADFDelegate(mfpScanADFDirectionDlogDelegate& direction, QObject* parent = nullptr);

    // 1 when OK changed the caller's record, else 0. Operation numbers 4 to 11
    // are device-button settings; -1 none.
    virtual int mStart(
        int scanType, core::ScanPref* scanPref, platform::OSType scanInfoSig, bool hasImage, int operationID);

    virtual void mAct_AutoDuplex(bool fromButton);
    virtual void mAct_DirectionSetting();
    void ModifyScanObjData() override;

    virtual void mResetBySheetType(int type, bool update);
    virtual void mMakeSizePop(const std::vector<int>& list, int count, int current, int defaultValue);
    void mSaveCurrentSettingToPref(core::ScanPref* pref, int type) override;
    void mHideObject(uikit::CheckControl& control) { control.visible = false; }
    void mShowObject(uikit::CheckControl& control) { control.visible = true; }

    uikit::CheckControl mAutoDuplexCB;
    uikit::TextControl mDirectionSettingButton;
    uikit::ImageControl mDirectionImageView;

protected:
    // The automatic two-sided feed has a size field of its own.
    std::int32_t& shownSizeField(core::ScanTypeInfo& info) override;
    ListAnswer listedTypes() const override;
    bool restoresShownTypeOnly() const override { return mOperationID >= 0; }
    void rebuildForType(int code, bool update) override { mResetBySheetType(code, update); }
    void storeOnOk(core::ScanTypeInfo& shown) override;
    // A dialog of another part that reuses this one's logic: it is not the shared browser dialog.
    struct Unshared { };
    mfpScanDlog_ADFDelegate(Unshared, mfpScanADFDirectionDlogDelegate& direction, QObject* parent);

    bool autoDuplexOffered() const;

    mfpScanADFDirectionDlogDelegate& mDirectionDialog;
    int mOperationID = -1;
    bool mIsADFPushScanSetting = false;
    QString mFeeder_LeftImage, mFeeder_UpperImage;
};

} // namespace scanning
