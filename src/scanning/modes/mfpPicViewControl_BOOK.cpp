#include "scanning/modes/mfpPicViewControl_BOOK.h"

#include "core/alerts/Alerts.h"
#include "core/settings/MFPGlobal.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicScrollView.h"
#include "pictureview/mfpPicView.h"
#include "platform/emitra/CEmitra.h"
#include "platform/foundation/StringTable.h"
#include "platform/ingesta/NSImageImporter.h"
#include "platform/listora/Listora.h"
#include "platform/setora/ModelDescription.h"
#include "scanning/action/ScanActionScanner.h"
#include "scanning/modes/BookScanSettings.h"
#include "scanning/modes/ScanModeCalls.h"
#include "scanning/modes/ScanModeLinks.h"

#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <algorithm>

namespace scanning::modes {

ScanModeLinks& ScanModeLinks::shared()
{
    static ScanModeLinks links;
    return links;
}

namespace {

constexpr std::int32_t kMediaDocument = 1;
constexpr std::int64_t kFailurePaneTicks = 180;
constexpr int kNextPassDelayMs = 500;

ScanModeLinks& links()
{
    return ScanModeLinks::shared();
}

// The pop-up title of a document type on the flatbed (mode 0) or the feeder.
QString typeKey(int mode, int type)
{
    static const char* const flatbed[] = {"IDS_READ1_MSG_5", "IDS_READ1_MSG_3", "IDS_READ1_MSG_6", "IDS_READ1_MSG_4",
        "IDS_READ1_MSG_70", "IDS_READ1_MSG_7"};
    static const char* const feeder[] = {"IDS_READ1_MSG_71", "IDS_READ1_MSG_3", "IDS_READ1_MSG_73", "IDS_READ1_MSG_4",
        "IDS_READ1_MSG_70", "IDS_READ1_MSG_75", "IDS_READ1_MSG_72", "IDS_READ1_MSG_74", "IDS_READ1_MSG_76"};
    if (mode == 1)
        return type >= 0 && type <= 8 ? QString::fromLatin1(feeder[type]) : QString();
    return type >= 0 && type <= 5 ? QString::fromLatin1(flatbed[type]) : QString();
}

platform::Str255 driverOf(int mode)
{
    if (links().driverName)
        return platform::Str255(links().driverName(mode));
    platform::Str255 name;
    if (core::gMFPGlobal.modelDesc)
        core::gMFPGlobal.modelDesc->getTwainDSName(mode, name);
    return name;
}

} // namespace

mfpPicViewControl_BOOK::mfpPicViewControl_BOOK(QWidget* panel, QObject* parent)
    : mfpPicViewControlScan(parent)
    , mPanel(panel)
{
    buildPanes(panel);
    mContentView = mScrollView->picView();
    mContentViewCurrent = mContentView;
    mfpPicViewControlScan::mRegisterController(this);
}

mfpPicViewControl_BOOK::~mfpPicViewControl_BOOK()
{
    if (mScrollView && !mScrollView->parentWidget())
        delete mScrollView;
}

void mfpPicViewControl_BOOK::buildPanes(QWidget* panel)
{
    mScrollView = new pictureview::mfpPicScrollView(panel);
    mScrollView->mHide();
    mGuidancePane = new QLabel(panel);
    mGuidancePane->setAlignment(Qt::AlignCenter);
    mGuidancePane->setWordWrap(true);
    mScanningPane = new QLabel(panel);
    mScanningPane->setAlignment(Qt::AlignCenter);
    mScanningPane->setWordWrap(true);
    mScanningPane->hide();
    if (panel)
        panel->installEventFilter(this);
    layoutPanes();
}

void mfpPicViewControl_BOOK::layoutPanes()
{
    if (!mPanel)
        return;
    const QRect all(QPoint(0, 0), mPanel->size());
    mGuidancePane->setGeometry(all);
    mScanningPane->setGeometry(all);
    if (mScrollView && mScrollView->parentWidget() == mPanel)
        mScrollView->setGeometry(all);
}

bool mfpPicViewControl_BOOK::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mPanel && event->type() == QEvent::Resize)
        layoutPanes();
    return mfpPicViewControlScan::eventFilter(watched, event);
}

QString mfpPicViewControl_BOOK::scanningMessage() const
{
    return mScanningKey;
}

