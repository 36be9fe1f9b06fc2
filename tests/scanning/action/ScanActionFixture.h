#pragma once

#include "app/ProgramLaunchLink.h"
#include "dialogs/DialogHost.h"
#include "pictureview/handoff/mfpLaunchAPPController.h"
#include "pictureview/save/SaveEngine.h"
#include "platform/foundation/AlertPresenter.h"
#include "scanning/ADFDirectionDlog.h"
#include "scanning/action/ScanActionHost.h"
#include "scanning/action/ScanActionScanner.h"
#include "scanning/action/mfpScanActionController.h"
#include "support/TempDir.h"

#include <QStringList>
#include <deque>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvello::test {

using namespace scanning::action;

// One event a scripted pass reports: a page (its file name), or an end.
struct ScriptedEvent {
    int event = platform::ScanEventPageSaved;
    std::string page; // event 3
    std::optional<std::int32_t> detail; // event 6
};

// A scanner that answers from a script: each Scan starts the next scripted
// pass, whose events arrive one at a time from the event loop, as the
// program's scanner delivers them. Page files (small pictures) are made in
// `folder` unless they exist.
class ScriptedScanner final : public scanning::ScanRunScanner {
public:
    explicit ScriptedScanner(std::filesystem::path folder)
        : m_folder(std::move(folder))
    {
    }

    // A pass: its Scan answer and, when that is 0, its events.
    void addPass(std::vector<ScriptedEvent> events, platform::OSErr scanResult = 0);
    // Pages named `prefix`1 … `prefix`n, then the event `end`.
    static std::vector<ScriptedEvent> pages(const std::string& prefix, int count, int end = platform::ScanEventDone);
    static std::vector<ScriptedEvent> pagesReversed(
        const std::string& prefix, int count, int end = platform::ScanEventDone);

    RecordingScanActionScanner recorder;
    int openResult = 0;
    int lightPath = 0;
    int passesStarted = 0;
    bool cancelled = false;

    void SetDriverName(const platform::Str255& n) override { recorder.SetDriverName(n); }
    platform::OSErr SetSavedFileInfo(const platform::Str255& p, const platform::FSSpec* f) override
    {
        return recorder.SetSavedFileInfo(p, f);
    }
    void SetScanType(int v) override { recorder.SetScanType(v); }
    void SetManuscriptType(int v) override { recorder.SetManuscriptType(v); }
    void SetAutoMode(int v) override { recorder.SetAutoMode(v); }
    void SetSize(int s, const platform::Rect* r) override { recorder.SetSize(s, r); }
    void SetCustomRect(float l, float t, float r, float b) override { recorder.SetCustomRect(l, t, r, b); }
    void SetDuplex(unsigned char v) override { recorder.SetDuplex(v); }
    void SetOrientation(int v) override { recorder.SetOrientation(v); }
    void SetRotateRearImage(int v) override { recorder.SetRotateRearImage(v); }
    void SetResolution(int v) override { recorder.SetResolution(v); }
    void SetMoire(int v) override { recorder.SetMoire(v); }
    void SetOutline(int v) override { recorder.SetOutline(v); }
    void SetPreview(int v) override { recorder.SetPreview(v); }
    void SetPullPush(int v) override { recorder.SetPullPush(v); }
    void SetColorMode(int v) override { recorder.SetColorMode(v); }
    void SetBrightness(int v) override { recorder.SetBrightness(v); }
    void SetThreshold(int v) override { recorder.SetThreshold(v); }
    void SetCalibration(int v) override { recorder.SetCalibration(v); }
    void SetCUBS(int v) override { recorder.SetCUBS(v); }
    void SetCustomGamma(int v) override { recorder.SetCustomGamma(v); }
    void SetSTAD(int v) override { recorder.SetSTAD(v); }
    void SetJpegQuality(int v) override { recorder.SetJpegQuality(v); }
    int OpenScanner(int highSpeedCrop) override;
    platform::OSErr Scan(platform::ScanCallbackProc callback, void* context) override;
    platform::OSErr ScanWithUI(platform::ScanCallbackProc callback, void* context) override;
    void CloseScanner() override;
    void Cancel() override;
    void AddRXSTemporaryFileAtFSSpec(const platform::FSSpec* page) override
    {
        recorder.AddRXSTemporaryFileAtFSSpec(page);
    }
    platform::OSErr GetLightPath(int* path) override;

    bool open = false;

private:
    struct Pass {
        std::vector<ScriptedEvent> events;
        platform::OSErr result = 0;
    };
    void deliver(std::shared_ptr<std::deque<ScriptedEvent>> events, platform::ScanCallbackProc callback, int imageID);

    std::filesystem::path m_folder;
    std::deque<Pass> m_passes;
};

// The program around the run, without windows: records what it was asked.
class TestHost final : public ScanActionHost {
public:
    void setMainWindowAcceptsLeftMouse(bool accepts) override { mainAccepts = accepts; }
    void setPanelsAcceptLeftMouse(bool accepts) override { panelsAccept = accepts; }
    void closeMainWindow() override { ++mainWindowClosed; }
    void openProgressSheet(const QString&) override { ++progressOpened; }
    void closeProgressSheet() override { ++progressClosed; }
    void correctSheetBegin(const QString&, QWidget*) override { ++correctSheets; }
    void correctSheetEnd() override { }
    // Asked through the alert presenter in use, so the test's script answers.
    int messageDialog(const QString& message, const QString& okTitle, const QString& cancelTitle) override;
    bool hasDefaultPrinter() const override { return defaultPrinter; }
    int pendingButtonTaskEvent() const override { return 0; }
    void resetButtonTaskEvent() override { }
    bool closeMainWithButton() const override { return false; }
    int printerButtonNum() const override { return buttonNum; }
    QWidget* activeWindow() const override { return nullptr; }
    int systemRegionCode() const override { return 0; }
    bool checkResolutionAvailable(const platform::FSSpec&) const override { return true; }
    bool pdfHighCompressionAvailable(const platform::FSSpec&) const override { return true; }
    std::optional<QString> resolveAutoSaveDir() override { return autoSaveDir; }
    void setScanedFilesBuffer(const std::vector<platform::FSSpec>&) override { }
    void clearScanedFilesBuffer() override { }

