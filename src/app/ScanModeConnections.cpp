/*
 * Builds the scanning controllers for media modes 1 and 2 and puts them in the picture-view
 * manager's slots for those modes. Both controllers share one host and one neighbours object,
 * through which their calls reach the stored settings, scan panel, image strip and dialogs; their
 * signals travel to the browser window and the footer through connectReports. In the other
 * direction the browser reaches the current controller through its BookViewAdapter. Everything is
 * kept in function-local statics, from ConnectScanModes until DisconnectScanModes puts the earlier
 * controllers back and destroys the objects, each user before what it uses.
 */
#include "app/ScanModeConnections.h"

#include "app/AppController.h"
#include "app/ProgramMediaImageList.h"
#include "app/ProgramScanActionHost.h"
#include "app/ProgramStitchWindow.h"
#include "browser/BrowserBars.h"
#include "browser/BrowserController.h"
#include "browser/PicViewLink.h"
#include "browser/ScanViewMgr.h"
#include "browser/imagelist/ImageFile.h"
#include "browser/imagelist/ImageListView.h"
#include "core/alerts/Alerts.h"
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
#include "scanning/modes/ScanModeNeighbours.h"
#include "scanning/modes/mfpPicViewControl_BOOK.h"
#include "scanning/modes/mfpPicViewControl_FILM.h"

#include <QCoreApplication>
#include <QDateTime>
#include <memory>

