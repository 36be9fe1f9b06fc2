#pragma once

#include "platform/classic/FileRef.h"

#include <QWidget>
#include <vector>

// What lower layers call of one-click mode: the run controller (a
// placeholder awaiting the one-click run: every start is refused), the
// tabbed settings (a placeholder), and the task settings dialog's link.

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

// The task settings dialog as the main menu and the device-button
// dispatcher drive it.
class TaskSettingsLink {
public:
    virtual ~TaskSettingsLink() = default;
    // Opens the dialog for a task-button code; NO when it did not open.
    virtual bool initDialog(int oneClickButtonCode) = 0;
    virtual void scanButton() = 0;
    virtual bool isKXButton() const = 0;
    virtual bool isPDF() const = 0;
    virtual bool isVisible() const = 0;
    virtual void setImmediateScanChk(bool on) = 0;
    virtual void setPDFTabSelection(int panelEvent) = 0;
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
