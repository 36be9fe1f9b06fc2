/*
 * Converts calendar days to the inclusive second bounds of a search.
 */
#include "browser/search/SearchDates.h"

#include <QDateTime>

namespace browser {

std::time_t SearchRangeStart(const QDate& firstDay)
{
    return static_cast<std::time_t>(firstDay.startOfDay().toSecsSinceEpoch());
}

std::time_t SearchRangeEnd(const QDate& lastDay)
{
    // Stepping back from the next day's start stays right on days of 23 or 25 hours.
    return static_cast<std::time_t>(lastDay.addDays(1).startOfDay().toSecsSinceEpoch() - 1);
}

bool IsValidSearchRange(bool checked, const QDate& firstDay, const QDate& lastDay)
{
    return !checked || firstDay <= lastDay;
}

} // namespace browser
