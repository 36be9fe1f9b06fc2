#pragma once

#include <QString>
#include <memory>

class QWidget;

// The window side of a dialog: the panel that shows the logic's control
// states, runs modally and stops with a code. The program's panels are Qt
// dialogs; tests install a host that plays the user.
namespace dialogs {

class DialogHost {
public:
    virtual ~DialogHost() = default;

    // Runs the panel modally: application-modal without `parent`, else
    // modal relative to that window. Answers the code given to stopModal
    // (0 when the panel closed otherwise); the panel is hidden on return.
    virtual int runModal(QWidget* parent) = 0;
    virtual void stopModal(int code) = 0;
    // The control states changed: show them.
    virtual void refresh() = 0;
    // Keyboard focus to the name field.
    virtual void focusNameField() { }
    // The panel over which alerts are shown; null without a display.
    virtual QWidget* window() const = 0;
    // An open panel for one folder (with a new-folder button) starting at
    // `start`; a null string when cancelled.
    virtual QString chooseFolder(const QString& start) = 0;
    // An open panel for one file of any type; a null string when cancelled.
    virtual QString chooseFile(const QString& start) = 0;
};

} // namespace dialogs
