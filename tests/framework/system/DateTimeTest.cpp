/*
 * Checks a calendar type that holds a moment as 100-nanosecond ticks counted from 1 January of
 * year 1, plus a kind such as Utc or Local. The tests go from calendar fields to ticks and back,
 * then through arithmetic, comparison, Unix time and text. They share no state and can run in any
 * order. Equality looks at ticks alone, so a kind has to be asserted separately.
 */
#include "framework/system/DateTime.h"

#include <gtest/gtest.h>

namespace Core {
namespace {

// The same moment as calendar fields and as ticks, with the weekday and day number that follow
// from it. dayOfYear counts from 1, so a leap year ends on 366.
struct CalendarCase {
    int year, month, day, hour, minute, second;
    std::int64_t ticks;
    DayOfWeek dayOfWeek;
    int dayOfYear;
};

TEST(DateTimeTest, CalendarRoundTripsThroughTicks) {
    const CalendarCase cases[] = {
        {1, 1, 1, 0, 0, 0, 0, DayOfWeek::Monday, 1},
        {1970, 1, 1, 0, 0, 0, 621355968000000000, DayOfWeek::Thursday, 1},
        {2000, 2, 29, 12, 0, 0, 630874224000000000, DayOfWeek::Tuesday, 60},
        {2000, 12, 31, 0, 0, 0, 631138176000000000, DayOfWeek::Sunday, 366},
        {1900, 3, 1, 0, 0, 0, 599317056000000000, DayOfWeek::Thursday, 60},
        {2021, 10, 22, 7, 0, 0, 637704828000000000, DayOfWeek::Friday, 295},
        {2021, 10, 25, 7, 0, 0, 637707420000000000, DayOfWeek::Monday, 298},
        {9999, 12, 31, 23, 59, 59, 3155378975990000000, DayOfWeek::Friday, 365},
    };
    for (const auto& c : cases) {
        const DateTime date(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(date.Ticks(), c.ticks) << c.year << '-' << c.month << '-' << c.day;
        // Built from the literal ticks and not from date.Ticks(), so an error in the constructor
        // can't cancel a matching one in the getters.
        const DateTime back(c.ticks);
        EXPECT_EQ(back.Year(), c.year);
        EXPECT_EQ(back.Month(), c.month);
        EXPECT_EQ(back.Day(), c.day);
        EXPECT_EQ(back.Hour(), c.hour);
        EXPECT_EQ(back.Minute(), c.minute);
        EXPECT_EQ(back.Second(), c.second);
        EXPECT_EQ(back.DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(back.DayOfYear(), c.dayOfYear);
    }
    EXPECT_EQ(DateTime::MaxValue.Millisecond(), 999);
    EXPECT_EQ(DateTime::MaxValue.Ticks(), DateTime::MaxTicks);
}

// A century year is a leap year only when 400 divides it, so 29 February exists in 2000 but not in
// 1900. Fields one past their range, such as hour 24 or second 60, are refused instead of carried
// over.
TEST(DateTimeTest, RejectsInvalidFields) {
    EXPECT_THROW(DateTime(2021, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(1900, 2, 29), std::out_of_range);
    EXPECT_NO_THROW(DateTime(2000, 2, 29));
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2021, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2021, 4, 31), std::out_of_range);
    EXPECT_THROW(DateTime(2021, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2021, 1, 1, 0, 60, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2021, 1, 1, 0, 0, 60), std::out_of_range);
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
}

TEST(DateTimeTest, ArithmeticKeepsKindAndChecksRange) {
    const DateTime start(2021, 10, 22, 7, 0, 0, DateTimeKind::Utc);
    const DateTime end = start.AddDays(3);
    EXPECT_EQ(end, DateTime(2021, 10, 25, 7, 0, 0));
    EXPECT_EQ(end.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(end - start, TimeSpan(3, 0, 0, 0));
    // The four-argument TimeSpan starts with days and the three-argument one with hours, so the
    // spans here and on the next line are both seven hours.
    EXPECT_EQ(start - TimeSpan(0, 7, 0, 0), start.Date());
    EXPECT_EQ(start.TimeOfDay(), TimeSpan(7, 0, 0));
    // Fractions are rounded to whole milliseconds, halves away from zero: 0.4 ms adds nothing, 0.5
    // ms adds 1 ms and -0.5 ms takes off 1 ms, which is 10000 ticks.
    EXPECT_EQ(start.AddSeconds(0.0004), start);
    EXPECT_EQ(start.AddSeconds(0.0005).Millisecond(), 1);
    EXPECT_EQ(start.AddSeconds(-0.0005), start - TimeSpan::FromTicks(10000));
    EXPECT_EQ(start.AddHours(-31).Day(), 21);
    // The day is clamped to the length of the target month: 13 months back from 31 March 2020 is
    // February 2019, which ends on the 28th.
    EXPECT_EQ(DateTime(2020, 1, 31).AddMonths(1), DateTime(2020, 2, 29));
    EXPECT_EQ(DateTime(2020, 3, 31).AddMonths(-13), DateTime(2019, 2, 28));
    EXPECT_EQ(DateTime(2020, 2, 29).AddYears(-1), DateTime(2019, 2, 28));
    EXPECT_THROW(DateTime::MaxValue.AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue - TimeSpan(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue.AddDays(-0.5), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue.AddMonths(1), std::out_of_range);
    EXPECT_THROW(start.AddDays(1e10), std::out_of_range);
}

TEST(DateTimeTest, ComparisonIgnoresKind) {
    const DateTime local(2021, 1, 1, DateTimeKind::Local);
    const DateTime utc(2021, 1, 1, DateTimeKind::Utc);
    EXPECT_EQ(local, utc);
    EXPECT_LT(utc, utc.AddTicks(1));
    EXPECT_EQ(utc.CompareTo(utc.AddTicks(-1)), 1);
    EXPECT_EQ(DateTime::SpecifyKind(utc, DateTimeKind::Unspecified).Kind(),
              DateTimeKind::Unspecified);
}

TEST(DateTimeTest, UnixMillisecondsConvertBothWays) {
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(0), DateTime::UnixEpoch);
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(0).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(1634886000000), DateTime(2021, 10, 22, 7, 0, 0));
    EXPECT_EQ(DateTime(2021, 10, 22, 7, 0, 0).ToUnixTimeMilliseconds(), 1634886000000);
    // Sub-millisecond ticks truncate toward the earlier millisecond, also before 1970.
    EXPECT_EQ(DateTime(DateTime::UnixEpochTicks - 1).ToUnixTimeMilliseconds(), -1);
    // Both ends of the range convert, and one millisecond past either is refused instead of
    // wrapping.
    EXPECT_EQ(DateTime::MinValue.ToUnixTimeMilliseconds(), DateTime::MinUnixMilliseconds);
    EXPECT_EQ(DateTime::MaxValue.ToUnixTimeMilliseconds(), DateTime::MaxUnixMilliseconds);
    EXPECT_THROW(DateTime::FromUnixTimeMilliseconds(DateTime::MaxUnixMilliseconds + 1),
                 std::out_of_range);
    EXPECT_THROW(DateTime::FromUnixTimeMilliseconds(DateTime::MinUnixMilliseconds - 1),
                 std::out_of_range);
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(86400), DateTime(1970, 1, 2));
}

TEST(DateTimeTest, FormatsByInvariantPatterns) {
    const DateTime date(2021, 10, 22, 17, 5, 9, 120, DateTimeKind::Utc);
    // A single letter is a standard pattern, so a lone day number needs "%d". The literal "\\yyy"
    // reaches the formatter as \yyy: the backslash makes the first y plain text and the other two
    // print 21. Trailing zeros survive under f but not under F, so 120 ms shows as 120 or 12.
    const struct {
        const char* format;
        const char* text;
    } cases[] = {
        {"yyyy-MM-dd HH-mm-ss", "2021-10-22 17-05-09"},
        {"G", "10/22/2021 17:05:09"},
        {"", "10/22/2021 17:05:09"},
        {"d", "10/22/2021"},
        {"D", "Friday, 22 October 2021"},
        {"t", "17:05"},
        {"s", "2021-10-22T17:05:09"},
        {"o", "2021-10-22T17:05:09.1200000Z"},
        {"u", "2021-10-22 17:05:09Z"},
        {"R", "Fri, 22 Oct 2021 17:05:09 GMT"},
        {"M", "October 22"},
        {"y", "2021 October"},
        {"h:mm tt", "5:05 PM"},
        {"%d", "22"},
        {"d/M/yy", "22/10/21"},
        {"ss.fff", "09.120"},
        {"ss.FFFF", "09.12"},
        {"HH:mm:ss.FFF", "17:05:09.12"},
        {"'day' d 'of' MMM", "day 22 of Oct"},
        {"\\yyy", "y21"},
        {"\\\\yyyy", "\\2021"},
        {"yyyyy", "02021"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(date.ToString(c.format), c.text) << c.format;
    // With zero milliseconds F prints nothing, and the point before it goes too.
    EXPECT_EQ(DateTime(2021, 1, 1).ToString("HH:mm:ss.FFF"), "00:00:00");
    EXPECT_EQ(DateTime(2021, 1, 1).ToString("hh tt"), "12 AM");
    EXPECT_EQ(DateTime(5, 1, 1).ToString("yy yyy"), "05 005");
    EXPECT_THROW(date.ToString("Q"), std::invalid_argument);
    EXPECT_THROW(date.ToString("'open"), std::invalid_argument);
    EXPECT_THROW(date.ToString("ffffffff"), std::invalid_argument);
}

// Calling ToString without an argument gives the seven-digit round-trip form, unlike an empty
// format string, which acts as "G". The Z marks a Utc value.
TEST(DateTimeTest, FormatsRoundTripText) {
    EXPECT_EQ(DateTime(2021, 10, 22, 7, 5, 9, 120).ToString(), "2021-10-22T07:05:09.1200000");
    EXPECT_EQ(DateTime(1, 1, 1, DateTimeKind::Utc).ToString(), "0001-01-01T00:00:00.0000000Z");
}

}  // namespace
}  // namespace Core
