/*
 * Builds two save panels on PanelHost: one with file kind, name, options and destination, and a
 * smaller one with the destination and the folder boxes only. Input runs from a widget's signal
 * into the dialog's `controls`, followed by a dialog action where more has to happen. Output runs
 * the other way, when refresh() copies `controls` into the widgets. Each panel keeps a reference
 * to its dialog, so the dialog has to outlive the panel.
 */
#include "dialogs/PanelHost.h"
#include "dialogs/Panels.h"
#include "dialogs/mfpSavePCDlog.h"
#include "dialogs/mfpSavePCDlog_MEM.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/TextFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dialogs {
namespace {

// The today's-subfolder and open-afterwards boxes of a save panel.
template <class Dialog>
void AddFolderBoxes(QVBoxLayout* layout, QWidget* window, Dialog& dialog, QCheckBox*& today, QCheckBox*& launch)
{
    // The two pointer parameters are references, so the boxes made here land in the calling
    // panel's members. The template serves both dialogs because each has todayBox and launchBox in
    // its `controls` and an mAct_TodayDirCB().
    today = new QCheckBox(platform::LocalizedString(QStringLiteral("IDS_KEEP1_MSG_16")));
    today->setToolTip(platform::LocalizedString(QStringLiteral("IDS_KEEP2_MSG_4")));
    layout->addWidget(today);
    launch = new QCheckBox(platform::LocalizedString(QStringLiteral("DLG_OPEN_AFTER_SAVE")));
    layout->addWidget(launch);
    // toggled is also emitted when code changes the box, unlike clicked. A bare setChecked()
    // during a refresh would therefore run the dialog's action as if the user had clicked. The new
    // state is stored before the action is called so that the action can read it.
    QObject::connect(today, &QCheckBox::toggled, window, [&dialog](bool on) {
        dialog.controls.todayBox.on = on;
        dialog.mAct_TodayDirCB();
    });
    QObject::connect(launch, &QCheckBox::toggled, window, [&dialog](bool on) { dialog.controls.launchBox.on = on; });
}

// The panel with all controls. Title, heading and OK text also come from the dialog's `controls`,
// so they can change while the panel is open.
class SavePCPanel final : public PanelHost {
public:
    // The cancel callback captures the dialog and not `this`, because it is handed to the base
    // class before m_dialog is set. Capturing the reference parameter stays valid after the
    // constructor, since it refers to the dialog itself.
    explicit SavePCPanel(mfpSavePCDlog& dialog)
        : PanelHost([&dialog] { dialog.cancel(); })
        , m_dialog(dialog)
    {
        // This text is a first filling only; refresh() replaces it with the dialog's own heading.
        m_headInfo = addLabel(QStringLiteral("IDS_KEEP1_MSG_4"));
        auto* form = new QFormLayout;
        layout()->addLayout(form);
        m_kindPop = new QComboBox;
        m_kindPop->setToolTip(text("IDS_KEEP2_MSG_2"));
        auto* kindRow = new QHBoxLayout;
        // Both option buttons carry the same title and share the row with the kind menu; their
        // separate states in `controls` decide how each one is shown.
        m_jpegButton = new QPushButton(text("IDS_ONECLICK_DLG_MSG_80"));
        m_pdfButton = new QPushButton(text("IDS_ONECLICK_DLG_MSG_80"));
        kindRow->addWidget(m_kindPop, 1);
        kindRow->addWidget(m_jpegButton);
        kindRow->addWidget(m_pdfButton);
        form->addRow(text("IDS_KEEP1_MSG_8"), kindRow);
        m_name = new QLineEdit;
        m_name->setToolTip(text("IDS_KEEP2_MSG_1"));
        form->addRow(text("IDS_KEEP1_MSG_7"), m_name);
        m_dest = AddDestinationRow(form, text("IDS_KEEP1_MSG_6"), text("IDS_KEEP1_MSG_18"), text("IDS_KEEP2_MSG_3"));
        AddFolderBoxes(layout(), m_window, dialog, m_today, m_launch);
        // The OK button is kept because refresh() sets its title.
        m_ok = addButtons(
            QStringLiteral("IDS_SAVEPDF_MSG_21"), QStringLiteral("IDS_KEEP1_MSG_20"), [&dialog] { dialog.ok(); },
            [&dialog] { dialog.cancel(); });

        // Only a choice by the user emits activated, so showing the state in refresh() doesn't
        // call the action again. The index is stored first for the action to read.
        QObject::connect(m_kindPop, &QComboBox::activated, m_window, [this](int index) {
            m_dialog.controls.kindPop.selected = index;
            m_dialog.mAct_ChangeFileKindPop();
        });
        // Each keystroke goes straight into `controls`, so a refresh in the middle of typing
        // writes back the current text and not an older one. Text set by code doesn't emit
        // textEdited.
        QObject::connect(
            m_name, &QLineEdit::textEdited, m_window, [this](const QString& name) { m_dialog.controls.name = name; });
        QObject::connect(m_dest.choose, &QPushButton::clicked, m_window, [this] { m_dialog.mAct_SelectDestDir(); });
        QObject::connect(m_jpegButton, &QPushButton::clicked, m_window, [this] { m_dialog.mAct_SettingJPEG(); });
        QObject::connect(m_pdfButton, &QPushButton::clicked, m_window, [this] { m_dialog.mAct_SettingPDF(); });
        // Has to stay last: the widget pointers have no initial values, and refresh() uses nearly
        // all of them.
        refresh();
    }

