/*
 * Checks a signed duration counted in 100-nanosecond ticks: its factories, components, arithmetic
 * and text. Results that don't fit the tick range throw std::overflow_error, while NaN throws
 * std::invalid_argument. Two rounding rules are in play: factories round to whole milliseconds
 * with halves away from zero, and scaling rounds to whole ticks with halves to even.
 */
#include "framework/system/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Core {
namespace {

// Holds the factory as a plain function pointer, so one loop can run rows for different units.
struct FromCase {
    TimeSpan (*factory)(double);
    double value;
    std::int64_t ticks;
};

TEST(TimeSpanTest, FactoriesRoundToWholeMillisecondsHalfAwayFromZero) {
    // Traced for 1.23456 s: that is 1234.56 ms, which rounds to 1235 ms, or 12350000 ticks. A
    // billionth of a day is about 0.09 ms and so becomes zero.
    const FromCase cases[] = {
        {&TimeSpan::FromSeconds, 1.0, 10000000},     {&TimeSpan::FromSeconds, 0.0004, 0},
        {&TimeSpan::FromSeconds, 0.0005, 10000},     {&TimeSpan::FromSeconds, -0.0005, -10000},
        {&TimeSpan::FromSeconds, 1.23456, 12350000}, {&TimeSpan::FromMilliseconds, 2.5, 30000},
        {&TimeSpan::FromMilliseconds, -2.5, -30000}, {&TimeSpan::FromMilliseconds, 0.49, 0},
        {&TimeSpan::FromMinutes, 1.5, 900000000},    {&TimeSpan::FromHours, -0.25, -9000000000},
        {&TimeSpan::FromDays, 1.0, 864000000000},    {&TimeSpan::FromDays, 1e-9, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.factory(c.value).Ticks(), c.ticks) << c.value;
    }
}

TEST(TimeSpanTest, FactoriesRejectNaNAndOutOfRange) {
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::invalid_argument);
    EXPECT_THROW(TimeSpan::FromDays(1e8), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromMilliseconds(-1e300), std::overflow_error);
    // Infinity counts as too large, not as an invalid number, so its exception differs from the
    // one for NaN.
    EXPECT_THROW(TimeSpan::FromSeconds(std::numeric_limits<double>::infinity()),
                 std::overflow_error);
    EXPECT_THROW(TimeSpan(std::numeric_limits<int>::max(), 0, 0, 0, 0), std::overflow_error);
    EXPECT_NO_THROW(TimeSpan::FromDays(10675199.0));
}

