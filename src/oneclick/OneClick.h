#pragma once

#include "platform/classic/FileRef.h"

#include <QWidget>
#include <vector>

// What lower layers call of one-click mode: the tabbed settings (a
// placeholder) and the task settings dialog's link. What they see of the
// running one-click run is in OneClickRunPages.h.

namespace oneclick {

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

} // namespace oneclick
