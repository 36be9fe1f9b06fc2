#pragma once

#include "core/settings/ScanRecords.h"
#include "scanning/action/mfpScanActionController.h"

#include <QString>
#include <QTimer>
#include <functional>

namespace scanning::pushscan {

// The run of the push-scan copy: scans with the device-button settings of
// the printer the request named, saves or hands the pages on, then has the
// user-interface copy show the folder (or starts one on it) and lets the
// copy end once that copy answered, or after 30 s.
class mfpPushScanController : public action::mfpScanActionController {
    Q_OBJECT
public:
    // `pushScanPref` is the device-button settings of the request's printer.
    explicit mfpPushScanController(const core::PushScanPref& pushScanPref, action::ScanActionNeighbours neighbours = {},
        QObject* parent = nullptr);
    ~mfpPushScanController() override;

    // Starts the scan (1 s after the launch).
    bool mLanchRaxel();
    void mSetScanType() override;
    // The idle tick (0.5 s).
    void mIdle();

    // The pages' folder: "PSCN_MFP" and the request's name without ".plist".
    static QString PushScanFolderName(const QString& requestName);
    // The folder to show after a run that saved its pages already.
    QString savedFolder() const;

    // Shows `folder` in the user-interface copy: asks the running one, or
    // starts one on the folder.
    void showFolderInUserInterface(const QString& folder);
    // Waits for the user-interface copy's answer (mPrepareReceptionFromORV).
    void mPrepareReceptionFromORV();
    // The answer; ignored unless one is awaited.
    void mNotifiedFromUIORV(const QString& answer);
    // The end of the hand-off (`fromTimer` false) or of the wait for the answer (true).
    void mSetEnableTermForORV(bool fromTimer);

    bool awaitingReply() const { return mReplyCheckTimer.isActive(); }
    const core::PushScanPref& pushScanPref() const { return mPushScanPref; }
    // How long the answer is awaited (30 s); tests shorten it.
    static void setReplyPatience(int milliseconds);
    // How a user-interface copy is started on a folder; tests replace it.
    static void setCopyStarter(std::function<bool(const QStringList& arguments)> start);

Q_SIGNALS:
    // The run is over, once: the main-menu window may take mouse events
    // again and the copy ends (its quit sequence runs).
    void runFinished();

private:
    core::PushScanPref mPushScanPref;
    QTimer mReplyCheckTimer;
    bool m_terminating = false;
};

} // namespace scanning::pushscan