TEST(TimeSpanTest, ComponentsTruncateTowardZeroAndKeepSign) {
    const TimeSpan span(1, 2, 3, 4, 5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    const TimeSpan negative = -span;
    EXPECT_EQ(negative.Days(), -1);
    EXPECT_EQ(negative.Hours(), -2);
    EXPECT_EQ(negative.Seconds(), -4);
    // Larger units are carried out of the hours: 90 hours are 3 days and 18 hours. The totals
    // below keep the fraction instead, so 36 hours are 1.5 days.
    EXPECT_EQ(TimeSpan(90, 0, 0).Days(), 3);
    EXPECT_EQ(TimeSpan(90, 0, 0).Hours(), 18);
    EXPECT_EQ(TimeSpan(0, 0, 90).Minutes(), 1);
    EXPECT_DOUBLE_EQ(TimeSpan::FromTicks(15000000).TotalSeconds(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan(36, 0, 0).TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromTicks(-5000).TotalMilliseconds(), -0.5);
    // Totals stay finite at the extremes; milliseconds are clamped to the representable range.
    EXPECT_DOUBLE_EQ(TimeSpan::MaxValue.TotalMilliseconds(), 922337203685477.0);
}

TEST(TimeSpanTest, ArithmeticOverflowThrows) {
    EXPECT_EQ((TimeSpan(0, 0, 1) + TimeSpan(0, 0, 2)).Ticks(), 30000000);
    EXPECT_EQ((TimeSpan(0, 0, 1) - TimeSpan(0, 0, 2)).Ticks(), -10000000);
    EXPECT_THROW(TimeSpan::MaxValue + TimeSpan(1), std::overflow_error);
    EXPECT_THROW(TimeSpan::MinValue - TimeSpan(1), std::overflow_error);
    // The smallest tick count has no positive counterpart in 64 bits, so both negation and
    // Duration must refuse it.
    EXPECT_THROW(-TimeSpan::MinValue, std::overflow_error);
    EXPECT_THROW(TimeSpan::MinValue.Duration(), std::overflow_error);
    EXPECT_EQ(TimeSpan(-5).Duration().Ticks(), 5);
    EXPECT_EQ((TimeSpan(10) * 0.25).Ticks(), 2);  // 2.5 rounds to even
    // 3.5 goes up to 4 because 4 is the even neighbour; 4.5 on the next line goes down to 4 for
    // the same reason.
    EXPECT_EQ((TimeSpan(10) * 0.35).Ticks(), 4);
    EXPECT_EQ((TimeSpan(9) / 2.0).Ticks(), 4);
    EXPECT_THROW(TimeSpan::MaxValue * 2.0, std::overflow_error);
    EXPECT_THROW(TimeSpan(1) / 0.0, std::overflow_error);
    EXPECT_THROW(TimeSpan(1) * std::nan(""), std::invalid_argument);
    EXPECT_DOUBLE_EQ(TimeSpan(3) / TimeSpan(2), 1.5);
}

TEST(TimeSpanTest, ComparesAndFormats) {
    EXPECT_LT(TimeSpan(-1), TimeSpan::Zero);
    EXPECT_EQ(TimeSpan(5).CompareTo(TimeSpan(4)), 1);
    EXPECT_EQ(TimeSpan(0, 0, 90).ToString(), "00:01:30");
    EXPECT_EQ(TimeSpan(1, 2, 3, 4, 5).ToString(), "1.02:03:04.0050000");
    EXPECT_EQ((-TimeSpan(0, 0, 1)).ToString(), "-00:00:01");
    // The text must come out although this value can't be negated.
    EXPECT_EQ(TimeSpan::MinValue.ToString(), "-10675199.02:48:05.4775808");
    const TimeSpan span(1, 2, 3, 4, 50);
    EXPECT_EQ(span.ToString("c"), "1.02:03:04.0500000");
    // The short form drops the hour's leading zero and the fraction's trailing ones; "G" below
    // keeps days and seven digits.
    EXPECT_EQ(span.ToString("g"), "1:2:03:04.05");
    EXPECT_EQ((-span).ToString("G"), "-1:02:03:04.0500000");
    EXPECT_EQ(TimeSpan(0, 5, 7).ToString("g"), "0:05:07");
    EXPECT_EQ(span.ToString("hh\\:mm\\:ss"), "02:03:04");
    // Custom patterns print no sign, so a negative span reads like its positive twin; a caller who
    // needs the minus must add it.
    EXPECT_EQ((-span).ToString("d\\.hh\\:mm\\:ss\\.ff"), "1.02:03:04.05");
    EXPECT_EQ(span.ToString("mm':'ss' 'FFF"), "03:04 05");
    EXPECT_EQ(TimeSpan(0, 0, 4).ToString("%s"), "4");
    // The escaped point is plain text, so it stays even when FFF prints nothing.
    EXPECT_EQ(TimeSpan(0, 0, 4).ToString("ss\\.FFF"), "04.");
    EXPECT_THROW(span.ToString("hh:mm"), std::invalid_argument);  // bare literal
    EXPECT_THROW(span.ToString("hhh"), std::invalid_argument);
    EXPECT_THROW(span.ToString("x"), std::invalid_argument);
}

}  // namespace
}  // namespace Core
