/*
 * Converts between calendar dates and unsigned 32-bit seconds counted from the start of 1904,
 * using Qt's day arithmetic. The count carries no time zone: DateTimeToSeconds changes to local
 * time first, and the other functions take the fields as they stand. An invalid date gives 0, the
 * same value as the epoch itself.
 */
#include "platform/classic/DateTime.h"

#include <limits>

namespace platform {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

QDate epoch()
{
    return QDate(1904, 1, 1);
}

std::uint32_t clampSeconds(std::int64_t seconds)
{
    // Dates before 1904 become 0, and those past the 32-bit limit, in February 2040, stay at the
    // largest value instead of wrapping round.
    if (seconds < 0)
        return 0;
    if (seconds > std::numeric_limits<std::uint32_t>::max())
        return std::numeric_limits<std::uint32_t>::max();
    return std::uint32_t(seconds);
}

std::uint32_t secondsOf(const QDate& date, const QTime& time)
{
    if (!date.isValid())
        return 0;
    // An invalid time counts as midnight, and milliseconds are dropped. One minute past midnight
    // on 2 January 1904 is 86400 + 60 = 86460.
    const std::int64_t seconds =
        epoch().daysTo(date) * kSecondsPerDay + (time.isValid() ? time.msecsSinceStartOfDay() / 1000 : 0);
    return clampSeconds(seconds);
}

} // namespace

std::uint32_t DateToSeconds(const DateTimeRec& date)
{
    return secondsOf(QDate(date.year, date.month, date.day), QTime(date.hour, date.minute, date.second));
}

DateTimeRec SecondsToDate(std::uint32_t seconds)
{
    const QDate day = epoch().addDays(std::int64_t(seconds) / kSecondsPerDay);
    const int rest = int(std::int64_t(seconds) % kSecondsPerDay);
    // This sets the time fields to zero, so they must be filled in afterwards. For 90061 seconds
    // the day is 2 January 1904 and the rest, 3661, gives 01:01:01.
    DateTimeRec date = DateTimeRecFromQDate(day);
    date.hour = std::int16_t(rest / 3600);
    date.minute = std::int16_t(rest / 60 % 60);
    date.second = std::int16_t(rest % 60);
    return date;
}

std::uint32_t DateTimeToSeconds(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return 0;
    const QDateTime local = dateTime.toLocalTime();
    return secondsOf(local.date(), local.time());
}

QDate SecondsToQDate(std::uint32_t seconds)
{
    return epoch().addDays(std::int64_t(seconds) / kSecondsPerDay);
}

DateTimeRec DateTimeRecFromQDate(const QDate& date)
{
    DateTimeRec record;
    record.year = std::int16_t(date.year());
    record.month = std::int16_t(date.month());
    record.day = std::int16_t(date.day());
    record.hour = record.minute = record.second = 0;
    // The record counts from Sunday as 1: Qt's 7 becomes 1, Monday 2 and Saturday 7.
    record.dayOfWeek = std::int16_t(date.dayOfWeek() % 7 + 1); // Qt: Monday 1 .. Sunday 7
    return record;
}

QDate QDateFromDateTimeRec(const DateTimeRec& date)
{
    return QDate(date.year, date.month, date.day);
}

} // namespace platform
