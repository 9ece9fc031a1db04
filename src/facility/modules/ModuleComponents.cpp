/*
 * Turns a room's state, descriptive settings and building price into JSON and back, and the state
 * into saved bytes as well. The FromJson methods pass the object and their known keys to
 * RequireJsonObject, then overwrite just the fields present, so an absent key keeps the value the
 * component already had. Enums are written as numbers; room type and state can also be read by
 * name, through the two tables here. Values that fail the checks end in std::invalid_argument from
 * JSON and in SerializationError from binary.
 */
#include "facility/modules/ModuleComponents.h"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "economy/core/wallet/TotalCurrencyInfo.h"
#include "framework/numbers/BigNumberJson.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/SerializationError.h"
#include "platform/assets/JsonFields.h"

namespace Project {

namespace {

// Both IsDefinedModuleType and BasicModuleSettings::FromJson search this table, so a new
// ModuleType member needs a row here or its number and name are refused.
constexpr std::pair<const char*, ModuleType> ModuleTypeNames[] = {
    {"None", ModuleType::None},
    {"TechnicalRoom", ModuleType::TechnicalRoom},
    {"OBSOLETE_3", ModuleType::OBSOLETE_3},
    {"Canteen", ModuleType::Canteen},
    {"Laboratory", ModuleType::Laboratory},
    {"Obelisk", ModuleType::Obelisk},
    {"OBSOLETE_1", ModuleType::OBSOLETE_1},
    {"OBSOLETE_2", ModuleType::OBSOLETE_2},
    {"ContainmentRoom", ModuleType::ContainmentRoom},
    {"RecoveryChamber", ModuleType::RecoveryChamber},
    {"Reception", ModuleType::Reception},
    {"IncubatorRoom", ModuleType::IncubatorRoom},
    {"Corridor", ModuleType::Corridor},
    {"Generic", ModuleType::Generic},
};

// Used for JSON alone; LoadBinary asks IsDefinedModuleState instead, so a new state has to be
// known in both places.
constexpr std::pair<const char*, ModuleState> StateNames[] = {
    {"None", ModuleState::None},           {"NotAvailable", ModuleState::NotAvailable},
    {"Available", ModuleState::Available}, {"Constructing", ModuleState::Constructing},
    {"Built", ModuleState::Built},
};

// Callers pass the field's present value as the fallback, so a missing key changes nothing. A key
// that is there with a null or a number throws, and the message starts with the key.
std::string Text(const nlohmann::json& json, const char* key, const std::string& fallback) {
    const auto it = json.find(key);
    if (it == json.end()) return fallback;
    if (!it->is_string()) throw std::invalid_argument(std::string(key) + ": expected a text");
    return it->get<std::string>();
}

}  // namespace

bool IsDefinedModuleType(std::int32_t value) {
    for (const auto& [name, type] : ModuleTypeNames)
        if (static_cast<std::int32_t>(type) == value) return true;
    return false;
}

void ModuleStateComponent::SaveBinary(Core::BinaryWriter& writer,
                                      const Core::SerializationContext*) const {
    writer.WriteInt32(static_cast<std::int32_t>(moduleState.Value()));
}

void ModuleStateComponent::LoadBinary(Core::BinaryReader& reader,
                                      const Core::SerializationContext*) {
    const std::int32_t state = reader.ReadInt32();
    // Tested before the cast, so an unknown number never reaches the property and the old state
    // stays on failure.
    if (!IsDefinedModuleState(state)) throw Core::SerializationError("ModuleState out of range");
    moduleState.SetValue(static_cast<ModuleState>(state));
}

nlohmann::json ModuleStateComponent::ToJson() const {
    return {{"moduleState", static_cast<int>(moduleState.Value())}};
}

void ModuleStateComponent::FromJson(const nlohmann::json& json) {
    Platform::Engine::RequireJsonObject(json, {"moduleState"}, "ModuleStateComponent");
    const auto it = json.find("moduleState");
    if (it == json.end()) return;
    for (const auto& [name, state] : StateNames) {
        // Names match by exact spelling and case. Numbers are compared as 64-bit values:
        // 4294967297 would wrap to 1 in 32 bits, but here it stays itself and matches no row. A
        // float such as 1.0 isn't an integer to the library and is refused too.
        if ((it->is_string() && it->get<std::string>() == name) ||
            (it->is_number_integer() && it->get<std::int64_t>() == static_cast<int>(state))) {
            moduleState.SetValue(state);
            return;
        }
    }
    throw std::invalid_argument("moduleState: not a room state");
}

nlohmann::json BasicModuleSettings::ToJson() const {
    nlohmann::json stats = nlohmann::json::array();
    for (Stat stat : displayedStats)
        stats.push_back(static_cast<int>(stat));
    return {{"moduleType", static_cast<int>(moduleType)},
            {"moduleName", moduleName},
            {"moduleDescription", moduleDescription},
            {"modulePicture", modulePicture},
            {"displayedStats", stats}};
}

void BasicModuleSettings::FromJson(const nlohmann::json& json) {
    Platform::Engine::RequireJsonObject(
        json, {"moduleType", "moduleName", "moduleDescription", "modulePicture", "displayedStats"},
        "BasicModuleSettings");
    if (const auto it = json.find("moduleType"); it != json.end()) {
        bool found = false;
        for (const auto& [name, type] : ModuleTypeNames) {
            if ((it->is_string() && it->get<std::string>() == name) ||
                (it->is_number_integer() && it->get<std::int64_t>() == static_cast<int>(type))) {
                moduleType = type;
                found = true;
            }
        }
        if (!found) throw std::invalid_argument("moduleType: not a room type");
    }
    moduleName = Text(json, "moduleName", moduleName);
    moduleDescription = Text(json, "moduleDescription", moduleDescription);
    modulePicture = Text(json, "modulePicture", modulePicture);
    if (const auto it = json.find("displayedStats"); it != json.end()) {
        if (!it->is_array()) throw std::invalid_argument("displayedStats: expected a list");
        // The list replaces the old one as a whole; an empty array therefore leaves no stats to
        // show.
        displayedStats.clear();
        for (std::size_t i = 0; i < it->size(); ++i) {
            const nlohmann::json& stat = (*it)[i];
            // The range is tested on the 64-bit value first, since get<std::int32_t> would cut a
            // larger number down to one that may happen to be a stat. The message carries the
            // index, so a bad third entry reads displayedStats/2.
            if (!stat.is_number_integer() || stat.get<std::int64_t>() < INT32_MIN ||
                stat.get<std::int64_t>() > INT32_MAX ||
                !FacilitiesExtensions::IsDefinedStat(stat.get<std::int32_t>()))
                throw std::invalid_argument("displayedStats/" + std::to_string(i) + ": not a stat");
            displayedStats.push_back(static_cast<Stat>(stat.get<std::int32_t>()));
        }
    }
}

std::unique_ptr<Core::Component> BasicModuleSettings::CopyComponent() const {
    return std::make_unique<BasicModuleSettings>(*this);
}

nlohmann::json ConstructionSettings::ToJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const CurrencyPair& pair : cost.Currencies())
        list.push_back(
            nlohmann::json{{"type", static_cast<int>(pair.type)}, {"amount", pair.amount}});
    return {{"time", time},
            {"cost", list},
            {"energyConsumption", energyConsumption},
            {"speedUpPerMinuteCost", speedUpPerMinuteCost}};
}

