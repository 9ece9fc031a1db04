#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "economy/core/wallet/Currency.h"

namespace Project {

// The kinds of reward; a currency is the only one.
enum class RewardType : std::int32_t {
    Currency = 0,
};

// The authored reward of a quest or a contract.
struct ContractReward {
    RewardType rewardType = RewardType::Currency;
    Project::Currency currency = Project::Currency::Cash;
    std::int32_t amount = 0;

    // Adds BigNumber(float(amount)) to the currency's wallet entry. A reward type other than
    // Currency is a std::out_of_range("rewardType") and grants nothing; an entry that cannot be
    // reached is logged as an error.
    void Grant() const;

    // {"rewardType": 0, "currency": number or name, "amount": int32}.
    static ContractReward FromJson(const nlohmann::json& json);
};

}  // namespace Project