    // Copies the whole state each time, so the dialog needn't say which control changed.
    void refresh() override
    {
        const mfpSavePCDlog::Controls& c = m_dialog.controls;
        m_window->setWindowTitle(c.title);
        m_headInfo->setText(c.headInfo);
        m_ok->setText(c.okTitle);
        uikit::ShowPopUp(m_kindPop, c.kindPop);
        uikit::ShowLineText(m_name, c.name);
        ShowDestination(m_dest.path, c.destPath);
        uikit::ShowCheckBox(m_today, c.todayBox);
        uikit::ShowCheckBox(m_launch, c.launchBox);
        uikit::ShowOptionButton(m_jpegButton, c.jpegButton);
        uikit::ShowOptionButton(m_pdfButton, c.pdfButton);
    }

    void focusNameField() override { m_name->setFocus(); }

private:
    mfpSavePCDlog& m_dialog;
    QLabel* m_headInfo;
    QComboBox* m_kindPop;
    QPushButton* m_jpegButton;
    QPushButton* m_pdfButton;
    QLineEdit* m_name;
    DestinationRow m_dest;
    QCheckBox* m_today;
    QCheckBox* m_launch;
    QPushButton* m_ok;
};

// The smaller panel: no kind, name or option controls. Its title and OK text are fixed at
// construction, so refresh() leaves them alone and the button returned by addButtons() isn't kept.
class SavePCMemPanel final : public PanelHost {
public:
    explicit SavePCMemPanel(mfpSavePCDlog_MEM& dialog)
        : PanelHost([&dialog] { dialog.cancel(); })
        , m_dialog(dialog)
    {
        m_window->setWindowTitle(text("IDS_SUB_MSG_8"));
        addLabel(QStringLiteral("IDS_KEEP1_MSG_4"));
        auto* form = new QFormLayout;
        layout()->addLayout(form);
        m_dest = AddDestinationRow(form, text("IDS_KEEP1_MSG_6"), text("IDS_KEEP1_MSG_18"), text("IDS_KEEP2_MSG_3"));
        AddFolderBoxes(layout(), m_window, dialog, m_today, m_launch);
        addButtons(
            QStringLiteral("IDS_SAVEPDF_MSG_21"), QStringLiteral("IDS_KEEP1_MSG_20"), [&dialog] { dialog.ok(); },
            [&dialog] { dialog.cancel(); });
        QObject::connect(m_dest.choose, &QPushButton::clicked, m_window, [this] { m_dialog.mAct_SelectDestDir(); });
        // Runs after the destination row and both boxes exist, since it writes to all three.
        refresh();
    }

    void refresh() override
    {
        ShowDestination(m_dest.path, m_dialog.controls.destPath);
        uikit::ShowCheckBox(m_today, m_dialog.controls.todayBox);
        uikit::ShowCheckBox(m_launch, m_dialog.controls.launchBox);
    }

private:
    mfpSavePCDlog_MEM& m_dialog;
    DestinationRow m_dest;
    QCheckBox* m_today;
    QCheckBox* m_launch;
};

} // namespace

// Callers get only the DialogHost interface; the panel class stays private to these sources.
std::unique_ptr<DialogHost> MakeSavePCPanel(mfpSavePCDlog& dialog)
{
    return std::make_unique<SavePCPanel>(dialog);
}

std::unique_ptr<DialogHost> MakeSavePCMemPanel(mfpSavePCDlog_MEM& dialog)
{
    return std::make_unique<SavePCMemPanel>(dialog);
}

} // namespace dialogs