void mfpPicViewControl_BOOK::setScanningMessage(const QString& key)
{
    mScanningKey = key;
    if (mScanningPane)
        mScanningPane->setText(platform::LocalizedString(key));
}

bool mfpPicViewControl_BOOK::showsGuidance() const
{
    return mGuidancePane && !mGuidancePane->isHidden();
}

bool mfpPicViewControl_BOOK::showsResults() const
{
    return mScrollView && mScrollView->parentWidget() == mPanel && !mScrollView->isHidden();
}

// ---- Mode protocol.

bool mfpPicViewControl_BOOK::mModeStart(int adfMode)
{
    mMode = adfMode;
    mfpPicViewControlScan::mDeactiveModeStart(this);
    if (!mHasImage) {
        mScanStatus = 0;
        mfpPicViewControlScan::mInitPicData(kMediaDocument, nullptr, 0, this);
        showGuidance();
    }
    mInitialySetUp(mMode, true);
    return true;
}

void mfpPicViewControl_BOOK::mShowInit(int adfMode)
{
    mMode = adfMode;
    mContentViewCurrent = mContentView;
    becomeDetailController();
    if (links().installScanPanel)
        links().installScanPanel(this);
    fillPopup();
    enableTaskArea(mHasImage);
    if (links().setEnableClearButton)
        links().setEnableClearButton(mHasImage && !mNowScanning);
}

bool mfpPicViewControl_BOOK::mModeEnd(int /*adfMode*/)
{
    return !mNowScanning;
}

void mfpPicViewControl_BOOK::mQuitEnd()
{
    if (mNowScanning)
        scanner().Cancel();
}

void mfpPicViewControl_BOOK::mIdle()
{
    if (mScanningFailed == 0)
        return;
    if (mScanningFailed == 1 || ticks() - mScanningFailed >= kFailurePaneTicks) {
        mScanningFailed = 0;
        mfpPicViewControlScan::mReturnBeforeScan(this);
    }
}

// ---- Settings.

void mfpPicViewControl_BOOK::fillPopup()
{
    mNumOfScanType = 0;
    if (links().resetPopup)
        links().resetPopup();
    for (int type = 0; type < core::kNumSheetTypes && type <= 8 && mNumOfScanType < 13; ++type) {
        const QString key = typeKey(mMode, type);
        if (!mScanPref.typeInfo[std::size_t(type)].enable || key.isEmpty())
            continue;
        if (type == mScanPref.sheetType)
            mCrntScanKindPopIndex = mNumOfScanType;
        mKindPopIndex2ScanType[std::size_t(mNumOfScanType++)] = type;
        if (links().addPopupItem)
            links().addPopupItem(key);
    }
    if (links().selectPopup && mNumOfScanType > 0)
        links().selectPopup(mCrntScanKindPopIndex);
}

std::int32_t mfpPicViewControl_BOOK::popUpTypeOf(int index) const
{
    return index >= 0 && index < mNumOfScanType ? mKindPopIndex2ScanType[std::size_t(index)] : -1;
}

void mfpPicViewControl_BOOK::mInitialySetUp(int mode, bool reload)
{
    if (mClearingScanningStatus)
        return;
    if (reload && links().loadScanPref) {
        core::ScanPref stored;
        if (links().loadScanPref(mode, stored))
            mScanPref = stored;
    }
    if (!hasScanner())
        return;
    SendSetUpSettings(scanner(), mScanPref, mode, driverOf(mode));
}

void mfpPicViewControl_BOOK::mAct_ScanKindPop(int index)
{
    // Re-choosing the entry already selected sends nothing.
    if (index == mCrntScanKindPopIndex || popUpTypeOf(index) < 0)
        return;
    mCrntScanKindPopIndex = index;
    mScanPref.sheetType = popUpTypeOf(index);
    if (hasScanner())
        SendPopUpSettings(scanner(), mScanPref, mMode, driverOf(mMode));
}

// ---- Scan start.

