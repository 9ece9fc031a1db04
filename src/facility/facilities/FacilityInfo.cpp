/*
 * Builds facility descriptions from authored JSON and rejects input that doesn't fit.
 * FacilitiesSettings::FromJson walks the room's list and hands each entry to
 * FacilityInfo::FromJson, which in turn passes its facility type to the tiers. The path grows at
 * each level, so a fault deep inside is reported with a place such as facilities/2/tiers/0/.
 * Missing keys keep their defaults, while unknown keys and wrong types throw.
 */
#include "facility/facilities/FacilityInfo.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Project {

void FacilityInfo::AddTier() {
    if (tiers.empty()) {
        FacilityTier tier;
        tier.facilityType = facilityType;
        tier.unlockCost = TotalCurrencyInfo_BigNumber{};
        tiers.push_back(tier);
        return;
    }
    // The standard lets push_back take an element of the same vector, even when the call
    // reallocates.
    tiers.push_back(tiers.back());
}

void FacilityInfo::SetFacilityType(FacilityType type) {
    // Setting the same type again must not reach the loop, which would wipe the authored values of
    // the tiers.
    if (type == facilityType) return;
    facilityType = type;
    for (FacilityTier& tier : tiers) {
        tier.facilityType = type;
        tier.Reset();
    }
}

namespace {

FacilityType TypeFromJson(const nlohmann::json& json, const std::string& field) {
    // The order of the tests matters: the kind is checked before any get, and the 64-bit range
    // before narrowing, as 4294967297 would otherwise wrap to 1 and could pass for a defined type.
    if (!json.is_number_integer() || json.get<std::int64_t>() < INT32_MIN ||
        json.get<std::int64_t>() > INT32_MAX ||
        !FacilitiesExtensions::IsDefinedFacilityType(json.get<std::int32_t>()))
        throw std::invalid_argument(field + ": not a facility type");
    return static_cast<FacilityType>(json.get<std::int32_t>());
}

std::string Text(const nlohmann::json& json, const char* key, const std::string& path) {
    const auto it = json.find(key);
    // A missing key gives an empty text, but a key with a null value is not a string and throws.
    if (it == json.end()) return {};
    if (!it->is_string()) throw std::invalid_argument(path + key + ": expected a text");
    return it->get<std::string>();
}

bool Flag(const nlohmann::json& json, const char* key, const std::string& path) {
    const auto it = json.find(key);
    if (it == json.end()) return false;
    if (!it->is_boolean()) throw std::invalid_argument(path + key + ": expected true or false");
    return it->get<bool>();
}

}  // namespace

FacilityInfo FacilityInfo::FromJson(const nlohmann::json& json, const std::string& path) {
    static constexpr const char* Keys[] = {"picture",       "title",        "description",
                                           "facilityType",  "isAreaEffect", "isCombatEffect",
                                           "isBoundSource", "boundTargets", "tiers"};
    if (!json.is_object()) throw std::invalid_argument(path + ": expected an object");
    for (const auto& item : json.items())
        if (std::none_of(std::begin(Keys), std::end(Keys),
                         [&](const char* key) { return item.key() == key; }))
            throw std::invalid_argument(path + item.key() + ": unknown field");
    FacilityInfo info;
    info.picture = Text(json, "picture", path);
    info.title = Text(json, "title", path);
    info.description = Text(json, "description", path);
    // Has to come before the tiers, which receive this type; the order of the keys in the JSON
    // doesn't matter.
    if (const auto it = json.find("facilityType"); it != json.end())
        info.facilityType = TypeFromJson(*it, path + "facilityType");
    info.isAreaEffect = Flag(json, "isAreaEffect", path);
    info.isCombatEffect = Flag(json, "isCombatEffect", path);
    info.isBoundSource = Flag(json, "isBoundSource", path);
    if (const auto it = json.find("boundTargets"); it != json.end()) {
        if (!it->is_array()) throw std::invalid_argument(path + "boundTargets: expected a list");
        for (std::size_t i = 0; i < it->size(); ++i)
            info.boundTargets.push_back(
                TypeFromJson((*it)[i], fmt::format("{}boundTargets/{}", path, i)));
    }
    if (const auto it = json.find("tiers"); it != json.end()) {
        if (!it->is_array()) throw std::invalid_argument(path + "tiers: expected a list");
        for (std::size_t i = 0; i < it->size(); ++i)
            info.tiers.push_back(FacilityTier::FromJson((*it)[i], info.facilityType,
                                                        fmt::format("{}tiers/{}/", path, i)));
    }
    return info;
}

nlohmann::json FacilitiesSettings::ToJson() const {
    nlohmann::json list = nlohmann::json::array();
    // Writes the type and title alone, so tiers, effects and bound targets don't survive a round
    // trip through FromJson.
    for (const auto& info : facilities)
        list.push_back(
            {{"facilityType", static_cast<int>(info->facilityType)}, {"title", info->title}});
    return {{"facilities", list}};
}

void FacilitiesSettings::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) throw std::invalid_argument("FacilitiesSettings: expected an object");
    for (const auto& item : json.items())
        if (item.key() != "facilities") throw std::invalid_argument(item.key() + ": unknown field");
    // Cleared after the checks above, so a wrong root or an unknown key leaves the old list in
    // place; a missing list empties it.
    facilities.clear();
    const auto it = json.find("facilities");
    if (it == json.end()) return;
    if (!it->is_array()) throw std::invalid_argument("facilities: expected a list");
    for (std::size_t i = 0; i < it->size(); ++i)
        facilities.push_back(std::make_shared<const FacilityInfo>(
            FacilityInfo::FromJson((*it)[i], fmt::format("facilities/{}/", i))));
}

std::unique_ptr<Core::Component> FacilitiesSettings::CopyComponent() const {
    // The copy has its own list but shares the FacilityInfo objects, which are const.
    return std::make_unique<FacilitiesSettings>(*this);
}

}  // namespace Project
