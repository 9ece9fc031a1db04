/*
 * Turns a DateTime into text by walking a format pattern once from left to right. A one-letter
 * format is first swapped for the full pattern it stands for, so standard and custom formats share
 * one loop. Each pass picks what to append from the current character and its run length, then
 * moves on by the number of characters used. Padding and sub-second digits come from FormatDigits,
 * and the year, month and day come from one DatePart call made before the loop.
 */
#include "framework/system/DateTime.h"

#include <algorithm>
#include <array>

#include "framework/system/FormatDigits.h"

namespace Core {
namespace {

constexpr std::array<const char*, 7> DayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> MonthNames{"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};

// Upper and lower case share a pattern only where both are listed together, so 'd' and 'D' differ.
// 'U' prints the stored time exactly as 'F' does, without converting it.
std::string_view StandardPattern(char letter) {
    switch (letter) {
        case 'd':
            return "MM/dd/yyyy";
        case 'D':
            return "dddd, dd MMMM yyyy";
        case 'f':
            return "dddd, dd MMMM yyyy HH:mm";
        case 'F':
        case 'U':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g':
            return "MM/dd/yyyy HH:mm";
        case 'G':
            return "MM/dd/yyyy HH:mm:ss";
        case 'm':
        case 'M':
            return "MMMM dd";
        case 'o':
        case 'O':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'r':
        case 'R':
            return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't':
            return "HH:mm";
        case 'T':
            return "HH:mm:ss";
        case 'u':
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'y':
        case 'Y':
            return "yyyy MMMM";
        default:
            throw std::invalid_argument("format");
    }
}

void AppendPadded(std::string& text, std::int64_t value, int digits) {
    FormatDigits::AppendPadded(text, static_cast<std::uint64_t>(value), digits);
}

// `at` must lie inside the format. For "yyyy-MM" at 0 the scan stops at the dash and gives 4.
std::size_t RunLength(std::string_view format, std::size_t at) {
    std::size_t end = at + 1;
    while (end < format.size() && format[end] == format[at])
        ++end;
    return end - at;
}

// Appends a quoted literal starting at the quote; returns its length including both quotes.
std::size_t AppendQuoted(std::string& text, std::string_view format, std::size_t at) {
    const char quote = format[at];
    std::size_t i = at + 1;
    while (i < format.size() && format[i] != quote) {
        // A backslash takes the next character literally, so the closing quote itself can appear
        // inside the literal.
        if (format[i] == '\\') {
            if (++i >= format.size()) throw std::invalid_argument("format");
        }
        text += format[i++];
    }
    if (i >= format.size()) throw std::invalid_argument("format");
    return i - at + 1;
}

}  // namespace

std::string DateTime::ToString(std::string_view format) const {
    // This must come before the one-letter test, so that an empty format is expanded through "G"
    // as well.
    if (format.empty()) format = "G";
    if (format.size() == 1) format = StandardPattern(format[0]);
    const Parts parts = DatePart();
    std::string text;
    for (std::size_t i = 0; i < format.size();) {
        char c = format[i];
        std::size_t length = RunLength(format, i);
        if (c == '%') {
            // "%d" is the custom field d on its own.
            if (i + 1 >= format.size() || format[i + 1] == '%') {
                throw std::invalid_argument("format");
            }
            // Stepping onto the letter here lets the common advance at the end skip just that
            // letter. "%dd" therefore prints the day twice, each time as a single d.
            ++i;
            c = format[i];
            length = 1;
        }
        const int count = static_cast<int>(length);
        switch (c) {
            case 'y': {
                const int year = parts.year;
                // For 2005, "yy" gives "05" and "y" gives "5"; three or more letters print the
                // whole year padded to the run length.
                if (count <= 2) {
                    AppendPadded(text, year % 100, count);
                } else {
                    AppendPadded(text, year, count);
                }
                break;
            }
            case 'M':
                if (count <= 2) {
                    AppendPadded(text, parts.month, count);
                } else {
                    // Months count from 1 and the table from 0. A run of three gives "Jan", a
                    // longer one "January".
                    const std::string name = MonthNames[parts.month - 1];
                    text += count == 3 ? name.substr(0, 3) : name;
                }
                break;
            case 'd':
                if (count <= 2) {
                    AppendPadded(text, parts.day, count);
                } else {
                    // The table starts at Sunday because DayOfWeek() numbers Sunday as 0.
                    const std::string name = DayNames[static_cast<int>(DayOfWeek())];
                    text += count == 3 ? name.substr(0, 3) : name;
                }
                break;
            case 'H':
                AppendPadded(text, Hour(), std::min(count, 2));
                break;
            case 'h':
                // Hours 0 and 12 both print as 12, and 13 prints as 1.
                AppendPadded(text, Hour() % 12 == 0 ? 12 : Hour() % 12, std::min(count, 2));
                break;
            case 'm':
                AppendPadded(text, Minute(), std::min(count, 2));
                break;
            case 's':
                AppendPadded(text, Second(), std::min(count, 2));
                break;
            case 'f':
            case 'F': {
                // Half a second is 5000000 ticks: "fff" gives "500" and "FFF" gives "5". A run
                // longer than seven makes Fraction throw.
                const std::string digits = FormatDigits::Fraction(
                    static_cast<std::uint64_t>(ticks % TimeSpan::TicksPerSecond), count, c == 'F');
                // An empty optional fraction takes its decimal point with it.
                if (c == 'F' && digits.empty() && !text.empty() && text.back() == '.')
                    text.pop_back();
                text += digits;
                break;
            }
            case 't':
                text += Hour() < 12 ? (count == 1 ? "A" : "AM") : (count == 1 ? "P" : "PM");
                break;
            case 'g':
                text += "A.D.";
                break;
            case 'z':
                text += count == 1 ? "+0" : (count == 2 ? "+00" : "+00:00");
                break;
            case 'K':
                if (kind == DateTimeKind::Utc) text += 'Z';
                // Each K is handled by itself, so the run length is dropped.
                length = 1;
                break;
            case '\'':
            case '"':
                // The literal's own length replaces the run length, which would be wrong for
                // adjacent quotes: in "''''" the run is 4 but the first literal covers 2.
                length = AppendQuoted(text, format, i);
                break;
            case '\\':
                if (i + 1 >= format.size()) throw std::invalid_argument("format");
                text += format[i + 1];
                length = 2;
                break;
            default:
                // ':' and '/' are the invariant separators themselves; others are literal.
                text += c;
                // Repeated literals such as "--" take one pass per character; keeping the run
                // length would print just one of them.
                length = 1;
                break;
        }
        i += length;
    }
    return text;
}

}  // namespace Core
