// Saving the pages of a scan action: kinds, EXIF records, destination and
// the save steps driven by the subclass's timer.
#include "scanning/action/mfpScanActionController.h"

#include "core/alerts/Alerts.h"
#include "core/settings/FileNaming.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/PathChecks.h"
#include "dialogs/mfpMailSendDlogDelegate.h"
#include "dialogs/mfpSavePCDlog.h"
#include "pictureview/save/SaveEngine.h"
#include "platform/emitra/CEmitra.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/FileUtil.h"
#include "platform/ingesta/CIngesta.h"
#include "scanning/action/SaveDialogAnswers.h"
#include "scanning/action/ScanActionHost.h"
#include "scanning/action/ScanActionKinds.h"

#include <algorithm>
#include <array>
#include <span>

namespace scanning::action {

namespace {

constexpr int kOneClickMail = 2;
constexpr int kOneClickFilm = 4;
constexpr int kOneClickPrint = 9;
constexpr int kPushOperationMail = 2;

// The range test comes first because shifting by a negative count or by 32 or more is undefined
// for a 32-bit mask. InMask(3, 0xDAA) is true since bit 3 is set; InMask(2, 0xDAA) is false.
bool InMask(int value, unsigned mask)
{
    return value >= 0 && value < 32 && ((mask >> value) & 1u);
}

// An unreadable page gives no value rather than 0, so callers can tell a failed read from a real
// depth.
std::optional<int> PageDepth(const platform::FSSpec& page)
{
    std::int16_t depth = 0;
    if (platform::CIngesta::GetImageDepth(page, depth) != platform::noErr)
        return std::nullopt;
    return depth;
}

// Mail reduction sizes by MailSizeIndex: 1 800 x 600, 2 1024 x 768, else 640 x 480.
platform::PixelRect MailSize(int index)
{
    // The rectangle takes the height before the width, so 800 x 600 is written as 600, 800.
    if (index == 1)
        return {0, 0, 600, 800};
    if (index == 2)
        return {0, 0, 768, 1024};
    return {0, 0, 480, 640};
}

// A refused access gets its own message; other errors share a general one.
void ShowDestinationError(platform::OSErr err)
{
    core::mfp_Alert_StdOkAlert_ResStr(
        2, err == platform::afpAccessDenied ? QStringLiteral("IDS_ERROR4_MSG_8") : QStringLiteral("IDS_ERROR1_MSG_4"));
}

} // namespace

// Returns the number of kinds and replaces the caller's list. curFileKind keeps its old value when
// no current kind is found, so the caller must initialise it.
int mfpScanActionController::mGetSupportFiles(std::vector<int>& kinds, int& curFileKind, int numScanedFiles)
{
    SupportFilesQuery query;
    query.oneClick = mCalledOneClick;
    query.pushScanDocType = core::gMFPGlobal.pushScanDocType;
    // Clamped to the page list, so the depth callback is not asked for a page that does not exist.
    query.numPages = std::clamp(numScanedFiles, 0, mPages.count());
    query.pageDepth = [this](int page) { return PageDepth(mPages.at(page)); };
    const SupportFiles result = GetSupportFiles(mScanActionInfo, query);
    kinds = result.kinds;
    if (result.current >= 0)
        curFileKind = result.current;
    return static_cast<int>(kinds.size());
}

void mfpScanActionController::setStandardExifInfo(int page)
{
    if (page < 0 || page >= mPages.count())
        return;
    const auto depth = PageDepth(mPages.at(page));
    // An unreadable depth counts as not gray.
    const bool gray = depth && *depth == 40;
    const int sheetType = mScanActionInfo.scanInfo.sheetType;
    // The film mark comes from the record's sheet type (2 to 4) in a one-click run, and from the
    // global document type in a push-scan run.
    const bool film = mCalledOneClick ? (sheetType >= 2 && sheetType <= 4) : core::gMFPGlobal.pushScanDocType == 2;
    mN.exifList->addExifDataAtPath(mPages.at(page).qpath(), gray, film);
}

// A push-scan run takes the supported kinds as they are, with noJpeg left false. A one-click run
// passes them through a task filter that may change the list, the current kind and noJpeg.
mfpScanActionController::RunKinds mfpScanActionController::runKinds()
{
    RunKinds run;
    mGetSupportFiles(run.kinds, run.current, mPages.count());
    if (mCalledOneClick) {
        std::array<int, 3> checked {};
        // The filter works on a fixed array of three, so at most the first three kinds are copied
        // in; it answers the new count, by which the list is rebuilt.
        int count = std::min<int>(static_cast<int>(run.kinds.size()), 3);
        std::copy_n(run.kinds.begin(), count, checked.begin());
        core::mfp_Util_GetCheckedSupportFiles(
            &mScanActionInfo, mOperationID, &checked, &count, &run.current, &run.noJpeg);
        run.kinds.assign(checked.begin(), checked.begin() + count);
    }
    return run;
}

// Both checks start true and one failing page turns them off for the whole run; after that the
// check is not repeated for later pages. Call this before beginSaving: it also clears the
// destination info that prepareDestination fills.
mfpScanActionController::PageChecks mfpScanActionController::checkPages()
{
    PageChecks checks;
    mN.exifList->removeAllData();
    for (int page = 0; page < mPages.count(); ++page) {
        if (checks.highCompression)
            checks.highCompression = host().pdfHighCompressionAvailable(mPages.at(page));
        if (checks.detail)
            checks.detail = host().checkResolutionAvailable(mPages.at(page));
        setStandardExifInfo(page);
    }
    // Color setting 2 rules out high compression whatever the pages allow.
    if (currentType().color == 2)
        checks.highCompression = false;
    mLRX_DestDirPathRealInfo = {};
    return checks;
}

// JPEG sets its quality alone. Other kinds set the PDF modes, with 0 in place of a record value
// the pages do not allow, and store the detail flag that the single-page PDF writer reads later.
void mfpScanActionController::setCompression(int kind, bool highCompression, bool detail)
{
    const core::ScanActionInfo& record = mScanActionInfo;
    if (kind == kKindJPEG) {
        platform::CEmitra::SetJPEGCompressionMode(record.jpegQuality);
        return;
    }
    platform::CEmitra::SetPDFCompressionMode(highCompression ? record.pdfQuality : 0);
    _detailAvailable = detail;
    platform::CEmitra::SetPDFExportOption(detail ? record.pdfCorrection : 0);
}

int mfpScanActionController::runSaveDialog(const std::vector<int>& kinds, int preset, const QString& title,
    bool highCompression, bool detail, const QString& autoDir)
{
    if (!mN.saveDialog)
        return 0;
    const core::ScanActionInfo& record = mScanActionInfo;
    dialogs::mfpSavePCDlog& dialog = *mN.saveDialog;
    // The dialog is preset from the record before it is initialised and started.
    PresetDetail(dialog, record, highCompression, detail);
    dialog.mInitDlog(platform::LocalizedString(QStringLiteral("IMG")), autoDir, static_cast<int>(kinds.size()),
        std::span<const int>(kinds), preset, true, false, static_cast<char>(record.pdfSearchable ? 1 : 0),
        record.pdfRegCode, nullptr, title);
    if (!mCalledOneClick)
        dialog.setShowNoSaveAlert(1);
    // The host holds the page files just while the dialog runs; they are cleared whatever the
    // answer.
    host().setScanedFilesBuffer(mPages.pages());
    const int answer = dialog.mStartDialog();
    host().clearScanedFilesBuffer();
    return answer;
}

// Returns the dialog's answer, or 0 when there is no mail dialog, which mAct_Mail handles like a
// cancel.
int mfpScanActionController::runMailDialog(
    int kind, bool noJpeg, bool highCompression, bool detail, const QString& autoDir)
{
    if (!mN.mailDialog)
        return 0;
    const core::ScanActionInfo& record = mScanActionInfo;
    dialogs::mfpMailSendDlogDelegate& dialog = *mN.mailDialog;
    PresetDetail(dialog, record, highCompression, detail);
    dialog.mInitDlogForPushScan(record.fileName.toQString(), autoDir, kind, mPages.count() <= 1,
        record.sendMailFileSize, record.curApplicationID, record.makeTodayDir, record.changeSendFileSize,
        static_cast<char>(record.pdfSearchable ? 1 : 0), record.pdfRegCode, nullptr,
        platform::LocalizedString(QStringLiteral("IDS_MAIL1_MSG_1")), noJpeg);
    return dialog.mStartDialog();
}

// Settles the name, folder and kind, from the record when autoSave is on and from the save dialog
// otherwise, then starts saving. No file is written here: beginSaving arms the counters and the
// timer-driven steps write the files.
void mfpScanActionController::mAct_SaveFiles()
{
    const RunKinds run = saveKinds();
    std::vector<int> kinds = run.kinds;
    int kind = run.current;
    const PageChecks checked = checkPages();
    bool highCompression = checked.highCompression;
    const bool detail = checked.detail;

    core::ScanActionInfo& record = mScanActionInfo;
    QString name;
    QString folder;
    bool usable = false;
    if (record.autoSave) {
        usable = autoSaveDestination(name, folder);
    } else if (const auto autoDir = host().resolveAutoSaveDir()) {
        // The dialog opens on the first offered kind, or on the current kind when none is offered.
        const int preset = kinds.empty() ? kind : kinds.front();
        const QString title =
            platform::LocalizedString(kind == kKindPDF || kind == kKindMultiPDF ? QStringLiteral("IDS_SAVEPDF_MSG_1")
                                                                                : QStringLiteral("IDS_KEEP1_MSG_1"));
        const int answer = runSaveDialog(kinds, preset, title, highCompression, detail, *autoDir);
        if (answer == 1) {
            const dialogs::mfpSavePCDlog& dialog = *mN.saveDialog;
            name = dialog.mGetSigName();
            kind = dialog.mGetKind();
            folder = TakeSaveAnswers(dialog, name, record);
            if (mN.printManager)
                mN.printManager->endDialog();
            usable = true;
        } else {
            // After a cancel the one-click window is not to close.
            mCloseOneClick = false;
        }
    }

    // Set after the dialog, because the user may have picked another kind there and the answers go
    // back into the record.
    setCompression(kind, highCompression, detail);

    // A one-click print task is left running with its status untouched, since the print panel that
    // asked for the save can still end the run itself.
    const auto giveUp = [this] {
        if (!(mCalledOneClick && mOperationID == kOneClickPrint)) {
            mLRX_Status = -128;
            mSetEnableTerm();
        }
    };
    if (!usable) {
        giveUp();
        return;
    }
    if (!beginSaving(name, folder, kind))
        giveUp();
}

// Works like mAct_SaveFiles with the mail dialog. The answers are written back to the record
// because later steps read them there: the reduction size when a JPEG is saved, the mailer when
// mLaunchMailSoft sends the files.
void mfpScanActionController::mAct_Mail()
{
    const RunKinds run = runKinds();
    int kind = run.current;
    const bool noJpeg = run.noJpeg;
    const PageChecks checked = checkPages();
    const bool highCompression = checked.highCompression;
    const bool detail = checked.detail;

    core::ScanActionInfo& record = mScanActionInfo;
    QString name;
    QString folder;
    bool usable = false;
    if (record.autoSave) {
        usable = autoSaveDestination(name, folder);
    } else if (const auto autoDir = host().resolveAutoSaveDir()) {
        if (runMailDialog(kind, noJpeg, highCompression, detail, *autoDir) == 1) {
            const dialogs::mfpMailSendDlogDelegate& dialog = *mN.mailDialog;
            name = dialog.mGetFileName();
            record.fileName = platform::Str255(name);
            folder = dialog.mGetDestPath();
            record.folderSpec = platform::FSSpec::fromPath(folder);
            // An answer of -1 leaves both size settings of the record as they were.
            if (dialog.mGetChangeFileSize() != -1) {
                record.changeSendFileSize = static_cast<std::uint8_t>(dialog.mGetChangeFileSize());
                record.sendMailFileSize = static_cast<std::int16_t>(dialog.mGetFileSize());
            }
            TakeDetail(dialog, record);
            record.curApplicationID = static_cast<std::int16_t>(dialog.mGetMailerKind());
            kind = dialog.mGetFileKind();
            usable = true;
        }
    }

    setCompression(kind, highCompression, detail);

    if (!usable) {
        mLRX_Status = -128;
        mSetEnableTerm();
        return;
    }
    // A folder that cannot be used is reported and ends the run, as when saving.
    if (!beginSaving(name, folder, kind)) {
        mLRX_Status = -128;
        mSetEnableTerm();
    }
}

// Name and folder are filled in even when the result is false, so the caller must look at the
// result before using them.
bool mfpScanActionController::autoSaveDestination(QString& name, QString& folder) const
{
    name = mScanActionInfo.fileName.toQString();
    folder = mScanActionInfo.folderSpec.qpath();
    return core::mfp_Util_CheckFilePath(folder, true, nullptr);
}

// On false an alert has been shown and the status is unchanged, so the save steps stay idle;
// ending the run is left to the caller.
bool mfpScanActionController::beginSaving(const QString& name, const QString& folder, int kind)
{
    mLRX_SigName = platform::Str255(name);
    mLRX_fileKind = kind;
    if (const platform::OSErr err = prepareDestination(folder, mScanActionInfo.makeTodayDir)) {
        ShowDestinationError(err);
        return false;
    }
    mLRX_SaveTarget = 0;
    // Status 0 is what lets saveOneStep work; until now it was not 0 and timer ticks did nothing.
    mLRX_Status = 0;
    // Counts files, not pages: five pages give 5 steps as JPEG but 1 step as a multi-page or
    // appended PDF.
    mLRX_SaveRemain = kind == kKindMultiPDF || kind == kKindAppendPDF ? 1 : mPages.count();
    saveEngine().mSavingProgressSheet_Start(mLRX_SaveRemain);
    return true;
}

// Resolves the folder the files really go to. With makeTodayDir that is a subfolder made for the
// day, and the error of the making replaces that of the first check; otherwise it is the given
// folder.
platform::OSErr mfpScanActionController::prepareDestination(const QString& folder, bool makeTodayDir)
{
    platform::DirInfo checked;
    platform::OSErr err = platform::mfp_File_GetDirInfoFromNSStrPath(folder, checked);
    mLRX_DestDirPathReal.clear();
    if (makeTodayDir)
        err = platform::mfp_File_CreateTodaySubDir(0, folder, mLRX_DestDirPathReal, mLRX_DestDirFSRef);
    else
        mLRX_DestDirPathReal = folder;
    // The final path is looked up again, because the writers take their directory from
    // mLRX_DestDirPathRealInfo.
    if (err == platform::noErr)
        err = platform::mfp_File_GetDirInfoFromNSStrPath(mLRX_DestDirPathReal, mLRX_DestDirPathRealInfo);
    return err;
}

void mfpScanActionController::mMonitorDuringSaving()
{
    if (saveOneStep())
        finishSaving();
}

// Writes one file, or the whole PDF, per call. It answers true once per save, so finishSaving runs
// once: with three JPEG pages the calls give false, false, true, and later ticks stop at the first
// test.
bool mfpScanActionController::saveOneStep()
{
    if (mPages.count() <= 0 || mLRX_Status != 0 || mLRX_SaveTarget >= mLRX_SaveRemain)
        return false;
    if (mLRX_fileKind == kKindMultiPDF || mLRX_fileKind == kKindAppendPDF) {
        std::vector<platform::FSSpec> pages;
        // Pages are gathered in step order, so an order arranged by a derived run also holds
        // inside the PDF.
        for (int step = 0; step < mPages.count(); ++step)
            pages.push_back(mPages.at(pageOfStep(step)));
        writeMultiPDF(pages);
    } else {
        // Each file carries the EXIF record of its own page, whatever the order.
        const int page = pageOfStep(mLRX_SaveTarget);
        mN.exifList->setCurrentExifDataAtItemID(page);
        mLaunchRaxelSaveOther(page);
    }
    // Advanced after a failure too; the status set by the writer then ends saving without a retry.
    ++mLRX_SaveTarget;
    return mLRX_Status != 0 || mLRX_SaveTarget >= mLRX_SaveRemain;
}

// Closes the progress sheet and opens what the task calls for. If at least one file was saved the
// opener still runs, even when a later file failed or the user cancelled.
void mfpScanActionController::finishSaving()
{
    saveEngine().mSavingProgressSheet_End();
    if (mLRX_SaveSuccessed == 0) {
        mSetEnableTerm();
        return;
    }
    // The folder reference comes from the step that made the day's folder, or else from the lookup
    // of the final path; mLRX_DestDirFSRef is not filled without makeTodayDir.
    saveEngine().mSetOpenDirAfterSaveAction(
        mScanActionInfo.makeTodayDir ? mLRX_DestDirFSRef : mLRX_DestDirPathRealInfo.fsRef);
    saveEngine().mSetSaveFileKind(mLRX_fileKind);

    const bool appSpecEmpty = mScanActionInfo.launchAppSpec.isNone();
    if (!mCalledOneClick) {
        const int operation = core::gMFPGlobal.pushScanOperationID;
        if (operation == 0 || operation == 1) {
            // The push-scan run ends the run from its completion selector.
            mLaunchOrvelloAfterSave();
            return;
        }
        if (operation == kPushOperationMail)
            mLaunchMailSoft();
    } else {
        switch (mOperationID) {
        case 0:
        case 4: mLaunchFinder(); break;
        case 1:
        case 10:
        case 11:
            // These tasks fall back to showing the folder when the record names no application,
            // whereas task 3 falls back to the application found by its creator.
            if (!appSpecEmpty)
                mOCLaunchAppli();
            else
                mLaunchFinder();
            break;
        case kOneClickMail: mLaunchMailSoft(); break;
        case 3:
            if (appSpecEmpty)
                mLaunchApplication();
            else
                mOCLaunchAppli();
            break;
        case 5:
        case 7:
        case 8: mOCLaunchAppli(); break;
        default: break;
        }
    }
    // An opener may already have ended the run, as mLaunchApplication does after an alert, so the
    // flag is tested first.
    if (!mEnableTerm)
        mSetEnableTerm();
}

// Decides whether a written file goes into the list handed to the openers. For one-click tasks
// each mask bit is a task number: 0xDBE covers 1 to 5, 7, 8, 10 and 11, while 0xDAA is the same
// without 2 and 4. Single mail files are taken in through the action type instead.
bool mfpScanActionController::keepsFile(bool multiPDF) const
{
    if (multiPDF) {
        // Every task that opens an application or mails takes its multi-page PDF along.
        return mCalledOneClick ? InMask(mOperationID, 0xDBE)
                               : core::gMFPGlobal.pushScanOperationID == kPushOperationMail;
    }
    return mActionType == kActionMail || (mCalledOneClick && InMask(mOperationID, 0xDAA));
}

// Called after a successful write. Counting and keeping come first, so the early returns below
// skip just the history entry.
void mfpScanActionController::keepAndRecord(const platform::FSSpec& written, bool multiPDF)
{
    ++mLRX_SaveSuccessed;
    if (keepsFile(multiPDF))
        mFsHandle.push_back(written);

    int forMail = 0;
    int forApp = 0;
    int mediaMode = core::kMediaDocument;
    if (mCalledOneClick) {
        // Task numbers outside 0 to 11 leave no history entry.
        if (mOperationID < 0 || mOperationID > 11)
            return;
        if (mOperationID == kOneClickMail)
            forMail = 1;
        else if (mOperationID == 3 || mOperationID == 5)
            forApp = 1;
        else if (mOperationID == kOneClickFilm)
            mediaMode = core::kMediaFilm;
    } else if (mActionType == kActionMail) {
        forMail = 1;
    } else if (mActionType == kActionOpenApp) {
        forApp = 1;
    } else if (mActionType != kActionSave) {
        // Push-scan print and copy runs leave no history entry.
        return;
    }
    saveEngine().addItemToHistory(written.qpath(), forMail, forApp, mediaMode);
}

// Writes one page as a file of its own. The multi-page kinds and an index outside the list are
// turned away before a name is chosen or the progress sheet is touched.
void mfpScanActionController::mLaunchRaxelSaveOther(int page)
{
    if (mLRX_fileKind < kKindJPEG || mLRX_fileKind > kKindPDF || page < 0 || page >= mPages.count())
        return;
    const std::filesystem::path destDir = mLRX_DestDirPathRealInfo.pathNSStr.toStdString();
    platform::Str255 fileName;
    if (const platform::OSErr err = core::mfp_Util_GetDocumentFileNameForPCSave(
            destDir, mLRX_SigName, platform::Str255(KindExtension(mLRX_fileKind)), fileName)) {
        core::mfp_Alert_ForWriteFile(err);
        return;
    }
    // The writers answer the file as written (a numbered name when this one was taken meanwhile).
    platform::FSSpec dest {destDir, fileName.utf8()};
    saveEngine().mSavingProgressSheet_FileStart(fileName.toQString(), mLRX_DestDirPathReal + QLatin1Char('/'));
    const platform::FSSpec& source = mPages.at(page);

    platform::OSErr err = platform::noErr;
    switch (mLRX_fileKind) {
    case kKindJPEG: {
        const bool mailing = mCalledOneClick ? mOperationID == kOneClickMail
                                             : core::gMFPGlobal.pushScanOperationID == kPushOperationMail;
        bool reduced = false;
        if (mailing && mScanActionInfo.changeSendFileSize) {
            // The page file itself is reduced (written aside, then put in its place).
            err = platform::CEmitra::ResizeFile(source, source, MailSize(mScanActionInfo.sendMailFileSize));
            if (err != platform::noErr) {
                // With the status set here, the check after the switch is skipped, so the user
                // sees one alert and the page is not counted as saved.
                mLRX_Status = err;
                core::mfp_Alert_ForWriteFile(err);
                break;
            }
            reduced = true;
        }
        // Reducing changed the pixel size, so the EXIF record has to take the new width and height
        // before it is applied.
        if (mN.exifList->hasCurrentExifData() && reduced) {
            platform::PixelRect size;
            if (platform::CIngesta::GetFileInfoFromFSSpec(source, &size, nullptr, nullptr) == platform::noErr)
                mN.exifList->setCurrentImageSize(size.width(), size.height());
        }
        // The EXIF data must be in place before the JPEG is written and is released right after;
        // item -1 then deselects the record so that it does not carry over to another file.
        mN.exifList->applyCurrentUserData();
        err = saveEngine().mExe_SaveJPEG(source.qpath(), dest);
        mN.exifList->disposeUserData();
        mN.exifList->setCurrentExifDataAtItemID(-1);
        break;
    }
    case kKindTIFF: err = saveEngine().mExe_SaveTIFF(source.qpath(), dest); break;
    case kKindPICT: err = saveEngine().mExe_SavePICT(source.qpath(), dest); break;
    default:
        // Searchable text needs both the record's setting and pages that passed the detail check.
        err = saveEngine().mExe_SavePDF(
            source.qpath(), dest, _detailAvailable && mScanActionInfo.pdfSearchable != 0, mScanActionInfo.pdfRegCode);
        break;
    }
    if (mLRX_Status == platform::noErr) {
        if (err != platform::noErr) {
            mLRX_Status = err;
            core::mfp_Alert_ForWriteFile(err);
        } else {
            keepAndRecord(dest, false);
        }
    }
    // A false answer stops the run with -128, the classic user-cancelled code. The file just
    // written stays counted and kept.
    if (!saveEngine().mSavingProgressSheet_FileEnd())
        mLRX_Status = -128;
}

// Takes the pages in scan order, while saveOneStep passes them in the order given by pageOfStep.
void mfpScanActionController::mLaunchRaxelSaveMultiPDF()
{
    writeMultiPDF(mPages.pages());
}

void mfpScanActionController::writeMultiPDF(const std::vector<platform::FSSpec>& pages)
{
    const std::filesystem::path destDir = mLRX_DestDirPathRealInfo.pathNSStr.toStdString();
    platform::Str255 fileName;
    if (const platform::OSErr err =
            core::mfp_Util_GetDocumentFileNameForPCSave(destDir, mLRX_SigName, platform::Str255(".pdf"), fileName)) {
        // The status ends saving at this step. The sheet has not been told of a file yet, so no
        // matching file end is needed.
        mLRX_Status = err;
        core::mfp_Alert_ForWriteFile(err);
        return;
    }
    platform::FSSpec dest {destDir, fileName.utf8()};
    saveEngine().mSavingProgressSheet_FileStart(fileName.toQString(), mLRX_DestDirPathReal + QLatin1Char('/'));
    // When appending, the existing PDF named in the record is passed along; a null pointer means a
    // new document made from the pages alone.
    const platform::OSErr err = saveEngine().mExe_SaveMultiPDF(pages, dest, mScanActionInfo.pdfSearchable != 0,
        mScanActionInfo.pdfRegCode, mLRX_fileKind == kKindAppendPDF ? &mScanActionInfo.addSrcFileSpec : nullptr);
    if (err != platform::noErr) {
        mLRX_Status = err;
        core::mfp_Alert_ForWriteFile(err);
    } else {
        keepAndRecord(dest, true);
    }
    if (!saveEngine().mSavingProgressSheet_FileEnd())
        mLRX_Status = -128;
}

} // namespace scanning::action
