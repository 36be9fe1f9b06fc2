#pragma once

#include "oneclick/OneClickCodes.h"
#include "oneclick/TaskRecords.h"

#include <QObject>
#include <QStringList>
#include <optional>

class QWidget;

namespace platform {
class PreferenceManager;
} // namespace platform

namespace oneclick::settings {

class ApplicationFinder;

// The task settings dialog without its widgets: a private copy of the
// current printer's twelve task records edited for one task at a time,
// the application area's choice, and storing everything on Apply or Scan.
// Cancel and the next opening drop unstored edits.
class OneclickSettingController : public QObject {
    Q_OBJECT
public:
    OneclickSettingController(TaskRecordStore& records, platform::PreferenceManager* prefs,
        const ApplicationFinder& applications, QString autoSaveFolder, QObject* parent = nullptr);

    // Opening for a task-button code: NO for codes outside 31-36 and 41-44
    // and when the current printer has no stored tasks (then with the
    // "IDS_ERROR1_MSG_4" alert over `alertWindow`).
    bool initDialog(int code, int isSFS, QWidget* alertWindow = nullptr);
    // The automatic save folder, for tasks without a folder of their own.
    void setAutoSaveFolder(const QString& folder) { m_autoSaveFolder = folder; }
    QString autoSaveFolder() const { return m_autoSaveFolder; }
    // The PDF tab a panel PDF event asks for (96 favourite, 80 mono, 112 finish, others colour).
    void setPDFTabSelection(int panelEvent);
    // Switching the PDF tab of a seven-button device.
    void selectPdfTab(int tab);

    bool isOpen() const { return m_currentDialogMode != 0; }
    int currentDialogMode() const { return m_currentDialogMode; }
    const TaskLayout& layout() const { return m_layout; }
    int getKindID() const { return m_kindID; }
    int pushScanButtonNum() const { return m_buttonNum; }
    int pdfTab() const { return m_pdfTab; }
    bool isPDF() const { return IsPDFKind(m_kindID); }
    bool isKXButton() const;
    const TaskTable& tasks() const { return m_tasks; }
    core::ScanActionInfo& current() { return m_tasks[std::size_t(m_kindID)]; }
    const core::ScanActionInfo& current() const { return m_tasks[std::size_t(m_kindID)]; }
    core::ScanTypeInfo& currentType();

    // The recent names of the current kind, and the name being typed.
    QStringList getFileNames() const { return m_fileNames.namesFor(m_kindID); }
    QString typedFileName() const { return m_typedName; }
    void setTypedFileName(const QString& name) { m_typedName = name; }
    // The destination folder; the automatic save folder when the task has none.
    QString destinationFolder() const;

    // Setters of the panes (each writes the current task).
    void setAutoSave(bool on);
    void setMakeTodaydir(bool on);
    void setSaveDir(const QString& folder);
    void setSaveKind(int slot);
    void setMailLimit(int item);
    void setJpegDetails(int quality);
    void setPdfDetails(int regCode, int quality, bool searchable, int correction);
    void setSheetType(int sheetType);
    void setColorMode(int color);
    void setSheetSize(int sizeCode);
    void setRezType(int resolution);
    void setZoomInfo(int item);
    void setCustomZoom(int percent);
    void setUIScan(bool on);
    void setBrightnessPosition(int position) { m_brightnessPosition = position; }

    // Application area.
    QStringList applicationItems() const; // pop-up items of Save, Film and Mail
    int applicationItem() const; // the selected pop-up item
    QString applicationText() const; // the application field of the other kinds
    void openAppSettingAtKindID();
    // A pop-up item was chosen; answers YES when the mail list should open.
    bool mailerPopup(int item);
    const MailerList& mailerList() const { return m_mailers; }
    // The mail list's answer: the list with its closing "none" entry and the chosen row; none after Cancel.
    void setMailerSetting(const std::optional<MailerList>& list, int row);
    // Browse chose an application.
    void chooseApplication(const QString& path);
    void resetApplication(bool fromDialog);
    // Scan needs an application that is not chosen.
    bool needsApplication() const;

    // Commits the panes into the copy; with `store` writes everything.
    bool setCurrentSetting(bool store, QWidget* alertWindow = nullptr);
    bool apply(QWidget* alertWindow = nullptr) { return setCurrentSetting(true, alertWindow); }
    void cancel();
    // Default after both panes took their defaults: the application and the
    // scan-at-once option by the task's kind.
    void setDefault();
    bool immediateScan() const { return m_immediateScan; }
    void setImmediateScanChk(bool on) { m_immediateScan = on; }

Q_SIGNALS:
    void opened();
    void closed();
    // The application's scan-at-once option after Apply or Default.
    void immediateScanChanged(bool on);
    // Copy and Print: Default resets the print settings.
    void printSettingsReset();

private:
    void fillApplicationFromCreator();

    TaskRecordStore& m_records;
    platform::PreferenceManager* m_prefs;
    const ApplicationFinder& m_applications;
    QString m_autoSaveFolder;
    TaskTable m_tasks {};
    platform::FSSpec m_launchAppSpec;
    TaskLayout m_layout;
    int m_kindID = 0;
    int m_currentDialogMode = 0;
    int m_buttonNum = 2;
    int m_pdfTab = 0;
    int m_pushedKxButton = -1;
    int m_brightnessPosition = 3;
    bool m_immediateScan = false;
    bool m_foundOCR = false;
    QString m_typedName;
    QString m_applicationText;
    TaskFileNames m_fileNames;
    MailerList m_mailers;
};

} // namespace oneclick::settings