void mfpPicViewControl_BOOK::mAct_ScanStart(const QString& sender)
{
    const core::ScanTypeInfo* type = CurrentScanType(mScanPref);
    if (!type || !hasScanner() || mNowScanning) {
        if (!mNowScanning)
            alert(0, QStringLiteral("IDS_ERROR2_MSG_1"));
        return;
    }
    mfpPicViewControlScan::mDeactiveScanStart(this);
    mScanStatus = 1;
    mNoPaperError = false;
    mContinueScan = true;
    m_limitReported = false;
    enableScanButtons(false);
    enableTaskArea(false);
    if (mScanningPane)
        setScanningMessage(QStringLiteral("IDS_ERROR2_MSG_2"));
    if (!mHasImage) {
        mScrollView->mHide();
        mGuidancePane->hide();
        mScanningPane->show();
    }
    acceptLeftMouse(false);
    mNowScanning = true;
    mScanedFilesBuffer.clear();
    mRunImageIDs.clear();
    mClearingScanningStatus = 0;
    mInitialySetUp(mMode, false);

    setRunOutputFolder();
    core::gMFPGlobal.scanBusy = type->nowMerge;

    if (mMode == 1 && sender != QLatin1String("mScanADFContinueDialog") && !type->nowADFAuto) {
        if (mScanPref.sheetType >= 6 && mScanPref.sheetType <= 8) {
            mOrder.startPass(kADFPassFront);
            mOrder.lastNumFiles = gridItemCount();
            mAddListFilesBuffer.clear();
        } else {
            mOrder.startPass(kPassNone);
        }
    } else if (mMode == 1 && sender == QLatin1String("mScanADFContinueDialog")) {
        mOrder.startPass(kADFPassBack);
    } else if (mMode == 0) {
        mOrder.startPass(kPassNone);
    }
    if (mOrder.state == kPassNone) {
        mOrder.lastNumFiles = gridItemCount();
        mAddListFilesBuffer.clear();
    }

    openAndScan(&mfpBOOKScanCallback);
}

// ---- Callback.

int mfpPicViewControl_BOOK::mfpBOOKScanCallback(int imageID, int event, void* data, void* context)
{
    auto* self = static_cast<mfpPicViewControl_BOOK*>(context);
    if (!self)
        return 0;
    switch (event) {
    case platform::ScanEventPageSaved: return self->pageSaved(imageID, data);
    case platform::ScanEventDone:
    case platform::ScanEventCancelled:
    case platform::ScanEventError: self->passEnded(event, data); return 0;
    case platform::ScanEventNoPaper:
        alert(2, QStringLiteral("IDS_ERROR2_MSG_4"));
        self->mSetNoPaperError(true);
        return 0;
    default: return 0;
    }
}

int mfpPicViewControl_BOOK::pageSaved(int imageID, void* data)
{
    if (!data)
        return 0;
    const platform::FSSpec page = *static_cast<const platform::FSSpec*>(data);
    scanner().AddRXSTemporaryFileAtFSSpec(&page);
    // The page buffer ends at 1000 pages: the pass is cancelled and ends as a cancel.
    if (!pageWithinLimit())
        return 0;
    if (mNowScanning) {
        if (const core::ScanTypeInfo* type = CurrentScanType(mScanPref)) {
            const int flags = (type->directionDetection ? 4 : 0) | (type->tiltCorrection ? 2 : 0);
            if (flags) {
                if (links().correctSheetBegin)
                    links().correctSheetBegin(QStringLiteral("IDS_ERROR14_MSG_2"));
                platform::CEmitra::CompensateImageSpin(
                    page, std::int16_t((flags & 4) ? type->regCode : 0), std::int16_t(flags));
                if (links().correctSheetEnd)
                    links().correctSheetEnd();
            }
        }
    }
    QImage thumbnail;
    const platform::OSErr read = readPageThumbnail(page, thumbnail);
    mfpPicViewControlScan::mSetScannedImage(thumbnail.isNull() ? nullptr : &thumbnail, imageID, page, this);
    return read;
}

// ---- Pages.

void mfpPicViewControl_BOOK::mChangeAfterScaned()
{
    mGuidancePane->hide();
    mScanningPane->hide();
    mScrollView->mShow();
    layoutPanes();
}

void mfpPicViewControl_BOOK::mSetScannedImage(const QImage* image, std::int32_t imageID, const platform::FSSpec& spec)
{
    pictureview::PicGridModel& grid = mContentView->model();
    const std::int32_t items = gridItemCount();
    if (items == 0)
        mChangeAfterScaned();
    const QImage page = image ? *image : QImage();
    const std::int32_t place = mOrder.placeInGrid(items);
    if (place >= 0)
        grid.mSortScanningImage(page, imageID, place);
    else
        grid.mAddScanningImage(page, imageID);
    mAddScanedFilesToBuffer(spec);
    mRunImageIDs.push_back(imageID);
    if (!image)
        return;
    const int stripItems = links().stripCount ? links().stripCount() : 0;
    const int stripPlace = mOrder.placeInStrip(stripItems);
    if (links().addToStrip)
        links().addToStrip(spec.qpath(), *image, stripPlace);
    mAddListFilesBuffer.push_back(spec.qpath());
}

