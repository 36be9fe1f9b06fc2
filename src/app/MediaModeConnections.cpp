/*
 * Creates the disk and memory-card picture controllers, registers them with the picture-view
 * manager and joins them to the browser in both directions. Browser calls reach a controller
 * through its adapter, which CurrentMediaViewController() picks; the controllers reach the side
 * pane, the browser tab and the card imports through one neighbours object, and the title and
 * status areas through signals. All of it is held in one shared MediaModes, empty until
 * ConnectMediaModes() fills it. DisconnectMediaModes() puts the earlier controllers back and takes
 * the objects down in an order that leaves no user without its target.
 */
#include "app/MediaModeConnections.h"

#include "app/ProgramMediaImageList.h"

#include "browser/BrowserBars.h"
#include "browser/BrowserController.h"
#include "browser/BrowserWindow.h"
#include "browser/PicViewLink.h"
#include "browser/ThumbnailArea.h"
#include "browser/imagelist/ImageListLinks.h"
#include "browser/imagelist/ImageListView.h"
#include "browser/sidepane/DateTreeViewMgr.h"
#include "browser/sidepane/FBTabViewController.h"
#include "browser/sidepane/FileListViewMgr.h"
#include "browser/sidepane/HistoryViewMgr.h"
#include "core/card/MemCardVolume.h"
#include "core/settings/MFPGlobal.h"
#include "pictureview/HistoryKeys.h"
#include "pictureview/mfpPicViewManage.h"
#include "platform/foundation/PrivateFolder.h"
#include "scanning/media/MediaModeNeighbours.h"
#include "scanning/media/PushScanQuestionServer.h"
#include "scanning/media/mfpPicViewControl_DISK.h"
#include "scanning/media/mfpPicViewControl_MEMCARD.h"

#include <QDate>
#include <memory>

