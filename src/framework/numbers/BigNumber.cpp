#include "framework/numbers/BigNumber.h"

#include <limits>

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/system/NumberFormat.h"

namespace Core {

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
    if (grade <= 0) return {};
    switch (grade) {
        case 1:
            return "K";
        case 2:
            return "M";
        case 3:
            return "B";
        case 4:
            return "T";
        default:
            break;
    }
    if (grade <= 30) return std::string(2, GRADE_SYMBOLS[grade - 5]);
    if (grade <= 706) {
        const int index = grade - 5;
        return {GRADE_UPPER_SYMBOLS[index / 26 - 1], GRADE_SYMBOLS[index % 26]};
    }
    return "ZZ";
}

std::string BigNumber::Format(float value, std::string_view format) {
    return NumberFormat::Format(value, format);
}

std::string BigNumber::ToString() const {
    const float magnitude = std::fabs(base);
    const std::string_view pattern =
        magnitude < 10.0f ? "0.##" : (magnitude < 100.0f ? "0.#" : "N0");
    if (grade == 0) return Format(base, pattern);
    // Thousands below 10K read better in full: 1.5K shows as 1,500.
    if (grade == 1 && magnitude < 10.0f) return Format(base * 1000.0f, "N0");
    return Format(base, pattern) + ShortGrade();
}

void BigNumber::SaveBinary(BinaryWriter& writer, const SerializationContext*) const {
    writer.WriteFloat(base);
    writer.WriteInt32(grade);
}

void BigNumber::LoadBinary(BinaryReader& reader, const SerializationContext*) {
    const float loaded = reader.ReadFloat();
    grade = reader.ReadInt32();
    base = std::isfinite(loaded) ? loaded : 1.0f;
}

}  // namespace Core
