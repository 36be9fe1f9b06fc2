#pragma once

#include "uikit/PanelControls.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the panels of dialogs share: the panel window and showing control
// states in Qt widgets (PanelBuilder builds whole panels from them).
namespace uikit {

// A panel whose close box and Escape key go through the dialog's Cancel.
class PanelWindow final : public QDialog {
public:
    explicit PanelWindow(std::function<void()> onCancel);
    void reject() override;

private:
    std::function<void()> m_onCancel;
};

// Shows a state in a widget without the widget reporting a user change.
void ShowPopUp(QComboBox* pop, const PopupState& state);
void ShowCheckBox(QCheckBox* box, const CheckControl& state);
void ShowOptionButton(QPushButton* button, const OptionButtonState& state);
void ShowLineText(QLineEdit* field, const QString& text);
// Labels are drawn black or grey.
void ShowLabelColour(QLabel* label, bool black);

} // namespace uikit
