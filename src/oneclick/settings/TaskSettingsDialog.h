#pragma once

#include "oneclick/OneClick.h"
#include "oneclick/settings/CustomZoomController.h"
#include "oneclick/settings/MailerSelectDlogDelegate.h"
#include "oneclick/settings/OneclickScanDlogDelegate.h"
#include "oneclick/settings/OneclickScanDlogDelegate_ADF.h"
#include "oneclick/settings/OneclickSettingController.h"
#include "oneclick/settings/ScanSizeDialogAsker.h"
#include "scanning/action/AwaitingOneClick.h"

#include <QObject>
#include <QPointer>
#include <memory>

#include <QDialog>
class QListWidget;
class QLineEdit;

namespace core {
class MFPGlobal;
}

namespace oneclick::settings {

class TaskSettingsWindow;

// Asks for an application: a desktop file in /usr/share/applications or an
// executable. Empty when cancelled or when the file is neither.
QString PickApplication(QWidget* parent);

// The task settings dialog of the running program: the window over the
// dialog's logic, the mail-application list and the custom zoom panel. The
// main menu, the device-button dispatcher and a scan action reach it
// through their links; what it reports goes up as signals.
class TaskSettingsDialog final : public QObject, public TaskSettingsLink, public scanning::action::OneclickSettingLink {
    Q_OBJECT
public:
    // `direction` is the feeder-direction dialog the feeder details open.
    TaskSettingsDialog(TaskRecordStore& records, platform::PreferenceManager* prefs,
        const ApplicationFinder& applications, const core::MFPGlobal& global,
        scanning::mfpScanADFDirectionDlogDelegate& direction, QObject* parent = nullptr);
    ~TaskSettingsDialog() override;

    bool initDialog(int oneClickButtonCode) override;
    void scanButton() override;
    bool isKXButton() const override;
    bool isPDF() const override;
    bool isVisible() const override;
    void setImmediateScanChk(bool on) override;
    void setPDFTabSelection(int panelEvent) override;
    QWidget* window() const override;
    void setWindowAlpha(double alpha) override;
    void cancel() override;

    settings::OneclickSettingController& controller() { return m_controller; }
    TaskSettingsWindow& panel() { return *m_window; }
    // The scan pane's details dialogs: the feeder one on models with a feeder.
    OneclickScanDlogDelegate& detailsDialog() { return m_details; }
    OneclickScanDlogDelegate_ADF& detailsDialogADF() { return m_detailsADF; }
    // The mail-application list while it is open.
    QDialog* mailerListWindow() const { return m_mailerWindow; }

Q_SIGNALS:
    // Scan was pressed on a task whose settings passed their checks.
    void scanRequested(int oneClickKind);
    void mainMenuEnabled(bool enabled);
    void immediateScanChanged(bool on);
    // The dialog closed: the pending device-button event is over.
    void closed();
    void printSettingsReset();
    // Default was pressed on a seven-button device's PDF task and the
    // settings were then stored: the PDF tips panels show again.
    void tipsPanelsReenabled();
    void pageSetupRequested(QWidget* parent);
    void printSettingsRequested(QWidget* parent);

private:
    void apply();
    void setDefault();
    void openMailerList();
    void finishMailerList(const MailerSelectDlogDelegate::Answer& answer);
    void customZoom();
    void details();
    void appendPdf(int item);
    void chooseFolder();
    bool browse();
    void reset();
    // Stores the settings (Apply, Scan) in one write of the preferences;
    // false when the panes refused them.
    bool store();

    platform::PreferenceManager* m_prefs;
    const core::MFPGlobal& m_global;
    settings::OneclickSettingController m_controller;
    ScanSizeDialogAsker m_customSize;
    std::unique_ptr<TaskSettingsWindow> m_window;
    MailerSelectDlogDelegate m_mailerList;
    CustomZoomController m_zoom;
    QPointer<QDialog> m_mailerWindow;
    bool m_reenableTips = false; // Default pressed on a seven-button PDF task since the last store
    OneclickScanDlogDelegate m_details;
    OneclickScanDlogDelegate_ADF m_detailsADF;
};

} // namespace oneclick::settings
