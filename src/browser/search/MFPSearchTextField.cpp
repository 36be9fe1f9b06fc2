/*
 * Caps the search text and decides when a released Return becomes a search. Typing, the end of
 * editing and a change of the enabled state lead to checkString, while m_isEditText marks the time
 * from the first edit to editingFinished and holds back the request meanwhile.
 */
#include "browser/search/MFPSearchTextField.h"

#include "browser/search/SearchNotifications.h"
#include "platform/foundation/NotificationCenter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextBoundaryFinder>

namespace browser {

QString LimitSearchText(const QString& text, int limit)
{
    if (text.size() <= limit)
        return text;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    // A limit of 255 inside an emoji stored in units 254 and 255 steps back to 254, so the result
    // can be shorter than the limit.
    characters.setPosition(limit);
    if (!characters.isAtBoundary())
        characters.toPreviousBoundary();
    return text.left(characters.position());
}

MFPSearchTextField::MFPSearchTextField(QWidget* parent)
    : QLineEdit(parent)
    , m_beep([] { QApplication::beep(); })
{
    connect(this, &QLineEdit::textEdited, this, [this] { textDidChange(); });
    connect(this, &QLineEdit::editingFinished, this, [this] { textDidEndEditing(); });
}

void MFPSearchTextField::checkString()
{
    const QString limited = LimitSearchText(text());
    if (limited.size() == text().size())
        return;
    if (m_beep)
        m_beep();
    setText(limited);
}

// The live limit: the caret stays where the change put it, or at the end
// when that lies beyond the cut text.
void MFPSearchTextField::textDidChange()
{
    if (!m_isEditText) {
        m_isEditText = true;
        Q_EMIT editingBegan();
    }
    // The caret is read first because setText in checkString moves it to the end.
    const int caret = cursorPosition();
    const int length = text().size();
    checkString();
    if (text().size() != length)
        setCursorPosition(std::min(caret, static_cast<int>(text().size())));
}

void MFPSearchTextField::textDidEndEditing()
{
    // editingFinished can also come without an edit, so the old flag keeps editingEnded paired
    // with editingBegan.
    const bool wasEditing = m_isEditText;
    m_isEditText = false;
    checkString();
    if (wasEditing)
        Q_EMIT editingEnded();
}

void MFPSearchTextField::keyReleaseEvent(QKeyEvent* event)
{
    QLineEdit::keyReleaseEvent(event);
    if (event->key() != Qt::Key_Return || event->isAutoRepeat() || m_isEditText)
        return;
    const char* name = m_isDetailSearch ? kDoDetailSearchNotification : kDoEasySearchNotification;
    platform::NotificationCenter::defaultCenter().post(QString::fromLatin1(name), static_cast<const QObject*>(this));
}

void MFPSearchTextField::changeEvent(QEvent* event)
{
    // Text set by code emits no textEdited, so it is checked here too.
    if (event->type() == QEvent::EnabledChange)
        checkString();
    QLineEdit::changeEvent(event);
}

} // namespace browser
