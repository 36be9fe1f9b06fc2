#pragma once

#include "oneclick/MFPSFSLinkButton.h"
#include "platform/classic/FileRef.h"

#include <QWidget>
#include <vector>

// What lower layers call of one-click mode: the older preferences dialog's
// link and the task settings dialog's link. What they see of the running
// one-click run is in OneClickRunPages.h.

namespace oneclick {

// The older one-click preferences dialog (task button 37), which also
// keeps the tool tips of the task buttons up to date with the stored tasks.
class LegacyOneClickLink {
public:
    virtual ~LegacyOneClickLink() = default;
    // Fills the dialog for the current printer; false when it has no task records.
    virtual bool initDialog() = 0;
    // Runs the filled dialog; 1 after OK (the tasks are stored), 0 after Cancel.
    virtual int runModal() = 0;
    // The task buttons whose tool tips are kept: the first `count` of `buttons`.
    virtual void setOneClickButtons(const std::vector<QWidget*>& buttons, int count) = 0;
    virtual void setMainButtonsToolTip() = 0;
    // Each button's tool tip from the stored task of its tag.
    virtual void setButtonsToolTip(const std::vector<QWidget*>& buttons) = 0;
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

} // namespace oneclick
