#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "framework/numbers/BigNumber.h"

namespace Core {

// JSON form of an amount, as authored data and inspection texts hold it: the object
// {"base": float, "grade": int} with the fields as stored (like the binary body), or, when
// reading, a plain number, which converts and normalises as a float does. A base beyond the
// float range, a grade outside int32, a non-numeric field or an unknown key is refused with an
// exception naming the field.
inline void to_json(nlohmann::json& json, const BigNumber& value) {
    json = nlohmann::json{{"base", value.Base()}, {"grade", value.GradeValue()}};
}

namespace detail {
inline float JsonFloat(const nlohmann::json& number) {
    const double wide = number.get<double>();
    if (!(std::fabs(wide) <= static_cast<double>(std::numeric_limits<float>::max()))) {
        throw std::out_of_range("base");
    }
    return static_cast<float>(wide);
}
}  // namespace detail

inline void from_json(const nlohmann::json& json, BigNumber& value) {
    if (json.is_number()) {
        value = BigNumber(detail::JsonFloat(json));
        return;
    }
    if (!json.is_object()) throw std::invalid_argument("BigNumber: a number or an object");
    for (const auto& [key, field] : json.items())
        if (key != "base" && key != "grade") throw std::invalid_argument("unknown field " + key);
    const auto base = json.find("base");
    if (base == json.end() || !base->is_number()) throw std::invalid_argument("base");
    std::int32_t grade = 0;
    if (const auto field = json.find("grade"); field != json.end()) {
        if (!field->is_number_integer()) throw std::invalid_argument("grade");
        const auto wide = field->get<std::int64_t>();
        if (field->is_number_unsigned() &&
            field->get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            throw std::out_of_range("grade");
        }
        if (wide < std::numeric_limits<std::int32_t>::min() ||
            wide > std::numeric_limits<std::int32_t>::max()) {
            throw std::out_of_range("grade");
        }
        grade = static_cast<std::int32_t>(wide);
    }
    value = BigNumber(detail::JsonFloat(*base), grade);
}

}  // namespace Core
