#pragma once

#include "core/alerts/MainWindow.h"

#include <QObject>
#include <QRect>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;

namespace oneclick {
class LegacyOneClickLink;
class MFPSFSLinkButton;
class TaskSettingsLink;
} // namespace oneclick
namespace uikit {
class AnimButton;
class BGView;
class DissolveTabView;
class ImageCustomButton;
class MMButton;
class RadioGroup;
} // namespace uikit

namespace core {

class AppDelegateBridge;
class MFPSimplifiedMainWindow;

// The main-menu window: three mode buttons over a cross-fading tab view of
// task buttons (scan, browse, one-click; a fourth one-click page with link
// buttons for models whose panel buttons can be linked to tasks).
class MainMenuWindow : public MFPMainWindow {
public:
    explicit MainMenuWindow(MainWindowNeighbours& neighbours, QWidget* parent = nullptr);
    ~MainMenuWindow() override;

    // Page height of the tab view; task-button frames are given from its bottom.
    static constexpr int kPageHeight = 340;
    static constexpr int kPageWidth = 620;

    QMenuBar* oMainMenu;
    QMenu* oHelpMenu = nullptr;
    std::array<uikit::AnimButton*, 3> oModeButtons {};
    std::array<QLabel*, 3> oModeButtonTitles {};
    uikit::DissolveTabView* oTabView;
    std::array<uikit::BGView*, 4> oViews {};
    std::array<QLabel*, 4> oViewTitles {};
    std::array<uikit::MMButton*, 4> oScanButtons {}; // oBtn_11 to oBtn_14
    std::array<uikit::MMButton*, 4> oBrowseButtons {}; // oBtn_21 to oBtn_24
    std::array<uikit::MMButton*, 6> oOneClickButtons {}; // oBtn_31 to oBtn_36
    uikit::MMButton* oCustomButton; // oBtn_37
    std::array<uikit::MMButton*, 8> oLinkPageButtons {}; // oBtn_41 to oBtn_48
    std::array<oneclick::MFPSFSLinkButton*, 8> oLinkButtons {};
    QCheckBox* oStartUpOpenCB;
    QCheckBox* oImmidiateScan;
    QCheckBox* oImmidiateScan_SFS;
    uikit::ImageCustomButton* oChangeModeBtn;
    uikit::ImageCustomButton* oMainSetupBtn;
    uikit::ImageCustomButton* oMainHelpBtn;
};

// The controller of the main-menu window and the application's delegate:
// wires the bridge (which runs the launch sequence), fills the pages for the
// current printer, decides what opens at start and runs the task buttons.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    AppDelegate(oneclick::TaskSettingsLink& taskSettings, oneclick::LegacyOneClickLink& legacySettings,
        MainWindowNeighbours& windowNeighbours);
    ~AppDelegate() override;

    static AppDelegate* sharedAppDelegate();

    // The launch: false when the program has to end (the reason was shown).
    bool awakeFromNib();

    MainMenuWindow* window() const { return m_window.get(); }

    void setupButtons();
    void updateTabView();
    int currentTabNo() const;
    void setHelpEnabled(bool enabled);
    bool getOpenOneclickDialog() const { return m_immediateScan; }
    int numOnclickMenuButtons() const;
    oneclick::MFPSFSLinkButton* getLinkButtonID(int index) const;

    void changeTab(uikit::AnimButton* sender);
    void buttonAction(int tag);
    void immidiateScanChk(bool on);
    void setOpenOneclickDialog(bool on);
    void openMainWindowBtnAction();
    void resetLinkButtonSetting();
    void setLinkButtonSetting(int index, int linkType);
    void oneClickActionFromSFSButton(int panelEvent);

    // Application events, passed on to the bridge.
    bool applicationShouldTerminate();
    void applicationWillTerminate();

private:
    void setNumOfButton(int count);
    void setNumOfSFSButton();
    // Sizes the shown page's scan-at-once box to its text and places it below the buttons' rows.
    void placeImmediateScanBox(QCheckBox* box);
    void setupLinkButtns();
    void startUpDecision();
    void showCurrentMainWindow();
    bool openBrowser(int viewMode);
    bool isBusyForPanelEvent() const;

    oneclick::TaskSettingsLink& m_taskSettings;
    oneclick::LegacyOneClickLink& m_legacySettings;
    std::unique_ptr<MainMenuWindow> m_window;
    std::unique_ptr<MFPSimplifiedMainWindow> m_simplified;
    MainWindowNeighbours& m_windowNeighbours;
    // The window mode stored before the start chose one for a printer standing in.
    std::optional<bool> m_storedSimpleMode;
    bool m_startChoseSimpleMode = false;
    std::unique_ptr<uikit::RadioGroup> m_mainButtonGroup;
    AppDelegateBridge* m_bridge = nullptr;
    bool m_immediateScan = false;
    std::vector<QRect> m_immediateScanRows; // the shown one-click buttons' frames
};

} // namespace core
