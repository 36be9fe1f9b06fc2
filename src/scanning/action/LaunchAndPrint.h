#pragma once

#include "platform/classic/FileRef.h"
#include "platform/kickora/Kickora.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

namespace scanning::action {

// The program's launch controller as a scan action sees it.
class LaunchAPPLink {
public:
    virtual ~LaunchAPPLink() = default;
    // Hands the files over one per tick and then calls `selector` (the
    // target's completion selector).
    virtual void mStartFromPushScan(std::function<void()> selector, const std::vector<platform::FSSpec>& srcFSSpecBuf,
        int numFiles, const platform::ApplInfo& applInfo, int appControlType) = 0;
    // How the hand-offs that show a folder reach the user-interface copy, and
    // which folder a run that saved its pages already shows; null removes them.
    virtual void setFolderShower(std::function<void(const QString& folder)> show) = 0;
    virtual void setSavedFolder(std::function<QString()> folder) = 0;
};

// The run the print dialog serves.
class PrintedRun {
public:
    virtual ~PrintedRun() = default;
    // The dialog's Save button: the run's save step.
    virtual void saveRun() = 0;
    // The dialog's End and close box: the run ends.
    virtual void endRun() = 0;
};

// The program's print manager as the print and copy steps see it.
class PrintManagerLink {
public:
    virtual ~PrintManagerLink() = default;
    // 1 film; anything else reflective. Set before each job.
    virtual void setLightPath(int lightPath) = 0;
    // The print dialog over the pages of `run`.
    virtual void openPanelWithFiles(const QStringList& paths, bool photo, QWidget* parent, PrintedRun& run) = 0;
    // Prints the pages one per sheet; -1 fits, 0 gives a 252-point short side, else the factor of the size.
    virtual void printFiles(const QStringList& paths, bool showPanel, float scale) = 0;
    // Closes the print dialog without asking and without ending the run.
    virtual void endDialog() = 0;
};

} // namespace scanning::action