namespace core {
namespace {

using scanning::media::mfpPicViewControl_DISK;
using scanning::media::mfpPicViewControl_MEMCARD;

// The disk controller takes its history picks as text while the browser sends variants. A date is
// written in the history's own format, not in Qt's default one; a null value and an invalid date
// both give an empty string.
QString pickText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(pictureview::history::kDateFormat);
    return value.isNull() ? QString() : value.toString();
}

// The task actions, the picture check and reading of a media controller as
// the browser sends them.
class MediaAdapter : public browser::MediaViewController {
public:
    // The controller is borrowed, not owned: the adapter must be destroyed before it, as
    // DisconnectMediaModes() does.
    explicit MediaAdapter(scanning::media::mfpPicViewControl& controller)
        : m_controller(controller)
    {
    }
    void mAct_TgtSelect_Save_PC(QObject* sender) override { m_controller.mAct_TgtSelect_Save_PC(sender); }
    void mAct_TgtSelect_Save_PDF(QObject* sender) override { m_controller.mAct_TgtSelect_Save_PDF(sender); }
    void mAct_TgtSelect_Print_Yaki(QObject* sender) override { m_controller.mAct_TgtSelect_Print_Yaki(sender); }
    void mAct_TgtSelect_Print_CDR(QObject* sender) override { m_controller.mAct_TgtSelect_Print_CDR(sender); }
    void mAct_TgtSelect_Send_Mail(QObject* sender) override { m_controller.mAct_TgtSelect_Send_Mail(sender); }
    void mAct_TgtSelect_Edit_Retouch(QObject* sender) override { m_controller.mAct_TgtSelect_Edit_Retouch(sender); }
    void mAct_TgtSelect_Edit_Edit(QObject* sender) override { m_controller.mAct_TgtSelect_Edit_Edit(sender); }
    void mAct_TgtSelect_Edit_OCR(QObject* sender) override { m_controller.mAct_TgtSelect_Edit_OCR(sender); }
    void mAct_TgtSelect_Edit_PDF(QObject* sender) override { m_controller.mAct_TgtSelect_Edit_PDF(sender); }
    void mAct_TgtSelect_Print_Album(QObject* sender) override { m_controller.mAct_TgtSelect_Print_Album(sender); }
    void mAct_TgtSelect_Edit_Correct(QObject* sender) override { m_controller.mAct_TgtSelect_Edit_Correct(sender); }
    void mAct_Zoom(QObject* sender) override { m_controller.mAct_Zoom(sender); }
    void mAct_FlushCache(QObject* sender) override { m_controller.mAct_FlushCache(sender); }
    // The answer for the card mode; the disk adapter overrides it with its controller's own.
    bool isSearchResultViewController() const override { return false; }
    // Card and disk pictures are read, never scanned: no run and no scanning buttons.
    bool mGetNowScanning() const override { return false; }
    core::mfpStaticTextButton* mGetViewCntrl_Trimming() const override { return nullptr; }
    core::mfpStaticTextButton* mGetColorCorrectButton() const override { return nullptr; }

private:
    scanning::media::mfpPicViewControl& m_controller;
};

// The disk controller as the browser reaches it.
class DiskViewAdapter final : public MediaAdapter {
public:
    explicit DiskViewAdapter(mfpPicViewControl_DISK& disk)
        : MediaAdapter(disk)
        , m_disk(disk)
    {
    }
    Kind kind() const override { return Kind::Disk; }
    bool mGetHasImage() const override { return m_disk.mGetHasImage(); }
    void mExecute() override { m_disk.mExecute(); }
    bool setInitFolderTree(bool init) override { return m_disk.setInitFolderTree(init); }
    void mAct_ChangeDirectory(const QString& path) override { m_disk.mAct_ChangeDirectory(path); }
    void mAct_JumpToDate(const QString& year, const QString& month, const QString& day) override
    {
        m_disk.mAct_JumpToDate(year, month, day);
    }
    void mAct_JumpToHistory(const QVariant& item, const QVariant& source, const QVariant& date) override
    {
        m_disk.mAct_JumpToHistory(pickText(item), pickText(source), pickText(date));
    }
    void mSetSelectFirstItemFlag(bool flag) override { m_disk.mSetSelectFirstItemFlag(flag); }
    void mInitialySetUp() override { m_disk.mInitialySetUp(); }
    bool isSearchResultViewController() const override { return m_disk.isSearchResultViewController(); }

private:
    // The same object as the base's m_controller, held by its own type for the calls that are made
    // on the disk controller directly.
    mfpPicViewControl_DISK& m_disk;
};

// The memory-card controller as the browser reaches it.
class CardViewAdapter final : public MediaAdapter {
public:
    explicit CardViewAdapter(mfpPicViewControl_MEMCARD& card)
        : MediaAdapter(card)
        , m_card(card)
    {
    }
    Kind kind() const override { return Kind::MemCard; }
    bool mGetHasImage() const override { return m_card.mGetHasImage(); }
    void mExecute() override { m_card.mExecute(); }
    void mAct_JumpToDate(const QString& year, const QString& month, const QString& day) override
    {
        m_card.mAct_JumpToDate(year, month, day);
    }
    void mInitialySetUp() override { m_card.mInitialySetUp(); }
    // The folder tab's trees (folders, history, search) pick only in the disk mode.
    bool setInitFolderTree(bool init) override { return init; }
    void mAct_ChangeDirectory(const QString& /*path*/) override { }
    void mAct_JumpToHistory(const QVariant& /*item*/, const QVariant& /*source*/, const QVariant& /*date*/) override { }
    void mSetSelectFirstItemFlag(bool /*flag*/) override { }

private:
    mfpPicViewControl_MEMCARD& m_card;
};

browser::BrowserController& browserController()
{
    // Looked up at each use, so no signal handler here keeps a reference to the browser
    // controller.
    return browser::BrowserController::sharedBrowserController();
}

// The image list, side-pane trees, browser tab and card imports as the program has them.
class ProgramMediaNeighbours final : public scanning::media::MediaSideTrees,
                                     public scanning::media::MediaBrowserView,
                                     public scanning::media::CardImports {
public:
    // One object plays three of the four parts, so it is passed three times. Both controllers are
    // built from it, and it has to outlive them.
    scanning::media::MediaModeNeighbours neighbours() { return {m_imageList, *this, *this, *this}; }

    // ---- The side pane's trees.
    void setMyBoxTree(bool init, const QStringList& dates) override
    {
        // A null manager means that the tree does not exist at the moment; the update is then
        // dropped without a message. The other tree methods below do the same.
        if (auto* tree = browser::sidepane::MyBoxViewMgr::sharedViewMgr()) {
            // The tree is set up before its dates go in. Without `init` only the dates are
            // replaced.
            if (init)
                tree->initContent();
            tree->setContent(dates);
        }
    }
    void setFolderTree(bool init, const QString& path) override
    {
        // Unlike the date and history trees, this one takes nothing on a later refresh: with
        // `init` false the path is ignored, so the tree's selection stays as it is.
        if (auto* tree = browser::sidepane::FileListViewMgr::sharedViewMgr(); tree && init) {
            tree->initContent();
            tree->selectPath(path);
        }
    }
    void setHistoryTree(bool init, const QVariantList& container) override
    {
        if (auto* tree = browser::sidepane::HistoryViewMgr::sharedViewMgr()) {
            if (init)
                tree->initContent();
            tree->setContent(container);
        }
    }
    void showRetrievingView(bool busy) override
    {
        // The pane as a whole shows the waiting view for its trees; the card tree has its own in
        // showCardTreeRetrieving().
        if (auto* pane = browser::sidepane::FBTabViewController::sharedFBTabViewController())
            busy ? pane->showRetrievingView() : pane->hideRetrievingView();
    }
    void setCardTree(bool init, const QStringList& dates) override
    {
        if (auto* tree = browser::sidepane::MemCardViewMgr::sharedMemCardViewMgr()) {
            if (init)
                tree->initContent();
            tree->setContent(dates);
        }
    }
    void showCardTreeRetrieving(bool busy) override
    {
        if (auto* tree = browser::sidepane::MemCardViewMgr::sharedMemCardViewMgr())
            busy ? tree->showRetrievingView() : tree->hideRetrievingView();
    }
    std::optional<QVariantMap> treeSelection(int tree) override
    {
        using namespace browser::sidepane;
        // Each case leaves through the same end when its view is missing, so the caller gets
        // nullopt both for a tree that does not exist now and for a kind not listed here, such as
        // the folder tree.
        switch (tree) {
        case kTreeMyBox:
            if (auto* view = MyBoxViewMgr::sharedViewMgr())
                return view->selectedItemInfo();
            break;
        case kTreeHistory:
            if (auto* view = HistoryViewMgr::sharedViewMgr())
                return view->selectedItemInfo();
            break;
        case kTreeMemCard:
            if (auto* view = MemCardViewMgr::sharedMemCardViewMgr())
                return view->selectedItemInfo();
            break;
        }
        return std::nullopt;
    }
    void reselectTree(int tree, const QVariantMap& info) override
    {
        using namespace browser::sidepane;
        // The card tree is asked directly, whereas every other kind goes to the folder tab's pane
        // without its number: the pane gets only `info`.
        if (tree == kTreeMemCard) {
            if (auto* view = MemCardViewMgr::sharedMemCardViewMgr())
                view->selectThumbnailItem(info);
        } else if (auto* pane = FBTabViewController::sharedFBTabViewController()) {
            pane->selectThumbnailItem(info);
        }
    }
    QVariantList sortedHistoryContainer(int sortKind, bool reload) override
    {
        auto* tree = browser::sidepane::HistoryViewMgr::sharedViewMgr();
        // No tree and a tree without an answer look the same to the caller: an empty list.
        return tree ? tree->sortedHistoryContainer(sortKind, reload).value_or(QVariantList {}) : QVariantList {};
    }

    // ---- The browser's tab, and the card imports.
    int browserTab() override
    {
        browser::ThumbnailArea* area = browser::ThumbnailArea::sharedThumbnailArea();
        // Without a thumbnail area the tab counts as 0.
        return area ? area->subType() : 0;
    }
    void renew() override { mfp_Util_MemCardUpdate(); }

private:
    ProgramMediaImageList m_imageList;
};

// What every media controller tells the browser's title and status areas.
void connectReports(scanning::media::mfpPicViewControl& mode)
{
    using scanning::media::mfpPicViewControl;
    // No receiver is named, so each connection lasts as long as `mode` does. The title and status
    // areas are looked up when the signal comes, not when it is connected; a signal sent while an
    // area does not exist is therefore harmless and simply lost.
    QObject::connect(&mode, &mfpPicViewControl::guideTextChanged, [](const QString& text) {
        if (auto* title = browser::TitleArea::sharedTitleArea())
            title->setGuideText(text);
    });
    // Only the path: the count follows the image list whatever is selected in a grid.
    QObject::connect(&mode, &mfpPicViewControl::filePathCleared, [] {
        if (auto* status = browser::StatusArea::sharedStatusArea())
            status->clearFilePathText();
    });
    QObject::connect(&mode, &mfpPicViewControl::filePathShown, [](const QString& path) {
        if (auto* status = browser::StatusArea::sharedStatusArea())
            status->setFilePathText(path);
    });
    QObject::connect(&mode, &mfpPicViewControl::selectionCountChanged, [] { browserController().updateSelectNum(); });
}

// Whatever the connection owns, kept together so that it can be taken down again. `disk` also
// serves as the mark that the modes are connected: ConnectMediaModes() returns early when it is
// set, and DisconnectMediaModes() when it is not.
struct MediaModes {
    std::unique_ptr<mfpPicViewControl_DISK> disk;
    std::unique_ptr<DiskViewAdapter> diskAdapter;
    // Not owned: the controller registered before ours, which may be null and is handed back as it
    // was.
    pictureview::PicViewControlLink* previousDisk = nullptr;
    std::unique_ptr<mfpPicViewControl_MEMCARD> card;
    std::unique_ptr<CardViewAdapter> cardAdapter;
    pictureview::PicViewControlLink* previousCard = nullptr;
    std::unique_ptr<scanning::media::PushScanQuestionServer> pushScanQuestion;
    std::unique_ptr<ProgramMediaNeighbours> neighbours;
};

MediaModes& modes()
{
    static MediaModes shared;
    return shared;
}

} // namespace

