/*
 * A read-only field that shows a date and lets the user change it through the shared calendar
 * window. A click opens the calendar at m_currentDate, and when it closes, calendarDidClose stores
 * the chosen date and rewrites the text.
 */
#include "browser/search/CalendarComboBox.h"

#include "browser/search/CalendarGeometry.h"
#include "browser/search/MFPCalendarWindow.h"

#include <QMouseEvent>
#include <QPointer>

namespace browser {

CalendarComboBox::CalendarComboBox(QWidget* parent)
    : QLineEdit(parent)
{
    setReadOnly(true);
    setDate(QDate::currentDate());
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

// The calendar's top edge meets the field's bottom edge.
void CalendarComboBox::openCalendar()
{
    if (!isEnabled())
        return;
    MFPCalendarWindow& calendar = MFPCalendarWindow::sahredCalendarWindow();
    // The window is shared by all fields, so while it is open its target must not be replaced.
    if (calendar.isVisible())
        return;
    // The shared window may outlive this field. The QPointer turns null when the field is
    // destroyed, and the callback then does nothing.
    calendar.setTarget([field = QPointer<CalendarComboBox>(this)](MFPCalendarWindow* window) {
        if (field)
            field->calendarDidClose(window);
    });
    calendar.openWithDate(m_currentDate, mapToGlobal(QPoint(0, height())));
}

void CalendarComboBox::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    openCalendar();
}

} // namespace browser
