/*
 * Holds a duration as one signed 64-bit tick count and does checked arithmetic, conversion and
 * formatting on it. Whole-number input is range-checked in seconds or milliseconds before it is
 * multiplied up to ticks; floating-point input passes through a rounding step and a range check
 * before the cast back to an integer. Operators forward to the named methods, so both share the
 * same overflow checks. Values are immutable apart from assignment, and comparison and hashing
 * rest on the tick count alone.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Core {

// A signed duration in 100-nanosecond ticks, with the value behaviour of .NET's TimeSpan:
// components truncate toward zero, the From* factories round to whole milliseconds (half away
// from zero) and every result that leaves the 64-bit tick range raises std::overflow_error.
class TimeSpan {
public:
    // One tick is 100 ns, so a millisecond has 10000; the larger units build on this one, and the
    // range limits below are derived from them.
    static constexpr std::int64_t TicksPerMillisecond = 10000;
    static constexpr std::int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr std::int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr std::int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr std::int64_t TicksPerDay = TicksPerHour * 24;

    static const TimeSpan Zero;
    static const TimeSpan MaxValue;
    static const TimeSpan MinValue;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks(ticks) {}
    // Widening to 64 bits before multiplying keeps the sum exact for any int arguments. Components
    // may exceed their usual range or differ in sign: (1, -30, 0) is 3600 - 1800 = 1800 seconds,
    // half an hour.
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : ticks(FromWholeSeconds(std::int64_t{hours} * 3600 + std::int64_t{minutes} * 60 +
                                 seconds)) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds)
        : TimeSpan(days, hours, minutes, seconds, 0) {}
    // The sum is formed in milliseconds, which fits 64 bits even for the largest int day count;
    // the range check then comes before the step up to ticks.
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
        : ticks(FromWholeMilliseconds((std::int64_t{days} * 86400 + std::int64_t{hours} * 3600 +
                                       std::int64_t{minutes} * 60 + seconds) *
                                          1000 +
                                      milliseconds)) {}

    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    // The second argument is the number of milliseconds in one unit. Since the result is a whole
    // millisecond, finer input is lost: 0.0004 seconds becomes zero. Use FromTicks to keep single
    // ticks.
    static TimeSpan FromMilliseconds(double value) { return Interval(value, 1); }
    static TimeSpan FromSeconds(double value) { return Interval(value, 1000); }
    static TimeSpan FromMinutes(double value) { return Interval(value, 60 * 1000); }
    static TimeSpan FromHours(double value) { return Interval(value, 60 * 60 * 1000); }
    static TimeSpan FromDays(double value) { return Interval(value, 24 * 60 * 60 * 1000); }

    constexpr std::int64_t Ticks() const { return ticks; }

    // Components of the duration; each keeps the sign of the whole.
    constexpr int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    // Integer division and remainder both truncate toward zero, so -90 minutes gives Hours() -1
    // and Minutes() -30, which add up to the whole again.
    constexpr int Hours() const { return static_cast<int>((ticks / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((ticks / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((ticks / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const {
        return static_cast<int>((ticks / TicksPerMillisecond) % 1000);
    }

    // The totals multiply by a precomputed reciprocal, so they are subject to floating-point
    // rounding; compare Ticks() where exactness matters.
    constexpr double TotalDays() const { return static_cast<double>(ticks) * DaysPerTick; }
    constexpr double TotalHours() const { return static_cast<double>(ticks) * HoursPerTick; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks) * MinutesPerTick; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) * SecondsPerTick; }
    constexpr double TotalMilliseconds() const {
        const double value = static_cast<double>(ticks) * MillisecondsPerTick;
        // Clamps to the whole-millisecond limits that the factories check against. MaxValue is
        // about 922337203685477.58 ms and is returned as 922337203685477.
        if (value > MaxMilliseconds) return static_cast<double>(MaxMilliseconds);
        if (value < MinMilliseconds) return static_cast<double>(MinMilliseconds);
        return value;
    }

    constexpr TimeSpan Add(TimeSpan other) const {
        std::int64_t result = 0;
        // The builtin reports overflow instead of running into undefined signed arithmetic.
        if (__builtin_add_overflow(ticks, other.ticks, &result)) ThrowOverflow();
        return TimeSpan(result);
    }
    constexpr TimeSpan Subtract(TimeSpan other) const {
        std::int64_t result = 0;
        if (__builtin_sub_overflow(ticks, other.ticks, &result)) ThrowOverflow();
        return TimeSpan(result);
    }
    constexpr TimeSpan Negate() const {
        // The minimum has no positive counterpart in 64 bits, so Duration() throws for it as well.
        if (ticks == std::numeric_limits<std::int64_t>::min()) ThrowOverflow();
        return TimeSpan(-ticks);
    }
    // The absolute value.
    constexpr TimeSpan Duration() const { return ticks < 0 ? Negate() : *this; }

    // Scaling rounds the tick count to the nearest whole tick (ties to even, as Math.Round).
    TimeSpan Multiply(double factor) const {
        // NaN is rejected here as a bad argument; an infinite or too large product is left to the
        // range check in FromDoubleTicks. With 5 ticks and a factor of 0.5, 2.5 rounds to 2. Tick
        // counts beyond 2^53, about 28.5 years, may lose their lowest digits in the double.
        if (std::isnan(factor)) throw std::invalid_argument("factor");
        return FromDoubleTicks(std::nearbyint(static_cast<double>(ticks) * factor));
    }
    TimeSpan Divide(double divisor) const {
        if (std::isnan(divisor)) throw std::invalid_argument("divisor");
        // Dividing by zero gives an infinity, or NaN for a zero span, and both end as an overflow
        // error.
        return FromDoubleTicks(std::nearbyint(static_cast<double>(ticks) / divisor));
    }
    // The ratio of two spans, without a unit. It has no check of its own: at run time a zero
    // divisor yields an infinity or NaN, not an exception.
    constexpr double Divide(TimeSpan divisor) const {
        return static_cast<double>(ticks) / static_cast<double>(divisor.ticks);
    }

    constexpr int CompareTo(TimeSpan other) const {
        return ticks < other.ticks ? -1 : (ticks > other.ticks ? 1 : 0);
    }
    friend constexpr bool operator==(TimeSpan a, TimeSpan b) = default;
    friend constexpr auto operator<=>(TimeSpan a, TimeSpan b) = default;

    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return a.Add(b); }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return a.Subtract(b); }
    friend constexpr TimeSpan operator-(TimeSpan a) { return a.Negate(); }
    friend constexpr TimeSpan operator+(TimeSpan a) { return a; }
    friend TimeSpan operator*(TimeSpan a, double factor) { return a.Multiply(factor); }
    friend TimeSpan operator*(double factor, TimeSpan a) { return a.Multiply(factor); }
    friend TimeSpan operator/(TimeSpan a, double divisor) { return a.Divide(divisor); }
    friend constexpr double operator/(TimeSpan a, TimeSpan b) { return a.Divide(b); }
    // The sum is computed before the assignment, so the span keeps its old value if Add throws.
    constexpr TimeSpan& operator+=(TimeSpan other) { return *this = Add(other); }
    constexpr TimeSpan& operator-=(TimeSpan other) { return *this = Subtract(other); }

    // Text by a .NET time-span format: "c" (as ToString()), "g" ([-][d:]h:mm:ss[.FFFFFFF]),
    // "G" ([-]d:hh:mm:ss.fffffff) or a custom pattern of d, h, m, s, f and F fields with quoted or
    // backslash-escaped literals ("hh\\:mm\\:ss"). Custom patterns show no sign. A malformed
    // format raises std::invalid_argument, as .NET raises FormatException.
    std::string ToString(std::string_view format) const;

    // The constant format "[-][d.]hh:mm:ss[.fffffff]".
    std::string ToString() const {
        std::string text;
        if (ticks < 0) text += '-';
        // Work on the unsigned magnitude so the minimum value does not overflow.
        const std::uint64_t magnitude =
            ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
        const std::uint64_t days = magnitude / TicksPerDay;
        std::uint64_t rest = magnitude % TicksPerDay;
        if (days != 0) text += std::to_string(days) + '.';
        // Writes exactly two digits and needs a value below 100, which hours below 24 and the % 60
        // results satisfy.
        const auto two = [&text](std::uint64_t value) {
            text += static_cast<char>('0' + value / 10);
            text += static_cast<char>('0' + value % 10);
        };
        two(rest / TicksPerHour);
        text += ':';
        two(rest / TicksPerMinute % 60);
        text += ':';
        two(rest / TicksPerSecond % 60);
        rest %= TicksPerSecond;
        if (rest != 0) {
            std::string fraction = std::to_string(rest);
            text += '.';
            // The remainder is below 10^7, so it has at most 7 digits and the padding count cannot
            // go negative. For 0.05 seconds it is 500000, six digits, which becomes ".0500000".
            text.append(7 - fraction.size(), '0');
            text += fraction;
        }
        return text;
    }

private:
    static constexpr double MillisecondsPerTick = 1.0 / TicksPerMillisecond;
    static constexpr double SecondsPerTick = 1.0 / TicksPerSecond;
    static constexpr double MinutesPerTick = 1.0 / TicksPerMinute;
    static constexpr double HoursPerTick = 1.0 / TicksPerHour;
    static constexpr double DaysPerTick = 1.0 / TicksPerDay;
    // These limits are truncated toward zero, so a whole count inside them can be multiplied up to
    // ticks without overflow.
    static constexpr std::int64_t MaxMilliseconds =
        std::numeric_limits<std::int64_t>::max() / TicksPerMillisecond;
    static constexpr std::int64_t MinMilliseconds =
        std::numeric_limits<std::int64_t>::min() / TicksPerMillisecond;
    static constexpr std::int64_t MaxSeconds =
        std::numeric_limits<std::int64_t>::max() / TicksPerSecond;
    static constexpr std::int64_t MinSeconds =
        std::numeric_limits<std::int64_t>::min() / TicksPerSecond;

    // Not constexpr, so an out-of-range span in a constant expression fails to compile, while at
    // run time it throws.
    [[noreturn]] static void ThrowOverflow() { throw std::overflow_error("TimeSpan overflow"); }

    static constexpr std::int64_t FromWholeSeconds(std::int64_t seconds) {
        if (seconds > MaxSeconds || seconds < MinSeconds) ThrowOverflow();
        return seconds * TicksPerSecond;
    }
    static constexpr std::int64_t FromWholeMilliseconds(std::int64_t milliseconds) {
        if (milliseconds > MaxMilliseconds || milliseconds < MinMilliseconds) ThrowOverflow();
        return milliseconds * TicksPerMillisecond;
    }

    // value × scale milliseconds, rounded half away from zero to a whole millisecond.
    static TimeSpan Interval(double value, double scale) {
        if (std::isnan(value)) throw std::invalid_argument("value");
        // Adding half with the value's own sign lets the truncating cast below round away from
        // zero: 1.5 becomes 2.0 and then 2, -1.5 becomes -2.
        const double milliseconds = value * scale + (value >= 0 ? 0.5 : -0.5);
        // This must come before the cast, since converting an out-of-range double to an integer is
        // undefined. Infinities are caught here too.
        if (milliseconds > static_cast<double>(MaxMilliseconds) ||
            milliseconds < static_cast<double>(MinMilliseconds)) {
            ThrowOverflow();
        }
        return TimeSpan(static_cast<std::int64_t>(milliseconds) * TicksPerMillisecond);
    }

    static TimeSpan FromDoubleTicks(double value) {
        // 2^63 is the first double past the range; anything at or above it overflows.
        if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0)) {
            ThrowOverflow();
        }
        return TimeSpan(static_cast<std::int64_t>(value));
    }

    // The whole state of a span; a default-constructed one is zero.
    std::int64_t ticks = 0;
};

// Defined after the class because a constexpr object needs its type to be complete; inline lets
// the header be included in many source files.
inline constexpr TimeSpan TimeSpan::Zero{0};
inline constexpr TimeSpan TimeSpan::MaxValue{std::numeric_limits<std::int64_t>::max()};
inline constexpr TimeSpan TimeSpan::MinValue{std::numeric_limits<std::int64_t>::min()};

}  // namespace Core

// Lets spans serve as keys in unordered containers. It hashes just the ticks, the same value
// equality compares, so equal spans hash alike.
template <>
struct std::hash<Core::TimeSpan> {
    std::size_t operator()(Core::TimeSpan value) const noexcept {
        return std::hash<std::int64_t>{}(value.Ticks());
    }
};
