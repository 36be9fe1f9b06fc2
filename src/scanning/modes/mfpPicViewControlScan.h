#pragma once

#include "core/settings/ScanRecords.h"
#include "platform/acquira/ScanEvents.h"
#include "platform/classic/FileRef.h"
#include "scanning/action/ScanActionScanner.h"
#include "scanning/action/ScanRun.h"
#include "scanning/media/mfpPicViewControl.h"
#include "scanning/modes/ScanModeNeighbours.h"

#include <QImage>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class CIngesta;
class Listora;
} // namespace platform

namespace core {
class mfpStaticTextButton;
}
namespace pictureview {
class mfpPicScrollView;
class PicGridModel;
} // namespace pictureview

namespace scanning::modes {

class BookPanes;

// What the document/photo and film controllers share: the pages of a run,
// their working scan settings, and a registry through which both result
// grids show one picture list and each hears of the other's scans.
// The browser's scan panel and strip, the stored settings and the dialogs
// come in by constructor; what the modes tell the browser window and the
// footer goes out as signals.
class mfpPicViewControlScan : public scanning::media::mfpPicViewControl {
    Q_OBJECT
public:
    static constexpr std::int32_t kMaxScanedFiles = scanning::action::ScanRun::kPageLimit;

    explicit mfpPicViewControlScan(const ScanModeNeighbours& neighbours, QObject* parent = nullptr);
    ~mfpPicViewControlScan() override;

    // ---- The run's pages.
    void mAddScanedFilesToBuffer(const platform::FSSpec& page);
    virtual void mClearScanedFiles() { mScanedFilesBuffer.clear(); }
    std::int32_t mGetNumScanedFiles() const { return std::int32_t(mScanedFilesBuffer.size()); }
    const std::vector<platform::FSSpec>& scanedFiles() const { return mScanedFilesBuffer; }
    core::ScanPref* mGetScanPrefPtr() { return &mScanPref; }
    pictureview::mfpPicView* mGetContentView() const { return mContentView; }
    void mSetNoPaperError(bool noPaper) { mNoPaperError = noPaper; }
    bool mGetNowScanning() const { return mNowScanning; }
    // Pages of the run still being corrected or read on its worker: they
    // come to the window's thread, and the pass ends, when they are done.
    bool pagesPending() const { return m_run.correcting() > 0 || m_run.thumbnailsPending() > 0; }
    // The controller's handling of the scanner's events. The application
    // hands it the events of a scan through the scanner driver's own dialog
    // while this mode is the current one (the controller as the context).
    platform::ScanCallbackProc mGetCallbackFunc() const { return mCallbackFunc; }
    std::int32_t mScanStatusValue() const { return mScanStatus; }

    bool mGetHasImage() const override { return mHasImage; }
    bool mHasUnsavedImages() const override;
    // A scan mode does not end while it scans; hidden without results it
    // empties its grid and turns its controls off.
    bool mModeEnd(int adfMode) override;
    void mHideEnd() override;
    void mClearContent();
    std::int32_t gridItemCount() const;

    // The scanner behind a seam; the program's by default.
    void setScanner(scanning::action::ScanActionScanner* scanner) { m_scanner = scanner; }

    // The Clear button: with results, asks, then both scanning modes return to guidance.
    void mAct_Clear();

    // ---- Panes, toolbar and buttons around the result grid, alike in both modes.
    // Hides the guidance and scanning panes and shows the results; zoom and
    // colour correction start disabled.
    void initControlItem();
    // Enabling by selection: every idle tick and at the end of a run.
    void mMaintainButtons();
    void mSetSliderStuffEnabled(bool enabled);
    void mSetAllSelectUnselectButtonsEnabled(bool enabled);
    void mSetToolTip();
    void mRemoveToolTipOnToolbar();
    void mAct_SizeSlider();
    void mAct_ZoomIn();
    void mAct_ZoomOut();
    // `sender` null: the last clicked entry, else the top selected one.
    void mAct_Zoom(QObject* sender);
    void mAct_Trimming();
    void mAct_Rotate_90Plus();
    void mAct_Rotate_90Minus();
    void mAct_HoriInvert();
    void mAct_AllSelect();
    void mAct_AllUnselect();
    void mAct_ColorCorrect(QObject* sender);
    bool mSavePC_JpegOK() const;
    core::mfpStaticTextButton* mGetViewCntrl_Trimming() const;
    // The detail window pushes or releases the trimming and correction toggles.
    void mSetTrimmingButtonToggle(bool pushed) override;
    void mSetColorCorrectButtonToggle(bool pushed) override;
    core::mfpStaticTextButton* mGetColorCorrectButton() const;
    BookPanes& panes() const { return *mPanes; }

