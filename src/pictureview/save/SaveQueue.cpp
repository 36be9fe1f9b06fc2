// The save and mail queue: one output file per idle tick.

#include "core/alerts/Alerts.h"
#include "core/alerts/MainWindow.h"
#include "core/alerts/MessageDlg.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/SaveFolders.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/save/HistoryPort.h"
#include "pictureview/save/SaveDialogs.h"
#include "pictureview/save/SaveEngine.h"
#include "pictureview/save/SaveFiles.h"
#include "platform/emitra/CEmitra.h"
#include "platform/foundation/FolderReveal.h"
#include "platform/fundora/FileUtil.h"
#include "platform/kickora/Kickora.h"
#include "platform/listora/Listora.h"
#include "platform/setora/HistoryManager.h"
#include "platform/setora/PreferenceManager.h"

#include <QVariantMap>

namespace pictureview::save {

using platform::FSSpec;
using platform::OSErr;

// Builds the records of a save or mail run and works them off one per call. The two
// mMakeSaveFileParam methods turn checked pictures into SaveAction records, startRun takes a list
// of them over, and mSaveOrSendMailFiles passes the next undone record to mSave1File or
// mMailSend1File. Records that are pages of one PDF share a file which openMultiPDF opens ahead of
// the first record and finishMultiPDF closes or discards. endRun then clears the run and shows the
// folder or the completion dialog. A result of userCanceledErr ends the run early, while another
// error lets the remaining records go on.
std::optional<QString> PrinterPageLayoutApplication();

// Fills the hooks that have a standard answer. memCardGone, redrawContent and
// chooseMailApplication are not set here, so the engine tests those for a target before it calls
// them; a new use of them needs the same test.
SaveServices SaveServices::defaults()
{
    SaveServices services;
    // With these two answers mValidateImageSize never withdraws a PDF option; a replaced hook can
    // refuse one for a single file.
    services.checkResolutionAvailable = [](const FSSpec&) { return true; };
    services.pdfHighCompressionAvailable = [](const FSSpec&) { return true; };
    services.prefManager = [] { return platform::PreferenceManager::sharedManager(); };
    services.resolveOrvelloDir = [](bool today) { return core::SaveFolders().mResolveOrvelloDir(today); };
    services.resolveSaveDirPath = [](const QString& path) { return core::SaveFolders().mResolveSaveDirPath(path); };
    services.savePCJpegOK = [] { return true; };
    services.sheetWindow = [] { return core::MFPMainWindow::currentActiveWindow(); };
    services.revealFolder = [](const QString& folder) { platform::RevealFolder(folder); };
    services.showInFolderView = [](const QString& folder) { core::SaveFolders().mSetPicFolder(folder); };
    services.pageLayoutApplication = PrinterPageLayoutApplication;
    services.addHistoryItem = [](const QString& path, const QString& type, const QString& source) {
        HistoryPort::shared().addItem(path, type, source);
    };
    services.runMessageDialog = [](const QString& message, const QString& ok, const QString& cancel,
                                    std::function<bool()> okFunc) {
        core::mfpMessageDlgDelegate* dialog = core::mfpMessageDlgDelegate::sharedMessageDlg();
        if (!dialog) {
            // The fallback dialog is made on the first call that finds no shared one, then reused
            // and never deleted, so repeated messages do not pile up dialog objects.
            static core::mfpMessageDlgDelegate* own = new core::mfpMessageDlgDelegate();
            dialog = own;
        }
        return dialog->mStart(nullptr, message, ok, cancel, std::move(okFunc));
    };
    return services;
}

SaveEngine::SaveEngine()
    : m_services(SaveServices::defaults())
{
}

SaveEngine::~SaveEngine() = default;

// ---- Building the records --------------------------------------------------

namespace {

bool qualifies(const platform::PicData& picture)
{
    // An unchecked picture, one whose status is not kValid or one without a path gets no record.
    // mValidateImageSize applies the same three conditions, so a change here belongs there too.
    return picture.checked && picture.status == platform::PicData::kValid && !picture.pathNSStr.isNull();
}

// The picture indexes a run walks, in run order: the PDF dialog's page strip
// (up to its first element that is no page entry) or the list order.
std::vector<std::int32_t> runOrder(const platform::Listora& list, bool fromPDFSaveDialog)
{
    // The indexes come back unfiltered: the strip may be reordered, repeat a picture or name one
    // that has left the list. Both callers therefore do their own range check before they index
    // the picture array.
    std::vector<std::int32_t> order;
    if (fromPDFSaveDialog) {
        for (const QVariant& element : SavePDFDialogPort::shared().previewController().dataArray) {
            if (element.typeId() != QMetaType::QVariantMap)
                break;
            order.push_back(element.toMap().value(QStringLiteral("itemID")).toInt());
        }
    } else {
        for (std::int32_t i = 0; i < list.numOfPicDataHEntry(); ++i)
            order.push_back(i);
    }
    return order;
}

// The destination folder's record; a folder that cannot be used is reported.
bool destinationOf(const QString& path, platform::DirInfo& folder, platform::FSRef* folderRef)
{
    // mfp_File_GetDirInfoFromNSStrPath returns zero on success, so a non-zero value is the error
    // to show. folderRef may be null and is written only after success.
    if (const OSErr error = platform::mfp_File_GetDirInfoFromNSStrPath(path, folder)) {
        core::mfp_Alert_ForWriteFile(error);
        return false;
    }
    if (folderRef)
        *folderRef = folder.fsRef;
    return true;
}

// A record of a run with the fields every record shares.
SaveAction baseAction(const platform::DirInfo& folder, bool forSendMail, std::int32_t fileKind,
    const platform::Str255& saveName, bool searchable, std::int32_t regCode, std::int32_t sizeChange, std::int32_t size,
    std::int32_t mailer)
{
    SaveAction action;
    // Relies on the PDF kinds being numbered without a gap from kKindPDF to kKindAddPDF; a kind
    // placed between them would count as PDF as well.
    action.isPDFKind = fileKind >= kKindPDF && fileKind <= kKindAddPDF;
    action.forMail = forSendMail;
    action.fileKind = fileKind;
    action.changeSize = sizeChange;
    action.sizeIndex = size;
    action.mailerKind = mailer;
    action.saveName = saveName;
    action.destDir = folder.pathNSStr;
    // destDir is the folder used to build file names, while destPath carries a closing slash and
    // is what the progress sheet receives.
    action.destPath = folder.pathNSStr + QLatin1Char('/');
    action.searchable = searchable;
    action.regCode = regCode;
    return action;
}

} // namespace

// Makes one record per qualifying picture and stops at checkedEntry of them. With checkedEntry 2
// and qualifying pictures 0, 2 and 5, the records are for 0 and 2 and numOfSaveTarget becomes 2.
// If fewer qualify, the list is simply shorter, so callers should go by the returned count and not
// by checkedEntry.
SaveActionList SaveEngine::mMakeSaveFileParamForFile(PicGridModel* view, bool forSendMail, std::int32_t checkedEntry,
    const QString& destDirPath, const platform::Str255& saveName, std::int32_t fileKind, bool searchablePDF,
    std::int32_t pdfRegCode, std::int32_t* numOfSaveTarget, platform::FSRef* destDirRef,
    std::int32_t mailSendFileSizeChange, std::int32_t mailSendFileSize, std::int32_t mailApplKind,
    bool fromPDFSaveDialog)
{
    if (numOfSaveTarget)
        *numOfSaveTarget = 0;
    platform::DirInfo folder;
    platform::Listora* list = view ? view->mGetListora() : nullptr;
    // The folder is tested first, so an unusable one is reported, and destDirRef is filled from a
    // usable one, even when there is no list or nothing is checked.
    if (!destinationOf(destDirPath, folder, destDirRef) || !list || checkedEntry <= 0)
        return {};
    SaveActionList actions;
    platform::ListoraLock lock(list);
    for (const std::int32_t index : runOrder(*list, fromPDFSaveDialog)) {
        if (std::int32_t(actions.size()) >= checkedEntry)
            break;
        if (index < 0 || index >= list->numOfPicDataHEntry())
            continue;
        const platform::PicData& picture = list->getPicDataH()[index];
        if (!qualifies(picture))
            continue;
        SaveAction action = baseAction(folder, forSendMail, fileKind, saveName, searchablePDF, pdfRegCode,
            mailSendFileSizeChange, mailSendFileSize, mailApplKind);
        action.picIndex = index;
        // Card pictures are copied under their own name instead of saveName, so the record carries
        // that name along with the source and folder references mSave1File needs. The display name
        // wins; without one, the file name from the path is used.
        if (core::gMFPGlobal.MediaMode == core::kMediaMemoryCard) {
            action.uniName = picture.displayName.isEmpty()
                ? QString::fromStdString(FSSpec::fromPath(picture.pathNSStr).name)
                : picture.displayName;
            if (platform::mfp_File_MakeFSSpecFromPathNSStr(picture.pathNSStr, action.srcRef) == platform::noErr)
                action.destDirRef = folder.fsRef;
        }
        actions.push_back(std::move(action));
    }
    if (numOfSaveTarget)
        *numOfSaveTarget = std::int32_t(actions.size());
    return actions;
}

// Makes a single record that holds every page, since the run yields one file. With checkedEntry 5
// and four qualifying pictures, one of which cannot be resolved to a file, numOfPages is 3 and
// numOfSaveTarget is 1. Both counts are cleared at the start, so they read 0 on each early return.
SaveActionList SaveEngine::mMakeSaveFileParamForMultiPDF(PicGridModel* view, bool forSendMail,
    std::int32_t checkedEntry, const QString& destDirPath, const platform::Str255& saveName, bool searchablePDF,
    std::int32_t pdfRegCode, std::int32_t* numOfPages, std::int32_t* numOfSaveTarget, platform::FSRef* destDirRef,
    std::int32_t mailSendFileSizeChange, std::int32_t mailSendFileSize, std::int32_t mailApplKind,
    bool fromPDFSaveDialog)
{
    if (numOfPages)
        *numOfPages = 0;
    if (numOfSaveTarget)
        *numOfSaveTarget = 0;
    platform::DirInfo folder;
    platform::Listora* list = view ? view->mGetListora() : nullptr;
    if (!destinationOf(destDirPath, folder, destDirRef) || !list || checkedEntry <= 0)
        return {};
    SaveAction action = baseAction(folder, forSendMail, kKindMultiPDF, saveName, searchablePDF, pdfRegCode,
        mailSendFileSizeChange, mailSendFileSize, mailApplKind);
    platform::ListoraLock lock(list);
    for (const std::int32_t index : runOrder(*list, fromPDFSaveDialog)) {
        if (index < 0 || index >= list->numOfPicDataHEntry())
            continue;
        if (std::int32_t(action.pageListH.size()) >= checkedEntry)
            break;
        const platform::PicData& picture = list->getPicDataH()[index];
        FSSpec file;
        // A non-zero result means the path could not be turned into a file; that page is left out
        // without an alert and does not count towards checkedEntry.
        if (!qualifies(picture) || platform::mfp_File_MakeFSSpecFromPathNSStr(picture.pathNSStr, file))
            continue;
        action.pageListH.push_back({index, file});
    }
    // Without a page there is nothing to put into a PDF, so no record is made and both counts stay
    // 0.
    if (action.pageListH.empty())
        return {};
    action.pageCount = std::int32_t(action.pageListH.size());
    if (numOfPages)
        *numOfPages = action.pageCount;
    if (numOfSaveTarget)
        *numOfSaveTarget = 1;
    SaveActionList actions;
    actions.push_back(std::move(action));
    return actions;
}

// ---- One queue step --------------------------------------------------------

void SaveEngine::startRun(SaveActionList actions, PicGridModel* view)
{
    // The queue takes over the records and starts with no PDF open. The flags for the folder and
    // the completion dialog are left as they are, so whatever was set for this run still holds
    // when endRun reads them.
    m_actions = std::move(actions);
    m_saveActionsPicView = view;
    m_pagesToMarkSaved.clear();
    m_multiPDFOpen = false;
    m_multiPDFSpec = {};
}

// Opens the shared PDF for a run of pages. m_multiPDFSpec is kept because finishMultiPDF needs it
// for the append step, the history and the mail; it is emptied again if opening fails.
// m_multiPDFOpen is set only after success, which is how finishMultiPDF knows whether there is
// something to close or discard.
OSErr SaveEngine::openMultiPDF(SaveAction& first)
{
    // An append run builds its pages in the work folder; the user's folder
    // receives them only inside the copy of the chosen PDF.
    const std::filesystem::path folder =
        first.fileKind == kKindAddPDF ? WorkFolder() : std::filesystem::path(first.destDir.toStdString());
    QString name;
    if (const OSErr error = FreeName(folder, first.saveName.toQString(), QStringLiteral(".pdf"), name))
        return error;
    m_multiPDFSpec = FSSpec {folder, name.toStdString()};
    if (const OSErr error =
            platform::CEmitra::ExportToMultiPDFOpen(m_multiPDFSpec, first.searchable != 0, first.regCode)) {
        m_multiPDFSpec = {};
        return error;
    }
    m_multiPDFOpen = true;
    return platform::noErr;
}

// Handles one record per call and returns, so the caller has to keep calling until the list is
// empty. With three single-file records, the first two calls write a file each, and the third
// writes the last file and also ends the run.
void SaveEngine::mSaveOrSendMailFiles()
{
    // The flag turns away a call that arrives while a step is still under way, for instance from
    // an alert or dialog that runs events. Without it the same undone record could be started
    // twice.
    if (m_nowSavingFile || m_actions.empty() || !m_saveActionsPicView)
        return;
    m_nowSavingFile = true;
    const bool multi = m_actions.front().fileKind == kKindMultiPDF || m_actions.front().fileKind == kKindAddPDF;
    OSErr result = platform::noErr;
    auto next = std::find_if(m_actions.begin(), m_actions.end(), [](const SaveAction& a) { return !a.done; });
    if (next != m_actions.end()) {
        // The PDF is opened just ahead of the first record; later pages find it open and are added
        // to it.
        if (next == m_actions.begin() && multi && !m_multiPDFOpen) {
            if (const OSErr error = openMultiPDF(*next)) {
                // Without its file the run cannot go on.
                core::mfp_Alert_ForWriteFile(error);
                // The error has been shown already, so it is turned into a cancel, which skips the
                // writing below and ends the run without a second alert.
                result = platform::userCanceledErr;
            }
        }
        if (result == platform::noErr) {
            const platform::PicData* picture = pictureOf(*next);
            // In card mode the card is checked before each record, and a picture that is missing
            // from the list or whose file no longer exists counts as a removed card. The run then
            // ends as canceled, without trying the copy.
            const bool cardGone = core::gMFPGlobal.MediaMode == core::kMediaMemoryCard &&
                ((m_services.memCardGone && m_services.memCardGone()) || !picture ||
                    platform::CheckExists(FSSpec::fromPath(picture->pathNSStr)) != platform::noErr);
            if (cardGone) {
                result = platform::userCanceledErr;
            } else {
                std::int32_t added = 0;
                result = next->forMail ? mMailSend1File(*next, added) : mSave1File(*next);
            }
        }
        // Set whatever the result was, so a record that failed is not tried again on the next
        // call.
        next->done = 1;
    }
    const bool allDone = std::all_of(m_actions.begin(), m_actions.end(), [](const SaveAction& a) { return a.done; });
    // Only userCanceledErr stops a run with records left. An attachment that could not be reduced
    // returns its own error, and the next call carries on with the following record.
    if (!allDone && result != platform::userCanceledErr) {
        m_nowSavingFile = false;
        return;
    }
    // m_nowSavingFile stays set until endRun is back, so the mail questions and the completion
    // dialog cannot let another step in.
    endRun(result);
    m_nowSavingFile = false;
}

// Finishing comes first because it still needs the records and may clear m_finishWhenOpenFinder,
// for example once a mail program has taken the files. Hence the two flags are read after it, and
// the run is cleared before the folder or dialog appears. A canceled run of single files hands
// nothing to the mailer, not even copies already written.
void SaveEngine::endRun(OSErr result)
{
    const bool multi = m_actions.front().fileKind == kKindMultiPDF || m_actions.front().fileKind == kKindAddPDF;
    const bool canceled = result == platform::userCanceledErr;
    if (multi)
        finishMultiPDF(result);
    else if (!canceled)
        finishFiles();
    mSavingProgressSheet_End();
    dropEmptyRunFolder();
    const bool finishWhenOpenFinder = m_finishWhenOpenFinder;
    const bool openSaveCompleteDlg = m_openSaveCompleteDlg;
    clearRun();
    if (canceled)
        return;
    if (finishWhenOpenFinder)
        OpenFolderFunction();
    else if (openSaveCompleteDlg)
        mOpenSaveCompleteDialog(true);
}

// Closes, discards or appends the shared PDF, and does nothing if it was never opened. Pages are
// marked as saved only after the file is complete under its final name; after a cancel or an error
// the waiting paths are dropped by clearRun, and the pictures keep their unsaved state.
void SaveEngine::finishMultiPDF(OSErr result)
{
    const SaveAction& first = m_actions.front();
    if (!m_multiPDFOpen)
        return;
    m_multiPDFOpen = false;
    if (result == platform::userCanceledErr) {
        // Only the file this run made goes.
        platform::CEmitra::ExportToMultiPDFDiscard();
        m_multiPDFSpec = {};
        m_openSaveCompleteDlg = false;
        m_finishWhenOpenFinder = false;
        return;
    }
    if (const OSErr error = platform::CEmitra::ExportToMultiPDFClose()) {
        core::mfp_Alert_ForWriteFile(error);
        m_openSaveCompleteDlg = false;
        m_finishWhenOpenFinder = false;
        return;
    }
    FSSpec finished = m_multiPDFSpec;
    if (first.fileKind == kKindAddPDF) {
        // The work file holds just the new pages. They are joined with the chosen PDF into a fresh
        // file in the user's folder, and that file, not the work file, goes into the history.
        const std::filesystem::path folder = first.destDir.toStdString();
        QString name;
        OSErr error = FreeName(folder, first.saveName.toQString(), QStringLiteral(".pdf"), name);
        FSSpec dest {folder, name.toStdString()};
        if (!error)
            error = mExe_SaveAddMultiPDF(m_multiPDFSpec, dest);
        if (error) {
            core::mfp_Alert_ForWriteFile(error);
            m_openSaveCompleteDlg = false;
            // The new pages stay with the user under a name of their own.
            QString keptName;
            if (FreeName(folder, first.saveName.toQString(), QStringLiteral(".pdf"), keptName) == platform::noErr &&
                platform::mfp_File_CopyFile_PStrName(m_multiPDFSpec, folder, platform::Str255(keptName)) ==
                    platform::noErr)
                addItemToHistory(
                    FSSpec {folder, keptName.toStdString()}.qpath(), false, false, core::gMFPGlobal.MediaMode);
            platform::mfp_File_Delete_Ten_Second(m_multiPDFSpec);
            return;
        }
        platform::mfp_File_Delete_Ten_Second(m_multiPDFSpec);
        finished = dest;
    }
    addItemToHistory(finished.qpath(), false, false, core::gMFPGlobal.MediaMode);
    // mSave1File collects these paths page by page; mMailSend1File collects none, so mailing a PDF
    // marks no picture as saved.
    for (const QString& page : m_pagesToMarkSaved)
        markSaved(page);
    m_pagesToMarkSaved.clear();
    if (first.done && first.forMail)
        handToMailer({finished}, first.mailerKind);
}

// Gathers the attachments so that the mail program gets them in one call. writtenSpec is filled by
// mMailSend1File after a good write, so a plain save run gathers nothing, and an attachment
// dropped while reducing is missing here because its forMail was cleared. The first gathered
// record decides the mail program.
void SaveEngine::finishFiles()
{
    std::vector<FSSpec> files;
    std::int32_t mailer = -1;
    for (const SaveAction& action : m_actions) {
        if (!action.done || !action.forMail || action.writtenSpec.name.empty())
            continue;
        if (files.empty())
            mailer = action.mailerKind;
        files.push_back(action.writtenSpec);
    }
    if (!files.empty())
        handToMailer(files, mailer);
}

// Needs at least one file, since the message names the folder of the first; both callers see to
// that. m_finishWhenOpenFinder is cleared only when a program has accepted the files. On refusal
// or failure it keeps its value, so endRun can still show the folder with the copies.
void SaveEngine::handToMailer(const std::vector<FSSpec>& files, std::int32_t mailerKind)
{
    platform::ApplInfo mailer;
    platform::Kickora* launcher = core::gMFPGlobal.launcher;
    if (mailerKind == -1) {
        // No mail program chosen: the desktop's own, else one the user picks
        // now; the folder of the copies is shown only when none takes them.
        if (launcher && launcher->sendDocumentsToDesktopMailer(files, std::int32_t(files.size())) == platform::noErr) {
            m_finishWhenOpenFinder = false;
            return;
        }
        const QString message = TextOf(QStringLiteral("STR_MAIL_NO_DESKTOP_MAILER"))
                                    .arg(QString::fromStdString(files.front().parent.string()));
        if (!core::mfp_Alert_CustomOkCabcelAlert_NSStr(2, message, {},
                TextOf(QStringLiteral("STR_MAIL_CHOOSE_PROGRAM")), TextOf(QStringLiteral("IDS_READ1_MSG_42"))))
            return;
        // Without a chooser hook the kind stays -1, which is treated like a user who picks no
        // program.
        mailerKind = m_services.chooseMailApplication ? m_services.chooseMailApplication() : -1;
        if (mailerKind == -1)
            return;
    }
    if (!launcher || !launcher->getMailerApplSpec(&mailer, mailerKind) ||
        launcher->sendOpenDocumentToSig_ApplInfo(mailer, files, std::int32_t(files.size())) != platform::noErr) {
        core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR5_MSG_1"));
        return;
    }
    m_finishWhenOpenFinder = false;
}

// Forgets the run but closes no file, so an open PDF must have gone through finishMultiPDF before.
// With the view gone and the list empty, further queue calls return at once.
void SaveEngine::clearRun()
{
    m_actions.clear();
    m_saveActionsPicView = nullptr;
    m_multiPDFOpen = false;
    m_pagesToMarkSaved.clear();
}

// Unlike clearRun, this also drops the wish to show the folder and the cancel mark; the completion
// dialog's flag survives unless the caller asks for it to go.
void SaveEngine::resetRunFlags(bool clearCompleteDialog)
{
    clearRun();
    m_finishWhenOpenFinder = false;
    m_saveActionIsUserCanceled = false;
    if (clearCompleteDialog)
        m_openSaveCompleteDlg = false;
}

// ---- History ---------------------------------------------------------------

void SaveEngine::addItemToHistory(const QString& path, bool forSendMail, bool forSendApp, std::int32_t mediaMode)
{
    QString type;
    QString source;
    // The first match wins: a mailed file is listed as mail whatever the media mode, and only a
    // plain save looks at the mode. Modes other than document, film and memory card leave both
    // keys unset, yet the item is still added.
    if (forSendMail) {
        type = platform::HistoryManager::mailHistoryKey;
    } else if (forSendApp) {
        type = platform::HistoryManager::sendAppHistoryKey;
    } else if (mediaMode == core::kMediaDocument || mediaMode == core::kMediaFilm) {
        type = platform::HistoryManager::readHistoryKey;
        source = platform::HistoryManager::scanHistoryKey;
    } else if (mediaMode == core::kMediaMemoryCard) {
        type = platform::HistoryManager::readHistoryKey;
        source = platform::HistoryManager::memcardHistoryKey;
    }
    if (m_services.addHistoryItem)
        m_services.addHistoryItem(path, type, source);
}

} // namespace pictureview::save
