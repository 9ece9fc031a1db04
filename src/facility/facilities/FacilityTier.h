#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "economy/core/wallet/CurrencyCost.h"
#include "economy/core/wallet/TotalCurrencyInfo.h"
#include "facility/facilities/FacilityTypes.h"
#include "framework/numbers/BigNumber.h"

namespace Project {

// One stat of a tier as a screen shows it, with its rise to the next tier when it has one.
struct StatInfo {
    Stat stat = Stat::None;
    Core::BigNumber current;
    bool hasDelta = false;
    Core::BigNumber delta;

    static StatInfo WithDelta(Stat stat, Core::BigNumber current, Core::BigNumber delta) {
        return {stat, current, true, delta};
    }
    static StatInfo NoDelta(Stat stat, Core::BigNumber current) {
        return {stat, current, false, Core::BigNumber::Zero};
    }
    friend bool operator==(const StatInfo&, const StatInfo&) = default;
};

// A change to one of a staff member's needs.
struct NeedInfo {
    Stat stat = Stat::None;
    float delta = 0;
};

// One entry of a facility's authored tier list: what reaching it costs and the numbers it gives.
class FacilityTier {
public:
    FacilityType facilityType = FacilityType::None;
    // None only for the empty tier.
    std::optional<TotalCurrencyInfo_BigNumber> unlockCost;
    Core::BigNumber instantIncome;
    float time = 0;
    std::int32_t body = 0;
    std::int32_t damage = 0;
    std::int32_t damageBonus = 0;
    Core::BigNumber paraenergyMoneyMultiplier;
    std::int32_t paraenergyCollectionSpeed = 0;
    std::int32_t dataPerMinute = 0;
    std::int32_t dataCap = 0;
    Core::BigNumber cashPerMinute;
    Core::BigNumber cashCap;
    std::int32_t maxEggNumberFit = 0;
    float incubatorTimer = 0;
    std::int32_t maxTrophyNumber = 0;

    // Every number zero, no price list.
    static const FacilityTier& Empty();
    // The seconds an interaction at a tier of that time takes: below 0.2 s counts as 1 s.
    static float InteractionDuration(float time) { return time < 0.2f ? 1.0f : time; }

    // The stat's value; a stat the tier has no field for is a std::out_of_range("stat").
    Core::BigNumber GetCurrent(Stat stat) const;
    // nextTier's value minus this one's.
    Core::BigNumber Delta(const FacilityTier& nextTier, Stat stat) const;
    // Every number summed; the type and price stay the left tier's.
    FacilityTier WithBound(const FacilityTier& right) const;
    friend FacilityTier operator+(const FacilityTier& left, const FacilityTier& right) {
        return left.WithBound(right);
    }
    // The list holds the Body need when the tier changes it, else nothing.
    void Needs(std::vector<NeedInfo>& list) const;
    // An empty price list and every number zero; the type stays.
    void Reset();
    // The price of reaching the tier (empty without a price list).
    CurrencyCost Cost() const;

    // The stats worth showing for the tier alone; unless finalTier, the income shows as a rise
    // over zero.
    std::vector<StatInfo> MeaningfulStatInfos(bool finalTier) const;
    // The stats worth showing with their rise to nextTier.
    std::vector<StatInfo> MeaningfulStatInfos(const FacilityTier& nextTier) const;

    // {"unlockCost": [{"type", "amount"}], "instantIncome", "time", "body", ...}: every field
    // optional; a fault is a std::invalid_argument naming the field under `path`.
    static FacilityTier FromJson(const nlohmann::json& json, FacilityType type,
                                 const std::string& path);
};

}  // namespace Project