// A second call does nothing. That matters for the saved controllers too: running again would
// store our own controller as the previous one, and DisconnectMediaModes() would then put back a
// pointer to an object it is about to destroy.
void ConnectMediaModes()
{
    MediaModes& shared = modes();
    if (shared.disk)
        return;
    auto& manager = pictureview::mfpPicViewManage::shared();
    // Made first, because both controllers are given references to it.
    shared.neighbours = std::make_unique<ProgramMediaNeighbours>();
    shared.disk = std::make_unique<mfpPicViewControl_DISK>(shared.neighbours->neighbours(), manager.mGetView_DISK());
    connectReports(*shared.disk);
    QObject::connect(shared.disk.get(), &mfpPicViewControl_DISK::folderViewWanted, [] {
        auto& browser = browserController();
        // Mode 5 is the folder view, as in ViewModeForTaskButton(). The window is shown only if
        // the switch succeeded, but a minimized one is restored in either case.
        if (browser.setViewMode(5, true))
            browser.showWindow();
        if (QWidget* window = browser.window(); window && window->isMinimized())
            window->showNormal();
    });
    shared.diskAdapter = std::make_unique<DiskViewAdapter>(*shared.disk);
    // Read before the next line replaces it, or the earlier controller would be lost.
    shared.previousDisk = manager.mGetViewController(kMediaDisk);
    manager.mSetViewController(kMediaDisk, shared.disk.get());
    shared.card =
        std::make_unique<mfpPicViewControl_MEMCARD>(shared.neighbours->neighbours(), manager.mGetView_MEMCARD());
    connectReports(*shared.card);
    // With its card gone the card view has nothing to show, so the browser goes to mode 0, the
    // flatbed view.
    QObject::connect(
        shared.card.get(), &mfpPicViewControl_MEMCARD::cardRemoved, [] { browserController().setViewMode(0, true); });
    shared.cardAdapter = std::make_unique<CardViewAdapter>(*shared.card);
    shared.previousCard = manager.mGetViewController(kMediaMemoryCard);
    manager.mSetViewController(kMediaMemoryCard, shared.card.get());
    // The engine keeps a plain pointer to the card controller inside this function, so it must be
    // cleared before the controller goes.
    manager.saveEngine().services().memCardGone = [card = shared.card.get()] { return card->currentCardGone(); };
    // The push-scan copy asks the user-interface copy to show its folder.
    if (gMFPGlobal.launchMode != kLaunchPushScan) {
        // Only a copy not started for a push scan listens, so the one that asks does not answer
        // itself. The handler holds a plain pointer to the disk controller, and the server must
        // therefore end before it.
        shared.pushScanQuestion = std::make_unique<scanning::media::PushScanQuestionServer>(
            [disk = shared.disk.get()](const QString& folder) { return disk->mQueryRefreshViewArea(folder); });
        shared.pushScanQuestion->listen(QString::fromStdString((platform::RuntimeFolder() / "ui.sock").string()));
    }
}

