/*
 * Builds the windows of the two mail dialogs and of the mail application list. The state lives in
 * the dialog objects: a user's input is written into it, followed by the dialog's action where
 * there is one, and refresh copies the state back into the widgets. MailPanel makes the rows both
 * mail windows share, and the two final classes connect what differs between them. Each final
 * panel calls refresh at the end of its constructor, when its widgets exist.
 */
#include "dialogs/PanelHost.h"
#include "dialogs/Panels.h"
#include "dialogs/mfpMailSendDlogDelegate.h"
#include "dialogs/mfpMailSendNonJPEGDlogDelegate.h"
#include "dialogs/mfpSelectMailApplDlogDelegate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace dialogs {
namespace {

// The controls both mail panels have, wired to the shared part of the logic.
class MailPanel : public PanelHost {
public:
    // The OK action comes in as a function because it belongs to the particular dialog, not to the
    // shared part. The lambdas and m_base refer to the dialog, so it must outlive the panel. No
    // refresh is called here: during this constructor the call would reach only MailPanel's
    // version, not the one of the derived panel.
    MailPanel(MailDialogBase& dialog, std::function<void()> ok, bool withKinds)
        : PanelHost([&dialog] { dialog.cancel(); })
        , m_base(dialog)
    {
        addLabel(QStringLiteral("IDS_MAIL1_MSG_2"));
        auto* form = new QFormLayout;
        layout()->addLayout(form);
        // Without kinds this row is left out, and m_kindPop and m_pdfButton stay null.
        if (withKinds) {
            m_kindPop = new QComboBox;
            m_kindPop->setToolTip(text("IDS_MAIL2_MSG_2"));
            m_pdfButton = new QPushButton(text("IDS_MAIL1_MSG_12"));
            auto* kindRow = new QHBoxLayout;
            kindRow->addWidget(m_kindPop, 1);
            kindRow->addWidget(m_pdfButton);
            form->addRow(text("IDS_MAIL1_MSG_6"), kindRow);
        }
        m_name = new QLineEdit;
        m_name->setToolTip(text("IDS_MAIL2_MSG_1"));
        form->addRow(text("IDS_MAIL1_MSG_5"), m_name);
        m_changeSize = new QCheckBox(text("IDS_MAIL1_MSG_13"));
        m_changeSize->setToolTip(text("IDS_MAIL2_MSG_5"));
        m_jpegButton = new QPushButton(text("IDS_ONECLICK_DLG_MSG_80"));
        auto* sizeRow = new QHBoxLayout;
        sizeRow->addWidget(m_changeSize, 1);
        sizeRow->addWidget(m_jpegButton);
        form->addRow(sizeRow);
        m_sizeTitle = new QLabel(text("IDS_MAIL1_MSG_14"));
        m_sizePop = new QComboBox;
        m_sizePop->setToolTip(text("IDS_MAIL2_MSG_6"));
        form->addRow(m_sizeTitle, m_sizePop);
        m_mailPop = new QComboBox;
        m_mailPop->setToolTip(text("IDS_SET3_MSG_6"));
        form->addRow(text("IDS_MAIL1_MSG_3"), m_mailPop);
        m_dest = AddDestinationRow(form, text("IDS_KEEP1_MSG_6"), text("IDS_MAIL1_MSG_18"), text("IDS_MAIL2_MSG_3"));
        addButtons(QStringLiteral("IDS_MAIL1_MSG_19"), QStringLiteral("IDS_MAIL1_MSG_20"), std::move(ok),
            [&dialog] { dialog.cancel(); });

        // textEdited is sent for typing only, not when refresh sets the text, so showing the state
        // does not write it back.
        QObject::connect(
            m_name, &QLineEdit::textEdited, m_window, [this](const QString& name) { m_base.controls.name = name; });
        QObject::connect(m_sizePop, &QComboBox::activated, m_window,
            [this](int index) { m_base.controls.sizePop.selected = index; });
        // The selection is stored before the action is called. activated, like textEdited, comes
        // only from the user.
        QObject::connect(m_mailPop, &QComboBox::activated, m_window, [this](int index) {
            m_base.controls.mailPop.selected = index;
            m_base.mAct_SelectMailAppl();
        });
        // A chosen folder comes back to the widgets through setDestDir, which calls refresh;
        // nothing is set here directly.
        QObject::connect(m_dest.choose, &QPushButton::clicked, m_window, [this] { m_base.mAct_SelectDestDir(); });
        QObject::connect(m_jpegButton, &QPushButton::clicked, m_window, [this] { m_base.mAct_JPEGSetting(); });
    }

    // Covers the shared widgets only. It leaves out the kind row, which may not exist.
    void refresh() override
    {
        const MailDialogBase::Controls& c = m_base.controls;
        m_window->setWindowTitle(c.title);
        uikit::ShowLineText(m_name, c.name);
        uikit::ShowCheckBox(m_changeSize, c.changeSizeBox);
        uikit::ShowPopUp(m_sizePop, c.sizePop);
        uikit::ShowLabelColour(m_sizeTitle, c.sizeTitleBlack);
        uikit::ShowPopUp(m_mailPop, c.mailPop);
        ShowDestination(m_dest.path, c.destPath);
        uikit::ShowOptionButton(m_jpegButton, c.jpegButton);
    }