    bool mainAccepts = true;
    bool panelsAccept = true;
    int mainWindowClosed = 0;
    int progressOpened = 0;
    int progressClosed = 0;
    int correctSheets = 0;
    bool defaultPrinter = true;
    int buttonNum = 2;
    std::optional<QString> autoSaveDir;
    QStringList questions;
};

// The program's turn-over guide, its user answering from a queue (then
// Cancel) and counted.
class ScriptedDuplexGuide final {
public:
    ScriptedDuplexGuide();
    scanning::mfpScanADFDuplexDlogDelegate guide;
    std::deque<bool> answers;
    int shown = 0;
};

// The picture-view manager's save engine with its writers as they are and
// the program around it recorded: the progress sheet's window, the folder
// revealed, the after-save question and the history entries.
class RecordingSaveEngine final {
public:
    RecordingSaveEngine();

    // Steps of the progress sheet; -1 when it never opened.
    int sheetSteps() const;

    struct HistoryEntry {
        QString path;
        QString type;
        QString source;
    };
    pictureview::save::SaveEngine engine;
    int sheetStarts = 0;
    int finderOpened = 0;
    int folderViewsShown = 0;
    int completeQuestions = 0;
    std::vector<HistoryEntry> history;
};

// The real save dialogs, their user played: each run performs the next
// queued script (or Cancel).
class PlayedDialogHost final : public dialogs::DialogHost {
public:
    int runModal(QWidget*) override;
    void stopModal(int code) override { m_code = code; }
    void refresh() override { }
    QWidget* window() const override { return nullptr; }
    QString chooseFolder(const QString&) override { return {}; }
    QString chooseFile(const QString&) override { return {}; }

    std::deque<std::function<void()>> runs;
    int runCount = 0;

private:
    int m_code = 0;
};

// Records the print and copy hand-over.
class RecordingPrintManager final : public PrintManagerLink {
public:
    void setLightPath(int path) override { lightPath = path; }
    void openPanelWithFiles(const QStringList& paths, bool, QWidget*, PrintedRun& run) override
    {
        printed = paths;
        savePanel = [&run] { run.saveRun(); };
        closePanel = [&run] { run.endRun(); };
    }
    void printFiles(const QStringList& paths, bool, float s) override
    {
        printed = paths;
        scale = s;
    }
    int lightPath = -99;
    float scale = -99;
    QStringList printed;
    std::function<void()> savePanel;
    std::function<void()> closePanel;
    void endDialog() override { ++endedDialogs; }
    int endedDialogs = 0;
};

// The task settings window while it is closed, as a run from a scan dialog
// or a device button finds it; records what the run asks of it.
class ClosedTaskSettings final : public OneclickSettingLink {
public:
    QWidget* window() const override { return nullptr; }
    bool isVisible() const override { return false; }
    bool isPDF() const override { return false; }
    void setWindowAlpha(double alpha) override { windowAlpha = alpha; }
    void cancel() override { ++cancelled; }
    double windowAlpha = -1;
    int cancelled = 0;
};

// A run as the one-click and push-scan runs derive it: the test sets what a
// subclass sets and drives the save ticks itself.
class TestRun final : public mfpScanActionController {
public:
    using mfpScanActionController::mCloseOneClick;
    using mfpScanActionController::mfpScanActionController;
};

// A record of document type `sheetType` saving JPEG automatically into
// `folder` (offering JPEG, TIFF, 'PDFM' and 'PDF '), every type at `dpi`.
core::ScanActionInfo AutoSaveRecord(const std::filesystem::path& folder, int sheetType, int dpi = 300);

// Number of pages of a PDF (qpdf), -1 when it cannot be read.
int PdfPageCount(const std::filesystem::path& pdf);

// A run over scripted neighbours, with the alert presenter scripted.
class ScanActionTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A one-click-style record of document type `sheetType` saving JPEG automatically into the output folder.
    core::ScanActionInfo record(int sheetType = 0) const;
    // The scripted scanner, host and printer, the played guide and the save engine.
    ScanActionNeighbours neighbours();
    std::unique_ptr<TestRun> makeRun();
    // Starts the run and runs the event loop until it ended or waits in the save phase.
    bool start(TestRun& run, const core::ScanActionInfo& info, int actionType = kActionSave, int feederType = 0);
    void runUntil(const std::function<bool()>& done);
    // Page file names of the run's list.
    std::vector<std::string> pageNames(const TestRun& run) const;
    // Keys of the alerts shown so far (the message as shown).
    QStringList alertTexts() const;
    static QString alertText(const char* key);

    TempDir m_dir;
    std::filesystem::path m_scans;
    std::filesystem::path m_out;
    std::unique_ptr<ScriptedScanner> m_scanner;
    TestHost m_host;
    ScriptedDuplexGuide m_guide;
    RecordingSaveEngine m_save;
    RecordingPrintManager m_print;
    // The program's launch controller and its link.
    core::mfpLaunchAPPController m_launchController;
    core::ProgramLaunchLink m_launch {m_launchController};
    ClosedTaskSettings m_taskSettings;
    std::shared_ptr<platform::ScriptedAlertPresenter> m_alerts;
};

} // namespace orvello::test
