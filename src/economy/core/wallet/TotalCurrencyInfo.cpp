/*
 * Parses authored price lists from JSON arrays and sums them into a CurrencyCost. Both list types
 * share ReadEntries, which checks the array and reads each entry's currency through
 * CurrencyFromJson, then hands the item to a callback that reads the amount in that list's own
 * form. Entries keep their order and duplicates; merging is left to ToCost.
 */
#include "economy/core/wallet/TotalCurrencyInfo.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "economy/core/wallet/AmountJson.h"
#include "platform/assets/JsonFields.h"

namespace Project {

Currency CurrencyFromJson(const nlohmann::json& json, const std::string& field) {
    if (json.is_string()) {
        for (Currency member : AllCurrencies)
            if (json.get<std::string>() == CurrencyName(member)) return member;
        throw std::invalid_argument(field + " names no currency: " + json.get<std::string>());
    }
    if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        // The range is tested on the 64-bit value before the cast, since narrowing to 32 bits
        // would turn 4294967296 into 0 and could make it look like a defined currency.
        if (value >= INT32_MIN && value <= INT32_MAX &&
            IsDefinedCurrency(static_cast<Currency>(value)))
            return static_cast<Currency>(value);
        throw std::invalid_argument(field + " is no currency: " + std::to_string(value));
    }
    throw std::invalid_argument(field + " is not a currency number or name");
}

namespace {

// Entry needs a type member and a default constructor; readAmount gets the item, a path prefix
// such as "currencies[2]." for its messages, and the entry to fill.
template <typename Entry, typename ReadAmount>
std::vector<Entry> ReadEntries(const nlohmann::json& json, ReadAmount readAmount) {
    if (!json.is_array()) throw std::invalid_argument("currencies is not an array");
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const std::string place = "currencies[" + std::to_string(i) + "]";
        const nlohmann::json& item = json[i];
        Platform::Engine::RequireJsonObject(item, {"type", "amount"}, place);
        // Subscripting a const json requires the key to exist, so a missing type has to be caught
        // before item["type"].
        if (!item.contains("type")) throw std::invalid_argument(place + ".type is missing");
        Entry entry;
        entry.type = CurrencyFromJson(item["type"], place + ".type");
        readAmount(item, place + ".", entry);
        entries.push_back(entry);
    }
    return entries;
}

}  // namespace

CurrencyCost TotalCurrencyInfo::ToCost() const {
    CurrencyCost cost;
    // A float holds whole numbers exactly up to 16,777,216; an amount of 16,777,217 enters the
    // cost as 16,777,216.
    for (const CurrencyInfo& info : currencies)
        cost.Add(info.type, Core::BigNumber(static_cast<float>(info.amount)));
    return cost;
}

TotalCurrencyInfo TotalCurrencyInfo::FromJson(const nlohmann::json& json) {
    TotalCurrencyInfo info;
    info.currencies = ReadEntries<CurrencyInfo>(
        json, [](const nlohmann::json& item, const std::string& path, CurrencyInfo& entry) {
            const auto amount = item.find("amount");
            // An absent amount is accepted and leaves the entry's 0.
            if (amount == item.end()) return;
            if (!amount->is_number_integer() || amount->get<std::int64_t>() < INT32_MIN ||
                amount->get<std::int64_t>() > INT32_MAX)
                throw std::invalid_argument(path + "amount is not a 32-bit integer");
            entry.amount = amount->get<std::int32_t>();
        });
    return info;
}

CurrencyCost TotalCurrencyInfo_BigNumber::ToCost() const {
    CurrencyCost cost;
    for (const BigCurrencyInfo& info : currencies)
        cost.Add(info.type, info.amount);
    return cost;
}

TotalCurrencyInfo_BigNumber TotalCurrencyInfo_BigNumber::FromJson(const nlohmann::json& json) {
    TotalCurrencyInfo_BigNumber info;
    info.currencies = ReadEntries<BigCurrencyInfo>(
        json, [](const nlohmann::json& item, const std::string& path, BigCurrencyInfo& entry) {
            // The result is ignored because the amount is optional here too; an absent one leaves
            // the default BigNumber.
            AmountJson::Read(item, "amount", path, entry.amount);
        });
    return info;
}

}  // namespace Project
