/*
 * Runs a dialog's Qt window modally and builds the label, button and destination rows that panels
 * share. A derived panel fills the window's vertical layout in its constructor. After that
 * runModal() blocks in exec() until stopModal() or the window itself ends the run, and the code
 * passed to done() comes back as its result. The window is held through a QPointer, because a
 * parent window that is destroyed takes the panel with it.
 */
#include "dialogs/PanelHost.h"

#include "platform/foundation/StringTable.h"
#include "platform/fundora/TextFit.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dialogs {

// m_window is declared before m_layout, so the window already exists when the layout is
// constructed on it.
PanelHost::PanelHost(std::function<void()> onCancel)
    : m_window(new uikit::PanelWindow(std::move(onCancel)))
    , m_layout(new QVBoxLayout(m_window))
{
}

PanelHost::~PanelHost()
{
    // If a parent already destroyed the window, the QPointer is null and delete does nothing.
    delete m_window.data();
}

int PanelHost::runModal(QWidget* parent)
{
    if (!m_window)
        return 0;
    // Relative to a window the panel is window-modal over it, else application-modal.
    m_window->setParent(parent, Qt::Dialog);
    m_window->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    const int code = m_window->exec();
    // exec() runs a nested event loop in which the parent, and with it the panel, can be
    // destroyed, so the pointer is tested again. Detaching afterwards lets the panel outlive this
    // parent and run again over another.
    if (m_window) {
        m_window->hide();
        m_window->setParent(nullptr, Qt::Dialog);
    }
    return code;
}

void PanelHost::stopModal(int code)
{
    if (m_window)
        m_window->done(code);
}

// Returns an empty string when the user cancels, so callers must take empty as "no choice" and not
// as a path.
QString PanelHost::chooseFolder(const QString& start)
{
    QFileDialog panel(m_window, QString(), start);
    panel.setFileMode(QFileDialog::Directory);
    panel.setOption(QFileDialog::ShowDirsOnly, true);
    if (panel.exec() != QDialog::Accepted || panel.selectedFiles().isEmpty())
        return {};
    return panel.selectedFiles().first();
}

QString PanelHost::chooseFile(const QString& start)
{
    QFileDialog panel(m_window, QString(), start);
    panel.setFileMode(QFileDialog::ExistingFile);
    if (panel.exec() != QDialog::Accepted || panel.selectedFiles().isEmpty())
        return {};
    return panel.selectedFiles().first();
}

QString PanelHost::text(const char* key) const
{
    return platform::LocalizedString(QString::fromLatin1(key));
}

QLabel* PanelHost::addLabel(const QString& key)
{
    auto* label = new QLabel(platform::LocalizedString(key));
    label->setWordWrap(true);
    m_layout->addWidget(label);
    return label;
}

// Cancel stands left of OK, and Return presses OK as the default button. m_window is the context
// object of both connections, so they end with the window. OK is returned for callers that change
// its title later.
QPushButton* PanelHost::addButtons(
    const QString& okKey, const QString& cancelKey, std::function<void()> ok, std::function<void()> cancel)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* cancelButton = new QPushButton(platform::LocalizedString(cancelKey));
    auto* okButton = new QPushButton(platform::LocalizedString(okKey));
    okButton->setDefault(true);
    QObject::connect(cancelButton, &QPushButton::clicked, m_window, [cancel] { cancel(); });
    QObject::connect(okButton, &QPushButton::clicked, m_window, [ok] { ok(); });
    row->addWidget(cancelButton);
    row->addWidget(okButton);
    m_layout->addLayout(row);
    return okButton;
}

// The returned pointers don't own the widgets; these belong to the widget on which the form is
// installed.
DestinationRow AddDestinationRow(QFormLayout* form, const QString& title, const QString& button, const QString& tip)
{
    DestinationRow row;
    auto* line = new QHBoxLayout;
    row.path = new QLabel;
    row.path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row.path->setMinimumWidth(260);
    row.choose = new QPushButton(button);
    row.choose->setToolTip(tip);
    // Return saves: the button must not become the default when it takes the focus.
    row.choose->setAutoDefault(false);
    platform::mfp_Str_SetAppropriateFontSizeInNSButton(row.choose, 0);
    line->addWidget(row.path, 1);
    line->addWidget(row.choose);
    form->addRow(title, line);
    return row;
}

void ShowDestination(QLabel* label, const QString& path)
{
    label->setText(path);
    label->setToolTip(path);
}

} // namespace dialogs
