/*
 * Represents a point in time as a single tick count plus a kind label. The public constructors
 * that take values end in the tick constructor, which checks the range, so the other methods can
 * rely on ticks lying between MinTicks and MaxTicks. Calendar fields are not stored: DateToTicks
 * turns a date into ticks and DatePart works it back out on each request. Arithmetic builds a new
 * value from the changed ticks and throws when the result would leave the range.
 */
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "framework/system/TimeSpan.h"

namespace Core {

// The label affects text output in one way: Utc adds a "Z". Local and Unspecified print alike.
enum class DateTimeKind : int { Unspecified = 0, Utc = 1, Local = 2 };

// The numbers are relied on: DayOfWeek() casts a remainder of 0 to 6 straight to this type, so the
// order can't change alone.
enum class DayOfWeek : int {
    Sunday = 0,
    Monday = 1,
    Tuesday = 2,
    Wednesday = 3,
    Thursday = 4,
    Friday = 5,
    Saturday = 6
};

// An instant of the proleptic Gregorian calendar from 0001-01-01 00:00 to 9999-12-31
// 23:59:59.9999999, as 100-nanosecond ticks with .NET's DateTime value behaviour. The kind is a
// label only: it is kept through arithmetic but ignored by comparison, and no time-zone conversion
// exists here (the clock belongs to the engine). Leaving the calendar range raises
// std::out_of_range.
class DateTime {
public:
    static constexpr std::int64_t MinTicks = 0;
    // The last tick of the last day: 3652059 days of 864000000000 ticks, less one.
    static constexpr std::int64_t MaxTicks = 3155378975999999999;
    // Ticks of 1970-01-01 00:00:00.
    static constexpr std::int64_t UnixEpochTicks = 621355968000000000;
    // These two limits are MinTicks and MaxTicks measured from the Unix epoch in whole
    // milliseconds, so the conversions can test their input before multiplying.
    static constexpr std::int64_t MinUnixMilliseconds = -62135596800000;
    static constexpr std::int64_t MaxUnixMilliseconds = 253402300799999;

    // Declared here but defined below the class, because a constexpr member of the class's own
    // type needs the class to be complete.
    static const DateTime MinValue;
    static const DateTime MaxValue;
    static const DateTime UnixEpoch;

