#pragma once

#include "platform/classic/FileRef.h"

#include <QWidget>
#include <vector>

// Placeholder awaiting the one-click subsystem: the run controller and the
// two settings controllers with exactly what the main-menu window calls. No
// task can run yet: every start is refused.

namespace oneclick {

class OneClickActionController {
public:
    // NO: no one-click run can start before the one-click mode exists.
    static bool oneClickAction(int /*oneClickKind*/) { return false; }
    // The run while one exists; none can exist yet.
    static OneClickActionController* sharedOneClickActionController() { return nullptr; }
    // What the scan-action state machine, from which the run derives,
    // answers of the run's scanned pages: how many, and the file of page i.
    int getNumScanedFiles() const { return 0; }
    platform::FSSpec getImageSpec(int /*index*/) const { return {}; }
};

// The tabbed one-click settings (task button 37).
class oneClickController {
public:
    static oneClickController& sharedOneClickController();
    bool initDialog() { return false; }
    void setOneClickButtons(const std::vector<QWidget*>& /*buttons*/, int /*count*/) { }
    void setMainButtonsToolTip() { }
};

// The per-task settings dialog.
class OneclickSettingController {
public:
    static OneclickSettingController& sharedOneClickController();
    bool initDialog(int /*oneClickButtonCode*/) { return false; }
    void scanButton() { }
    bool isKXButton() const { return false; }
    bool isPDF() const { return false; }
    bool isVisible() const { return false; }
    void setImmediateScanChk(bool /*on*/) { }
    void setPDFTabSelection(int /*panelEvent*/) { }
};

// A link button of the main-menu window's panel-button page: holds which
// device panel button (link type 1 copy, 2 mail, 3 photo, 4 PDF) starts the
// task of its one-click button. Its tag is its button type. Until the panel
// links can be shown and changed it draws nothing.
class MFPSFSLinkButton : public QWidget {
public:
    explicit MFPSFSLinkButton(int buttonType, QWidget* parent = nullptr);
    void setPushButtonEvent(int linkType);
    int linkType() const { return m_linkType; }
    int buttonType() const { return m_buttonType; }

private:
    int m_buttonType;
    int m_linkType = 0;
};

class SFSContinueScan {
public:
    static SFSContinueScan* getCurrentControl() { return nullptr; }
    bool isVisibleDialog() const { return false; }
    void sendButtonEvent(int /*event*/) { }
};

class ScanInfoPanelController {
public:
    static ScanInfoPanelController* getCurrentObject() { return nullptr; }
    bool isVisible() const { return false; }
};

} // namespace oneclick
