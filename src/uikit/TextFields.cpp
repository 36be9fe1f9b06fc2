#include "uikit/TextFields.h"

#include "uikit/Text.h"

#include <QLineEdit>

namespace uikit {

MFPComboBox::MFPComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(true);
    // The line edit's changes reach the combo box's signals through these
    // connections; the box keeps its text but tells nobody.
    disconnect(lineEdit(), &QLineEdit::textChanged, this, nullptr);
    disconnect(lineEdit(), &QLineEdit::textEdited, this, nullptr);
}

MFPFitStringTextField::MFPFitStringTextField(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

void MFPFitStringTextField::adjustString()
{
    const float size = appropriateFontSize(text(), float(width() - 3), kSystemFontSize, false);
    const QFont fitted = systemFont(oneDecimal(size));
    if (font() != fitted)
        setFont(fitted);
    setAlignment(Qt::AlignCenter);
}

void MFPFitStringTextField::paintEvent(QPaintEvent* event)
{
    adjustString();
    QLabel::paintEvent(event);
}

} // namespace uikit
