#pragma once

#include "scanning/ScanSettingsDlogBase.h"

namespace scanning {

// The film scan-settings dialog: film type, resolution, sharpening and
// preview; the size pop-up shows one fixed text.
class mfpScanDlog_FILMDelegate : public ScanSettingsDlogBase {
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
    // Device-button mode: the type pop-up chooses the film kind (filmType).
    void mSetFromPushScan(bool fromPushScan) { mFromPushScan = fromPushScan; }

    virtual void mResetBySheetType(int value, bool update, int oneClickKind);
    void mResetBySheetType(int value, bool update) { mResetBySheetType(value, update, -1); }
    void mSaveCurrentSettingToPref(core::ScanPref* pref, int type) override;
    void ModifyScanObjData() override;

protected:
    bool showsTypeCode(int code) const override;
    void rebuildForType(int code, bool update) override;
    void takeChosenType() override;
    void storeOnOk(core::ScanTypeInfo& shown) override;
    // Film has no text-direction detection: the record's language stays.
    void takeLanguage() override { }
    void endRun(int code) override;
    bool resolutionAllowed(int dpi) override;

    bool mFromPushScan = false;
};

} // namespace scanning
