#pragma once

#include "scanning/action/ScanActionNeighbours.h"

#include <QObject>

namespace platform {
class PreferenceManager;
}

namespace oneclick {
class TaskRecordStore;
}

namespace dialogs {
class MFPSaveFilesDlog;
}

namespace oneclick::run {

// What a one-click run takes from the program around it.
struct OneClickRunLinks {
    // The current printer's task table.
    TaskRecordStore* tasks = nullptr;
    // Where "LaunchMailerList" is stored.
    platform::PreferenceManager* prefs = nullptr;
    // The save dialog of tasks that ask where to save.
    dialogs::MFPSaveFilesDlog* saveFilesDialog = nullptr;
    // The run's scan-action neighbours; what is left null comes from the program's.
    scanning::action::ScanActionNeighbours neighbours;
};

// The one place one-click runs start from: made once where the program is
// assembled, it holds the runs' links and reports what a run tells the rest
// of the program. One-click runs cannot start before it exists.
class OneClickRuns final : public QObject {
    Q_OBJECT
public:
    explicit OneClickRuns(OneClickRunLinks links, QObject* parent = nullptr);
    // Ends and destroys a registered run.
    ~OneClickRuns() override;

    static OneClickRuns* installed();
    const OneClickRunLinks& links() const { return m_links; }

    // Sent by the run.
    void reportPrintPicturesSaved() { Q_EMIT printPicturesSaved(); }

Q_SIGNALS:
    // The Print task's pages were all written: its print dialog need not warn about unsaved scans.
    void printPicturesSaved();

private:
    OneClickRunLinks m_links;
};

} // namespace oneclick::run
