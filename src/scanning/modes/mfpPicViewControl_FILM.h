#pragma once

#include "scanning/modes/mfpPicViewControlScan.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>

class QWidget;

namespace pictureview {
class mfpPicScrollView;
}

namespace scanning::modes {
class BookGuidancePane;
}

namespace scanning::modes {

// The film mode (media mode 2): film strips and slides scanned with the
// printer's film settings. A guidance pane while nothing is scanned, a
// scanning pane while a first run has no page yet, then the result grid,
// which the document mode shows as well: pages scanned in either mode are
// the results of both.
class mfpPicViewControl_FILM : public mfpPicViewControlScan {
    Q_OBJECT
public:
    mfpPicViewControl_FILM(const ScanModeNeighbours& neighbours, QWidget* panel, QObject* parent = nullptr);

    // ---- Mode protocol; film has one scan mode and ignores the argument.
    bool mModeStart(int adfMode) override;
    void mShowInit(int adfMode) override;
    void mIdle() override;
    void mQuitEnd() override;

    // ---- Settings and the scan panel.
    void mInitialySetUp(bool reload = true);
    void setScanPref(const core::ScanPref& pref) { mScanPref = pref; }
    void mSetScanInfo();
    void mAct_ScanSettingDlog();
    // Not installed in the film panel; chooses a film type as a pop-up would.
    void mAct_ScanKindPop(int index);
    // `fromButton` NO for the next pass after the continue question.
    void mAct_ScanStart(bool fromButton = true);
    // The scan panel's driver box: the guidance pane's second step names the
    // driver's own dialog and the third leaves sight, or both come back.
    void mAct_ChangeScanMode(bool openDriver);

    // ---- The scanner's callback.
    static int mfpFILMScanCallback(int imageID, int event, void* data, void* context);

    // ---- Registry hooks.
    void mSetScannedImage(const QImage* image, std::int32_t imageID, const platform::FSSpec& spec) override;
    void mSetDeactiveScannedImage(const QImage* image, std::int32_t imageID, const platform::FSSpec& spec) override;
    void mAfterLaunchingRaxel(int code, const std::int32_t* detail) override;
    void mSetImageAfterLaunchingRaxel(int code) override;
    void mSimpleReturnBeforeScan() override;
    void mReturnBeforeScan() override;
    void mDeactiveModeStart() override;

    void mScanContinueDialog();

    // The first page of a pass replaces the scanning pane with the results.
    void mChangeScanningAfter1();

    // ---- What the panes and the scan panel show.
    QString sizeText() const { return mSizeText; }
    QString resolutionText() const { return mResolutionText; }
    QString scanningMessage() const { return mScanningKey; }
    // The keys of the guidance pane's messages 1 to 4 and labels 1 to 3;
    // an empty key for a field moved out of sight.
    QStringList guidanceKeys() const;
    bool showsGuidance() const;
    bool showsResults() const;
    std::int32_t scanningFailed() const { return mScanningFailed; }
    bool continueScan() const { return mContinueScan; }
    int numOfScanType() const { return mNumOfScanType; }
    std::int32_t popUpTypeOf(int index) const;
    // The film guidance pane (`mListGuidance`).
    BookGuidancePane* guidancePane() const;

protected:
    pictureview::mfpPicScrollView* currentScrollView() const override;

private:
    void buildPanes(QWidget* panel);
    void mChangeAfterScaned();
    bool filmDriver(platform::Str255& name) const;
    void fillTypeList();
    void setScanningMessage(const QString& key);
    void showGuidance();
    void showScanning();
    void showResults();
    void pageReady(const platform::FSSpec& page, std::int32_t imageID) override;
    void thumbnailArrived(const platform::FSSpec& page, const QImage& thumbnail) override;
    void resolveRunPages();
    void failure(int code);
    void closeQuestion();

    std::int32_t mNumOfScanType = 0;
    std::array<std::int32_t, 13> mKindPopIndex2ScanType {};
    std::int32_t mCrntScanKindPopIndex = 0;
    QString mScanningKey;
    QString mSizeText;
    QString mResolutionText;
};

} // namespace scanning::modes
