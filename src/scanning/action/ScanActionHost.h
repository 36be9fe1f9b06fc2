#pragma once

#include "platform/classic/FileRef.h"

#include <QString>
#include <optional>
#include <vector>

class QWidget;

namespace scanning::action {

// The program around a scan action: windows that stop taking clicks while
// it scans, the shared panels it shows, and the application controller's
// checks. ProgramScanActionHost is the program's; tests give their own.
class ScanActionHost {
public:
    virtual ~ScanActionHost() = default;

    // The main-menu window, the one-click panel and the browser.
    virtual void setMainWindowAcceptsLeftMouse(bool accepts) = 0;
    virtual void setPanelsAcceptLeftMouse(bool accepts) = 0;
    virtual void closeMainWindow() = 0;

    // The shared progress panel of high-speed crop.
    virtual void openProgressSheet(const QString& message) = 0;
    virtual void closeProgressSheet() = 0;
    // The sheet shown while a page is corrected on the GUI thread.
    virtual void correctSheetBegin(const QString& message, QWidget* parent) = 0;
    virtual void correctSheetEnd() = 0;

    // The shared message panel: 1 for OK, 0 for Cancel.
    virtual int messageDialog(const QString& message, const QString& okTitle, const QString& cancelTitle) = 0;

    virtual bool hasDefaultPrinter() const = 0;
    virtual int pendingButtonTaskEvent() const = 0;
    virtual void resetButtonTaskEvent() = 0;
    virtual bool closeMainWithButton() const = 0;
    virtual int printerButtonNum() const = 0;
    virtual QWidget* activeWindow() const = 0;
    // The system's region code for text-direction detection.
    virtual int systemRegionCode() const = 0;

    // The application controller's checks and services.
    virtual bool checkResolutionAvailable(const platform::FSSpec& page) const = 0;
    virtual bool pdfHighCompressionAvailable(const platform::FSSpec& page) const = 0;
    // The automatic save folder's path after making sure of it; nothing when unusable.
    virtual std::optional<QString> resolveAutoSaveDir() = 0;
    virtual void setScanedFilesBuffer(const std::vector<platform::FSSpec>& pages) = 0;
    virtual void clearScanedFilesBuffer() = 0;
};

} // namespace scanning::action
