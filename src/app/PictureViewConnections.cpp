/*
 * Joins the picture view to the rest of the program by filling the slots it leaves open: runners
 * for its dialog ports, callbacks of its save engine, an application-core object and the link the
 * browser asks through. When an action runs a port, the runner here gives the real dialog the
 * port's prepared values, starts it, copies its state into the port's answers and returns its
 * result. Connecting leaves references to the bridge and the dialogs in these slots, so
 * disconnecting has to empty them before either object is destroyed.
 */
#include "app/PictureViewConnections.h"

#include "app/AppController.h"
#include "app/AppDelegateBridge.h"
#include "app/CorrectionConnections.h"
#include "app/MediaModeConnections.h"
#include "app/PdfEditorConnections.h"
#include "app/ScanActionConnections.h"
#include "app/ScanModeConnections.h"
#include "browser/BrowserController.h"
#include "browser/PicViewLink.h"
#include "browser/imagelist/ImageListAreaMgr.h"
#include "browser/imagelist/ImageListView.h"
#include "browser/sidepane/HistoryViewMgr.h"
#include "core/alerts/MainWindow.h"
#include "core/settings/SaveFolders.h"
#include "pictureview/AppServices.h"
#include "pictureview/DetailModeController.h"
#include "pictureview/PicGridModel.h"
#include "platform/ingesta/CIngesta.h"
#include "platform/setora/HistoryManager.h"

#include "dialogs/PictureViewDialogs.h"
#include "dialogs/SharedDialogs.h"
#include "dialogs/SizeCheckServices.h"
#include "dialogs/mfpMailSendDlogDelegate.h"
#include "dialogs/mfpSavePCDlog.h"
#include "dialogs/mfpSavePDFPreviewController.h"
#include "dialogs/mfpSelectMailApplDlogDelegate.h"
#include "pictureview/mfpPicViewManage.h"
#include "pictureview/save/SaveDialogs.h"

#include <memory>
#include <span>

