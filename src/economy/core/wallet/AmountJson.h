#pragma once

#include <stdexcept>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "framework/numbers/BigNumberJson.h"

namespace Project::AmountJson {

// Reads the amount at json[key] when present (a number or {"base", "grade"}); answers whether it
// was there. A malformed amount is a std::invalid_argument naming the field.
inline bool Read(const nlohmann::json& json, const char* key, const std::string& path,
                 Core::BigNumber& amount) {
    const auto field = json.find(key);
    if (field == json.end()) return false;
    try {
        amount = field->get<Core::BigNumber>();
    } catch (const std::exception& error) {
        throw std::invalid_argument(path + key + ": " + error.what());
    }
    return true;
}

}  // namespace Project::AmountJson
