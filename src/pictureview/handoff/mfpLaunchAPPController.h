#pragma once

#include "pictureview/LaunchAPPController.h"
#include "platform/classic/FileRef.h"
#include "platform/classic/ResultCodes.h"
#include "platform/ingesta/ImageGeometry.h"
#include "platform/kickora/Kickora.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <vector>

namespace pictureview {
class PicGridModel;
}

namespace core {

// What the launch controller uses of the picture view, the launch object,
// the history and the progress sheet; program() binds the program's own.
struct HandOffServices {
    using Types = std::vector<platform::OSType>;
    // Scanned pictures (media modes 1 and 2).
    std::function<QString(const platform::FSSpec& source, const Types* types)> sendFileName;
    std::function<bool(const platform::FSSpec& source, platform::FSSpec& out, const platform::TrimRatio* trim,
        int quarterTurns, bool mirrorH, bool mirrorV, const Types* types)>
        setupSendFile;
    // Memory-card pictures (media mode 3): `out` carries the wanted name in.
    std::function<QString(const platform::FSSpec& source, const platform::FSSpec& out)> sendFileName4;
    std::function<bool(const platform::FSSpec& source, platform::FSSpec& out)> setupSendFile4;
    // Pages of a push scan, under the device-button operation's name and kind.
    std::function<QString(QString& folder)> pushScanFileName;
    std::function<bool(const platform::FSSpec& source, platform::FSSpec& out)> setupPushScanFile;
    std::function<void(int page)> setCurrentExif;
    // Sending.
    std::function<platform::OSErr(const platform::ApplInfo& application, const std::vector<platform::FSSpec>& files)>
        sendToApplication;
    std::function<platform::OSErr(const std::vector<platform::FSSpec>& files)> sendToFileManager;
    std::function<bool(const QString& applicationPath)> isPhotoPrinter;
    std::function<platform::OSErr(const QStringList& paths)> launchPhotoPrinter;
    std::function<void(const QString& path)> addHistory;
    // The saving progress sheet; the two answers are NO after a cancel.
    std::function<void(int count)> sheetStart;
    std::function<bool()> sheetContinue;
    std::function<void(const QString& name, const QString& folder)> sheetFileStart;
    std::function<bool()> sheetFileEnd;
    std::function<void()> sheetEnd;

    static HandOffServices program();
};

// Kinds of a hand-off: 0 to 4 open the files in an application (in the
// browser, 2 shows them in the file manager); 5 saves each page of a push
// scan and shows the folder in the user-interface copy; 6 shows the folder
// of a push scan that saved its pages already.
inline constexpr int kHandOffSaveThenShow = 5;
inline constexpr int kHandOffShowSaved = 6;

// Hands files to other applications one per timer tick under the saving
// progress sheet: the checked pictures of a grid (0.1 s ticks) or the pages
// of a push scan (0.5 s ticks). A failed preparation or a cancel sends
// nothing.
class mfpLaunchAPPController : public QObject, public pictureview::LaunchAPPController {
public:
    explicit mfpLaunchAPPController(HandOffServices services = HandOffServices::program(), QObject* parent = nullptr);
    ~mfpLaunchAPPController() override;

    void mStart(
        pictureview::PicGridModel* view, const platform::ApplInfo& applInfo, std::int32_t appControlType) override;
    void mStartFromPushScan(std::function<void()> selector, const std::vector<platform::FSSpec>& srcFSSpecBuf,
        int numFiles, const platform::ApplInfo& applInfo, int appControlType);

    // How kinds 5 and 6 show a folder in the user-interface copy, and which
    // folder kind 6 shows (the push-scan run's destination).
    void setFolderShower(std::function<void(const QString& folder)> show) { m_showFolder = std::move(show); }
    void setSavedFolder(std::function<QString()> folder) { m_savedFolder = std::move(folder); }

    // One tick of each flavour.
    void mSendStd();
    void mSendStdForPushScan();
    void mSendToORVForPushScan();
    void mSendToORVForPushScanNoSave();

    bool running() const { return m_timer.isActive(); }
    HandOffServices& services() { return m_services; }
    // Tick lengths in milliseconds (0.1 s and 0.5 s).
    static void setTickIntervals(int browser, int pushScan);

private:
    void reset();
    // Collect, stop and send: the common end of a run.
    bool prepareNextPushScanPage();
    // One page per tick; the run ends after the first page when `firstPageOnly`.
    void pushScanTick(bool firstPageOnly);
    void finish(bool stopped);
    void sendCollected();
    void callBack();

    HandOffServices m_services;
    QTimer m_timer;
    pictureview::PicGridModel* mPicView = nullptr;
    int mCurIndex = 0;
    std::vector<platform::FSSpec> mFsHandle;
    int mAppControlType = 0;
    bool mDisplayedProgress = false;
    bool mNowSending = false;
    bool mPushScan = false;
    platform::ApplInfo mApplInfo;
    std::function<void()> mCallBackSelector;
    std::vector<platform::FSSpec> mSrcFSSpecBuf;
    std::function<void(const QString&)> m_showFolder;
    std::function<QString()> m_savedFolder;
};

} // namespace core
