/*
 * Formats integers and floating-point numbers as text from a standard format such as "N2" or a
 * custom pattern such as "#,##0.00". Each Format overload first turns its value into a Decimal, a
 * digit string with a scale, so later rounding works on decimal digits. FormatNumber then reads
 * the format and either fills a Layout for Render or lets General choose between plain and
 * scientific notation. Infinities and NaN are answered before any of this.
 */
#include "framework/system/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace Core {
namespace {

constexpr int FloatPrecision = 7;
constexpr int DoublePrecision = 15;

// A decimal number 0.d1d2d3... × 10^scale; digits carry no trailing zeros, zero has none.
struct Decimal {
    // 1250 is held as "125" with scale 4, and 0.05 as "5" with scale -1.
    std::string digits;
    int scale = 0;
    bool negative = false;

    // Places outside the stored digits read as zero on both sides, which lets Render ask for
    // trimmed zeros and for the zeros after the point in 0.05.
    char DigitAt(int index) const {
        return index >= 0 && index < static_cast<int>(digits.size()) ? digits[index] : '0';
    }
};

void TrimTrailingZeros(Decimal& number) {
    while (!number.digits.empty() && number.digits.back() == '0')
        number.digits.pop_back();
    // Gives zero a single form whatever it was rounded from.
    if (number.digits.empty()) number.scale = 0;
}

// The value correctly rounded to `precision` significant digits.
Decimal FromFloating(double value, int precision) {
    Decimal number;
    number.negative = std::signbit(value);
    if (value == 0) return number;
    char buffer[64];
    // Scientific form puts one digit before the point, so precision - 1 digits follow it. With at
    // most 17 digits requested the text fits the buffer easily.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, precision - 1);
    const std::string_view text(buffer, result.ptr - buffer);
    const auto e = text.find('e');
    for (const char c : text.substr(0, e)) {
        if (c != '.') number.digits += c;
    }
    // One is added because the digits here start after the point: 1250 prints with exponent 3 and
    // gets scale 4.
    number.scale = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
    TrimTrailingZeros(number);
    return number;
}

Decimal FromInteger(std::uint64_t magnitude, bool negative) {
    Decimal number;
    number.negative = negative;
    if (magnitude == 0) return number;
    number.digits = std::to_string(magnitude);
    // The scale is taken before trimming, while the string still has its full length: 1200 becomes
    // "12" with scale 4.
    number.scale = static_cast<int>(number.digits.size());
    TrimTrailingZeros(number);
    return number;
}

// Keeps the digits before `position` (counted from the first digit), rounding half away from
// zero on the next digit.
void Round(Decimal& number, int position) {
    auto& digits = number.digits;
    const int count = static_cast<int>(digits.size());
    // A negative position means that even the first digit lies beyond the one that decides
    // rounding, so the result is zero. Rounding 0.04 to a whole number gives position -1.
    if (position < 0) {
        digits.clear();
    } else if (position < count) {
        const bool up = digits[position] >= '5';
        digits.resize(position);
        if (up) {
            // Carrying into nines would make them zeros, which aren't stored, so they are dropped.
            // For 1.996 at two decimals "199" shrinks to "1" and becomes "2".
            int i = position;
            while (i > 0 && digits[i - 1] == '9')
                --i;
            digits.resize(i);
            if (i > 0) {
                ++digits[i - 1];
            } else {
                // Every kept digit was a nine, or none was kept, so the number gains a place: 9.99
                // at one decimal becomes "1" with scale 2, which is 10.
                digits.push_back('1');
                ++number.scale;
            }
        }
    }
    TrimTrailingZeros(number);
    // Keeps a small negative number that rounds to zero from printing as "-0".
    if (number.digits.empty()) number.negative = false;
}

struct Layout {
    bool grouping = false;
    int minIntegerDigits = 1;
    int minFractionDigits = 0;
    int maxFractionDigits = 0;
    // Both views point into the caller's format text, so a Layout must not outlive it.
    std::string_view prefix;
    std::string_view suffix;
};

std::string Render(Decimal number, const Layout& layout) {
    // The scale is the number of digits before the point, so this keeps exactly maxFractionDigits
    // after it. It has to run first because a carry can change the scale.
    Round(number, number.scale + layout.maxFractionDigits);
    std::string integer;
    for (int i = 0; i < number.scale; ++i)
        integer += number.DigitAt(i);
    // For values below 1 the loop above yields nothing; a minimum of 1 then gives "0.5" and a
    // minimum of 0 gives ".5".
    if (static_cast<int>(integer.size()) < layout.minIntegerDigits) {
        integer.insert(0, layout.minIntegerDigits - integer.size(), '0');
    }
    if (layout.grouping && integer.size() > 3) {
        std::string grouped;
        // The first group takes the digits left over from threes: 1234567 has lead 1 and becomes
        // 1,234,567. Padding is done by now, so added zeros are grouped as well.
        const std::size_t lead = integer.size() % 3 == 0 ? 3 : integer.size() % 3;
        grouped.append(integer, 0, lead);
        for (std::size_t i = lead; i < integer.size(); i += 3) {
            grouped += ',';
            grouped.append(integer, i, 3);
        }
        integer = std::move(grouped);
    }
    std::string fraction;
    for (int k = 0; k < layout.maxFractionDigits; ++k)
        fraction += number.DigitAt(number.scale + k);
    // Drops optional zeros but stops at the required count: with a minimum of 1 and a maximum of
    // 2, "50" becomes "5" and "00" becomes "0".
    while (static_cast<int>(fraction.size()) > layout.minFractionDigits && fraction.back() == '0') {
        fraction.pop_back();
    }
    std::string text;
    // The sign goes before the prefix, so -5 in the pattern "$0" prints as "-$5".
    if (number.negative) text += '-';
    text += layout.prefix;
    text += integer;
    if (!fraction.empty()) {
        text += '.';
        text += fraction;
    }
    text += layout.suffix;
    return text;
}

bool IsPlaceholder(char c) {
    return c == '0' || c == '#';
}

Layout ParseCustom(std::string_view format) {
    Layout layout;
    const auto first = format.find_first_of("0#.,");
    if (first == std::string_view::npos) {
        layout.prefix = format;
        layout.minIntegerDigits = 0;
        return layout;
    }
    // Everything between the first and last of these characters is the number's body. Other
    // characters caught inside it are skipped by the loops below and don't reach the output.
    auto last = format.find_last_of("0#.,");
    layout.prefix = format.substr(0, first);
    layout.suffix = format.substr(last + 1);
    const std::string_view body = format.substr(first, last - first + 1);
    const auto point = body.find('.');
    const std::string_view integer = body.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : body.substr(point + 1);

    int placeholders = 0;
    int firstZero = -1;
    bool commaBeforePlaceholder = false;
    for (const char c : integer) {
        if (c == ',') {
            // A comma turns grouping on once a placeholder stands on both sides of it, as in
            // "#,##0"; a leading or trailing one has no effect.
            commaBeforePlaceholder = placeholders > 0;
        } else if (IsPlaceholder(c)) {
            if (c == '0' && firstZero < 0) firstZero = placeholders;
            if (commaBeforePlaceholder) layout.grouping = true;
            ++placeholders;
        }
    }
    // Every place from the first '0' onward is required. "#,##0" has four placeholders with the
    // zero at index 3, giving 1, while "0##" gives 3.
    layout.minIntegerDigits = firstZero < 0 ? 0 : placeholders - firstZero;
    for (const char c : fraction) {
        if (!IsPlaceholder(c)) continue;
        ++layout.maxFractionDigits;
        // The last '0' sets the minimum, so "0.0#" needs one decimal and "0.#0" needs two.
        if (c == '0') layout.minFractionDigits = layout.maxFractionDigits;
    }
    return layout;
}

struct Standard {
    char letter = 0;
    int precision = -1;  // not given
};

// A letter with up to two digits is a standard format; anything else is a custom pattern.
bool ParseStandard(std::string_view format, Standard& standard) {
    if (format.empty()) {
        standard.letter = 'G';
        return true;
    }
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    for (std::size_t i = 1; i < format.size(); ++i) {
        // A non-digit after the letter makes the whole text a custom pattern, so this scan must
        // finish before the length check can throw.
        if (format[i] < '0' || format[i] > '9') return false;
    }
    if (format.size() > 3) throw std::invalid_argument("format");
    // Clearing this bit turns an ASCII lower-case letter into upper case, so "n2" works like "N2".
    standard.letter = static_cast<char>(c & ~0x20);
    if (format.size() > 1) standard.precision = std::atoi(std::string(format.substr(1)).c_str());
    return true;
}

std::string General(Decimal number, int precision) {
    Round(number, precision);
    // Leaves early because the scientific branch below reads the first digit, which zero doesn't
    // have.
    if (number.digits.empty()) return "0";
    const int exponent = number.scale - 1;
    std::string text = number.negative ? "-" : "";
    // With precision 15, 1e15 has exponent 15 and prints as "1E+15". 0.00001 has exponent -5 and
    // stays plain, while 0.000001 becomes "1E-06".
    if (exponent >= precision || exponent < -5) {
        text += number.digits[0];
        if (number.digits.size() > 1) {
            text += '.';
            text.append(number.digits, 1);
        }
        text += exponent < 0 ? "E-" : "E+";
        const std::string power = std::to_string(std::abs(exponent));
        if (power.size() < 2) text += '0';
        text += power;
        return text;
    }
    Layout layout;
    // Exactly as many decimals as there are digits beyond the point: "125" with scale 1 needs two,
    // with scale 4 none.
    layout.maxFractionDigits = std::max(0, static_cast<int>(number.digits.size()) - number.scale);
    // The sign is already in `text`, so Render gets a non-negative copy to avoid writing it twice.
    return text + Render(Decimal{number.digits, number.scale, false}, layout);
}

enum class Source { Float, Double, Integer };

std::string FormatNumber(const Decimal& number, Source source, int defaultPrecision,
                         std::string_view format) {
    Standard standard;
    if (!ParseStandard(format, standard)) return Render(number, ParseCustom(format));
    Layout layout;
    switch (standard.letter) {
        case 'N':
        case 'F':
            layout.grouping = standard.letter == 'N';
            // Equal limits keep trailing zeros, so 1.5 prints as "1.50" by default.
            layout.maxFractionDigits = layout.minFractionDigits =
                standard.precision < 0 ? 2 : standard.precision;
            return Render(number, layout);
        case 'D':
            if (source != Source::Integer) throw std::invalid_argument("format");
            // 42 with "D5" prints as "00042"; without a precision one digit is still required, so
            // zero prints as "0".
            layout.minIntegerDigits = std::max(1, standard.precision);
            return Render(number, layout);
        case 'G':
            // A plain "G" or "G0" prints every digit of an integer. With a smaller precision
            // General may switch notation: 1234 with "G2" gives "1.2E+03".
            if (source == Source::Integer && standard.precision <= 0) {
                return Render(number, layout);
            }
            return General(number, standard.precision <= 0 ? defaultPrecision : standard.precision);
        default:
            throw std::invalid_argument("format");
    }
}

// The format isn't looked at for these values, so even an unknown one raises no error.
std::string NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

// Standard "G" with an explicit precision generates that many digits; everything else the
// type's own precision.
int GenerationPrecision(std::string_view format, int typePrecision) {
    Standard standard;
    if (!format.empty() && ParseStandard(format, standard) && standard.letter == 'G' &&
        standard.precision > 0) {
        // Capped at 17 significant digits, which is enough to tell any two doubles apart.
        return std::min(standard.precision, 17);
    }
    // Other formats round a second time from these digits. The double nearest 1.005 lies slightly
    // below it, but at 15 digits it reads 1.005, so "F2" gives "1.01".
    return typePrecision;
}

}  // namespace

std::string NumberFormat::Format(double value, std::string_view format) {
    if (!std::isfinite(value)) return NonFinite(value);
    const int precision = GenerationPrecision(format, DoublePrecision);
    return FormatNumber(FromFloating(value, precision), Source::Double, DoublePrecision, format);
}

std::string NumberFormat::Format(float value, std::string_view format) {
    if (!std::isfinite(value)) return NonFinite(value);
    const int precision = GenerationPrecision(format, FloatPrecision);
    return FormatNumber(FromFloating(value, precision), Source::Float, FloatPrecision, format);
}

std::string NumberFormat::Format(std::int64_t value, std::string_view format) {
    // Negating in unsigned arithmetic also works for the smallest 64-bit value, whose magnitude
    // doesn't fit in a signed one.
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return FormatNumber(FromInteger(magnitude, value < 0), Source::Integer, 19, format);
}

std::string NumberFormat::Format(std::uint64_t value, std::string_view format) {
    return FormatNumber(FromInteger(value, false), Source::Integer, 20, format);
}

}  // namespace Core
