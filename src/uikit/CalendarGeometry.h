#pragma once

#include <QDate>
#include <QLocale>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>

namespace uikit {

// The month grid of the pop-up calendar in its own coordinates (y grows
// upward): six rows of seven 24-point cells, Sunday in column 0.
inline constexpr int kCalendarRows = 6;
inline constexpr int kCalendarColumns = 7;
inline constexpr qreal kCalendarCellSize = 24;
inline constexpr qreal kCalendarViewWidth = 184;
inline constexpr qreal kCalendarViewHeight = 192;
inline constexpr qreal kCalendarBandCorner = 5;
inline constexpr qreal kCalendarWeekdayY = 158;
inline constexpr qreal kCalendarTitleY = 174;

struct CalendarCell {
    int column = -1;
    int row = -1;
    bool isValid() const { return column >= 0 && row >= 0; }
    friend bool operator==(const CalendarCell&, const CalendarCell&) = default;
};

QPointF CalendarCellOrigin(CalendarCell cell);
QRectF CalendarRowBand(int row);
// The cell whose square holds `point`; an invalid cell for the gaps and outside.
CalendarCell CalendarPointToCell(const QPointF& point);

// The day shown in a cell of the month of `displayed`: the first row starts
// with the end of the month before, the last rows hold the month after.
QDate CalendarDateOfCell(const QDate& displayed, CalendarCell cell);
// -1 before the displayed month, 0 in it, 1 after it.
int CalendarMonthOffsetOfCell(const QDate& displayed, CalendarCell cell);
// Where `selected` stands in the grid of `displayed`; invalid when not shown.
CalendarCell CalendarSelectedCell(const QDate& displayed, const QDate& selected);

// Left edge of a day number: days 1 to 9 start in the middle of their cell
// (as the right digit of a centred pair), longer numbers are centred.
qreal CalendarDayTextX(int day, qreal cellX, qreal textWidth);
qreal CalendarWeekdayX(int column, qreal nameWidth);

QString CalendarMonthTitle(const QDate& displayed, const QLocale& locale = QLocale());
// A date as the date field shows it: the locale's short form, or "2006/03/05".
QString CalendarDateString(const QDate& date, bool exifFormat, const QLocale& locale = QLocale());
// A date typed into the field: the locale's short form (days and months with
// or without their leading zero, the year with two digits or four), the
// field's "2006/03/05" form or "2006-03-05". Two-digit years fall within
// the 80 years before and the 20 years after `today`. Invalid when the text
// is none of these.
QDate CalendarDateFromString(
    const QString& text, const QLocale& locale = QLocale(), const QDate& today = QDate::currentDate());

// The weekday name over column 0 (Sunday) to 6: the locale's narrowest form.
QString CalendarWeekdayName(int column, const QLocale& locale = QLocale());

// Where the pop-up calendar goes on the screen: beside the date field (right
// of it, else left of it), its top at the field's top, so that it covers
// neither the field nor the fields below; always inside the screen's
// available area.
QPoint CalendarPopupOrigin(const QRect& fieldOnScreen, const QSize& popup, const QRect& screen);

} // namespace uikit