void mfpPicViewControl_BOOK::mSetDeactiveScannedImage(
    const QImage* /*image*/, std::int32_t /*imageID*/, const platform::FSSpec& spec)
{
    if (gridItemCount() == 1)
        mChangeAfterScaned();
    mAddScanedFilesToBuffer(spec);
}

void mfpPicViewControl_BOOK::mClearScanedFiles()
{
    mfpPicViewControlScan::mClearScanedFiles();
    mRunImageIDs.clear();
}

// ---- End of a run.

void mfpPicViewControl_BOOK::mAfterLaunchingRaxel(int code, const std::int32_t* detail)
{
    if (code != 0)
        mContinueScan = false;
    if (const QString key = RunEndAlertKey(code, detail); !key.isEmpty())
        alert(0, key);

    const bool backFoundNoPaper = mNoPaperError && mOrder.backs == 0 && mOrder.state == kADFPassBack;
    if (!backFoundNoPaper && code != 0 && !mHasImage && mGetNumScanedFiles() == 0) {
        failureEnd(code);
        closing();
        return;
    }
    if (code == 5 && mOrder.state == kADFPassFront)
        mOrder.state = kPassNone;
    if (core::gMFPGlobal.scanBusy) {
        closing();
        return;
    }

    const std::int32_t pages = mGetNumScanedFiles();
    if (pages > 0) {
        pictureview::PicGridModel& grid = mContentView->model();
        grid.mRemoveAllToolTips();
        mHasImage = true;
        const std::int32_t resolved = std::min(pages, kMaxScanedFiles);
        for (std::int32_t i = 0; i < resolved && i < std::int32_t(mRunImageIDs.size()); ++i)
            grid.mResolveScanningImage(mScanedFilesBuffer[std::size_t(i)], mRunImageIDs[std::size_t(i)]);
        if (links().setEnableClearButton)
            links().setEnableClearButton(false);

        switch (mOrder.passEnd(code)) {
        case DuplexPageOrder::PassEnd::AskDuplexGuide:
            mScanADFContinueDialog();
            mOrder.state = kADFPassBack;
            break;
        case DuplexPageOrder::PassEnd::Accept:
            mOrder.state = kPassNone;
            mOrder.sortOffset = 0;
            if (mContinueScan)
                mScanContinueDialog();
            break;
        case DuplexPageOrder::PassEnd::AskPageCount:
            if (mScanADFResultNotMachPagesDialog()) {
                if (mContinueScan)
                    mScanContinueDialog();
            } else {
                for (const QString& path : mAddListFilesBuffer) {
                    if (links().removeFromStrip)
                        links().removeFromStrip(path);
                }
                mAddListFilesBuffer.clear();
                if (mOrder.lastNumFiles > 0)
                    grid.mDeleteScanningImages(mOrder.lastNumFiles);
                else
                    mScanningFailed = 1;
            }
            mOrder.state = kPassNone;
            mOrder.sortOffset = 0;
            break;
        }
        if (mOrder.state == kPassNone)
            mOrder.endRun(gridItemCount());
    } else if (backFoundNoPaper) {
        mScanADFContinueDialog();
    }

    if (!mHasImage) {
        failureEnd(5);
    } else if (!mContinueScan) {
        mScanningPane->hide();
        mGuidancePane->hide();
        mScrollView->mShow();
        layoutPanes();
        enableScanButtons(true);
        if (links().setEnableClearButton)
            links().setEnableClearButton(true);
        enableTaskArea(true);
        mScanStatus = 2;
        acceptLeftMouse(true);
    }
    closing();
}

void mfpPicViewControl_BOOK::failureEnd(int code)
{
    if (core::gMFPGlobal.scanBusy)
        return;
    mScanningFailed = std::int32_t(ticks());
    if (mScanningFailed <= 1)
        mScanningFailed = 2;
    enableScanButtons(false);
    if (code == 5) {
        mScanningFailed = 1;
    } else {
        setScanningMessage(QStringLiteral("IDS_ERROR2_MSG_3"));
    }
    mScrollView->mHide();
    mGuidancePane->hide();
    mScanningPane->show();
    acceptLeftMouse(true);
}

