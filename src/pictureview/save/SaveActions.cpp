// The save, PDF and mail task actions: the dialog, then the queue.

#include "core/alerts/Alerts.h"
#include "core/settings/MFPGlobal.h"
#include "pdfedit/PdfEditServices.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/save/SaveDialogs.h"
#include "pictureview/save/SaveEngine.h"
#include "pictureview/save/SaveFiles.h"
#include "platform/emitra/CEmitra.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/FileUtil.h"
#include "platform/fundora/Region.h"
#include "platform/ingesta/CIngesta.h"
#include "platform/ingesta/pdf/CPDFImport.h"
#include "platform/listora/Listora.h"
#include "platform/setora/GeneralPref.h"
#include "platform/setora/PreferenceManager.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <unistd.h>

namespace pictureview::save {
namespace {

// Slots of the remembered folders.
constexpr int kSaveSlot[] = {-1, 0, 1, 2};
// Indexed by MediaMode like kSaveSlot: mode 3 gives slot 6. The -1 at index 0 is no slot and would
// turn into a huge index when cast to size_t, so the actions check the mode's range before they
// look up.
constexpr int kPDFSlot[] = {-1, 3, 4, 6};
constexpr int kMailSlot = 8;
// Groups of the general preferences.
constexpr int kSaveGroup = 0;
// The group is the index into the array members of GeneralPref, such as pdfQuality and
// saveToToday.
constexpr int kPDFGroup = 1;
constexpr int kMailGroup = 2;
// The mail's JPEG quality sits at index 1 of jpegQuality, while its PDF values sit at index 2 of
// their arrays, so the two mail constants are not interchangeable.
constexpr int kMailJPEGGroup = 1;

platform::Listora* listOf(PicGridModel* view)
{
    // A null view gives a null list, which beginAction then counts as no checked pictures.
    return view ? view->mGetListora() : nullptr;
}

// Runs a dialog with the picture actions' dialog flag set around it.
template <typename Start> bool runDialog(SaveEngine& engine, Start start)
{
    engine.mSetHasDialog(true);
    const int answer = start();
    engine.mSetHasDialog(false);
    // Only 1 counts as OK. On any other answer the actions return before they read the dialog's
    // answers or store preferences.
    return answer == 1;
}

QString localized(const char* key)
{
    return TextOf(QString::fromLatin1(key));
}

} // namespace

// Gives the folder the run writes into: `folder` itself when `today` is off and `variant` is 0,
// otherwise the day's subfolder of it, created if needed. On failure the user has already been
// told, and the caller only has to return.
std::optional<QString> SaveEngine::runFolder(const QString& folder, bool today, int variant)
{
    // Cleared first, so that dropEmptyRunFolder cannot act on a folder remembered from an earlier
    // run.
    m_runMadeFolder.clear();
    if (!today && variant == 0)
        return folder;
    // This has to be asked before the creation, because afterwards the folder exists in either
    // case. Only a folder made by this call may be taken away again.
    const bool existed = QFileInfo::exists(platform::mfp_File_MakePathTodaySubDir(variant, folder));
    QString path;
    platform::FSRef ref;
    if (const platform::OSErr error = platform::mfp_File_CreateTodaySubDir(variant, folder, path, ref)) {
        core::mfp_Alert_ForWriteFile(error);
        return std::nullopt;
    }
    if (!existed)
        m_runMadeFolder = path;
    return path;
}

// Undoes runFolder when no action records came out of the selection. A subfolder that was there
// before the run is left alone, since runFolder then leaves m_runMadeFolder empty.
void SaveEngine::dropEmptyRunFolder()
{
    if (m_runMadeFolder.isEmpty())
        return;
    // rmdir takes it away only while it is empty, and never follows a link.
    ::rmdir(QFile::encodeName(m_runMadeFolder).constData());
    m_runMadeFolder.clear();
}

namespace {

// What every action starts from: the checked pictures (with none the user
// is told) and the general preferences.
struct ActionStart {
    platform::Listora* list = nullptr;
    std::int32_t checked = 0;
    platform::PreferenceManager* prefs = nullptr;
    // A working struct: the dialog's answers go in here and reach the preference manager only
    // through setPref, so a cancelled dialog leaves the stored preferences unchanged.
    platform::GeneralPref pref;
};

// An empty result tells the calling action to stop. The missing selection has an alert; a missing
// preference manager ends the action without one.
std::optional<ActionStart> beginAction(PicGridModel* view, const SaveServices& services)
{
    ActionStart start;
    start.list = listOf(view);
    start.checked = start.list ? start.list->numOfCheckedItems() : 0;
    if (start.checked == 0) {
        core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR9_MSG_1"));
        return std::nullopt;
    }
    start.prefs = services.prefManager ? services.prefManager() : nullptr;
    if (!start.prefs)
        return std::nullopt;
    start.prefs->getPref(start.pref);
    return start;
}

// The save dialogs open on the automatic save folder, made sure first.
bool autoSaveFolder(const SaveServices& services, QString& remembered)
{
    if (!services.resolveOrvelloDir || !services.resolveOrvelloDir(false))
        return false;
    // `remembered` refers to the caller's entry in saveDirPaths, so that entry is replaced here,
    // even if the dialog is cancelled later. The path is read only once the folder has been
    // resolved.
    remembered = core::gMFPGlobal.autoSaveDir.pathNSStr;
    return !remembered.isEmpty();
}

} // namespace

// The shared last step of the two save actions; `steps` is the length of the progress sheet. Mail
// starts its run by itself, because it does not ask for the save-complete dialog set here.
void SaveEngine::launchSaveRun(
    SaveActionList actions, PicGridModel* view, const platform::FSRef& folder, std::int32_t kind, std::int32_t steps)
{
    // The list is moved away here, so counts and folder must have been taken from the builder
    // before this call.
    startRun(std::move(actions), view);
    m_openDirAfterSaveAction = folder;
    m_openSaveCompleteDlg = true;
    m_saveFileKind = kind;
    mSavingProgressSheet_Start(steps);
}

// Goes through checks, folder, dialog, preferences, run folder and action records, and starts the
// run last. Each early return therefore leaves no run started, and those before setPref also leave
// the stored preferences as they were.
void SaveEngine::mAct_SaveStd(PicGridModel* view)
{
    resetRunFlags(false);
    std::optional<ActionStart> start = beginAction(view, m_services);
    if (!start)
        return;
    // These names refer to the members of `start`, so a change to `pref` is a change to that
    // struct.
    auto& [list, checked, prefs, pref] = *start;
    const std::int32_t mode = core::gMFPGlobal.MediaMode;
    if (mode < core::kMediaDocument || mode > core::kMediaMemoryCard)
        return;
    // A reference into the global table: assigning the dialog's path to it below is what stores
    // the folder.
    QString& remembered = core::gMFPGlobal.saveDirPaths[std::size_t(kSaveSlot[mode])];
    if (!autoSaveFolder(m_services, remembered))
        return;

    QString baseName = localized("IMG");
    // Memory-card runs keep this kind, as their dialog offers none to choose.
    std::int32_t kind = kKindJPEG;
    if (mode == core::kMediaDocument || mode == core::kMediaFilm) {
        // Film offers JPEG in any case. A document scan loses it only when savePCJpegOK is
        // installed and answers no; then two kinds are left, and kinds.front() presets TIFF
        // instead of JPEG.
        const bool jpegOK = mode == core::kMediaFilm || !m_services.savePCJpegOK || m_services.savePCJpegOK();
        const std::vector<std::int32_t> kinds = jpegOK ? std::vector<std::int32_t> {kKindJPEG, kKindTIFF, kKindPICT}
                                                       : std::vector<std::int32_t> {kKindTIFF, kKindPICT};
        SavePCDialogPort& dialog = SavePCDialogPort::shared();
        dialog.mSetDetailSettingParam(
            pref.jpegQuality[kSaveGroup], pref.pdfQuality[kSaveGroup], pref.pdfCorrection[kSaveGroup], false);
        dialog.mInitDlog(baseName, remembered, std::int32_t(kinds.size()), kinds.data(), kinds.front(),
            pref.saveToToday[kSaveGroup], pref.openAfterSave[kSaveGroup], pref.searchablePDF[kSaveGroup],
            pref.ocrRegionCode[kSaveGroup], view, localized("IDS_SUB_MSG_4"));
        if (!runDialog(*this, [&] { return dialog.mStartDialog(); }))
            return;
        baseName = dialog.mGetSigName();
        remembered = dialog.mGetDestPath();
        kind = dialog.mGetKind();
        pref.saveToToday[kSaveGroup] = dialog.mGetCreateTodayDirFlag();
        pref.openAfterSave[kSaveGroup] = dialog.mGetLaunchApplCBFlag();
        pref.searchablePDF[kSaveGroup] = dialog.mGetSearchable();
        pref.ocrRegionCode[kSaveGroup] = std::int16_t(dialog.mGetPDFRegCode());
        pref.jpegQuality[kSaveGroup] = std::int16_t(dialog.mGetJPEGQuality());
        pref.pdfQuality[kSaveGroup] = std::int16_t(dialog.mGetPDFQuality());
        pref.pdfCorrection[kSaveGroup] = std::int16_t(dialog.mGetPDFCorrection());
        // A SaveAction has no field for the quality, so the choice goes to CEmitra before the run
        // starts.
        if (kind == kKindJPEG)
            platform::CEmitra::SetJPEGCompressionMode(pref.jpegQuality[kSaveGroup]);
    } else {
        SaveCardDialogPort& dialog = SaveCardDialogPort::shared();
        dialog.mInitDlog(remembered, pref.saveToToday[kSaveGroup], pref.openAfterSave[kSaveGroup]);
        if (!runDialog(*this, [&] { return dialog.mStartDialog(view); }))
            return;
        remembered = dialog.mGetDestPath();
        pref.saveToToday[kSaveGroup] = dialog.mGetCreateTodayDirFlag();
        pref.openAfterSave[kSaveGroup] = dialog.mGetLaunchApplCBFlag();
        // The card dialog asks for neither of these two, so searchable text is switched off and
        // the region comes from the system. setPref below stores both values.
        pref.searchablePDF[kSaveGroup] = 0;
        pref.ocrRegionCode[kSaveGroup] = std::int16_t(platform::SystemRegionCode());
    }
    prefs->setPref(pref);

    // `remembered` keeps the folder the user chose; the day's subfolder is used for this run only.
    const std::optional<QString> folder = runFolder(remembered, pref.saveToToday[kSaveGroup] != 0, 0);
    if (!folder)
        return;
    std::int32_t count = 0;
    std::int32_t pages = 0;
    platform::FSRef folderRef;
    SaveActionList actions = kind == kKindMultiPDF
        ? mMakeSaveFileParamForMultiPDF(view, false, checked, *folder, platform::Str255(baseName),
              pref.searchablePDF[kSaveGroup], pref.ocrRegionCode[kSaveGroup], &pages, &count, &folderRef, 0, 0, -1,
              false)
        : mMakeSaveFileParamForFile(view, false, checked, *folder, platform::Str255(baseName), kind,
              pref.searchablePDF[kSaveGroup], pref.ocrRegionCode[kSaveGroup], &count, &folderRef, 0, 0, -1, false);
    if (actions.empty()) {
        // runFolder may just have made a subfolder into which no file will now go.
        dropEmptyRunFolder();
        return;
    }
    // A multi-page PDF takes one step per page and one more, so 5 pages make 6 steps. Other kinds
    // use the count the builder filled in.
    launchSaveRun(std::move(actions), view, folderRef, kind, kind == kKindMultiPDF ? pages + 1 : count);
}

// Disk mode ends in the PDF editor, without a dialog or a run. The other modes follow the same
// order as mAct_SaveStd, but use the PDF group of the preferences and the PDF table of folders.
void SaveEngine::mAct_SavePDF(PicGridModel* view)
{
    resetRunFlags(true);
    std::optional<ActionStart> start = beginAction(view, m_services);
    if (!start)
        return;
    auto& [list, checked, prefs, pref] = *start;
    // The size check can end the action and also fills both flags. `highCompression` tells the
    // dialog whether the PDF quality can be chosen, `detail` whether the detail settings are
    // available at all.
    bool highCompression = true;
    bool detail = true;
    if (!mValidateImageSize(view, kKindPDF, nullptr, &highCompression, &detail))
        return;
    const std::int32_t mode = core::gMFPGlobal.MediaMode;

    if (mode == core::kMediaDisk) {
        // Folders hand the checked files to the PDF editor instead.
        platform::Listora* current = platform::Listora::currentListora() ? platform::Listora::currentListora() : list;
        // The paths are collected first and opened after the loop, so one refused PDF means that
        // no file is opened, even if those before it passed.
        QStringList paths;
        for (std::int32_t i = 0; i < current->numOfPicDataHEntry(); ++i) {
            const platform::PicData& picture = current->getPicDataH()[i];
            if (!picture.checked || picture.pathNSStr.isNull())
                continue;
            const platform::FSSpec file = platform::FSSpec::fromPath(picture.pathNSStr);
            // Only PDF files are put to PDFQueryOriginal; files of other types are added to the
            // list without this question.
            if (platform::CIngesta::GetFileTypeStatic(file) == platform::FourCharCode("PDF ") &&
                !platform::CPDFImport::PDFQueryOriginal(file)) {
                core::mfp_Alert_StdOkAlert_NSStr(2, localized("IDS_SAVEPDF_MSG_26"));
                return;
            }
            paths.push_back(picture.pathNSStr);
        }
        if (auto* editor = pdfedit::MFPPDFEditWindow::sharedPDFEditWindow())
            editor->openWindowWithFiles(paths);
        return;
    }
    if (mode < core::kMediaDocument || mode > core::kMediaMemoryCard)
        return;
    QString& remembered = core::gMFPGlobal.saveDirPaths[std::size_t(kPDFSlot[mode])];
    if (!autoSaveFolder(m_services, remembered))
        return;

    SavePDFDialogPort& dialog = SavePDFDialogPort::shared();
    dialog.mSetDetailSettingParam(pref.pdfQuality[kPDFGroup], pref.pdfCorrection[kPDFGroup], highCompression);
    if (mode != core::kMediaMemoryCard)
        dialog.mSetDetailSettingAvailable(detail);
    dialog.mInitDlog(localized("IMG"), remembered, checked == 1, kKindPDF, pref.saveToToday[kPDFGroup],
        pref.openAfterSave[kPDFGroup], pref.searchablePDF[kPDFGroup], pref.ocrRegionCode[kPDFGroup]);
    // The dialog's page strip, and with it the run's page order, comes from
    // the current list: it must be the one being saved (after a scan no list
    // may be current, and the run would then have no page).
    platform::Listora* const previous = platform::Listora::currentListora();
    platform::Listora::setCurrentListora(list);
    const bool accepted = runDialog(*this, [&] { return dialog.mStartDialog(); });
    // Restored before the answer is looked at, so that cancelling leaves the earlier list current
    // too.
    platform::Listora::setCurrentListora(previous);
    if (!accepted)
        return;
    const std::int32_t kind = dialog.mGetKind();
    // The dialog has two name fields: one PDF per picture takes the first, a joined or appended
    // PDF the other.
    const QString baseName = kind == kKindPDF ? dialog.mGetSigName() : dialog.mGetFileName();
    remembered = dialog.mGetDestPath();
    pref.saveToToday[kPDFGroup] = dialog.mGetCreateTodayDirFlag();
    pref.openAfterSave[kPDFGroup] = dialog.mGetLaunchApplCBFlag();
    pref.searchablePDF[kPDFGroup] = dialog.mGetSearchable();
    pref.ocrRegionCode[kPDFGroup] = std::int16_t(dialog.mGetPDFRegCode());
    pref.pdfQuality[kPDFGroup] = std::int16_t(dialog.mGetPDFQuality());
    pref.pdfCorrection[kPDFGroup] = std::int16_t(dialog.mGetPDFCorrection());
    // If the quality was not available, CEmitra gets 0, while the preferences still store the
    // value the dialog returned.
    platform::CEmitra::SetPDFCompressionMode(dialog.mGetPDFQualityAvailable() ? pref.pdfQuality[kPDFGroup] : 0);
    // A memory-card run passes its correction on whatever `detail` says. A film scan with `detail`
    // false gets 0.
    platform::CEmitra::SetPDFExportOption(detail || mode == core::kMediaMemoryCard ? pref.pdfCorrection[kPDFGroup] : 0);
    prefs->setPref(pref);

    const std::optional<QString> folder = runFolder(remembered, pref.saveToToday[kPDFGroup] != 0, 0);
    if (!folder)
        return;
    std::int32_t count = 0;
    platform::FSRef folderRef;
    // With `detail` false the text search is off for this run only, because setPref has already
    // stored the dialog's own answer.
    SaveActionList actions = mMakeSaveFileParamForFile(view, false, checked, *folder, platform::Str255(baseName), kind,
        detail && pref.searchablePDF[kPDFGroup], pref.ocrRegionCode[kPDFGroup], &count, &folderRef, 0, 0, -1, true);
    if (actions.empty()) {
        dropEmptyRunFolder();
        return;
    }
    launchSaveRun(std::move(actions), view, folderRef, kind, count);
}

// Scans and existing files use different dialogs, since only a scan still has its file kind open.
// Both paths fill name, folder, size change and mailer, then meet again to store the preferences
// and build one list of records.
void SaveEngine::mAct_Mail(PicGridModel* view)
{
    resetRunFlags(true);
    std::optional<ActionStart> start = beginAction(view, m_services);
    if (!start)
        return;
    auto& [list, checked, prefs, pref] = *start;
    const bool noMultiPDF = checked == 1;
    // 999 pictures still pass; 1000 end the action with an alert.
    if (checked > 999) {
        core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR9_MSG_11"));
        return;
    }
    const std::int32_t mode = core::gMFPGlobal.MediaMode;
    const bool scanMode = mode == core::kMediaDocument || mode == core::kMediaFilm;
    bool hasPDF = false;
    // Existing files can be mailed only as JPEG or PDF, and the first checked file of another type
    // ends the whole mail. Scans skip this test.
    if (!scanMode) {
        for (std::int32_t i = 0; i < list->numOfPicDataHEntry(); ++i) {
            const platform::PicData& picture = list->getPicDataH()[i];
            if (!picture.checked || !picture.isValid() || picture.pathNSStr.isNull())
                continue;
            const platform::OSType type =
                platform::CIngesta::GetFileTypeStatic(platform::FSSpec::fromPath(picture.pathNSStr));
            if (type == platform::FourCharCode("PDF "))
                hasPDF = true;
            else if (type != platform::FourCharCode("JPEG")) {
                core::mfp_Alert_StdOkAlert_NSStr(2, localized("IDS_ERROR9_MSG_40"));
                return;
            }
        }
    }
    QString& remembered = core::gMFPGlobal.saveDirPaths[kMailSlot];
    // A service that is not installed gives the same empty path as a failed lookup, and both end
    // the action here.
    const QString mailFolder = m_services.resolveSaveDirPath ? m_services.resolveSaveDirPath(remembered) : QString();
    if (mailFolder.isEmpty())
        return;
    remembered = mailFolder;

    QString name = localized("IMG");
    QString folder;
    // -1 stands for no answer about the size; 0 and above are answers of the dialog.
    std::int32_t changeSize = -1;
    std::int32_t mailer = -1;
    if (!scanMode) {
        MailSendNonJPEGDialogPort& dialog = MailSendNonJPEGDialogPort::shared();
        dialog.mSetDetailSettingParam(
            pref.jpegQuality[kMailJPEGGroup], pref.pdfQuality[kMailGroup], pref.pdfCorrection[kMailGroup], false);
        // One PDF among the files is enough to preset the size choice to -1 in place of the stored
        // one.
        dialog.mInitDlog(name, mailFolder, pref.mailSizeIndex, false, hasPDF ? -1 : pref.mailChangeFileSize);
        if (!runDialog(*this, [&] { return dialog.mStartDialog(); }))
            return;
        name = dialog.mGetFileName();
        folder = dialog.mGetDestPath();
        // The selection may mix JPEG and PDF files, so no single kind can be named for the run.
        m_mailSendFileKind = -1;
        changeSize = dialog.mGetChangeFileSize();
        // Without an answer the stored size settings must stay: cast to uint8_t, -1 would be
        // stored as 255.
        if (changeSize != -1) {
            pref.mailChangeFileSize = std::uint8_t(changeSize);
            pref.mailSizeIndex = std::int16_t(dialog.mGetFileSize());
        }
        mailer = dialog.mGetMailerKind();
        pref.jpegQuality[kMailJPEGGroup] = std::int16_t(dialog.mGetJPEGQuality());
        // With 0 or -1 no picture is to be resized, and CEmitra's JPEG mode is left as it was.
        if (changeSize > 0)
            platform::CEmitra::SetJPEGCompressionMode(pref.jpegQuality[kMailJPEGGroup]);
    } else {
        // Only document scans can lose JPEG here, and only if the service is installed and answers
        // no; film keeps it.
        const bool noJpeg = mode == core::kMediaDocument && m_services.savePCJpegOK && !m_services.savePCJpegOK();
        bool highCompression = true;
        // One checked picture without high compression switches it off for the whole mail, and the
        // loop condition then ends the search. If the service is not installed, the flag stays
        // true.
        for (std::int32_t i = 0; i < list->numOfPicDataHEntry() && highCompression; ++i) {
            const platform::PicData& picture = list->getPicDataH()[i];
            if (picture.checked && picture.isValid() && !picture.pathNSStr.isNull() &&
                m_services.pdfHighCompressionAvailable &&
                !m_services.pdfHighCompressionAvailable(platform::FSSpec::fromPath(picture.pathNSStr)))
                highCompression = false;
        }
        MailSendDialogPort& dialog = MailSendDialogPort::shared();
        dialog.mSetDetailSettingParam(pref.jpegQuality[kMailJPEGGroup], pref.pdfQuality[kMailGroup],
            pref.pdfCorrection[kMailGroup], highCompression);
        dialog.mInitDlog(name, mailFolder, m_mailSendFileKind, noMultiPDF, noJpeg, pref.mailSizeIndex, false,
            pref.mailChangeFileSize, pref.searchablePDF[kMailGroup], pref.ocrRegionCode[kMailGroup], view,
            localized("IDS_MAIL1_MSG_1"));
        if (!runDialog(*this, [&] { return dialog.mStartDialog(); }))
            return;
        name = dialog.mGetFileName();
        folder = dialog.mGetDestPath();
        // This answer goes into a member and not into `pref`, so setPref does not store it.
        m_mailSendFileKind = dialog.mGetFileKind();
        changeSize = dialog.mGetChangeFileSize();
        if (changeSize != -1) {
            pref.mailChangeFileSize = std::uint8_t(changeSize);
            pref.mailSizeIndex = std::int16_t(dialog.mGetFileSize());
        }
        pref.searchablePDF[kMailGroup] = dialog.mGetSearchable();
        pref.ocrRegionCode[kMailGroup] = std::int16_t(dialog.mGetPDFRegCode());
        mailer = dialog.mGetMailerKind();
        pref.jpegQuality[kMailJPEGGroup] = std::int16_t(dialog.mGetJPEGQuality());
        pref.pdfQuality[kMailGroup] = std::int16_t(dialog.mGetPDFQuality());
        pref.pdfCorrection[kMailGroup] = std::int16_t(dialog.mGetPDFCorrection());
        // Only the writer of the chosen format is configured; any other kind changes neither of
        // CEmitra's modes.
        if (m_mailSendFileKind == kKindJPEG) {
            platform::CEmitra::SetJPEGCompressionMode(pref.jpegQuality[kMailJPEGGroup]);
        } else if (m_mailSendFileKind == kKindPDF || m_mailSendFileKind == kKindMultiPDF) {
            platform::CEmitra::SetPDFCompressionMode(
                dialog.mGetPDFQualityAvailable() ? pref.pdfQuality[kMailGroup] : 0);
            platform::CEmitra::SetPDFExportOption(pref.pdfCorrection[kMailGroup]);
        }
    }
    // The chosen folder is stored, not the subfolder made next; otherwise the next mail would
    // start inside the last one's subfolder.
    remembered = folder;
    prefs->setPref(pref);

    // Mail files go into a day's subfolder in every case, so no preference is asked; variant 1
    // sets it apart from the saves, which use 0.
    const std::optional<QString> target = runFolder(folder, true, 1);
    if (!target)
        return;
    std::int32_t count = 0;
    platform::FSRef folderRef;
    // A size change of -1 or 0 is passed as 0, and only a positive one goes through as it is. The
    // size index is passed along in both cases.
    SaveActionList actions = mMakeSaveFileParamForFile(view, true, checked, *target, platform::Str255(name),
        m_mailSendFileKind, pref.searchablePDF[kMailGroup], pref.ocrRegionCode[kMailGroup], &count, &folderRef,
        changeSize > 0 ? changeSize : 0, pref.mailSizeIndex, mailer, false);
    if (actions.empty()) {
        dropEmptyRunFolder();
        return;
    }
    // Here the run is started without launchSaveRun, which would also ask for the save-complete
    // dialog.
    startRun(std::move(actions), view);
    m_openDirAfterSaveAction = folderRef;
    // A mailer of -1 means that the files are only saved, the one case in which this flag is set.
    m_finishWhenOpenFinder = mailer == -1;
    mSavingProgressSheet_Start(count);
}

} // namespace pictureview::save