    // ---- Hooks the registry sends; each mode gives them its meaning.
    virtual void mSetScannedImage(const QImage* image, std::int32_t imageID, const platform::FSSpec& spec) = 0;
    virtual void mSetDeactiveScannedImage(const QImage* image, std::int32_t imageID, const platform::FSSpec& spec) = 0;
    virtual void mAfterLaunchingRaxel(int code, const std::int32_t* detail) = 0;
    virtual void mSetImageAfterLaunchingRaxel(int code) = 0;
    virtual void mSimpleReturnBeforeScan() = 0;
    virtual void mReturnBeforeScan() = 0;
    virtual void mDeactiveModeStart() { }
    virtual void mDeactiveScanStart() { mClearScanedFiles(); }

    // ---- The registry.
    static void mRegisterController(mfpPicViewControlScan* controller);
    static const std::vector<mfpPicViewControlScan*>& controllers();
    // A new, empty shared list bound to every registered grid.
    static void mInitPicData(
        std::int32_t mode, platform::CIngesta* cacheObj, std::int32_t entry, mfpPicViewControlScan* sender);
    static void mReleaseListora();
    static platform::Listora* sharedListora();
    static void mSetScannedImage(
        const QImage* image, std::int32_t imageID, const platform::FSSpec& spec, mfpPicViewControlScan* sender);
    static void mAfterLaunchingRaxel(int code, const std::int32_t* detail, mfpPicViewControlScan* sender);
    static void mReturnBeforeScan(mfpPicViewControlScan* sender);
    static void mDeactiveModeStart(mfpPicViewControlScan* sender);
    static void mDeactiveScanStart(mfpPicViewControlScan* sender);
    static void mClearScanedFilesOfAll();

Q_SIGNALS:
    // The browser's task panel on or off; `withAutomation` switches its automatic part along.
    void taskAreaEnabled(bool enable, bool withAutomation);
    // The windows take mouse clicks again (false while a run is busy).
    void acceptsLeftMouseChanged(bool accepts);
    // The browser's image-list area: shown with the first pages, hidden on return.
    void imageListAreaShown(bool shown);
    // The application's footer buttons while a run is busy.
    void runBusyChanged(bool busy);

protected:
    const ScanModeNeighbours& neighbours() const { return m_neighbours; }
    // An alert of a text key, and the alert of a run's end code: for a page
    // that could not be written, the message of its file-system result code;
    // otherwise RunEndAlertKey's, if any.
    void alert(int level, const QString& key);
    void runEndAlert(int code, const std::int32_t* detail);
    void enableTaskArea(bool enable) { Q_EMIT taskAreaEnabled(enable, false); }
    void acceptLeftMouse(bool accepts) { Q_EMIT acceptsLeftMouseChanged(accepts); }
    void enableScanButtons(bool enable) { m_neighbours.panel.setEnableAllButtons(enable); }
    void enableClearButton(bool enable) { m_neighbours.panel.setEnableClearButton(enable); }
    // The guide text of a text key; a single space clears it.
    void setGuideText(const QString& key);
    // The panes, buttons and result grid on `panel`, the buttons wired to
    // their actions; `feederPane` adds the feeder's guidance pane.
    void buildScanPanes(QWidget* panel, bool feederPane);
    void layoutPanes();
    void enableToolbar(bool enabled);
    // Toolbar, select, zoom and correction buttons and the slider group.
    void enableAllControls(bool enabled);
    // The slider set to `value` (clamped) and applied to the grid.
    void applySlider(int value);
    // After a run: the trimming toggle pushed when the grid's selected
    // picture is trimmed.
    void pushTrimmingBySelection();
    void turnSelected(void (pictureview::PicGridModel::*turn)());
    bool vanishedFileAlert();
    void showImageListArea(bool shown);
    void footerBusy(bool busy);