    constexpr DateTime() = default;
    constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks(ticks), kind(kind) {
        // In a constant expression a bad value fails to compile here instead of throwing at run
        // time.
        if (ticks < MinTicks || ticks > MaxTicks) throw std::out_of_range("ticks");
        CheckKind(kind);
    }
    constexpr DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified)
        : DateTime(DateToTicks(year, month, day), kind) {}
    // DateTimeKind is a scoped enum and doesn't mix with int, so a seventh argument selects either
    // this overload or the millisecond one without ambiguity.
    constexpr DateTime(int year, int month, int day, int hour, int minute, int second,
                       DateTimeKind kind = DateTimeKind::Unspecified)
        : DateTime(year, month, day, hour, minute, second, 0, kind) {}
    constexpr DateTime(int year, int month, int day, int hour, int minute, int second,
                       int millisecond, DateTimeKind kind = DateTimeKind::Unspecified)
        : DateTime(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, millisecond),
                   kind) {}

    constexpr std::int64_t Ticks() const { return ticks; }
    constexpr DateTimeKind Kind() const { return kind; }
    static constexpr DateTime SpecifyKind(DateTime value, DateTimeKind kind) {
        return DateTime(value.ticks, kind);
    }

    constexpr int Year() const { return DatePart().year; }
    constexpr int Month() const { return DatePart().month; }
    constexpr int Day() const { return DatePart().day; }
    constexpr int DayOfYear() const { return DatePart().dayOfYear; }
    // Tick 0 is a midnight and ticks are not negative, so plain division and remainder give the
    // time fields without needing the date.
    constexpr int Hour() const { return static_cast<int>(ticks / TimeSpan::TicksPerHour % 24); }
    constexpr int Minute() const { return static_cast<int>(ticks / TimeSpan::TicksPerMinute % 60); }
    constexpr int Second() const { return static_cast<int>(ticks / TimeSpan::TicksPerSecond % 60); }
    constexpr int Millisecond() const {
        return static_cast<int>(ticks / TimeSpan::TicksPerMillisecond % 1000);
    }
    // 0001-01-01 was a Monday.
    constexpr Core::DayOfWeek DayOfWeek() const {
        // Day 0 gives 1, Monday; day 6 gives 7 % 7 = 0, Sunday.
        return static_cast<Core::DayOfWeek>((ticks / TimeSpan::TicksPerDay + 1) % 7);
    }
    // Midnight of the same day, same kind.
    constexpr DateTime Date() const {
        return DateTime(ticks - ticks % TimeSpan::TicksPerDay, kind);
    }
    constexpr TimeSpan TimeOfDay() const { return TimeSpan(ticks % TimeSpan::TicksPerDay); }

    constexpr DateTime AddTicks(std::int64_t value) const {
        // The sum is tested by comparing against the room left on each side, because ticks + value
        // could itself overflow. With ticks in range neither bound can overflow.
        if (value > MaxTicks - ticks || value < -ticks) throw std::out_of_range("value");
        return DateTime(ticks + value, kind);
    }
    constexpr DateTime Add(TimeSpan value) const { return AddTicks(value.Ticks()); }
    constexpr DateTime Subtract(TimeSpan value) const {
        const std::int64_t delta = value.Ticks();
        // Tested directly rather than by calling AddTicks with -delta, since negating the smallest
        // 64-bit value overflows. The second test catches a negative delta that would pass
        // MaxTicks.
        if (delta > ticks || delta < ticks - MaxTicks) throw std::out_of_range("value");
        return DateTime(ticks - delta, kind);
    }
    // The result is negative when `other` is later. Both counts are in range, so the difference
    // fits in 64 bits.
    constexpr TimeSpan Subtract(DateTime other) const { return TimeSpan(ticks - other.ticks); }

    // Fractional amounts are rounded half away from zero to a whole millisecond first.
    DateTime AddMilliseconds(double value) const { return AddScaled(value, 1); }
    DateTime AddSeconds(double value) const { return AddScaled(value, 1000); }
    DateTime AddMinutes(double value) const { return AddScaled(value, 60 * 1000); }
    DateTime AddHours(double value) const { return AddScaled(value, 60 * 60 * 1000); }
    DateTime AddDays(double value) const { return AddScaled(value, 24 * 60 * 60 * 1000); }
    // Calendar months; the day is clamped to the last day of the resulting month.
    constexpr DateTime AddMonths(int months) const {
        // Twelve times 10000 years is enough to cross the whole calendar, and the limit keeps the
        // int arithmetic below from overflowing.
        if (months < -120000 || months > 120000) throw std::out_of_range("months");
        const Parts parts = DatePart();
        int year = parts.year;
        int month = parts.month;
        // Months counted from January of the current year, starting at 0, so that division by 12
        // splits it into year and month.
        const int index = month - 1 + months;
        if (index >= 0) {
            month = index % 12 + 1;
            year += index / 12;
        } else {
            // Integer division truncates toward zero, so negative indexes need their own formula.
            // January minus one month has index -1: month 12 + 0 = 12 and year + (-12 / 12), which
            // is December of the year before. Index -12 gives month 12 - 11 = 1, still in the year
            // before.
            month = 12 + (index + 1) % 12;
            year += (index - 11) / 12;
        }
        // This must precede DaysInMonth, which would otherwise throw for the year and name the
        // wrong argument.
        if (year < 1 || year > 9999) throw std::out_of_range("months");
        // January 31 plus one month becomes February 28, or 29 in a leap year.
        const int day = parts.day < DaysInMonth(year, month) ? parts.day : DaysInMonth(year, month);
        return DateTime(DateToTicks(year, month, day) + ticks % TimeSpan::TicksPerDay, kind);
    }
    constexpr DateTime AddYears(int years) const {
        // Bounding the years first keeps years * 12 within what AddMonths accepts. February 29
        // plus one year lands on February 28 through its clamping.
        if (years < -10000 || years > 10000) throw std::out_of_range("years");
        return AddMonths(years * 12);
    }

    static constexpr bool IsLeapYear(int year) {
        if (year < 1 || year > 9999) throw std::out_of_range("year");
        // 1900 is divisible by 100 but not by 400, so it is a common year; 2000 is a leap year.
        return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    }
    static constexpr int DaysInMonth(int year, int month) {
        if (month < 1 || month > 12) throw std::out_of_range("month");
        const auto& table = IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
        // Neighbouring running totals differ by the month's length: February of a leap year is 60
        // - 31 = 29.
        return table[month] - table[month - 1];
    }

    // Unix time counts the ticks as universal time whatever the kind says.
    static constexpr DateTime FromUnixTimeMilliseconds(std::int64_t milliseconds) {
        // The check comes before the multiplication below, which could overflow for arbitrary
        // input.
        if (milliseconds < MinUnixMilliseconds || milliseconds > MaxUnixMilliseconds) {
            throw std::out_of_range("milliseconds");
        }
        return DateTime(milliseconds * TimeSpan::TicksPerMillisecond + UnixEpochTicks,
                        DateTimeKind::Utc);
    }
    static constexpr DateTime FromUnixTimeSeconds(std::int64_t seconds) {
        if (seconds < MinUnixMilliseconds / 1000 || seconds > MaxUnixMilliseconds / 1000) {
            throw std::out_of_range("seconds");
        }
        return DateTime(seconds * TimeSpan::TicksPerSecond + UnixEpochTicks, DateTimeKind::Utc);
    }
    // Truncates to the millisecond (second) at or before the instant.
    constexpr std::int64_t ToUnixTimeMilliseconds() const {
        // The two counts are divided separately so that times before 1970 round down. One tick
        // before the epoch gives -1, whereas dividing the difference of -1 would truncate to 0.
        return ticks / TimeSpan::TicksPerMillisecond -
               UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    }
    constexpr std::int64_t ToUnixTimeSeconds() const {
        return ticks / TimeSpan::TicksPerSecond - UnixEpochTicks / TimeSpan::TicksPerSecond;
    }

    constexpr int CompareTo(DateTime other) const {
        return ticks < other.ticks ? -1 : (ticks > other.ticks ? 1 : 0);
    }
    // Two values with the same ticks are equal even when their kinds differ; the hash below
    // follows the same rule.
    friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks == b.ticks; }
    friend constexpr auto operator<=>(DateTime a, DateTime b) { return a.ticks <=> b.ticks; }

    friend constexpr DateTime operator+(DateTime a, TimeSpan b) { return a.Add(b); }
    friend constexpr DateTime operator-(DateTime a, TimeSpan b) { return a.Subtract(b); }
    friend constexpr TimeSpan operator-(DateTime a, DateTime b) { return a.Subtract(b); }
    // If Add throws, the assignment doesn't happen and the value stays as it was.
    constexpr DateTime& operator+=(TimeSpan value) { return *this = Add(value); }
    constexpr DateTime& operator-=(TimeSpan value) { return *this = Subtract(value); }

    // Text by a .NET date and time format in the invariant culture: a standard one-letter
    // format ("d", "D", "f", "F", "g", "G", "M", "O", "R", "s", "t", "T", "u", "U", "Y") or a
    // custom pattern ("yyyy-MM-dd HH-mm-ss"; quotes and backslash escape literals). There is no
    // time zone here: "z" offsets are always +00:00 and "K" writes "Z" for universal time only.
    // An unknown standard letter raises std::invalid_argument.
    std::string ToString(std::string_view format) const;

    // Round-trip text "yyyy-MM-ddTHH:mm:ss.fffffff", with "Z" for universal time.
    std::string ToString() const {
        const Parts parts = DatePart();
        std::string text;
        // Pads on the left with zeros; a number already long enough is written whole.
        const auto digits = [&text](std::int64_t value, int count) {
            std::string part = std::to_string(value);
            if (static_cast<int>(part.size()) < count) text.append(count - part.size(), '0');
            text += part;
        };
        digits(parts.year, 4);
        text += '-';
        digits(parts.month, 2);
        text += '-';
        digits(parts.day, 2);
        text += 'T';
        digits(Hour(), 2);
        text += ':';
        digits(Minute(), 2);
        text += ':';
        digits(Second(), 2);
        text += '.';
        // Seven places cover every tick in a second, so one millisecond, 10000 ticks, prints as
        // "0010000".
        digits(ticks % TimeSpan::TicksPerSecond, 7);
        if (kind == DateTimeKind::Utc) text += 'Z';
        return text;
    }

