#pragma once

#include "core/settings/ScanRecords.h"
#include "platform/classic/FileRef.h"
#include "platform/classic/PascalString.h"
#include "platform/fundora/DirInfo.h"
#include "scanning/action/ScanActionNeighbours.h"
#include "scanning/action/ScanPageList.h"
#include "scanning/action/ScanRun.h"
#include "scanning/merge/MergeOpener.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace scanning::action {

// ScanActionType of a run.
enum ScanActionType : int { kActionSave = 0, kActionMail = 1, kActionOpenApp = 2, kActionPrint = 3, kActionCopy = 4 };

// Result codes of a pass as the after-pass receives them.
inline constexpr int kPassDone = 0;
inline constexpr int kPassStitchGivenUp = 1;
inline constexpr int kPassCancelled = 5;
inline constexpr int kPassError = 6;
inline constexpr int kPassNoPaper = 7;

// One scan action from start to end: the passes with the record's settings,
// the page list, further passes (two-pass duplex, continue), and then the
// record's action on the pages. The one-click run and the push-scan run
// derive from it; one run exists at a time and the scanner's callback
// reaches it through gMFPScanAction.
class mfpScanActionController : public QObject, private PrintedRun {
public:
    explicit mfpScanActionController(ScanActionNeighbours neighbours = {}, QObject* parent = nullptr);
    ~mfpScanActionController() override;

    // Starts the run; YES while a pass runs or the stitch window took over.
    bool mLaunchRaxel(const core::ScanPref* scanPref, const platform::Str255& driverName,
        const platform::FSSpec& scanFSSpec, int feederType, int actionType, const core::ScanActionInfo& scanActionInfo);
    // Starts one pass (also every further pass).
    bool mLaunchRaxelReal();
    void mLaunchRaxelRealFormAfterLaunchingRaxel();
    // The scan-type hook; the push-scan run replaces it.
    virtual void mSetScanType();
    // The end of a pass.
    void mAfterLaunchingRaxel(int code, const std::int32_t* detail);
    void SFSContinueDialogEnd(int returnCode);

    // Page list.
    void mSetScannedImage(const platform::FSSpec& page, int imageID);
    // The merged page of a stitch; the image and its ID are not used.
    void mSetScannedImage(const QImage* image, int imageID, const platform::FSSpec& spec);

    bool mGetEnableTerm() const { return mEnableTerm; }
    void mSetEnableTerm();
    core::ScanActionInfo* mGetScanActionInfo() { return &mScanActionInfo; }
    int getNumScanedFiles() const { return mPages.count(); }
    platform::FSSpec getImageSpec(int index) const;
    bool mGetHighSpeedCrop() const { return mHighSpeedCrop; }
    int mGetFeederType() const { return mFeederType & 0xFF; }
    bool mIsCalledOneclickPDF() const;
    bool mGetNowScanning() const { return mNowScanning; }
    const ScanPageList& pageList() const { return mPages; }
    int duplexState() const { return mScanADFContinue; }

    // Saving.
    int mGetSupportFiles(std::vector<int>& kinds, int& curFileKind, int numScanedFiles);
    void setStandardExifInfo(int page);
    virtual void mAct_SaveFiles();
    virtual void mAct_Mail();
    virtual void mMonitorDuringSaving();
    void mLaunchRaxelSaveOther(int page);
    void mLaunchRaxelSaveMultiPDF();
    std::int16_t saveStatus() const { return mLRX_Status; }
    const std::vector<platform::FSSpec>& keptFiles() const { return mFsHandle; }
    int savedCount() const { return mLRX_SaveSuccessed; }

    // Openers and the actions without saving.
    virtual void mLaunchMailSoft();
    void mOCLaunchAppli();
    void mLaunchApplication();
    void mLaunchFinder();
    void mLaunchOrvelloAfterSave();
    void mLaunchOrvello();
    void mAct_LaunchApp();
    void mAct_PrintOut();
    void mAct_CopyText();
    bool mGetApplicationByCreator(platform::OSType creator, platform::ApplInfo* applInfomation, int purposeID);

    // Set by the subclasses before the start.
    bool mCalledOneClick = false;
    int mOperationID = 0;
    platform::FSSpec mOCLaunchAppSpec;
    int mScanContinue = 0;
    bool mHighSpeedCrop = false;
    // The completion selector of the push-scan run (mSetEnableTermForORV:).
    std::function<void()> mSetEnableTermForORV;

