#pragma once

#include "core/settings/ScanRecords.h"
#include "pictureview/save/SaveAction.h"
#include "platform/classic/FileRef.h"
#include "platform/classic/FourCharCode.h"
#include "platform/classic/PascalString.h"
#include "platform/classic/ResultCodes.h"
#include "platform/ingesta/ImageGeometry.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace platform {
class PreferenceManager;
struct PicData;
} // namespace platform

namespace pictureview {
class PicGridModel;
}

namespace pictureview::save {

// What the save engine needs of the rest of the program. Most hooks have a
// default that reaches the landed part; the start-up code replaces the ones
// that live above the picture view (the application controller's checks,
// the current media controller, the browser), and sets the two that have no
// default: `memCardGone` and `redrawContent`.
struct SaveServices {
    // The application controller's image checks.
    std::function<bool(const platform::FSSpec&)> checkResolutionAvailable;
    std::function<bool(const platform::FSSpec&)> pdfHighCompressionAvailable;
    // The preference manager (default: the shared one).
    std::function<platform::PreferenceManager*()> prefManager;
    // The save folders (default: core::SaveFolders on the state record).
    std::function<bool(bool today)> resolveOrvelloDir;
    std::function<QString(const QString&)> resolveSaveDirPath;
    // The document-mode controller: no 1-bit picture among the checked ones.
    std::function<bool()> savePCJpegOK;
    // The memory-card mode: whether the card of the shown slot has gone.
    std::function<bool()> memCardGone;
    // The current controller redraws its content after a picture was saved.
    std::function<void()> redrawContent;
    // The window that carries the progress sheet (null: none).
    std::function<QWidget*()> sheetWindow;
    // Reveals a folder in the file manager.
    std::function<void(const QString& folder)> revealFolder;
    // Shows a folder in the browser's folder view.
    std::function<void(const QString& folder)> showInFolderView;
    // The desktop file of the page-layout application the printer database names.
    std::function<std::optional<QString>()> pageLayoutApplication;
    // Records a file in the history view.
    std::function<void(const QString& path, const QString& type, const QString& source)> addHistoryItem;
    // Runs the two-button message panel; answers 1 for OK. The OK function
    // keeps the panel open while it answers false.
    std::function<int(const QString& message, const QString& ok, const QString& cancel, std::function<bool()> okFunc)>
        runMessageDialog;

    // Offers the list of mail applications, where the user may add one;
    // answers the id of the one chosen there, -1 when none.
    std::function<std::int32_t()> chooseMailApplication;

    static SaveServices defaults();
};

// Saving, converting and mailing the checked pictures of a picture view: the
// queue that writes one file per idle tick, the file writers, the files
// handed to other applications, the progress sheet and the after-save
// dialog, and the three task actions that start a run.
class SaveEngine {
public:
    SaveEngine();
    ~SaveEngine();
    SaveEngine(const SaveEngine&) = delete;
    SaveEngine& operator=(const SaveEngine&) = delete;

    SaveServices& services() { return m_services; }

    // ---- The queue.
    SaveActionList mMakeSaveFileParamForFile(PicGridModel* view, bool forSendMail, std::int32_t checkedEntry,
        const QString& destDirPath, const platform::Str255& saveName, std::int32_t fileKind, bool searchablePDF,
        std::int32_t pdfRegCode, std::int32_t* numOfSaveTarget, platform::FSRef* destDirRef,
        std::int32_t mailSendFileSizeChange, std::int32_t mailSendFileSize, std::int32_t mailApplKind,
        bool fromPDFSaveDialog);
    SaveActionList mMakeSaveFileParamForMultiPDF(PicGridModel* view, bool forSendMail, std::int32_t checkedEntry,
        const QString& destDirPath, const platform::Str255& saveName, bool searchablePDF, std::int32_t pdfRegCode,
        std::int32_t* numOfPages, std::int32_t* numOfSaveTarget, platform::FSRef* destDirRef,
        std::int32_t mailSendFileSizeChange, std::int32_t mailSendFileSize, std::int32_t mailApplKind,
        bool fromPDFSaveDialog);
    // Installs a run (what the task actions do after building it).
    void startRun(SaveActionList actions, PicGridModel* view);
    void mSaveOrSendMailFiles();
    bool hasPendingRun() const { return !m_actions.empty(); }
    const SaveActionList& actions() const { return m_actions; }