    // checkName calls this when the name breaks a rule, so that the user can correct it at once.
    void focusNameField() override { m_name->setFocus(); }

protected:
    MailDialogBase& m_base;
    // Null unless the panel was made with kinds; of the classes here only MailSendPanel may use
    // these two.
    QComboBox* m_kindPop = nullptr;
    QPushButton* m_pdfButton = nullptr;
    QLineEdit* m_name;
    QCheckBox* m_changeSize;
    QPushButton* m_jpegButton;
    QLabel* m_sizeTitle;
    QComboBox* m_sizePop;
    QComboBox* m_mailPop;
    DestinationRow m_dest;
};

class MailSendPanel final : public MailPanel {
public:
    explicit MailSendPanel(mfpMailSendDlogDelegate& dialog)
        : MailPanel(
              dialog, [&dialog] { dialog.ok(); }, true)
        , m_dialog(dialog)
    {
        // Connected here and not in MailPanel, since kindPop and its action belong to this dialog
        // type and the widget exists only with kinds.
        QObject::connect(m_kindPop, &QComboBox::activated, m_window, [this](int index) {
            m_dialog.kindPop.selected = index;
            m_dialog.mAct_FileKindPop();
        });
        // toggled, unlike activated, is also sent when code changes the box. Writing the state
        // before the action keeps box and state in agreement whichever side made the change.
        QObject::connect(m_changeSize, &QCheckBox::toggled, m_window, [this](bool on) {
            m_dialog.controls.changeSizeBox.on = on;
            m_dialog.mAct_ChangeFileSize();
        });
        QObject::connect(m_pdfButton, &QPushButton::clicked, m_window, [this] { m_dialog.mAct_PDFSetting(); });
        refresh();
    }

    void refresh() override
    {
        // The shared part comes first; the two widgets below are present because the constructor
        // asked for kinds.
        MailPanel::refresh();
        uikit::ShowPopUp(m_kindPop, m_dialog.kindPop);
        uikit::ShowOptionButton(m_pdfButton, m_dialog.pdfButton);
    }

private:
    mfpMailSendDlogDelegate& m_dialog;
};

class MailSendNonJPEGPanel final : public MailPanel {
public:
    explicit MailSendNonJPEGPanel(mfpMailSendNonJPEGDlogDelegate& dialog)
        : MailPanel(
              dialog, [&dialog] { dialog.ok(); }, false)
    {
        // m_base does not offer this action, so the lambda captures the typed dialog itself. The
        // capture refers to the dialog object and not to the constructor's parameter, so it stays
        // valid as long as the dialog exists.
        QObject::connect(m_changeSize, &QCheckBox::toggled, m_window, [this, &dialog](bool on) {
            dialog.controls.changeSizeBox.on = on;
            dialog.mAct_ChangeFileSize();
        });
        refresh();
    }
};

class SelectMailApplPanel final : public PanelHost {
public:
    explicit SelectMailApplPanel(mfpSelectMailApplDlogDelegate& dialog)
        : PanelHost([&dialog] { dialog.cancel(); })
        , m_dialog(dialog)
    {
        m_window->setWindowTitle(text("IDS_MAIL1_MSG_3"));
        m_list = new QListWidget;
        layout()->addWidget(m_list);
        auto* row = new QHBoxLayout;
        auto* add = new QPushButton(QStringLiteral("+"));
        auto* remove = new QPushButton(QStringLiteral("\u2212"));
        row->addWidget(add);
        row->addWidget(remove);
        row->addStretch();
        layout()->addLayout(row);
        addButtons(
            QStringLiteral("IDS_READ1_MSG_41"), QStringLiteral("IDS_READ1_MSG_42"), [&dialog] { dialog.ok(); },
            [&dialog] { dialog.cancel(); });
        QObject::connect(add, &QPushButton::clicked, m_window, [this] { m_dialog.mAct_AddAppl(); });
        QObject::connect(remove, &QPushButton::clicked, m_window, [this] {
            // The dialog learns the row only now, not at each change of selection; with no current
            // row it gets -1.
            m_dialog.selectedRow = m_list->currentRow();
            m_dialog.mAct_RemoveAppl();
        });
        refresh();
    }

    void refresh() override
    {
        // The list is rebuilt from the start in the dialog's row order, so currentRow() can serve
        // as the dialog's row number. Clearing also drops the current row, so a selection does not
        // survive a refresh.
        m_list->clear();
        for (int row = 0; row < m_dialog.numberOfRowsInTableView(); ++row)
            m_list->addItem(m_dialog.objectValueForRow(row));
    }

private:
    mfpSelectMailApplDlogDelegate& m_dialog;
    QListWidget* m_list;
};

} // namespace

// The caller owns the panel, which keeps a reference to the dialog and so must be destroyed before
// it.
std::unique_ptr<DialogHost> MakeMailSendPanel(mfpMailSendDlogDelegate& dialog)
{
    return std::make_unique<MailSendPanel>(dialog);
}

std::unique_ptr<DialogHost> MakeMailSendNonJPEGPanel(mfpMailSendNonJPEGDlogDelegate& dialog)
{
    return std::make_unique<MailSendNonJPEGPanel>(dialog);
}

std::unique_ptr<DialogHost> MakeSelectMailApplPanel(mfpSelectMailApplDlogDelegate& dialog)
{
    return std::make_unique<SelectMailApplPanel>(dialog);
}

} // namespace dialogs
