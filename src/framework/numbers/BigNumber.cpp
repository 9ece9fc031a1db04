#include "framework/numbers/BigNumber.h"

#include <array>
#include <limits>

#include <fmt/format.h>

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/system/NumberFormat.h"
#include "platform/log/Log.h"

namespace Core {

namespace {

constexpr std::array<std::uint64_t, 20> PowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (auto& entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();

// The display text is built in place; every text it makes fits here.
class TextBuffer {
public:
    void Put(char c) { data[size++] = c; }
    void Put(std::string_view text) {
        for (const char c : text)
            Put(c);
    }
    // The digits of `value`, at least `minimum` of them; with `grouping`, "," between groups of
    // three.
    void PutDigits(std::uint64_t value, int minimum, bool grouping) {
        char digits[20];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (count < minimum)
            digits[count++] = '0';
        for (int i = count - 1; i >= 0; --i) {
            Put(digits[i]);
            if (grouping && i > 0 && i % 3 == 0) Put(',');
        }
    }
    std::string Text() const { return std::string(data, size); }

private:
    char data[64];
    std::size_t size = 0;
};

// The value as the float patterns "0.##" (2 decimals), "0.#" (1) and "N0" (0, grouped) show it,
// exactly as NumberFormat does: the float correctly rounded to seven significant digits (ties to
// even), then to the pattern's decimals half away from zero, trailing zeros dropped. False for a
// magnitude this does not cover (1e15 and above), which the caller formats the general way.
bool PutFixed(TextBuffer& out, float value, int decimals, bool grouping) {
    if (std::isnan(value)) {
        out.Put("NaN");
        return true;
    }
    if (std::isinf(value)) {
        out.Put(value < 0 ? "-Infinity" : "Infinity");
        return true;
    }
    const float magnitude = std::fabs(value);
    // Below 0.0001 even the seventh digit's carry cannot reach a shown decimal.
    if (magnitude < 1e-4f) {
        out.Put('0');
        return true;
    }
    if (magnitude >= 1e15f) return false;

    // magnitude = mantissa × 2^exponent exactly (a normal float here).
    const auto bits = std::bit_cast<std::uint32_t>(magnitude);
    const std::uint64_t mantissa = (bits & 0x7FFFFFu) | 0x800000u;
    const int exponent = static_cast<int>((bits >> 23) & 0xFFu) - 150;
    // The decimal exponent of the first digit, from the binary one (off by at most one).
    int decimal = ((exponent + 23) * 1233) >> 12;
    std::uint64_t digits = 0;  // seven significant digits
    for (;;) {
        const int shift = 6 - decimal;
        std::uint64_t numerator = mantissa;
        std::uint64_t denominator = 1;
        if (exponent >= 0)
            numerator <<= exponent;
        else
            denominator <<= -exponent;
        if (shift >= 0)
            numerator *= PowersOfTen[static_cast<std::size_t>(shift)];
        else
            denominator *= PowersOfTen[static_cast<std::size_t>(-shift)];
        const std::uint64_t whole = numerator / denominator;
        if (whole < 1000000) {
            --decimal;
            continue;
        }
        if (whole >= 10000000) {
            ++decimal;
            continue;
        }
        const std::uint64_t rest = numerator % denominator;
        const bool up = 2 * rest > denominator || (2 * rest == denominator && (whole & 1) != 0);
        digits = whole + (up ? 1 : 0);
        break;
    }
    // value ≈ digits × 10^(decimal - 6); keep `decimals` decimals, rounding half up.
    const int scale = decimal - 6 + decimals;
    std::uint64_t units = 0;
    if (scale >= 0) {
        units = digits * PowersOfTen[static_cast<std::size_t>(scale)];
    } else if (-scale < static_cast<int>(PowersOfTen.size())) {
        const std::uint64_t divisor = PowersOfTen[static_cast<std::size_t>(-scale)];
        units = (digits + divisor / 2) / divisor;
    }
    if (units != 0 && value < 0) out.Put('-');
    const std::uint64_t unit = PowersOfTen[static_cast<std::size_t>(decimals)];
    out.PutDigits(units / unit, 1, grouping);
    std::uint64_t fraction = units % unit;
    int places = decimals;
    while (places > 0 && fraction % 10 == 0) {
        fraction /= 10;
        --places;
    }
    if (places > 0) {
        out.Put('.');
        out.PutDigits(fraction, places, false);
    }
    return true;
}

void PutGrade(TextBuffer& out, std::int32_t grade) {
    static constexpr std::string_view Named[] = {"", "K", "M", "B", "T"};
    if (grade <= 0) return;
    if (grade < 5) {
        out.Put(Named[grade]);
    } else if (grade <= 30) {
        out.Put(BigNumber::GRADE_SYMBOLS[grade - 5]);
        out.Put(BigNumber::GRADE_SYMBOLS[grade - 5]);
    } else if (grade <= 706) {
        const int index = grade - 5;
        out.Put(BigNumber::GRADE_UPPER_SYMBOLS[index / 26 - 1]);
        out.Put(BigNumber::GRADE_SYMBOLS[index % 26]);
    } else {
        out.Put("ZZ");
    }
}

}  // namespace

std::int32_t BigNumber::AsInt() const {
    if (CompareTo(MaxInt) > 0) return 0;
    const double rounded = std::nearbyint(static_cast<double>(static_cast<float>(*this)));
    // A not-a-number amount has no integer; an unnormalised base just at 2^31 compares equal to
    // MaxInt but rounds past the int32 range, so the ends saturate instead of wrapping.
    if (std::isnan(rounded)) return 0;
    if (rounded >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (rounded <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(rounded);
}

std::int64_t BigNumber::AsLong() const {
    const float value = static_cast<float>(*this);
    if (!(value >= -9223372036854775808.0f && value < 9223372036854775808.0f)) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(value);
}

std::string BigNumber::ShortGrade(std::int32_t grade) {
    // A negative grade only comes from the raw constructor or a damaged save; it has no suffix.
    TextBuffer out;
    PutGrade(out, grade);
    return out.Text();
}

std::string BigNumber::Format(float value, std::string_view format) {
    return NumberFormat::Format(value, format);
}

std::string BigNumber::ToString() const {
    // "0.##" below 10, "0.#" below 100, else "N0"; formatted here directly (no pattern is
    // parsed) into one buffer that becomes the result.
    const float magnitude = std::fabs(base);
    const int decimals = magnitude < 10.0f ? 2 : (magnitude < 100.0f ? 1 : 0);
    const std::string_view pattern = decimals == 2 ? "0.##" : (decimals == 1 ? "0.#" : "N0");
    // Thousands below 10K read better in full: 1.5K shows as 1,500.
    const bool inFull = grade == 1 && magnitude < 10.0f;
    const float shown = inFull ? base * 1000.0f : base;
    TextBuffer out;
    if (!PutFixed(out, shown, inFull ? 0 : decimals, inFull || decimals == 0)) {
        std::string text = Format(shown, inFull ? std::string_view("N0") : pattern);
        if (!inFull) text += ShortGrade();
        return text;
    }
    if (!inFull) PutGrade(out, grade);
    return out.Text();
}

void BigNumber::SaveBinary(BinaryWriter& writer, const SerializationContext*) const {
    writer.WriteFloat(base);
    writer.WriteInt32(grade);
}

void BigNumber::LoadBinary(BinaryReader& reader, const SerializationContext*) {
    float loaded = reader.ReadFloat();
    const std::int32_t loadedGrade = reader.ReadInt32();
    if (!std::isfinite(loaded)) {
        Platform::Log::Error(fmt::format(
            "BigNumber: damaged data, the saved base {} at grade {} is not a finite number and "
            "reads as 1",
            loaded, loadedGrade));
        loaded = 1.0f;
    }
    *this = CorrectGrade(loaded, loadedGrade);
}

TypeAlias BigNumber::GetTypeAlias() {
    return TypeAlias::BigNumber;
}

}  // namespace Core
