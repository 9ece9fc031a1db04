/*
 * Holds the numbers of one facility tier and turns them into sums, costs and the stat rows that
 * screens list. FromJson fills a tier, and WithBound adds another tier's effect on top. GetCurrent
 * and Delta map a Stat to its field as a BigNumber, and both MeaningfulStatInfos overloads walk
 * ShownStats through them. A stat added to ShownStats therefore needs a case in both switches, or
 * building the rows throws; to be authored and summed as well, its field also belongs in FromJson
 * and WithBound.
 */
#include "facility/facilities/FacilityTier.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "economy/core/wallet/AmountJson.h"

namespace Project {

namespace {

// The order in which screens list a tier's stats.
constexpr std::array<Stat, 14> ShownStats = {Stat::Time,
                                             Stat::InstantIncome,
                                             Stat::DataPerMinute,
                                             Stat::DataCap,
                                             Stat::CashPerMinute,
                                             Stat::CashCap,
                                             Stat::ParaenergyMoneyMultiplier,
                                             Stat::ParaenergyProfit,
                                             Stat::Body,
                                             Stat::Damage,
                                             Stat::DamageBonus,
                                             Stat::MaxEggNumberFit,
                                             Stat::IncubatorTimer,
                                             Stat::MaxIncubatorTrophyNumber};

// An exact comparison: a negative value is not zero, so it still gets a row.
bool IsZero(const Core::BigNumber& value) {
    return value == Core::BigNumber::Zero;
}

}  // namespace

// One shared instance, built on the first call, so callers can hold a reference to a tier without
// values and need not own one.
const FacilityTier& FacilityTier::Empty() {
    static const FacilityTier empty;
    return empty;
}

// Reads the field behind a stat, converting plain numbers to BigNumber. A stat outside the listed
// cases throws, so callers can't mistake an unsupported stat for a zero value.
Core::BigNumber FacilityTier::GetCurrent(Stat stat) const {
    switch (stat) {
        case Stat::InstantIncome:
            return instantIncome;
        case Stat::Time:
            return Core::BigNumber(time);
        case Stat::Body:
            return Core::BigNumber(body);
        case Stat::Damage:
            return Core::BigNumber(damage);
        case Stat::DamageBonus:
            return Core::BigNumber(damageBonus);
        case Stat::ParaenergyMoneyMultiplier:
            return paraenergyMoneyMultiplier;
        // The field has a different name from the stat here, as it does for
        // MaxIncubatorTrophyNumber below; Delta must use the same pairs.
        case Stat::ParaenergyProfit:
            return Core::BigNumber(paraenergyCollectionSpeed);
        case Stat::DataPerMinute:
            return Core::BigNumber(dataPerMinute);
        case Stat::DataCap:
            return Core::BigNumber(dataCap);
        case Stat::CashPerMinute:
            return cashPerMinute;
        case Stat::CashCap:
            return cashCap;
        case Stat::MaxEggNumberFit:
            return Core::BigNumber(maxEggNumberFit);
        case Stat::IncubatorTimer:
            return Core::BigNumber(incubatorTimer);
        case Stat::MaxIncubatorTrophyNumber:
            return Core::BigNumber(maxTrophyNumber);
        default:
            throw std::out_of_range("stat");
    }
}

// The result is next minus this tier and keeps its sign: a time of 10 followed by 8 gives -2, so a
// negative delta can be an improvement.
Core::BigNumber FacilityTier::Delta(const FacilityTier& next, Stat stat) const {
    // Plain numbers subtract before the conversion, as their raw values differ.
    switch (stat) {
        case Stat::InstantIncome:
            return next.instantIncome - instantIncome;
        case Stat::Time:
            return Core::BigNumber(next.time - time);
        case Stat::Body:
            return Core::BigNumber(next.body - body);
        case Stat::Damage:
            return Core::BigNumber(next.damage - damage);
        case Stat::DamageBonus:
            return Core::BigNumber(next.damageBonus - damageBonus);
        case Stat::ParaenergyMoneyMultiplier:
            return next.paraenergyMoneyMultiplier - paraenergyMoneyMultiplier;
        case Stat::ParaenergyProfit:
            return Core::BigNumber(next.paraenergyCollectionSpeed - paraenergyCollectionSpeed);
        case Stat::DataPerMinute:
            return Core::BigNumber(next.dataPerMinute - dataPerMinute);
        case Stat::DataCap:
            return Core::BigNumber(next.dataCap - dataCap);
        case Stat::CashPerMinute:
            return next.cashPerMinute - cashPerMinute;
        case Stat::CashCap:
            return next.cashCap - cashCap;
        case Stat::MaxEggNumberFit:
            return Core::BigNumber(next.maxEggNumberFit - maxEggNumberFit);
        case Stat::IncubatorTimer:
            return Core::BigNumber(next.incubatorTimer - incubatorTimer);
        case Stat::MaxIncubatorTrophyNumber:
            return Core::BigNumber(next.maxTrophyNumber - maxTrophyNumber);
        default:
            throw std::out_of_range("stat");
    }
}

FacilityTier FacilityTier::WithBound(const FacilityTier& right) const {
    // Starting from a copy keeps this tier's facilityType and unlockCost; the bound effect
    // contributes numbers only.
    FacilityTier sum = *this;
    sum.instantIncome = instantIncome + right.instantIncome;
    sum.time = time + right.time;
    sum.body = body + right.body;
    sum.damage = damage + right.damage;
    sum.damageBonus = damageBonus + right.damageBonus;
    // Multipliers add up like the other values: 2 with a bound 1 gives 3, and a bound 0 changes
    // nothing.
    sum.paraenergyMoneyMultiplier = paraenergyMoneyMultiplier + right.paraenergyMoneyMultiplier;
    sum.paraenergyCollectionSpeed = paraenergyCollectionSpeed + right.paraenergyCollectionSpeed;
    sum.dataPerMinute = dataPerMinute + right.dataPerMinute;
    sum.dataCap = dataCap + right.dataCap;
    sum.cashPerMinute = cashPerMinute + right.cashPerMinute;
    sum.cashCap = cashCap + right.cashCap;
    sum.maxEggNumberFit = maxEggNumberFit + right.maxEggNumberFit;
    sum.incubatorTimer = incubatorTimer + right.incubatorTimer;
    sum.maxTrophyNumber = maxTrophyNumber + right.maxTrophyNumber;
    return sum;
}

void FacilityTier::Needs(std::vector<NeedInfo>& list) const {
    // The caller's list is reused, so entries of an earlier call have to go first; with body 0 it
    // stays empty.
    list.clear();
    // The sign is kept: body -20 becomes one entry of -20, while other stats don't become needs.
    if (body != 0) list.push_back({Stat::Body, static_cast<float>(body)});
}

void FacilityTier::Reset() {
    // Saved first, because the assignment below overwrites the whole tier, type included.
    const FacilityType type = facilityType;
    *this = FacilityTier{};
    facilityType = type;
    // Leaves a cost that is present but holds nothing, the same state FromJson gives a tier
    // without unlockCost.
    unlockCost = TotalCurrencyInfo_BigNumber{};
}

CurrencyCost FacilityTier::Cost() const {
    // An unset cost must not be dereferenced, so it counts as the empty cost.
    return unlockCost ? unlockCost->ToCost() : CurrencyCost::Empty();
}

// Rows for a tier shown without a next one to compare with. Stats at zero are left out, and the
// rows follow the order of ShownStats.
std::vector<StatInfo> FacilityTier::MeaningfulStatInfos(bool finalTier) const {
    std::vector<StatInfo> infos;
    for (Stat stat : ShownStats) {
        const Core::BigNumber current = GetCurrent(stat);
        // Before the final tier, income is shown as a gain from nothing: 50 gives the value 0 with
        // a delta of 50. On the final tier it falls through to the plain row with 50.
        if (stat == Stat::InstantIncome && !finalTier) {
            if (current > Core::BigNumber::Zero)
                infos.push_back(StatInfo::WithDelta(stat, Core::BigNumber::Zero, current));
            // Skips the general test below, which would add a second row for a positive income and
            // a row for a negative one.
            continue;
        }
        if (!IsZero(current)) infos.push_back(StatInfo::NoDelta(stat, current));
    }
    return infos;
}

// Rows for this tier compared with the next: time 10 to 8 gives 10 with delta -2, body 5 to 5
// gives a plain 5, and 0 to 0 gives no row.
std::vector<StatInfo> FacilityTier::MeaningfulStatInfos(const FacilityTier& nextTier) const {
    std::vector<StatInfo> infos;
    for (Stat stat : ShownStats) {
        const Core::BigNumber current = GetCurrent(stat);
        const Core::BigNumber delta = Delta(nextTier, stat);
        // Testing the delta first keeps stats that are zero now but start with the next tier:
        // damage 0 to 3 gives 0 with delta 3.
        if (!IsZero(delta))
            infos.push_back(StatInfo::WithDelta(stat, current, delta));
        else if (!IsZero(current))
            infos.push_back(StatInfo::NoDelta(stat, current));
    }
    return infos;
}

namespace {

std::int32_t TierInt(const nlohmann::json& json, const char* key, const std::string& path) {
    const auto it = json.find(key);
    if (it == json.end()) return 0;
    // The range is checked on the 64-bit value, since a narrowed one would have wrapped already. A
    // number written as 5.0 is a float to the JSON library and is refused.
    if (!it->is_number_integer() || it->get<std::int64_t>() < INT32_MIN ||
        it->get<std::int64_t>() > INT32_MAX)
        throw std::invalid_argument(path + key + ": expected a 32-bit whole number");
    return static_cast<std::int32_t>(it->get<std::int64_t>());
}

float TierFloat(const nlohmann::json& json, const char* key, const std::string& path) {
    const auto it = json.find(key);
    if (it == json.end()) return 0;
    // Whole numbers pass too. The finite test is needed for NaN, which compares false with 1e9 and
    // would slip past the limit. Negative values pass here, so a caller that needs a lower bound
    // checks it itself.
    if (!it->is_number() || !std::isfinite(it->get<double>()) || std::abs(it->get<double>()) > 1e9)
        throw std::invalid_argument(path + key + ": expected a number");
    return it->get<float>();
}

}  // namespace

// The type comes from the facility that owns the tier; a facilityType key inside the tier is
// refused as unknown.
FacilityTier FacilityTier::FromJson(const nlohmann::json& json, FacilityType type,
                                    const std::string& path) {
    static constexpr std::array Keys = {"unlockCost",
                                        "instantIncome",
                                        "time",
                                        "body",
                                        "damage",
                                        "damageBonus",
                                        "paraenergyMoneyMultiplier",
                                        "paraenergyCollectionSpeed",
                                        "dataPerMinute",
                                        "dataCap",
                                        "cashPerMinute",
                                        "cashCap",
                                        "maxEggNumberFit",
                                        "incubatorTimer",
                                        "maxTrophyNumber"};
    if (!json.is_object()) throw std::invalid_argument(path + ": expected an object");
    // Without this check a misspelt key would go unnoticed and its stat would silently be 0. A new
    // field must be added to Keys as well as read below.
    for (const auto& item : json.items())
        if (std::none_of(Keys.begin(), Keys.end(),
                         [&](const char* key) { return item.key() == key; }))
            throw std::invalid_argument(path + item.key() + ": unknown field");
    FacilityTier tier;
    tier.facilityType = type;
    // Set before the lookup, so a tier without the key has an empty amount rather than an unset
    // one, and Cost goes through ToCost.
    tier.unlockCost = TotalCurrencyInfo_BigNumber{};
    if (const auto it = json.find("unlockCost"); it != json.end()) {
        try {
            tier.unlockCost = TotalCurrencyInfo_BigNumber::FromJson(*it);
        } catch (const std::exception& error) {
            // Rethrown with the path in front, because the amount's parser isn't told which tier
            // it is reading.
            throw std::invalid_argument(path + "unlockCost: " + error.what());
        }
    }
    // These four are BigNumber fields, so they don't go through TierInt and its 32-bit limit.
    AmountJson::Read(json, "instantIncome", path, tier.instantIncome);
    AmountJson::Read(json, "paraenergyMoneyMultiplier", path, tier.paraenergyMoneyMultiplier);
    AmountJson::Read(json, "cashPerMinute", path, tier.cashPerMinute);
    AmountJson::Read(json, "cashCap", path, tier.cashCap);
    tier.time = TierFloat(json, "time", path);
    // Zero is accepted. The other plain numbers have no such lower bound, so a body of -20 is
    // valid input.
    if (tier.time < 0) throw std::invalid_argument(path + "time: seconds from 0");
    tier.body = TierInt(json, "body", path);
    tier.damage = TierInt(json, "damage", path);
    tier.damageBonus = TierInt(json, "damageBonus", path);
    tier.paraenergyCollectionSpeed = TierInt(json, "paraenergyCollectionSpeed", path);
    tier.dataPerMinute = TierInt(json, "dataPerMinute", path);
    tier.dataCap = TierInt(json, "dataCap", path);
    tier.maxEggNumberFit = TierInt(json, "maxEggNumberFit", path);
    tier.incubatorTimer = TierFloat(json, "incubatorTimer", path);
    tier.maxTrophyNumber = TierInt(json, "maxTrophyNumber", path);
    return tier;
}

}  // namespace Project
