#pragma once

#include <vector>

// Placeholder awaiting the one-click subsystem: the run controller and the
// two settings controllers with exactly what the main-menu window calls. No
// task can run yet: every start is refused.

class QWidget;

namespace oneclick {

class OneClickActionController {
public:
    // NO: no one-click run can start before the one-click mode exists.
    static bool oneClickAction(int /*oneClickKind*/) { return false; }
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
