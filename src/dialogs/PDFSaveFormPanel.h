#pragma once

#include "dialogs/PDFSaveFormState.h"
#include "dialogs/PanelHost.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace dialogs {

// The panel rows the PDF save dialogs share: the head text, the kind pop-up
// with the PDF options button, the name fields, the destination row and
// today's subfolder. A derived panel adds its own rows below them and then
// the OK and Cancel buttons.
class PDFSaveFormPanel : public PanelHost {
protected:
    // What the shared controls call in their dialog. The form itself keeps
    // the typed names and the today box in `state` before calling.
    struct Actions {
        std::function<void()> ok;
        std::function<void()> cancel;
        std::function<void()> chooseFolder;
        std::function<void()> todayChanged;
        std::function<void()> pdfOptions;
    };

    PDFSaveFormPanel(PDFSaveFormState& state, Actions actions);

    // The shared controls show `state` again.
    void showForm();
    // OK and Cancel, below whatever the derived panel added.
    void addOkCancel();

    QLabel* m_headInfo;
    QComboBox* m_kindPop;
    QPushButton* m_pdfButton;
    QStackedWidget* m_names;
    QLineEdit* m_sigName;
    QLineEdit* m_fileName;
    DestinationRow m_dest;
    QCheckBox* m_today;
    QPushButton* m_ok = nullptr;

private:
    PDFSaveFormState& m_state;
    Actions m_actions;
};

} // namespace dialogs
