/*
 * Builds a warning dialog from an icon, a text label and an OK button. The two kinds share one
 * layout and differ in object name and in whether the label sits in a scroll area; setMessage and
 * message work on the label either way.
 */
#include "core/alerts/WarningWindow.h"

#include "core/alerts/AlertText.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace core {

WarningWindow::WarningWindow(Kind kind, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(kind == Kind::Long ? QStringLiteral("LongMesWarnDialog") : QStringLiteral("warnDialog"));
    setWindowTitle(QApplication::applicationName());

    auto* icon = new QLabel(this);
    // Asking the style keeps the icon as large as in the platform's message boxes.
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(iconSize));
    icon->setAlignment(Qt::AlignTop);

    // Created without a parent: the scroll area or the layout below takes ownership.
    m_message = new QLabel;
    m_message->setObjectName(QStringLiteral("mfpA/0"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QWidget* messageArea = m_message;
    if (kind == Kind::Long) {
        auto* scroll = new QScrollArea;
        // Lets the label follow the width of the viewport, so that long text wraps and scrolls
        // downwards.
        scroll->setWidgetResizable(true);
        scroll->setWidget(m_message);
        scroll->setMinimumSize(420, 220);
        messageArea = scroll;
    } else {
        // A label that wraps can be squeezed very narrow; this keeps short messages in readable
        // lines.
        m_message->setMinimumWidth(320);
    }

    m_ok = new QPushButton(AlertText(QString::fromLatin1(kOkTitleKey)));
    m_ok->setObjectName(QStringLiteral("mfpA/3"));
    m_ok->setDefault(true);
    // OK gives the result Accepted, while Escape and the close button give Rejected, so the caller
    // can tell them apart.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(messageArea, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    auto* layout = new QVBoxLayout(this);
    // The stretch gives extra height to the message and leaves the button row as it is.
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
}

void WarningWindow::setMessage(const QString& message)
{
    m_message->setText(message);
}

QString WarningWindow::message() const
{
    return m_message->text();
}

} // namespace core
