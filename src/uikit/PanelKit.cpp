/*
 * Pushes control states into Qt widgets, one way: no function here writes to a state. Signals are
 * blocked wherever a setter would report a change, so mirroring is not taken for user input.
 */
#include "uikit/PanelKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace uikit {

PanelWindow::PanelWindow(std::function<void()> onCancel)
    : m_onCancel(std::move(onCancel))
{
}

void PanelWindow::reject()
{
    // QDialog::reject() is not called, so the panel stays open unless the callback closes it.
    if (m_onCancel)
        m_onCancel();
}

void ShowPopUp(QComboBox* pop, const PopupState& state)
{
    const QSignalBlocker blocker(pop);
    QStringList shown;
    for (int i = 0; i < pop->count(); ++i)
        shown << pop->itemText(i);
    if (shown != state.titles()) {
        pop->clear();
        pop->addItems(state.titles());
    }
    // Set even when the list was kept; -1 shows no selection.
    pop->setCurrentIndex(state.selected);
    pop->setEnabled(state.enabled);
}

void ShowCheckBox(QCheckBox* box, const CheckControl& state)
{
    const QSignalBlocker blocker(box);
    box->setChecked(state.on);
    box->setEnabled(state.enabled);
}

void ShowOptionButton(QPushButton* button, const OptionButtonState& state)
{
    button->setVisible(state.shown());
    button->setEnabled(state.enabled);
    button->setToolTip(state.toolTip);
}

void ShowLineText(QLineEdit* field, const QString& text)
{
    // Setting equal text would still move the cursor to the end while the user types.
    if (field->text() != text) {
        const QSignalBlocker blocker(field);
        field->setText(text);
    }
}

void ShowLabelColour(QLabel* label, bool black)
{
    label->setEnabled(black);
}

} // namespace uikit
