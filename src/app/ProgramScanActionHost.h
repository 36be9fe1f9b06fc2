/*
 * Declares the scan action's view of the program, so that the action can block clicks, show panels
 * and ask about printer, region and folders through one interface. Nearly everything is passed on
 * to shared objects, and the host owns none of them. Since it remembers an open correction sheet,
 * the begin and end calls have to reach the same host object.
 */
#pragma once

#include "scanning/action/ScanActionHost.h"

#include <QPointer>

class QDialog;

namespace scanning::action {

// The scan action's host in the running program: the main-menu window, the
// one-click panel, the browser, the shared panels and the application
// controller.
class ProgramScanActionHost final : public ScanActionHost {
public:
    void setMainWindowAcceptsLeftMouse(bool accepts) override;
    void setPanelsAcceptLeftMouse(bool accepts) override;
    void closeMainWindow() override;
    void openProgressSheet(const QString& message) override;
    void closeProgressSheet() override;
    void correctSheetBegin(const QString& message, QWidget* parent) override;
    void correctSheetEnd() override;
    int messageDialog(const QString& message, const QString& okTitle, const QString& cancelTitle) override;
    bool hasDefaultPrinter() const override;
    int pendingButtonTaskEvent() const override;
    void resetButtonTaskEvent() override;
    bool closeMainWithButton() const override;
    int printerButtonNum() const override;
    QWidget* activeWindow() const override;
    int systemRegionCode() const override;
    bool checkResolutionAvailable(const platform::FSSpec& page) const override;
    bool pdfHighCompressionAvailable(const platform::FSSpec& page) const override;
    std::optional<QString> resolveAutoSaveDir() override;
    void setScanedFilesBuffer(const std::vector<platform::FSSpec>& pages) override;
    void clearScanedFilesBuffer() override;

private:
    // A guarded pointer, not an owner: it turns null by itself when the panel is destroyed, which
    // lets the end call test it before use.
    QPointer<QDialog> m_correctSheet;
};

} // namespace scanning::action
