#pragma once

#include "oneclick/OneClickRunPages.h"
#include "scanning/action/mfpScanActionController.h"

#include <QTimer>
#include <vector>

namespace oneclick::run {

class OneClickRuns;

// The run of one one-click task: scans with the task's settings, then
// saves, mails, prints or copies the pages and opens the result. At most one
// run exists; it is registered from its start until 0.1 s after its end.
// Saving writes one file per 0.5 s tick so that the progress sheet and the
// windows stay responsive.
class OneClickActionController final : public scanning::action::mfpScanActionController, public OneClickRunPages {
public:
    // Starts a run of task `oneClickKind`; NO when a run is registered or the start failed.
    static bool oneClickAction(int oneClickKind);
    static OneClickActionController* sharedOneClickActionController();
    // Destroys the registered run.
    static void deallocObject();

    OneClickActionController(int oneClickKind, bool* result, OneClickRuns& runs);
    ~OneClickActionController() override;

    // One poll step (every 0.5 s).
    void idleWhileScanning();

    int getNumScanedFiles() const override { return mfpScanActionController::getNumScanedFiles(); }
    platform::FSSpec getImageSpec(int index) const override { return mfpScanActionController::getImageSpec(index); }
    void setFileList(const std::vector<int>& fileList) override;

    void mMonitorDuringSaving() override;
    void mAct_SaveFiles() override;
    void mAct_Mail() override;
    void mLaunchMailSoft() override;

    // Whether every page fits the kind's pixel limits; for the PDF kinds a
    // page that does not allow high compression clears `pdfHighCompression`.
    bool getLimitSize(int saveFileKind, bool* pdfHighCompression) const;
    // The one multi-page PDF of the pages in the given order.
    void mLaunchRaxelSaveMultiPDFWithFileList(const std::vector<platform::FSSpec>& fileList);

    // The poll period, for tests that step the run faster.
    static void setTickInterval(int milliseconds);

private:
    bool start(int kind);
    // The save step of a task that asks where to save, through the one-click save dialog.
    void askAndSave();
    // No saving follows: the Print task keeps its print dialog, any other ends.
    void giveUpSaving();
    // Every kind of the task, not just its first three.
    RunKinds saveKinds() override;
    // The limit check of an automatic save or mail of `kind`; false (reported) when a page is too large.
    bool autoSaveLimitsPass(int kind, bool pictKeyForPict);
    // The page written at save step `step`: the order arranged in the save dialog, if any.
    int pageOfStep(int step) const override;
    bool usesFileList() const;
    void endOfSaving();

    OneClickRuns& m_runs;
    QTimer _timer;
    std::vector<int> _fileList;
};

} // namespace oneclick::run
