#pragma once

#include "core/alerts/MainWindow.h"

#include <QSize>
#include <array>

class QStackedWidget;

namespace oneclick {
class LegacyOneClickLink;
class TaskSettingsLink;
} // namespace oneclick
namespace uikit {
class BGView;
class ImageCustomButton;
class MMButton;
} // namespace uikit

namespace core {

class AppDelegateBridge;

// The small alternative to the main-menu window: one row of one-click task
// buttons (six slots, or eight on printers whose panel buttons link to
// tasks) and a settings, a help and a mode button. A task button opens its
// task's settings dialog, scanning at once when the user asked for that;
// the mode button switches to the full main-menu window.
class MFPSimplifiedMainWindow : public MFPMainWindow {
    Q_OBJECT
public:
    MFPSimplifiedMainWindow(oneclick::TaskSettingsLink& taskSettings, oneclick::LegacyOneClickLink& toolTips,
        AppDelegateBridge& bridge, MainWindowNeighbours& neighbours);
    ~MFPSimplifiedMainWindow() override;

    // The window while the main-menu window's controller lives, else null.
    static MFPSimplifiedMainWindow* sharedSimplifiedWindow();

    // Fills the row for the current printer and sizes the window to it.
    void setupButtons();
    void setNumOfMFPButton(int count);
    void setNumOfSFSButton(int count);
    uikit::ImageCustomButton* helpButton() const { return oHelpBtn; }

    // The window's origin in "SimpleWindowPos"; without a stored one the window is centred.
    void saveWindowPosition();
    void loadWindowPosition();

    void buttonAction(int tag);

    // The row shown now, and its slots (six or eight).
    bool showsEightSlotRow() const;
    const std::array<uikit::MMButton*, 6>& sixSlots() const { return oMFPButtons; }
    const std::array<uikit::MMButton*, 8>& eightSlots() const { return oSFSButtons; }
    QWidget* pdfLinkButton() const;
    QSize maxFrameSize() const { return _maxFrameSize; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeSlots(const std::vector<QRect>& frames, uikit::BGView* row, uikit::MMButton* const* slots, int count);
    void placeBottomButtons();

    oneclick::TaskSettingsLink& m_taskSettings;
    oneclick::LegacyOneClickLink& m_toolTips;
    AppDelegateBridge& m_bridge;
    uikit::BGView* oMFPView;
    uikit::BGView* oSFSView;
    QStackedWidget* oTabView;
    uikit::ImageCustomButton* oSetupBtn;
    uikit::ImageCustomButton* oHelpBtn;
    uikit::ImageCustomButton* oModeBtn;
    std::array<uikit::MMButton*, 6> oMFPButtons {}; // oBtn_11 to oBtn_16
    std::array<uikit::MMButton*, 8> oSFSButtons {}; // oBtn_21 to oBtn_28
    QSize _maxFrameSize;
    uikit::BGView* oPDFLinkButton;
};

} // namespace core
