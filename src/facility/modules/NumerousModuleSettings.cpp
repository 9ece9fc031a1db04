/*
 * Reads room settings from JSON strictly and answers which construction and starting state a room
 * index gets. Both FromJson functions first refuse unknown keys, then read each field through
 * helpers that put the field's path into the std::invalid_argument they throw. Absent fields keep
 * their defaults, while a present field of the wrong kind is an error. The two index lookups work
 * on the parsed values alone and accept indices past the construction list.
 */
#include "facility/modules/NumerousModuleSettings.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "economy/core/wallet/TotalCurrencyInfo.h"
#include "framework/assets/AssetIds.h"
#include "platform/assets/JsonFields.h"

namespace Project {

namespace {

// Turns a misspelled key into an error; otherwise the field would count as absent and silently
// take its default. The path is joined to the key as it is, so a nested path has to end with its
// own separator, as "construction/0/" does.
void RequireKeys(const nlohmann::json& json, std::initializer_list<const char*> keys,
                 const std::string& path) {
    if (!json.is_object()) throw std::invalid_argument(path + ": expected an object");
    for (const auto& item : json.items()) {
        const std::string& key = item.key();
        if (std::none_of(keys.begin(), keys.end(), [&](const char* known) { return key == known; }))
            throw std::invalid_argument(path + key + ": unknown field");
    }
}

std::int32_t Int(const nlohmann::json& json, const char* key, std::int32_t fallback,
                 const std::string& path) {
    const auto it = json.find(key);
    if (it == json.end()) return fallback;
    // A number written with a fraction is refused too, even 2.0, because the parser keeps it as a
    // floating-point value.
    if (!it->is_number_integer()) throw std::invalid_argument(path + key + ": expected a number");
    // Reading 64 bits first lets the range check see the real value: 3000000000 is reported as out
    // of range instead of being cut down to 32 bits.
    const auto value = it->get<std::int64_t>();
    if (value < INT32_MIN || value > INT32_MAX)
        throw std::invalid_argument(path + key + ": out of range");
    return static_cast<std::int32_t>(value);
}

}  // namespace

// A string goes through the name lookup and anything else through Int, so an absent key gives 0
// and a boolean or null is refused as not a number. An empty name is an error rather than an id
// made from nothing.
std::int32_t ConfigId(const nlohmann::json& json, const char* key, const std::string& path) {
    const auto it = json.find(key);
    if (it != json.end() && it->is_string()) {
        if (it->get<std::string>().empty())
            throw std::invalid_argument(path + key + ": expected a blueprint name or id");
        return Core::AssetIds::FromName(it->get<std::string>());
    }
    return Int(json, key, 0, path);
}

ModuleInfo ModuleInfo::FromJson(const nlohmann::json& json, const std::string& path) {
    RequireKeys(json, {"config", "state"}, path);
    ModuleInfo info;
    info.config = ConfigId(json, "config", path);
    if (const auto it = json.find("state"); it != json.end()) {
        static constexpr std::pair<const char*, ModuleState> Names[] = {
            {"None", ModuleState::None},
            {"NotAvailable", ModuleState::NotAvailable},
            {"Available", ModuleState::Available},
            {"Constructing", ModuleState::Constructing},
            {"Built", ModuleState::Built}};
        bool found = false;
        // Names and numbers are both unique in the table, so at most one entry matches and the
        // loop needs no early exit. "Constructing" and 9 both give Constructing; 5 matches nothing
        // and is refused below. Without the key the state stays None.
        for (const auto& [name, state] : Names) {
            if ((it->is_string() && it->get<std::string>() == name) ||
                (it->is_number_integer() && it->get<std::int64_t>() == static_cast<int>(state))) {
                info.state = state;
                found = true;
            }
        }
        if (!found) throw std::invalid_argument(path + "state: not a room state");
    }
    return info;
}

ConstructionInfo NumerousModuleSettings::GetConstructionInfo(int index) const {
    // Has to come before the clamp: with an empty list last would be -1, and std::clamp requires
    // the lower bound not to exceed the upper one.
    if (construction.empty()) return {};
    const int last = static_cast<int>(construction.size()) - 1;
    // With three entries, index 7 uses entry 2 and index -1 uses entry 0, so a short list makes
    // its last entry serve the remaining rooms.
    return construction[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

// With builtAmount 2 in a successive series, rooms 0 and 1 start Built, room 2 Available and room
// 3 onwards NotAvailable. Without unlockSuccessively, room 3 onwards starts Available as well.
ModuleState NumerousModuleSettings::GetInitialState(int index) const {
    if (index < builtAmount) return ModuleState::Built;
    if (index == builtAmount) return ModuleState::Available;
    return unlockSuccessively ? ModuleState::NotAvailable : ModuleState::Available;
}

NumerousModuleSettings NumerousModuleSettings::FromJson(const nlohmann::json& json,
                                                        const std::string& path) {
    RequireKeys(json,
                {"moduleConfig", "amount", "builtAmount", "unlockSuccessively", "construction"},
                path);
    NumerousModuleSettings settings;
    settings.moduleConfig = ConfigId(json, "moduleConfig", path);
    settings.amount = Int(json, "amount", 0, path);
    settings.builtAmount = Int(json, "builtAmount", 0, path);
    // The rooms of a series are made from the settings: a count is bounded like the references
    // that hold them.
    if (settings.amount < 0 || settings.amount > 20)
        throw std::invalid_argument(path + "amount: from 0 to 20");
    // There is no upper check against amount: a larger builtAmount simply makes GetInitialState
    // return Built for all rooms of the series.
    if (settings.builtAmount < 0) throw std::invalid_argument(path + "builtAmount: not negative");
    if (const auto it = json.find("unlockSuccessively"); it != json.end()) {
        if (!it->is_boolean())
            throw std::invalid_argument(path + "unlockSuccessively: expected true or false");
        settings.unlockSuccessively = it->get<bool>();
    }
    if (const auto it = json.find("construction"); it != json.end()) {
        if (!it->is_array()) throw std::invalid_argument(path + "construction: expected a list");
        for (std::size_t i = 0; i < it->size(); ++i) {
            // The entry's index becomes part of the path, so a bad time in the third entry is
            // reported under "construction/2/time".
            const std::string at = path + "construction/" + std::to_string(i) + "/";
            const nlohmann::json& entry = (*it)[i];
            RequireKeys(entry, {"time", "cost"}, at);
            ConstructionInfo info;
            if (const auto time = entry.find("time"); time != entry.end()) {
                // The value is tested as a double before it is narrowed to float. The finite test
                // is separate because NaN would pass both comparisons.
                if (!time->is_number() || !std::isfinite(time->get<double>()) ||
                    time->get<double>() < 0 || time->get<double>() > 1e9)
                    throw std::invalid_argument(at + "time: seconds from 0");
                info.time = time->get<float>();
            }
            if (const auto cost = entry.find("cost"); cost != entry.end()) {
                // Errors from the currency parser do not know where the price stands, so they are
                // thrown again with the entry's path in front and their own text kept.
                try {
                    info.cost = TotalCurrencyInfo_BigNumber::FromJson(*cost).ToCost();
                } catch (const std::exception& error) {
                    throw std::invalid_argument(at + "cost: " + error.what());
                }
            }
            settings.construction.push_back(std::move(info));
        }
    }
    return settings;
}

}  // namespace Project
