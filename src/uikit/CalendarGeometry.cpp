/*
 * Pure calculations for the calendar: where cells lie, which day each one shows, how dates are
 * written and read, and where the window goes. CalendarDateOfCell is the base of the day logic;
 * the month offset and the selected cell are derived from it, so the three agree on which day a
 * cell holds. Drawing positions and hit testing likewise share CalendarCellOrigin.
 */
#include "uikit/CalendarGeometry.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace uikit {

namespace {

constexpr qreal kGridLeft = 8;
constexpr qreal kFirstRowY = 132;
// Two more than the cell size, which leaves a gap of 2 between rows. Rows go down from y 132, so
// column 2 of row 1 has its origin at x 56, y 106.
constexpr qreal kRowPitch = 26;

// 0 Sunday to 6 Saturday.
int weekdayFromSunday(const QDate& date)
{
    return date.dayOfWeek() % 7;
}

QDate firstOfMonth(const QDate& date)
{
    return QDate(date.year(), date.month(), 1);
}

constexpr int kPopupGap = 4;

// A date format that takes one or two digits for days and months.
QString lenientFormat(QString format)
{
    // The lookarounds match exactly two letters, so weekday or month names such as "dddd" and
    // "MMM" stay whole. "dd.MM.yy" becomes "d.M.yy".
    static const QRegularExpression twoDigitDay(QStringLiteral("(?<!d)dd(?!d)"));
    static const QRegularExpression twoDigitMonth(QStringLiteral("(?<!M)MM(?!M)"));
    format.replace(twoDigitDay, QStringLiteral("d"));
    format.replace(twoDigitMonth, QStringLiteral("M"));
    return format;
}

bool hasTwoDigitYear(const QString& format)
{
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
    return twoDigitYear.match(format).hasMatch();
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
            // Right and top edges are excluded, so a point on the border of two columns belongs to
            // the right-hand one alone.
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
    // Subtracting the weekday of the 1st puts a Sunday in cell (0, 0). March 2006 began on a
    // Wednesday (3), so that cell shows 26 February, and column 2 of row 1 is 7 + 2 - 3 = 6 days
    // after the 1st, 7 March.
    return first.addDays(7 * cell.row + cell.column - weekdayFromSunday(first));
}

int CalendarMonthOffsetOfCell(const QDate& displayed, CalendarCell cell)
{
    const QDate day = CalendarDateOfCell(displayed, cell);
    const QDate first = firstOfMonth(displayed);
    if (day < first)
        return -1;
    return day > first.addMonths(1).addDays(-1) ? 1 : 0;
}

CalendarCell CalendarSelectedCell(const QDate& displayed, const QDate& selected)
{
    if (!selected.isValid())
        return {};
    // Counts days from the grid's first cell, so days of the neighbouring months are found too. In
    // March 2006 the 5th has index 7, which gives column 0, row 1.
    const qint64 index = CalendarDateOfCell(displayed, {0, 0}).daysTo(selected);
    if (index < 0 || index >= kCalendarRows * kCalendarColumns)
        return {};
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
    if (exifFormat)
        return date.toString(QStringLiteral("yyyy/MM/dd"));
    return locale.toString(date, QLocale::ShortFormat);
}

} // namespace uikit

namespace uikit {

QDate CalendarDateFromString(const QString& text, const QLocale& locale, const QDate& today)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return {};
    const QString shortFormat = lenientFormat(locale.dateFormat(QLocale::ShortFormat));
    QString longYear = shortFormat;
    longYear.replace(QRegularExpression(QStringLiteral("(?<!y)yy(?!y)")), QStringLiteral("yyyy"));
    // Tried in order, and the first format that yields a valid date wins. The two fixed forms work
    // in any locale.
    const QStringList formats {shortFormat, longYear, QStringLiteral("yyyy/M/d"), QStringLiteral("yyyy-M-d")};
    for (const QString& format : formats) {
        QDate date = locale.toDate(typed, format);
        if (!date.isValid())
            continue;
        if (hasTwoDigitYear(format)) {
            // Qt reads "yy" as a year of the 1900s.
            const int yy = date.year() % 100;
            int year = today.year() - 80;
            // Finds the one year with these last two digits in the 100 years from 80 years back.
            // For a today in 2024 that span is 1944 to 2043, and "30" gives 1944 + 86 = 2030. The
            // second remainder is needed because the first can be negative in C++.
            year += ((yy - year) % 100 + 100) % 100;
            date = QDate(year, date.month(), date.day());
        }
        if (date.isValid())
            return date;
    }
    return {};
}

QString CalendarWeekdayName(int column, const QLocale& locale)
{
    // Qt counts weekdays from Monday 1 to Sunday 7, so only column 0 needs mapping.
    return locale.standaloneDayName(column == 0 ? 7 : column, QLocale::NarrowFormat);
}

QPoint CalendarPopupOrigin(const QRect& fieldOnScreen, const QSize& popup, const QRect& screen)
{
    // QRect::right() is the last pixel inside, hence the + 1. A field at 100 with width 120 puts
    // the window at 224.
    int x = fieldOnScreen.right() + 1 + kPopupGap;
    if (x + popup.width() > screen.right() + 1) {
        const int left = fieldOnScreen.left() - kPopupGap - popup.width();
        // When neither side has room, the window is set against the screen's right edge and may
        // cover the field.
        x = left >= screen.left() ? left : screen.right() + 1 - popup.width();
    }
    // The left limit is applied last, so a window wider than the screen keeps its left edge
    // visible; the same holds for the top.
    x = std::max(screen.left(), std::min(x, screen.right() + 1 - popup.width()));
    const int y = std::max(screen.top(), std::min(fieldOnScreen.top(), screen.bottom() + 1 - popup.height()));
    return {x, y};
}

} // namespace uikit