private:
    // Month, day and dayOfYear count from 1, as the calendar does.
    struct Parts {
        int year;
        int month;
        int day;
        int dayOfYear;
    };

    // Days of the year passed before each month, with the full year as a thirteenth entry. Entry
    // month - 1 is where a month starts and entry month is where the next one starts.
    static constexpr std::array<int, 13> DaysToMonth365{0,   31,  59,  90,  120, 151, 181,
                                                        212, 243, 273, 304, 334, 365};
    static constexpr std::array<int, 13> DaysToMonth366{0,   31,  60,  91,  121, 152, 182,
                                                        213, 244, 274, 305, 335, 366};
    static constexpr std::int64_t DaysPerYear = 365;
    // Each longer cycle applies one more leap rule: 1461 days, then 36524 because a century loses
    // a leap day, then 146097 because every fourth century keeps it.
    static constexpr std::int64_t DaysPer4Years = DaysPerYear * 4 + 1;
    static constexpr std::int64_t DaysPer100Years = DaysPer4Years * 25 - 1;
    static constexpr std::int64_t DaysPer400Years = DaysPer100Years * 4 + 1;
    static constexpr std::int64_t MaxMilliseconds = (MaxTicks + 1) / TimeSpan::TicksPerMillisecond;

    // Rejects numbers that were cast to the enum without matching one of its names.
    static constexpr void CheckKind(DateTimeKind kind) {
        if (kind != DateTimeKind::Unspecified && kind != DateTimeKind::Utc &&
            kind != DateTimeKind::Local) {
            throw std::out_of_range("kind");
        }
    }

    static constexpr std::int64_t DateToTicks(int year, int month, int day) {
        // Year and month are checked before the day, since the day's limit depends on both.
        if (year < 1 || year > 9999) throw std::out_of_range("year");
        if (month < 1 || month > 12) throw std::out_of_range("month");
        if (day < 1 || day > DaysInMonth(year, month)) throw std::out_of_range("day");
        const auto& table = IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
        const std::int64_t y = year - 1;
        // The days of all earlier years, including their leap days, plus the days before this date
        // in its own year. For 1970-01-01, y is 1969: 718685 + 492 - 19 + 4 = 719162 days, which
        // is UnixEpochTicks once multiplied by the ticks of a day.
        const std::int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + table[month - 1] + day - 1;
        return days * TimeSpan::TicksPerDay;
    }

    // Hour 24 and second 60 are refused, so the result stays below one day and can't push a valid
    // date past MaxTicks.
    static constexpr std::int64_t TimeToTicks(int hour, int minute, int second, int millisecond) {
        if (hour < 0 || hour > 23) throw std::out_of_range("hour");
        if (minute < 0 || minute > 59) throw std::out_of_range("minute");
        if (second < 0 || second > 59) throw std::out_of_range("second");
        if (millisecond < 0 || millisecond > 999) throw std::out_of_range("millisecond");
        return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
               second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
    }

    constexpr Parts DatePart() const {
        // The day number is peeled apart by 400, 100, 4 and 1 years, each step leaving the
        // remainder in n. Afterwards n is the day of the year counted from 0.
        std::int64_t n = ticks / TimeSpan::TicksPerDay;
        const std::int64_t y400 = n / DaysPer400Years;
        n -= y400 * DaysPer400Years;
        std::int64_t y100 = n / DaysPer100Years;
        // Four centuries make 146096 days, one short of the full cycle, so day 146096 divides to 4
        // and must stay in the fourth century.
        if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
        n -= y100 * DaysPer100Years;
        const std::int64_t y4 = n / DaysPer4Years;
        n -= y4 * DaysPer4Years;
        std::int64_t y1 = n / DaysPerYear;
        if (y1 == 4) y1 = 3;  // the last day of a leap year
        n -= y1 * DaysPerYear;
        // The fourth year of a group is a leap year unless it closes a century (y4 == 24) that is
        // not the last of its 400-year cycle. This makes 1900 common and 2000 leap.
        const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
        const auto& table = leap ? DaysToMonth366 : DaysToMonth365;
        // Dividing by 32 can't overshoot because no month is longer than 31 days; the loop then
        // moves forward. In a common year n = 59 starts at month 2, finds 59 >= 59 and moves to
        // March, day 1.
        int month = static_cast<int>(n >> 5) + 1;
        while (n >= table[month])
            ++month;
        return Parts{static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1), month,
                     static_cast<int>(n - table[month - 1] + 1), static_cast<int>(n + 1)};
    }

    DateTime AddScaled(double value, double scale) const {
        // The half is added in the direction of the sign and the later cast drops the fraction:
        // 1.5 ends as 2 and -1.5 as -2.
        const double scaled = value * scale + (value >= 0 ? 0.5 : -0.5);
        // Written as a negated range test so that NaN, for which every comparison is false, throws
        // too. It also keeps the cast and the multiplication below within 64 bits.
        if (!(scaled > -static_cast<double>(MaxMilliseconds) &&
              scaled < static_cast<double>(MaxMilliseconds))) {
            throw std::out_of_range("value");
        }
        return AddTicks(static_cast<std::int64_t>(scaled) * TimeSpan::TicksPerMillisecond);
    }

    // A default-constructed value therefore equals MinValue.
    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MinValue{DateTime::MinTicks};
inline constexpr DateTime DateTime::MaxValue{DateTime::MaxTicks};
inline constexpr DateTime DateTime::UnixEpoch{DateTime::UnixEpochTicks, DateTimeKind::Utc};

}  // namespace Core

template <>
struct std::hash<Core::DateTime> {
    // Leaves the kind out, because values that compare equal must have equal hashes.
    std::size_t operator()(Core::DateTime value) const noexcept {
        return std::hash<std::int64_t>{}(value.Ticks());
    }
};
