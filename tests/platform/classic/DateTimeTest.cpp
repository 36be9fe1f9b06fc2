/*
 * Pins the conversion between dates and unsigned 32-bit seconds counted from the start of 1904,
 * both ways and at its limits.
 */
#include "platform/classic/DateTime.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(DateSeconds, RoundTripsAndLimits)
{
    struct Case {
        DateTimeRec date;
        std::uint32_t seconds;
    };
    // The last date member is the weekday with Sunday as 1. One day and one second make 86400 + 1.
    const Case cases[] = {
        {{1904, 1, 1, 0, 0, 0, 6}, 0}, {{1904, 1, 2, 0, 0, 1, 7}, 86401}, {{2001, 1, 1, 0, 0, 0, 2}, 3061152000u},
        {{2040, 2, 6, 6, 28, 15, 2}, 4294967295u}, // the last second
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateToSeconds(c.date), c.seconds);
        EXPECT_EQ(SecondsToDate(c.seconds), c.date);
    }
    // Dates outside the range stop at its ends instead of wrapping round.
    EXPECT_EQ(DateToSeconds({1850, 5, 5, 0, 0, 0, 1}), 0u);
    EXPECT_EQ(DateToSeconds({2100, 1, 1, 0, 0, 0, 1}), 4294967295u);
    EXPECT_EQ(DateTimeToSeconds(QDateTime()), 0u);
    EXPECT_EQ(SecondsToQDate(86400 * 31), QDate(1904, 2, 1));
}
