/*
 * Keeps a date and its text in step, whether the date is typed or picked in the one calendar
 * window that the fields share. Typed text goes through commitTypedDate and the calendar's choice
 * through calendarDidClose; both end in setDate, which rewrites the text.
 */
#include "uikit/CalendarComboBox.h"

#include "uikit/CalendarGeometry.h"
#include "uikit/MFPCalendarWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>

namespace uikit {

CalendarComboBox::CalendarComboBox(QWidget* parent)
    : QLineEdit(parent)
{
    setDate(QDate::currentDate());
    connect(this, &QLineEdit::editingFinished, this, [this] { commitTypedDate(); });
}

bool CalendarComboBox::commitTypedDate()
{
    // Unchanged text is not parsed again, because a two-digit year is ambiguous: a stored 1930
    // shown as "30" could come back as 2030.
    if (text() == dateString(m_currentDate))
        return true;
    const QDate typed =
        m_isExifDateFormat ? CalendarDateFromString(text(), QLocale::c()) : CalendarDateFromString(text());
    if (!typed.isValid()) {
        QApplication::beep();
        setText(dateString(m_currentDate));
        return false;
    }
    setDate(typed);
    return true;
}

void CalendarComboBox::setDate(const QDate& date)
{
    m_currentDate = date;
    setText(dateString(date));
}

void CalendarComboBox::setExifDateFormat(bool exif)
{
    m_isExifDateFormat = exif;
    setText(dateString(m_currentDate));
}

QString CalendarComboBox::dateString(const QDate& date) const
{
    return CalendarDateString(date, m_isExifDateFormat);
}

void CalendarComboBox::calendarDidClose(MFPCalendarWindow* window)
{
    setDate(window->selectedCalendarDate());
}

// The calendar opens on the screen beside the field, so that it hides
// neither this field nor the one below it.
void CalendarComboBox::openCalendar()
{
    if (!isEnabled())
        return;
    MFPCalendarWindow& calendar = MFPCalendarWindow::sahredCalendarWindow();
    if (calendar.isVisible())
        return;
    // Typed text is settled first, so that the calendar opens on the date just entered, or on the
    // previous one if the text was no date.
    commitTypedDate();
    // The calendar window is shared and may outlive this field, so the callbacks hold a guarded
    // pointer that turns null when the field is destroyed.
    calendar.setTarget([field = QPointer<CalendarComboBox>(this)](MFPCalendarWindow* window) {
        if (field)
            field->calendarDidClose(window);
    });
    calendar.setTypingTarget([field = QPointer<CalendarComboBox>(this)](QKeyEvent* key) {
        if (!field)
            return;
        field->setFocus(Qt::OtherFocusReason);
        // With everything selected, the first character typed replaces the whole date.
        field->selectAll();
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
        QApplication::sendEvent(field, &copy);
    });
    // The size must be settled before it is used to place the window.
    calendar.adjustSize();
    const QRect fieldOnScreen(mapToGlobal(QPoint(0, 0)), size());
    const QScreen* place = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect available = place ? place->availableGeometry() : fieldOnScreen.adjusted(-2000, -2000, 2000, 2000);
    calendar.openWithDate(m_currentDate, CalendarPopupOrigin(fieldOnScreen, calendar.size(), available));
}

void CalendarComboBox::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    openCalendar();
}

} // namespace uikit
