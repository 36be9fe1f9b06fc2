#pragma once

#include "scanning/ScanDlogADF.h"

namespace oneclick {

// The details of a task's scan settings on a model with a document feeder:
// the feeder scan dialog with a colour pop-up, every list asked with the
// task kind, the one-click type labels, the stitch sizes, the Film task's
// single size item and the automatic type 8.
class OneclickScanDlogDelegate_ADF : public scanning::mfpScanDlog_ADFDelegate {
    Q_OBJECT
public:
    // `direction` is the dialog its direction button opens.
    explicit OneclickScanDlogDelegate_ADF(
        scanning::mfpScanADFDirectionDlogDelegate& direction, QObject* parent = nullptr);

    // `operationID` is the task kind.
    int mStart(
        int scanType, core::ScanPref* scanPref, platform::OSType scanInfoSig, bool hasImage, int operationID) override;
    void mResetBySheetType(int type, bool update) override;
    void mMakeSizePop(const std::vector<int>& list, int count, int current, int defaultValue) override;
    void mSaveCurrentSettingToPref(core::ScanPref* pref, int type) override;
    void mAct_TypePop(int index) override;
    void mAct_SizePop(int index) override;
    void mAct_ResetSetting() override;
    void mMakeColorPop();
    void mAct_ColorPop(int index);
    void mAct_Merge();
    void setAutoMode(bool on);

    // 0 no one-pass duplex (the box is hidden), 1 offered but not for this type, 2 offered.
    int duplexState(int type) const;

    uikit::TextControl mColorMode_Title;
    uikit::PopupState mColorMode_Pop;

private:
    int mOneClickKind = -1;
    int mKindID = -1;
};

} // namespace oneclick
