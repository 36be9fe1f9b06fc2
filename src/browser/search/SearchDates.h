#pragma once

#include <QDate>
#include <ctime>

namespace browser {

// A day range covers its days completely, in local time: from the start of
// its first day to the last second before the day after its last day. The
// library compares whole seconds with both bounds inclusive.
std::time_t SearchRangeStart(const QDate& firstDay);
std::time_t SearchRangeEnd(const QDate& lastDay);

// A checked range is valid unless its first day is later than its last.
bool IsValidSearchRange(bool checked, const QDate& firstDay, const QDate& lastDay);

} // namespace browser