    void addItemToHistory(const QString& path, bool forSendMail, bool forSendApp, std::int32_t mediaMode);
    void mSetOpenDirAfterSaveAction(const platform::FSRef& folder) { m_openDirAfterSaveAction = folder; }
    platform::FSRef mGetOpenDirAfterSaveAction() const { return m_openDirAfterSaveAction; }
    void mSetSaveFileKind(std::int32_t kind) { m_saveFileKind = kind; }
    std::int32_t saveFileKind() const { return m_saveFileKind; }
    void mSetHasDialog(bool hasDialog) { m_hasDialog = hasDialog; }
    bool mGetHasDialog() const { return m_hasDialog; }
    bool userCanceled() const { return m_saveActionIsUserCanceled; }

    // ---- File writers. The destination names the wanted file; on success it
    // names the file as written (a numbered name when the wanted one was taken meanwhile).
    platform::OSErr mSave1File(SaveAction& action);
    platform::OSErr mMailSend1File(SaveAction& action, std::int32_t& addedFiles);
    platform::OSErr mExe_SaveJPEG(const QString& source, platform::FSSpec& dest);
    platform::OSErr mExe_SaveTIFF(const QString& source, platform::FSSpec& dest);
    platform::OSErr mExe_SavePICT(const QString& source, platform::FSSpec& dest);
    platform::OSErr mExe_SavePDF(const QString& source, platform::FSSpec& dest, bool searchable, std::int32_t regCode);
    platform::OSErr mExe_SaveMultiPDF(const std::vector<platform::FSSpec>& sources, platform::FSSpec& dest,
        bool searchable, std::int32_t regCode, const platform::FSSpec* addFileSpec);
    // Appends the run's finished PDF to a copy of the dialog's PDF.
    platform::OSErr mExe_SaveAddMultiPDF(const platform::FSSpec& newPages, platform::FSSpec& dest);
    platform::OSErr mSaveMakeWorkingRetouchedFile(const platform::FSSpec& source, platform::FSSpec& dest,
        const platform::TrimRatio* trim, bool thumbnail, std::int32_t rotateKind, bool reverseH, bool reverseV);
    bool mValidateImageSize(
        PicGridModel* view, std::int32_t fileKind, QWidget* dialog, bool* pdfHighCompression, bool* pdfDetailSetting);

    // ---- Files handed to other applications.
    QString mGetAESendFileName(const platform::FSSpec& source, const std::vector<platform::OSType>* types);
    QString mGetAESendFileName2(const platform::FSSpec& source, const std::vector<platform::OSType>* types);
    QString mGetAESendFileName3(const platform::FSSpec& source, const std::vector<platform::OSType>* types);
    QString mGetAESendFileName4(
        const platform::FSSpec& source, const platform::FSSpec& nameFile, const std::vector<platform::OSType>* types);
    bool mSetupAESendFile(const platform::FSSpec& source, platform::FSSpec& sendFile, const platform::TrimRatio* trim,
        std::int32_t rotateKind, bool reverseH, bool reverseV, const std::vector<platform::OSType>* types);
    bool mSetupAESendFile2(const platform::FSSpec& source, platform::FSSpec& sendFile, const platform::TrimRatio* trim,
        std::int32_t rotateKind, bool reverseH, bool reverseV, const std::vector<platform::OSType>* types);
    bool mSetupAESendFile3(const platform::FSSpec& source, platform::FSSpec& sendFile, const platform::TrimRatio* trim,
        const std::vector<platform::OSType>* types);
    bool mSetupAESendFile4(const platform::FSSpec& source, platform::FSSpec& sendFile, const platform::TrimRatio* trim,
        const std::vector<platform::OSType>* types);
    QString mGetAESendFileNameFromPushScan(QString& outSavePath);
    bool mSetupAESendFileFromPushScan(const platform::FSSpec& source, platform::FSSpec& sendFile,
        const platform::TrimRatio* trim, std::int32_t rotateKind, bool reverseH, bool reverseV);
    static void getExtTypeForPushScan(const core::ScanActionInfo& task, QString& outExt);
    static platform::OSErr getNewFSSpec(const core::ScanActionInfo& task, platform::FSSpec& outSpec);
    bool mQueryIncludeFileType(
        PicGridModel* view, platform::OSType checkFileType, std::vector<platform::OSType>* typeList);
    // The push-scan task of the current device-button operation (the state
    // record's printer); tests hand one in.
    std::function<std::optional<core::ScanActionInfo>()> currentPushScanTask;

