/*
 * Turns an authored reward into a wallet credit. FromJson checks the fields and builds the value;
 * Grant later finds the wallet entry through CurrencyCost and adds the amount. Malformed data
 * throws while parsing, whereas an unreachable entry at granting time is only logged.
 */
#include "economy/core/wallet/ContractReward.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "economy/core/wallet/CurrencyCost.h"
#include "economy/core/wallet/TotalCurrencyInfo.h"
#include "platform/assets/JsonFields.h"
#include "platform/log/Log.h"

namespace Project {

void ContractReward::Grant() const {
    if (rewardType != RewardType::Currency) throw std::out_of_range("rewardType");
    CurrencyData* entry = CurrencyCost::GetCurrency(currency);
    if (entry == nullptr) {
        Platform::Log::Error(std::string("The wallet holds no entry for ") +
                             CurrencyName(currency) + ": the reward is not granted");
        return;
    }
    // A float holds whole numbers exactly up to 16777216; beyond that the amount may be rounded,
    // so 16777217 is added as 16777216.
    entry->Add(Core::BigNumber(static_cast<float>(amount)));
}

ContractReward ContractReward::FromJson(const nlohmann::json& json) {
    Platform::Engine::RequireJsonObject(json, {"rewardType", "currency", "amount"},
                                        "ContractReward");
    ContractReward reward;
    if (const auto type = json.find("rewardType"); type != json.end()) {
        // The integer test has to come first, because get would turn 0.5 into 0 and accept it.
        // Nothing is assigned afterwards: the one accepted value is already the default.
        if (!type->is_number_integer() || type->get<std::int64_t>() != 0)
            throw std::invalid_argument("rewardType is no reward type");
    }
    if (const auto currency = json.find("currency"); currency != json.end())
        reward.currency = CurrencyFromJson(*currency, "currency");
    if (const auto amount = json.find("amount"); amount != json.end()) {
        // The value is read as 64 bits and then compared, so that 2147483648 is refused; reading
        // it directly as 32 bits would narrow it silently.
        if (!amount->is_number_integer() || amount->get<std::int64_t>() < INT32_MIN ||
            amount->get<std::int64_t>() > INT32_MAX)
            throw std::invalid_argument("amount is not a 32-bit integer");
        reward.amount = amount->get<std::int32_t>();
    }
    return reward;
}

}  // namespace Project
