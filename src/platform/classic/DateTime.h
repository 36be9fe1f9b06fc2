#pragma once

#include <QDate>
#include <QDateTime>
#include <cstdint>

namespace platform {

// A calendar date and time of day as the picture records keep it: wall-clock
// local time, day of the week 1 (Sunday) to 7 (Saturday).
struct DateTimeRec {
    std::int16_t year = 1904;
    std::int16_t month = 1;
    std::int16_t day = 1;
    std::int16_t hour = 0;
    std::int16_t minute = 0;
    std::int16_t second = 0;
    std::int16_t dayOfWeek = 6; // 1 January 1904 was a Friday
    friend bool operator==(const DateTimeRec&, const DateTimeRec&) = default;
};

// Seconds since 1 January 1904 0:00 local wall-clock time, unsigned 32-bit:
// the form dates take in the picture records. Days count 86,400 seconds
// each, so that daylight-saving changes never move a date to another day.
// Dates before 1904 give 0; dates past the end of the range give its end.
std::uint32_t DateToSeconds(const DateTimeRec& date);
DateTimeRec SecondsToDate(std::uint32_t seconds);

std::uint32_t DateTimeToSeconds(const QDateTime& dateTime);
QDate SecondsToQDate(std::uint32_t seconds);
DateTimeRec DateTimeRecFromQDate(const QDate& date);
QDate QDateFromDateTimeRec(const DateTimeRec& date);

} // namespace platform