namespace core {
namespace {

namespace asked = pictureview::save;

// The ports carry the view as an untyped const pointer. The cast back is valid only if that
// pointer was made from a PicGridModel pointer, since nothing checks the type here; null stays
// null.
pictureview::PicGridModel* gridOf(const void* view)
{
    return static_cast<pictureview::PicGridModel*>(const_cast<void*>(view));
}

// Shared by the PC save dialog and both mail dialogs, whose setters take flags as a char of 0 or
// 1. The callers run it before mInitDlog. The save-as-PDF dialog has setters with other
// parameters, so runSavePDF makes its own calls.
template <class Real> void presetDetail(Real& real, const asked::DetailSettings& detail)
{
    real.mSetDetailSettingParam(
        detail.jpegQuality, detail.pdfQuality, detail.pdfCorrection, char(detail.pdfQualityAvailable ? 1 : 0));
    real.mSetDetailSettingAvailable(char(detail.detailAvailable ? 1 : 0));
}

// Copies the answers that both mail dialogs can give. runMail adds the searchable flag, the region
// code and the file kind itself, because runOtherMail has no such answers to take.
template <class Real> void takeMailAnswers(const Real& real, asked::MailAnswers& answers)
{
    answers.fileName = real.mGetFileName();
    answers.destPath = real.mGetDestPath();
    answers.changeFileSize = real.mGetChangeFileSize();
    answers.fileSize = real.mGetFileSize();
    answers.mailerKind = real.mGetMailerKind();
    answers.jpegQuality = real.mGetJPEGQuality();
    answers.pdfQuality = real.mGetPDFQuality();
    answers.pdfCorrection = real.mGetPDFCorrection();
    answers.pdfQualityAvailable = real.mGetPDFQualityAvailable() != 0;
}

// Returns 0 and leaves the answers untouched when the shared dialog does not exist. Otherwise the
// answers are copied whatever the dialog returned, so a caller has to look at the result before
// using them.
int runSave(asked::SavePCDialogPort& dialog)
{
    dialogs::mfpSavePCDlog* real = dialogs::mfpSavePCDlog::shared();
    if (!real)
        return 0;
    presetDetail(*real, dialog.detail);
    const auto& p = dialog.prepared;
    // The count and the span come from the same container, so they agree; an empty list of kinds
    // gives a count of 0 and an empty span.
    real->mInitDlog(p.name, p.destDir, int(p.fileKinds.size()), std::span<const int>(p.fileKinds), p.fileKind, p.saveTo,
        p.launchDoc, char(p.searchable ? 1 : 0), p.regCode, gridOf(p.view), p.title);
    real->setShowNoSaveAlert(char(dialog.showNoSaveAlert ? 1 : 0));
    real->mSetShowExifAlert(char(dialog.showExifAlert ? 1 : 0));
    const int result = real->mStartDialog();
    auto& a = dialog.answers;
    a.sigName = real->mGetSigName();
    a.kind = real->mGetKind();
    a.createTodayDir = real->mGetCreateTodayDirFlag();
    a.launchDoc = real->mGetLaunchApplCBFlag();
    a.searchable = real->mGetSearchable() != 0;
    a.regCode = real->mGetPDFRegCode();
    a.jpegQuality = real->mGetJPEGQuality();
    a.pdfQuality = real->mGetPDFQuality();
    a.pdfCorrection = real->mGetPDFCorrection();
    a.destPath = real->mGetDestPath();
    return result;
}

// Here the grid is handed over when the dialog starts, not when it is initialised as in runSave
// and runMail. No detail settings are passed, since the dialog is given no quality values.
int runCardSave(dialogs::mfpSavePCDlog_MEM* real, asked::SaveCardDialogPort& dialog)
{
    const auto& p = dialog.prepared;
    real->mInitDlog(p.destDir, p.saveTo, p.launchDoc);
    const int result = real->mStartDialog(gridOf(p.view));
    dialog.answers.destPath = real->mGetDestPath();
    dialog.answers.createTodayDir = real->mGetCreateTodayDirFlag();
    dialog.answers.launchDoc = real->mGetLaunchApplCBFlag();
    return result;
}

// Works like runSave: 0 without a shared dialog, otherwise presets, initialisation, the run and
// the copying back, in that order. The getters are read after mStartDialog returns, when they hold
// what the user left in the dialog.
int runMail(asked::MailSendDialogPort& dialog)
{
    dialogs::mfpMailSendDlogDelegate* real = dialogs::mfpMailSendDlogDelegate::shared();
    if (!real)
        return 0;
    presetDetail(*real, dialog.detail);
    const auto& p = dialog.prepared;
    real->mInitDlog(p.name, p.destDir, p.fileKind, p.noMultiPDF, p.noJpeg, p.fileSize, p.saveTo, p.changeFileSize,
        char(p.searchable ? 1 : 0), p.regCode, gridOf(p.view), p.title);
    const int result = real->mStartDialog();
    takeMailAnswers(*real, dialog.answers);
    dialog.answers.searchable = real->mGetSearchable() != 0;
    dialog.answers.regCode = real->mGetPDFRegCode();
    dialog.answers.fileKind = real->mGetFileKind();
    return result;
}

int runOtherMail(dialogs::mfpMailSendNonJPEGDlogDelegate* real, asked::MailSendNonJPEGDialogPort& dialog)
{
    presetDetail(*real, dialog.detail);
    const auto& p = dialog.prepared;
    real->mInitDlog(p.name, p.destDir, p.fileSize, p.saveTo, p.changeFileSize);
    const int result = real->mStartDialog();
    takeMailAnswers(*real, dialog.answers);
    return result;
}

// The save-as-PDF dialog, and the page order and PDF its strip holds after OK.
int runSavePDF(dialogs::mfpSavePDFDlog* real, asked::SavePDFDialogPort& dialog)
{
    // These presets go in before mInitDlog, the same order as presetDetail keeps for the other
    // dialogs.
    real->mSetDetailSettingParam(
        dialog.detail.pdfQuality, dialog.detail.pdfCorrection, dialog.detail.pdfQualityAvailable);
    real->mSetDetailSettingAvailable(dialog.detail.detailAvailable);
    const auto& p = dialog.prepared;
    real->mInitDlog(p.name, p.destDir, p.noMultiPDF, p.fileKind, p.saveTo, p.launchDoc, p.searchable, p.regCode);
    const int result = real->mStartDialog();
    auto& a = dialog.answers;
    a.kind = real->mGetKind();
    a.sigName = real->mGetSigName();
    a.fileName = real->mGetFileName();
    a.destPath = real->mGetDestPath();
    a.createTodayDir = real->mGetCreateTodayDirFlag();
    a.launchDoc = real->mGetLaunchApplCBFlag();
    a.searchable = real->mGetSearchable();
    a.regCode = real->mGetPDFRegCode();
    a.pdfQuality = real->mGetPDFQuality();
    a.pdfCorrection = real->mGetPDFCorrection();
    a.pdfQualityAvailable = real->mGetPDFQualityAvailable();
    // The strip belongs to the dialog's preview controller, so its page order and source PDF are
    // copied into the port, where the save step can read them without knowing the dialog. The copy
    // is made whatever the result was.
    dialog.preview.dataArray = real->previewController().dataArray();
    dialog.preview.sourcePDFPath = real->previewController().sourcePDFPath();
    return result;
}

// The application controller's main-menu switch and scan guidance.
class AppCore final : public pictureview::AppCoreServices {
public:
    explicit AppCore(AppDelegateBridge& bridge)
        : m_bridge(bridge)
    {
    }
    void mSetMainMenuEnable(bool enable) override { m_bridge.controller().mSetMainMenuEnable(enable); }
    void mCheckScanGuidance() override { m_bridge.controller().mCheckScanGuidance(); }

private:
    AppDelegateBridge& m_bridge;
};

// Owns the object whose plain pointer is installed in the picture view; it has to live until that
// pointer is replaced by null.
std::unique_ptr<AppCore> gAppCore;
// The picture view's own dialogs, from connection to disconnection.
dialogs::PictureViewDialogs* gPictureViewDialogs = nullptr;

pictureview::mfpPicViewManage& manager()
{
    return pictureview::mfpPicViewManage::shared();
}

browser::BrowserController& browserController()
{
    return browser::BrowserController::sharedBrowserController();
}

// What the browser asks of the picture-view manager.
class ManagerLink final : public browser::PicViewLink {
public:
    browser::MediaViewController* mGetCurrentViewController() override
    {
        // The memory-card and disk modes are asked first. A null answer means the current mode is
        // not one of theirs, and the question passes on to the scan modes, whose answer may be
        // null too.
        if (browser::MediaViewController* media = CurrentMediaViewController())
            return media;
        return CurrentScanModeViewController();
    }
    void resetSearchResult() override { manager().resetSearchResult(); }
    // The thumbnail grids, not the image-list strips' own picture views.
    bool isPicView(const void* view) override
    {
        // A view that is not the list parent of a grid gives null here and counts as no picture
        // view.
        const pictureview::PicGridModel* grid = pictureview::PicGridModel::gridOfListParent(view);
        if (!grid)
            return false;
        if (browser::ImageListAreaMgr* area = browserController().imageListArea()) {
            // The strips are themselves built on grids, so the lookup above finds them too. Each
            // of the kinds 0, 1 and 2 is compared, and a match means the grid belongs to a strip.
            // A kind without a strip is skipped, and without an image-list area every grid counts
            // as a thumbnail grid.
            for (int kind = 0; kind < 3; ++kind) {
                const browser::ImageListView* strip = area->listView(kind);
                if (strip && strip->picView() == grid)
                    return false;
            }
        }
        return true;
    }
    QString storageCacheFilePath(const void* view, int cacheIndex) override
    {
        const pictureview::PicGridModel* grid = pictureview::PicGridModel::gridOfListParent(view);
        const platform::CIngesta* cache = grid ? grid->mGetStorageCache() : nullptr;
        platform::FSSpec file;
        // An empty path stands for every failure: no grid, a grid without a cache, or an index the
        // cache reports an error for. The null test comes first so that the cache is not called
        // through a null pointer.
        if (!cache || cache->GetFSSpecAt(cacheIndex, 0, 0, file) != platform::noErr)
            return {};
        return file.qpath();
    }
    QWidget* mGetView_BOOK() override { return manager().mGetView_BOOK(); }
    QWidget* mGetView_FILM() override { return manager().mGetView_FILM(); }
    QWidget* mGetView_MEMCARD() override { return manager().mGetView_MEMCARD(); }
    QWidget* mGetView_DISK() override { return manager().mGetView_DISK(); }
};

// The mail-application list, where the user may add a program: the one
// selected there (else the one added last) is used and the list is kept.
std::int32_t ChooseMailApplication()
{
    platform::Kickora* launcher = gMFPGlobal.launcher;
    if (!launcher)
        return -1;
    const platform::MailApplList* current = launcher->mailApplH();
    // The list's length before editing is kept to tell later whether the user added a program.
    const int before = current ? int(current->size()) : 0;
    std::optional<platform::MailApplList> edited;
    int count = 0;
    // Anything but a result of 1 with a non-empty list ends here with -1, and the launcher keeps
    // its old list.
    if (dialogs::RunMailApplListEditor(MFPMainWindow::currentActiveWindow(), current, before, edited, count) != 1 ||
        !edited || edited->empty())
        return -1;
    const dialogs::mfpSelectMailApplDlogDelegate* editor = dialogs::mfpSelectMailApplDlogDelegate::shared();
    int row = editor ? editor->selectedRow : -1;
    // Without a usable selection, growth of the list decides. With 3 programs before and 4 after,
    // row becomes 3, the one added last; with 3 before and 3 after it becomes -1 and no program is
    // chosen.
    if (row < 0 || row >= int(edited->size()))
        row = int(edited->size()) > before ? int(edited->size()) - 1 : -1;
    const std::int32_t chosen = row >= 0 ? (*edited)[std::size_t(row)].id : -1;
    // The edited list is stored even when no row was chosen, so the user's changes survive
    // although the function then returns -1.
    launcher->setNewMailApplH(*edited, count);
    return chosen;
}

void connectSaveEngine(AppDelegateBridge& bridge)
{
    // This is a reference to the engine's own set of services, so the assignments below take
    // effect at once. Some of the callbacks hold the bridge by reference and stay in place until
    // DisconnectPictureView puts the defaults back.
    auto& services = pictureview::mfpPicViewManage::shared().saveEngine().services();
    services.checkResolutionAvailable = [&bridge](const platform::FSSpec& file) {
        return bridge.controller().mCheckResolutionAvailable(file);
    };
    services.pdfHighCompressionAvailable = [&bridge](const platform::FSSpec& file) {
        return bridge.controller().mPDFHighCompressionAvailable(file);
    };
    services.showInFolderView = [](const QString& folder) {
        // The folder is recorded before the switch, so that it is already the current picture
        // folder when view mode 5 is set. The window is shown only if the browser accepts the
        // mode.
        SaveFolders().mSetPicFolder(folder);
        auto& browser = browser::BrowserController::sharedBrowserController();
        if (browser.setViewMode(5, true))
            browser.showWindow();
    };
    services.chooseMailApplication = ChooseMailApplication;
    // A saved page loses its "unsaved" label.
    services.redrawContent = [] {
        // The controller is looked up at each call and may be absent, as may its current content
        // view; in either case there is nothing to redraw.
        const pictureview::DetailModeController* controller = pictureview::DetailModeController::installed();
        if (pictureview::PicGridModel* grid = controller ? controller->mGetCurrentContentView() : nullptr)
            grid->display();
    };
    // Through the history tree, which shows the new entry at once.
    services.addHistoryItem = [](const QString& path, const QString& type, const QString& source) {
        // The history manager is used directly only when the side pane's view manager does not
        // exist, so an entry is recorded even without a tree to show it.
        if (auto* history = browser::sidepane::HistoryViewMgr::sharedViewMgr())
            history->addItem(path, type, source);
        else
            platform::HistoryManager::historyManager()->addItem(path, type, source);
    };
}

} // namespace

void ConnectPictureView(AppDelegateBridge& bridge, dialogs::PictureViewDialogs& dialogs)
{
    // The application core is made before it is installed, because the picture view receives only
    // a plain pointer to it. The editor, the modes, the scan action and the correction are then
    // connected in turn, and the dialog runners are filled in last.
    gAppCore = std::make_unique<AppCore>(bridge);
    gPictureViewDialogs = &dialogs;
    pictureview::AppCoreServices::install(gAppCore.get());
    // Folder mode's "Save as PDF" opens the PDF editor on the checked files.
    ConnectPdfEditor(bridge);
    connectSaveEngine(bridge);
    // The memory-card and disk mode controllers, made once.
    ConnectMediaModes();
    // The documents-and-photos controller, made once.
    ConnectScanModes();
    // A scan action's guide, dialogs and save engine, looked up when a run starts.
    ConnectScanAction(bridge);
    // The image-correction run and its window.
    ConnectCorrection();

    asked::SavePCDialogPort::shared().runner = runSave;
    // This runner and the two others with a capture are bound to the dialogs passed in, which must
    // therefore outlive the connection. The runners without a capture look their shared dialog up
    // at each run instead.
    asked::SaveCardDialogPort::shared().runner = [&dialogs](asked::SaveCardDialogPort& port) {
        return runCardSave(&dialogs.saveCard, port);
    };
    asked::MailSendDialogPort::shared().runner = runMail;
    asked::MailSendNonJPEGDialogPort::shared().runner = [&dialogs](asked::MailSendNonJPEGDialogPort& port) {
        return runOtherMail(&dialogs.otherMail, port);
    };
    asked::SavePDFDialogPort::shared().runner = [&dialogs](asked::SavePDFDialogPort& port) {
        return runSavePDF(&dialogs.savePDF, port);
    };
    // The dialogs check a chosen kind against the pictures through the save engine.
    dialogs::SetValidateImageSizeService([](pictureview::PicGridModel* grid, int fileKind, QWidget* dialog,
                                             char* pdfHighCompression, char* pdfDetailSetting) {
        // The dialogs keep these flags as chars while the check works on bools, so they are
        // converted on the way in and back. A null pointer reads as false and is not written to.
        // For example, a flag of 1 that the check turns to false comes back as 0.
        bool highCompression = pdfHighCompression && *pdfHighCompression;
        bool detailSetting = pdfDetailSetting && *pdfDetailSetting;
        const bool valid = pictureview::mfpPicViewManage::shared().mValidateImageSize(
            grid, fileKind, dialog, &highCompression, &detailSetting);
        if (pdfHighCompression)
            *pdfHighCompression = highCompression ? 1 : 0;
        if (pdfDetailSetting)
            *pdfDetailSetting = detailSetting ? 1 : 0;
        return valid;
    });
}

void DisconnectPictureView()
{
    // The run and mode connections go first, while the application core and the save services are
    // still in place.
    DisconnectCorrection();
    DisconnectScanAction();
    DisconnectScanModes();
    DisconnectMediaModes();
    // The installed pointer is cleared before the object behind it is destroyed; the other order
    // would leave the picture view with a dangling pointer.
    pictureview::AppCoreServices::install(nullptr);
    gAppCore.reset();
    DisconnectPdfEditor();
    // Replacing the whole set drops every callback that connectSaveEngine put in, including those
    // holding the bridge.
    pictureview::mfpPicViewManage::shared().saveEngine().services() = pictureview::save::SaveServices::defaults();
    asked::SavePCDialogPort::shared().runner = nullptr;
    asked::SaveCardDialogPort::shared().runner = nullptr;
    asked::MailSendDialogPort::shared().runner = nullptr;
    asked::MailSendNonJPEGDialogPort::shared().runner = nullptr;
    asked::SavePDFDialogPort::shared().runner = nullptr;
    dialogs::SetValidateImageSizeService(nullptr);
    gPictureViewDialogs = nullptr;
}

dialogs::PictureViewDialogs* ConnectedPictureViewDialogs()
{
    return gPictureViewDialogs;
}

// Each call makes a new link. It keeps no state and looks the manager and controllers up when
// asked, so it can be made before ConnectPictureView has run.
std::shared_ptr<browser::PicViewLink> PictureViewLinkForBrowser()
{
    return std::make_shared<ManagerLink>();
}

} // namespace core
