#pragma once

#include "uikit/ModalDialog.h"
#include "uikit/PanelControls.h"

#include <QDialog>
#include <functional>
#include <vector>

class QBoxLayout;
class QGridLayout;

namespace uikit {

// A thin Qt panel that shows a dialog's controls: each widget mirrors its
// control (through the PanelKit helpers), passes the user's change to the
// dialog's action and the whole panel is refreshed afterwards.
class PanelBuilder final : public QDialog {
public:
    explicit PanelBuilder(ModalDialog& dialog, const TextControl& title);

    void addText(const TextControl& text);
    void addPopup(const TextControl* label, PopupState& popup, std::function<void(int)> action);
    void addCheck(CheckControl& box, std::function<void()> action);
    void addImage(const ImageControl& image);
    void addLineEdit(const TextControl* label, TextControl& entry, const TextControl* hint,
        std::function<void(const QString&)> edited, std::function<bool()> wantsFocus);
    void addButton(const TextControl& title, std::function<void()> action);
    // Radio buttons choosing `value`; `enabled` (may be null) switches them all.
    void addChoice(const TextControl& box, std::vector<const TextControl*> titles, int& value, const bool* enabled,
        std::function<void(int)> action);
    // Everything added until endBand() shows only while `shown` is true.
    void beginBand(const bool& shown);
    void endBand();
    void addOkCancel(const TextControl& ok, const TextControl& cancel, std::function<void()> okAction,
        std::function<void()> cancelAction);

    void refresh();

    // Makes this panel the dialog's modal panel, shown refreshed, and lets it
    // live as long as the dialog.
    void attach();

private:
    QBoxLayout* target();
    void act(const std::function<void()>& action);

    ModalDialog& m_dialog;
    QBoxLayout* m_layout = nullptr;
    QBoxLayout* m_band = nullptr;
    std::vector<std::function<void()>> m_refreshers;
    bool m_refreshing = false;
};

} // namespace uikit
