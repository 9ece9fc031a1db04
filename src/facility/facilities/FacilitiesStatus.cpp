/*
 * Collects a room's unclaimed income and moves the facility tiers and that income between memory,
 * the binary save and the JSON template. Income enters through AddCurrency and leaves through
 * TakeCurrencyReward, and both keep isEmpty in step before they signal. The binary form carries
 * tiers and income, the JSON form tiers only.
 */
#include "facility/facilities/FacilitiesStatus.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "framework/serialization/SerializationError.h"

namespace Project {

void FacilityCurrencyInfo::AddCurrency(Currency currency, const Core::BigNumber& amount) {
    // Returning here keeps isEmpty true when nothing was earned, and subscribers get no signal.
    if (amount == Core::BigNumber::Zero) return;
    currencies.Add(currency, amount);
    isEmpty.SetValue(false);
    onCurrenciesChanged.OnNext(Platform::Rx::Unit{});
}

void FacilityCurrencyInfo::TakeCurrencyReward() {
    // The grant has to come before the reset, which discards the amounts.
    currencies.Grant();
    currencies = CurrencyCost::Empty();
    isEmpty.SetValue(true);
    onCurrenciesChanged.OnNext(Platform::Rx::Unit{});
}

void FacilitiesStatus::SaveBinary(Core::BinaryWriter& writer,
                                  const Core::SerializationContext* context) const {
    writer.WriteInt32(static_cast<std::int32_t>(facilities.size()));
    for (const auto& info : facilities)
        writer.WriteInt32(info->tier);
    collectedCurrency->currencies.SaveBinary(writer, context);
}

void FacilitiesStatus::LoadBinary(Core::BinaryReader& reader,
                                  const Core::SerializationContext* context) {
    const std::int32_t count = reader.ReadInt32();
    // The slots and the bubble's nine amounts must all fit in what is left.
    reader.RequireItems(count, 4);
    // Three slots need 12 bytes, so at least 12 + BodySize must remain. Widening to 64 bits keeps
    // the product from overflowing on a large count.
    if (static_cast<std::uint64_t>(count) * 4 + CurrencyCost::BodySize > reader.Remaining())
        throw Core::EndOfStreamError();
    // Everything is read into locals first, so a throw halfway leaves the current slots and bubble
    // untouched.
    std::vector<std::unique_ptr<Info>> read;
    read.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        auto info = std::make_unique<Info>();
        info->tier = reader.ReadInt32();
        if (info->tier < 0) throw Core::SerializationError("Negative facility tier");
        read.push_back(std::move(info));
    }
    auto bubble = std::make_unique<FacilityCurrencyInfo>();
    bubble->currencies.LoadBinary(reader, context);
    bool empty = true;
    for ([[maybe_unused]] const CurrencyPair& pair : bubble->currencies.Currencies())
        empty = false;
    bubble->isEmpty.SetValue(empty);
    // Both the slots and the bubble are replaced as objects, so pointers taken to them before a
    // load must be fetched again.
    facilities = std::move(read);
    collectedCurrency = std::move(bubble);
    collectedCurrency->onCurrenciesChanged.OnNext(Platform::Rx::Unit{});
}

nlohmann::json FacilitiesStatus::ToJson() const {
    return {{"tiers", Tiers()}};
}

void FacilitiesStatus::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) throw std::invalid_argument("FacilitiesStatus: expected an object");
    for (const auto& item : json.items())
        if (item.key() != "tiers") throw std::invalid_argument(item.key() + ": unknown field");
    // Clearing comes after the key check: an unknown field leaves the old slots in place, a
    // missing "tiers" gives an empty list, and a bad entry throws with the entries before it
    // already added.
    facilities.clear();
    const auto it = json.find("tiers");
    if (it == json.end()) return;
    if (!it->is_array()) throw std::invalid_argument("tiers: expected a list");
    for (std::size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& tier = (*it)[i];
        if (!tier.is_number_integer() || tier.get<std::int64_t>() < 0 ||
            tier.get<std::int64_t>() > INT32_MAX)
            throw std::invalid_argument("tiers/" + std::to_string(i) + ": a tier from 0");
        facilities.push_back(std::make_unique<Info>(Info{tier.get<std::int32_t>()}));
    }
}

std::vector<std::int32_t> FacilitiesStatus::Tiers() const {
    std::vector<std::int32_t> tiers;
    for (const auto& info : facilities)
        tiers.push_back(info->tier);
    return tiers;
}

void FacilitiesStatus::Extend(std::size_t count, const std::vector<std::int32_t>& initialTiers) {
    // With two slots, count 4 and initial tiers {1, 0, 2}, slot 2 gets tier 2 and slot 3, past the
    // list, gets 0. Existing slots keep their tiers.
    while (facilities.size() < count) {
        const std::size_t slot = facilities.size();
        const std::int32_t tier = slot < initialTiers.size() ? initialTiers[slot] : 0;
        facilities.push_back(std::make_unique<Info>(Info{tier}));
    }
}

}  // namespace Project
