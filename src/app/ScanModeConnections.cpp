#include "app/ScanModeConnections.h"

#include "app/AppController.h"
#include "app/ProgramScanActionHost.h"
#include "browser/BrowserBars.h"
#include "browser/BrowserController.h"
#include "browser/PicViewLink.h"
#include "browser/ScanViewMgr.h"
#include "browser/imagelist/ImageFile.h"
#include "browser/imagelist/ImageListView.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/PrinterSettings.h"
#include "pictureview/mfpPicViewManage.h"
#include "platform/acquira/CAcquira.h"
#include "platform/foundation/StringTable.h"
#include "platform/setora/ModelDescription.h"
#include "scanning/ADFDirectionDlog.h"
#include "scanning/ScanDlog.h"
#include "scanning/ScanDlogADF.h"
#include "scanning/ScanDlogFILM.h"
#include "scanning/modes/ProgramMergeWindow.h"
#include "scanning/modes/ScanModeLinks.h"
#include "scanning/modes/mfpPicViewControl_BOOK.h"
#include "scanning/modes/mfpPicViewControl_FILM.h"

#include <QCoreApplication>
#include <memory>

namespace core {
namespace {

using scanning::modes::mfpPicViewControl_BOOK;

constexpr int kMediaBook = 1;

// A scanning controller (documents and photos, or film) as the browser reaches it.
class BookViewAdapter final : public browser::MediaViewController {
public:
    explicit BookViewAdapter(scanning::modes::mfpPicViewControlScan& book, Kind kind = Kind::Book)
        : m_book(book)
        , m_kind(kind)
    {
    }
    Kind kind() const override { return m_kind; }
    bool mGetHasImage() const override { return m_book.mGetHasImage(); }
    bool mGetNowScanning() const override { return m_book.mGetNowScanning(); }
    // Both scanning modes have the trimming and correction buttons.
    core::mfpStaticTextButton* mGetViewCntrl_Trimming() const override { return m_book.mGetViewCntrl_Trimming(); }
    core::mfpStaticTextButton* mGetColorCorrectButton() const override { return m_book.mGetColorCorrectButton(); }
    void mAct_TgtSelect_Save_PC(QObject* sender) override { m_book.mAct_TgtSelect_Save_PC(sender); }
    void mAct_TgtSelect_Save_PDF(QObject* sender) override { m_book.mAct_TgtSelect_Save_PDF(sender); }
    void mAct_TgtSelect_Print_Yaki(QObject* sender) override { m_book.mAct_TgtSelect_Print_Yaki(sender); }
    void mAct_TgtSelect_Print_CDR(QObject* sender) override { m_book.mAct_TgtSelect_Print_CDR(sender); }
    void mAct_TgtSelect_Send_Mail(QObject* sender) override { m_book.mAct_TgtSelect_Send_Mail(sender); }
    void mAct_TgtSelect_Edit_Retouch(QObject* sender) override { m_book.mAct_TgtSelect_Edit_Retouch(sender); }
    void mAct_TgtSelect_Edit_Edit(QObject* sender) override { m_book.mAct_TgtSelect_Edit_Edit(sender); }
    void mAct_TgtSelect_Edit_OCR(QObject* sender) override { m_book.mAct_TgtSelect_Edit_OCR(sender); }
    void mAct_TgtSelect_Edit_PDF(QObject* sender) override { m_book.mAct_TgtSelect_Edit_PDF(sender); }
    void mAct_TgtSelect_Print_Album(QObject* sender) override { m_book.mAct_TgtSelect_Print_Album(sender); }
    void mAct_TgtSelect_Edit_Correct(QObject* sender) override { m_book.mAct_TgtSelect_Edit_Correct(sender); }
    void mAct_Zoom(QObject* sender) override { m_book.mAct_Zoom(sender); }
    // Scanned pages are not read from anywhere.
    void mAct_FlushCache(QObject* /*sender*/) override { }
    bool isSearchResultViewController() const override { return false; }

private:
    scanning::modes::mfpPicViewControlScan& m_book;
    Kind m_kind;
};

struct ScanModes {
    std::unique_ptr<mfpPicViewControl_BOOK> book;
    std::unique_ptr<scanning::modes::ProgramMergeWindow> mergeWindow;
    std::unique_ptr<BookViewAdapter> bookAdapter;
    std::unique_ptr<scanning::action::ProgramScanActionHost> host;
    pictureview::PicViewControlLink* previousBook = nullptr;
};

ScanModes& modes()
{
    static ScanModes shared;
    return shared;
}

browser::BrowserController& browserController()
{
    return browser::BrowserController::sharedBrowserController();
}

void installScanPanel(mfpPicViewControl_BOOK* book)
{
    browser::ScanViewMgr::setActions([book](QObject*) { book->mAct_ScanStart(QString()); },
        [book](QObject*) { book->mAct_Clear(); },
        [book](QObject* sender) {
            const QVariant index = sender ? sender->property("currentIndex") : QVariant();
            if (index.isValid())
                book->mAct_ScanKindPop(index.toInt());
        },
        [book](QObject*) { book->mAct_ScanSettingDlog(); });
    browser::ScanViewMgr::setOpenDriverAction([book](QObject*) { book->mAct_ChangeScanMode(); });
    // The film mode leaves the panel in its own layout.
    browser::ScanViewMgr::changeScanViewMode(0);
}

// The flatbed or feeder settings dialog over `pref`; 1 for OK.
int runScanSettingDialog(int mode, ScanPref& pref, bool hasImage)
{
    if (mode == 1) {
        auto* feeder = qobject_cast<scanning::mfpScanDlog_ADFDelegate*>(gMFPGlobal.sharedScanDlogADF);
        return feeder ? feeder->mStart(1, &pref, platform::kContextBrowser, hasImage, -1) : 0;
    }
    auto* flatbed = qobject_cast<scanning::mfpScanDlogDelegate*>(gMFPGlobal.sharedScanDlog);
    return flatbed ? flatbed->mStart(mode, &pref, platform::kContextBrowser, hasImage) : 0;
}

void connectLinks(scanning::action::ProgramScanActionHost& host)
{
    auto& links = scanning::modes::ScanModeLinks::shared();
    links.loadScanPref = [](int mode, core::ScanPref& pref) {
        return PrinterSettings().mGetCurrentScanPref(mode, pref);
    };
    links.storeScanPref = [](int mode, const core::ScanPref& pref) {
        PrinterSettings().mSetCurrentScanPref(mode, pref);
    };
    links.setScanInfo = [](const QString& size, const QString& resolution) {
        browser::ScanViewMgr::setSizeString(size);
        browser::ScanViewMgr::setResoString(resolution);
    };
    links.isOpenDriver = [] { return browser::ScanViewMgr::isOpenDriver(); };
    links.scanSettingDialog = runScanSettingDialog;
    links.stripSelectedPath = [] {
        browser::ImageListView* strip = browser::ImageListView::sharedImageListView();
        return strip && strip->isVisible() ? strip->selectedImagePath() : QString();
    };
    links.openStripDetail = [](const QString& path) {
        browser::ImageListView* strip = browser::ImageListView::sharedImageListView();
        if (browser::ImageFile* entry = strip ? strip->imageAtPath(path) : nullptr)
            entry->edit();
    };
    links.setEnableTaskArea = [](bool enable) { browserController().setEnableTaskArea(enable, false); };
    links.setEnableTaskAreaAndAutomation = [](bool enable) { browserController().setEnableTaskArea(enable, enable); };
    links.stripCount = [] {
        browser::ImageListView* strip = browser::ImageListView::sharedImageListView();
        return strip ? strip->imageCount() : 0;
    };
    links.addToStrip = [](const QString& path, const QImage& thumbnail, int insertAt) {
        browser::ImageListView* strip = browser::ImageListView::sharedImageListView();
        if (strip && insertAt >= 0)
            strip->setDropDest(insertAt, false);
        browserController().addImageToSelectedImageView(path, thumbnail, 0);
        if (strip && insertAt >= 0)
            strip->setDropDest(-1, true);
    };
    links.removeFromStrip = [](const QString& path) { browserController().removeImageFromSelectedImageView(path); };
    links.setAcceptsLeftMouse = [&host](bool accepts) {
        host.setMainWindowAcceptsLeftMouse(accepts);
        host.setPanelsAcceptLeftMouse(accepts);
    };
    links.showImageListArea = [](bool shown) {
        if (shown)
            browserController().showImageListArea(0);
        else
            browserController().hideImageListArea(0);
    };
    links.setGuideText = [](const QString& text) {
        if (auto* title = browser::TitleArea::sharedTitleArea())
            title->setGuideText(text);
    };
    links.setEnableAllScanButtons = [](bool enable) { browser::ScanViewMgr::setEnableAllButtons(enable); };
    links.setEnableClearButton = [](bool enable) { browser::ScanViewMgr::setEnableClearButton(enable); };
    links.resetPopup = [] { browser::ScanViewMgr::resetPopup(); };
    links.addPopupItem = [](const QString& key, const QString& image) {
        browser::ScanViewMgr::addItemToPopup(key, image);
    };
    links.selectPopup = [](int index) { browser::ScanViewMgr::selectItemInPopup(index); };
    links.messageDialog = [&host](const QString& message, const QString& ok, const QString& cancel) {
        return host.messageDialog(platform::LocalizedString(message), platform::LocalizedString(ok),
                   platform::LocalizedString(cancel)) == 1;
    };
    links.duplexGuide = [](int feederDirection, int bindDirection) {
        auto* guide = qobject_cast<scanning::mfpScanADFDuplexDlogDelegate*>(gMFPGlobal.sharedScanADFDuplexDlog);
        return guide && guide->mStartDlogR(feederDirection, bindDirection) == 1;
    };
    links.correctSheetBegin = [&host](const QString& message) { host.correctSheetBegin(message, nullptr); };
    links.correctSheetEnd = [&host] { host.correctSheetEnd(); };
    links.installScanPanel = installScanPanel;
    links.clearStrip = [] {
        if (browser::ImageListView* strip = browser::ImageListView::sharedImageListView())
            strip->removeAllImages();
    };
    links.clearScanFolder = [] {
        if (gMFPGlobal.scanner)
            gMFPGlobal.scanner->ClearRXSTemproraryFolder();
    };
    links.footerButtonBusy = [](bool busy) {
        if (auto* delegate = qobject_cast<mfpAppDelegate*>(gMFPGlobal.sharedAppDelegate))
            delegate->mFooterButtonBusy(busy);
    };
}

// ---- The film mode (media mode 2).

constexpr int kMediaFilm = 2;

struct FilmMode {
    std::unique_ptr<scanning::modes::mfpPicViewControl_FILM> film;
    std::unique_ptr<BookViewAdapter> adapter;
    pictureview::PicViewControlLink* previous = nullptr;
};

FilmMode& filmMode()
{
    static FilmMode shared;
    return shared;
}

void installFilmScanPanel(scanning::modes::mfpPicViewControl_FILM* film)
{
    browser::ScanViewMgr::setActions([film](QObject*) { film->mAct_ScanStart(); },
        [film](QObject*) { film->mAct_Clear(); }, nullptr, [film](QObject*) { film->mAct_ScanSettingDlog(); });
    browser::ScanViewMgr::setOpenDriverAction([film](QObject*) {
        if (gMFPGlobal.MediaMode == kMediaFilm)
            film->mAct_ChangeScanMode(browser::ScanViewMgr::isOpenDriver());
    });
    browser::ScanViewMgr::changeScanViewMode(1);
}

void connectFilmLinks()
{
    auto& links = scanning::modes::FilmModeLinks::shared();
    links.installScanPanel = installFilmScanPanel;
    links.setScanInfo = [](const QString& size, const QString& resolution) {
        browser::ScanViewMgr::setSizeString(size);
        browser::ScanViewMgr::setResoString(resolution);
    };
    links.settingsDialog = [](core::ScanPref* pref, bool hasImage) {
        auto* dialog = qobject_cast<scanning::mfpScanDlog_FILMDelegate*>(gMFPGlobal.sharedScanDlogFILM);
        return dialog ? dialog->mStart(kMediaFilm, pref, platform::kContextBrowser, hasImage) : 0;
    };
    links.storeScanPref = [](const core::ScanPref& pref) { PrinterSettings().mSetCurrentScanPref(kMediaFilm, pref); };
    links.isOpenDriver = [] { return browser::ScanViewMgr::isOpenDriver(); };
}

// Made after the documents-and-photos controller, which the registry then visits first.
void connectFilmMode()
{
    FilmMode& shared = filmMode();
    auto& manager = pictureview::mfpPicViewManage::shared();
    connectFilmLinks();
    shared.film = std::make_unique<scanning::modes::mfpPicViewControl_FILM>(manager.mGetView_FILM());
    shared.adapter = std::make_unique<BookViewAdapter>(*shared.film, browser::MediaViewController::Kind::Film);
    shared.previous = manager.mGetViewController(kMediaFilm);
    manager.mSetViewController(kMediaFilm, shared.film.get());
}

void disconnectFilmMode()
{
    FilmMode& shared = filmMode();
    if (!shared.film)
        return;
    pictureview::mfpPicViewManage::shared().mSetViewController(kMediaFilm, shared.previous);
    shared.adapter.reset();
    shared.film.reset();
    scanning::modes::FilmModeLinks::shared() = {};
}

browser::MediaViewController* filmViewController(pictureview::PicViewControlLink* current)
{
    FilmMode& shared = filmMode();
    return current && current == shared.film.get() ? shared.adapter.get() : nullptr;
}

} // namespace

void ConnectScanModes()
{
    ScanModes& shared = modes();
    if (shared.book)
        return;
    auto& manager = pictureview::mfpPicViewManage::shared();
    shared.host = std::make_unique<scanning::action::ProgramScanActionHost>();
    connectLinks(*shared.host);
    shared.book = std::make_unique<mfpPicViewControl_BOOK>(manager.mGetView_BOOK());
    shared.mergeWindow = std::make_unique<scanning::modes::ProgramMergeWindow>();
    shared.book->setMergeWindowOpener(shared.mergeWindow.get());
    shared.bookAdapter = std::make_unique<BookViewAdapter>(*shared.book);
    shared.previousBook = manager.mGetViewController(kMediaBook);
    manager.mSetViewController(kMediaBook, shared.book.get());
    // The save actions ask whether the checked pages may be saved as JPEG.
    manager.saveEngine().services().savePCJpegOK = [book = shared.book.get()] { return book->mSavePC_JpegOK(); };
    connectFilmMode();
}

void DisconnectScanModes()
{
    ScanModes& shared = modes();
    if (!shared.book)
        return;
    disconnectFilmMode();
    pictureview::mfpPicViewManage::shared().mSetViewController(kMediaBook, shared.previousBook);
    pictureview::mfpPicViewManage::shared().saveEngine().services().savePCJpegOK = [] { return true; };
    shared.bookAdapter.reset();
    shared.book.reset();
    shared.mergeWindow.reset();
    shared.host.reset();
    scanning::modes::ScanModeLinks::shared() = {};
}

browser::MediaViewController* CurrentScanModeViewController()
{
    ScanModes& shared = modes();
    pictureview::PicViewControlLink* current = pictureview::mfpPicViewManage::shared().mGetCurrentViewController();
    if (current && current == shared.book.get())
        return shared.bookAdapter.get();
    return filmViewController(current);
}

} // namespace core
