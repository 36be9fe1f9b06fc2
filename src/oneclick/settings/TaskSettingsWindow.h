#pragma once

#include "oneclick/settings/OneclickSettingController.h"
#include "oneclick/settings/SaveSettingViewMgr.h"
#include "oneclick/settings/ScanSettingViewMgr.h"
#include "uikit/OneClickWindow.h"

#include <QFont>
#include <QRect>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabBar;

namespace platform {
class ModelDescription;
}

namespace oneclick::settings {

class ApplicationDropField;

// Where the parts of the task settings window sit for a layout, in the
// window's own coordinates with y growing upwards from its bottom edge.
struct TaskWindowFrames {
    int height = 0;
    QRect header;
    QRect pdfTabs; // empty unless the PDF tabs show
    QRect topView; // the scan settings; empty when hidden
    QRect middleView; // the save settings
    QRect applicationArea; // empty when hidden
    QRect buttons;
    QRect immediateScan; // the scan-at-once box, above the buttons
};
inline constexpr int kTaskWindowWidth = 560;
TaskWindowFrames FramesFor(const TaskLayout& layout, bool pdfTabs);

// The task settings window: the thin widgets over the dialog's logic and
// its two panes. A one-click window, so the mail-application list can make
// it refuse clicks while it is open.
class TaskSettingsWindow : public uikit::OneClickWindow {
    Q_OBJECT
public:
    TaskSettingsWindow(
        OneclickSettingController& dialog, const platform::ModelDescription* database, CustomSizeAsker& customSize);
    ~TaskSettingsWindow() override;

    // Builds the controls for the dialog's current task.
    void rebuild();
    // The header's text, centred vertically in it.
    void showHeader(const QString& text);

    // The controls, for the program's tests.
    QTabBar* pdfTabs() const { return m_pdfTabs; }
    QGroupBox* topView() const { return m_topView; }
    QGroupBox* middleView() const { return m_middleView; }
    QGroupBox* applicationArea() const { return m_appArea; }
    QComboBox* typePopup() const { return m_type; }
    QComboBox* colorPopup() const { return m_color; }
    QComboBox* sizePopup() const { return m_size; }
    QComboBox* resolutionPopup() const { return m_resolution; }
    QComboBox* zoomPopup() const { return m_zoom; }
    QSlider* brightness() const { return m_brightness; }
    QComboBox* nameCombo() const { return m_name; }
    QComboBox* kindPopup() const { return m_kind; }
    QComboBox* mailSizePopup() const { return m_mailSize; }
    QPushButton* saveSettingsButton() const { return m_saveSettings; }
    QComboBox* applicationPopup() const { return m_appPopup; }
    ApplicationDropField* applicationField() const { return m_appField; }
    QLabel* headerText() const { return m_headerText; }
    QPushButton* applyButton() const { return m_apply; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* defaultButton() const { return m_default; }
    QPushButton* scanButton() const { return m_scan; }
    QCheckBox* immediateScanBox() const { return m_immediate; }

Q_SIGNALS:
    void applyClicked();
    void cancelClicked();
    void defaultClicked();
    void scanClicked();
    void mailListRequested();
    void browseRequested();
    void resetRequested();
    void customZoomRequested();
    void detailsRequested();
    void appendPdfRequested(int item);
    void folderRequested();
    void pageSetupRequested();
    void printSettingsRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void placeViews();
    void fillScanPane();
    void fillSavePane();
    void fillApplicationArea();
    void updatePictLinks();
    void fitHeader();
    QRect toWidget(const QRect& frame) const;

    OneclickSettingController& m_dialog;
    ScanSettingViewMgr m_scanPane;
    SaveSettingViewMgr m_savePane;
    bool m_filling = false;
    int m_height = 0;

    QLabel* m_headerIcon = nullptr;
    QLabel* m_headerText = nullptr;
    QFont m_headerFont;
    QTabBar* m_pdfTabs = nullptr;
    QGroupBox* m_topView = nullptr;
    QGroupBox* m_middleView = nullptr;
    QGroupBox* m_appArea = nullptr;
    QComboBox* m_type = nullptr;
    QComboBox* m_color = nullptr;
    QComboBox* m_size = nullptr;
    QComboBox* m_resolution = nullptr;
    QComboBox* m_zoom = nullptr;
    QLabel* m_zoomTitle = nullptr;
    QSlider* m_brightness = nullptr;
    QLabel* m_brightnessTitle = nullptr;
    QCheckBox* m_useUI = nullptr;
    QPushButton* m_details = nullptr;
    QButtonGroup* m_saveRows = nullptr;
    QComboBox* m_name = nullptr;
    QComboBox* m_kind = nullptr;
    QLineEdit* m_destination = nullptr;
    QPushButton* m_choose = nullptr;
    QPushButton* m_saveSettings = nullptr;
    QCheckBox* m_today = nullptr;
    QComboBox* m_mailSize = nullptr;
    QLabel* m_mailSizeTitle = nullptr;
    QPushButton* m_pageSetup = nullptr;
    QPushButton* m_printSettings = nullptr;
    QList<QWidget*> m_saveControls;
    QLabel* m_appTitle = nullptr;
    QComboBox* m_appPopup = nullptr;
    ApplicationDropField* m_appField = nullptr;
    QPushButton* m_browse = nullptr;
    QPushButton* m_reset = nullptr;
    QCheckBox* m_immediate = nullptr;
    QPushButton* m_default = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_apply = nullptr;
    QPushButton* m_scan = nullptr;

    friend class TaskSettingsDialog;
};

} // namespace oneclick::settings
