/*
 * Turns a tick count into text by a format string. ToString picks the route: the constant form
 * goes to the header's overload, "g" and "G" are put together from fixed patterns after a sign,
 * and other formats go to a scanner that consumes one field or literal per round. The scanner gets
 * just the unsigned magnitude, so a minus sign has to be put in front by its caller.
 */
#include "framework/system/TimeSpan.h"

#include "framework/system/FormatDigits.h"

namespace Core {
namespace {

using FormatDigits::AppendPadded;

// Walks the pattern by runs of equal characters. For 90 minutes and "hh\:mm" the run "hh" yields 1
// at width 2, the backslash copies the colon, and "mm" yields 90 % 60 = 30.
std::string Custom(std::uint64_t magnitude, std::string_view format) {
    const std::uint64_t days = magnitude / TimeSpan::TicksPerDay;
    const std::uint64_t time = magnitude % TimeSpan::TicksPerDay;
    std::string text;
    for (std::size_t i = 0; i < format.size();) {
        char c = format[i];
        std::size_t length = 1;
        while (i + length < format.size() && format[i + length] == c)
            ++length;
        // The run is cut to length 1 here, so "%hh" is read as two separate h fields.
        if (c == '%') {
            if (i + 1 >= format.size() || format[i + 1] == '%') {
                throw std::invalid_argument("format");
            }
            c = format[++i];
            length = 1;
        }
        const int count = static_cast<int>(length);
        switch (c) {
            case 'd':
                // The largest magnitude, 2^63 ticks, is 10675199 days, which fills 8 digits.
                if (count > 8) throw std::invalid_argument("format");
                AppendPadded(text, days, count);
                break;
            case 'h':
            case 'm':
            case 's': {
                if (count > 2) throw std::invalid_argument("format");
                // Hours need no % 24 because time is already less than one day.
                const std::uint64_t value = c == 'h'   ? time / TimeSpan::TicksPerHour
                                            : c == 'm' ? time / TimeSpan::TicksPerMinute % 60
                                                       : time / TimeSpan::TicksPerSecond % 60;
                AppendPadded(text, value, count);
                break;
            }
            case 'f':
            case 'F': {
                text += FormatDigits::Fraction(time % TimeSpan::TicksPerSecond, count, c == 'F');
                break;
            }
            case '\'':
            case '"': {
                std::size_t end = i + 1;
                // Only the quote character that opened the literal closes it, so the other kind
                // can appear inside unescaped.
                while (end < format.size() && format[end] != c) {
                    if (format[end] == '\\' && ++end >= format.size()) {
                        throw std::invalid_argument("format");
                    }
                    text += format[end++];
                }
                if (end >= format.size()) throw std::invalid_argument("format");
                // Replaces the run length with the whole literal including both quotes, so an
                // empty pair is skipped without output.
                length = end - i + 1;
                break;
            }
            case '\\':
                if (i + 1 >= format.size()) throw std::invalid_argument("format");
                text += format[i + 1];
                length = 2;
                break;
            default:
                // Unlike dates, a time-span pattern takes no bare literals.
                throw std::invalid_argument("format");
        }
        i += length;
    }
    return text;
}

}  // namespace

std::string TimeSpan::ToString(std::string_view format) const {
    if (format.empty() || format == "c" || format == "t" || format == "T") return ToString();
    // Negating in unsigned arithmetic gives 2^63 for the minimum value, which has no signed
    // counterpart.
    const std::uint64_t magnitude =
        ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    if (format == "g" || format == "G") {
        std::string text = ticks < 0 ? "-" : "";
        const std::uint64_t days = magnitude / TicksPerDay;
        if (format == "G") {
            return text + Custom(magnitude, "d\\:hh\\:mm\\:ss\\.fffffff");
        }
        if (days != 0) text += std::to_string(days) + ':';
        text += Custom(magnitude, "%h\\:mm\\:ss");
        // The point is added together with the fraction, so a whole number of seconds does not end
        // in a bare point.
        if (magnitude % TicksPerSecond != 0) text += '.' + Custom(magnitude, "FFFFFFF");
        return text;
    }
    if (format.size() == 1 && format[0] != '%' && format[0] != '\\') {
        // Single letters other than the standard ones are errors, as in .NET; a lone field
        // letter needs "%".
        throw std::invalid_argument("format");
    }
    return Custom(magnitude, format);
}

}  // namespace Core
