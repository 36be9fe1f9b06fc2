#pragma once

#include "scanning/action/ScanActionScanner.h"
#include "scanning/modes/BookButtonRules.h"
#include "scanning/modes/DuplexPageOrder.h"
#include "scanning/modes/mfpPicViewControlScan.h"

#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <memory>

class QWidget;

namespace scanning::modes {

class BookGuidancePane;
class MergeWindowOpener;

// The documents-and-photos mode: flatbed (mode 0) or feeder (mode 1) runs
// whose pages fill the shared result grid and the image-list strip; a
// guidance pane while there is nothing, a scanning pane while a first run
// has no page yet.
class mfpPicViewControl_BOOK : public mfpPicViewControlScan {
    Q_OBJECT
public:
    mfpPicViewControl_BOOK(const ScanModeNeighbours& neighbours, QWidget* panel, QObject* parent = nullptr);
    ~mfpPicViewControl_BOOK() override;

    // ---- Mode protocol.
    bool mModeStart(int adfMode) override;
    void mShowInit(int adfMode) override;
    void mIdle() override;
    void mQuitEnd() override;

    // ---- Settings and the scan panel.
    void mInitialySetUp(int mode, bool reload = true);
    void setScanPref(const core::ScanPref& pref) { mScanPref = pref; }
    void mAct_ScanKindPop(int index);
    void mAct_ScanSettingDlog();
    // The scan panel's size and resolution texts.
    void mSetScanInfo();
    // `sender` empty for the Scan button, else "mScanADFContinueDialog" or "mScanContinueDialog".
    void mAct_ScanStart(const QString& sender);
    std::int32_t popUpTypeOf(int index) const;
    int numOfScanType() const { return mNumOfScanType; }

    // ---- Panes, toolbar and buttons (the shared ones in the base).
    void mMaintainListView();
    // The scan panel's driver box changed.
    void mAct_ChangeScanMode();
    // The guidance pane of the current mode (flatbed or feeder).
    BookGuidancePane* guidancePane() const;
    // The stitch window's opener; a placeholder until the stitch window lands.
    void setMergeWindowOpener(MergeWindowOpener* opener) { m_mergeOpener = opener; }

    // ---- The scanner's callback.
    static int mfpBOOKScanCallback(int imageID, int event, void* data, void* context);

    // ---- Registry hooks.
    void mSetScannedImage(const QImage* image, std::int32_t imageID, const platform::FSSpec& spec) override;
    void mSetDeactiveScannedImage(const QImage* image, std::int32_t imageID, const platform::FSSpec& spec) override;
    void mAfterLaunchingRaxel(int code, const std::int32_t* detail) override;
    void mSetImageAfterLaunchingRaxel(int code) override;
    void mSimpleReturnBeforeScan() override;
    void mReturnBeforeScan() override;
    void mDeactiveModeStart() override;
    void mClearScanedFiles() override;

    const DuplexPageOrder& order() const { return mOrder; }
    std::int32_t scanningFailed() const { return mScanningFailed; }
    bool continueScan() const { return mContinueScan; }
    QString scanningMessage() const;
    bool showsGuidance() const;
    bool showsResults() const;

    // The end-of-pass questions.
    void mScanADFContinueDialog();
    bool mScanADFResultNotMachPagesDialog();
    void mScanContinueDialog();

protected:
    pictureview::mfpPicScrollView* currentScrollView() const override;

private:
    void buildPanes(QWidget* panel);
    void setScanningMessage(const QString& key);
    enum class Pane { Guidance, Scanning, Results };
    void showPane(Pane pane);
    void relayoutGrid();
    void stitchEnd();
    MergeWindowOpener& mergeOpener();
    void mChangeAfterScaned();
    void failureEnd(int code);
    // The end of a run of the driver's own dialog.
    void driverRunEnded(int code);
    // The run's pages take their files in the grid; the mode has results.
    void bindRunPages();
    // The results of a run that is over: panes, buttons, the task panel.
    void showRunResults();
    void closeQuestion();
    void closing();
    void fillPopup();
    void pageReady(const platform::FSSpec& page, std::int32_t imageID) override;
    void thumbnailArrived(const platform::FSSpec& page, const QImage& thumbnail) override;
    // A page's thumbnail joins the strip in the run's page order; `backs`
    // as counted when the page was listed.
    void addToStrip(const platform::FSSpec& page, const QImage& thumbnail, std::int32_t backs);

    MergeWindowOpener* m_mergeOpener = nullptr;
    std::unique_ptr<MergeWindowOpener> m_ownMergeOpener;
    int m_popupEntries = 0;
    DuplexPageOrder mOrder;
    std::vector<QString> mAddListFilesBuffer;
    // Pages listed whose thumbnails are still read: the backs counted then.
    std::map<QString, std::int32_t> mBacksWhenListed;
    std::vector<std::int32_t> mRunImageIDs; // image ID of each page of the run
    std::int32_t mNumOfScanType = 0;
    std::array<std::int32_t, 13> mKindPopIndex2ScanType {};
    std::int32_t mCrntScanKindPopIndex = 0;
    QString mScanningKey;
};

} // namespace scanning::modes