namespace core {
namespace {

using scanning::modes::mfpPicViewControl_BOOK;

// These numbers pick the manager's controller slot; the film one is also compared with
// gMFPGlobal.MediaMode and with the mode of the settings dialog.
constexpr int kMediaBook = 1;
constexpr int kMediaFilm = 2;

// A scanning controller (documents and photos, or film) as the browser reaches it.
class BookViewAdapter final : public browser::MediaViewController {
public:
    // Keeps only a reference, so the controller must outlive the adapter; both disconnect
    // functions reset the adapter first. Documents and photos use the default kind, while the film
    // mode passes Kind::Film.
    explicit BookViewAdapter(scanning::modes::mfpPicViewControlScan& book, Kind kind = Kind::Book)
        : m_book(book)
        , m_kind(kind)
    {
    }
    Kind kind() const override { return m_kind; }
    bool mGetHasImage() const override { return m_book.mGetHasImage(); }
    // Scanned pages are not read from anywhere as the area shows.
    void mExecute() override { }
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
    // The side-pane trees pick only in the disk and card modes.
    bool setInitFolderTree(bool init) override { return init; }
    void mAct_ChangeDirectory(const QString& /*path*/) override { }
    void mAct_JumpToDate(const QString& /*year*/, const QString& /*month*/, const QString& /*day*/) override { }
    void mAct_JumpToHistory(const QVariant& /*item*/, const QVariant& /*source*/, const QVariant& /*date*/) override { }
    void mSetSelectFirstItemFlag(bool /*flag*/) override { }
    void mInitialySetUp() override { }

private:
    scanning::modes::mfpPicViewControlScan& m_book;
    Kind m_kind;
};

browser::BrowserController& browserController()
{
    return browser::BrowserController::sharedBrowserController();
}

// The scan panel, strip, stored settings and dialogs as the program has them.
class ProgramScanModeNeighbours final : public scanning::modes::ScanModeStore,
                                        public scanning::modes::ScanPanel,
                                        public scanning::modes::ScanPageStrip,
                                        public scanning::modes::ScanModeDialogs,
                                        public scanning::modes::ScanModeClock {
public:
    explicit ProgramScanModeNeighbours(scanning::action::ProgramScanActionHost& host)
        : m_host(host)
    {
    }

    // One object fills five of the six places, and the image list is a member of it. Both
    // controllers therefore work on the same panel, strip and dialogs, and this object has to
    // outlive them.
    scanning::modes::ScanModeNeighbours neighbours() { return {*this, *this, *this, *this, m_imageList, *this}; }

    // ---- The idle clock.
    std::int64_t ticks() override { return QDateTime::currentMSecsSinceEpoch() * 60 / 1000; }

    // ---- The stored settings.
    bool loadScanPref(int mode, ScanPref& pref) override { return PrinterSettings().mGetCurrentScanPref(mode, pref); }
    void storeScanPref(int mode, const ScanPref& pref) override { PrinterSettings().mSetCurrentScanPref(mode, pref); }
    QString driverName(int mode) override
    {
        platform::Str255 name;
        // A result of 0 means that the name was filled in; without a model description, or on any
        // other result, the caller gets an empty string.
        if (!gMFPGlobal.modelDesc || gMFPGlobal.modelDesc->getTwainDSName(mode, name) != 0)
            return {};
        return name.toQString();
    }
    void clearScanFolder() override
    {
        // With no scanner set there is nothing to clear, and the call does nothing.
        if (gMFPGlobal.scanner)
            gMFPGlobal.scanner->ClearRXSTemproraryFolder();
    }

    // ---- The scan panel.
    void installBookActions(mfpPicViewControl_BOOK& book) override
    {
        // The panel keeps these functions after this call returns, and they hold the controller by
        // reference, so it has to be alive whenever one of them runs.
        browser::ScanViewMgr::setActions([&book](QObject*) { book.mAct_ScanStart(QString()); },
            [&book](QObject*) { book.mAct_Clear(); },
            [&book](QObject* sender) {
                // The chosen kind comes from the sender's currentIndex property. A null sender or
                // one without that property gives an invalid variant and changes nothing, while
                // any index that is present is passed on as it is, for example 2 as
                // mAct_ScanKindPop(2).
                const QVariant index = sender ? sender->property("currentIndex") : QVariant();
                if (index.isValid())
                    book.mAct_ScanKindPop(index.toInt());
            },
            [&book](QObject*) { book.mAct_ScanSettingDlog(); });
        // Unlike the film mode's action below, this one passes on neither the state of the driver
        // choice nor a check of the media mode.
        browser::ScanViewMgr::setOpenDriverAction([&book](QObject*) { book.mAct_ChangeScanMode(); });
        // The film mode leaves the panel in its own layout.
        browser::ScanViewMgr::changeScanViewMode(0);
    }
    void installFilmActions(scanning::modes::mfpPicViewControl_FILM& film) override
    {
        // The third action, which for documents and photos handles the kind pop-up, is left null
        // here.
        browser::ScanViewMgr::setActions([&film](QObject*) { film.mAct_ScanStart(); },
            [&film](QObject*) { film.mAct_Clear(); }, nullptr, [&film](QObject*) { film.mAct_ScanSettingDlog(); });
        browser::ScanViewMgr::setOpenDriverAction([&film](QObject*) {
            // The action acts only while film is the current media mode, so that a change made in
            // another mode does not switch the film controller's scan mode. The state is read when
            // the action runs, not when it is installed.
            if (gMFPGlobal.MediaMode == kMediaFilm)
                film.mAct_ChangeScanMode(browser::ScanViewMgr::isOpenDriver());
        });
        browser::ScanViewMgr::changeScanViewMode(1);
    }
    void setEnableAllButtons(bool enable) override { browser::ScanViewMgr::setEnableAllButtons(enable); }
    void setEnableClearButton(bool enable) override { browser::ScanViewMgr::setEnableClearButton(enable); }
    void resetPopup() override { browser::ScanViewMgr::resetPopup(); }
    void addPopupItem(const QString& key, const QString& image) override
    {
        browser::ScanViewMgr::addItemToPopup(key, image);
    }
    void selectPopup(int index) override { browser::ScanViewMgr::selectItemInPopup(index); }
    void setScanInfo(const QString& size, const QString& resolution) override
    {
        browser::ScanViewMgr::setSizeString(size);
        browser::ScanViewMgr::setResoString(resolution);
    }
    bool isOpenDriver() override { return browser::ScanViewMgr::isOpenDriver(); }

    // ---- The image-list strip.
    int count() override
    {
        // A strip that does not exist counts as an empty one.
        browser::ImageListView* strip = browser::ImageListView::sharedImageListView();
        return strip ? strip->imageCount() : 0;
    }
    void add(const QString& path, const QImage& thumbnail, int insertAt) override
    {
        browser::ImageListView* strip = browser::ImageListView::sharedImageListView();
        // The browser's add call takes no position, so the place is handed over beforehand as the
        // strip's drop destination. With insertAt 2 the destination becomes 2 for this one page
        // and goes back to -1 afterwards; a negative insertAt leaves it untouched.
        if (strip && insertAt >= 0)
            strip->setDropDest(insertAt, false);
        browserController().addImageToSelectedImageView(path, thumbnail, 0);
        // Without this reset the destination set for this page would still stand when the next one
        // is added.
        if (strip && insertAt >= 0)
            strip->setDropDest(-1, true);
    }
    void remove(const QString& path) override { browserController().removeImageFromSelectedImageView(path); }
    void clear() override
    {
        if (browser::ImageListView* strip = browser::ImageListView::sharedImageListView())
            strip->removeAllImages();
    }
    QString selectedPath() override
    {
        browser::ImageListView* strip = browser::ImageListView::sharedImageListView();
        // A hidden strip gives an empty path even if an image in it is still selected.
        return strip && strip->isVisible() ? strip->selectedImagePath() : QString();
    }
    void openDetail(const QString& path) override
    {
        browser::ImageListView* strip = browser::ImageListView::sharedImageListView();
        // A path that the strip does not hold, or a missing strip, is passed over silently.
        if (browser::ImageFile* entry = strip ? strip->imageAtPath(path) : nullptr)
            entry->edit();
    }

    // ---- The dialogs.
    int scanSettingDialog(int mode, ScanPref& pref, bool hasImage) override
    {
        // Each dialog gets the address of the caller's settings and so works on them directly, not
        // on a copy. The casts give null both for a dialog that is not there and for an object of
        // another type, and the result is then 0.
        if (mode == kMediaFilm) {
            auto* film = qobject_cast<scanning::mfpScanDlog_FILMDelegate*>(gMFPGlobal.sharedScanDlogFILM);
            return film ? film->mStart(kMediaFilm, &pref, platform::kContextBrowser, hasImage) : 0;
        }
        // Mode 1 goes to the feeder's dialog. Every value other than 1 and 2 falls through to the
        // flatbed dialog, which gets the mode number unchanged, so 0 arrives there as 0.
        if (mode == 1) {
            auto* feeder = qobject_cast<scanning::mfpScanDlog_ADFDelegate*>(gMFPGlobal.sharedScanDlogADF);
            return feeder ? feeder->mStart(1, &pref, platform::kContextBrowser, hasImage, -1) : 0;
        }
        auto* flatbed = qobject_cast<scanning::mfpScanDlogDelegate*>(gMFPGlobal.sharedScanDlog);
        return flatbed ? flatbed->mStart(mode, &pref, platform::kContextBrowser, hasImage) : 0;
    }
    bool messageDialog(const QString& message, const QString& ok, const QString& cancel) override
    {
        // The three arguments are looked up in the string table first, so callers pass keys and
        // not finished text. Only a result of 1 counts as consent.
        return m_host.messageDialog(platform::LocalizedString(message), platform::LocalizedString(ok),
                   platform::LocalizedString(cancel)) == 1;
    }
    bool duplexGuide(int feederDirection, int bindDirection) override
    {
        // When there is no guide to show, the answer is false, the same as when the guide returns
        // anything but 1.
        auto* guide = qobject_cast<scanning::mfpScanADFDuplexDlogDelegate*>(gMFPGlobal.sharedScanADFDuplexDlog);
        return guide && guide->mStartDlogR(feederDirection, bindDirection) == 1;
    }
    void alert(int level, const QString& key) override { mfp_Alert_StdOkAlert_ResStr(AlertLevel(level), key); }
    bool okCancelAlert(int level, const QString& key) override
    {
        return mfp_Alert_StdOkCancelAlert_ResStr(level, key) == 1;
    }
    void correctSheetBegin(const QString& message) override { m_host.correctSheetBegin(message, nullptr); }
    void correctSheetEnd() override { m_host.correctSheetEnd(); }

private:
    scanning::action::ProgramScanActionHost& m_host;
    ProgramMediaImageList m_imageList;
};

// What both scanning modes tell the browser window and the footer.
void connectReports(scanning::modes::mfpPicViewControlScan& mode, scanning::action::ProgramScanActionHost& host)
{
    using scanning::modes::mfpPicViewControlScan;
    // Automation can be on only in an enabled area: a report of (false, true) reaches the browser
    // as (false, false), while (true, true) passes unchanged.
    QObject::connect(&mode, &mfpPicViewControlScan::taskAreaEnabled, [](bool enable, bool withAutomation) {
        browserController().setEnableTaskArea(enable, withAutomation && enable);
    });
    // The host is held by reference and the connection lasts as long as the controller, so the
    // controller must be destroyed before the host.
    QObject::connect(&mode, &mfpPicViewControlScan::acceptsLeftMouseChanged, [&host](bool accepts) {
        host.setMainWindowAcceptsLeftMouse(accepts);
        host.setPanelsAcceptLeftMouse(accepts);
    });
    QObject::connect(&mode, &mfpPicViewControlScan::imageListAreaShown, [](bool shown) {
        if (shown)
            browserController().showImageListArea(0);
        else
            browserController().hideImageListArea(0);
    });
    // The title area is looked up anew for each text, and a text that arrives while there is none
    // is dropped.
    QObject::connect(&mode, &mfpPicViewControlScan::guideTextChanged, [](const QString& text) {
        if (auto* title = browser::TitleArea::sharedTitleArea())
            title->setGuideText(text);
    });
    QObject::connect(&mode, &mfpPicViewControlScan::runBusyChanged, [](bool busy) {
        if (auto* delegate = qobject_cast<mfpAppDelegate*>(gMFPGlobal.sharedAppDelegate))
            delegate->mFooterButtonBusy(busy);
    });
}

// Owns the shared objects and the documents-and-photos controller; a null book means that nothing
// is connected. DisconnectScanModes sets the order of destruction by its own resets. previousBook
// is not owned, only remembered so that it can be put back.
struct ScanModes {
    std::unique_ptr<mfpPicViewControl_BOOK> book;
    std::unique_ptr<scanning::modes::ProgramMergeWindow> mergeWindow;
    std::unique_ptr<BookViewAdapter> bookAdapter;
    std::unique_ptr<scanning::action::ProgramScanActionHost> host;
    std::unique_ptr<ProgramScanModeNeighbours> neighbours;
    pictureview::PicViewControlLink* previousBook = nullptr;
};

ScanModes& modes()
{
    static ScanModes shared;
    return shared;
}

// ---- The film mode (media mode 2).

struct FilmMode {
    // As with the book above, a null film means not connected, and previous is the controller that
    // held the slot before, not owned here.
    std::unique_ptr<scanning::modes::mfpPicViewControl_FILM> film;
    std::unique_ptr<BookViewAdapter> adapter;
    pictureview::PicViewControlLink* previous = nullptr;
};

FilmMode& filmMode()
{
    static FilmMode shared;
    return shared;
}

// Made after the documents-and-photos controller, which the registry then visits first.
void connectFilmMode(ProgramScanModeNeighbours& neighbours, scanning::action::ProgramScanActionHost& host)
{
    FilmMode& shared = filmMode();
    auto& manager = pictureview::mfpPicViewManage::shared();
    // Takes the same neighbours and host as the first controller, which is why both must exist
    // before this function is called.
    shared.film =
        std::make_unique<scanning::modes::mfpPicViewControl_FILM>(neighbours.neighbours(), manager.mGetView_FILM());
    connectReports(*shared.film, host);
    shared.adapter = std::make_unique<BookViewAdapter>(*shared.film, browser::MediaViewController::Kind::Film);
    // Has to be read before the next call overwrites the slot, or the earlier controller could not
    // be put back.
    shared.previous = manager.mGetViewController(kMediaFilm);
    manager.mSetViewController(kMediaFilm, shared.film.get());
}

void disconnectFilmMode()
{
    FilmMode& shared = filmMode();
    if (!shared.film)
        return;
    // The manager holds a plain pointer, so the slot is given back before the controller behind it
    // is destroyed. The adapter goes next, since it refers to the controller.
    pictureview::mfpPicViewManage::shared().mSetViewController(kMediaFilm, shared.previous);
    shared.adapter.reset();
    shared.film.reset();
}

browser::MediaViewController* filmViewController(pictureview::PicViewControlLink* current)
{
    FilmMode& shared = filmMode();
    // The match is by address, so a null or foreign controller gives null, as does a film mode
    // that is not connected.
    return current && current == shared.film.get() ? shared.adapter.get() : nullptr;
}

} // namespace

void ConnectScanModes()
{
    ScanModes& shared = modes();
    // A second call changes nothing. After DisconnectScanModes the book is null again, and a new
    // call builds everything afresh.
    if (shared.book)
        return;
    auto& manager = pictureview::mfpPicViewManage::shared();
    // The order follows the references: the neighbours need the host, and the controller needs the
    // neighbours.
    shared.host = std::make_unique<scanning::action::ProgramScanActionHost>();
    shared.neighbours = std::make_unique<ProgramScanModeNeighbours>(*shared.host);
    shared.book = std::make_unique<mfpPicViewControl_BOOK>(shared.neighbours->neighbours(), manager.mGetView_BOOK());
    connectReports(*shared.book, *shared.host);
    shared.mergeWindow = std::make_unique<scanning::modes::ProgramMergeWindow>(ProgramStitchWindow());
    // The book gets a plain pointer, so the merge window stays owned here and is reset only after
    // the book.
    shared.book->setMergeWindowOpener(shared.mergeWindow.get());
    shared.bookAdapter = std::make_unique<BookViewAdapter>(*shared.book);
    shared.previousBook = manager.mGetViewController(kMediaBook);
    manager.mSetViewController(kMediaBook, shared.book.get());
    // The save actions ask whether the checked pages may be saved as JPEG.
    manager.saveEngine().services().savePCJpegOK = [book = shared.book.get()] { return book->mSavePC_JpegOK(); };
    connectFilmMode(*shared.neighbours, *shared.host);
}

void DisconnectScanModes()
{
    ScanModes& shared = modes();
    if (!shared.book)
        return;
    // The film controller goes first, because it uses the neighbours and host that are destroyed
    // at the end of this function.
    disconnectFilmMode();
    pictureview::mfpPicViewManage::shared().mSetViewController(kMediaBook, shared.previousBook);
    // The function installed at connection holds a plain pointer to the book. It is replaced
    // before the book is destroyed, and from then on the answer is always yes.
    pictureview::mfpPicViewManage::shared().saveEngine().services().savePCJpegOK = [] { return true; };
    // Users go before what they use: the adapter before the book, the book before its merge window
    // and neighbours, and the neighbours before the host.
    shared.bookAdapter.reset();
    shared.book.reset();
    shared.mergeWindow.reset();
    shared.neighbours.reset();
    shared.host.reset();
}

browser::MediaViewController* CurrentScanModeViewController()
{
    ScanModes& shared = modes();
    pictureview::PicViewControlLink* current = pictureview::mfpPicViewManage::shared().mGetCurrentViewController();
    // The choice goes by the controller the manager reports as current, not by the media mode
    // number, so another controller put into slot 1 is not taken for the book.
    if (current && current == shared.book.get())
        return shared.bookAdapter.get();
    return filmViewController(current);
}

} // namespace core
