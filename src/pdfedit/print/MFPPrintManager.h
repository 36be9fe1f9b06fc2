#pragma once

#include "pdfedit/PdfEditServices.h"
#include "pdfedit/print/MFPPrintSettings.h"
#include "scanning/action/LaunchAndPrint.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;

namespace pdfedit {

class MFPPrintDialog;

// The one print service of the program: one kept printer whose settings every
// job uses, the page-setup and print-settings windows, the print dialog, and
// jobs of one picture per sheet. Photo print and the print and copy steps of
// a scan action reach the same manager.
class MFPPrintManager final : public QObject, public PrintPanelService, public scanning::action::PrintManagerLink {
    Q_OBJECT
public:
    // Asks whether the system has a default printer.
    using DefaultPrinterCheck = std::function<bool()>;

    explicit MFPPrintManager(DefaultPrinterCheck hasDefaultPrinter, QObject* parent = nullptr);
    ~MFPPrintManager() override;

    // Back to the settings the printer had when it was first used.
    void resetPrintInfo();
    void setParrentWindow(QWidget* window) { m_parrentWindow = window; }
    QWidget* parrentWindow() const { return m_parrentWindow; }

    // Window-modal on the parent window; both edit the kept settings.
    void openPageSettingDialog();
    void openPrintSettingDialog();

    // Photo print (the picture view).
    void openPanelWithFiles(const QStringList& files, bool photo, QWidget* parent) override;
    // The print step of a scan action.
    void openPanelWithFiles(
        const QStringList& paths, bool photo, QWidget* parent, scanning::action::PrintedRun& run) override;

    void setLightPath(int lightPath) override { m_lightPath = lightPath; }
    int lightPath() const { return m_lightPath; }
    void setPhotoFlag(bool photo) { m_isPhotoFlag = photo; }
    bool photoFlag() const { return m_isPhotoFlag; }

    // Prints with the scale of the flags: fit for photo print, a 252-point
    // short side for film, else the pictures' own size.
    void printFiles(const QStringList& paths, bool showPanel);
    // Prints one picture per sheet. Without a default printer an alert says so
    // and nothing prints. With the panel, the panel's choices stay for the next
    // job when the job ran; without it, the kept settings do not change.
    void printFiles(const QStringList& paths, bool showPanel, float scale) override;
    void endDialog() override;

    // The kept settings as they are now.
    MFPPrintSettings printInfo();
    void setScalingFactor(std::optional<double> factor) { m_scalingFactor = factor; }
    std::optional<double> scalingFactor() const { return m_scalingFactor; }
    MFPPrintDialog& dialog();

Q_SIGNALS:
    // A job went to the printer: its pages and whether it was handed over.
    void printed(int pages, bool success);

private:
    QPrinter& printer();
    bool runJob(const QStringList& paths, float scale);

    DefaultPrinterCheck m_hasDefaultPrinter;
    std::unique_ptr<QPrinter> m_printer;
    MFPPrintSettings m_dicForPInfo;
    std::optional<double> m_scalingFactor;
    QPointer<QWidget> m_parrentWindow;
    std::unique_ptr<MFPPrintDialog> m_dialog;
    int m_lightPath = 0;
    bool m_isPhotoFlag = false;
};

} // namespace pdfedit
