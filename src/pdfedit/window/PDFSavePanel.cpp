#include "pdfedit/window/PDFSavePanel.h"

#include "dialogs/PanelHost.h"
#include "pdfedit/window/MFPPDFSaveControl.h"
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

namespace pdfedit {
namespace {

class PDFSavePanel final : public dialogs::PanelHost {
public:
    explicit PDFSavePanel(MFPPDFSaveControl& dialog)
        : PanelHost([&dialog] { dialog.act_Cancel(); })
        , m_dialog(dialog)
    {
        m_window->setObjectName(QStringLiteral("MFPPDFSaveControl"));
        m_headInfo = addLabel(QStringLiteral("IDS_SAVEPDF_MSG_2"));
        m_headInfo->setWordWrap(true);
        auto* form = new QFormLayout;
        layout()->addLayout(form);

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
        m_names->setFixedHeight(m_sigName->sizeHint().height());
        form->addRow(text("IDS_SAVEPDF_MSG_17"), m_names);
        m_dest = dialogs::AddDestinationRow(
            form, text("IDS_SAVEPDF_MSG_18"), text("IDS_SAVEPDF_MSG_12"), text("IDS_KEEP2_MSG_3"));
        m_dest.path->setMinimumWidth(320);
        m_today = new QCheckBox(text("IDS_SAVEPDF_MSG_20"));
        m_today->setToolTip(text("IDS_KEEP2_MSG_4"));
        layout()->addWidget(m_today);

        m_ok = addButtons(
            QStringLiteral("IDS_SAVEPDF_MSG_21"), QStringLiteral("IDS_SAVEPDF_MSG_22"), [&dialog] { dialog.act_Ok(); },
            [&dialog] { dialog.act_Cancel(); });
        m_ok->setObjectName(QStringLiteral("oOK"));
        connectControls();
        refresh();
    }

    void refresh() override
    {
        const MFPPDFSaveControl::Controls& c = m_dialog.controls;
        m_window->setWindowTitle(c.title);
        m_headInfo->setText(c.headInfo);
        uikit::ShowPopUp(m_kindPop, c.kindPop);
        uikit::ShowLineText(m_sigName, c.sigName);
        uikit::ShowLineText(m_fileName, c.fileName);
        m_names->setCurrentWidget(c.fileNameShown ? m_fileName : m_sigName);
        dialogs::ShowDestination(m_dest.path, c.destPath);
        uikit::ShowCheckBox(m_today, c.todayBox);
        uikit::ShowOptionButton(m_pdfButton, c.pdfButton);
    }

    void focusNameField() override
    {
        QLineEdit* field = m_dialog.controls.fileNameShown ? m_fileName : m_sigName;
        field->setFocus();
        field->selectAll();
    }

private:
    void connectControls()
    {
        QObject::connect(m_sigName, &QLineEdit::textEdited, m_window,
            [this](const QString& name) { m_dialog.controls.sigName = name; });
        QObject::connect(m_fileName, &QLineEdit::textEdited, m_window,
            [this](const QString& name) { m_dialog.controls.fileName = name; });
        QObject::connect(m_dest.choose, &QPushButton::clicked, m_window, [this] { m_dialog.act_SelectDestDir(); });
        QObject::connect(m_today, &QCheckBox::toggled, m_window, [this](bool on) {
            m_dialog.controls.todayBox.on = on;
            m_dialog.act_TodayDirCB();
        });
        QObject::connect(m_pdfButton, &QPushButton::clicked, m_window, [this] { m_dialog.act_SettingPDF(); });
    }

    MFPPDFSaveControl& m_dialog;
    QLabel* m_headInfo;
    QComboBox* m_kindPop;
    QPushButton* m_pdfButton;
    QStackedWidget* m_names;
    QLineEdit* m_sigName;
    QLineEdit* m_fileName;
    dialogs::DestinationRow m_dest;
    QCheckBox* m_today;
    QPushButton* m_ok;
};

} // namespace

std::unique_ptr<dialogs::DialogHost> MakePDFSavePanel(MFPPDFSaveControl& dialog)
{
    return std::make_unique<PDFSavePanel>(dialog);
}

} // namespace pdfedit
