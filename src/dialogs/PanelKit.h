#pragma once

#include "dialogs/DialogControls.h"
#include "dialogs/DialogHost.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// What the dialogs' panels share: the panel window, its modal run, the
// open panels, and showing control states in Qt widgets.
namespace dialogs {

// A panel whose close box and Escape key go through the dialog's Cancel.
class PanelWindow final : public QDialog {
public:
    explicit PanelWindow(std::function<void()> onCancel);
    void reject() override;

private:
    std::function<void()> m_onCancel;
};

class PanelHost : public DialogHost {
public:
    explicit PanelHost(std::function<void()> onCancel);
    ~PanelHost() override;

    int runModal(QWidget* parent) override;
    void stopModal(int code) override;
    QWidget* window() const override { return m_window; }
    QString chooseFolder(const QString& start) override;
    QString chooseFile(const QString& start) override;

protected:
    QVBoxLayout* layout() const { return m_layout; }
    QPushButton* addButtons(
        const QString& okKey, const QString& cancelKey, std::function<void()> ok, std::function<void()> cancel);
    QLabel* addLabel(const QString& key);
    QString text(const char* key) const;

    QPointer<PanelWindow> m_window;

private:
    QVBoxLayout* m_layout = nullptr;
};

// The destination row: read-only path text and the choose-folder button.
struct DestinationRow {
    QLabel* path = nullptr;
    QPushButton* choose = nullptr;
};
DestinationRow AddDestinationRow(QFormLayout* form, const QString& title, const QString& button, const QString& tip);
// The destination text, also its tool tip.
void ShowDestination(QLabel* label, const QString& path);

// Shows a state in a widget without the widget reporting a user change.
void ShowPopUp(QComboBox* pop, const PopUpState& state);
void ShowCheckBox(QCheckBox* box, const CheckBoxState& state);
void ShowOptionButton(QPushButton* button, const OptionButtonState& state);
void ShowLineText(QLineEdit* field, const QString& text);
// Labels are drawn black or grey.
void ShowLabelColour(QLabel* label, bool black);

} // namespace dialogs