    scanning::action::ScanActionScanner& scanner();
    bool hasScanner() const;
    std::int64_t ticks() const;
    // Pages of a run go to "SCN_MFP" in the scan temporary folder, named from "IMG".
    void setRunOutputFolder();
    // A pass of the mode's run begins: a first pass starts a new run, a
    // continued one (a further pass or the back sides) goes on with it.
    void beginPass(bool continued);
    // The page step of every mode: the page file is kept as a temporary
    // file and held within the run's page limit (the pass is then cancelled
    // and the limit shown, once); with `corrects` it is corrected as the
    // current type asks, on the run's worker. It comes back through pageReady.
    void pageArrived(std::int32_t imageID, void* data, bool corrects);
    // A page of the run is ready, in arrival order: each mode lists it its way.
    virtual void pageReady(const platform::FSSpec& page, std::int32_t imageID) = 0;
    // The mode's run is over with a pass code (0 done, 5 cancelled, other failed).
    void runOver(int code);
    // The scanner's end events reach passEnded after the pages before them.
    void scannerEnded(int event, void* data);
    // Lists a ready page in the grid at once, without its picture, and has
    // its thumbnail (at most 240 points) read on the run's worker: the grids
    // then show it and thumbnailArrived adds it where the mode wants it.
    void listPageAndReadThumbnail(const platform::FSSpec& page, std::int32_t imageID);
    // A page's thumbnail read after the page was listed, still listed in the
    // mode's grid.
    virtual void thumbnailArrived(const platform::FSSpec& page, const QImage& thumbnail) = 0;
    // Opens the scanner and starts a pass reporting to `callback`; a refusal
    // ends the run at once with its code.
    void openAndScan(platform::ScanCallbackProc callback);
    // The end events of a pass (done, cancelled, error with its detail) end
    // the run; a pass cut at the page limit ends as a cancelled one.
    void passEnded(int event, bool hasDetail, std::int32_t detail);
    // A thumbnail the run read: every grid shows it; lack of memory (-108) is shown.
    void thumbnailRead(const platform::FSSpec& page, int imageID, const QImage& thumbnail, int readError);
    // Events that arrive while this controller runs no scan of its own come
    // from a scan through the scanner driver's own dialog: its pages join the
    // results, the application shows its end message and closes the scanner.
    bool inDriverRun() const { return !mNowScanning; }
    // A mode left without results has released the shared list: a page of
    // the driver's dialog starts a new one, so that the mode keeps it.
    void keepDriverPagesIn(std::int32_t mediaMode);

    platform::ScanCallbackProc mCallbackFunc = nullptr;
    std::int32_t mScanStatus = 0; // 0 guidance, 1 scanning, 2 results
    std::vector<platform::FSSpec> mScanedFilesBuffer;
    std::int32_t mMode = 0;
    core::ScanPref mScanPref {};
    bool mContinueScan = false;
    bool mNowScanning = false;
    bool mHasImage = false;
    std::uint8_t mClearingScanningStatus = 0;
    std::int32_t mScanningFailed = 0;
    bool mNoPaperError = false;
    QPointer<pictureview::mfpPicView> mContentView;
    QPointer<pictureview::mfpPicScrollView> mScrollView;
    BookPanes* mPanes = nullptr;
    // The run's passes, pages, limit and page corrections.
    scanning::action::ScanRun m_run;

private:
    const ScanModeNeighbours m_neighbours;
    std::unique_ptr<scanning::action::ScanActionScanner> m_ownScanner;
    scanning::action::ScanActionScanner* m_scanner = nullptr;
};

} // namespace scanning::modes