    // The scanner's callback: events of a pass, on the GUI thread.
    static int ScanCallback(int imageID, int event, void* data, void* context);
    // How long a run waits after a cover-open-while-scanning report before it
    // ends the pass (milliseconds).
    static void setHeldPassLimit(int milliseconds);

protected:
    scanning::ScanRunScanner& scanner();
    ScanActionHost& host();
    pictureview::save::SaveEngine& saveEngine() { return *mN.saveEngine; }
    merge::mfpMergeWindowController& mergeWindow();
    // What the stitch window calls of this run.
    merge::MergeOpener mergeOpener();
    const core::ScanTypeInfo& currentType() const;
    void endRunEarly(); // scan-information panel closed, settings window opaque, run ended
    void carryOutAction();
    void handleEvent(int imageID, int event, void* data);
    void registerPage(const platform::FSSpec& page, int imageID);
    // The pass is over and every page of it listed.
    void passEnded(int event, bool hasDetail, std::int32_t detail);
    void pageLimitReached();
    // The run's passes, pages, limit and page corrections (a derived run
    // reads its counts and may listen to its reports).
    ScanRun& scanRun() { return m_run; }
    struct RunKinds {
        std::vector<int> kinds;
        int current = 0;
        bool noJpeg = false;
    };
    struct PageChecks {
        bool highCompression = true;
        bool detail = true;
    };
    // The kinds the run may write (filtered for one-click tasks) and its current kind.
    RunKinds runKinds();
    // The kinds the save step offers and writes.
    virtual RunKinds saveKinds() { return runKinds(); }
    // Whether every page allows high compression and the PDF options; fills the EXIF list.
    PageChecks checkPages();
    void setCompression(int kind, bool highCompression, bool detail);
    // Prepare and run the save or the mail dialog; 1 for OK, 0 for Cancel or no dialog.
    int runSaveDialog(const std::vector<int>& kinds, int preset, const QString& title, bool highCompression,
        bool detail, const QString& autoDir);
    int runMailDialog(int kind, bool noJpeg, bool highCompression, bool detail, const QString& autoDir);
    // The record's own name and folder; false when the folder cannot be used.
    bool autoSaveDestination(QString& name, QString& folder) const;
    // Prepares the folder and opens the progress sheet; false (reported) when the folder fails.
    bool beginSaving(const QString& name, const QString& folder, int kind);
    platform::OSErr prepareDestination(const QString& folder, bool makeTodayDir);
    // One save step (the subclass's timer calls it through mMonitorDuringSaving);
    // true when this step ended saving: every file written, an error, or cancelled.
    bool saveOneStep();
    // The page written at save step `step`: scan order unless the run arranged its pages.
    virtual int pageOfStep(int step) const { return step; }
    // Writes the one multi-page PDF of `pages`, in their order.
    void writeMultiPDF(const std::vector<platform::FSSpec>& pages);
    void finishSaving();
    void keepAndRecord(const platform::FSSpec& written, bool multiPDF);
    bool keepsFile(bool multiPDF) const;

    ScanActionNeighbours mN;

    bool mEnableTerm = false;
    bool mNowScanning = false;
    std::int16_t mLRX_Status = -128;
    int mLRX_SaveTarget = 0;
    int mLRX_SaveRemain = 0;
    int mLRX_SaveSuccessed = 0;
    ScanPageList mPages;
    platform::DirInfo mLRX_DestDirPathRealInfo;
    int mLRX_fileKind = 0;
    platform::Str255 mLRX_SigName;
    platform::FSRef mLRX_DestDirFSRef;
    QString mLRX_DestDirPathReal;
    std::vector<platform::FSSpec> mFsHandle;
    const core::ScanPref* mScanInfo = nullptr;
    int mActionType = 0;
    core::ScanActionInfo mScanActionInfo;
    int mFeederType = 0;
    bool mScanInfoPanelOpen = false;
    bool mCloseOneClick = false;
    int mScanADFContinue = 0;
    bool _detailAvailable = true;
    int _scanningType = -1;

private:
    void saveRun() override { mAct_SaveFiles(); }
    void endRun() override { mSetEnableTerm(); }

    std::unique_ptr<scanning::ScanRunScanner> m_ownScanner;
    std::unique_ptr<pictureview::save::SaveEngine> m_ownSaveEngine;
    ScanRun m_run;
    bool m_mergeShown = false;
    QTimer m_heldPass; // a pass held open after detail 17
};

// The running scan action, or null.
extern mfpScanActionController* gMFPScanAction;

} // namespace scanning::action
