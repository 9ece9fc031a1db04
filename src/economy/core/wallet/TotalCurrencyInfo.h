#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "economy/core/wallet/CurrencyCost.h"

namespace Project {

// One authored price entry with a whole amount.
struct CurrencyInfo {
    Currency type = Currency::Cash;
    std::int32_t amount = 0;
};

// An authored price list (research levels, card upgrades, chests).
struct TotalCurrencyInfo {
    std::vector<CurrencyInfo> currencies;

    // The entries in order, each added as BigNumber(float(amount)); entries of one currency add
    // up.
    CurrencyCost ToCost() const;

    // [{"type": currency number or name, "amount": int32}, ...]; faults are
    // std::invalid_argument naming the entry.
    static TotalCurrencyInfo FromJson(const nlohmann::json& json);
};

// One authored price entry with a large amount.
struct BigCurrencyInfo {
    Currency type = Currency::Cash;
    Core::BigNumber amount;
};

// An authored price list of large amounts (module construction, facility tiers).
struct TotalCurrencyInfo_BigNumber {
    std::vector<BigCurrencyInfo> currencies;

    CurrencyCost ToCost() const;

    // [{"type": currency, "amount": number or {"base", "grade"}}, ...].
    static TotalCurrencyInfo_BigNumber FromJson(const nlohmann::json& json);
};

// A currency from its JSON form: the member's number or name; anything else is a
// std::invalid_argument naming the field.
Currency CurrencyFromJson(const nlohmann::json& json, const std::string& field);

}  // namespace Project