void ConstructionSettings::FromJson(const nlohmann::json& json) {
    Platform::Engine::RequireJsonObject(
        json, {"cost", "time", "energyConsumption", "speedUpPerMinuteCost"},
        "ConstructionSettings");
    if (const auto it = json.find("energyConsumption"); it != json.end()) {
        if (!it->is_number_integer()) throw std::invalid_argument("energyConsumption: an int");
        energyConsumption = it->get<std::int32_t>();
    }
    if (const auto it = json.find("speedUpPerMinuteCost"); it != json.end()) {
        // Checked as a double before narrowing to float. Whole and fractional numbers both pass,
        // so 2 and 0.5 are fine, while -1 and 2000000 throw; both ends, 0 and 1e6, are allowed.
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0 ||
            it->get<double>() > 1e6)
            throw std::invalid_argument("speedUpPerMinuteCost: gems from 0");
        speedUpPerMinuteCost = it->get<float>();
    }
    if (const auto it = json.find("time"); it != json.end()) {
        // Same checks as for the speed-up price, with 1e9 as the highest value; 0 is accepted.
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0 ||
            it->get<double>() > 1e9)
            throw std::invalid_argument("time: seconds from 0");
        time = it->get<float>();
    }
    if (const auto it = json.find("cost"); it != json.end()) {
        // A std::exception from inside the price is rethrown as std::invalid_argument with "cost:
        // " in front, so the caller sees one exception type and the field concerned. `cost` is
        // assigned only once the whole price has been read.
        try {
            cost = TotalCurrencyInfo_BigNumber::FromJson(*it).ToCost();
        } catch (const std::exception& error) {
            throw std::invalid_argument(std::string("cost: ") + error.what());
        }
    }
}

std::unique_ptr<Core::Component> ConstructionSettings::CopyComponent() const {
    return std::make_unique<ConstructionSettings>(*this);
}

}  // namespace Project
