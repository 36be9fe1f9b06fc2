/*
 * Converts between dates, cells of a month grid and positions in the calendar view. Everything
 * rests on the cell at column 0, row 0, which holds the Sunday on or before the first of the
 * displayed month. CalendarSelectedCell is the inverse of CalendarDateOfCell.
 */
#include "browser/search/CalendarGeometry.h"

namespace browser {

namespace {

constexpr qreal kGridLeft = 8;
// Rows go down the page by subtracting the pitch: row 0 starts at y 132, row 1 at 106, row 5 at 2.
constexpr qreal kFirstRowY = 132;
constexpr qreal kRowPitch = 26;

// 0 Sunday to 6 Saturday.
int weekdayFromSunday(const QDate& date)
{
    // Qt counts Monday as 1 and Sunday as 7, so the remainder turns only Sunday into 0.
    return date.dayOfWeek() % 7;
}

QDate firstOfMonth(const QDate& date)
{
    return QDate(date.year(), date.month(), 1);
}

} // namespace

QPointF CalendarCellOrigin(CalendarCell cell)
{
    return {kGridLeft + kCalendarCellSize * cell.column, kFirstRowY - kRowPitch * cell.row};
}

QRectF CalendarRowBand(int row)
{
    return {0, kFirstRowY - kRowPitch * row, kCalendarViewWidth, kCalendarCellSize};
}

CalendarCell CalendarPointToCell(const QPointF& point)
{
    for (int row = 0; row < kCalendarRows; ++row) {
        for (int column = 0; column < kCalendarColumns; ++column) {
            const QPointF origin = CalendarCellOrigin({column, row});
            const QRectF square(origin, QSizeF(kCalendarCellSize, kCalendarCellSize));
            // Left and top edges belong to the square, right and bottom ones do not, so a point on
            // a shared edge hits one cell only.
            if (point.x() >= square.left() && point.x() < square.right() && point.y() >= square.top() &&
                point.y() < square.bottom())
                return {column, row};
        }
    }
    return {};
}

QDate CalendarDateOfCell(const QDate& displayed, CalendarCell cell)
{
    const QDate first = firstOfMonth(displayed);
    // For May 2024 the first is a Wednesday (3), so cell 0,0 is 28 April and column 3 of row 0 is
    // 1 May.
    return first.addDays(7 * cell.row + cell.column - weekdayFromSunday(first));
}

int CalendarMonthOffsetOfCell(const QDate& displayed, CalendarCell cell)
{
    const QDate day = CalendarDateOfCell(displayed, cell);
    const QDate first = firstOfMonth(displayed);
    if (day < first)
        return -1;
    // The last day of the month is the day before the next month's first, which copes with every
    // month length.
    return day > first.addMonths(1).addDays(-1) ? 1 : 0;
}

CalendarCell CalendarSelectedCell(const QDate& displayed, const QDate& selected)
{
    if (!selected.isValid())
        return {};
    const qint64 index = CalendarDateOfCell(displayed, {0, 0}).daysTo(selected);
    if (index < 0 || index >= kCalendarRows * kCalendarColumns)
        return {};
    // 15 May 2024 lies 17 days after 28 April, which in seven columns gives column 3, row 2.
    return {static_cast<int>(index % kCalendarColumns), static_cast<int>(index / kCalendarColumns)};
}

qreal CalendarDayTextX(int day, qreal cellX, qreal textWidth)
{
    if (day < 10)
        return cellX + kCalendarCellSize / 2;
    return cellX + (kCalendarCellSize - textWidth) / 2;
}

qreal CalendarWeekdayX(int column, qreal nameWidth)
{
    return kGridLeft + kCalendarCellSize * column + (kCalendarCellSize - nameWidth) / 2;
}

QString CalendarMonthTitle(const QDate& displayed, const QLocale& locale)
{
    return locale.standaloneMonthName(displayed.month()) + QLatin1Char(' ') + QString::number(displayed.year());
}

QString CalendarDateString(const QDate& date, bool exifFormat, const QLocale& locale)
{
    // The Exif form is fixed and ignores the locale.
    if (exifFormat)
        return date.toString(QStringLiteral("yyyy/MM/dd"));
    return locale.toString(date, QLocale::ShortFormat);
}

} // namespace browser
