#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Core::FormatDigits {

// The number in decimal with leading zeros up to `digits`.
inline void AppendPadded(std::string& text, std::uint64_t value, int digits) {
    const std::string number = std::to_string(value);
    if (static_cast<int>(number.size()) < digits) text.append(digits - number.size(), '0');
    text += number;
}

// The first `count` (1 to 7) digits of a sub-second tick count, as the "f" and "F" format
// letters print them; `trim` drops trailing zeros ("F").
inline std::string Fraction(std::uint64_t fractionTicks, int count, bool trim) {
    if (count > 7) throw std::invalid_argument("format");
    for (int k = count; k < 7; ++k)
        fractionTicks /= 10;
    std::string digits;
    AppendPadded(digits, fractionTicks, count);
    if (trim)
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
    return digits;
}

}  // namespace Core::FormatDigits