void mfpPicViewControl_BOOK::closing()
{
    if (hasScanner())
        scanner().CloseScanner();
    mNowScanning = false;
    mNoPaperError = false;
}

void mfpPicViewControl_BOOK::mSetImageAfterLaunchingRaxel(int /*code*/)
{
    if (core::gMFPGlobal.scanBusy || mGetNumScanedFiles() == 0)
        return;
    pictureview::PicGridModel& grid = mContentView->model();
    grid.mRemoveAllToolTips();
    mHasImage = true;
    const std::int32_t resolved = std::min(mGetNumScanedFiles(), kMaxScanedFiles);
    for (std::int32_t i = 0; i < resolved && i < std::int32_t(mRunImageIDs.size()); ++i)
        grid.mResolveScanningImage(mScanedFilesBuffer[std::size_t(i)], mRunImageIDs[std::size_t(i)]);
    mOrder.lastNumFiles = gridItemCount();
}

void mfpPicViewControl_BOOK::closeQuestion()
{
    mContinueScan = false;
    enableScanButtons(true);
    enableTaskArea(true);
    mScanStatus = 2;
}

void mfpPicViewControl_BOOK::mScanADFContinueDialog()
{
    const core::ScanTypeInfo* type = CurrentScanType(mScanPref);
    const bool again = links().duplexGuide && type && links().duplexGuide(type->feederDirection, type->bindDirection);
    if (again) {
        acceptLeftMouse(false);
        QTimer::singleShot(
            kNextPassDelayMs, this, [this] { mAct_ScanStart(QStringLiteral("mScanADFContinueDialog")); });
        return;
    }
    closeQuestion();
}

bool mfpPicViewControl_BOOK::mScanADFResultNotMachPagesDialog()
{
    const bool ok = links().messageDialog &&
        links().messageDialog(QStringLiteral("IDS_ERROR17_MSG_1"), QStringLiteral("IDS_ERROR17_MSG_2"),
            QStringLiteral("IDS_ERROR17_MSG_3"));
    if (!ok)
        closeQuestion();
    return ok;
}

void mfpPicViewControl_BOOK::mScanContinueDialog()
{
    const bool ok = links().messageDialog &&
        links().messageDialog(QStringLiteral("IDS_SERIES1_MSG_2"), QStringLiteral("IDS_SERIES1_MSG_3"),
            QStringLiteral("IDS_SERIES1_MSG_4"));
    if (ok) {
        acceptLeftMouse(false);
        QTimer::singleShot(kNextPassDelayMs, this, [this] { mAct_ScanStart(QStringLiteral("mScanContinueDialog")); });
        return;
    }
    closeQuestion();
}

// ---- Return to guidance.

void mfpPicViewControl_BOOK::showGuidance()
{
    mScrollView->mHide();
    mScanningPane->hide();
    mGuidancePane->setText(
        platform::LocalizedString(mMode == 1 ? QStringLiteral("IDS_ADF1_MSG_14") : QStringLiteral("IDS_SCAN1_MSG_10")));
    mGuidancePane->show();
    layoutPanes();
}

void mfpPicViewControl_BOOK::mSimpleReturnBeforeScan()
{
    mHasImage = false;
    mScanStatus = 0;
    mScanedFilesBuffer.clear();
    mRunImageIDs.clear();
    mAddListFilesBuffer.clear();
    mOrder = DuplexPageOrder {};
    showGuidance();
}

void mfpPicViewControl_BOOK::mReturnBeforeScan()
{
    mSimpleReturnBeforeScan();
    mClearingScanningStatus = 1;
    mfpPicViewControlScan::mInitPicData(kMediaDocument, nullptr, 0, this);
    mClearingScanningStatus = 0;
    enableTaskArea(false);
    enableScanButtons(true);
    if (links().setEnableClearButton)
        links().setEnableClearButton(false);
}

void mfpPicViewControl_BOOK::mDeactiveModeStart()
{
    if (!mHasImage)
        mScanStatus = 0;
}

pictureview::mfpPicScrollView* mfpPicViewControl_BOOK::currentScrollView() const
{
    return mScrollView;
}

} // namespace scanning::modes
