/*
 * Two text editors that cut their own contents to a byte limit through LimitString. Each has a
 * plain check and one that also restores the caret, and both write the text back with signals
 * blocked so that a correction does not announce itself as a new change. The line field connects
 * its checks itself, while the view depends on its owner. The limit starts at zero, so it has to
 * be set before any text is to survive a check.
 */
#include "uikit/LimitationTextFields.h"

#include "uikit/LimitString.h"

#include <QApplication>
#include <QEvent>
#include <QSignalBlocker>
#include <QTextBlock>

namespace uikit {

MFPLimitationTextField::MFPLimitationTextField(QWidget* parent)
    : QLineEdit(parent)
    , m_encoding(LimitString::defaultEncoding())
{
    // textEdited is emitted for the user's edits and not for setText, so text set by the program
    // waits for the check at the end of editing or at an enabled change.
    connect(this, &QLineEdit::textEdited, this, [this] { checkStringWithNotif(); });
    connect(this, &QLineEdit::editingFinished, this, [this] { checkString(); });
}

void MFPLimitationTextField::checkString()
{
    const LimitString::Result result =
        LimitString::checkStringBytes(LimitString::checkLimitString(text()), _limitByts, m_encoding);
    if (result.cut)
        QApplication::beep();
    if (result.text != text()) {
        const QSignalBlocker quiet(this);
        setText(result.text);
    }
}

void MFPLimitationTextField::checkStringWithNotif()
{
    const int caret = cursorPosition();
    const QString typed = text();
    const QString filtered = LimitString::checkLimitString(typed);
    const int removed = int(typed.size() - filtered.size());
    const LimitString::Result result = LimitString::checkStringBytes(filtered, _limitByts, m_encoding);
    if (result.cut)
        QApplication::beep();
    if (result.text == typed)
        return;
    const QSignalBlocker quiet(this);
    setText(result.text);
    // Characters just typed lie before the caret, so it moves back by the number filtered out. In
    // "aéb" with the caret at 2, one character goes and the caret lands at 1, after the "a". A
    // position outside the shortened text becomes its end.
    int newCaret = caret - removed;
    if (newCaret > result.text.size() || newCaret < 0)
        newCaret = int(result.text.size());
    setCursorPosition(newCaret);
}

void MFPLimitationTextField::changeEvent(QEvent* event)
{
    // Arrives when the field is enabled and when it is disabled.
    if (event->type() == QEvent::EnabledChange)
        checkString();
    QLineEdit::changeEvent(event);
}

MFPLimitationTextView::MFPLimitationTextView(QWidget* parent)
    : QPlainTextEdit(parent)
    , m_encoding(LimitString::defaultEncoding())
{
}

void MFPLimitationTextView::checkString()
{
    const LimitString::Result result = LimitString::checkStringBytes(toPlainText(), _limitByts, m_encoding);
    if (result.cut)
        QApplication::beep();
    if (result.text != toPlainText()) {
        const QSignalBlocker quiet(this);
        setPlainText(result.text);
    }
}

void MFPLimitationTextView::checkStringWithNotif()
{
    // Positions are read first because setPlainText resets the cursor.
    QTextCursor cursor = textCursor();
    const int position = cursor.position();
    const int anchor = cursor.anchor();
    const QString typed = toPlainText();
    const LimitString::Result result = LimitString::checkStringBytes(typed, _limitByts, m_encoding);
    if (result.cut)
        QApplication::beep();
    if (result.text == typed)
        return;
    const QSignalBlocker quiet(this);
    setPlainText(result.text);
    const int length = int(result.text.size());
    cursor = textCursor();
    // Setting the anchor first and then the position with KeepAnchor restores a selection and its
    // direction. Both are clamped: a selection from 5 to 9 in text cut to 7 becomes 5 to 7.
    cursor.setPosition(std::min(anchor, length));
    cursor.setPosition(std::min(position, length), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void MFPLimitationTextView::setEditable(bool editable)
{
    checkString();
    setReadOnly(!editable);
}

} // namespace uikit
