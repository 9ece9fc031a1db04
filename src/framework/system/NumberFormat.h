#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace Core {

// Number-to-text in the invariant culture ("." decimal separator, "," group separator), with the
// value behaviour of .NET's numeric format strings:
// - a float is first taken to 7 significant decimal digits and a double to 15 (integers exactly);
//   that decimal form is then rounded half away from zero to the digits the format shows, so
//   1.005f with "0.##" gives "1.01";
// - a value that rounds to zero is shown without a minus sign.
//
// Supported formats:
// - standard: "N" / "Nd" (grouped, d decimals, default 2), "F" / "Fd" (fixed, default 2),
//   "D" / "Dd" (integers only: at least d digits), "G" or "" (general: the significant digits,
//   scientific when the exponent is below -5 or not below the precision);
// - custom patterns of '0' (digit or zero), '#' (digit if any), '.' (decimal point) and ','
//   between integer placeholders (grouping), such as "0.##", "0.#", "#,##0.00" or "00"; any
//   other character before or after the placeholders is copied as it stands. Sections (';'),
//   percent, exponent and scaling commas are not supported and are copied or ignored.
// A malformed standard format (an unknown letter, precision above 99) raises
// std::invalid_argument, as .NET raises FormatException.
class NumberFormat {
public:
    static std::string Format(double value, std::string_view format);
    static std::string Format(float value, std::string_view format);
    static std::string Format(std::int64_t value, std::string_view format);
    static std::string Format(std::uint64_t value, std::string_view format);
    template <std::integral T>
    static std::string Format(T value, std::string_view format) {
        if constexpr (std::is_signed_v<T>) {
            return Format(static_cast<std::int64_t>(value), format);
        } else {
            return Format(static_cast<std::uint64_t>(value), format);
        }
    }

    // Shorthands of the formats the game shows amounts with.
    template <typename T>
    static std::string N0(T value) {
        return Format(value, "N0");
    }
    template <typename T>
    static std::string UpToTwoDecimals(T value) {
        return Format(value, "0.##");
    }
    template <typename T>
    static std::string UpToOneDecimal(T value) {
        return Format(value, "0.#");
    }
};

}  // namespace Core