void DisconnectMediaModes()
{
    MediaModes& shared = modes();
    if (!shared.disk)
        return;
    // Users go before what they use. First the question server and the engine's hook, which call
    // into the controllers; then the manager gets its earlier controllers back, so it no longer
    // points at ours; then each adapter goes before its controller, and the neighbours last.
    // Afterwards `disk` is null and ConnectMediaModes() can run again.
    shared.pushScanQuestion.reset();
    pictureview::mfpPicViewManage::shared().saveEngine().services().memCardGone = nullptr;
    pictureview::mfpPicViewManage::shared().mSetViewController(kMediaDisk, shared.previousDisk);
    pictureview::mfpPicViewManage::shared().mSetViewController(kMediaMemoryCard, shared.previousCard);
    shared.cardAdapter.reset();
    shared.card.reset();
    shared.diskAdapter.reset();
    shared.disk.reset();
    shared.neighbours.reset();
}

browser::MediaViewController* CurrentMediaViewController()
{
    MediaModes& shared = modes();
    pictureview::PicViewControlLink* current = pictureview::mfpPicViewManage::shared().mGetCurrentViewController();
    // Before ConnectMediaModes() `disk` and `card` are null, and the test of `current` keeps a
    // null from matching them. Null is also the answer when another kind of controller is current,
    // so callers must check. The adapter stays owned here and is valid until
    // DisconnectMediaModes().
    if (current && current == shared.disk.get())
        return shared.diskAdapter.get();
    if (current && current == shared.card.get())
        return shared.cardAdapter.get();
    return nullptr;
}

} // namespace core
