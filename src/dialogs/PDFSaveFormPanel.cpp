/*
 * Builds the rows shared by the PDF save dialogs and keeps them in step with m_state. The
 * constructor creates the controls and connects their signals, showForm copies the state into
 * them, and typing or ticking writes back into the state. Button clicks go out through m_actions.
 * The state is held by reference, so it must outlive the panel, and code that changes it has to
 * call showForm before the controls follow.
 */
#include "dialogs/PDFSaveFormPanel.h"

#include "platform/fundora/TextFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace dialogs {

// The base class is initialised before the members, so it reads actions.cancel before the move
// into m_actions empties it.
PDFSaveFormPanel::PDFSaveFormPanel(PDFSaveFormState& state, Actions actions)
    : PanelHost(actions.cancel)
    , m_state(state)
    , m_actions(std::move(actions))
{
    m_headInfo = addLabel(QStringLiteral("IDS_SAVEPDF_MSG_2"));
    auto* form = new QFormLayout;
    layout()->addLayout(form);

    // No signal of this pop-up is connected here, unlike the other controls, so a choice in it
    // does not reach m_state or m_actions through this constructor.
    m_kindPop = new QComboBox;
    m_kindPop->setObjectName(QStringLiteral("oFileKindPop"));
    m_kindPop->setToolTip(text("IDS_KEEP2_MSG_2"));
    m_pdfButton = new QPushButton(text("IDS_ONECLICK_DLG_MSG_80"));
    m_pdfButton->setObjectName(QStringLiteral("oPDFSettingButton"));
    platform::mfp_Str_SetAppropriateFontSizeInNSButton(m_pdfButton, 0);
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(m_kindPop, 1);
    kindRow->addWidget(m_pdfButton);
    form->addRow(text("IDS_SAVEPDF_MSG_3"), kindRow);

    m_sigName = new QLineEdit;
    m_sigName->setObjectName(QStringLiteral("oSigName"));
    m_fileName = new QLineEdit;
    m_fileName->setObjectName(QStringLiteral("oFileName"));
    for (QLineEdit* field : {m_sigName, m_fileName})
        field->setToolTip(text("IDS_KEEP2_MSG_1"));
    m_names = new QStackedWidget;
    m_names->addWidget(m_sigName);
    m_names->addWidget(m_fileName);
    // Both fields share one row. The fixed height keeps the stack as tall as a line edit, so it
    // does not stretch with the form.
    m_names->setFixedHeight(m_sigName->sizeHint().height());
    form->addRow(text("IDS_SAVEPDF_MSG_17"), m_names);
    m_dest = AddDestinationRow(form, text("IDS_SAVEPDF_MSG_18"), text("IDS_SAVEPDF_MSG_12"), text("IDS_KEEP2_MSG_3"));
    m_today = new QCheckBox(text("IDS_SAVEPDF_MSG_20"));
    m_today->setToolTip(text("IDS_KEEP2_MSG_4"));
    layout()->addWidget(m_today);

    // textEdited fires for typing but not for setText, so filling the field from code does not
    // come back here as user input.
    QObject::connect(
        m_sigName, &QLineEdit::textEdited, m_window, [this](const QString& name) { m_state.sigName = name; });
    QObject::connect(
        m_fileName, &QLineEdit::textEdited, m_window, [this](const QString& name) { m_state.fileName = name; });
    QObject::connect(m_dest.choose, &QPushButton::clicked, m_window, [this] { m_actions.chooseFolder(); });
    // The new value is stored first, so that todayChanged already finds it in the state. toggled
    // also fires when code changes the box, not just on a click.
    QObject::connect(m_today, &QCheckBox::toggled, m_window, [this](bool on) {
        m_state.todayBox.on = on;
        m_actions.todayChanged();
    });
    QObject::connect(m_pdfButton, &QPushButton::clicked, m_window, [this] { m_actions.pdfOptions(); });
}

void PDFSaveFormPanel::addOkCancel()
{
    // m_ok is null until this has run, so a derived panel must not use it earlier.
    m_ok = addButtons(
        QStringLiteral("IDS_SAVEPDF_MSG_21"), QStringLiteral("IDS_SAVEPDF_MSG_22"), m_actions.ok, m_actions.cancel);
    m_ok->setObjectName(QStringLiteral("oOK"));
}

void PDFSaveFormPanel::showForm()
{
    m_window->setWindowTitle(m_state.title);
    m_headInfo->setText(m_state.headInfo);
    uikit::ShowPopUp(m_kindPop, m_state.kindPop);
    uikit::ShowLineText(m_sigName, m_state.sigName);
    uikit::ShowLineText(m_fileName, m_state.fileName);
    m_names->setCurrentWidget(m_state.fileNameShown ? m_fileName : m_sigName);
    ShowDestination(m_dest.path, m_state.destPath);
    uikit::ShowCheckBox(m_today, m_state.todayBox);
    uikit::ShowOptionButton(m_pdfButton, m_state.pdfButton);
}

} // namespace dialogs
