/*
 * Shows which page is being read and offers a Cancel button that works once per pass, until
 * passStarted() enables it again.
 */
#include "platform/acquira/ScanProgressWindow.h"

#include "platform/foundation/StringTable.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform::acquira {

ScanProgressWindow::ScanProgressWindow(std::function<void()> cancel)
    : QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
    , m_cancel(std::move(cancel))
{
    setWindowTitle(LocalizedString(QStringLiteral("IDS_ACQUIRA_PROGRESS_TITLE")));
    auto* layout = new QVBoxLayout(this);
    m_message = new QLabel(this);
    m_message->setMinimumWidth(260);
    layout->addWidget(m_message);
    auto* bar = new QProgressBar(this);
    bar->setRange(0, 0); // the length of a pass is not known beforehand
    layout->addWidget(bar);
    m_cancelButton = new QPushButton(LocalizedString(QStringLiteral("IDS_ACQUIRA_CANCEL")), this);
    layout->addWidget(m_cancelButton, 0, Qt::AlignRight);
    connect(m_cancelButton, &QPushButton::clicked, this, [this] {
        // Disabled before the callback runs, so a second click cannot ask again; pageStarted()
        // reads this state as "cancelling".
        m_cancelButton->setEnabled(false);
        m_message->setText(LocalizedString(QStringLiteral("IDS_ACQUIRA_PROGRESS_CANCELLING")));
        if (m_cancel)
            m_cancel();
    });
}

void ScanProgressWindow::passStarted()
{
    // Must precede pageStarted(0), which does nothing while the button is disabled.
    m_cancelButton->setEnabled(true);
    pageStarted(0);
    show();
    raise();
}

void ScanProgressWindow::pageStarted(int page)
{
    // A page announced after Cancel must not replace the cancelling message.
    if (!m_cancelButton->isEnabled())
        return;
    // Pages count from 0 in the pass and from 1 here.
    m_message->setText(LocalizedString(QStringLiteral("IDS_ACQUIRA_PROGRESS_PAGE")).arg(page + 1));
}

void ScanProgressWindow::passEnded()
{
    hide();
}

} // namespace platform::acquira