    // ---- Progress and the after-save dialog.
    void mSavingProgressSheet_Start(std::int32_t steps);
    void mSavingProgressSheet_FileStart(const QString& fileName, const QString& destDir);
    bool mSavingProgressSheet_FileEnd();
    void mSavingProgressSheet_End();
    bool displayedProgress() const { return m_displayedProgress; }
    void mOpenSaveCompleteDialog(bool showDialog, bool openSubView = true);
    void openFinder();
    bool OpenFolderFunction();
    bool MoveToFolderViewMode();
    bool OpenPageMakerFunction();
    // What the progress sheet was asked for during the current or last run.
    struct ProgressRecord {
        std::int32_t maximum = 0;
        std::int32_t advances = 0;
        QStringList files;
    };
    const ProgressRecord& progressRecord() const { return m_progress; }

    // ---- The task actions.
    void mAct_SaveStd(PicGridModel* view);
    void mAct_SavePDF(PicGridModel* view);
    void mAct_Mail(PicGridModel* view);
    std::int32_t mailSendFileKind() const { return m_mailSendFileKind; }

private:
    struct WrittenFile;
    // Writers' helpers.
    platform::OSErr convertThroughTemporary(const QString& source, platform::FSSpec& dest, const char* extension,
        const std::function<platform::OSErr(const platform::FSSpec&, const platform::FSSpec&)>& write);
    platform::FSSpec workingSource(const platform::PicData& picture, std::int32_t index, bool retouch);
    platform::PicData* pictureOf(const SaveAction& action, std::int32_t* index = nullptr);
    void markSaved(const QString& sourcePath);
    platform::OSErr failRecord(platform::OSErr error);
    platform::OSErr writeJpegWithExif(const QString& source, platform::FSSpec& dest);
    platform::OSErr openMultiPDF(SaveAction& first);
    void finishMultiPDF(platform::OSErr result);
    void finishFiles();
    void handToMailer(const std::vector<platform::FSSpec>& files, std::int32_t mailerKind);
    void endRun(platform::OSErr result);
    void clearRun();
    bool setupSendFile(int variant, const platform::FSSpec& source, platform::FSSpec& sendFile,
        const platform::TrimRatio* trim, std::int32_t rotateKind, bool reverseH, bool reverseV,
        const std::vector<platform::OSType>* types, const platform::FSSpec* nameFile);
    QString sendFileName(int variant, const platform::FSSpec& source, const platform::FSSpec* nameFile,
        const std::vector<platform::OSType>* types, QString* folder, QString* extension);
    void resetRunFlags(bool clearCompleteDialog);
    void launchSaveRun(SaveActionList actions, PicGridModel* view, const platform::FSRef& folder, std::int32_t kind,
        std::int32_t steps);
    // The folder the run writes into: today's subfolder of `folder` when asked
    // (made now; reported when it cannot be), else the folder itself.
    std::optional<QString> runFolder(const QString& folder, bool today, int variant);
    // Takes away today's subfolder the run made when nothing was written into it
    // (the card pulled at once, every copy failed).
    void dropEmptyRunFolder();

    SaveServices m_services;
    // The run.
    PicGridModel* m_saveActionsPicView = nullptr;
    SaveActionList m_actions;
    bool m_nowSavingFile = false;
    platform::FSSpec m_multiPDFSpec;
    bool m_multiPDFOpen = false;
    QStringList m_pagesToMarkSaved;
    platform::FSRef m_openDirAfterSaveAction;
    bool m_finishWhenOpenFinder = false;
    bool m_openSaveCompleteDlg = false;
    bool m_saveActionIsUserCanceled = false;
    std::int32_t m_saveFileKind = 0;
    std::int32_t m_mailSendFileKind = 0;
    bool m_hasDialog = false;
    QString m_addToPDFSource; // the PDF an append run adds to
    QString m_runMadeFolder; // today's subfolder this run made
    // The progress sheet.
    bool m_displayedProgress = false;
    QPointer<QWidget> m_sheetWindow;
    ProgressRecord m_progress;
};

} // namespace pictureview::save
