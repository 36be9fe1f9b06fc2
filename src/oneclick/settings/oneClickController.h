#pragma once

#include "oneclick/OneClick.h"
#include "oneclick/TaskButtonToolTips.h"
#include "oneclick/TaskRecords.h"
#include "oneclick/settings/OneClickTabColumns.h"

#include <QDialog>
#include <QPointer>
#include <array>
#include <functional>
#include <map>
#include <span>
#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace core {
class MFPGlobal;
}

namespace oneclick::settings {

class ApplicationFinder;
class OneClickDDTextField;
class OneClickTextMatrix;

// The older one-click preferences window: one tab per task kind 0-9 with
// the task's document type, size and resolution, whether it saves at once
// or asks, where and under which name it saves, and the application that
// opens the result. It edits a copy of the printer's twelve task records;
// OK stores them all, Cancel none. It also writes the task buttons' tool
// tips from the stored tasks.
class oneClickController final : public QDialog, public LegacyOneClickLink {
    Q_OBJECT
public:
    // `offeredButtons` answers the task-button codes the current printer offers, in order.
    oneClickController(TaskRecordStore& records, const ApplicationFinder& applications,
        platform::PreferenceManager* prefs, const core::MFPGlobal& global,
        std::function<std::vector<int>()> offeredButtons, QWidget* parent = nullptr);
    ~oneClickController() override;

    bool initDialog() override;
    int runModal() override;
    void setOneClickButtons(const std::vector<QWidget*>& buttons, int count) override;
    void setMainButtonsToolTip() override;
    void setButtonsToolTip(const std::vector<QWidget*>& buttons) override;

    void ok();
    void cancel();

    // The control with `tag` on the tab of kind `tab`; null when that tab has none.
    QWidget* control(int tab, int tag) const;
    int currentTab() const;
    void selectTab(int tab);
    OneClickTextMatrix* tabButtonLabels() const { return m_labels; }
    const std::array<TabColumn, kLegacyTabColumns>& columns() const { return m_columns; }
    const TaskTable& editedTasks() const { return m_tasks; }
    const platform::FSSpec& editedLaunchApplication() const { return m_launchApp; }

    // The document-type pop-up of tab `tab` moved to its item `index`.
    void changePopUp(int tab, int index);
    void pushRadioButton(int tab, bool autoSave);
    // The browser's scan settings (film or flatbed) on the shown task.
    void pushScanDetail();
    // The save dialog on the shown task, the mail dialog on the Mail task.
    void pushSaveDetail();
    void pushRegistAppli(const QString& application);
    void pushUnregistAppli();

private:
    struct Page {
        QWidget* view = nullptr;
        std::map<int, QWidget*> controls;
    };

    void buildWindow();
    Page buildPage(int tab);
    void setDefaultItemValue();
    void adjustNumOfTabButton();
    void markColumn(int tab, bool selected);
    std::vector<int> typeCodes(int kind) const;
    void scanSettingAtKindID(int kind);
    void saveSettingAtKindID(int kind);
    void openAppSettingAtKindID(int kind);
    void autoSaveSetting(bool on, int tab);
    // The save or mail dialog on `task`; true when its OK changed the task.
    bool saveDetail(core::ScanActionInfo& task, const QString& folder, int current, std::span<const int> kinds);
    bool mailDetail(core::ScanActionInfo& task, const QString& folder, int current, bool jpegDropped);
    static void takeFileKind(core::ScanActionInfo& task, int kind);
    // The launch layer's id of the mail program at `path`, -1 when it offers none there.
    int mailerIdForPath(const QString& path) const;
    // The place in the edited mail list of the launch layer's entry `id`; one
    // not listed yet is added. -1 for none.
    int mailerPlace(int id);
    void checkFileType(core::ScanActionInfo& record, int kind) const;
    static QString mailApplicationName(core::ScanActionInfo& record, const MailerList& mailers);
    QString ocrApplicationName(core::ScanActionInfo& record) const;
    QString customApplicationName(const platform::FSSpec& launchApp, const char* noneKey) const;
    template <typename T> T* controlAs(int tab, int tag) const;

    TaskRecordStore& m_records;
    const ApplicationFinder& m_applications;
    platform::PreferenceManager* m_prefs;
    const core::MFPGlobal& m_global;
    std::function<std::vector<int>()> m_offeredButtons;

    TaskTable m_tasks {};
    platform::FSSpec m_launchApp;
    MailerList m_mailers;
    std::vector<int> m_kinds;
    std::array<TabColumn, kLegacyTabColumns> m_columns {};
    std::array<int, kLegacyTabs> mCurrentSheetTypePopIndex {};
    std::vector<QPointer<QWidget>> mMainButtonArray;

    QLabel* mTitleLabel = nullptr;
    std::array<QLabel*, kLegacyTabColumns> m_images {};
    OneClickTextMatrix* m_labels = nullptr;
    QStackedWidget* mTabView = nullptr;
    std::array<Page, kLegacyTabs> m_pages {};
    QPushButton* mOKButton = nullptr;
    QPushButton* mCancelButton = nullptr;
    bool m_filling = false;
};

} // namespace oneclick::settings
